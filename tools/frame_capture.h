// The frame grabber: each shown frame as a numbered 24-bit BMP ("qzf%05i.bmp") in the current
// directory, for making a video of the real-time show. Behind the build switch capture_frames.
// Leans on the read-back of gl/read_back.h and stdio.
#pragma once

#include <cstddef>
#include <cstdint>

struct DisplaySettings;

constexpr int capture_frames = UMBRAFOLD_CAPTURE_FRAMES;
extern int capture_count;

// Reads the whole window area (the display settings' screen size) and writes it as the next
// picture. A file that cannot be created skips the frame; the count advances anyway.
void capture_frame(const DisplaySettings& display);

// Row size of a 24-bit BMP: width x 3 rounded up to a multiple of 4.
int bmp_row_size(int width);
// The 54 header bytes of a bottom-up 24-bit BMP of the given size.
void bmp_header(uint8_t header[54], int width, int height);
