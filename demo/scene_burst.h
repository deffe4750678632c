// The radial burst: boxes pointing away from the centre on white, dark streaks flying outward once
// per pattern, black fog, and the eye closing at the end. Leans on demo/content.h, the camera,
// geometry, the particles and the eye's lids.
#pragma once

#include "demo/scene_eye.h"
#include "render/camera.h"

#include <cstdint>

constexpr int STREAK_COUNT = 3000;
constexpr int SPIKE_COUNT = 3000;
constexpr uint32_t BURST_SEED = 0x0A45E450;
// Where the streaks' table is drawn from: the state the box field leaves the shared generator in,
// which is where a run of the whole show, with the box field drawn first in the crossfade, has
// always drawn it.
constexpr uint32_t STREAK_FIRST_SEED = 0x2FD16A9A;

// Streak positions for t (the random table on the first call).
void update_streaks(float t);
// The camera for t: loads BURST_SEED into the scene's generator and draws its three numbers.
Camera burst_camera(float t);
// Spike centres and sizes for t, continuing the scene's generator after the camera's draws.
void update_spikes(float t);
// The arrays as the last updates left them: streak x, y, z; the streaks' random table; spike
// centres and size triples.
const float* streak_positions();
const float* streak_random();
const float* spike_centres();
const float* spike_sizes();
// The returning eyelids at t (drawn from t = 5): wide open, blinking, shut from t = 9.
EyelidShape burst_lids(float t);
