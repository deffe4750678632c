// Effects and dynamics of the mix: reverb, ping-pong delay, kick ducking, bus compression and the limiter.
// Leans on dsp.h buffers; every effect processes a whole stereo buffer in place or returns a new one.
#pragma once

#include "music/dsp.h"

// A dense stereo room (parallel combs into allpasses); returns only the wet signal.
Stereo render_reverb(const Stereo& input, float room, float damping);
// Echoes every `delay_beats`, alternating sides, each repeat darker; returns only the wet signal.
Stereo render_delay(const Stereo& input, double delay_beats, float feedback);
// Gain curve that dips by `depth` at every kick and recovers over `recovery` seconds.
std::vector<float> duck_curve(size_t frames, const std::vector<double>& kick_beats, float depth, float recovery);
void apply_gain_curve(Stereo& signal, const std::vector<float>& curve);
// Feed-forward RMS compressor on the stereo sum; threshold in dBFS, makeup in dB.
void compress(Stereo& signal, float threshold_db, float ratio, float attack, float release, float makeup_db);
// Look-ahead peak limiter: neither samples nor the peaks between them exceed the ceiling; gain changes
// are smoothed over the look-ahead.
void limit(Stereo& signal, float ceiling_db, float lookahead, float release);
void apply_gain(Stereo& signal, float gain);
// One-pole high pass: takes out the DC that decaying kick and impact waveforms leave behind.
void remove_rumble(Stereo& signal, float cutoff_hz);
