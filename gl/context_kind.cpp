// Which kind of context is current, and the GLSL version line that goes with it.
// Leans on the driver's version string and profile mask.
#include "gl/capabilities.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace {

// A driver below 3.2 has no profile mask to ask for: it is a compatibility context.
bool has_profile_mask(const char* version) {
  int major = 0, minor = 0;
  return sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 3 || (major == 3 && minor >= 2));
}

}  // namespace

GlKind current_gl_kind() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return GL_KIND_COMPAT;
  if (strncmp(version, "OpenGL ES", 9) == 0) return GL_KIND_ES;
  if (!has_profile_mask(version)) return GL_KIND_COMPAT;
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  return (mask & GL_CONTEXT_CORE_PROFILE_BIT) ? GL_KIND_CORE : GL_KIND_COMPAT;
}

// The driver's line numbers in a log stay those of the source. highp everywhere: phones give mediump 10 bits, too few for texture coordinates across a picture.
const char* glsl_prelude() {
  if (current_gl_kind() == GL_KIND_ES)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler3D;\n#line 1\n";
  return "#version 330 core\n#line 1\n";
}
