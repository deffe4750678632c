// A video file made by the ffmpeg program: raw RGB frames through its standard input, the music of
// the range from a memory file, H.264 with AAC (.mp4) or Vorbis (.mkv).
// Leans on POSIX posix_spawn, pipes and memfd; no shell ever sees the output path.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VideoPipe {
  pid_t pid;       // -1 when no ffmpeg runs
  int frames_fd;   // our end of ffmpeg's standard input
  int audio_fd;    // memory file with the range's samples; -1 without audio
};

struct VideoFormat {
  int width;
  int height;
  int fps;
  int has_audio;
};

// Full path of an executable found in PATH; empty when there is none.
std::string find_program(const char* name);
// The argument vector for ffmpeg (program name first); the output path is passed as "file:PATH"
// so that no path can be read as an option or a protocol.
std::vector<std::string> ffmpeg_arguments(const char* program, const char* out, const VideoFormat* format);

// Starts ffmpeg; audio may be null. 0 with the reason in error.
int video_pipe_start(VideoPipe* pipe, const char* program, const char* out, const VideoFormat* format,
                     const int16_t* audio, int64_t audio_frames, char* error, size_t error_size);
// Sends one frame, flipping GL's bottom-up rows on the way.
int video_pipe_write(VideoPipe* pipe, const uint8_t* rgb_bottom_up, int width, int height, char* error,
                     size_t error_size);
// Closes the input and waits for ffmpeg; 0 with the reason when it failed.
int video_pipe_finish(VideoPipe* pipe, char* error, size_t error_size);
