// Bad content files handed to the loaders directly: each is refused with one report that names the
// file, where before it was taken half-read or ended the process.
// Leans on the JPEG decoder, the sound layer, the music start and the tests' fixtures.
#include "image/jpeg_decode.h"
#include "support/error_recorder.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"
#include "support/jpeg_fixture.h"

#include "platform/sound.h"
#include "texture/texture_create.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t PAGE_HEADER_BYTES = 27;

// The track with bytes of one page replaced and the page's checksum mended: damage that the page
// reader cannot see. `offset` counts from the start of the page.
std::string with_page_bytes(std::string track, size_t page, size_t offset, const std::string& bytes) {
  memcpy(&track[page + offset], bytes.data(), bytes.size());
  unsigned char* header = reinterpret_cast<unsigned char*>(&track[page]);
  long header_bytes = static_cast<long>(PAGE_HEADER_BYTES + header[26]);
  long body_bytes = 0;
  for (int i = 0; i < header[26]; i++) body_bytes += header[PAGE_HEADER_BYTES + i];
  ogg_page whole = {header, header_bytes, header + header_bytes, body_bytes};
  ogg_page_checksum_set(&whole);
  return track;
}

std::string little_endian(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; i++) out += static_cast<char>(value >> (8 * i));
  return out;
}

SoundStream* open_track(const std::string& track) {
  return sound_stream_open(track.data(), static_cast<int>(track.size()), SOUND_STREAM_NORMAL);
}

// The length a track states is the position of its last page; buffers sized by a damaged one
// asked for terabytes and ended the process. Long enough for the decode in parts.
TEST(BadTrack, ALastPageClaimingAHugeLengthStillOpensWithWhatIsThere) {
  std::string track = sine_ogg(12.0, 440.0);
  size_t last_page = track.rfind("OggS");
  std::string damaged = with_page_bytes(track, last_page, 6, little_endian(uint64_t{1} << 40, 8));
  SoundStream* stream = open_track(damaged);
  ASSERT_NE(stream, nullptr);
  EXPECT_GE(sound_stream_frame_count(stream), 12 * 44100);
  EXPECT_LT(sound_stream_frame_count(stream), 13 * 44100);
  sound_stream_close(stream);
}

// A header stating 1 Hz asked SDL for a buffer 44100 times the track.
TEST(BadTrack, ARateThatCannotBeConvertedIsRefused) {
  std::string track = sine_ogg(12.0, 440.0);
  size_t header = PAGE_HEADER_BYTES + static_cast<unsigned char>(track[26]);
  // Identification packet: type, "vorbis", version (4 bytes), channels, then the rate.
  std::string damaged = with_page_bytes(track, 0, header + 12, little_endian(1, 4));
  EXPECT_EQ(open_track(damaged), nullptr);
  EXPECT_EQ(sound_error(), SOUND_ERROR_FILE_FORMAT);
}

TEST(BadJpeg, ATruncatedImageIsReportedWithItsPath) {
  TempDir dir;
  std::string whole = dir.file("whole.jpg");
  std::vector<unsigned char> noise(64 * 64 * 3);
  for (size_t i = 0; i < noise.size(); i++) noise[i] = static_cast<unsigned char>(i * 7919 % 251);
  ASSERT_TRUE(write_jpeg(whole, noise, 64, 64, 3, 90));
  std::string bytes = read_file(whole);
  std::string cut = dir.file("cut.jpg");
  ASSERT_TRUE(write_file(cut, bytes.substr(0, bytes.size() * 2 / 3)));
  error_recorder_install();
  int width = 0;
  int height = 0;
  EXPECT_FATAL(decode_jpeg(cut.c_str(), &width, &height), cut + ": Premature end of JPEG file");
}

}  // namespace
