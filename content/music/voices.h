// The pitched instruments of the track: bass, pads, plucks, lead, bells and the opening drone.
// Leans on dsp.h; each function renders one note (or chord) from its start, release tail included.
#pragma once

#include "music/dsp.h"

// Saw bass with a sine sub an octave down; brightness 0..1 opens the filter and its envelope.
std::vector<float> render_bass(float note, float seconds, float velocity, float brightness);
// A chord of detuned saws, spread in stereo, with a slow filter; brightness 0..1.
Stereo render_pad(const std::vector<float>& notes, float seconds, float velocity, float brightness);
// Short plucked saw and pulse for arpeggios.
std::vector<float> render_pluck(float note, float velocity, float brightness);
// Singing lead with vibrato; two detuned saws.
Stereo render_lead(float note, float seconds, float velocity);
// FM bell for the floating section and the opening pings.
std::vector<float> render_bell(float note, float velocity);
// Dark low drone: open fifth of sines and a filtered saw that breathes.
Stereo render_drone(float note, float seconds, float velocity);
