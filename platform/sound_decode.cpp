// Opening a stream: an Ogg Vorbis track decoded from memory into 16-bit stereo at SOUND_RATE, whole
// before open returns, or, while a device plays, in a window that follows playback
// (sound_window.cpp), so that playback starts at once and a long track costs little memory.
// Leans on libvorbisfile over an in-memory reader, libogg for the stream's last page, the layout
// conversion of sound_stream.h for other layouts, and anonymous memory maps for the samples.
#include "platform/sound_stream.h"

#include <sys/mman.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Twelve hours: a longer stated length is taken for damage, and the track is decoded as it comes.
constexpr int64_t MAX_MAPPED_FRAMES = int64_t{12} * 3600 * SOUND_RATE;

struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t offset;
};

size_t memory_read(void* target, size_t size, size_t count, void* source) {
  MemoryReader* reader = static_cast<MemoryReader*>(source);
  size_t wanted = size * count;
  size_t left = reader->size - reader->offset;
  size_t taken = wanted < left ? wanted : left;
  memcpy(target, reader->data + reader->offset, taken);
  reader->offset += taken;
  return size ? taken / size : 0;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
  MemoryReader* reader = static_cast<MemoryReader*>(source);
  ogg_int64_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader->offset : reader->size;
  ogg_int64_t target = origin + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(reader->size)) return -1;
  reader->offset = static_cast<size_t>(target);
  return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->offset); }

}  // namespace

// The file as the decoder reads it: its own copy of the bytes, since the caller may free theirs
// while decoding goes on.
struct Decoder {
  std::vector<unsigned char> encoded;
  MemoryReader reader;
  OggVorbis_File file;
};

// A damaged stretch (a hole) is skipped; a damaged end ends the track early.
long read_decoded(Decoder* decoder, char* target, long bytes) {
  for (;;) {
    int link = 0;
    long got = ov_read(&decoder->file, target, bytes, 0, 2, 1, &link);
    if (got != OV_HOLE) return got;
  }
}

int seek_decoder(Decoder* decoder, int64_t frame) { return ov_pcm_seek(&decoder->file, frame) == 0; }

void close_decoder(Decoder* decoder) {
  ov_clear(&decoder->file);
  delete decoder;
}

namespace {

Decoder* open_decoder(const void* data, int size) {
  Decoder* decoder = new Decoder{};
  decoder->encoded.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  decoder->reader = {decoder->encoded.data(), decoder->encoded.size(), 0};
  ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
  if (ov_open_callbacks(&decoder->reader, &decoder->file, nullptr, 0, callbacks) == 0) return decoder;
  delete decoder;
  return nullptr;
}

// Every link of the file as 16-bit samples in the file's own channel layout. The buffer grows with
// what is decoded: the length a file states comes from its last page, which damage can make claim
// any length, so no buffer is sized by it before the decode has proved it.
std::vector<int16_t> decode_all(Decoder* decoder) {
  std::vector<int16_t> samples;
  std::vector<char> chunk(SOUND_READ_BYTES);
  for (long got; (got = read_decoded(decoder, chunk.data(), SOUND_READ_BYTES)) > 0;) {
    const int16_t* decoded = reinterpret_cast<const int16_t*>(chunk.data());
    samples.insert(samples.end(), decoded, decoded + got / 2);
  }
  return samples;
}

// Decodes a stereo track at SOUND_RATE into the reserved range, up to the stated length at most.
// Unreached pages of the range are never touched, so a length stated too long costs address space
// only.
void decode_mapped(SoundStream* stream, Decoder* decoder) {
  int64_t capacity = static_cast<int64_t>(stream->mapped_bytes / 4);
  int64_t done = 0;
  while (done < capacity) {
    long wanted = static_cast<long>(std::min<int64_t>(SOUND_READ_BYTES, (capacity - done) * 4));
    long got = read_decoded(decoder, reinterpret_cast<char*>(stream->mapped + done * 2), wanted);
    if (got <= 0) break;
    done += got / 4;
  }
  close_decoder(decoder);
  stream->frames.store(done, std::memory_order_release);
}

void read_tags(OggVorbis_File* file, SoundStream* stream) {
  vorbis_comment* comments = ov_comment(file, -1);
  if (!comments) return;
  for (int i = 0; i < comments->comments; i++) {
    const char* entry = comments->user_comments[i];
    int length = comments->comment_lengths[i];
    const char* equals = static_cast<const char*>(memchr(entry, '=', length));
    if (!equals) continue;
    stream->tag_names.emplace_back(entry, equals - entry);
    stream->tag_values.emplace_back(equals + 1, entry + length - equals - 1);
  }
}

// An encoder's last page carries the end-of-stream flag; a track cut short (a copy that stopped,
// a download that broke off) ends without it or inside a page. Only the tail is read: no page is
// longer than MAX_PAGE_BYTES (a header with 255 lacing values of 255), so the last one lies in it.
bool ends_with_stream_end(const void* data, int size) {
  constexpr int MAX_PAGE_BYTES = 27 + 255 + 255 * 255;
  int tail = std::min(size, MAX_PAGE_BYTES);
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  memcpy(ogg_sync_buffer(&sync, tail), static_cast<const char*>(data) + size - tail, tail);
  ogg_sync_wrote(&sync, tail);
  ogg_page page;
  int last_is_end = 0;
  for (int result; (result = ogg_sync_pageout(&sync, &page)) != 0;)
    if (result > 0) last_is_end = ogg_page_eos(&page);
  int whole = sync.fill == sync.returned;
  ogg_sync_clear(&sync);
  return last_is_end && whole;
}

SoundStream* fail(int code, const char* reason) {
  sound_layer.error = code;
  sound_layer.stream_error_reason = reason;
  return nullptr;
}

constexpr const char* REASON_EMPTY = "the file is empty";
constexpr const char* REASON_NOT_OGG = "not an Ogg Vorbis file";
constexpr const char* REASON_DAMAGED = "the track is damaged or cut short";

// A file that begins as an Ogg stream but cannot be played was damaged or cut short; anything else
// never was a track.
const char* unreadable_reason(const void* data, int size) {
  return size >= 4 && memcmp(data, "OggS", 4) == 0 ? REASON_DAMAGED : REASON_NOT_OGG;
}

// An address range for `frames` stereo frames whose pages cost memory only once written; null
// when the length is implausible or the range cannot be had.
int16_t* reserve_frames(int64_t frames, size_t* bytes) {
  if (frames <= 0 || frames > MAX_MAPPED_FRAMES) return nullptr;
  *bytes = static_cast<size_t>(frames) * 4;
  void* range = mmap(nullptr, *bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return range == MAP_FAILED ? nullptr : static_cast<int16_t*>(range);
}

// The whole track now, converted to the output layout where it has another one.
void decode_converted(SoundStream* stream, Decoder* decoder) {
  vorbis_info* info = ov_info(&decoder->file, -1);
  stream->converted = to_output_layout(decode_all(decoder), info->channels, static_cast<int>(info->rate));
  close_decoder(decoder);
  stream->samples = stream->converted.data();
  stream->frames = static_cast<int64_t>(stream->converted.size() / 2);
}

// While a device (or the silent clock) plays, the window around the start is decoded before open
// returns and the rest follows playback; otherwise (offline renderers, tests, tools) the whole
// track is decoded now, unless the caller asked for decoding on request (a renderer of a short
// range).
void decode_stereo(SoundStream* stream, Decoder* decoder) {
  stream->samples = stream->mapped;
  stream->frames = static_cast<int64_t>(stream->mapped_bytes / 4);
  if (!plays_in_real_time() && sound_layer.decode_on_request) {
    start_on_request(stream, decoder);
    return;
  }
  if (!plays_in_real_time()) {
    decode_mapped(stream, decoder);
    return;
  }
  stream->seek_target = -1;
  start_window(stream, decoder);
  wait_ready(stream, 0, SOUND_CHUNK_FRAMES);
}

}  // namespace

SoundStream* sound_stream_open(const void* data, int size, int mode) {
  if (!data || size <= 0) return fail(SOUND_ERROR_FILE_FORMAT, REASON_EMPTY);
  if (!ends_with_stream_end(data, size)) return fail(SOUND_ERROR_FILE_FORMAT, unreadable_reason(data, size));
  Decoder* decoder = open_decoder(data, size);
  if (!decoder) return fail(SOUND_ERROR_FILE_FORMAT, unreadable_reason(data, size));
  SoundStream* stream = new SoundStream();
  read_tags(&decoder->file, stream);
  stream->loop = mode == SOUND_STREAM_LOOP;
  vorbis_info* info = ov_info(&decoder->file, -1);
  if (info->channels == 2 && info->rate == SOUND_RATE)
    stream->mapped = reserve_frames(ov_pcm_total(&decoder->file, -1), &stream->mapped_bytes);
  if (stream->mapped) decode_stereo(stream, decoder);
  else decode_converted(stream, decoder);
  if (stream->frames.load() == 0) {
    free_stream(stream);
    return fail(SOUND_ERROR_FILE_FORMAT, REASON_DAMAGED);
  }
  sound_layer.error = SOUND_ERROR_NONE;
  sound_layer.stream_error_reason = "";
  return stream;
}

const char* sound_stream_error_reason() {
  return sound_layer.stream_error_reason ? sound_layer.stream_error_reason : "";
}

void free_stream(SoundStream* stream) {
  stop_window(stream);
  close_on_request(stream);
  if (stream->mapped) munmap(stream->mapped, stream->mapped_bytes);
  delete stream;
}

void sound_stream_set_end_callback(SoundStream* stream, SoundStreamCallback callback, void* user) {
  if (!stream) return;
  stream->end_callback = callback;
  stream->end_user = user;
}

void sound_stream_set_sync_callback(SoundStream* stream, SoundStreamCallback callback, void* user) {
  if (!stream) return;
  stream->sync_callback = callback;
  stream->sync_user = user;
}

int64_t sound_stream_frame_count(SoundStream* stream) {
  if (!stream) return 0;
  keep_whole_track(stream);
  return stream->frames;
}

const int16_t* sound_stream_samples(SoundStream* stream) {
  if (!stream) return nullptr;
  keep_whole_track(stream);
  return stream->samples;
}

const int16_t* sound_stream_decode_range(SoundStream* stream, int64_t first, int64_t end, int64_t* frames) {
  *frames = 0;
  if (!stream) return nullptr;
  wait_ready(stream, first, end);
  *frames = stream->frames;
  return stream->samples;
}

int sound_stream_tag_count(SoundStream* stream) { return stream ? static_cast<int>(stream->tag_names.size()) : 0; }

int sound_stream_tag(SoundStream* stream, int index, const char** name, const char** value, int* length) {
  if (index < 0 || index >= sound_stream_tag_count(stream)) return 0;
  *name = stream->tag_names[index].c_str();
  *value = stream->tag_values[index].data();
  *length = static_cast<int>(stream->tag_values[index].size());
  return 1;
}
