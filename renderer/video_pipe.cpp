// ffmpeg as a child process: argument vector, start with the frame pipe and the audio memory file,
// frame writes with the row flip, and the verdict on its end.
// Leans on child_process.h, POSIX pipe2 and writev, and Linux memfd_create.
#include "renderer/video_pipe.h"

#include "platform/sound.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs ffmpeg as a child process and feeds it raw RGB frames through a pipe, with any music handed
// over as a memory file. The calls go in order: start, one write per frame, then finish, and
// VideoPipe carries the child and the pipe's write end between them. Start settles whether there
// is music before it builds the arguments, so that the inputs they name match the descriptors the
// child gets. A failure comes back as 0.
const char PIECE_TAG[] = "UMBRAFOLD_PIECE";

namespace {

// Kept away from the low numbers so that moving it to CHILD_EXTRA_FD is a real dup2.
constexpr int AUDIO_FD_FLOOR = 10;
// Stays below Linux's limit of 1024 buffers for one writev; a frame of 1080 rows goes out as four
// batches of 256 and one of 56.
constexpr int ROWS_PER_WRITE = 256;

int ends_with(const char* text, const char* suffix) {
  size_t length = strlen(text), suffix_length = strlen(suffix);
  // The length test comes first because the unsigned subtraction would wrap for a text shorter
  // than the suffix.
  return length >= suffix_length && strcmp(text + length - suffix_length, suffix) == 0;
}

int write_all(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure too, or the loop could spin without progress.
    if (written <= 0) return 0;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return 1;
}

int make_audio_file(const int16_t* audio, int64_t frames) {
  int fd = memfd_create("umbrafold-music", MFD_CLOEXEC);
  if (fd < 0) return -1;
  // If the file already had the child's number, dup2 would change nothing and leave close-on-exec
  // set, so the child would lose it.
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, AUDIO_FD_FLOOR);
  close(fd);
  if (moved < 0) return -1;
  // A frame is two 16-bit samples, 4 bytes: 44100 frames take 176400 bytes.
  if (!write_all(moved, audio, static_cast<size_t>(frames) * 2 * sizeof(int16_t))) {
    close(moved);
    return -1;
  }
  return moved;
}

// The -1 left behind makes a second call harmless, even if the number has since been given to
// another file.
void close_fd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

}  // namespace

// Order matters: ffmpeg applies options to the next file named, so each input's format stands
// before its -i and the encoder settings before the output path.
std::vector<std::string> ffmpeg_arguments(const char* program, const char* out, const VideoFormat* format) {
  char size[32], rate[16];
  snprintf(size, sizeof size, "%dx%d", format->width, format->height);
  snprintf(rate, sizeof rate, "%d", format->fps);
  std::vector<std::string> args = {program, "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                                   "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", size,
                                   "-framerate", rate, "-i", "pipe:0"};
  if (format->has_audio) {
    char audio_input[32], sample_rate[16];
    // Linux opens this path afresh with an offset of 0, so it does not matter that write_all left
    // its own offset at the end.
    snprintf(audio_input, sizeof audio_input, "/dev/fd/%d", CHILD_EXTRA_FD);
    snprintf(sample_rate, sizeof sample_rate, "%d", SOUND_RATE);
    args.insert(args.end(), {"-f", "s16le", "-ar", sample_rate, "-ac", "2", "-i", audio_input, "-map", "0:v",
                             "-map", "1:a"});
  }
  // Matroska writes random identifiers unless asked to be exact.
  args.insert(args.end(), {"-fflags", "+bitexact"});
  if (format->piece_label) {
    // Every frame on its own, so that a join reads any piece from its first frame to its last.
    args.insert(args.end(), {"-c:v", "ffv1", "-level", "3", "-g", "1", "-pix_fmt", "bgr0", "-metadata",
                             std::string(PIECE_TAG) + "=" + format->piece_label});
    args.push_back(std::string("file:") + out);
    return args;
  }
  // With yuv420p, libx264 needs an even width and height.
  args.insert(args.end(), {"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt", "yuv420p"});
  int mp4 = ends_with(out, ".mp4");
  if (format->has_audio) {
    if (mp4) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
    else args.insert(args.end(), {"-c:a", "libvorbis", "-q:a", "6"});
    // Ends the file with the shorter stream, so music that outlasts the frames does not lengthen
    // the video.
    args.push_back("-shortest");
  }
  if (mp4) args.insert(args.end(), {"-movflags", "+faststart"});
  args.push_back(std::string("file:") + out);
  return args;
}

int video_pipe_start(VideoPipe* pipe_state, const char* program, const char* out, const VideoFormat* format,
                     const int16_t* audio, int64_t audio_frames, char* error, size_t error_size) {
  *pipe_state = VideoPipe{Child{-1, -1}, -1, -1};
  VideoFormat used = *format;
  // The caller's has_audio is replaced: samples must be present, and a piece is made without music
  // even when they are.
  used.has_audio = !format->piece_label && audio && audio_frames > 0;
  if (used.has_audio) {
    pipe_state->audio_fd = make_audio_file(audio, audio_frames);
    if (pipe_state->audio_fd < 0) {
      snprintf(error, error_size, "cannot hold the music for ffmpeg: %s", strerror(errno));
      return 0;
    }
  }
  int fds[2];
  // Close-on-exec keeps the write end out of ffmpeg, which would otherwise hold its own input open
  // and never see it end.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    snprintf(error, error_size, "cannot make a pipe to ffmpeg: %s", strerror(errno));
    close_fd(&pipe_state->audio_fd);
    return 0;
  }
  int started = child_start(&pipe_state->ffmpeg, ffmpeg_arguments(program, out, &used), fds[0], -1,
                            pipe_state->audio_fd, error, error_size);
  // The parent's copies go whether or not the start worked; the child has its own.
  close(fds[0]);
  close_fd(&pipe_state->audio_fd);
  if (!started) {
    close(fds[1]);
    return 0;
  }
  pipe_state->frames_fd = fds[1];
  return 1;
}

int video_pipe_write(VideoPipe* pipe_state, const uint8_t* rgb, int bottom_up, int width, int height, char* error,
                     size_t error_size) {
  size_t row_size = static_cast<size_t>(width) * 3;
  iovec rows[ROWS_PER_WRITE];
  for (int sent = 0; sent < height; ) {
    int count = 0;
    for (; count < ROWS_PER_WRITE && sent < height; count++, sent++) {
      // For 1080 rows sent bottom-up, the first one sent is row 1079 and the last is row 0.
      int row = bottom_up ? height - 1 - sent : sent;
      rows[count] = iovec{const_cast<uint8_t*>(rgb + row_size * static_cast<size_t>(row)), row_size};
    }
    size_t remaining = row_size * static_cast<size_t>(count);
    iovec* next = rows;
    while (remaining > 0) {
      ssize_t written = writev(pipe_state->frames_fd, next, count - static_cast<int>(next - rows));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        snprintf(error, error_size, "ffmpeg stopped taking frames: %s", strerror(errno));
        return 0;
      }
      remaining -= static_cast<size_t>(written);
      // Skip the rows written whole and trim the one written in part.
      size_t done = static_cast<size_t>(written);
      while (done > 0 && done >= next->iov_len) done -= next++->iov_len;
      // With rows of 5760 bytes and 12000 written, two rows are dropped and the third resumes 480
      // bytes in, with 5280 left.
      if (done > 0) {
        next->iov_base = static_cast<char*>(next->iov_base) + done;
        next->iov_len -= done;
      }
    }
  }
  return 1;
}

int video_pipe_finish(VideoPipe* pipe_state, char* error, size_t error_size) {
  // Must come before the wait: ffmpeg reads until its input ends, so each side would wait for the
  // other.
  close_fd(&pipe_state->frames_fd);
  return child_finish(&pipe_state->ffmpeg, "ffmpeg", error, error_size);
}
