// Read-backs of colour and depth, framebuffer bit depths and texture-unit limits, the same on
// every context kind: colour as RGB, or on OpenGL ES as RGBA (the one format it must read) packed
// here; depth as floats scaled here.
// Leans on gl/pipeline.h (draws still waiting go out first) and gl/capabilities.h.
#include "gl/read_back.h"

#include "gl/capabilities.h"
#include "gl/gl_procs.h"
#include "gl/pipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<unsigned char> rgba;
std::vector<float> depth;

int integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

void read_packed_rgb(int width, int height, int row_alignment, unsigned char* rgb) {
  submit_pending_draws();
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  size_t row = (static_cast<size_t>(width) * 3 + row_alignment - 1) / row_alignment * row_alignment;
  const unsigned char* from = rgba.data();
  for (int y = 0; y < height; y++) {
    unsigned char* to = rgb + y * row;
    for (int x = 0; x < width; x++, from += 4, to += 3) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
}

// A size of the framebuffer bound for drawing: the window's own buffers or a target's attachments.
// A buffer that is not there has no bits; asking its size would be an error the driver keeps.
int attachment_bits(GLenum window_attachment, GLenum target_attachment, GLenum size) {
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  GLenum attachment = framebuffer ? target_attachment : window_attachment;
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_NONE) return 0;
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, size, &bits);
  return bits;
}

GLenum window_colour() { return current_gl_kind() == GL_KIND_ES ? GL_BACK : GL_BACK_LEFT; }

}  // namespace

// Desktop contexts read RGB as asked; OpenGL ES must read RGBA, packed here.
void read_rgb(int width, int height, int row_alignment, unsigned char* rgb) {
  if (current_gl_kind() == GL_KIND_ES) {
    read_packed_rgb(width, height, row_alignment, rgb);
    return;
  }
  submit_pending_draws();
  glPixelStorei(GL_PACK_ALIGNMENT, row_alignment);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void read_back_buffer_rgb(int width, int height, unsigned char* rgb) {
  submit_pending_draws();
  glReadBuffer(GL_BACK);
  read_rgb(width, height, 1, rgb);
}

// As the driver's transfer scale and bias gave it: clamped, then rounded to a byte.
void read_depth_bytes(int width, int height, float scale, unsigned char* bytes) {
#ifdef __EMSCRIPTEN__
  // WebGL reads no depth back: the developer's depth view is black in a page.
  std::fill(bytes, bytes + static_cast<size_t>(width) * height, 0);
  return;
#endif
  submit_pending_draws();
  depth.resize(static_cast<size_t>(width) * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  for (size_t i = 0; i < depth.size(); i++) {
    float d = depth[i] * scale - (scale - 1);
    d = d < 0 ? 0 : (d > 1 ? 1 : d);
    bytes[i] = static_cast<unsigned char>(std::lround(d * 255.0f));
  }
}

void read_framebuffer_bits(FramebufferBits* bits) {
  GLenum colour = window_colour();
  bits->red = attachment_bits(colour, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
  bits->green = attachment_bits(colour, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
  bits->blue = attachment_bits(colour, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
  bits->alpha = attachment_bits(colour, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
  bits->depth = attachment_bits(GL_DEPTH, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
  bits->stencil = attachment_bits(GL_STENCIL, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
}

// Beyond the compatibility context the units are the layer's own: as many as the state selects.
int max_texture_units() {
  if (current_gl_kind() != GL_KIND_COMPAT) return RECORD_UNITS;
  return integer(GL_MAX_TEXTURE_UNITS);
}

int max_texcoord_sets() {
  if (current_gl_kind() != GL_KIND_COMPAT) return RECORD_UNITS;
  int sets = integer(GL_MAX_TEXTURE_COORDS);
  if (sets > 0) return sets;
  // Drivers without the fragment-program limit report the error; the unit count stands in.
  glGetError();
  return max_texture_units();
}
