// --join: lossless pieces of one render put together into one video, their frames in order and the
// music of their whole range encoded once, so the result is what one render of that range gives.
// Leans on video_pipe.h and output_sink.h for ffmpeg, frame_timing.h for the grid, and the music.
#pragma once

#include "renderer/render_options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a piece holds, as its label says.
struct PieceLabel {
  int64_t first;  // grid frames [first, end)
  int64_t end;
  int fps;
  int width;
  int height;
  std::string look;    // the options that change pixels; pieces of one render share it
  std::string driver;  // the GL driver and quad path that drew it; empty in a label without one
};

// The label text a render with these options, drawn by `driver` (see offline_show_driver), writes
// into a piece of frames [first, end).
std::string piece_label_text(const RenderOptions* options, int64_t first, int64_t end, const char* driver);
// Reads a label text back; 0 when it is not one.
int parse_piece_label(const char* text, PieceLabel* label);
struct Piece {
  const char* path;
  PieceLabel label;
};

// Orders the pieces by their frames and checks that they fit: same rate, size and look, each
// starting where the one before ends, and drawn by the same driver unless allow_mixed is set.
// 0 with the reason (naming the files) in error.
int order_pieces(std::vector<Piece>* pieces, int allow_mixed, char* error, size_t error_size);
// The whole join; returns the program's exit status after printing any error.
int join_pieces(const RenderOptions* options);
// --check-piece: whether the file is the whole piece these options make of frames [first, end)
// (its label's frames, rate, size and look, and as many frames as the label says; the driver is
// not asked). Returns 0, or 1 after printing why not.
int check_piece(const RenderOptions* options, int64_t first, int64_t end);
