// The percussion of the track: each function renders one hit as a mono or stereo sample block.
// Leans on dsp.h; seeds are given by the caller so that every hit is reproducible.
#pragma once

#include "music/dsp.h"

std::vector<float> render_kick(float velocity, float decay);
// The deep impact on the accents: a falling sub tone, a rumble and a dark metallic ring.
Stereo render_boom(float velocity, uint32_t seed);
std::vector<float> render_clap(float velocity, uint32_t seed);
std::vector<float> render_snare(float velocity, uint32_t seed);
// Metallic hi-hat; decay 0.03 s is closed, 0.3 s open; brightness 0..1 moves energy above 8 kHz.
std::vector<float> render_hat(float velocity, float decay, float brightness, uint32_t seed);
Stereo render_crash(float velocity, float seconds, uint32_t seed);
// A noise sweep rising over `seconds` to its peak at the end (lands on an accent).
Stereo render_riser(float velocity, float seconds, uint32_t seed);
// A cymbal played backwards: swells into the next downbeat.
Stereo render_reverse_cymbal(float velocity, float seconds, uint32_t seed);
