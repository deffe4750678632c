// The render itself: each frame of the span drawn at its music sample, read back, handed to the
// output, timed, and shown on the progress bar; the show's own end stops it after that frame.
// Leans on offline_show.h, output_sink.h, frame_timing.h, frame_stats.h and progress.h.
#pragma once

#include "renderer/frame_timing.h"
#include "renderer/output_sink.h"
#include "renderer/render_options.h"

#include <cstdint>

struct RenderResult {
  int64_t frames;   // frames written
  int ok;           // 0: the output failed; the reason is in the sink
};

// How a render shows its progress: off with --quiet, lines with --progress-lines, else the bar.
int progress_style_of(const RenderOptions* options);
RenderResult render_frames(const RenderOptions* options, FrameSpan span, OutputSink* sink);
