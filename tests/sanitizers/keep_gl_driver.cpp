// Preloaded into every process of the sanitizer pass: in a process built with AddressSanitizer it
// keeps Mesa's GL driver and EGL vendor library loaded until exit, so that their own leaks are
// still named (and suppressed) in the exit-time leak report instead of showing as unknown code.
// Leans on dlopen only; does nothing in other processes (the shell, xdotool, the X server).
#include <dlfcn.h>

namespace {

const char* const KEPT_LIBRARIES[] = {
    GL_DRIVER_PATH,
    "libEGL_mesa.so.0",
};

__attribute__((constructor)) void keep_gl_driver_loaded() {
  if (!dlsym(RTLD_DEFAULT, "__asan_init")) return;
  for (const char* library : KEPT_LIBRARIES) dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

}  // namespace
