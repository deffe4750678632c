// The demo window's procedure: developer keys, and the quit that follows the window's destruction.
// Leans on the platform message queue; keys carry virtual-key codes.
#include "app/app.h"

namespace {

constexpr int KEY_ESCAPE = 0x1B;

void on_key(int key) {
  if (key == KEY_ESCAPE) quit_requested += 1;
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
