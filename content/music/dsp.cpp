// Building blocks of the music synthesiser: tempo arithmetic, stereo buffers, noise, oscillators and filters.
// Leans on <cmath>; phases are kept in double so long notes do not drift.
#include "music/dsp.h"

#include <algorithm>
#include <cmath>

// Converts tempo to sample positions, mixes blocks into stereo buffers and produces sound one
// sample at a time. The *_next functions return a sample and advance the state passed to them, so
// each voice, and each channel of a filter, needs its own state and one call per sample. There are
// no globals. The mixing functions measure only the left channel, so both channels of a Stereo
// must have equal length.
size_t beat_to_sample(double beat) { return (size_t)std::llround(beat * SAMPLES_PER_BEAT); }

double beats_to_seconds(double beats) { return beats * 60.0 / MUSIC_BPM; }

Stereo make_stereo(size_t frames)
{
    Stereo s;
    s.left.assign(frames, 0.0f);
    s.right.assign(frames, 0.0f);
    return s;
}

void add_panned(Stereo& out, size_t at, const std::vector<float>& mono, float gain, float pan)
{
    // Pan -1, 0 and 1 map to 0, 45 and 90 degrees. The factor of root two below makes the centre
    // unity gain in both channels, and a hard-panned side 1.41.
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    float gl = gain * std::cos(angle) * 1.41421356f;
    float gr = gain * std::sin(angle) * 1.41421356f;
    // A start at or past the end gives a count of 0; the test keeps the unsigned subtraction from
    // wrapping. Longer input is cut off.
    size_t count = std::min(mono.size(), at < out.left.size() ? out.left.size() - at : 0);
    for (size_t i = 0; i < count; ++i) {
        out.left[at + i] += mono[i] * gl;
        out.right[at + i] += mono[i] * gr;
    }
}

void add_stereo(Stereo& out, const Stereo& in, float gain)
{
    size_t count = std::min(out.left.size(), in.left.size());
    for (size_t i = 0; i < count; ++i) {
        out.left[i] += in.left[i] * gain;
        out.right[i] += in.right[i] * gain;
    }
}

float noise_next(Noise& noise)
{
    noise.state = noise.state * 1664525u + 1013904223u;
    return (float)(int32_t)noise.state * (1.0f / 2147483648.0f);
}

float midi_to_hz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float db_to_gain(float db) { return std::pow(10.0f, db / 20.0f); }

// Correction within one step dt of a jump at phase 0, and zero elsewhere. At phase 0 it returns
// -1, so a saw's -1 becomes 0, the middle of its jump.
static float poly_blep(double t, double dt)
{
    if (t < dt) {
        double x = t / dt;
        return (float)(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        double x = (t - 1.0) / dt;
        return (float)(x * x + x + x + 1.0);
    }
    return 0.0f;
}

static void advance(Oscillator& osc, double dt)
{
    osc.phase += dt;
    // One subtraction is enough as long as the frequency stays below the sample rate.
    if (osc.phase >= 1.0) osc.phase -= 1.0;
}

float saw_next(Oscillator& osc, float hz)
{
    double dt = hz / (double)SAMPLE_RATE;
    float value = (float)(2.0 * osc.phase - 1.0) - poly_blep(osc.phase, dt);
    advance(osc, dt);
    return value;
}

float pulse_next(Oscillator& osc, float hz, float width)
{
    double dt = hz / (double)SAMPLE_RATE;
    // The phase counted from the falling edge: it wraps to 0 where the phase equals width, which
    // places the second correction there.
    double shifted = osc.phase + (1.0 - width);
    if (shifted >= 1.0) shifted -= 1.0;
    // Minus the mean (2w - 1), so narrow pulses carry no DC into the mix.
    float value = (osc.phase < width ? 1.0f : -1.0f) + poly_blep(osc.phase, dt) - poly_blep(shifted, dt) -
                  (2.0f * width - 1.0f);
    advance(osc, dt);
    return value;
}

float sine_next(Oscillator& osc, float hz)
{
    float value = (float)std::sin(osc.phase * 6.283185307179586);
    advance(osc, hz / (double)SAMPLE_RATE);
    return value;
}

FilterCoefficients svf_coefficients(float cutoff_hz, float q)
{
    // The limit, 19845 Hz, keeps the tangent away from its pole at half the sample rate.
    float clamped = std::min(cutoff_hz, SAMPLE_RATE * 0.45f);
    float g = std::tan(3.14159265f * clamped / SAMPLE_RATE);
    float k = 1.0f / q;
    float a1 = 1.0f / (1.0f + g * (g + k));
    return FilterCoefficients{k, a1, g * a1, g * g * a1};
}

FilterTaps svf_run(StateVariable& f, const FilterCoefficients& c, float input)
{
    float v3 = input - f.ic2;
    float v1 = c.a1 * f.ic1 + c.a2 * v3;
    float v2 = f.ic2 + c.a2 * f.ic1 + c.a3 * v3;
    // Both integrators are updated only after v1 and v2 have been computed from their old values.
    f.ic1 = 2.0f * v1 - f.ic1;
    f.ic2 = 2.0f * v2 - f.ic2;
    return FilterTaps{v2, v1, input - c.k * v1 - v2};
}

FilterTaps svf_next(StateVariable& f, float input, float cutoff_hz, float q)
{
    // The comparison is with the cutoff last computed, not last requested, so a slow sweep adds up
    // until it triggers. A zeroed state triggers at once, since q is not 0.
    if (q != f.cached_q || std::fabs(cutoff_hz - f.cached_cutoff) > 0.002f * cutoff_hz) {
        f.cached = svf_coefficients(cutoff_hz, q);
        f.cached_cutoff = cutoff_hz;
        f.cached_q = q;
    }
    return svf_run(f, f.cached, input);
}

float lowpass_next(OnePole& f, float input, float cutoff_hz)
{
    float a = 1.0f - std::exp(-TWO_PI * cutoff_hz / SAMPLE_RATE);
    f.state += a * (input - f.state);
    return f.state;
}

// Advances the same state as lowpass_next, so one OnePole should serve only one of the two per
// sample.
float highpass_next(OnePole& f, float input, float cutoff_hz) { return input - lowpass_next(f, input, cutoff_hz); }

float attack_decay(float t, float attack, float decay)
{
    if (t < 0.0f) return 0.0f;
    // With an attack of 0 this branch is never taken, so nothing is divided by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float attack_release(float t, float held, float attack, float release)
{
    if (t < 0.0f) return 0.0f;
    float level = std::min(1.0f, t / attack);
    if (t <= held) return level;
    // A note released during its attack fades from the level it had reached: held 0.05 s with an
    // attack of 0.1 s starts at 0.5, without a jump.
    float at_release = std::min(1.0f, held / attack);
    return at_release * std::exp(-(t - held) / release);
}
