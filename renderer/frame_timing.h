// One frame grid for the whole show: frame n shows the music at sample round(SOUND_RATE x n / fps)
// from the show's first sample, whatever range is rendered, so pieces of a render tile it exactly.
// Leans on audio/music.h for demo time, the sound layer's rate and render_options.h for the bounds.
#pragma once

#include "renderer/render_options.h"

#include <cstdint>

// The music sample grid frame n shows: round(SOUND_RATE x n / fps), halves rounded up.
int64_t frame_sample(int64_t frame, int fps);
// The stream position in milliseconds that the sound layer reports at a sample (truncated).
int sample_ms(int64_t sample);
// Demo time at a sample, as demo_time would read it there.
float sample_demo_time(int64_t sample);
// The first sample whose demo time is at least t patterns.
int64_t first_sample_at(double t);
// The first grid frame whose demo time is at least t patterns.
int64_t first_frame_at_pattern(double t, int fps);
// The first grid frame whose moment n / fps is at least `seconds`.
int64_t first_frame_at_second(double seconds, int fps);
// The show's frames: every one before pattern 38 and the first at or past it, which ends the show.
int64_t show_frame_count(int fps);

// Grid frames [first, end).
struct FrameSpan {
  int64_t first;
  int64_t end;
};

// The grid frame a bound names (the show's frame count for its end).
int64_t bound_frame(RangeBound bound, int fps);
// The frames of [from, to) on the grid, cut at the show's end; with chunk_count > 0, the
// chunk_index-th (from 1) of chunk_count shares as equal as whole frames allow. Empty when
// nothing lies in it (first == end).
FrameSpan resolve_frames(RangeBound from, RangeBound to, int fps, int chunk_index, int chunk_count);
// The frames whose music has not ended: a frame at or past the music's last sample is not drawn.
FrameSpan cut_at_music_end(FrameSpan span, int fps, int64_t music_samples);
// The music the frames show, [*first_sample, *end_sample): each frame lasts until the next one's
// sample, and nothing lies past the music's end.
void span_music(FrameSpan span, int fps, int64_t music_samples, int64_t* first_sample, int64_t* end_sample);
