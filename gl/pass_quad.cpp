// The pass triangle, its vertex buffer and vertex array, the pass raster state and the pass
// source binds, all through the render layer's drawing state so that the layer's draws before and
// after see the driver as it is. GL 3.0's entry points are called by their own names.
// Leans on gl/pipeline.h and the platform's context count (the triangle is made per context).
#include "gl/pass_quad.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"
#include "platform/video.h"

#include <cstdint>

namespace {

// Made on the first draw of each context.
struct PassQuad {
  unsigned serial;
  GLuint buffer;
  GLuint vertex_array;
};

PassQuad quad = {0, 0, 0};

// x, y in clip space, then u, v: one triangle twice the viewport's size, whose part inside the
// viewport has coordinates 0..1 from corner to corner. One triangle has no diagonal seam, along
// which a quad's two halves would interpolate a pixel's coordinates differently.
const float TRIANGLE[3][4] = {{-1.0f, -1.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 2.0f, 0.0f}, {-1.0f, 3.0f, 0.0f, 2.0f}};

void make_quad() {
  quad.serial = gl_context_serial();
  glGenBuffers(1, &quad.buffer);
  glGenVertexArrays(1, &quad.vertex_array);
  bind_foreign_vertex_array(quad.vertex_array);
  bind_array_buffer(quad.buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof TRIANGLE, TRIANGLE, GL_STATIC_DRAW);
  const GLsizei stride = sizeof TRIANGLE[0];
  glVertexAttribPointer(PASS_POSITION_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(PASS_COORDS_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(2 * sizeof(float))));
  glEnableVertexAttribArray(PASS_POSITION_ATTRIBUTE);
  glEnableVertexAttribArray(PASS_COORDS_ATTRIBUTE);
}

}  // namespace

void begin_pass(PassBlend blend) {
  PipelineRecord& r = change_state();
  r.saved.depth_test = false;
  r.saved.depth_write = false;
  for (bool& on : r.colour_mask) on = true;
  r.saved.cull = false;
  r.saved.scissor_test = false;
  r.saved.alpha_test = false;
  r.saved.blend = blend == PASS_ALPHA_BLEND;
  if (r.saved.blend) {
    r.blend_source = BLEND_SRC_ALPHA;
    r.blend_destination = BLEND_ONE_MINUS_SRC_ALPHA;
  }
}

void bind_pass_source(unsigned int texture, int unit, PassFilter filter, PassWrap wrap) {
  GLint filtering = filter == PASS_NEAREST ? GL_NEAREST : GL_LINEAR;
  select_unit(unit);
  bind_unit_texture(unit, 1, texture);
  set_texture_sampling(1, filtering, filtering, wrap == PASS_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  select_unit(0);
}

void draw_pass_quad() {
  prepare_raster();
  if (!quad.vertex_array || quad.serial != gl_context_serial()) make_quad();
  bind_foreign_vertex_array(quad.vertex_array);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}
