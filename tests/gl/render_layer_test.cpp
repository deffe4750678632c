// The render layer's API against the state it stands for: each switch in the drawing state (and in
// the driver where every context kind has it, once handed over), blend factors and comparisons
// read back from GL, the matrix stacks read back, primitives and the mesh edges probed in pixels, a
// triangle batch from caller memory and from buffers, and the read-backs; the matrix stacks' own
// arithmetic against the driver's fixed-function matrices, bit for bit.
// Leans on the gl/ layer headers, gl/pipeline.h and the render GL fixture.
#include "gl/capabilities.h"
#include "gl/draw.h"
#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/mesh_arrays.h"
#include "gl/pipeline.h"
#include "gl/read_back.h"
#include "gl/render_state.h"
#include "gl/texture.h"
#include "gl/vertex_buffers.h"
#include "support/render_gl_fixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

namespace {

using RenderLayerTest = RenderGlTest;

// Whether a pixel within two of x on row y is lit: where a one-pixel line falls on a pixel
// boundary the rasterizer may take either side.
bool lit_near(int x, int y) {
  for (int dx = -2; dx <= 2; dx++)
    if (probe(x + dx, y)[0] > 200) return true;
  return false;
}

constexpr int SWITCHES = SWITCH_TEXGEN_T + 1;

// Every switch as the drawing state holds it, texturing and generation on the active unit.
std::vector<bool> switches_in_state() {
  const SavedState& s = current_state().saved;
  const UnitRecord& unit = s.unit[s.active_unit];
  return {s.blend,
          s.depth_test,
          s.cull,
          s.fog,
          s.lighting,
          s.alpha_test,
          s.scissor_test,
          s.line_smooth,
          (unit.enables & UNIT_1D) != 0,
          (unit.enables & UNIT_2D) != 0,
          (unit.enables & UNIT_CUBE) != 0,
          (unit.gen_enables & GEN_S) != 0,
          (unit.gen_enables & GEN_T) != 0};
}

// Each switch turns its own state and no other; the raster ones reach the driver by the next
// hand-over. Unit 2 is active so that the texturing switches show they follow it.
TEST_P(RenderLayerTest, EachSwitchTurnsItsOwnCapability) {
  const GLenum driver_capability[SWITCHES] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, 0, 0, 0, GL_SCISSOR_TEST,
                                              GL_LINE_SMOOTH, 0, 0, 0, 0, 0};
  select_unit(2);
  for (int which = 0; which < SWITCHES; which++) {
    for (bool on : {true, false}) {
      std::vector<bool> expected = switches_in_state();
      expected[which] = on;
      if (on) switch_on(static_cast<Switch>(which));
      else switch_off(static_cast<Switch>(which));
      EXPECT_EQ(switches_in_state(), expected) << which << (on ? " on" : " off");
      // OpenGL ES has no smooth lines: the layer keeps the switch in its state alone there.
      bool in_driver = driver_capability[which] != 0 &&
                       !(driver_capability[which] == GL_LINE_SMOOTH && current_gl_kind() == GL_KIND_ES);
      if (in_driver) {
        prepare_raster();
        EXPECT_EQ(glIsEnabled(driver_capability[which]) == GL_TRUE, on) << which;
      }
    }
  }
  const SavedState& s = current_state().saved;
  EXPECT_EQ(s.unit[0].enables, 0);
  EXPECT_EQ(s.unit[0].gen_enables, 0);
  select_unit(0);
}

TEST_F(RenderLayerTest, BlendFactorsAndComparisonsAreTheDriversOwn) {
  const struct {
    BlendFactor factor;
    GLenum value;
  } factors[] = {
      {BLEND_ZERO, GL_ZERO},
      {BLEND_ONE, GL_ONE},
      {BLEND_SRC_COLOUR, GL_SRC_COLOR},
      {BLEND_ONE_MINUS_SRC_COLOUR, GL_ONE_MINUS_SRC_COLOR},
      {BLEND_SRC_ALPHA, GL_SRC_ALPHA},
      {BLEND_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
      {BLEND_DST_COLOUR, GL_DST_COLOR},
      {BLEND_ONE_MINUS_DST_COLOUR, GL_ONE_MINUS_DST_COLOR},
      {BLEND_DST_ALPHA, GL_DST_ALPHA},
      {BLEND_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
  };
  for (const auto& f : factors) {
    set_blend(f.factor, BLEND_ONE_MINUS_DST_ALPHA);
    prepare_raster();
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(static_cast<GLenum>(source), f.value) << f.factor;
    EXPECT_EQ(destination, GL_ONE_MINUS_DST_ALPHA);
  }
  const struct {
    Comparison comparison;
    GLenum value;
  } comparisons[] = {{COMPARE_NEVER, GL_NEVER},     {COMPARE_LESS, GL_LESS},       {COMPARE_EQUAL, GL_EQUAL},
                     {COMPARE_LEQUAL, GL_LEQUAL},   {COMPARE_GREATER, GL_GREATER}, {COMPARE_ALWAYS, GL_ALWAYS}};
  for (const auto& c : comparisons) {
    set_depth_test(c.comparison);
    set_alpha_test(c.comparison, 0.25f);
    prepare_raster();
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depth);
    EXPECT_EQ(static_cast<GLenum>(depth), c.value) << c.comparison;
    // The alpha test is the programs' own: the state keeps it.
    EXPECT_EQ(current_state().alpha_function, c.comparison);
    EXPECT_FLOAT_EQ(current_state().alpha_reference, 0.25f);
  }
}

TEST_F(RenderLayerTest, MatrixStacksActOnTheSelectedOneAndReadBack) {
  matrix_mode(MATRIX_PROJECTION);
  matrix_identity();
  matrix_ortho(-2, 2, -1, 1, -1, 1);
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
  matrix_push();
  matrix_translate(1, 2, 3);
  matrix_scale(2, 2, 2);
  float modelview[16], projection[16];
  matrix_read(MATRIX_MODELVIEW, modelview);
  matrix_read(MATRIX_PROJECTION, projection);
  const float expected_modelview[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
  for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(modelview[i], expected_modelview[i]) << i;
  EXPECT_FLOAT_EQ(projection[0], 0.5f);
  EXPECT_FLOAT_EQ(projection[5], 1);
  matrix_pop();
  matrix_read(MATRIX_MODELVIEW, modelview);
  EXPECT_FLOAT_EQ(modelview[12], 0);

  // The texture matrix of unit 1 takes the product; unit 0's stays the identity.
  const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
  texture_matrix_multiply(1, shift);
  float texture[16];
  matrix_read(MATRIX_TEXTURE, texture);
  EXPECT_FLOAT_EQ(texture[12], 0);
  EXPECT_FLOAT_EQ(matrix_top(MATRIX_TEXTURE, 1)[12], 0.5f);
  select_unit(1);
  matrix_read(MATRIX_TEXTURE, texture);
  EXPECT_FLOAT_EQ(texture[12], 0.5f);
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  select_unit(0);
  matrix_mode(MATRIX_MODELVIEW);
}

// One step of a matrix sequence, applied once through the layer and once through the
// driver's own fixed-function matrices and GLU.
enum MatrixStep { STEP_TRANSLATE, STEP_ROTATE, STEP_SCALE, STEP_SCALE_PRECISE, STEP_ORTHO, STEP_PERSPECTIVE,
                  STEP_LOOK_AT, STEP_MULTIPLY };

struct Step {
  MatrixStep kind;
  double a[9];
};

const float SHEAR[16] = {1.25f, 0.1f, -0.3f, 0.02f, 0.4f, 0.9f, 0.15f, -0.01f,
                         -0.2f, 0.35f, 1.1f, 0.03f, 2.5f, -1.5f, 0.75f, 1};

void layer_step(const Step& s) {
  const double* a = s.a;
  const float f[3] = {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
  switch (s.kind) {
    case STEP_TRANSLATE: matrix_translate(f[0], f[1], f[2]); break;
    case STEP_ROTATE: matrix_rotate(f[0], f[1], f[2], static_cast<float>(a[3])); break;
    case STEP_SCALE: matrix_scale(f[0], f[1], f[2]); break;
    case STEP_SCALE_PRECISE: matrix_scale_precise(a[0], a[1], a[2]); break;
    case STEP_ORTHO: matrix_ortho(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case STEP_PERSPECTIVE: matrix_perspective(a[0], a[1], a[2], a[3]); break;
    case STEP_LOOK_AT: matrix_look_at(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); break;
    case STEP_MULTIPLY: matrix_multiply(SHEAR); break;
  }
}

void driver_step(const Step& s) {
  const double* a = s.a;
  const float f[3] = {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
  switch (s.kind) {
    case STEP_TRANSLATE: glTranslatef(f[0], f[1], f[2]); break;
    case STEP_ROTATE: glRotatef(f[0], f[1], f[2], static_cast<float>(a[3])); break;
    case STEP_SCALE: glScalef(f[0], f[1], f[2]); break;
    case STEP_SCALE_PRECISE: glScaled(a[0], a[1], a[2]); break;
    case STEP_ORTHO: glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case STEP_PERSPECTIVE: gluPerspective(a[0], a[1], a[2], a[3]); break;
    case STEP_LOOK_AT: gluLookAt(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); break;
    case STEP_MULTIPLY: glMultMatrixf(SHEAR); break;
  }
}

// The layer's matrices are its own arithmetic; they must be the driver's to the bit, or the
// pictures move. Each sequence runs on the projection and on the model-view stack. The driver's
// matrices are only the reference here: the layer no longer loads them.
TEST_F(RenderLayerTest, MatrixStacksGiveTheDriversOwnBits) {
  const std::vector<std::vector<Step>> sequences = {
      {{STEP_PERSPECTIVE, {60, 16.0 / 9, 0.1, 1000}}, {STEP_LOOK_AT, {3.3, 1.7, -2.1, 0.2, -0.4, 1.1, 0, 1, 0}}},
      {{STEP_PERSPECTIVE, {45.5, 1.3, 0.05, 70}}, {STEP_LOOK_AT, {-12, 4, 9, 1, 2, 3, 0.1, 1, -0.2}},
       {STEP_TRANSLATE, {0.3, -1.25, 7}}, {STEP_ROTATE, {33.3, 0.3, -0.7, 0.2}}},
      {{STEP_ORTHO, {-1.7777, 1.7777, -1, 1, -10, 10}}, {STEP_SCALE_PRECISE, {1.0 / 3, 0.7, 1}},
       {STEP_ROTATE, {-71, 0, 0, 1}}, {STEP_ROTATE, {12.5, 0, -1, 0}}, {STEP_ROTATE, {200, -1, 0, 0}}},
      {{STEP_TRANSLATE, {1, 2, 3}}, {STEP_ROTATE, {123.4, 1, 1, 1}}, {STEP_SCALE, {2.5, -0.5, 3}},
       {STEP_MULTIPLY, {}}, {STEP_ROTATE, {0, 1, 0, 0}}, {STEP_ROTATE, {90, 0, 0, 0}}},
      {{STEP_ORTHO, {0, 640, 360, 0, -1, 1}}, {STEP_TRANSLATE, {320.5, 180.25, 0}}, {STEP_ROTATE, {17, 0, 0, -3}},
       {STEP_SCALE_PRECISE, {1.0 / 7, 1.0 / 7, 1}}},
  };
  const MatrixStack stacks[] = {MATRIX_PROJECTION, MATRIX_MODELVIEW};
  const GLenum modes[] = {GL_PROJECTION, GL_MODELVIEW};
  const GLenum reads[] = {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX};
  for (size_t n = 0; n < sequences.size(); n++) {
    for (int k = 0; k < 2; k++) {
      matrix_mode(stacks[k]);
      matrix_identity();
      for (const Step& s : sequences[n]) layer_step(s);
      float ours[16], drivers[16];
      matrix_read(stacks[k], ours);
      glMatrixMode(modes[k]);
      glLoadIdentity();
      for (const Step& s : sequences[n]) driver_step(s);
      glGetFloatv(reads[k], drivers);
      glLoadIdentity();
      for (int i = 0; i < 16; i++)
        EXPECT_EQ(ours[i], drivers[i]) << "sequence " << n << " stack " << k << " element " << i;
      matrix_identity();
    }
  }
  glMatrixMode(GL_MODELVIEW);
  matrix_mode(MATRIX_MODELVIEW);
}

// A white square over the middle of the window, each primitive kind drawing it its own way.
void draw_square(Primitive kind) {
  ortho_2d();
  unbind_textures();
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_CULL_FACE);
  set_colour(1, 1, 1, 1);
  draw_begin(kind);
  if (kind == PRIM_TRIANGLE_STRIP) {
    draw_vertex2(-0.5f, -0.5f);
    draw_vertex2(0.5f, -0.5f);
    draw_vertex2(-0.5f, 0.5f);
    draw_vertex2(0.5f, 0.5f);
  } else {
    draw_vertex2(-0.5f, -0.5f);
    draw_vertex2(0.5f, -0.5f);
    draw_vertex2(0.5f, 0.5f);
    draw_vertex2(-0.5f, 0.5f);
  }
  draw_end();
}

TEST_P(RenderLayerTest, FilledPrimitivesCoverTheSquareAndLinesOnlyItsEdges) {
  int cx = window_width() / 2, cy = window_height() / 2;
  for (Primitive kind : {PRIM_QUADS, PRIM_POLYGON, PRIM_TRIANGLE_FAN, PRIM_TRIANGLE_STRIP}) {
    clear_to(0, 0, 0, 0);
    draw_square(kind);
    expect_rgba(probe(cx, cy), {255, 255, 255, 255});
    expect_rgba(probe(cx / 4, cy), {0, 0, 0, 0});
  }
  clear_to(0, 0, 0, 0);
  draw_square(PRIM_LINE_LOOP);
  expect_rgba(probe(cx, cy), {0, 0, 0, 0});
  EXPECT_TRUE(lit_near(window_width() / 4, cy));
  EXPECT_TRUE(lit_near(window_width() * 3 / 4, cy));
}

TEST_P(RenderLayerTest, StaticMeshEdgesLeaveTheInsideEmpty) {
  const float positions[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  MeshArrays arrays = {positions, nullptr, nullptr, nullptr, 3, nullptr};
  unsigned int mesh = create_static_mesh(&arrays, indices, 2);
  EXPECT_NE(mesh, 0u);
  int cx = window_width() / 2, cy = window_height() / 2;
  ortho_2d();
  unbind_textures();
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_CULL_FACE);
  set_colour(1, 1, 1, 1);
  clear_to(0, 0, 0, 0);
  draw_static_mesh(mesh);
  expect_rgba(probe(cx + 40, cy - 20), {255, 255, 255, 255});
  clear_to(0, 0, 0, 0);
  draw_static_mesh_edges(mesh);
  expect_rgba(probe(cx + 40, cy - 20), {0, 0, 0, 0});
  EXPECT_TRUE(lit_near(window_width() / 4, cy));
  // After the edges the mesh fills again.
  clear_to(0, 0, 0, 0);
  draw_static_mesh(mesh);
  expect_rgba(probe(cx + 40, cy - 20), {255, 255, 255, 255});
}

// The same two-triangle batch from caller memory and from buffers draws the same pixels, and only
// the slots asked for.
TEST_P(RenderLayerTest, TriangleBatchFromMemoryAndFromBuffersAgree) {
  std::vector<float> positions = {-1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0,  // left half, slot 0
                                  0,  -1, 0, 1, -1, 0, 1, 1, 0, 0,  1, 0};  // right half, slot 1
  std::vector<float> colours;
  for (int v = 0; v < 8; v++) colours.insert(colours.end(), {v < 4 ? 1.0f : 0.0f, v < 4 ? 0.0f : 1.0f, 0, 1});
  std::vector<unsigned int> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  TriangleBatch batch = {};
  batch.positions = positions.data();
  batch.colours = colours.data();
  batch.indices = indices.data();
  batch.first_index = 6;
  batch.index_count = 6;
  batch.first_vertex = 4;
  batch.last_vertex = 7;
  int cy = window_height() / 2;
  int left = window_width() / 4, right = window_width() * 3 / 4;
  for (bool buffers : {false, true}) {
    if (buffers) {
      ASSERT_TRUE(vertex_buffers_available());
      batch.position_buffer = create_vertex_buffer(positions.data(), positions.size() * sizeof(float), BUFFER_STREAM);
      batch.colour_buffer = create_vertex_buffer(colours.data(), colours.size() * sizeof(float), BUFFER_STATIC);
      batch.index_buffer = create_index_buffer(indices.data(), indices.size() * sizeof(unsigned), BUFFER_STATIC);
      refill_vertex_buffer(batch.position_buffer, positions.data(), positions.size() * sizeof(float), BUFFER_STREAM);
    }
    ortho_2d();
    unbind_textures();
    switch_off(SWITCH_DEPTH_TEST);
    switch_off(SWITCH_CULL_FACE);
    clear_to(0, 0, 0, 0);
    draw_triangle_batch(&batch);
    expect_rgba(probe(right, cy), {0, 255, 0, 255});
    expect_rgba(probe(left, cy), {0, 0, 0, 0});
  }
}

TEST_P(RenderLayerTest, ReadBacksGiveTheFramebuffer) {
  set_viewport_rect(0, 0, window_width(), window_height());
  set_clear_colour(0.2f, 0.4f, 0.6f, 1);
  clear_colour_buffer();
  float clear[4];
  read_clear_colour(clear);
  EXPECT_FLOAT_EQ(clear[1], 0.4f);
  int viewport[4];
  read_viewport(viewport);
  EXPECT_EQ(viewport[2], window_width());
  // Rows of 3 x 3 bytes padded to 4 bytes with alignment 4, tight with alignment 1.
  std::vector<unsigned char> padded(3 * 12, 0), tight(3 * 9, 0);
  read_rgb(3, 3, 4, padded.data());
  EXPECT_NEAR(padded[12 + 1], 102, 1);
  read_rgb(3, 3, 1, tight.data());
  EXPECT_NEAR(tight[9 + 2], 153, 1);
  FramebufferBits bits = {};
  read_framebuffer_bits(&bits);
  EXPECT_EQ(bits.red, 8);
  EXPECT_GE(bits.depth, 16);
  EXPECT_GE(max_texture_units(), 4);
  EXPECT_GE(max_texcoord_sets(), max_texture_units());
}

// The layer draws the same on every kind of context.
INSTANTIATE_GL_KINDS(RenderLayerTest);

}  // namespace
