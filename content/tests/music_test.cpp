// The music generator run into a temporary directory: it writes exactly the committed track, which
// decodes to 38 patterns and a short silent tail, peaks below -1 dBFS and names itself in its tags.
// Leans on the sound layer's decoder (platform/sound.h).
#include "generator_run.h"

#include "platform/sound.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// 38 patterns of 16 beats at 130 beats per minute.
constexpr double SHOW_SECONDS = 38 * 16 * 60.0 / 130.0;

TEST(MusicGeneratorTest, WritesTheCommittedTrackOf38PatternsWithASilentTail)
{
    TempDir dir;
    ASSERT_TRUE(run_generator(MAKE_MUSIC, dir.path));
    std::string track = file_bytes(dir.file("melodi3.ogg"));
    ASSERT_FALSE(track.empty());
    EXPECT_TRUE(track == file_bytes("data/melodi3.ogg")) << "the committed track is not what the generator writes";

    SoundStream* stream = sound_stream_open(track.data(), static_cast<int>(track.size()), SOUND_STREAM_NORMAL);
    ASSERT_NE(stream, nullptr);
    int64_t frames = sound_stream_frame_count(stream);
    int64_t show_end = static_cast<int64_t>(SHOW_SECONDS * SOUND_RATE);
    EXPECT_GT(frames, show_end + 4 * SOUND_RATE);
    EXPECT_LT(frames, show_end + 6 * SOUND_RATE);

    const int16_t* samples = sound_stream_samples(stream);
    int peak = 0, after_end = 0;
    for (int64_t i = 0; i < frames * 2; i++) {
        int magnitude = std::abs(static_cast<int>(samples[i]));
        if (magnitude > peak) peak = magnitude;
        if (i / 2 > show_end + SOUND_RATE / 10 && magnitude > after_end) after_end = magnitude;
    }
    EXPECT_LT(peak, 29204);  // -1 dBFS
    EXPECT_GT(peak, 16384);
    EXPECT_EQ(after_end, 0);

    bool titled = false;
    for (int i = 0; i < sound_stream_tag_count(stream); i++) {
        const char *name, *value;
        int length;
        sound_stream_tag(stream, i, &name, &value, &length);
        titled |= std::strcmp(name, "TITLE") == 0 && std::string(value, length) == "Umbrafold";
    }
    EXPECT_TRUE(titled);
    sound_stream_close(stream);
}

}  // namespace
