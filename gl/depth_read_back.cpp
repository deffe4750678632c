// The depth read-back. Desktop contexts read depth with glReadPixels; OpenGL ES and WebGL cannot,
// so there the depth is copied into a depth texture and a pass spreads each 24-bit value over three
// colour bytes, read back and put together again here.
// Leans on gl/pass_quad.h for the pass, gl/shader_program.h and gl/pipeline.h.
#include "gl/read_back.h"

#include "gl/capabilities.h"
#include "gl/gl_procs.h"
#include "gl/pass_quad.h"
#include "gl/pipeline.h"
#include "gl/shader_program.h"
#include "platform/video.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr float DEPTH_STEPS = 16777215.0f;  // 2^24 - 1: the steps a 24-bit depth buffer holds

const char VERTEX_SOURCE[] =
    "layout(location = 0) in vec4 position;\n"
    "void main() { gl_Position = position; }\n";
// Exact for depth buffers of up to 24 bits: the float a depth texel reads back times 2^24 - 1 lands
// on its integer, and bytes k / 255 convert back to k.
const char FRAGMENT_SOURCE[] =
    "uniform sampler2D depth_texture;\n"
    "out vec4 colour;\n"
    "void main() {\n"
    "  uint z = min(uint(round(texelFetch(depth_texture, ivec2(gl_FragCoord.xy), 0).r * 16777215.0)), 16777215u);\n"
    "  colour = vec4(float(z >> 16u), float((z >> 8u) & 255u), float(z & 255u), 255.0) / 255.0;\n"
    "}\n";

struct DepthReader {
  unsigned serial;  // the context the objects below belong to
  GLuint program;
  GLuint depth_texture, colour_texture, depth_framebuffer, colour_framebuffer;
  int width, height;
  GLenum depth_format;
  std::vector<unsigned char> rgba;
  std::vector<float> depth;
};

DepthReader reader;

// The texture a blit copies depth into must have the source's format on OpenGL ES.
GLenum depth_format_of(const FramebufferBits& bits) {
  if (bits.stencil > 0) return GL_DEPTH24_STENCIL8;
  if (bits.depth <= 16) return GL_DEPTH_COMPONENT16;
  if (bits.depth <= 24) return GL_DEPTH_COMPONENT24;
  return GL_DEPTH_COMPONENT32F;  // OpenGL ES's only 32-bit depth
}

// The names stay for the context's life and only their storage changes with the size: a deleted
// name handed out again would carry the sampling the layer remembers for it.
void make_targets(int width, int height, GLenum format) {
  const bool stencil = format == GL_DEPTH24_STENCIL8;
  const int unit = current_state().saved.active_unit;
  if (!reader.depth_texture) {
    glGenTextures(1, &reader.depth_texture);
    glGenTextures(1, &reader.colour_texture);
    glGenFramebuffers(1, &reader.depth_framebuffer);
    glGenFramebuffers(1, &reader.colour_framebuffer);
  }
  bind_unit_texture(unit, 1, reader.depth_texture);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, stencil ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT,
               stencil ? GL_UNSIGNED_INT_24_8 : (format == GL_DEPTH_COMPONENT32F ? GL_FLOAT : GL_UNSIGNED_INT), nullptr);
  bind_unit_texture(unit, 1, reader.colour_texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, reader.depth_framebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                         reader.depth_texture, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, reader.colour_framebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, reader.colour_texture, 0);
  reader.width = width;
  reader.height = height;
  reader.depth_format = format;
}

void ensure_reader(int width, int height, GLenum format) {
  if (reader.serial != gl_context_serial()) {
    reader = DepthReader{};
    reader.serial = gl_context_serial();
    reader.program = build_shader_program("depth read-back", VERTEX_SOURCE, -1, FRAGMENT_SOURCE, -1);
  }
  if (reader.width != width || reader.height != height || reader.depth_format != format) make_targets(width, height, format);
}

GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// As the driver's transfer scale and bias gave it: clamped, then rounded to a byte.
void depth_to_bytes(const float* depth, size_t count, float scale, unsigned char* bytes) {
  for (size_t i = 0; i < count; i++) {
    float d = depth[i] * scale - (scale - 1);
    d = d < 0 ? 0 : (d > 1 ? 1 : d);
    bytes[i] = static_cast<unsigned char>(std::lround(d * 255.0f));
  }
}

// The copy needs a texture of the framebuffer's own depth format; false where OpenGL ES has none
// like it (a 32-bit integer depth buffer). The drawing state, the viewport and the framebuffers
// bound are as they were afterwards.
bool read_depth_through_texture(int width, int height) {
  FramebufferBits bits;
  read_framebuffer_bits(&bits);
  const GLint read_framebuffer = integer(GL_READ_FRAMEBUFFER_BINDING);
  const GLint draw_framebuffer = integer(GL_DRAW_FRAMEBUFFER_BINDING);
  save_state();
  bool colour_mask[4];
  std::memcpy(colour_mask, current_state().colour_mask, sizeof colour_mask);
  ensure_reader(width, height, depth_format_of(bits));

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, reader.depth_framebuffer);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  const bool copied = glGetError() == GL_NO_ERROR;
  if (copied) {
    glBindFramebuffer(GL_FRAMEBUFFER, reader.colour_framebuffer);
    set_viewport_rect(0, 0, width, height);
    begin_pass(PASS_REPLACE);
    use_shader_program(reader.program);
    set_uniform_int(reader.program, "depth_texture", 0);
    bind_pass_source(reader.depth_texture, 0, PASS_NEAREST, PASS_CLAMP_TO_EDGE);
    draw_pass_quad();
    use_shader_program(0);
    reader.rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, reader.rgba.data());
    reader.depth.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < reader.depth.size(); i++) {
      const unsigned char* p = &reader.rgba[i * 4];
      reader.depth[i] = static_cast<float>((p[0] << 16) | (p[1] << 8) | p[2]) / DEPTH_STEPS;
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_framebuffer));
  restore_state();
  std::memcpy(change_state().colour_mask, colour_mask, sizeof colour_mask);
  return copied;
}

}  // namespace

bool read_depth_bytes(int width, int height, float scale, unsigned char* bytes) {
  submit_pending_draws();
  const size_t count = static_cast<size_t>(width) * height;
  if (current_gl_kind() == GL_KIND_ES) {
    if (!read_depth_through_texture(width, height)) {
      std::memset(bytes, 0, count);
      return false;
    }
  } else {
    reader.depth.resize(count);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, reader.depth.data());
  }
  depth_to_bytes(reader.depth.data(), count, scale, bytes);
  return true;
}
