// ALSA's own error lines while the output device is looked for: held back, and written to stderr
// only when ALSA turns out to be the driver that plays; dropped when the device cannot be opened
// and the show falls back to silence, whose one warning says why.
// Leans on the ALSA library SDL itself loads (reached with dlopen, so nothing new is linked) and on
// SDL for the name of the driver in use.
#include "platform/sound_stream.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

typedef void (*AlsaErrorHandler)(const char* file, int line, const char* function, int error, const char* format,
                                 ...);
typedef int (*AlsaSetErrorHandler)(AlsaErrorHandler handler);

constexpr size_t MAX_HELD_BYTES = 16384;

struct AlsaLines {
  void* library;
  AlsaSetErrorHandler set_handler;
  std::mutex lock;  // SDL may look for devices on a thread of its own
  std::string held;
};

AlsaLines alsa;

// The line ALSA's default handler would write.
void hold_line(const char* file, int line, const char* function, int error, const char* format, ...) {
  char text[1024];
  int used = snprintf(text, sizeof text, "ALSA lib %s:%i:(%s) ", file, line, function);
  va_list args;
  va_start(args, format);
  if (used > 0 && static_cast<size_t>(used) < sizeof text) vsnprintf(text + used, sizeof text - used, format, args);
  va_end(args);
  std::lock_guard<std::mutex> guard(alsa.lock);
  if (alsa.held.size() >= MAX_HELD_BYTES) return;
  alsa.held += text;
  if (error) alsa.held += std::string(": ") + strerror(error < 0 ? -error : error);
  alsa.held += "\n";
}

// Whether SDL may pick ALSA: no driver named, or a list of them that names it.
int alsa_may_be_tried() {
  const char* wanted = SDL_getenv("SDL_AUDIODRIVER");
  return !wanted || !*wanted || strstr(wanted, "alsa") != nullptr;
}

}  // namespace

void alsa_lines_hold() {
  if (alsa.library || !alsa_may_be_tried()) return;
  alsa.library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa.library) return;
  alsa.set_handler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa.library, "snd_lib_error_set_handler"));
  if (alsa.set_handler) alsa.set_handler(hold_line);
}

void alsa_lines_release(int device_open) {
  if (!alsa.library) return;
  const char* driver = device_open ? SDL_GetCurrentAudioDriver() : nullptr;
  if (alsa.set_handler) alsa.set_handler(nullptr);
  {
    std::lock_guard<std::mutex> guard(alsa.lock);
    if (driver && strcmp(driver, "alsa") == 0 && !alsa.held.empty()) {
      fputs(alsa.held.c_str(), stderr);
      fflush(stderr);
    }
    alsa.held.clear();
  }
  dlclose(alsa.library);
  alsa.library = nullptr;
  alsa.set_handler = nullptr;
}
