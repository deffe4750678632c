// Where rendered frames go: numbered PNG files, a video through the ffmpeg program, or nowhere.
// A video is written under a hidden partial name beside its own and renamed when it is whole, so
// a file under the asked name is always a finished one; a failed or stopped output leaves nothing.
// Leans on png_frames.h and video_pipe.h; every failure leaves a one-line reason for the user.
#pragma once

#include "renderer/png_frames.h"
#include "renderer/video_pipe.h"

#include <climits>
#include <cstddef>
#include <cstdint>

constexpr int SINK_ERROR_SIZE = 1024;

struct OutputSink {
  int kind;  // OutputKind
  const char* path;
  int width;
  int height;
  VideoPipe video;
  char partial[PATH_MAX];  // the video until it is whole
  int64_t png_first;       // the PNG frames written so far: [png_first, png_first + png_count)
  int64_t png_count;
  char error[SINK_ERROR_SIZE];
};

// Checks before anything is rendered that the output can be made, without making any file: the
// first frame's PNG file or the video file can be written, and ffmpeg exists for a video. 0 with
// the reason in sink->error.
int sink_prepare(OutputSink* sink, int kind, const char* path, int width, int height, int64_t first_frame);
// Starts the output. For a video, audio holds the music of the range (interleaved 16-bit stereo
// at the sound rate; may be empty); with a piece label the video is a lossless piece instead.
int sink_open(OutputSink* sink, int fps, const int16_t* audio, int64_t audio_frames, const char* piece_label);
// One frame of RGB rows, bottom row first as GL reads them when bottom_up is set; PNG files are
// numbered with the frame's number on the show's grid. A file that could not be written whole is
// removed.
int sink_write(OutputSink* sink, int64_t frame, const uint8_t* rgb, int bottom_up);
// Finishes the output; 0 with the reason when any of it could not be written (or ffmpeg failed),
// and the video, which no player could open whole, is removed.
int sink_close(OutputSink* sink);
// A render stopped before its end: ffmpeg is waited for and its partial video removed, or the
// PNG frames this run wrote are. Returns how many files were removed.
int64_t sink_abort(OutputSink* sink);
