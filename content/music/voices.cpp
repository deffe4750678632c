// The pitched instruments of the track: bass, pads, plucks, lead, bells and the opening drone.
// Leans on dsp.h oscillators and filters.
#include "music/voices.h"

#include <algorithm>
#include <cmath>

// Builds each sound sample by sample from fresh oscillators and filters, so no state carries over
// from one note to the next. Saws and pulses pass through a low-pass filter before an envelope
// scales them; the bell instead modulates one sine with another. Sustained voices size their
// buffer as the held time plus a multiple of the release, while plucks and bells have fixed
// lengths. Oscillator phases count in cycles, so a start of 0.5 is half a wave.
static size_t frames_for(float seconds) { return (size_t)(seconds * SAMPLE_RATE); }

std::vector<float> render_bass(float note, float seconds, float velocity, float brightness)
{
    const float release = 0.05f;
    std::vector<float> out(frames_for(seconds + release * 6.0f));
    float hz = midi_to_hz(note);
    Oscillator saw{0.0}, second{0.5}, sub{0.0};
    StateVariable filter{};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float amp = attack_release(t, seconds, 0.003f, release);
        // At brightness 0 the cutoff falls from 427.5 towards 177.5 Hz, at 1 from 2857.5 towards
        // 807.5 Hz, with a time constant of 0.09 s.
        float cutoff = 90.0f + (250.0f + 1800.0f * brightness) * (0.35f + std::exp(-t / 0.09f));
        float saws = saw_next(saw, hz) + 0.7f * saw_next(second, hz * 1.006f);
        float tone = svf_next(filter, saws, cutoff, 1.4f).low;
        float body = sine_next(sub, hz * 0.5f);
        // Envelope and velocity sit outside tanh, so the amount of saturation does not depend on
        // how loud the note is played.
        out[i] = velocity * amp * std::tanh(1.5f * (0.8f * tone + 0.55f * body));
    }
    return out;
}

Stereo render_pad(const std::vector<float>& notes, float seconds, float velocity, float brightness)
{
    const float attack = 0.5f, release = 1.4f;
    Stereo out = make_stereo(frames_for(seconds + release * 3.5f));
    // Offsets in semitones, added before the conversion to hertz, keep the detuning equally wide
    // at every pitch.
    const float detune[3] = {-0.11f, 0.0f, 0.12f};
    for (size_t n = 0; n < notes.size(); ++n) {
        Oscillator oscs[3] = {{0.13 * n}, {0.41 + 0.07 * n}, {0.77 - 0.05 * n}};
        float hz[3];
        for (int k = 0; k < 3; ++k) hz[k] = midi_to_hz(notes[n] + detune[k]);
        StateVariable fl{}, fr{};
        FilterCoefficients filter{};
        for (size_t i = 0; i < out.left.size(); ++i) {
            float t = (float)i / SAMPLE_RATE;
            // Dividing by the note count keeps large chords from growing louder; an empty chord
            // never gets this far.
            float amp = attack_release(t, seconds, attack, release) * velocity / notes.size();
            float s[3];
            for (int k = 0; k < 3; ++k) s[k] = saw_next(oscs[k], hz[k]);
            // Refreshing every 32 samples spares a sine and a coefficient calculation on the
            // others; sample 0 qualifies, so the filter is set before its first use. At brightness
            // 1 the cutoff moves between 1650 and 2950 Hz.
            if (i % 32 == 0)
                filter = svf_coefficients(350.0f + 2600.0f * brightness * (0.75f + 0.25f * std::sin(0.9f * t + n)), 0.8f);
            // The middle saw goes to both sides and the outer two to one side each, which gives
            // width around a common centre.
            out.left[i] += amp * svf_run(fl, filter, s[0] + 0.6f * s[1]).low;
            out.right[i] += amp * svf_run(fr, filter, s[2] + 0.6f * s[1]).low;
        }
    }
    return out;
}

std::vector<float> render_pluck(float note, float velocity, float brightness)
{
    std::vector<float> out(frames_for(0.9f));
    float hz = midi_to_hz(note);
    Oscillator saw{0.0}, pulse{0.3};
    StateVariable filter{};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float cutoff = 300.0f + (1500.0f + 5000.0f * brightness) * std::exp(-t / 0.08f);
        float raw = saw_next(saw, hz) + 0.5f * pulse_next(pulse, hz * 1.003f, 0.3f);
        out[i] = velocity * attack_decay(t, 0.002f, 0.22f) * svf_next(filter, raw, cutoff, 2.0f).low;
    }
    return out;
}

Stereo render_lead(float note, float seconds, float velocity)
{
    const float release = 0.25f;
    Stereo out = make_stereo(frames_for(seconds + release * 5.0f));
    Oscillator a{0.0}, b{0.5}, vib{0.0};
    StateVariable fa{}, fb{};
    float hz = midi_to_hz(note);
    for (size_t i = 0; i < out.left.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        // Vibrato waits 0.25 s and then deepens over 0.4 s: depth is 0.003 at 0.45 s and stays at
        // 0.006 from 0.65 s.
        float depth = 0.006f * std::min(1.0f, std::max(0.0f, (t - 0.25f) / 0.4f));
        float wobble = 1.0f + depth * sine_next(vib, 5.3f);
        float amp = velocity * attack_release(t, seconds, 0.012f, release);
        float cutoff = 1200.0f + 2200.0f * std::exp(-t / 0.3f);
        out.left[i] = amp * svf_next(fa, saw_next(a, hz * wobble * 0.9975f), cutoff, 1.1f).low;
        out.right[i] = amp * svf_next(fb, saw_next(b, hz * wobble * 1.0025f), cutoff, 1.1f).low;
    }
    return out;
}

std::vector<float> render_bell(float note, float velocity)
{
    std::vector<float> out(frames_for(3.0f));
    float hz = midi_to_hz(note);
    Oscillator carrier{0.0}, modulator{0.0};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float index = 2.2f * std::exp(-t / 0.25f) + 0.3f;
        float mod = sine_next(modulator, hz * 3.5f) * index;
        // The modulator has to be added inside the sine, so the carrier bypasses sine_next and its
        // phase is advanced and wrapped by hand below. One subtraction is enough while hz stays
        // under the sample rate.
        float value = (float)std::sin(carrier.phase * 6.283185307179586 + mod);
        carrier.phase += hz / (double)SAMPLE_RATE;
        if (carrier.phase >= 1.0) carrier.phase -= 1.0;
        out[i] = velocity * attack_decay(t, 0.002f, 0.7f) * value;
    }
    return out;
}

Stereo render_drone(float note, float seconds, float velocity)
{
    const float attack = 2.0f, release = 3.0f;
    Stereo out = make_stereo(frames_for(seconds + release * 3.0f));
    float hz = midi_to_hz(note);
    Oscillator root{0.0}, fifth{0.0}, saw_l{0.0}, saw_r{0.37};
    StateVariable fl{}, fr{};
    for (size_t i = 0; i < out.left.size(); ++i) {
        float t = (float)i / SAMPLE_RATE;
        float amp = velocity * attack_release(t, seconds, attack, release);
        float tones = 0.6f * sine_next(root, hz) + 0.3f * sine_next(fifth, hz * 1.5f);
        // The cutoff drifts between 60 and 380 Hz, taking about 18 s for a full cycle.
        float cutoff = 220.0f + 160.0f * std::sin(0.35f * t);
        float l = svf_next(fl, saw_next(saw_l, hz * 2.0f * 0.998f), cutoff, 3.0f).low;
        float r = svf_next(fr, saw_next(saw_r, hz * 2.0f * 1.002f), cutoff * 1.1f, 3.0f).low;
        out.left[i] = amp * (tones + 0.5f * l);
        out.right[i] = amp * (tones + 0.5f * r);
    }
    return out;
}
