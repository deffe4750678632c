// The render itself: each frame of the span drawn at its music sample, read back, handed to the
// output, timed, and shown on the progress bar; the show's own end stops it after that frame, a
// quit signal or the window's close before the next one.
// Leans on offline_show.h, output_sink.h, frame_timing.h, tools/frame_times.h and progress.h.
#pragma once

#include "renderer/frame_timing.h"
#include "renderer/output_sink.h"
#include "renderer/render_options.h"

#include <cstdint>

struct RenderResult {
  int64_t frames;   // frames written
  int ok;           // 0: the output failed; the reason is in the sink
  int interrupted;  // stopped by a quit signal or the window's close; the output is not whole
};

// Whether the user or the system asked the render to stop: a quit signal or the window's close.
int render_stop_requested();
// Says on stderr what stopped a render after `frames` of `total` frames and what was removed, and
// returns the exit status for it: 128 plus the signal's number, or 1 for the window's close.
int report_stopped(const char* out, int64_t frames, int64_t total, int64_t removed);

// How a render shows its progress: off with --quiet, lines with --progress-lines, else the bar.
int progress_style_of(const RenderOptions* options);
RenderResult render_frames(const RenderOptions* options, FrameSpan span, OutputSink* sink);
