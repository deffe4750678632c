// Fuzzes the sound layer's stream opening from memory: decoding whole (one pass or in parts),
// layout conversion, tags, then a seek, the spectrum and the levels on what came out.
// Leans on platform/sound.h in offline mode (no device), and on libogg to mend page checksums.
#include "fuzz_support.h"

#include "platform/sound.h"

#include <ogg/ogg.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t PAGE_HEADER_BYTES = 27;

// Every complete Ogg page gets its right checksum, so that changed fields inside pages reach the
// decoder instead of being dropped by the page reader.
void mend_checksums(std::vector<unsigned char>& bytes) {
  size_t at = 0;
  while (at + PAGE_HEADER_BYTES <= bytes.size()) {
    unsigned char* page = &bytes[at];
    if (memcmp(page, "OggS", 4) != 0 || at + PAGE_HEADER_BYTES + page[26] > bytes.size()) {
      at++;
      continue;
    }
    size_t header = PAGE_HEADER_BYTES + page[26];
    size_t body = 0;
    for (int i = 0; i < page[26]; i++) body += page[PAGE_HEADER_BYTES + i];
    if (at + header + body > bytes.size()) break;
    ogg_page whole = {page, static_cast<long>(header), page + header, static_cast<long>(body)};
    ogg_page_checksum_set(&whole);
    at += header + body;
  }
}

void start_offline_layer() {
  static bool started = false;
  if (started) return;
  sound_set_offline(1);
  fuzz_require(sound_init(32) == 1, "the offline sound layer does not start");
  sound_fft_set_active(1);
  started = true;
}

void read_tags(SoundStream* stream) {
  for (int i = 0; i < sound_stream_tag_count(stream); i++) {
    const char* name;
    const char* value;
    int length;
    fuzz_require(sound_stream_tag(stream, i, &name, &value, &length) == 1, "a counted tag is missing");
    fuzz_require(length >= 0, "a tag of negative length");
    std::vector<char> copy(value, value + length);
    fuzz_require(strlen(name) < 1u << 20, "a tag name without an end");
  }
}

void play_and_analyse(SoundStream* stream, bool loop) {
  int64_t frames = sound_stream_frame_count(stream);
  const int16_t* samples = sound_stream_samples(stream);
  volatile int16_t last = samples[frames * 2 - 1];
  (void)last;
  fuzz_require(sound_stream_play(stream, 1) == 0, "the stream does not play");
  sound_set_paused(0, 0);
  sound_stream_set_frame(stream, frames / 2);
  const float* spectrum = sound_spectrum();
  for (int i = 0; i < SOUND_SPECTRUM_SIZE; i++)
    fuzz_require(spectrum[i] >= 0 && spectrum[i] <= 1.01f * sound_spectrum_weight(i), "spectrum out of range");
  float left = -1, right = -1;
  sound_levels(0, &left, &right);
  fuzz_require(left >= 0 && left <= 1 && right >= 0 && right <= 1, "levels out of range");
  int ms = sound_stream_get_time(stream);
  sound_stream_set_time(stream, ms);
  fuzz_require(sound_stream_get_time(stream) == ms, "a time read back differs");
  sound_stream_set_time(stream, 0x7fffffff);
  int64_t end = sound_stream_get_frame(stream);
  fuzz_require(end == frames || (loop && end == 0), "a time past the end is not clamped");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_offline_layer();
  int mode = size > 0 && (data[size - 1] & 1) ? SOUND_STREAM_LOOP : SOUND_STREAM_NORMAL;
  std::vector<unsigned char> bytes(data, data + size);
  mend_checksums(bytes);
  SoundStream* stream = sound_stream_open(bytes.data(), static_cast<int>(size), mode);
  if (!stream) {
    fuzz_require(sound_error() == SOUND_ERROR_FILE_FORMAT, "a refused stream without its code");
    return 0;
  }
  fuzz_require(sound_stream_frame_count(stream) > 0, "an open stream without frames");
  read_tags(stream);
  play_and_analyse(stream, mode == SOUND_STREAM_LOOP);
  sound_stream_close(stream);
  return 0;
}
