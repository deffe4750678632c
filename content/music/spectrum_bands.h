// The show's view of the music: four band sums of a 512-bin spectrum at a sample position.
// Leans on KISS FFT; the analysis matches the engine's: mono mix of the 1024 frames ending at the
// position, Hann window, magnitudes x 4/N clamped to 0..1, bands 0-15, 16-63, 64-127, 128-511.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int BAND_FFT_SIZE = 1024;

struct BandLevels {
    std::array<float, 4> band;
};

// Decoded track as interleaved 16-bit stereo, as the sound layer holds it.
struct DecodedTrack {
    std::vector<int16_t> samples;
    int64_t frames;
};

DecodedTrack decode_ogg_file(const char* path);
BandLevels bands_at(const DecodedTrack& track, int64_t frame);
