// Start-up and debugging checks of the GL context: the framebuffer's alpha channel and the
// pending GL error, each reported through the fatal-error routine.
// Leans on core/errors.h.
#include "gl/gl_state.h"

#include "core/errors.h"
#include "gl/read_back.h"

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

// Destination-alpha blending and the alpha-only fills need the channel; without it the picture
// would silently come out wrong.
void check_framebuffer_alpha() {
  FramebufferBits bits;
  read_framebuffer_bits(&bits);
  if (bits.alpha == 0) fatal_error("Failed to initialize 32bpp mode (framebuffer alpha channel is required)");
}

void check_gl_error() {
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) fatal_error(gl_error_name(error));
}
