// The music is the show's clock: the one stream, its playback position as demo time in patterns,
// the developer pause (frozen time) and seeking. Leans on platform/sound.h.
#pragma once

struct SoundStream;

// One pattern is 16 beats or 64 rows.
constexpr float ROWS_PER_PATTERN = 64.0f;
// The fine step of the paused show: a quarter of a row.
constexpr float FROZEN_STEP = 0.00390625f;

// The show's tempo, which its patterns are counted in.
constexpr float SHOW_BPM = 130.0f;

// The tempo the clock counts patterns in: SHOW_BPM until music_init is given another.
float music_tempo();
// The open stream; null before music_open and after music_close.
SoundStream* music_sound_stream();
// The channel the stream plays on; -1 until playback starts.
int music_channel();
// 0 = running; otherwise the show is held at this demo time.
float music_frozen_time();
// Holds the show at demo time t; 0 lets it run on.
void music_freeze(float t);

// End-of-stream and sync callback (stream, buffer, length, user); the end call has a null buffer.
// It may run on the sound layer's own thread.
typedef int (*MusicEndCallback)(void* stream, void* buffer, int length, void* user);

// Starts the sound layer, opens the file as a stream (looping or not), held at its start, and runs
// the first spectrum update (silent as music_init); the caller's on_end (null for none) is told of
// the stream's end. A file that is not Ogg Vorbis is a fatal error. Returns music_init's answer.
// Where the sound layer decodes the whole track at open (a web page), this is the long part.
int music_load(const char* path, float tempo, int loop, int silent, MusicEndCallback on_end);
// Lets the loaded music play from where it is held.
void music_play();
// music_load, then music_play.
int music_open(const char* path, float tempo, int loop, int silent, MusicEndCallback on_end);
// Clears the spectrum statistics and starts the sound layer. With silent set (asked for with
// --no-sound), or when no sound device can be opened (then a warning goes to stderr), the layer runs
// silently: the music's position runs on the wall clock and the spectrum reads the decoded track
// there. Returns 1 when the music plays silently, so the shell can note it in its settings.
int music_init(float tempo, int silent);
// Demo time in patterns. While frozen: sleeps 100 ms, pulls the music back to the frozen time and
// returns it.
float demo_time();
void music_seek(float t);
// Closes the stream, then the sound layer.
void music_close();

// Position in milliseconds to demo time, in double precision rounded to float.
float ms_to_demo_time(int ms);
// Demo time to a position in milliseconds: the first whole millisecond at or after it.
int demo_time_to_ms(float t);
// Row (0..63) of the pattern that demo time t lies in.
int demo_row(float t);

const char* fmod_error_text(int code);
