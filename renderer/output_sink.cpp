// The three outputs behind one set of calls, and the checks made before the first frame.
// Leans on png_frames.h, video_pipe.h and the checked --out path.
#include "renderer/output_sink.h"

#include "renderer/render_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char FFMPEG_MISSING[] =
    "ffmpeg is needed for video output and was not found in PATH; install it (sudo apt-get install ffmpeg) "
    "or write PNG frames instead (--out frames/%05d.png)";

// The folder a path names a file in ("." for a bare name).
std::string folder_of(const char* path) {
  const char* slash = strrchr(path, '/');
  if (!slash) return ".";
  if (slash == path) return "/";
  return std::string(path, static_cast<size_t>(slash - path));
}

// Learns early that the file can be written, without making it: a file that exists must be
// writable, else its folder must take a new file. A video also needs its folder for the partial
// file it is renamed from.
int check_writable(const char* path, int needs_folder, char* error, size_t size) {
  struct stat info;
  int exists = stat(path, &info) == 0;
  int ok = 1;
  if (exists && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    ok = 0;
  } else if (exists) {
    ok = access(path, W_OK) == 0;
  } else if (errno != ENOENT) {
    ok = 0;
  }
  if (ok && (!exists || needs_folder)) ok = access(folder_of(path).c_str(), W_OK | X_OK) == 0;
  if (!ok) snprintf(error, size, "cannot write %s: %s", path, strerror(errno));
  return ok;
}

// ".NAME-PID.partial.EXT" beside the output: hidden, never a finished video's name, and with the
// extension ffmpeg picks the container by.
int partial_name(const char* path, char* partial, size_t size) {
  const char* slash = strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  const char* dot = strrchr(name, '.');
  int written = snprintf(partial, size, "%.*s.%.*s-%d.partial%s", static_cast<int>(name - path), path,
                         static_cast<int>(dot - name), name, static_cast<int>(getpid()), dot);
  return written > 0 && static_cast<size_t>(written) < size;
}

}  // namespace

int sink_prepare(OutputSink* sink, int kind, const char* path, int width, int height, int64_t first_frame) {
  sink->kind = kind;
  sink->path = path;
  sink->width = width;
  sink->height = height;
  sink->video = VideoPipe{Child{-1, -1}, -1, -1};
  sink->partial[0] = 0;
  sink->png_first = first_frame;
  sink->png_count = 0;
  sink->error[0] = 0;
  if (kind == OUTPUT_PNG) {
    char first[PATH_MAX];
    if (!format_frame_path(path, first_frame, first, sizeof first)) {
      snprintf(sink->error, sizeof sink->error, "frame file name too long: %s", path);
      return 0;
    }
    return check_writable(first, 0, sink->error, sizeof sink->error);
  }
  if (kind == OUTPUT_VIDEO) {
    if (find_program("ffmpeg").empty()) {
      snprintf(sink->error, sizeof sink->error, "%s", FFMPEG_MISSING);
      return 0;
    }
    if (!partial_name(path, sink->partial, sizeof sink->partial)) {
      snprintf(sink->error, sizeof sink->error, "video file name too long: %s", path);
      return 0;
    }
    return check_writable(path, 1, sink->error, sizeof sink->error);
  }
  return 1;
}

int sink_open(OutputSink* sink, int fps, const int16_t* audio, int64_t audio_frames, const char* piece_label) {
  if (sink->kind != OUTPUT_VIDEO) return 1;
  VideoFormat format = {sink->width, sink->height, fps, 1, piece_label};
  std::string program = find_program("ffmpeg");
  return video_pipe_start(&sink->video, program.c_str(), sink->partial, &format, audio, audio_frames, sink->error,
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
    if (sink->png_count == 0) sink->png_first = frame;
    if (write_png_rgb(path, sink->width, sink->height, rgb, bottom_up, sink->error, sizeof sink->error)) {
      sink->png_count++;
      return 1;
    }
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
  if (ok && !sink->error[0]) {
    if (rename(sink->partial, sink->path) == 0) return 1;
    snprintf(sink->error, sizeof sink->error, "cannot rename %s to %s: %s", sink->partial, sink->path,
             strerror(errno));
  }
  if (unlink(sink->partial) == 0) {
    size_t length = strlen(sink->error);
    snprintf(sink->error + length, sizeof sink->error - length, " (the incomplete %s was removed)", sink->path);
  }
  return 0;
}

int64_t sink_abort(OutputSink* sink) {
  if (sink->kind == OUTPUT_VIDEO) {
    char ignored[SINK_ERROR_SIZE];
    // Its file is going anyway: no reason to wait while it encodes what it still holds.
    if (sink->video.ffmpeg.pid >= 0) kill(sink->video.ffmpeg.pid, SIGTERM);
    if (sink->video.ffmpeg.pid >= 0) video_pipe_finish(&sink->video, ignored, sizeof ignored);
    return sink->partial[0] && unlink(sink->partial) == 0 ? 1 : 0;
  }
  int64_t removed = 0;
  for (int64_t i = 0; sink->kind == OUTPUT_PNG && i < sink->png_count; i++) {
    char path[PATH_MAX];
    if (format_frame_path(sink->path, sink->png_first + i, path, sizeof path) && unlink(path) == 0) removed++;
  }
  sink->png_count = 0;
  return removed;
}
