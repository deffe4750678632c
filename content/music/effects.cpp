// Effects and dynamics of the mix: reverb, ping-pong delay, kick ducking, bus compression and the limiter.
// Leans on dsp.h; the limiter's look-ahead guarantees its ceiling without clipping.
#include "music/effects.h"

#include <algorithm>
#include <cmath>
#include <deque>

// Effects here walk a stereo buffer sample by sample and keep their filter state in local
// variables, so two calls never influence each other; only the interpolation kernel in
// intersample_peak outlives a call. The reverb and delay return a wet signal of the input's
// length, so a tail past the end is cut, while the dynamics functions change the buffer they are
// given. In the reverb, a Comb or Allpass line is a ring whose length is the delay: index marks
// the oldest sample, which is read and then overwritten. The limiter chains a required gain per
// sample, a look-ahead minimum, a slow release and a moving average.
struct Comb {
    std::vector<float> line;
    size_t index;
    float store;
};

struct Allpass {
    std::vector<float> line;
    size_t index;
};

// The slot is read before it is overwritten, so input returns exactly line.size() samples later.
// The low pass in store sits inside the loop, so highs fade faster than lows with each round;
// feedback must stay below 1 for the tail to die away.
static float comb_next(Comb& c, float input, float feedback, float damping)
{
    float out = c.line[c.index];
    c.store = out * (1.0f - damping) + c.store * damping;
    c.line[c.index] = input + c.store * feedback;
    if (++c.index == c.line.size()) c.index = 0;
    return out;
}

// An impulse of 1 gives -1 at once, then 1, 0.5, 0.25 and so on, one line length apart. This
// thickens the echoes without changing the level of a steady input.
static float allpass_next(Allpass& a, float input)
{
    float delayed = a.line[a.index];
    float out = delayed - input;
    a.line[a.index] = input + delayed * 0.5f;
    if (++a.index == a.line.size()) a.index = 0;
    return out;
}

// Comb and allpass lengths of a classic small-room design, the right side offset for width.
static std::vector<float> reverb_channel(const std::vector<float>& mono, int spread, float room, float damping)
{
    static const int comb_lengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpass_lengths[4] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    // Zeroed lines start the room silent, and the differing lengths keep the echoes from piling up
    // at the same instants.
    for (int n : comb_lengths) combs.push_back(Comb{std::vector<float>(n + spread, 0.0f), 0, 0.0f});
    std::vector<Allpass> passes;
    for (int n : allpass_lengths) passes.push_back(Allpass{std::vector<float>(n + spread, 0.0f), 0});
    std::vector<float> out(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) {
        // Makes up for the gain of eight summed combs: with room at 0.86 each builds a steady
        // input up by 1 / 0.14, about 7.1, so all eight give 57, and 57 * 0.015 is about 0.86.
        float input = mono[i] * 0.015f;
        float sum = 0.0f;
        for (Comb& c : combs) sum += comb_next(c, input, room, damping);
        for (Allpass& a : passes) sum = allpass_next(a, sum);
        out[i] = sum;
    }
    return out;
}

Stereo render_reverb(const Stereo& input, float room, float damping)
{
    std::vector<float> mono(input.left.size());
    // Both sides get the same mono feed, so the width comes entirely from the 23 extra samples in
    // each right-hand line.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (input.left[i] + input.right[i]);
    Stereo out;
    out.left = reverb_channel(mono, 0, room, damping);
    out.right = reverb_channel(mono, 23, room, damping);
    return out;
}

Stereo render_delay(const Stereo& input, double delay_beats, float feedback)
{
    size_t delay = beat_to_sample(delay_beats);
    Stereo out = make_stereo(input.left.size());
    OnePole tone_l{0.0f}, tone_r{0.0f};
    // With feedback 0.4, a left hit of 1 returns right at 0.5, left at 0.2, then right at 0.08,
    // before filtering. The feedback reads the already filtered output, which is why repeats
    // darken progressively. A delay longer than the buffer skips the loop and leaves silence.
    for (size_t i = delay; i < out.left.size(); ++i) {
        // Ping-pong: the left echo feeds the right one and back, both a little darker each time.
        float into_left = input.right[i - delay] * 0.5f + out.right[i - delay] * feedback;
        float into_right = input.left[i - delay] * 0.5f + out.left[i - delay] * feedback;
        out.left[i] = lowpass_next(tone_l, into_left, 3500.0f);
        out.right[i] = lowpass_next(tone_r, into_right, 3500.0f);
    }
    return out;
}

std::vector<float> duck_curve(size_t frames, const std::vector<double>& kick_beats, float depth, float recovery)
{
    std::vector<float> curve(frames, 1.0f);
    for (double beat : kick_beats) {
        size_t start = beat_to_sample(beat);
        // recovery is a time constant: after five of them under 1% of the dip remains, so stopping
        // there leaves no audible step.
        size_t length = (size_t)(recovery * 5.0f * SAMPLE_RATE);
        for (size_t i = 0; i < length && start + i < frames; ++i) {
            float t = (float)i / SAMPLE_RATE;
            // A 4 ms fade down instead of a step, so the duck itself does not click.
            float dip = depth * std::min(1.0f, t / 0.004f) * std::exp(-t / recovery);
            // Overlapping kicks keep the deeper dip instead of multiplying, so the gain never
            // falls below 1 - depth.
            curve[start + i] = std::min(curve[start + i], 1.0f - dip);
        }
    }
    return curve;
}

void apply_gain_curve(Stereo& signal, const std::vector<float>& curve)
{
    // Samples past the end of a shorter curve keep their level.
    for (size_t i = 0; i < signal.left.size() && i < curve.size(); ++i) {
        signal.left[i] *= curve[i];
        signal.right[i] *= curve[i];
    }
}

void apply_gain(Stereo& signal, float gain)
{
    for (size_t i = 0; i < signal.left.size(); ++i) {
        signal.left[i] *= gain;
        signal.right[i] *= gain;
    }
}

void compress(Stereo& signal, float threshold_db, float ratio, float attack, float release, float makeup_db)
{
    float attack_coef = std::exp(-1.0f / (attack * SAMPLE_RATE));
    float release_coef = std::exp(-1.0f / (release * SAMPLE_RATE));
    float power_coef = std::exp(-1.0f / (0.01f * SAMPLE_RATE));
    float makeup = db_to_gain(makeup_db);
    float power = 0.0f, reduction_db = 0.0f;
    for (size_t i = 0; i < signal.left.size(); ++i) {
        // One detector drives both sides with the same gain, so compression does not shift the
        // stereo image.
        float m = 0.5f * (signal.left[i] + signal.right[i]);
        power = power_coef * power + (1.0f - power_coef) * m * m;
        // The 3 dB make a full-scale sine, whose mean square is 0.5, read as 0 dB. The tiny offset
        // keeps the logarithm finite in silence.
        float level_db = 10.0f * std::log10(power + 1e-12f) + 3.0f;
        float over = std::max(0.0f, level_db - threshold_db);
        // With threshold -10 dB and ratio 3, a level of -4 dB is 6 over and asks for 4 dB of
        // reduction, leaving 2 over.
        float target = over * (1.0f - 1.0f / ratio);
        float coef = target > reduction_db ? attack_coef : release_coef;
        reduction_db = coef * reduction_db + (1.0f - coef) * target;
        float gain = makeup * db_to_gain(-reduction_db);
        signal.left[i] *= gain;
        signal.right[i] *= gain;
    }
}

// Minimum of the needed gain over the look-ahead window that starts at each sample.
static std::vector<float> window_minimum(const std::vector<float>& need, size_t window)
{
    std::vector<float> out(need.size());
    std::deque<size_t> candidates;
    // Scanning backwards keeps candidate gains rising from front to back, so the front is the
    // minimum of samples k to k + window inclusive. Each index enters and leaves once, so the cost
    // does not grow with the window. Needs of 1, 0.5, 0.8, 1 with a window of 1 give 0.5, 0.5,
    // 0.8, 1.
    for (size_t k = need.size(); k-- > 0;) {
        while (!candidates.empty() && need[candidates.back()] >= need[k]) candidates.pop_back();
        candidates.push_back(k);
        while (candidates.front() > k + window) candidates.pop_front();
        out[k] = need[candidates.front()];
    }
    return out;
}

// Peak between samples, estimated at three points between each pair with a windowed-sinc interpolator:
// what a player's reconstruction filter will actually produce.
static float intersample_peak(const std::vector<float>& x, size_t i)
{
    const int taps = 8;
    static float kernel[3][2 * taps];
    static bool ready = false;
    if (!ready) {
        for (int phase = 0; phase < 3; ++phase)
            for (int k = 0; k < 2 * taps; ++k) {
                // Entry taps - 1 lines up with sample i. The quarter-step phases keep d off whole
                // numbers, so the sinc never divides by zero, and within 7.75 of the centre, where
                // the window is still positive.
                double d = (k - taps + 1) - (phase + 1) / 4.0;
                double sinc = std::sin(M_PI * d) / (M_PI * d);
                double window = 0.5 + 0.5 * std::cos(M_PI * d / taps);
                kernel[phase][k] = (float)(sinc * window);
            }
        ready = true;
    }
    float peak = std::fabs(x[i]);
    // The kernel reads from i - 7 to i + 8; closer to either end the sample's own magnitude has to
    // do.
    if (i + 1 < (size_t)taps || i + taps >= x.size()) return peak;
    for (int phase = 0; phase < 3; ++phase) {
        float sum = 0.0f;
        for (int k = 0; k < 2 * taps; ++k) sum += kernel[phase][k] * x[i - taps + 1 + k];
        peak = std::max(peak, std::fabs(sum));
    }
    return peak;
}

void limit(Stereo& signal, float ceiling_db, float lookahead, float release)
{
    float ceiling = db_to_gain(ceiling_db);
    size_t frames = signal.left.size();
    // The window is a divisor below, so the look-ahead must cover at least one sample; 3 ms at
    // 44.1 kHz gives 132.
    size_t window = (size_t)(lookahead * SAMPLE_RATE);
    std::vector<float> need(frames);
    for (size_t i = 0; i < frames; ++i) {
        float peak = std::max(intersample_peak(signal.left, i), intersample_peak(signal.right, i));
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // An inter-sample peak sits between i and i + 1: hold the gain over both.
    for (size_t i = 0; i + 1 < frames; ++i) need[i] = std::min(need[i], need[i + 1]);
    std::vector<float> held = window_minimum(need, window);
    float release_step = 1.0f - std::exp(-1.0f / (release * SAMPLE_RATE));
    float gain = 1.0f;
    for (size_t i = 0; i < frames; ++i) {
        // The gain drops at once to what is held but climbs back towards 1 gradually, and it never
        // exceeds the held minimum that the averaging step depends on.
        gain = std::min(held[i], gain + (1.0f - gain) * release_step);
        held[i] = gain;
    }
    // A moving average over the window ending at each sample stays below every need inside it.
    double sum = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        sum += held[i];
        if (i >= window) sum -= held[i - window];
        float smooth = (float)(sum / (double)std::min(i + 1, window));
        signal.left[i] *= smooth;
        signal.right[i] *= smooth;
    }
}

void remove_rumble(Stereo& signal, float cutoff_hz)
{
    // Each side has its own filter state, so neither leaks into the other.
    OnePole left{0.0f}, right{0.0f};
    for (size_t i = 0; i < signal.left.size(); ++i) {
        signal.left[i] = highpass_next(left, signal.left[i], cutoff_hz);
        signal.right[i] = highpass_next(right, signal.right[i], cutoff_hz);
    }
}
