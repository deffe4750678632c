// The demo window's procedure: developer keys, and the quit that follows the window's destruction.
// Leans on the platform message queue; keys carry virtual-key codes.
// With UMBRAFOLD_KEY_ECHO set, each key the window takes is a line on stderr: the end-to-end tests'
// proof that a key they sent was heard, which a loaded machine does not promise.
#include "app/app.h"

#include "audio/music.h"
#include "audio/ticks.h"
#include "tools/path_recorder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The run's quit requests are taken here: keys, the window's destruction and the music's end.
std::atomic<int> quit_requested{0};

namespace {

constexpr int KEY_PAUSE = 0x13;
constexpr int KEY_ESCAPE = 0x1B;
constexpr int KEY_PAGE_UP = 0x21;
constexpr int KEY_PAGE_DOWN = 0x22;
constexpr int KEY_HOME = 0x24;

// A frozen time of 0 means running, so pausing at exactly 0 does nothing.
void toggle_pause() { music_freeze(music_frozen_time() == 0 ? demo_time() : 0); }

// Running: to the start of the pattern `patterns` away; frozen: a quarter of a row that way.
void step(int patterns) {
  if (music_frozen_time() == 0) {
    int pattern = static_cast<int>(std::floor(demo_time())) + patterns;
    music_seek(static_cast<float>(pattern));
  } else {
    music_freeze(music_frozen_time() + patterns * FROZEN_STEP);
  }
}

void quit() {
  if (path_count > 0) write_path_file();
  if (tick_count() > 0) write_tick_file();
  quit_requested += 1;
}

void echo_key(int key) {
  static const int echo = getenv("UMBRAFOLD_KEY_ECHO") != nullptr;
  if (echo) fprintf(stderr, "key 0x%02X at pattern %.2f\n", key, demo_time());
}

void on_key(int key) {
  echo_key(key);
  switch (key) {
    case KEY_PAUSE: toggle_pause(); break;
    case KEY_ESCAPE: quit(); break;
    case KEY_PAGE_UP: step(-1); break;
    case KEY_PAGE_DOWN: step(1); break;
    case KEY_HOME: music_seek(0); break;
  }
}

}  // namespace

int main_window_proc(PlatformWindow* window, const PlatformMessage* message) {
  if (message->type == PM_DESTROY && !ignore_destroy) message_post_quit();
  if (message->type == PM_KEYDOWN) on_key(message->key);
  return default_window_proc(window, message);
}

int music_stream_callback(void*, void* buffer, int, void*) {
  if (!buffer) quit_requested += 1;
  return 1;
}
