// Opening a stream: the whole Ogg Vorbis track decoded from memory into 16-bit stereo at SOUND_RATE.
// Leans on libvorbisfile over in-memory readers (one per decoding thread), libogg for the stream's
// last page, and SDL for other layouts.
#include "platform/sound_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <thread>

namespace {

constexpr int READ_BYTES = 65536;
// Shorter tracks decode quickly enough on one core.
constexpr int64_t PARALLEL_MIN_FRAMES = 10 * SOUND_RATE;
constexpr unsigned MAX_DECODE_THREADS = 4;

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

// Decodes every link of the file as 16-bit samples in the file's own channel layout. A damaged
// stretch (a hole) is skipped; a damaged end ends the track early. The buffer grows with what is
// decoded: the length a file states comes from its last page, which damage can make claim any
// length, so no buffer is sized by it before the decode has proved it.
std::vector<int16_t> decode_all(OggVorbis_File* file) {
  std::vector<int16_t> samples;
  std::vector<char> chunk(READ_BYTES);
  for (;;) {
    int link = 0;
    long got = ov_read(file, chunk.data(), READ_BYTES, 0, 2, 1, &link);
    if (got == OV_HOLE) continue;
    if (got <= 0) break;
    const int16_t* decoded = reinterpret_cast<const int16_t*>(chunk.data());
    samples.insert(samples.end(), decoded, decoded + got / 2);
  }
  return samples;
}

// Decodes frames [first, last) of a stereo track from a handle of its own; fewer when the data is
// damaged there.
std::vector<int16_t> decode_part(const void* data, int size, int64_t first, int64_t last) {
  MemoryReader reader = {static_cast<const unsigned char*>(data), static_cast<size_t>(size), 0};
  ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
  OggVorbis_File file;
  std::vector<int16_t> part;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return part;
  int64_t done = 0;
  if (first == 0 || ov_pcm_seek(&file, first) == 0) {
    while (done < last - first) {
      int link = 0;
      long wanted = static_cast<long>(std::min<int64_t>(READ_BYTES / 4, last - first - done) * 4);
      part.resize(static_cast<size_t>(done * 2 + wanted / 2));
      long got = ov_read(&file, reinterpret_cast<char*>(part.data() + done * 2), wanted, 0, 2, 1, &link);
      if (got <= 0) break;
      done += got / 4;
    }
  }
  part.resize(static_cast<size_t>(done * 2));
  ov_clear(&file);
  return part;
}

// A long stereo track at the output rate decoded in parts on every core, each part from its own
// sample-exact seek point, so the result equals one pass from the start. Empty when a part falls
// short (damaged data, or a length the file only claims): the careful one-pass decode handles that.
std::vector<int16_t> decode_parallel(const void* data, int size, int64_t total) {
  unsigned parts = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_DECODE_THREADS);
  std::vector<int64_t> bounds(parts + 1);
  std::vector<std::vector<int16_t>> pieces(parts);
  // total x p / parts, without the product, which a claimed length can overflow.
  for (unsigned p = 0; p <= parts; p++) bounds[p] = total / parts * p + total % parts * p / parts;
  auto decode = [&](unsigned p) { pieces[p] = decode_part(data, size, bounds[p], bounds[p + 1]); };
  std::vector<std::thread> workers;
  for (unsigned p = 1; p < parts; p++) workers.emplace_back(decode, p);
  decode(0);
  for (std::thread& worker : workers) worker.join();
  for (unsigned p = 0; p < parts; p++)
    if (pieces[p].size() != static_cast<size_t>(bounds[p + 1] - bounds[p]) * 2) return {};
  // Every part came out whole, so the stated length is real and can size the track.
  std::vector<int16_t> samples = std::move(pieces[0]);
  samples.reserve(static_cast<size_t>(total) * 2);
  for (unsigned p = 1; p < parts; p++) {
    samples.insert(samples.end(), pieces[p].begin(), pieces[p].end());
    std::vector<int16_t>().swap(pieces[p]);
  }
  return samples;
}

// Any channel count or rate becomes stereo at SOUND_RATE, converted in one pass over the whole track.
// A track that decoded to nothing stays empty (and is refused by the caller).
std::vector<int16_t> to_output_layout(std::vector<int16_t> samples, int channels, int rate) {
  if (samples.empty() || (channels == 2 && rate == SOUND_RATE)) return samples;
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, channels, rate, AUDIO_S16SYS, 2, SOUND_RATE) < 0) return {};
  // SDL counts bytes in an int, before and after; a stated rate far below the output's (a damaged
  // header can state 1 Hz) multiplies the track past that.
  size_t bytes = samples.size() * sizeof(int16_t);
  if (bytes > static_cast<size_t>(INT_MAX) / static_cast<size_t>(convert.len_mult)) return {};
  convert.len = static_cast<int>(bytes);
  std::vector<int16_t> converted(samples.size() * convert.len_mult + 1);
  memcpy(converted.data(), samples.data(), convert.len);
  convert.buf = reinterpret_cast<Uint8*>(converted.data());
  if (SDL_ConvertAudio(&convert) < 0) return {};
  converted.resize(convert.len_cvt / 4 * 2);
  converted.shrink_to_fit();
  return converted;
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

SoundStream* fail(int code) {
  sound_layer.error = code;
  return nullptr;
}

}  // namespace

SoundStream* sound_stream_open(const void* data, int size, int mode) {
  if (!data || size <= 0 || !ends_with_stream_end(data, size)) return fail(SOUND_ERROR_FILE_FORMAT);
  MemoryReader reader = {static_cast<const unsigned char*>(data), static_cast<size_t>(size), 0};
  ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return fail(SOUND_ERROR_FILE_FORMAT);
  vorbis_info* info = ov_info(&file, -1);
  int64_t total = ov_pcm_total(&file, -1);
  SoundStream* stream = new SoundStream{};
  if (info->channels == 2 && info->rate == SOUND_RATE && total >= PARALLEL_MIN_FRAMES)
    stream->samples = decode_parallel(data, size, total);
  if (stream->samples.empty())
    stream->samples = to_output_layout(decode_all(&file), info->channels, static_cast<int>(info->rate));
  read_tags(&file, stream);
  ov_clear(&file);
  stream->frames = static_cast<int64_t>(stream->samples.size() / 2);
  if (stream->frames == 0) {
    delete stream;
    return fail(SOUND_ERROR_FILE_FORMAT);
  }
  stream->loop = mode == SOUND_STREAM_LOOP;
  sound_layer.error = SOUND_ERROR_NONE;
  return stream;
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

int64_t sound_stream_frame_count(SoundStream* stream) { return stream ? stream->frames : 0; }

const int16_t* sound_stream_samples(SoundStream* stream) { return stream ? stream->samples.data() : nullptr; }

int sound_stream_tag_count(SoundStream* stream) { return stream ? static_cast<int>(stream->tag_names.size()) : 0; }

int sound_stream_tag(SoundStream* stream, int index, const char** name, const char** value, int* length) {
  if (index < 0 || index >= sound_stream_tag_count(stream)) return 0;
  *name = stream->tag_names[index].c_str();
  *value = stream->tag_values[index].data();
  *length = static_cast<int>(stream->tag_values[index].size());
  return 1;
}
