// Read-backs of colour and depth, framebuffer bit depths and texture-unit limits.
// Leans on gl/pipeline.h (draws still waiting go out first) and gl/capabilities.h.
#include "gl/read_back.h"

#include "gl/capabilities.h"
#include "gl/gl_procs.h"
#include "gl/pipeline.h"

namespace {

int integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

}  // namespace

void read_rgb(int width, int height, int row_alignment, unsigned char* rgb) {
  submit_pending_draws();
  glPixelStorei(GL_PACK_ALIGNMENT, row_alignment);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void read_back_buffer_rgb(int width, int height, unsigned char* rgb) {
  submit_pending_draws();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

// The transfer scale and bias stay set; callers read inside a state push.
void read_depth_bytes(int width, int height, float scale, unsigned char* bytes) {
  submit_pending_draws();
  glPixelTransferf(GL_DEPTH_SCALE, scale);
  glPixelTransferf(GL_DEPTH_BIAS, -(scale - 1));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, bytes);
}

void read_framebuffer_bits(FramebufferBits* bits) {
  bits->depth = integer(GL_DEPTH_BITS);
  bits->red = integer(GL_RED_BITS);
  bits->green = integer(GL_GREEN_BITS);
  bits->blue = integer(GL_BLUE_BITS);
  bits->alpha = integer(GL_ALPHA_BITS);
  bits->stencil = integer(GL_STENCIL_BITS);
}

// Beyond the compatibility context the units are the layer's own: as many as the state selects.
int max_texture_units() {
  if (current_gl_kind() != GL_KIND_COMPAT) return RECORD_UNITS;
  return integer(GL_MAX_TEXTURE_UNITS_ARB);
}

int max_texcoord_sets() {
  if (current_gl_kind() != GL_KIND_COMPAT) return RECORD_UNITS;
  int sets = integer(GL_MAX_TEXTURE_COORDS_ARB);
  if (sets > 0) return sets;
  // Drivers without the fragment-program limit report the error; the unit count stands in.
  glGetError();
  return max_texture_units();
}
