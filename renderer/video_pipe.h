// A video file made by the ffmpeg program: raw RGB frames through its standard input, the music of
// the range from a memory file, H.264 with AAC (.mp4) or Vorbis (.mkv); or a piece for a later
// join: lossless FFV1 in Matroska without music, labelled with the frames it holds.
// Leans on child_process.h (posix_spawn, memfd); no shell ever sees the output path.
#pragma once

#include "renderer/child_process.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VideoPipe {
  Child ffmpeg;
  int frames_fd;  // our end of ffmpeg's standard input
  int audio_fd;   // memory file with the range's samples; -1 without audio
};

struct VideoFormat {
  int width;
  int height;
  int fps;
  int has_audio;
  const char* piece_label;  // null for a finished video; else a lossless piece with this label
};

// The metadata name under which a piece carries its label.
extern const char PIECE_TAG[];

// The argument vector for ffmpeg (program name first); the output path is passed as "file:PATH"
// so that no path can be read as an option or a protocol. The same arguments give the same bytes.
std::vector<std::string> ffmpeg_arguments(const char* program, const char* out, const VideoFormat* format);

// Starts ffmpeg; audio may be null. 0 with the reason in error.
int video_pipe_start(VideoPipe* pipe, const char* program, const char* out, const VideoFormat* format,
                     const int16_t* audio, int64_t audio_frames, char* error, size_t error_size);
// Sends one frame; bottom_up says its first row is the picture's bottom one (GL's order), which
// is flipped on the way.
int video_pipe_write(VideoPipe* pipe, const uint8_t* rgb, int bottom_up, int width, int height, char* error,
                     size_t error_size);
// Closes the input and waits for ffmpeg; 0 with the reason when it failed, including a failure it
// only reports on its error output (a file whose end could not be written).
int video_pipe_finish(VideoPipe* pipe, char* error, size_t error_size);
