// The sound layer's calls that every output shares (the device's, the page's): its version, its
// last error, the modes asked for, and the position in milliseconds over the position in frames.
// Leans on platform/sound_stream.h; each output defines the layer's record and the frame clock.
#include "platform/sound_stream.h"

float sound_version() { return SOUND_VERSION; }

int sound_error() { return sound_layer.error; }

void sound_set_offline(int offline) { sound_layer.offline_requested = offline; }

void sound_set_silent(int silent) { sound_layer.silent_requested = silent; }

void sound_set_decode_on_request(int on) { sound_layer.decode_on_request = on; }

int64_t sound_stream_get_frame(SoundStream* stream) { return stream ? stream_position(stream) : 0; }

int sound_stream_get_time(SoundStream* stream) {
  return static_cast<int>(sound_stream_get_frame(stream) * 1000 / SOUND_RATE);
}

// Rounded up, so that reading back the time gives the very millisecond that was set.
void sound_stream_set_time(SoundStream* stream, int ms) {
  int64_t scaled = static_cast<int64_t>(ms) * SOUND_RATE;
  sound_stream_set_frame(stream, scaled < 0 ? 0 : (scaled + 999) / 1000);
}

void follow_stream_clock(SoundStream* stream, int64_t frame, int64_t length) {
  stream->play_frame.store(frame, std::memory_order_release);
  if (stream->loop || frame < length || stream->ended) return;
  stream->ended = 1;
  if (stream->end_callback) stream->end_callback(stream, nullptr, 0, stream->end_user);
}
