// The three outputs behind one set of calls, and the checks made before the first frame.
// Leans on png_frames.h, video_pipe.h and the checked --out path.
#include "renderer/output_sink.h"

#include "renderer/render_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

const char FFMPEG_MISSING[] =
    "ffmpeg is needed for video output and was not found in PATH; install it (sudo apt-get install ffmpeg) "
    "or write PNG frames instead (--out frames/%05d.png)";

// Creates the file if need be, without truncating what is there, to learn early that it can be written.
int check_writable(const char* path, char* error, size_t size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    snprintf(error, size, "cannot write %s: %s", path, strerror(errno));
    return 0;
  }
  close(fd);
  return 1;
}

}  // namespace

int sink_prepare(OutputSink* sink, int kind, const char* path, int width, int height, int64_t first_frame) {
  sink->kind = kind;
  sink->path = path;
  sink->width = width;
  sink->height = height;
  sink->video = VideoPipe{Child{-1, -1}, -1, -1};
  sink->error[0] = 0;
  if (kind == OUTPUT_PNG) {
    char first[PATH_MAX];
    if (!format_frame_path(path, first_frame, first, sizeof first)) {
      snprintf(sink->error, sizeof sink->error, "frame file name too long: %s", path);
      return 0;
    }
    return check_writable(first, sink->error, sizeof sink->error);
  }
  if (kind == OUTPUT_VIDEO) {
    if (find_program("ffmpeg").empty()) {
      snprintf(sink->error, sizeof sink->error, "%s", FFMPEG_MISSING);
      return 0;
    }
    return check_writable(path, sink->error, sizeof sink->error);
  }
  return 1;
}

int sink_open(OutputSink* sink, int fps, const int16_t* audio, int64_t audio_frames, const char* piece_label) {
  if (sink->kind != OUTPUT_VIDEO) return 1;
  VideoFormat format = {sink->width, sink->height, fps, 1, piece_label};
  std::string program = find_program("ffmpeg");
  return video_pipe_start(&sink->video, program.c_str(), sink->path, &format, audio, audio_frames, sink->error,
                          sizeof sink->error);
}

int sink_write(OutputSink* sink, int64_t frame, const uint8_t* rgb, int bottom_up) {
  if (sink->kind == OUTPUT_VIDEO)
    return video_pipe_write(&sink->video, rgb, bottom_up, sink->width, sink->height, sink->error,
                            sizeof sink->error);
  if (sink->kind == OUTPUT_PNG) {
    char path[PATH_MAX];
    if (!format_frame_path(sink->path, frame, path, sizeof path)) {
      snprintf(sink->error, sizeof sink->error, "frame file name too long: %s", sink->path);
      return 0;
    }
    if (write_png_rgb(path, sink->width, sink->height, rgb, bottom_up, sink->error, sizeof sink->error)) return 1;
    unlink(path);
    return 0;
  }
  return 1;
}

int sink_close(OutputSink* sink) {
  if (sink->kind != OUTPUT_VIDEO) return 1;
  // ffmpeg's own reason beats the broken pipe a write met when it stopped.
  char reason[SINK_ERROR_SIZE];
  int ok = video_pipe_finish(&sink->video, reason, sizeof reason);
  if (!ok) snprintf(sink->error, sizeof sink->error, "%s", reason);
  if (ok && !sink->error[0]) return 1;
  if (unlink(sink->path) == 0) {
    size_t length = strlen(sink->error);
    snprintf(sink->error + length, sizeof sink->error - length, " (the incomplete %s was removed)", sink->path);
  }
  return 0;
}
