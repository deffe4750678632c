// Real Ogg Vorbis data made in memory for tests and benchmarks of the music layer.
// Leans on libvorbisenc; the encoder's output is deterministic for the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Interleaved 16-bit frames of a sine in every channel: amplitude 1.0 is full scale.
std::vector<int16_t> sine_samples(double seconds, double frequency, double amplitude, int channels = 2,
                                  int rate = 44100);
// Encodes interleaved frames; comments are "NAME=value" texts.
std::string encode_ogg(const std::vector<int16_t>& samples, int channels, int rate,
                       const std::vector<std::string>& comments = {});
// A sine track, ready to open.
std::string sine_ogg(double seconds, double frequency, double amplitude = 0.5);
// Frequency in Hz of the centre of spectrum bin `bin` at 44100 Hz and 1024 points.
double bin_centre_hz(int bin);
