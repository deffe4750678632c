// The percussion of the track: each function renders one hit as a mono or stereo sample block.
// Leans on dsp.h oscillators, noise and filters.
#include "music/drums.h"

#include <algorithm>
#include <cmath>

// Builds each hit in a loop over samples, multiplying oscillators or filtered noise by envelopes
// computed from the elapsed time. Oscillator, noise and filter states are locals of each call, so
// hits do not influence one another and equal arguments give equal samples. Every *_next call
// advances its state, so adding, dropping or reordering calls within a loop can change the sound.
// Velocity is a plain factor outside the saturation, so it alters the level but not the timbre.
static size_t frames_for(float seconds) { return (size_t)(seconds * SAMPLE_RATE); }

std::vector<float> render_kick(float velocity, float decay)
{
    // The block grows with the decay: 0.3 s gives 0.8 s of sound.
    std::vector<float> out(frames_for(decay * 2.5f + 0.05f));
    Oscillator body{0.0};
    Noise click{0x4B1Du};
    OnePole click_filter{0.0f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        // The pitch drops from 190 Hz at the start towards 46 Hz, quickly at first and then more
        // slowly.
        float hz = 46.0f + 120.0f * std::exp(-t / 0.028f) + 24.0f * std::exp(-t / 0.2f);
        float amp = std::min(1.0f, t / 0.0015f) * std::exp(-t / decay);
        float snap = highpass_next(click_filter, noise_next(click), 2500.0f) * std::exp(-t / 0.004f);
        // tanh stays within -1..1, so the output cannot exceed 0.8 times the velocity however hot
        // the sum runs.
        out[i] = velocity * std::tanh(2.5f * (sine_next(body, hz) * amp + 0.35f * snap)) * 0.8f;
    }
    return out;
}

Stereo render_boom(float velocity, uint32_t seed)
{
    Stereo out = make_stereo(frames_for(3.5f));
    Oscillator sub{0.0};
    Noise noise{seed};
    StateVariable rumble_l{}, rumble_r{};
    const float ring_hz[4] = {196.0f, 311.0f, 467.0f, 742.0f};
    // The staggered phases start the four sines at 0, 1, 0 and -1, so their sum begins at zero.
    Oscillator ring[4] = {{0.0}, {0.25}, {0.5}, {0.75}};
    for (size_t i = 0; i < out.left.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float hz = 33.0f + 70.0f * std::exp(-t / 0.09f);
        float low = sine_next(sub, hz) * std::min(1.0f, t / 0.002f) * std::exp(-t / 1.1f);
        float metal = 0.0f;
        // Higher partials fade sooner: the time constants are 1.6, 1.3, 1.0 and 0.7 s.
        for (int k = 0; k < 4; ++k) metal += sine_next(ring[k], ring_hz[k]) * std::exp(-t / (1.6f - 0.3f * k));
        float cutoff = 180.0f + 1500.0f * std::exp(-t / 0.12f);
        // Left and right take turns drawing from one generator, so each gets different noise and
        // the rumble is wide, while the sub and the ring stay in the centre.
        float rl = svf_next(rumble_l, noise_next(noise), cutoff, 0.7f).low * std::exp(-t / 0.7f);
        float rr = svf_next(rumble_r, noise_next(noise), cutoff, 0.7f).low * std::exp(-t / 0.7f);
        float common = std::tanh(1.3f * low) + 0.05f * metal;
        out.left[i] = velocity * (common + 0.6f * rl);
        out.right[i] = velocity * (common + 0.6f * rr);
    }
    return out;
}

std::vector<float> render_clap(float velocity, uint32_t seed)
{
    std::vector<float> out(frames_for(0.35f));
    Noise noise{seed};
    StateVariable body{}, air{};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        // Three quick slaps and a tail, as hands that do not meet at once.
        float slaps = 0.0f;
        for (int k = 0; k < 3; ++k) {
            float s = t - 0.011f * k;
            // The test keeps a slap silent before its start; without it the third one would begin
            // at exp(0.022 / 0.0045), about 133.
            if (s >= 0.0f) slaps += std::exp(-s / 0.0045f);
        }
        // The slaps are capped at 1 where they overlap, and the tail fades in over 15 ms behind
        // them.
        float env = std::min(1.0f, slaps) + 1.0f * std::exp(-t / 0.09f) * std::min(1.0f, t / 0.015f);
        float n = noise_next(noise);
        float tone = 0.7f * svf_next(body, n, 1350.0f, 1.6f).band + 1.5f * svf_next(air, n, 3800.0f, 0.9f).band;
        out[i] = velocity * 1.4f * tone * env;
    }
    return out;
}

std::vector<float> render_snare(float velocity, uint32_t seed)
{
    std::vector<float> out(frames_for(0.3f));
    Noise noise{seed};
    Oscillator body{0.0};
    StateVariable wires{};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        // The body falls from 240 Hz to 180 Hz while it dies away.
        float tone = sine_next(body, 180.0f + 60.0f * std::exp(-t / 0.02f)) * std::exp(-t / 0.07f);
        float rattle = svf_next(wires, noise_next(noise), 3800.0f, 0.6f).band * std::exp(-t / 0.12f);
        out[i] = velocity * (0.7f * tone + 1.1f * rattle);
    }
    return out;
}

// Six square waves at inharmonic ratios: the metallic core of the cymbals.
static float metal_next(Oscillator* oscs, float base)
{
    static const float ratios[6] = {1.0f, 1.4829f, 1.8003f, 2.5464f, 2.6303f, 3.8971f};
    float sum = 0.0f;
    for (int k = 0; k < 6; ++k) sum += pulse_next(oscs[k], base * ratios[k], 0.5f);
    return sum / 6.0f;
}

std::vector<float> render_hat(float velocity, float decay, float brightness, uint32_t seed)
{
    // After six time constants the envelope is down to about 0.25 % of its peak, so the cut is
    // hardly heard. A decay of 0.03 gives 0.19 s.
    std::vector<float> out(frames_for(decay * 6.0f + 0.01f));
    Noise noise{seed};
    Oscillator oscs[6] = {};
    StateVariable shape{};
    OnePole top{0.0f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float mix = 0.55f * metal_next(oscs, 410.0f) + 0.45f * noise_next(noise);
        float cutoff = 6500.0f + 4000.0f * brightness;
        float filtered = svf_next(shape, mix, cutoff, 0.9f).high;
        float sizzle = highpass_next(top, filtered, 9000.0f);
        float env = std::min(1.0f, t / 0.0008f) * std::exp(-t / decay);
        // Brightness 0 leaves only the filtered mix; 1 halves that and adds the full sizzle.
        out[i] = velocity * 1.6f * env * (filtered * (1.0f - 0.5f * brightness) + sizzle * brightness);
    }
    return out;
}

Stereo render_crash(float velocity, float seconds, uint32_t seed)
{
    Stereo out = make_stereo(frames_for(seconds * 4.0f));
    // The changed seed gives the right channel its own noise, while both share the metal computed
    // once per sample.
    Noise nl{seed}, nr{seed ^ 0x5A5A5A5Au};
    Oscillator oscs[6] = {};
    StateVariable fl{}, fr{};
    for (size_t i = 0; i < out.left.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float metal = 0.4f * metal_next(oscs, 530.0f);
        float env = std::min(1.0f, t / 0.002f) * (0.6f * std::exp(-t / 0.08f) + 0.4f * std::exp(-t / seconds));
        out.left[i] = velocity * env * svf_next(fl, metal + noise_next(nl), 3200.0f, 0.7f).high;
        out.right[i] = velocity * env * svf_next(fr, metal + noise_next(nr), 3200.0f, 0.7f).high;
    }
    return out;
}

Stereo render_riser(float velocity, float seconds, uint32_t seed)
{
    Stereo out = make_stereo(frames_for(seconds));
    Noise nl{seed}, nr{seed ^ 0x33CC33CCu};
    StateVariable fl{}, fr{};
    for (size_t i = 0; i < out.left.size(); ++i) {
        float x = (float)i / out.left.size();
        // An exponential sweep, even in pitch: 300 Hz at the start, about 1900 Hz halfway, close
        // to 12000 Hz at the end.
        float cutoff = 300.0f * std::pow(40.0f, x);
        // The last factor is nearly 1 until the very end, then closes quickly to avoid a click:
        // about 0.998 at x = 0.9, but 0.45 at x = 0.99.
        float env = x * x * (1.0f - std::pow(x, 60.0f));
        out.left[i] = velocity * env * svf_next(fl, noise_next(nl), cutoff, 2.5f).band;
        out.right[i] = velocity * env * svf_next(fr, noise_next(nr), cutoff * 1.07f, 2.5f).band;
    }
    return out;
}

Stereo render_reverse_cymbal(float velocity, float seconds, uint32_t seed)
{
    // A crash lasts four times its seconds argument, so half the duration yields a block twice as
    // long as needed. That keeps the index length - 1 - i inside it; a smaller factor than 0.25
    // would read past the end.
    Stereo forward = render_crash(velocity, seconds * 0.5f, seed);
    size_t length = frames_for(seconds);
    Stereo out = make_stereo(length);
    for (size_t i = 0; i < length; ++i) {
        // The last sample is the cymbal's first, so the swell peaks right on the downbeat.
        float fade = std::min(1.0f, (float)i / (0.3f * length));
        out.left[i] = forward.left[length - 1 - i] * fade;
        out.right[i] = forward.right[length - 1 - i] * fade;
    }
    return out;
}
