// Prints, per pattern of the music, the minimum, median and maximum of the four spectrum bands that
// the show reads. Leans on the engine's own music stream and spectrum update, run offline.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "music/dsp.h"
#include "music/score.h"
#include "platform/sound.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// The show analyses once per frame; 60 readings a second sample every pattern densely enough.
constexpr int64_t READING_STEP = SAMPLE_RATE / 60;

static void print_pattern(int pattern)
{
    int64_t start = (int64_t)beat_to_sample((double)pattern * BEATS_PER_PATTERN);
    int64_t end = std::min<int64_t>(sound_stream_frame_count(music_sound_stream()),
                                    (int64_t)beat_to_sample((pattern + 1.0) * BEATS_PER_PATTERN));
    std::vector<float> values[BAND_COUNT];
    for (int64_t frame = start; frame < end; frame += READING_STEP) {
        sound_stream_set_frame(music_sound_stream(), frame);
        Bands bands = spectrum_update();
        for (int b = 0; b < BAND_COUNT; ++b) values[b].push_back(bands.level[b]);
    }
    std::printf("%7d", pattern);
    for (std::vector<float>& v : values) {
        std::sort(v.begin(), v.end());
        std::printf("  %5.2f %5.2f %5.2f", v.front(), v[v.size() / 2], v.back());
    }
    std::printf("\n");
}

int main(int argc, char** argv)
{
    sound_set_offline(1);
    music_open(argc > 1 ? argv[1] : "data/melodi3.ogg", (float)MUSIC_BPM, 0, 0, nullptr);
    std::printf("pattern  band 0 min/med/max   band 1 min/med/max   band 2 min/med/max   band 3 min/med/max\n");
    for (int p = 0; p < SONG_PATTERNS; ++p) print_pattern(p);
    music_close();
    return 0;
}
