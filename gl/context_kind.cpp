// Which kind of context is current, and the GLSL prelude that goes with it.
// Leans on the driver's version string and profile mask.
#include "gl/capabilities.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A driver below 3.2 has no profile mask to ask for: it is a compatibility context.
bool has_profile_mask(const char* version) {
  int major = 0, minor = 0;
  return sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 3 || (major == 3 && minor >= 2));
}

// GL_CLAMP, which neither core nor ES offers: within half a texel of an edge its linear filter blends
// the edge texels with a transparent black border. Sampled clamped to the edge instead, the border's
// share comes off as a factor per axis. The sampler must wrap by clamping to the edge.
const char TEXTURE_CLAMPED[] =
    "vec4 texture_clamped(sampler2D s, vec2 c) {\n"
    "  c = clamp(c, 0.0, 1.0);\n"
    "  vec2 size = vec2(textureSize(s, 0));\n"
    "  vec2 share = min(min(c, 1.0 - c) * size + 0.5, 1.0);\n"
    "  return texture(s, c) * (share.x * share.y);\n"
    "}\n";

// The driver's line numbers in a log stay those of the source.
std::string prelude(const char* version) { return std::string(version) + TEXTURE_CLAMPED + "#line 1\n"; }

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

bool render_layer_supported() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  if (!version) return false;
  if (strncmp(version, "OpenGL ES GLSL ES ", 18) == 0) version += 18;
  int major = 0, minor = 0;
  if (sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > 3 || (major == 3 && minor >= (current_gl_kind() == GL_KIND_ES ? 0 : 30));
}

// highp everywhere: phones give mediump 10 bits, too few for texture coordinates across a picture,
// and ES samples 2D and cube textures at low precision unless told otherwise.
const char* glsl_prelude() {
  static const std::string es =
      prelude(
      "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
      "precision highp sampler3D;\nprecision highp samplerCube;\n");
  static const std::string desktop = prelude("#version 330 core\n");
  return current_gl_kind() == GL_KIND_ES ? es.c_str() : desktop.c_str();
}
