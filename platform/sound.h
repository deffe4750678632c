// Music output layer: one Ogg Vorbis stream decoded into memory, played, timed and analysed.
// Contract only; sound_*.cpp implement it over libvorbisfile, SDL2 audio and KISS FFT.
//
// Guarantees:
// - Every stream is decoded into 16-bit interleaved stereo at SOUND_RATE; position, seek, spectrum
//   and levels are plain reads of those samples and fully deterministic. Without a device the whole
//   track is decoded before open returns; while a device plays, only a window of a few seconds
//   around the position is held decoded, by a thread of the layer's, ahead of playback (seeking in
//   the file is sample-exact, so the samples are the same). Seeks wait for the frames they need;
//   the calls that hand out the whole track decode it all and keep it.
// - sound_init opens the default output device (SOUND_RATE, stereo); on failure the layer is closed
//   again, sound_error() is SOUND_ERROR_INIT and sound_device_error() says why. In offline mode
//   (sound_set_offline before sound_init) no device is opened and a stream's position moves only
//   when it is set. In silent mode (sound_set_silent) no device is opened either, and the playing
//   stream's position runs on the wall clock as a device's would: paused, seeked, looped and
//   ended alike (the end callback is then called on the thread that reads the position, at the
//   first reading at or past the end). Offline mode wins over silent mode.
// - A stream plays on channel 0 only. A loop stream wraps at its end; a normal stream stops there
//   and calls its end callback once, with a null buffer pointer, on the audio thread. The sync
//   callback is accepted and never called (Ogg streams carry no sync points).
// - The position read while playing is smooth: frames handed to the device, minus the device's
//   buffered latency, plus the wall time since that hand-over, never more than one buffer ahead and
//   never backwards. While paused or in offline mode it is exactly the position last set.
// - Positions set outside the stream are clamped to its start and end.
// - The spectrum and levels describe the SOUND_FFT_SIZE stereo frames that end at the position
//   (frames before the start count as silence), computed only on request.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int SOUND_RATE = 44100;
constexpr int SOUND_FFT_SIZE = 1024;
constexpr int SOUND_SPECTRUM_SIZE = SOUND_FFT_SIZE / 2;
// Newer than every release the show was tuned against (it asks for at least 3.74).
constexpr float SOUND_VERSION = 4.0f;

// Error codes; their texts belong to the music module.
enum SoundError {
  SOUND_ERROR_NONE = 0,
  SOUND_ERROR_UNINITIALIZED = 2,
  SOUND_ERROR_INIT = 3,
  SOUND_ERROR_FILE_FORMAT = 10,
  SOUND_ERROR_MEMORY = 12,
};

enum SoundStreamMode { SOUND_STREAM_NORMAL = 0, SOUND_STREAM_LOOP = 1 };

struct SoundStream;

// End and sync callbacks: (stream, buffer, length, user). The end call has a null buffer.
typedef int (*SoundStreamCallback)(void* stream, void* buffer, int length, void* user);

float sound_version();
// Code of the last failure of sound_init or sound_stream_open (SOUND_ERROR_NONE after a success).
int sound_error();

// Offline mode for renderers and tests: takes effect at the next sound_init.
void sound_set_offline(int offline);
// Silent mode, for a show without a sound device: takes effect at the next sound_init.
void sound_set_silent(int silent);
// Why the last attempt to open the output device failed (the audio library's text), or "".
const char* sound_device_error();
// Offline streams opened while this is set decode nothing at open: each seek decodes the frames
// it needs (the analysis window before the target and a little after), and
// sound_stream_decode_range the frames a caller reads, so a renderer of a short range of a long
// track decodes only that range. The calls that hand out the whole track still decode it all.
// Samples read the same however they were reached (seeking in the file is sample-exact).
void sound_set_decode_on_request(int on);
// Starts the layer at SOUND_RATE, stereo; max_channels is accepted (one stream plays at most).
// 1 on success.
int sound_init(int max_channels);
void sound_close();

// Opens a stream from memory (the data may be freed afterwards); null and SOUND_ERROR_FILE_FORMAT
// when it is not Ogg Vorbis, truncated or empty, with sound_stream_error_reason saying which.
SoundStream* sound_stream_open(const void* data, int size, int mode);
// Why the last sound_stream_open failed, for a person ("the file is empty", "not an Ogg Vorbis
// file", "the track is damaged or cut short"); "" after a success.
const char* sound_stream_error_reason();
void sound_stream_close(SoundStream* stream);
void sound_stream_set_end_callback(SoundStream* stream, SoundStreamCallback callback, void* user);
void sound_stream_set_sync_callback(SoundStream* stream, SoundStreamCallback callback, void* user);
// Starts the stream on channel 0 from its position, paused or not; returns the channel, -1 when
// the layer is not started.
int sound_stream_play(SoundStream* stream, int paused);
void sound_set_paused(int channel, int paused);

// Position in milliseconds: frames x 1000 / SOUND_RATE, truncated. Setting a millisecond value
// and reading it back gives the same value.
int sound_stream_get_time(SoundStream* stream);
void sound_stream_set_time(SoundStream* stream, int ms);
// Position as a frame index (one stereo sample pair); the offline renderer sets this directly.
int64_t sound_stream_get_frame(SoundStream* stream);
void sound_stream_set_frame(SoundStream* stream, int64_t frame);

// The decoded track: frame count and interleaved left/right 16-bit samples, 2 per frame, valid
// until the stream is closed. Both wait until the whole track is decoded, and from then on it is
// all kept in memory.
int64_t sound_stream_frame_count(SoundStream* stream);
const int16_t* sound_stream_samples(SoundStream* stream);
// Returns once the frames [first, end) inside the stream are decoded (at once for a stream decoded
// whole), with the interleaved samples, valid for the decoded frames until the stream is closed;
// *frames is set to the stream's length as known now: the length the file states, or less where a
// decode has found the track ending earlier.
const int16_t* sound_stream_decode_range(SoundStream* stream, int64_t first, int64_t end, int64_t* frames);
// Bytes of decoded samples the stream holds in memory now.
size_t sound_stream_resident_bytes(SoundStream* stream);

// Vorbis comments under their own names ("ARTIST", "TITLE", ...); value bytes are not terminated.
int sound_stream_tag_count(SoundStream* stream);
int sound_stream_tag(SoundStream* stream, int index, const char** name, const char** value, int* length);

// The FFT unit: while off, the spectrum reads all zero.
void sound_fft_set_active(int active);
// SOUND_SPECTRUM_SIZE magnitudes of the playing stream at its position: mono mix, Hann window,
// scaled so that a full-scale sine centred on a bin reads 1.0 there (no bin reads more), then
// multiplied by the bin's weight, the bass tilt. The array is the layer's and is rewritten by the
// next call. The program, the offline renderer and every other reader get the same values.
const float* sound_spectrum();
// The bass tilt: 1 from bin 16 (689 Hz) up, 4.5 dB more for every octave below it, bin 0 as bin 1.
float sound_spectrum_weight(int bin);
// Peak level of each side (0..1) over the same frames; 0 for a channel that plays nothing.
void sound_levels(int channel, float* left, float* right);

// Test hook: while set, sound_spectrum and sound_levels return these values instead (the spectrum
// is copied); null restores the analysis of the stream.
void sound_inject_analysis(const float* spectrum, float left, float right);
