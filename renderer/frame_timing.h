// Which music sample each rendered frame shows: a fixed number of samples per frame, rounded per
// frame so that no drift builds up, and the demo time of a sample by the clock's own conversion.
// Leans on audio/music.h for that conversion and on the sound layer's rate.
#pragma once

#include <cstdint>

// Samples from the first frame to frame n: round(SOUND_RATE x n / fps), halves rounded up.
int64_t frame_sample_offset(int64_t frame, int fps);
// The stream position in milliseconds that the sound layer reports at a sample (truncated).
int sample_ms(int64_t sample);
// Demo time at a sample, as demo_time would read it there.
float sample_demo_time(int64_t sample);
// The first sample whose demo time is at least t patterns.
int64_t first_sample_at(double t);

struct FrameRange {
  int64_t start_sample;
  int fps;
  double to;              // exclusive end in patterns; negative = the show's own end
  int64_t music_samples;  // frames at or past the end of the music are not rendered
};

// Whether frame n lies in the range: inside the music and before `to`.
int frame_in_range(const FrameRange* range, int64_t frame);
// Frames a full render makes: up to `to`, the end of the music, or the frame at the show's end
// (which is still rendered), whichever comes first.
int64_t planned_frame_count(const FrameRange* range);
// A sample past the music of every frame the range can draw (whatever the music's length): the
// frames end before `to`, or with the first frame at the show's end.
int64_t range_end_sample(const FrameRange* range);
// The music that `frames` frames of the range cover, cut at the end of the music.
void range_music(const FrameRange* range, int64_t frames, int64_t* first_sample, int64_t* sample_count);
