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

extern float streak_random[STREAK_COUNT];
extern float streak_positions[STREAK_COUNT * 3];
extern float spike_centres[SPIKE_COUNT * 3];
extern float spike_sizes[SPIKE_COUNT * 3];
extern int streaks_ready;

// Streak positions for t (the random table on the first call).
void update_streaks(float t);
// The camera for t; draws its three numbers from the generator, which the caller has seeded.
Camera burst_camera(float t);
// Spike centres and sizes for t, continuing the generator after the camera's draws.
void update_spikes(float t);
// The returning eyelids at t (drawn from t = 5): wide open, blinking, shut from t = 9.
EyelidShape burst_lids(float t);
