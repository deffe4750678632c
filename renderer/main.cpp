// umbrafold-render: the show as a deterministic video or as numbered frames, at music time.
// Leans on every renderer module; errors of the engine go to stderr instead of a box.
#include "core/errors.h"
#include "platform/quit_signals.h"
#include "platform/video.h"
#include "tools/frame_times.h"
#include "renderer/frame_timing.h"
#include "renderer/join_pieces.h"
#include "renderer/offline_show.h"
#include "renderer/output_sink.h"
#include "renderer/render_loop.h"
#include "renderer/render_options.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int EXIT_USAGE = 2;

// The render's output, which a fatal error of the engine must not leave half written.
OutputSink sink;

// A command-line tool has no one to click a box away: its errors are lines on stderr.
void print_error(int kind, const char* text) {
  fprintf(stderr, "umbrafold-render: %s%s\n", kind == ERROR_WARNING ? "warning: " : "", text);
  if (kind != ERROR_FATAL) return;
  sink_abort(&sink);
  exit(1);
}

int fail(OutputSink* failed) {
  fprintf(stderr, "umbrafold-render: %s\n", failed->error);
  return 1;
}

// An empty range is a mistake in the command line, found before anything is written.
int empty_range(const RenderOptions* options, FrameSpan whole) {
  char range[256];
  describe_range(options, range, sizeof range);
  fprintf(stderr, "umbrafold-render: %s holds no frame (the show at %d fps is --frames 0-%lld", range,
          options->fps, static_cast<long long>(show_frame_count(options->fps)));
  if (options->chunk_count > 0)
    fprintf(stderr, ", the range --frames %lld-%lld", static_cast<long long>(whole.first),
            static_cast<long long>(whole.end));
  fputs(")\n", stderr);
  return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  char error[512];
  int parsed = parse_render_options(argc, argv, &options, error, sizeof error);
  if (parsed == PARSE_HELP || parsed == PARSE_VERSION) {
    fputs(parsed == PARSE_HELP ? render_usage() : render_version_line(), stdout);
    return 0;
  }
  if (parsed == PARSE_ERROR) {
    fprintf(stderr, "umbrafold-render: %s\n%s", error, render_usage());
    return EXIT_USAGE;
  }
  // A failed ffmpeg must show up as a failed write, not end the renderer silently.
  signal(SIGPIPE, SIG_IGN);
  // A render a scheduler, timeout or Ctrl+C stops must fail and leave no short video behind.
  quit_signals_install();
  set_error_recorder(print_error);
  if (options.join_count > 0) return join_pieces(&options);

  FrameSpan span = resolve_frames(options.from, options.to, options.fps, options.chunk_index, options.chunk_count);
  if (options.print_frames) {
    printf("frames %lld-%lld\n", static_cast<long long>(span.first), static_cast<long long>(span.end));
    return 0;
  }
  if (options.check_piece) return check_piece(&options, span.first, span.end);
  FrameSpan whole = resolve_frames(options.from, options.to, options.fps, 0, 0);
  if (span.first == span.end) return empty_range(&options, whole);
  if (!sink_prepare(&sink, options.out_kind, options.out, options.width, options.height, span.first))
    return fail(&sink);
  choose_video_driver();
  gl_context_choose(options.gl_kind);
  offline_show_open(&options);

  // Everything the frames can show; the music's length comes out of that decode, shorter than the
  // file states when the track turns out to end inside it.
  int64_t music_samples = 0, first_sample, end_sample;
  offline_music_range(frame_sample(span.first, options.fps), frame_sample(span.end, options.fps), &music_samples);
  span = cut_at_music_end(span, options.fps, music_samples);
  if (span.first == span.end) return empty_range(&options, whole);
  span_music(span, options.fps, music_samples, &first_sample, &end_sample);
  const int16_t* music = offline_music_range(first_sample, end_sample, &music_samples);
  char driver[256];
  offline_show_driver(driver, sizeof driver);
  std::string label = piece_label_text(&options, span.first, span.end, driver);
  if (!sink_open(&sink, options.fps, music + 2 * first_sample, end_sample - first_sample,
                 options.piece ? label.c_str() : nullptr))
    return fail(&sink);

  RenderResult result = render_frames(&options, span, &sink);
  if (result.interrupted) {
    int64_t removed = sink_abort(&sink);
    offline_show_close();
    return report_stopped(options.out, result.frames, span.end - span.first, removed);
  }
  int closed = sink_close(&sink);
  offline_show_close();
  if (!result.ok || !closed) return fail(&sink);
  if (options.stats) {
    // Which driver drew the figures, and through which kind of context: its version says so.
    printf("driver: %s\n", driver);
    stats_print(stdout);
  }
  if (!options.quiet)
    fprintf(stderr, "umbrafold-render: %lld frames (%lld-%lld) to %s\n", static_cast<long long>(result.frames),
            static_cast<long long>(span.first), static_cast<long long>(span.first + result.frames), options.out);
  return 0;
}
