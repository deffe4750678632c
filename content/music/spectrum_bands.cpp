// The show's view of the music: four band sums of a 512-bin spectrum at a sample position.
// Leans on libvorbisfile to decode and KISS FFT's real transform.
#include "music/spectrum_bands.h"

#include "common/output.h"

#include <algorithm>
#include <cmath>

#include <kiss_fftr.h>
#include <vorbis/vorbisfile.h>

// Decodes a whole track into memory, then measures four frequency ranges just before a chosen
// frame. The analysis only reads the track, so frames can be asked for in any order. Samples are
// taken in pairs throughout, which makes two-channel input a precondition.
DecodedTrack decode_ogg_file(const char* path)
{
    OggVorbis_File file;
    if (ov_fopen(path, &file) != 0) fail_with_path("cannot decode", path);
    DecodedTrack track{{}, 0};
    char buffer[16384];
    int section = 0;
    long got;
    // ov_read returns bytes, hence got / 2 words; 0 ends the track and a negative value leaves the
    // loop as an error.
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const int16_t* words = reinterpret_cast<const int16_t*>(buffer);
        track.samples.insert(track.samples.end(), words, words + got / 2);
    }
    ov_clear(&file);
    if (got < 0) fail_with_path("broken stream", path);
    track.frames = (int64_t)track.samples.size() / 2;
    return track;
}

static const std::array<int, 5> BAND_EDGES = {0, 16, 64, 128, 512};

BandLevels bands_at(const DecodedTrack& track, int64_t frame)
{
    // Allocated on the first call and then reused; calls must not overlap, since the transform
    // works in scratch memory inside it.
    static kiss_fftr_cfg config = kiss_fftr_alloc(BAND_FFT_SIZE, 0, nullptr, nullptr);
    std::array<float, BAND_FFT_SIZE> input;
    std::array<kiss_fft_cpx, BAND_FFT_SIZE / 2 + 1> output;
    for (int n = 0; n < BAND_FFT_SIZE; ++n) {
        int64_t f = frame - BAND_FFT_SIZE + n;
        float mono = 0.0f;
        if (f >= 0 && f < track.frames) mono = 0.5f * (track.samples[f * 2] + track.samples[f * 2 + 1]) / 32768.0f;
        float hann = 0.5f - 0.5f * std::cos(6.2831853f * n / BAND_FFT_SIZE);
        input[n] = mono * hann;
    }
    kiss_fftr(config, input.data(), output.data());
    BandLevels levels{{0, 0, 0, 0}};
    for (int b = 0; b < 4; ++b)
        for (int bin = BAND_EDGES[b]; bin < BAND_EDGES[b + 1]; ++bin) {
            // A full-scale sine centred on a bin reaches about 256 under the Hann window, and 4 /
            // 1024 brings that to 1.
            float magnitude = std::hypot(output[bin].r, output[bin].i) * 4.0f / BAND_FFT_SIZE;
            // Clamping per bin, before the sum, lets a band exceed 1: the first can reach 16.
            levels.band[b] += std::min(1.0f, std::max(0.0f, magnitude));
        }
    return levels;
}
