// The geometry GL tests' context, camera and probes, and the pass-through wrappers that the link
// puts around glDrawElements, glDrawArrays and the C allocator (-Wl,--wrap).
// Leans on tests/support/gl_context.h, render/camera.h and gl/gl_state.h.
#include "geometry_gl_fixture.h"

#include "render/camera.h"
#include "gl/gl_state.h"
#include "gl/render_state.h"
#include "render/loading_bar.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Opens the context for the drawing tests, sets their camera, reads pixels back and counts calls.
// The linker's --wrap option sends calls to a wrapped name to its __wrap_ function, which notes
// the call and passes it on unchanged through the __real_ name. A test opens the context first,
// then calls look_from, draws, and compares probes or drawn_counts with what it expects.
std::vector<int> drawn_counts;
int heap_allocations = 0;

extern "C" {
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  drawn_counts.push_back(count);
  __real_glDrawElements(mode, count, type, indices);
}

void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  drawn_counts.push_back(count);
  __real_glDrawArrays(mode, first, count);
}

void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void* __wrap_malloc(size_t size) {
  // A plain counter, since anything that allocated here would call the wrapper again. It counts
  // calls, not live blocks: freeing does not lower it, and clear_draw_records leaves it alone.
  heap_allocations++;
  return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
  heap_allocations++;
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
  heap_allocations++;
  return __real_realloc(block, size);
}
}

bool geometry_gl_open(int kind) {
  // On failure nothing else is set up, and the caller is expected to skip its test.
  if (!gl_test_context_open(0, 0, kind)) return false;
  set_loading_done(1);
  error_recorder_install();
  return true;
}

std::string kind_and_path_name(const testing::TestParamInfo<KindAndPath>& info) {
  return std::string(gl_context_kind_name(std::get<0>(info.param))) + (std::get<1>(info.param) ? "_Gpu" : "_Software");
}

void clear_draw_records() {
  drawn_counts.clear();
}

void look_from(float distance) {
  // The reset comes before the camera, so the view is applied on top of the default state. It also
  // undoes state a test set earlier, so colours and flags must be set after look_from.
  reset_gl_state(opaque_black);
  Camera camera = make_camera(distance);
  apply_camera(&camera);
}

std::vector<int> probe(float fx, float fy) {
  int viewport[4];
  read_viewport(viewport);
  unsigned char rgba[4];
  // Fractions are scaled by the viewport's size and cut to whole pixels: 0.5 of a width of 640 is
  // pixel 320 from its left edge. A fraction of 1 would land one pixel outside.
  gl_read_pixel(viewport[0] + (int)(fx * viewport[2]), viewport[1] + (int)(fy * viewport[3]), rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

void expect_rgb(const std::vector<int>& rgb, int r, int g, int b) {
  const int expected[3] = {r, g, b};
  for (int c = 0; c < 3; c++) EXPECT_NEAR(rgb[c], expected[c], 3) << "channel " << c;
}
