// Tells a software rasterizer from a GPU by the name of the renderer that draws (platform/video.h).
// Leans on the GL context being current.
#include "gl/rasterizer.h"

#include "platform/video.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

int dear_fill = -1;

bool renderer_is_software() {
  const char* renderer = gl_renderer_name();
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "SwiftShader"})
    if (strstr(renderer, name)) return true;
  return false;
}

}  // namespace

bool fill_is_dear() {
  if (dear_fill < 0) dear_fill = renderer_is_software() ? 1 : 0;
  return dear_fill == 1;
}

void gl_driver_text(char* text, size_t size) {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  snprintf(text, size, "%s, %s", renderer ? renderer : "unknown renderer", version ? version : "unknown version");
}

void fill_is_dear_override(int dear) { dear_fill = dear; }
