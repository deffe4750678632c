// Grid frame to sample to demo time, the frames of a range, and the music they show.
// Leans on audio/music.h (ms_to_demo_time), platform/sound.h (SOUND_RATE), demo/timeline.h (the end).
#include "renderer/frame_timing.h"

#include "audio/music.h"
#include "demo/timeline.h"
#include "platform/sound.h"

#include <algorithm>
#include <cmath>

int64_t frame_sample(int64_t frame, int fps) { return (2 * SOUND_RATE * frame + fps) / (2 * fps); }

int sample_ms(int64_t sample) { return static_cast<int>(sample * 1000 / SOUND_RATE); }

float sample_demo_time(int64_t sample) { return ms_to_demo_time(sample_ms(sample)); }

int64_t first_sample_at(double t) {
  // The estimate lies at most a millisecond's worth of samples above the answer: walk down
  // while the sample before still qualifies, then up until it qualifies.
  double estimate = t * 16.0 / music_tempo() * 60.0 * SOUND_RATE;
  int64_t sample = estimate > 0 ? static_cast<int64_t>(std::ceil(estimate)) + 1 : 0;
  while (sample > 0 && sample_demo_time(sample - 1) >= t) sample--;
  while (sample_demo_time(sample) < t) sample++;
  return sample;
}

int64_t first_frame_at_pattern(double t, int fps) {
  // Demo time never falls from one sample to the next, so neither does it from frame to frame.
  int64_t frame = first_sample_at(t) * fps / SOUND_RATE;
  while (frame > 0 && sample_demo_time(frame_sample(frame - 1, fps)) >= t) frame--;
  while (sample_demo_time(frame_sample(frame, fps)) < t) frame++;
  return frame;
}

int64_t first_frame_at_second(double seconds, int fps) {
  // n / fps divided in double is the double nearest the true moment, as is a decimal number read
  // from the command line: a moment on the grid finds its own frame.
  int64_t frame = static_cast<int64_t>(std::floor(seconds * fps));
  if (frame < 0) frame = 0;
  while (frame > 0 && static_cast<double>(frame - 1) / fps >= seconds) frame--;
  while (static_cast<double>(frame) / fps < seconds) frame++;
  return frame;
}

int64_t show_frame_count(int fps) { return first_frame_at_pattern(SHOW_END_TIME, fps) + 1; }

int64_t bound_frame(RangeBound bound, int fps) {
  switch (bound.unit) {
    case BOUND_PATTERN: return first_frame_at_pattern(bound.value, fps);
    case BOUND_SECOND: return first_frame_at_second(bound.value, fps);
    case BOUND_FRAME: return static_cast<int64_t>(bound.value);
    default: return show_frame_count(fps);
  }
}

FrameSpan resolve_frames(RangeBound from, RangeBound to, int fps, int chunk_index, int chunk_count) {
  int64_t end = std::min(bound_frame(to, fps), show_frame_count(fps));
  int64_t first = std::min(bound_frame(from, fps), end);
  if (chunk_count <= 0) return FrameSpan{first, end};
  int64_t frames = end - first;
  return FrameSpan{first + frames * (chunk_index - 1) / chunk_count, first + frames * chunk_index / chunk_count};
}

FrameSpan cut_at_music_end(FrameSpan span, int fps, int64_t music_samples) {
  int64_t end = span.first;
  while (end < span.end && frame_sample(end, fps) < music_samples) end++;
  return FrameSpan{span.first, end};
}

void span_music(FrameSpan span, int fps, int64_t music_samples, int64_t* first_sample, int64_t* end_sample) {
  *first_sample = std::min(frame_sample(span.first, fps), music_samples);
  *end_sample = std::max(*first_sample, std::min(frame_sample(span.end, fps), music_samples));
}
