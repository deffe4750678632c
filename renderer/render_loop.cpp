// The frame loop of the offline renderer.
// Leans on the platform clock for the timings and on the modules named in render_loop.h.
#include "renderer/render_loop.h"

#include "platform/clock.h"
#include "platform/quit_signals.h"
#include "tools/frame_times.h"
#include "renderer/offline_show.h"
#include "renderer/progress.h"

#include <csignal>
#include <cstdio>
#include <vector>

namespace {

// Drawn once the frame is out, so neither its pixels nor its own times see the floor.
double draw_floor(float t) {
  double start = clock_ms();
  offline_show_draw_floor(t);
  offline_show_finish();
  return clock_ms() - start;
}

const char* signal_name(int number) {
  switch (number) {
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

}  // namespace

int render_stop_requested() { return quit_signal_received() || offline_show_window_closed(); }

int report_stopped(const char* out, int64_t frames, int64_t total, int64_t removed) {
  int number = quit_signal_number();
  char cause[64];
  if (number) snprintf(cause, sizeof cause, "stopped by %s", signal_name(number));
  else snprintf(cause, sizeof cause, "stopped: the render window was closed");
  fprintf(stderr, "umbrafold-render: %s after %lld of %lld frames; ", cause, static_cast<long long>(frames),
          static_cast<long long>(total));
  if (removed > 0) fprintf(stderr, "the incomplete %s was removed\n", out);
  else fprintf(stderr, "nothing was written to %s\n", out);
  return number ? 128 + number : 1;
}

int progress_style_of(const RenderOptions* options) {
  if (options->progress_lines) return PROGRESS_LINES;
  return options->quiet ? PROGRESS_OFF : PROGRESS_BAR;
}

RenderResult render_frames(const RenderOptions* options, FrameSpan span, OutputSink* sink) {
  std::vector<uint8_t> rgb(static_cast<size_t>(options->width) * options->height * 3);
  Progress progress;
  progress_start(&progress, stderr, progress_style_of(options), span.end - span.first, clock_ms());
  RenderResult result = {0, 1, 0};
  offline_show_start_at(span.first);
  for (int64_t frame = span.first; frame < span.end; frame++) {
    double start = clock_ms();
    if (quit_signal_received()) break;
    float t = offline_show_draw(frame_sample(frame, options->fps));
    // A window closed before this frame was drawn: the frame is not the show's.
    if (offline_show_window_closed()) break;
    offline_show_finish();
    double drawn = clock_ms();
    read_screen_rgb(options->width, options->height, rgb.data());
    double read = clock_ms();
    result.ok = sink_write(sink, frame, rgb.data(), 1);
    double written = clock_ms();
    if (!result.ok) break;
    result.frames++;
    double floor_ms = options->floor ? draw_floor(t) : 0;
    stats_record(FrameTiming{t, drawn - start, read - drawn, written - read, floor_ms});
    progress_update(&progress, result.frames, clock_ms());
    if (offline_show_ended()) break;
  }
  progress_finish(&progress);
  // A write that failed because a signal also ended ffmpeg is the stop, not a failure of the disk.
  result.interrupted = render_stop_requested();
  return result;
}
