// The pass triangle, its vertex buffer and vertex array, the pass raster state and the pass
// source binds. GL 3.0's entry points are called by their own names.
// Leans on gl/capabilities.h for the context kind; the driver's library exports the entry points.
#include "gl/pass_quad.h"

#include "gl/capabilities.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace {

// Made on the first draw, in the one context the show draws with.
struct PassQuad {
  GLuint buffer;
  GLuint vertex_array;
};

PassQuad quad = {0, 0};

// x, y in clip space, then u, v: one triangle twice the viewport's size, whose part inside the
// viewport has coordinates 0..1 from corner to corner. One triangle has no diagonal seam, along
// which a quad's two halves would interpolate a pixel's coordinates differently.
const float TRIANGLE[3][4] = {{-1.0f, -1.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 2.0f, 0.0f}, {-1.0f, 3.0f, 0.0f, 2.0f}};

void make_quad() {
  glGenBuffers(1, &quad.buffer);
  glGenVertexArrays(1, &quad.vertex_array);
  glBindVertexArray(quad.vertex_array);
  glBindBuffer(GL_ARRAY_BUFFER, quad.buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof TRIANGLE, TRIANGLE, GL_STATIC_DRAW);
  const GLsizei stride = sizeof TRIANGLE[0];
  glVertexAttribPointer(PASS_POSITION_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(PASS_COORDS_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(2 * sizeof(float))));
  glEnableVertexAttribArray(PASS_POSITION_ATTRIBUTE);
  glEnableVertexAttribArray(PASS_COORDS_ATTRIBUTE);
  // The array-buffer binding is not part of the vertex array: the client arrays drawn elsewhere
  // expect none.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

}  // namespace

void begin_pass(PassBlend blend) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // The alpha test still acts after a fragment stage on a compatibility context; elsewhere there is none.
  if (current_gl_kind() == GL_KIND_COMPAT) glDisable(GL_ALPHA_TEST);
  if (blend == PASS_ALPHA_BLEND) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void bind_pass_source(unsigned int texture, int unit, PassFilter filter, PassWrap wrap) {
  GLint filtering = filter == PASS_NEAREST ? GL_NEAREST : GL_LINEAR;
  GLint wrapping = wrap == PASS_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtering);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtering);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
  glActiveTexture(GL_TEXTURE0);
}

void draw_pass_quad() {
  if (!quad.vertex_array) make_quad();
  glBindVertexArray(quad.vertex_array);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void set_pass_uniform_vec4(unsigned int program, const char* name, float x, float y, float z, float w) {
  glUniform4f(glGetUniformLocation(program, name), x, y, z, w);
}
