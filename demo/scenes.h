// Entry points of the five scenes, called by the timeline as scene(local time, demo time, keep).
// Each draws into rt_scene and composes it into the current target with the outline pass.
// Leans on demo/content.h; the scenes' own data lives in their headers (demo/scene_*.h).
#pragma once

// The eye's third argument says whether it runs its own outline pass.
void scene_eye(float t, float demo_t, int outline);
void scene_sphere(float t, float demo_t, int keep);
void scene_fractal(float t, float demo_t, int keep);
void scene_boxes(float t, float demo_t, int keep);
void scene_burst(float t, float demo_t, int keep);
