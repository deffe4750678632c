// Prints, per pattern of the music, the minimum, median and maximum of the four spectrum bands.
// Leans on spectrum_bands.h; reads "data/melodi3.ogg" or the file named by the first argument.
#include "music/dsp.h"
#include "music/score.h"
#include "music/spectrum_bands.h"

#include <algorithm>
#include <cstdio>

// The show analyses once per frame; 60 readings a second sample every pattern densely enough.
constexpr int64_t READING_STEP = SAMPLE_RATE / 60;

static void print_pattern(const DecodedTrack& track, int pattern)
{
    int64_t start = (int64_t)beat_to_sample((double)pattern * BEATS_PER_PATTERN);
    int64_t end = std::min<int64_t>(track.frames, (int64_t)beat_to_sample((pattern + 1.0) * BEATS_PER_PATTERN));
    std::vector<float> values[4];
    for (int64_t f = start; f < end; f += READING_STEP) {
        BandLevels l = bands_at(track, f);
        for (int b = 0; b < 4; ++b) values[b].push_back(l.band[b]);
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
    DecodedTrack track = decode_ogg_file(argc > 1 ? argv[1] : "data/melodi3.ogg");
    std::printf("pattern  band 0 min/med/max   band 1 min/med/max   band 2 min/med/max   band 3 min/med/max\n");
    for (int p = 0; p < SONG_PATTERNS; ++p) print_pattern(track, p);
    return 0;
}
