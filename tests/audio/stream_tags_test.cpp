// The stream's tags copied into caller-owned buffers: names matched exactly, leading bytes of
// comment fields skipped, later fields winning, every copy cut to its buffer.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "platform/sound.h"
#include "support/error_recorder.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The music stays open when this returns, so each test ends with music_close(). The temporary
// folder is local and goes out of scope here, so later reads go through the open stream and not
// the path. A failed ASSERT leaves only this helper; the calling test goes on.
void open_tagged(const std::vector<std::string>& comments) {
  TempDir dir;
  write_file(dir.file("tagged.ogg"), encode_ogg(sine_samples(0.2, 440.0, 0.5), 2, 44100, comments));
  error_recorder_install();
  sound_set_offline(1);
  music_open(dir.file("tagged.ogg").c_str(), 130.0f, 0, 0, nullptr);
  ASSERT_TRUE(recorded_texts().empty());
}

TEST(StreamTags, VorbisCommentsUnderTheirOwnNames) {
  // The order counts: the second ARTIST has to win, and index 1 below has to be TITLE. In COMM the
  // first five bytes, "engXY", are dropped, which leaves "Some words".
  open_tagged({"ARTIST=First", "TITLE=Not a TIT2 field", "TIT2=Title", "COMM=engXYSome words", "ARTIST=Second"});
  char artist[64], title[64], comment[64];
  // Filled without a terminator, so the comparison with "Title" holds only if the copy ends its
  // own text.
  memset(title, 'x', sizeof title);
  read_stream_tags(artist, sizeof artist, title, sizeof title, comment, sizeof comment);
  EXPECT_STREQ(artist, "Second");
  EXPECT_STREQ(title, "Title");
  EXPECT_STREQ(comment, "Some words");
  const char* name;
  const char* value;
  int length;
  ASSERT_EQ(sound_stream_tag_count(music_sound_stream()), 5);
  ASSERT_TRUE(sound_stream_tag(music_sound_stream(), 1, &name, &value, &length));
  EXPECT_STREQ(name, "TITLE");
  // The value is compared through its length, without relying on a terminator. Index 5 equals the
  // count, one past the last tag, and must be refused.
  EXPECT_EQ(std::string(value, length), "Not a TIT2 field");
  EXPECT_FALSE(sound_stream_tag(music_sound_stream(), 5, &name, &value, &length));
  music_close();
}

TEST(StreamTags, CopiesAreCutToTheirBuffers) {
  std::string long_artist = "ARTIST=" + std::string(40000, 'a');
  open_tagged({long_artist, "TIT2=A title longer than eight", "COMM=12345"});
  // This buffer has room for 39999 characters and a terminator, yet the artist is expected to stop
  // at 32767.
  std::vector<char> artist(40000, 'x');
  char title[8];
  char comment[16];
  read_stream_tags(artist.data(), static_cast<int>(artist.size()), title, sizeof title, comment, sizeof comment);
  EXPECT_EQ(strlen(artist.data()), 32767u);
  // Eight bytes hold the seven characters of "A title" and the terminator.
  EXPECT_STREQ(title, "A title");
  // Five bytes or fewer are not skipped.
  EXPECT_STREQ(comment, "12345");
  music_close();
}

TEST(StreamTags, NoTagsLeaveEmptyTexts) {
  open_tagged({});
  // The old texts must be overwritten: a buffer left alone when its tag is absent would still read
  // "abc".
  char artist[4] = "abc", title[4] = "abc", comment[4] = "abc";
  read_stream_tags(artist, sizeof artist, title, sizeof title, comment, sizeof comment);
  EXPECT_STREQ(artist, "");
  EXPECT_STREQ(title, "");
  EXPECT_STREQ(comment, "");
  music_close();
}

}  // namespace
