// Integrated loudness of a stereo signal in LUFS: K-weighting, 400 ms blocks, absolute and relative gates.
// Leans on <cmath>; the two K-weighting stages are designed for 44.1 kHz from their analogue prototypes.
#include "music/loudness.h"

#include <cmath>

// Measures loudness by filtering each channel through two Biquad stages, squaring the result and
// averaging it over overlapping blocks. A Biquad carries its coefficients together with its last
// two inputs and outputs, so weighted_power builds a fresh pair for each channel.
// integrated_loudness then averages the blocks twice, because the second gate depends on the mean
// that passed the first.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1, x2, y1, y2;
};

// Coefficients are already divided by a0, so it does not appear here. The older history value must
// be moved first, or both slots would hold the newest sample.
static double biquad_next(Biquad& f, double x)
{
    double y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
    f.x2 = f.x1;
    f.x1 = x;
    f.y2 = f.y1;
    f.y1 = y;
    return y;
}

// High shelf of about +4 dB above 1.7 kHz: the head's acoustic effect.
static Biquad shelf_stage()
{
    const double gain_db = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    // Dividing by 40 rather than 20 gives the square root of the shelf's gain, about 1.26, as the
    // formulas below expect.
    double a = std::pow(10.0, gain_db / 40.0);
    double w0 = 2.0 * M_PI * f0 / SAMPLE_RATE;
    double alpha = std::sin(w0) / (2.0 * q);
    double c = std::cos(w0), root = 2.0 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + root;
    return Biquad{a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                  a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                  ((a + 1) - (a - 1) * c - root) / a0, 0, 0, 0, 0};
}

// Second-order high pass near 38 Hz.
static Biquad highpass_stage()
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double w0 = 2.0 * M_PI * f0 / SAMPLE_RATE;
    double alpha = std::sin(w0) / (2.0 * q);
    double c = std::cos(w0), a0 = 1.0 + alpha;
    // The numerator has the shape 1, -2, 1, which cancels a constant offset completely.
    return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0, 0, 0, 0, 0};
}

static std::vector<double> weighted_power(const std::vector<float>& channel)
{
    Biquad shelf = shelf_stage(), pass = highpass_stage();
    std::vector<double> power(channel.size());
    for (size_t i = 0; i < channel.size(); ++i) {
        double y = biquad_next(pass, biquad_next(shelf, channel[i]));
        power[i] = y * y;
    }
    return power;
}

float integrated_loudness(const Stereo& signal)
{
    std::vector<double> left = weighted_power(signal.left), right = weighted_power(signal.right);
    // At 44.1 kHz a block is 17640 samples and starts 4410 after the last, a 75% overlap. An
    // incomplete final block is dropped.
    size_t block = (size_t)(0.4 * SAMPLE_RATE), step = block / 4;
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= left.size(); start += step) {
        double sum = 0.0;
        for (size_t i = start; i < start + block; ++i) sum += left[i] + right[i];
        blocks.push_back(sum / block);
    }
    auto loudness_of = [](double mean_power) { return -0.691 + 10.0 * std::log10(mean_power + 1e-20); };
    double sum = 0.0;
    size_t count = 0;
    for (double b : blocks)
        if (loudness_of(b) > -70.0) sum += b, ++count;
    // Reached by silence and by signals shorter than one block; it also avoids dividing by zero.
    if (count == 0) return -70.0f;
    // Power is averaged, not decibels. Equal numbers of blocks at -14 and -40 average about -17,
    // so the gate is -27 and the result is -14.
    double relative_gate = loudness_of(sum / count) - 10.0;
    sum = 0.0;
    count = 0;
    for (double b : blocks)
        if (loudness_of(b) > -70.0 && loudness_of(b) > relative_gate) sum += b, ++count;
    // The count cannot be zero here, since the loudest block is never below the mean and so passes
    // both gates.
    return (float)loudness_of(sum / count);
}
