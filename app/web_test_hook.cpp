// The web page's test hook: holds the show at a frame of a render's grid, as the offline renderer
// draws it, so a browser test can compare the canvas with the golden frames; and lets it go again;
// and tells which rasterizer's paths the show takes.
// Leans on the music clock (audio/music.h), the sound layer's pause and the timeline's grain.
#include "audio/music.h"
#include "demo/timeline.h"
#include "gl/rasterizer.h"
#include "platform/sound.h"

#include <cstdint>

// The page calls these by name (web/show.js); the linker keeps them.
extern "C" {

// The music paused at `sample` and the grain placed as a render that starts at `frame` places it:
// the next frame drawn is that render's frame.
__attribute__((used)) void umbrafold_test_hold(double frame, double sample) {
  sound_set_paused(music_channel(), 1);
  sound_stream_set_frame(music_sound_stream(), static_cast<int64_t>(sample));
  set_grain_seed(grain_seed_at_frame(static_cast<int64_t>(frame)));
}

__attribute__((used)) void umbrafold_test_release() { sound_set_paused(music_channel(), 0); }

__attribute__((used)) double umbrafold_test_demo_time() { return demo_time(); }

// Whether the show takes a software rasterizer's paths, as it should behind the browser's own.
__attribute__((used)) int umbrafold_test_fill_is_dear() { return fill_is_dear() ? 1 : 0; }
}
