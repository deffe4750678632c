// The whole show in one routine per frame: which scenes run at a demo time, and the composition
// of their picture with tint, glow, film grain, title cards and the closing card.
// Leans on the music clock and spectrum, the render-target stack, the post passes and the scenes.
#pragma once

#include "demo/scenes.h"

#include <cstdint>

struct DisplaySettings;

// The grain's generator starts here and advances by four draws per frame.
constexpr uint32_t GRAIN_SEED_START = 143613;
constexpr int GRAIN_DRAWS_PER_FRAME = 4;

constexpr float SHOW_END_TIME = 38.0f;

enum SceneId { SCENE_EYE, SCENE_SPHERE, SCENE_FRACTAL, SCENE_BOXES, SCENE_BURST };

struct SceneCall {
  SceneId scene;
  float local_time;
  int keep;  // for the eye: whether it runs its own outline pass
};

// What one frame draws before the composition: the scenes in order and the crossfade target.
struct FramePlan {
  int call_count;
  SceneCall calls[2];
  int fade_pushed;     // rt_fade is pushed first ...
  int fade_calls;      // ... and holds this many of the leading calls before it is popped
  int fade_drawn;      // rt_fade is drawn over the other scene afterwards ...
  float fade_alpha;    // ... with this alpha
};

// The schedule: a pure function of demo time.
FramePlan plan_frame(float t);

// Strength of the two grain layers from the mid and high bands.
float grain_alpha_mid(float band2);
float grain_alpha_high(float band3);
// Brightness of the closing card (0 before 35 and after 37).
float closing_card_brightness(float t);

// The frame's input: the demo time, and the spectrum's bands updated there.
FrameInput read_frame_input();
// Reads the frame's input, then renders the frame; returns what timeline_render returns.
int timeline_frame(const DisplaySettings& display);
// The frame for this input on the screen of the shell's display settings; leaves the screen bound
// and the render-target stack empty. Returns 1 from t = 38 on, where the show asks to end, else 0.
// Without scenes it composes a black picture, so that a run measures what the composition alone
// costs (the offline renderer's --no-scenes).
int timeline_render(const DisplaySettings& display, FrameInput frame, int with_scenes);
// The content set-up, then what a scene would otherwise make on its first frame: called while
// loading, so that the show's first frames run at the pace of the rest.
void timeline_setup(const DisplaySettings& display);
// On a GPU, a frame in each scene's window (and where the eye's lids open and the shell's first
// patterns turn), drawn and thrown away: each scene makes its tables, and the driver its programs
// for every state the show uses, now rather than as a hitch in the show's first frame of that
// scene. The grain is put back, so the show's frames are what they would be without. Not in a
// path-recording build, whose flight scene records from its first frame on.
void warm_up_scenes(const DisplaySettings& display);
// Over the current target: the two title cards and the closing card where t has them.
void draw_cards(float t);

// The grain's generator before frame n of a run from the show's start: frame n's grain lies
// where a render of the whole show puts it, whichever frame a render starts with.
uint32_t grain_seed_at_frame(int64_t frame);
// The grain's generator now, and placing it (a render that starts inside the show, a frame drawn
// beside the show that must not move its grain).
uint32_t grain_seed();
void set_grain_seed(uint32_t seed);
