// Ogg Vorbis test data: sines encoded with libvorbisenc at high quality.
// Leans on libvorbisenc and libogg.
#include "support/ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace {

// Makes sine samples and encodes them into an Ogg Vorbis stream held in a string. Samples go in by
// blocks and come out as packets, then pages, whose bytes collect in one Encoder passed through
// every step. The headers must go in before the audio, and the end of input must be signalled
// before the last pages are flushed.
constexpr int BLOCK_FRAMES = 1024;
constexpr float QUALITY = 0.6f;

struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  std::string bytes;
};

void append_page(Encoder& e, const ogg_page& page) {
  e.bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
  e.bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

void write_headers(Encoder& e) {
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // Flushing closes a page even when it is part full, so the audio starts on a fresh page, as
  // Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) append_page(e, page);
}

// Takes out every block the encoder has ready; feed calls it after each write so that nothing
// piles up.
void drain(Encoder& e) {
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    // With no packet passed here, the block goes through the bitrate manager, which hands out the
    // packets below.
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&e.stream, &page)) append_page(e, page);
    }
  }
}

void feed(Encoder& e, const std::vector<int16_t>& samples, int channels) {
  size_t frames = samples.size() / channels;
  for (size_t start = 0; start < frames; start += BLOCK_FRAMES) {
    // 2500 frames go in as 1024, 1024 and 452.
    int count = static_cast<int>(std::min<size_t>(BLOCK_FRAMES, frames - start));
    float** buffer = vorbis_analysis_buffer(&e.dsp, count);
    // Splits the interleaved samples into one float array per channel, scaled to -1.0 up to just
    // under 1.0.
    for (int i = 0; i < count; i++)
      for (int c = 0; c < channels; c++) buffer[c][i] = samples[(start + i) * channels + c] / 32768.0f;
    vorbis_analysis_wrote(&e.dsp, count);
    drain(e);
  }
  // A count of zero marks the end of input, which releases the remaining blocks and flags the last
  // packet.
  vorbis_analysis_wrote(&e.dsp, 0);
  drain(e);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) append_page(e, page);
}

}  // namespace

std::vector<int16_t> sine_samples(double seconds, double frequency, double amplitude, int channels, int rate) {
  size_t frames = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> samples(frames * channels);
  for (size_t i = 0; i < frames; i++) {
    double value = amplitude * std::sin(2.0 * M_PI * frequency * i / rate);
    // The upper clamp keeps full scale at 32767, since 32768 would not fit in 16 bits; 0.5 gives
    // 16384.
    int16_t level = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 32767.0 / 32768.0) * 32768.0));
    for (int c = 0; c < channels; c++) samples[i * channels + c] = level;
  }
  return samples;
}

std::string encode_ogg(const std::vector<int16_t>& samples, int channels, int rate,
                       const std::vector<std::string>& comments) {
  Encoder e;
  vorbis_info_init(&e.info);
  vorbis_encode_init_vbr(&e.info, channels, rate, QUALITY);
  vorbis_comment_init(&e.comment);
  for (const std::string& text : comments) vorbis_comment_add(&e.comment, text.c_str());
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, 1);
  write_headers(e);
  feed(e, samples, channels);
  // Cleared in reverse order of set-up, because the block refers to dsp and dsp to info.
  ogg_stream_clear(&e.stream);
  vorbis_block_clear(&e.block);
  vorbis_dsp_clear(&e.dsp);
  vorbis_comment_clear(&e.comment);
  vorbis_info_clear(&e.info);
  return e.bytes;
}

std::string sine_ogg(double seconds, double frequency, double amplitude) {
  return encode_ogg(sine_samples(seconds, frequency, amplitude), 2, 44100);
}

// Bins are 44100 / 1024, about 43.07 Hz, apart, so bin 10 lies near 430.7 Hz.
double bin_centre_hz(int bin) { return bin * 44100.0 / 1024.0; }
