// The music stream's artist, title and comment tags, copied into caller-owned text buffers.
// Leans on the tag fields of platform/sound.h; every copy is bounded by its buffer's size.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "platform/sound.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int TAG_WORK_SIZE = 32768;

char tag_work[TAG_WORK_SIZE];

// Leading value bytes that are not text: a text field's encoding byte, or a comment field's
// encoding byte, language code and empty description.
int skipped_bytes(const char* name, const char* value, int length) {
  if (name[0] == 'T' && length > 0 && value[0] == 0) return 1;
  if (strncmp(name, "COMM", 4) == 0 && length > 5) return 5;
  return 0;
}

void clear_text(char* text, int size) {
  if (size > 0) text[0] = 0;
}

void copy_text(char* text, int size, const char* source) {
  if (size > 0) snprintf(text, size, "%s", source);
}

}  // namespace

void read_stream_tags(char* artist, int artist_size, char* title, int title_size, char* comment, int comment_size) {
  clear_text(artist, artist_size);
  clear_text(title, title_size);
  clear_text(comment, comment_size);
  int count = sound_stream_tag_count(music_sound_stream());
  for (int i = 0; i < count; i++) {
    const char* name;
    const char* value;
    int length;
    if (!sound_stream_tag(music_sound_stream(), i, &name, &value, &length)) continue;
    int skip = skipped_bytes(name, value, length);
    int copied = length - skip < TAG_WORK_SIZE - 1 ? length - skip : TAG_WORK_SIZE - 1;
    memcpy(tag_work, value + skip, copied);
    tag_work[copied] = 0;
    if (strcmp(name, "COMM") == 0) copy_text(comment, comment_size, tag_work);
    else if (strcmp(name, "ARTIST") == 0) copy_text(artist, artist_size, tag_work);
    else if (strcmp(name, "TIT2") == 0) copy_text(title, title_size, tag_work);
  }
}
