// Frame to sample to demo time, and the length of a render.
// Leans on audio/music.h (ms_to_demo_time), platform/sound.h (SOUND_RATE), demo/timeline.h (the end).
#include "renderer/frame_timing.h"

#include "audio/music.h"
#include "demo/timeline.h"
#include "platform/sound.h"

#include <algorithm>
#include <cmath>

int64_t frame_sample_offset(int64_t frame, int fps) { return (2 * SOUND_RATE * frame + fps) / (2 * fps); }

int sample_ms(int64_t sample) { return static_cast<int>(sample * 1000 / SOUND_RATE); }

float sample_demo_time(int64_t sample) { return ms_to_demo_time(sample_ms(sample)); }

int64_t first_sample_at(double t) {
  // The estimate lies at most a millisecond's worth of samples above the answer: walk down
  // while the sample before still qualifies, then up until it qualifies.
  double estimate = t * 16.0 / music_bpm * 60.0 * SOUND_RATE;
  int64_t sample = estimate > 0 ? static_cast<int64_t>(std::ceil(estimate)) + 1 : 0;
  while (sample > 0 && sample_demo_time(sample - 1) >= t) sample--;
  while (sample_demo_time(sample) < t) sample++;
  return sample;
}

int frame_in_range(const FrameRange* range, int64_t frame) {
  int64_t sample = range->start_sample + frame_sample_offset(frame, range->fps);
  if (sample >= range->music_samples) return 0;
  return range->to < 0 || sample_demo_time(sample) < range->to;
}

int64_t planned_frame_count(const FrameRange* range) {
  int64_t frame = 0;
  while (frame_in_range(range, frame)) {
    int64_t sample = range->start_sample + frame_sample_offset(frame, range->fps);
    frame++;
    if (sample_demo_time(sample) >= SHOW_END_TIME) break;
  }
  return frame;
}

int64_t range_end_sample(const FrameRange* range) {
  double end = range->to < 0 ? SHOW_END_TIME : std::min<double>(range->to, SHOW_END_TIME);
  // The last frame lies less than one frame's step past the first sample at `end` (or is the first
  // frame, when the range starts past the show's end), and its music lasts one step more.
  return std::max(range->start_sample, first_sample_at(end)) + frame_sample_offset(2, range->fps) + 2;
}

void range_music(const FrameRange* range, int64_t frames, int64_t* first_sample, int64_t* sample_count) {
  int64_t end = std::min(range->start_sample + frame_sample_offset(frames, range->fps), range->music_samples);
  *first_sample = std::min(range->start_sample, range->music_samples);
  *sample_count = end - *first_sample;
}
