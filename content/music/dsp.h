// Building blocks of the music synthesiser: tempo arithmetic, stereo buffers, noise, oscillators and filters.
// Leans on the C++ standard library only; everything is deterministic (fixed seeds, no clocks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int SAMPLE_RATE = 44100;
constexpr double MUSIC_BPM = 130.0;
constexpr int BEATS_PER_PATTERN = 16;
constexpr double SAMPLES_PER_BEAT = SAMPLE_RATE * 60.0 / MUSIC_BPM;
constexpr float TWO_PI = 6.28318530718f;

// Sample index of a position in beats from the start of the track.
size_t beat_to_sample(double beat);
double beats_to_seconds(double beats);

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

Stereo make_stereo(size_t frames);
// Adds a mono signal into both channels with an equal-power pan (-1 left .. 1 right).
void add_panned(Stereo& out, size_t at, const std::vector<float>& mono, float gain, float pan);
void add_stereo(Stereo& out, const Stereo& in, float gain);

// Linear-congruential white noise in -1..1.
struct Noise {
    uint32_t state;
};
float noise_next(Noise& noise);

float midi_to_hz(float note);
float db_to_gain(float db);

// Naive-free sawtooth and pulse: polyBLEP removes the aliasing of the jumps.
struct Oscillator {
    double phase;
};
float saw_next(Oscillator& osc, float hz);
float pulse_next(Oscillator& osc, float hz, float width);
float sine_next(Oscillator& osc, float hz);

struct FilterCoefficients {
    float k, a1, a2, a3;
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps. The coefficients of the
// last cutoff are kept, so constant or slowly moving filters skip the tangent.
struct StateVariable {
    float ic1;
    float ic2;
    float cached_cutoff;
    float cached_q;
    FilterCoefficients cached;
};
struct FilterTaps {
    float low;
    float band;
    float high;
};
FilterCoefficients svf_coefficients(float cutoff_hz, float q);
FilterTaps svf_run(StateVariable& filter, const FilterCoefficients& c, float input);
// Recomputes the coefficients only when the cutoff moved by more than 0.2 % (inaudible).
FilterTaps svf_next(StateVariable& filter, float input, float cutoff_hz, float q);

struct OnePole {
    float state;
};
float lowpass_next(OnePole& filter, float input, float cutoff_hz);
float highpass_next(OnePole& filter, float input, float cutoff_hz);

// Envelope value at time t (seconds) of an attack, then exponential decay with the given time constant.
float attack_decay(float t, float attack, float decay);
// Attack, sustain and release for a note held for `held` seconds.
float attack_release(float t, float held, float attack, float release);
