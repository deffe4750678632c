// Entry points of the five scenes, called by the timeline as scene(frame, local time, keep).
// Each draws into rt_scene and composes it into the current target with the outline pass.
// Leans on demo/content.h and the spectrum's bands; each scene's own data lives in its own file.
#pragma once

#include "audio/spectrum.h"

// What every scene of one frame sees, built once by the timeline from the music.
struct FrameInput {
  float time;  // demo time in patterns
  Bands bands;
};

// The eye's third argument says whether it runs its own outline pass.
void scene_eye(FrameInput frame, float t, int outline);
void scene_sphere(FrameInput frame, float t, int keep);
void scene_fractal(FrameInput frame, float t, int keep);
void scene_boxes(FrameInput frame, float t, int keep);
void scene_burst(FrameInput frame, float t, int keep);
