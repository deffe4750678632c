// umbrafold-render: the show as a deterministic video or as numbered frames, at music time.
// Leans on every renderer module; errors of the engine go to stderr instead of a box.
#include "core/errors.h"
#include "renderer/frame_stats.h"
#include "renderer/frame_timing.h"
#include "renderer/offline_show.h"
#include "renderer/output_sink.h"
#include "renderer/render_loop.h"
#include "renderer/render_options.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int EXIT_USAGE = 2;

// A command-line tool has no one to click a box away: its errors are lines on stderr.
void print_error(int kind, const char* text, int would_exit) {
  fprintf(stderr, "umbrafold-render: %s%s\n", kind == ERROR_WARNING ? "warning: " : "", text);
  if (would_exit) exit(1);
}

int fail(OutputSink* sink) {
  fprintf(stderr, "umbrafold-render: %s\n", sink->error);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  char error[512];
  int parsed = parse_render_options(argc, argv, &options, error, sizeof error);
  if (parsed == PARSE_HELP) {
    fputs(render_usage(), stdout);
    return 0;
  }
  if (parsed == PARSE_ERROR) {
    fprintf(stderr, "umbrafold-render: %s\n%s", error, render_usage());
    return EXIT_USAGE;
  }
  static OutputSink sink;
  if (!sink_prepare(&sink, options.out_kind, options.out, options.width, options.height)) return fail(&sink);
  // A failed ffmpeg must show up as a failed write, not end the renderer silently.
  signal(SIGPIPE, SIG_IGN);
  set_error_recorder(print_error);
  choose_video_driver();
  offline_show_open(&options);

  FrameRange range = {first_sample_at(options.from), options.fps, options.to, 0};
  // Everything the frames can show; the music's length comes out of that decode, shorter than the
  // file states when the track turns out to end inside it.
  offline_music_range(range.start_sample, range_end_sample(&range), &range.music_samples);
  int64_t planned = planned_frame_count(&range);
  int64_t first_sample, sample_count;
  range_music(&range, planned, &first_sample, &sample_count);
  const int16_t* music = offline_music_range(first_sample, first_sample + sample_count, &range.music_samples);
  if (!sink_open(&sink, options.fps, music + 2 * first_sample, sample_count)) return fail(&sink);

  RenderResult result = render_frames(&options, &range, planned, &sink);
  int closed = sink_close(&sink);
  offline_show_close();
  if (!result.ok || !closed) return fail(&sink);
  if (options.stats) stats_print(stdout);
  if (!options.quiet)
    fprintf(stderr, "umbrafold-render: %lld frames to %s\n", static_cast<long long>(result.frames), options.out);
  return 0;
}
