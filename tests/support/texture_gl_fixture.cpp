// Context, recorder and read-backs for the texture GL tests.
// Leans on tests/support and on GL's texture queries.
#include "support/texture_gl_fixture.h"

#include "render/loading_bar.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"

void TextureGlTest::SetUp() {
  ASSERT_TRUE(gl_test_context_open(0, 0, context_kind()));
  set_loading_done(1);
  error_recorder_install();
}

std::vector<LevelSize> defined_levels() {
  std::vector<LevelSize> sizes;
  for (int level = 0; level < 20; level++) {
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    if (width == 0) break;
    sizes.push_back({width, height});
  }
  return sizes;
}

// Through a framebuffer with the level as its colour, which every context kind can read (OpenGL ES
// has no glGetTexImage); the framebuffer bound for reading is put back afterwards.
std::vector<unsigned char> read_level(int level) {
  GLint width = 0;
  GLint height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
  GLint texture = 0, read_framebuffer = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), level);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));
  glDeleteFramebuffers(1, &framebuffer);
  return pixels;
}
