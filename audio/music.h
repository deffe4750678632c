// The music is the show's clock: the one stream, its playback position as demo time in patterns,
// the developer pause (frozen time) and seeking. Leans on platform/sound.h.
#pragma once

struct SoundStream;

// One pattern is 16 beats or 64 rows.
constexpr float ROWS_PER_PATTERN = 64.0f;
// The fine step of the paused show: a quarter of a row.
constexpr float FROZEN_STEP = 0.00390625f;

extern float music_bpm;
extern SoundStream* music_stream;  // null before music_open
extern int music_channel;          // -1 until playback starts
extern float frozen_time;          // 0 = running; otherwise the show is held at this demo time

// End-of-stream and sync callback (stream, buffer, length, user); the end call has a null buffer.
// It may run on the sound layer's own thread.
typedef int (*MusicEndCallback)(void* stream, void* buffer, int length, void* user);

// Starts the sound layer, opens the file as a stream (looping or not), plays it and runs the first
// spectrum update; the caller's on_end (null for none) is told of the stream's end. A file that
// is not Ogg Vorbis is a fatal error. Returns 0.
int music_open(const char* path, float tempo, int loop, MusicEndCallback on_end);
// Clears the spectrum statistics and starts the sound layer. With no_sound set, or when no sound
// device can be opened (then a warning goes to stderr and no_sound is set), the layer runs
// silently: the music's position runs on the wall clock and the spectrum reads the decoded track
// there.
void music_init(float tempo);
// Demo time in patterns. While frozen: sleeps 100 ms, pulls the music back to the frozen time and
// returns it.
float demo_time();
void music_seek(float t);
// Closes the stream, then the sound layer.
void music_close();

// Position in milliseconds to demo time, in double precision rounded to float.
float ms_to_demo_time(int ms);
// Demo time to a position in milliseconds, in double precision truncated toward zero.
int demo_time_to_ms(float t);
// Row (0..63) of the pattern that demo time t lies in.
int demo_row(float t);

const char* fmod_error_text(int code);
