// The sprite shell and iris dome: 8192 sprites on a pulsing shell around a grey dome, bursting
// outward one after another, then an iris dome the camera dives into.
// Leans on demo/content.h, the spectrum bands, the camera and the particle renderer.
#pragma once

#include "audio/spectrum.h"
#include "render/camera.h"

#include <cstdint>

constexpr int SHELL_SPRITES = 8192;
constexpr uint32_t SHELL_SEED = 0x00BD715A;


// How far sprite i has burst outward at t (0 before t = 5 + 0.0003 i, 6 one pattern later).
float shell_burst(int i, float t);
// The camera at t: falls in from distance 18.5, circles a quarter turn per pattern with a slow
// sway, dives in by 2 from t = 7.25; pull_back moves it further out (the fractal scene's exit).
Camera shell_camera(float t, float pull_back);
// Sprites drawn at t: none before 1, all from 3.
int shell_sprite_count(float t);
// atan2(y, x), the angle of the point (x, y), to float precision; faster than the C library's.
float shell_atan2(float y, float x);
// Rebuilds positions and sizes for t and the low band.
void update_shell(float t, Bands bands);
// x, y, z and size of each sprite, as the last update left them.
const float* shell_positions();
const float* shell_sizes();
