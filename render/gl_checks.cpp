// Start-up and debugging checks of the GL context: the framebuffer's alpha channel and the
// pending GL error, each reported through the fatal-error routine.
// Leans on app/errors.h.
#include "render/gl_state.h"

#include "app/errors.h"

#include <GL/gl.h>

namespace {

const char* gl_error_name(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "UNKNOWN GL_ERROR";
  }
}

}  // namespace

// The other counts are read as well: they are what a debugger shows when the check fails.
void check_framebuffer_alpha() {
  GLint red = 0, green = 0, blue = 0, alpha = 0, stencil = 0;
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_BLUE_BITS, &blue);
  glGetIntegerv(GL_ALPHA_BITS, &alpha);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  if (alpha == 0) fatal_error("Failed to initialize 32bpp mode (framebuffer alpha channel is required)");
}

void check_gl_error() {
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) fatal_error(gl_error_name(error));
}
