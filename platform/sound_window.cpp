// The decoded window of a stream that a device plays: a thread of the stream's own decodes the
// chunks around the playing position and the last seek's target, ahead of the device, and hands
// back to the system the pages of chunks left behind, so a long track costs a few megabytes.
// Leans on the in-memory decoder of sound_decode.cpp and on madvise for the release.
#include "platform/sound_stream.h"

#include <sys/mman.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Kept around each anchor: one chunk behind it (the analysis reads the frames before the
// position) and four ahead (about six seconds of playback).
constexpr int64_t CHUNKS_BEHIND = 1;
constexpr int64_t CHUNKS_AHEAD = 4;
static_assert(CHUNKS_BEHIND * SOUND_CHUNK_FRAMES >= SOUND_FFT_SIZE, "a seek waits for the frames before its target");
// The thread follows playback at this pace; seeks and closing wake it at once.
constexpr auto FOLLOW_INTERVAL = std::chrono::milliseconds(100);

int64_t chunk_count(int64_t frames) { return (frames + SOUND_CHUNK_FRAMES - 1) / SOUND_CHUNK_FRAMES; }

// A chunk index taken round a loop stream's `count` chunks.
int64_t wrapped(int64_t chunk, int64_t count) { return (chunk % count + count) % count; }

// The chunk holding an unwrapped position, or -1 when the position is past a normal stream's end.
int64_t anchor_chunk(const SoundStream* stream, int64_t position, int64_t frames) {
  if (position < 0 || frames <= 0) return -1;
  if (stream->loop) position %= frames;
  return position < frames ? position / SOUND_CHUNK_FRAMES : -1;
}

// Whether `chunk` lies in the window around `anchor`; a loop stream's window wraps at its end.
bool near_anchor(const SoundStream* stream, int64_t chunk, int64_t anchor, int64_t count) {
  if (anchor < 0) return false;
  int64_t ahead = chunk - anchor;
  int64_t behind = anchor - chunk;
  if (stream->loop) {
    ahead = wrapped(ahead, count);
    behind = wrapped(behind, count);
  }
  return (ahead >= 0 && ahead <= CHUNKS_AHEAD) || (behind >= 0 && behind <= CHUNKS_BEHIND);
}

struct Window {
  int64_t count;
  int64_t anchors[2];  // the seek target first: a seek waits for it
};

Window current_window(const SoundStream* stream) {
  int64_t frames = stream->frames.load(std::memory_order_acquire);
  return {chunk_count(frames),
          {anchor_chunk(stream, stream->seek_target.load(std::memory_order_acquire), frames),
           anchor_chunk(stream, stream->play_frame.load(std::memory_order_acquire), frames)}};
}

bool wanted(const SoundStream* stream, const Window& window, int64_t chunk) {
  if (stream->keep_all.load(std::memory_order_acquire)) return true;
  return near_anchor(stream, chunk, window.anchors[0], window.count) ||
         near_anchor(stream, chunk, window.anchors[1], window.count);
}

int64_t chunk_bytes(const SoundStream* stream, int64_t chunk) {
  int64_t frames = std::min(SOUND_CHUNK_FRAMES, stream->frames.load() - chunk * SOUND_CHUNK_FRAMES);
  return std::max<int64_t>(frames, 0) * 4;
}

// Releases the ready chunks the window has left (their pages read as zeros until decoded again)
// and returns the next chunk to decode, nearest the anchors first, or -1 when all are ready.
// Called under the window lock, so a seek never finds its chunks ready and then loses them.
int64_t update_window(SoundStream* stream) {
  Window window = current_window(stream);
  for (int64_t chunk = 0; chunk < window.count; chunk++) {
    if (!stream->chunk_ready[chunk].load(std::memory_order_relaxed) || wanted(stream, window, chunk)) continue;
    stream->chunk_ready[chunk].store(0, std::memory_order_release);
    madvise(stream->mapped + chunk * SOUND_CHUNK_FRAMES * 2, chunk_bytes(stream, chunk), MADV_DONTNEED);
  }
  for (int64_t anchor : window.anchors) {
    if (anchor < 0) continue;
    for (int64_t step = 0; step <= CHUNKS_AHEAD + CHUNKS_BEHIND; step++) {
      int64_t chunk = step <= CHUNKS_AHEAD ? anchor + step : anchor - (step - CHUNKS_AHEAD);
      if (stream->loop) chunk = wrapped(chunk, window.count);
      if (chunk >= 0 && chunk < window.count && !stream->chunk_ready[chunk].load(std::memory_order_relaxed))
        return chunk;
    }
  }
  if (stream->keep_all.load(std::memory_order_acquire))
    for (int64_t chunk = 0; chunk < window.count; chunk++)
      if (!stream->chunk_ready[chunk].load(std::memory_order_relaxed)) return chunk;
  return -1;
}

// Decodes one chunk into its place; `at` is the frame the decoder reads next. Returns the frames
// decoded: fewer than the chunk holds when the track ends early.
int64_t decode_chunk(SoundStream* stream, Decoder* decoder, int64_t chunk, int64_t* at) {
  int64_t first = chunk * SOUND_CHUNK_FRAMES;
  int64_t length = chunk_bytes(stream, chunk) / 4;
  if (*at != first && !seek_decoder(decoder, first)) return 0;
  int64_t done = 0;
  while (done < length) {
    long wanted_bytes = static_cast<long>(std::min<int64_t>(SOUND_READ_BYTES, (length - done) * 4));
    long got = read_decoded(decoder, reinterpret_cast<char*>(stream->mapped + (first + done) * 2), wanted_bytes);
    if (got <= 0) break;
    done += got / 4;
  }
  *at = first + done;
  return done;
}

void run_window(SoundStream* stream, Decoder* decoder) {
  int64_t at = 0;
  std::unique_lock<std::mutex> lock(stream->window_lock);
  while (!stream->stop_decoding.load()) {
    int64_t chunk = update_window(stream);
    if (chunk < 0) {
      stream->window_changed.wait_for(lock, FOLLOW_INTERVAL);
      continue;
    }
    int64_t length = chunk_bytes(stream, chunk) / 4;
    lock.unlock();
    int64_t got = decode_chunk(stream, decoder, chunk, &at);
    lock.lock();
    // A damaged file can state a length it does not have: the track ends where the decode does.
    if (got < length) stream->frames.store(chunk * SOUND_CHUNK_FRAMES + got, std::memory_order_release);
    if (got > 0) stream->chunk_ready[chunk].store(1, std::memory_order_release);
    stream->window_changed.notify_all();
  }
  close_decoder(decoder);
}

bool range_ready(SoundStream* stream, int64_t first, int64_t end) {
  int64_t frames = stream->frames.load(std::memory_order_acquire);
  first = std::max<int64_t>(first, 0);
  end = std::min(end, frames);
  for (int64_t chunk = first / SOUND_CHUNK_FRAMES; first < end && chunk * SOUND_CHUNK_FRAMES < end; chunk++)
    if (!stream->chunk_ready[chunk].load(std::memory_order_acquire)) return false;
  return true;
}

}  // namespace

void start_on_request(SoundStream* stream, Decoder* decoder) {
  int64_t count = chunk_count(stream->frames.load());
  stream->chunk_ready.reset(new std::atomic<uint8_t>[count]);
  for (int64_t chunk = 0; chunk < count; chunk++) stream->chunk_ready[chunk] = 0;
  stream->on_request = decoder;
  stream->on_request_at = 0;
}

void decode_on_request(SoundStream* stream, int64_t first, int64_t end) {
  first = std::max<int64_t>(first, 0);
  for (int64_t chunk = first / SOUND_CHUNK_FRAMES; chunk * SOUND_CHUNK_FRAMES < std::min(end, stream->frames.load());
       chunk++) {
    if (stream->chunk_ready[chunk].load(std::memory_order_relaxed)) continue;
    int64_t length = chunk_bytes(stream, chunk) / 4;
    int64_t got = decode_chunk(stream, stream->on_request, chunk, &stream->on_request_at);
    // A damaged file can state a length it does not have: the track ends where the decode does.
    if (got < length) stream->frames.store(chunk * SOUND_CHUNK_FRAMES + got, std::memory_order_release);
    if (got > 0) stream->chunk_ready[chunk].store(1, std::memory_order_release);
  }
}

void close_on_request(SoundStream* stream) {
  if (stream->on_request) close_decoder(stream->on_request);
  stream->on_request = nullptr;
}

void start_window(SoundStream* stream, Decoder* decoder) {
  int64_t count = chunk_count(stream->frames.load());
  stream->chunk_ready.reset(new std::atomic<uint8_t>[count]);
  for (int64_t chunk = 0; chunk < count; chunk++) stream->chunk_ready[chunk] = 0;
  stream->windowed = 1;
  stream->decoder = std::thread(run_window, stream, decoder);
}

void wait_ready(SoundStream* stream, int64_t first, int64_t end) {
  if (stream->on_request) decode_on_request(stream, first, end);
  if (!stream->windowed) return;
  std::unique_lock<std::mutex> lock(stream->window_lock);
  stream->window_changed.wait(lock, [&] { return range_ready(stream, first, end); });
}

void prepare_seek(SoundStream* stream, int64_t frame) {
  if (stream->on_request) decode_on_request(stream, frame - SOUND_FFT_SIZE, frame + SOUND_FFT_SIZE);
  if (!stream->windowed) return;
  {
    std::lock_guard<std::mutex> lock(stream->window_lock);
    stream->seek_target.store(frame, std::memory_order_release);
  }
  stream->window_changed.notify_all();
  wait_ready(stream, frame - SOUND_FFT_SIZE, frame + SOUND_FFT_SIZE);
}

void keep_whole_track(SoundStream* stream) {
  if (stream->on_request) decode_on_request(stream, 0, INT64_MAX);
  if (!stream->windowed) return;
  {
    std::lock_guard<std::mutex> lock(stream->window_lock);
    stream->keep_all.store(1, std::memory_order_release);
  }
  stream->window_changed.notify_all();
  wait_ready(stream, 0, INT64_MAX);
}

int64_t frames_ready(SoundStream* stream, int64_t first, int64_t wanted_frames) {
  if (!stream->windowed) return wanted_frames;
  int64_t frames = stream->frames.load(std::memory_order_acquire);
  int64_t ready = 0;
  while (ready < wanted_frames && frames > 0) {
    int64_t position = first + ready;
    if (stream->loop) position %= frames;
    else if (position >= frames) return wanted_frames;  // past the end: silence, always ready
    int64_t chunk = position / SOUND_CHUNK_FRAMES;
    if (!stream->chunk_ready[chunk].load(std::memory_order_acquire)) break;
    ready += std::min((chunk + 1) * SOUND_CHUNK_FRAMES, frames) - position;
  }
  return std::min(ready, wanted_frames);
}

void stop_window(SoundStream* stream) {
  {
    std::lock_guard<std::mutex> lock(stream->window_lock);
    stream->stop_decoding = 1;
  }
  stream->window_changed.notify_all();
  if (stream->decoder.joinable()) stream->decoder.join();
}

size_t sound_stream_resident_bytes(SoundStream* stream) {
  if (!stream) return 0;
  if (!stream->mapped) return stream->converted.size() * sizeof(int16_t);
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> pages((stream->mapped_bytes + page - 1) / page);
  if (mincore(stream->mapped, stream->mapped_bytes, pages.data()) != 0) return stream->mapped_bytes;
  size_t resident = 0;
  for (unsigned char flags : pages) resident += (flags & 1) * page;
  return resident;
}
