// The generated programs against the driver's own fixed-function pipeline: one small scene drawn
// both ways per key, compared pixel by pixel; and the cache of programs by key.
// Leans on gl/ffp_program.h, the render GL fixture, and GL 3.3 entry points called directly.
#include "gl/capabilities.h"
#include "gl/ffp_program.h"
#include "gl/pipeline.h"
#include "support/render_gl_fixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// Used for the texture, the viewport and the comparison alike, so these stay in step when it
// changes.
constexpr int SIZE = 40;  // the scene's picture, square

// Interleaved layout read by both draws, by client pointers on one side and by offsetof into a
// buffer on the other. The coordinates have four components so that q takes part in the projective
// lookup.
struct Vertex {
  float position[4];
  float colour[4];
  float normal[3];
  float coord[4];  // every unit reads this set
};

// Three triangles: two make a quad across most of the picture, the third lies over them. Depths,
// normals, colours and coordinates (q too) differ at every corner; the coordinates run past 0..1.
const Vertex SCENE[] = {
    {{-0.6f, -0.6f, -0.2f, 1}, {1.0f, 0.2f, 0.1f, 0.9f}, {0.3f, 0.2f, 1.0f}, {-0.3f, -0.2f, 0.6f, 1.0f}},
    {{0.6f, -0.6f, 0.1f, 1}, {0.1f, 0.9f, 0.3f, 0.2f}, {-0.4f, 0.5f, 0.8f}, {1.3f, -0.1f, -0.4f, 1.5f}},
    {{0.6f, 0.6f, 0.3f, 1}, {0.2f, 0.3f, 1.0f, 0.6f}, {0.1f, -0.6f, 0.9f}, {1.2f, 1.25f, 0.3f, 1.0f}},
    {{-0.6f, -0.6f, -0.2f, 1}, {1.0f, 0.2f, 0.1f, 0.9f}, {0.3f, 0.2f, 1.0f}, {-0.3f, -0.2f, 0.6f, 1.0f}},
    {{0.6f, 0.6f, 0.3f, 1}, {0.2f, 0.3f, 1.0f, 0.6f}, {0.1f, -0.6f, 0.9f}, {1.2f, 1.25f, 0.3f, 1.0f}},
    {{-0.6f, 0.6f, 0.0f, 1}, {0.8f, 0.8f, 0.1f, 0.4f}, {0.7f, 0.1f, 0.5f}, {-0.2f, 1.1f, -0.8f, 1.25f}},
    {{-0.3f, -0.1f, 0.25f, 1}, {0.5f, 0.1f, 0.7f, 0.75f}, {-0.2f, -0.3f, 1.1f}, {0.1f, 0.2f, 0.9f, 1.0f}},
    {{0.4f, 0.0f, -0.1f, 1}, {0.0f, 0.6f, 0.6f, 0.1f}, {0.5f, 0.5f, 0.6f}, {0.9f, 0.4f, -0.5f, 2.0f}},
    {{0.0f, 0.5f, 0.2f, 1}, {0.9f, 0.9f, 0.9f, 0.5f}, {0.0f, 0.2f, 1.0f}, {0.5f, 0.95f, 0.2f, 1.0f}},
};
constexpr int VERTEX_COUNT = sizeof(SCENE) / sizeof(SCENE[0]);

// Column-major, as GL loads them. The modelview turns a quarter about z, doubles and moves back:
// its inverse, and so the normal matrix, is exact.
const float MODELVIEW[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 0, 0, -3, 1};
// The inverse transpose of the modelview's upper 3x3. The modelview doubles lengths, so normals
// come out halved; that is why a key with normalize off gives visibly different lighting. Must be
// changed together with MODELVIEW.
const float NORMAL_MATRIX[9] = {0, 0.5f, 0, -0.5f, 0, 0, 0, 0, 0.5f};
// A frustum of half-width 0.5 at the near plane 1, far plane 10.
const float PROJECTION[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -11.0f / 9, -1, 0, 0, -20.0f / 9, 0};
const float IDENTITY[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Scales, shears and moves s and t, and gives q a share of s.
const float TEXTURE_MATRIX[16] = {1.5f, 0.25f, 0, 0.2f, -0.5f, 0.75f, 0, 0, 0, 0, 1, 0, 0.125f, -0.25f, 0, 1};

// Planes exist for s and t only; r is generated in the reflection cases, which need no plane.
const float OBJECT_PLANE_S[4] = {0.8f, 0.3f, 0.5f, 0.5f};
const float OBJECT_PLANE_T[4] = {-0.2f, 0.9f, 0.1f, 0.4f};
const float EYE_PLANE_S[4] = {0.3f, 0.1f, 0.2f, 0.9f};
const float EYE_PLANE_T[4] = {0.05f, 0.35f, -0.15f, 0.1f};
const float FOG_COLOUR[4] = {0.9f, 0.5f, 0.2f, 0.3f};

const float LIGHT_AMBIENT[4] = {0.1f, 0.1f, 0.2f, 1};
const float LIGHT_DIFFUSE[4] = {0.9f, 0.8f, 0.7f, 1};
const float LIGHT_SPECULAR[4] = {1.0f, 0.9f, 0.8f, 1};
const float SCENE_AMBIENT[4] = {0.2f, 0.2f, 0.25f, 1};
const float MATERIAL_AMBIENT[4] = {0.2f, 0.3f, 0.1f, 1};
const float MATERIAL_DIFFUSE[4] = {0.7f, 0.5f, 0.3f, 0.6f};
const float MATERIAL_SPECULAR[4] = {0.5f, 0.5f, 0.6f, 1};
const float MATERIAL_EMISSION[4] = {0.05f, 0.02f, 0.0f, 1};
const float MATERIAL_SHININESS = 12;
const float POINT_SIZE = 5;

// What a case sets besides its key.
struct Setting {
  // Points at one of the constant arrays above and owns nothing, so a Setting can be copied
  // freely.
  const float* texture_matrix = IDENTITY;  // every unit's
  // The modelview puts the corners at eye depths 3 - 2z, from 2.4 to 3.4. The linear range thus
  // leaves the nearest corner before the start, where the factor clamps to no fog, and fogs the
  // farthest most.
  float fog_start = 2.5f, fog_end = 3.6f, fog_density = 0.35f;
  float alpha_reference = 0.5f;
  // A fourth component of 0 makes the light directional, and (0.6, 0, 0.8) already has length 1.
  // Attenuation (1, 0, 0) means none.
  float light_position[4] = {0.6f, 0.0f, 0.8f, 0};  // eye space
  float attenuation[3] = {1, 0, 0};
};

// Texels that differ from each other in every channel.
std::vector<unsigned char> texels(int count, int seed) {
  // Each multiplier is odd, so a channel repeats only after 256 texels, and the largest texture
  // here has 32. The same count and seed give the same bytes, which lets two separate textures
  // hold one image.
  std::vector<unsigned char> data(count * 4);
  for (int i = 0; i < count; i++) {
    data[i * 4 + 0] = static_cast<unsigned char>((i * 67 + seed * 31 + 20) % 256);
    data[i * 4 + 1] = static_cast<unsigned char>((i * 113 + seed * 17 + 90) % 256);
    data[i * 4 + 2] = static_cast<unsigned char>((i * 41 + seed * 59 + 200) % 256);
    data[i * 4 + 3] = static_cast<unsigned char>((i * 89 + seed * 7 + 130) % 256);
  }
  return data;
}

void linear_filter(GLenum target, GLint wrap) {
  // The default minifying filter wants mipmaps. With only level 0 uploaded the texture would be
  // incomplete and not sample its texels.
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
}

// The textures of one unit: what the fixed-function draw binds, and what the program's draw binds
// (a 1D texture becomes a 2D one of height 1).
struct UnitTextures {
  // Both names may be the same texture, as for 3D and cube maps, so whoever deletes them must
  // check before deleting twice. Zero names mean the unit has no target.
  GLenum fixed_target;
  GLuint fixed;
  GLenum program_target;
  GLuint program;
};

GLuint make_texture(GLenum target, int seed, GLint wrap) {
  // Creates a small RGBA texture for the target and hands its name to the caller to delete. The
  // temporary texel vectors live until the end of each upload call, which is long enough because
  // GL copies the data.
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(target, name);
  linear_filter(target, wrap);
  if (target == GL_TEXTURE_1D) {
    glTexImage1D(target, 0, GL_RGBA8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(4, seed).data());
  } else if (target == GL_TEXTURE_3D) {
    glTexImage3D(target, 0, GL_RGBA8, 4, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(32, seed).data());
  } else if (target == GL_TEXTURE_CUBE_MAP) {
    // The six face targets are consecutive values starting at positive x. Stepping the seed by 3
    // gives every face its own image, so a lookup on the wrong face shows up.
    for (int face = 0; face < 6; face++)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texels(4, seed + face * 3).data());
  } else {
    glTexImage2D(target, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(16, seed).data());
  }
  glBindTexture(target, 0);
  return name;
}

UnitTextures make_unit_textures(const UnitKey& unit, int n) {
  // GL_CLAMP lets a linear filter reach the border colour beyond the edge. The program side gets
  // GL_CLAMP_TO_EDGE in the 1D and 2D cases and has to reproduce the border's share itself.
  GLint wrap = unit.clamp_border ? GL_CLAMP : GL_REPEAT;
  switch (unit.target) {
    case TARGET_1D: {
      GLuint fixed = make_texture(GL_TEXTURE_1D, n, wrap);
      GLuint program = 0;
      glGenTextures(1, &program);
      glBindTexture(GL_TEXTURE_2D, program);
      linear_filter(GL_TEXTURE_2D, unit.clamp_border ? GL_CLAMP_TO_EDGE : GL_REPEAT);
      // Must use the same count and seed as the 1D texture above, so that both hold the same four
      // texels. With a height of 1, filtering across t finds the same row again.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(4, n).data());
      glBindTexture(GL_TEXTURE_2D, 0);
      return {GL_TEXTURE_1D, fixed, GL_TEXTURE_2D, program};
    }
    case TARGET_3D: {
      GLuint name = make_texture(GL_TEXTURE_3D, n, wrap);
      return {GL_TEXTURE_3D, name, GL_TEXTURE_3D, name};
    }
    case TARGET_CUBE: {
      // Clamped to the edge whatever clamp_border says, as the coordinates within a cube face are
      // derived from a direction.
      GLuint name = make_texture(GL_TEXTURE_CUBE_MAP, n, GL_CLAMP_TO_EDGE);
      return {GL_TEXTURE_CUBE_MAP, name, GL_TEXTURE_CUBE_MAP, name};
    }
    case TARGET_2D: {
      GLuint fixed = make_texture(GL_TEXTURE_2D, n, wrap);
      // texture_clamped wants the sampler clamped to the edge; the same texels otherwise.
      GLuint program = unit.clamp_border ? make_texture(GL_TEXTURE_2D, n, GL_CLAMP_TO_EDGE) : fixed;
      return {GL_TEXTURE_2D, fixed, GL_TEXTURE_2D, program};
    }
    case TARGET_NONE:
      break;
  }
  return {0, 0, 0, 0};
}

// The combiner's function and arguments for one combine step.
struct Combine {
  // Sources a function does not need stay 0 through aggregate initialisation, and set_combiner
  // takes 0 as a mark to skip them.
  GLint function;
  GLint source[3];
};

// Restates each combine step in the driver's combiner terms. A new CombineOp needs a case here, or
// it falls through to passing the previous colour on.
Combine combine_for(CombineOp op) {
  switch (op) {
    case OP_TEXTURE:
      return {GL_REPLACE, {GL_TEXTURE}};
    case OP_TEXTURE_TIMES_COLOUR:
      return {GL_MODULATE, {GL_TEXTURE, GL_PRIMARY_COLOR}};
    case OP_PREVIOUS:
      return {GL_REPLACE, {GL_PREVIOUS}};
    case OP_PREVIOUS_TIMES_TEXTURE:
      return {GL_MODULATE, {GL_PREVIOUS, GL_TEXTURE}};
    case OP_PREVIOUS_PLUS_TEXTURE:
      return {GL_ADD, {GL_PREVIOUS, GL_TEXTURE}};
    case OP_PREVIOUS_PLUS_TEXTURE_SIGNED:
      // Signed add is a + b - 0.5, so a texel of 0.5 leaves the previous colour unchanged.
      return {GL_ADD_SIGNED, {GL_PREVIOUS, GL_TEXTURE}};
    case OP_MIX_BY_COLOUR_ALPHA:
      // Interpolation is arg0 * arg2 + arg1 * (1 - arg2), so the order matters: a colour alpha of
      // 0.9 keeps 0.9 of the previous colour and takes 0.1 of the texture.
      return {GL_INTERPOLATE, {GL_PREVIOUS, GL_TEXTURE, GL_PRIMARY_COLOR}};
    case OP_PREVIOUS_TIMES_COLOUR:
      return {GL_MODULATE, {GL_PREVIOUS, GL_PRIMARY_COLOR}};
  }
  return {GL_REPLACE, {GL_PREVIOUS}};
}

void set_combiner(const UnitKey& unit) {
  Combine rgb = combine_for(unit.rgb);
  Combine alpha = combine_for(unit.alpha);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, rgb.function);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, alpha.function);
  for (int i = 0; i < 3; i++) {
    if (rgb.source[i]) glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB + i, rgb.source[i]);
    if (alpha.source[i]) glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA + i, alpha.source[i]);
    // The third argument reads alpha even for rgb, since only the interpolation uses it and its
    // weight is the primary colour's alpha. The other two read colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB + i, i == 2 ? GL_SRC_ALPHA : GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA + i, GL_SRC_ALPHA);
  }
}

GLint texgen_mode(TexGen gen) {
  switch (gen) {
    case TEXGEN_SPHERE_MAP:
      return GL_SPHERE_MAP;
    case TEXGEN_OBJECT_LINEAR:
      return GL_OBJECT_LINEAR;
    case TEXGEN_EYE_LINEAR:
      return GL_EYE_LINEAR;
    case TEXGEN_REFLECTION:
      return GL_REFLECTION_MAP;
    case TEXGEN_NONE:
      break;
  }
  return 0;
}

// Planes go in under an identity modelview, so the eye planes GL keeps are the ones given.
void set_texgen(const UnitKey& unit) {
  if (unit.gen == TEXGEN_NONE) return;
  const GLenum coords[3] = {GL_S, GL_T, GL_R};
  const GLenum switches[3] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R};
  for (int i = 0; i < 3; i++) {
    // Bit 0 is s, bit 1 is t and bit 2 is r. A coordinate whose bit is clear still comes from the
    // vertex array, which the cases with one generated coordinate rely on.
    if (!(unit.gen_mask & (1 << i))) continue;
    glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, texgen_mode(unit.gen));
    if (i < 2) {
      glTexGenfv(coords[i], GL_OBJECT_PLANE, i == 0 ? OBJECT_PLANE_S : OBJECT_PLANE_T);
      glTexGenfv(coords[i], GL_EYE_PLANE, i == 0 ? EYE_PLANE_S : EYE_PLANE_T);
    }
    glEnable(switches[i]);
  }
}

void set_fixed_units(const ProgramKey& key, const Setting& setting, const UnitTextures* textures) {
  for (int n = 0; n < FFP_UNITS; n++) {
    glActiveTexture(GL_TEXTURE0 + n);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(setting.texture_matrix);
    // The texture matrix belongs to the active unit, so it is loaded inside the loop. Going back
    // to the modelview mode matters: draw_fixed later loads MODELVIEW into whichever matrix is
    // current.
    glMatrixMode(GL_MODELVIEW);
    if (key.unit[n].target == TARGET_NONE) continue;
    glEnable(textures[n].fixed_target);
    glBindTexture(textures[n].fixed_target, textures[n].fixed);
    set_combiner(key.unit[n]);
    set_texgen(key.unit[n]);
  }
  glActiveTexture(GL_TEXTURE0);
}

void set_fixed_light(const Setting& setting) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // With colour material on, the vertex colours would replace some of the material constants that
  // the program receives as uniforms.
  glDisable(GL_COLOR_MATERIAL);
  // GL multiplies the position by the modelview in force at this call. draw_fixed still has the
  // identity loaded here, so the eye-space values are kept as they are.
  glLightfv(GL_LIGHT0, GL_POSITION, setting.light_position);
  glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT_AMBIENT);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT_DIFFUSE);
  glLightfv(GL_LIGHT0, GL_SPECULAR, LIGHT_SPECULAR);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, setting.attenuation[0]);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, setting.attenuation[1]);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, setting.attenuation[2]);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, SCENE_AMBIENT);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, MATERIAL_AMBIENT);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, MATERIAL_DIFFUSE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, MATERIAL_SPECULAR);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, MATERIAL_EMISSION);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, MATERIAL_SHININESS);
}

GLenum alpha_function(Comparison c) {
  // Indexed by the enumerator's value, so the order has to match the declaration of Comparison.
  const GLenum functions[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_ALWAYS};
  return functions[c];
}

void set_fixed_fragment_tail(const ProgramKey& key, const Setting& setting) {
  if (key.fog != FOG_OFF) {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, key.fog == FOG_LINEAR ? GL_LINEAR : GL_EXP);
    glFogf(GL_FOG_START, setting.fog_start);
    glFogf(GL_FOG_END, setting.fog_end);
    glFogf(GL_FOG_DENSITY, setting.fog_density);
    glFogfv(GL_FOG_COLOR, FOG_COLOUR);
  }
  // An always-passing test is the same as none, so it is left disabled, matching a key that
  // generates no test.
  if (key.alpha_test != COMPARE_ALWAYS) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(alpha_function(key.alpha_test), setting.alpha_reference);
  }
}

void enable_fixed_arrays(const ProgramKey& key) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(4, GL_FLOAT, sizeof(Vertex), SCENE[0].position);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), SCENE[0].colour);
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, sizeof(Vertex), SCENE[0].normal);
  for (int n = 0; n < FFP_UNITS; n++) {
    if (key.unit[n].target == TARGET_NONE) continue;
    // The client-side unit for coordinate arrays is a selector apart from glActiveTexture, so it
    // has to be set and reset on its own.
    glClientActiveTexture(GL_TEXTURE0 + n);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(4, GL_FLOAT, sizeof(Vertex), SCENE[0].coord);
  }
  glClientActiveTexture(GL_TEXTURE0);
}

GLenum primitive(const ProgramKey& key) { return key.points ? GL_POINTS : GL_TRIANGLES; }

// The render layer leaves its last program, vertex array and array buffer in the driver; the
// pipeline drawn here from client arrays has none of them.
void draw_fixed(const ProgramKey& key, const Setting& setting, const UnitTextures* textures) {
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Saves enables, bindings and client arrays, so the many settings made below need no undoing one
  // by one. The two pops must stay paired with these pushes.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(PROJECTION);
  glMatrixMode(GL_MODELVIEW);
  // Eye planes and the light position are transformed by the modelview when they are set, so the
  // identity must be in place until both are done. MODELVIEW is loaded only afterwards, just
  // before drawing.
  glLoadIdentity();
  set_fixed_units(key, setting, textures);
  if (key.normalize)
    glEnable(GL_NORMALIZE);
  else
    glDisable(GL_NORMALIZE);
  if (key.lighting) set_fixed_light(setting);
  set_fixed_fragment_tail(key, setting);
  if (key.points) glPointSize(POINT_SIZE);
  glLoadMatrixf(MODELVIEW);
  enable_fixed_arrays(key);
  glDrawArrays(primitive(key), 0, VERTEX_COUNT);
  glPopClientAttrib();
  glPopAttrib();
  // The attribute stack restores the matrix mode but not the contents of the matrices, so every
  // unit's texture matrix, the projection and the modelview go back to the identity by hand.
  for (int n = 0; n < FFP_UNITS; n++) {
    glActiveTexture(GL_TEXTURE0 + n);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
  }
  glActiveTexture(GL_TEXTURE0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Column-major product a * b, each element summed in the order the driver forms its own
// projection-times-modelview, so that positions land on the same pixels.
void multiply(const float* a, const float* b, float* product) {
  // Element (row, col) is stored at col * 4 + row. For row 0, col 1 the only nonzero term is 2 *
  // -2, so product[4] is -4. Float sums depend on their order, so rearranging the terms could move
  // an edge by a pixel.
  for (int row = 0; row < 4; row++)
    for (int col = 0; col < 4; col++)
      product[col * 4 + row] = a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] + a[8 + row] * b[col * 4 + 2] +
                               a[12 + row] * b[col * 4 + 3];
}

// Sends the whole set of values for any key. A uniform the program lacks has location -1, which GL
// silently ignores, so no test per key is needed. The program must already be in use when this is
// called.
void set_uniforms(const FfpProgram* p, const Setting& setting) {
  const int* at = p->location;
  float mvp[16];
  multiply(PROJECTION, MODELVIEW, mvp);
  glUniformMatrix4fv(at[U_MVP], 1, GL_FALSE, mvp);
  glUniformMatrix4fv(at[U_MODELVIEW], 1, GL_FALSE, MODELVIEW);
  glUniformMatrix3fv(at[U_NORMAL_MATRIX], 1, GL_FALSE, NORMAL_MATRIX);
  for (int n = 0; n < FFP_UNITS; n++) {
    // Relies on the enumerators for the four texture matrices being consecutive, and likewise the
    // samplers; sampler n reads texture unit n, where draw_program binds the texture.
    glUniformMatrix4fv(at[U_TEXTURE_MATRIX0 + n], 1, GL_FALSE, setting.texture_matrix);
    glUniform1i(at[U_SAMPLER0 + n], n);
  }
  glUniform4fv(at[U_OBJECT_PLANE_S], 1, OBJECT_PLANE_S);
  glUniform4fv(at[U_OBJECT_PLANE_T], 1, OBJECT_PLANE_T);
  glUniform4fv(at[U_EYE_PLANE_S], 1, EYE_PLANE_S);
  glUniform4fv(at[U_EYE_PLANE_T], 1, EYE_PLANE_T);
  glUniform4fv(at[U_FOG_COLOUR], 1, FOG_COLOUR);
  // Packed in the order start, end, density; either fog mode finds its numbers here.
  glUniform3f(at[U_FOG_PARAMS], setting.fog_start, setting.fog_end, setting.fog_density);
  glUniform1f(at[U_ALPHA_REFERENCE], setting.alpha_reference);
  glUniform4fv(at[U_LIGHT_POSITION], 1, setting.light_position);
  glUniform4fv(at[U_LIGHT_AMBIENT], 1, LIGHT_AMBIENT);
  glUniform4fv(at[U_LIGHT_DIFFUSE], 1, LIGHT_DIFFUSE);
  glUniform4fv(at[U_LIGHT_SPECULAR], 1, LIGHT_SPECULAR);
  glUniform3fv(at[U_LIGHT_ATTENUATION], 1, setting.attenuation);
  glUniform4fv(at[U_SCENE_AMBIENT], 1, SCENE_AMBIENT);
  glUniform4fv(at[U_MATERIAL_AMBIENT], 1, MATERIAL_AMBIENT);
  glUniform4fv(at[U_MATERIAL_DIFFUSE], 1, MATERIAL_DIFFUSE);
  glUniform4fv(at[U_MATERIAL_SPECULAR], 1, MATERIAL_SPECULAR);
  glUniform4fv(at[U_MATERIAL_EMISSION], 1, MATERIAL_EMISSION);
  glUniform1f(at[U_MATERIAL_SHININESS], MATERIAL_SHININESS);
  glUniform1f(at[U_POINT_SIZE], POINT_SIZE);
}

// Draws the same vertices as draw_fixed through the generated program, using a vertex array and
// buffer that live for this call only. The caller has to have the target framebuffer bound.
void draw_program(const ProgramKey& key, const Setting& setting, const UnitTextures* textures) {
  GLuint vao = 0, buffer = 0;
  glGenVertexArrays(1, &vao);
  bind_foreign_vertex_array(vao);
  glGenBuffers(1, &buffer);
  // Has to come before the attribute pointers: each pointer call records the array buffer bound at
  // that moment, and its last argument is then an offset into that buffer.
  bind_array_buffer(buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(SCENE), SCENE, GL_STATIC_DRAW);
  const struct {
    GLuint location;
    int size;
    size_t offset;
  } attributes[] = {{ATTRIBUTE_POSITION, 4, offsetof(Vertex, position)},
                    {ATTRIBUTE_COLOUR, 4, offsetof(Vertex, colour)},
                    {ATTRIBUTE_NORMAL, 3, offsetof(Vertex, normal)}};
  for (const auto& a : attributes) {
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(a.offset));
    glEnableVertexAttribArray(a.location);
  }
  // Each unit gets the shared coordinate set, used or not; an enabled attribute the shader does
  // not read is harmless. A unit without a target has texture name 0 and binds nothing.
  for (int n = 0; n < FFP_UNITS; n++) {
    glVertexAttribPointer(ATTRIBUTE_TEXCOORD0 + n, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, coord)));
    glEnableVertexAttribArray(ATTRIBUTE_TEXCOORD0 + n);
    glActiveTexture(GL_TEXTURE0 + n);
    if (textures[n].program) glBindTexture(textures[n].program_target, textures[n].program);
  }
  glActiveTexture(GL_TEXTURE0);
  const FfpProgram* p = ffp_program(key);
  glUseProgram(p->program);
  set_uniforms(p, setting);
  // Without this switch GL ignores the size written by the vertex shader and uses the fixed point
  // size. It is turned off again for every key, so that it does not leak into the next draw.
  if (key.points) glEnable(GL_PROGRAM_POINT_SIZE);
  glDrawArrays(primitive(key), 0, VERTEX_COUNT);
  glDisable(GL_PROGRAM_POINT_SIZE);
  glUseProgram(0);
  bind_foreign_vertex_array(0);
  bind_array_buffer(0);
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &vao);
  // Unbinds on every unit, so that a later fixed-function draw starts without the textures left by
  // this one.
  for (int n = 0; n < FFP_UNITS; n++) {
    glActiveTexture(GL_TEXTURE0 + n);
    if (textures[n].program) glBindTexture(textures[n].program_target, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

// A picture of its own with alpha, so that alpha-test discards and alpha results both show.
struct Picture {
  // Owns a framebuffer and its colour texture. The constructor leaves the framebuffer bound, so
  // whatever is drawn during the object's life lands in it; the destructor binds the default one
  // again but leaves the viewport as set here.
  GLuint framebuffer = 0;
  GLuint colour = 0;

  Picture() {
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIZE, SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glViewport(0, 0, SIZE, SIZE);
  }
  ~Picture() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
  }
  void clear() {
    // The background differs in each channel and has an alpha of its own, so a discarded fragment
    // can be told from one drawn black or with zero alpha.
    glClearColor(0.25f, 0.5f, 0.75f, 0.125f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  std::vector<unsigned char> read() {
    std::vector<unsigned char> pixels(SIZE * SIZE * 4);
    // Rows packed without padding, so pixel (x, y) starts at byte 4 * (y * SIZE + x), as compare
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
};

struct Difference {
  int pixels = 0;   // pixels with any channel off by more than the tolerance
  int largest = 0;  // the largest difference of any channel
  // The first pixel beyond the tolerance, or -1 if there is none. Rows come from glReadPixels, so
  // y counts from the bottom of the picture.
  int x = -1, y = -1;
};

Difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance) {
  Difference d;
  for (int i = 0; i < SIZE * SIZE; i++) {
    int worst = 0;
    // The bytes are promoted to int before subtracting, so the difference can be negative and does
    // not wrap.
    for (int c = 0; c < 4; c++) worst = std::max(worst, std::abs(a[i * 4 + c] - b[i * 4 + c]));
    // Recorded even within the tolerance, so largest may be above 0 while pixels is 0.
    d.largest = std::max(d.largest, worst);
    if (worst > tolerance) {
      // The count is tested before it is raised, so the position is stored for the first bad pixel
      // only. Index 85 at size 40 is x = 5, y = 2.
      if (d.pixels++ == 0) d.x = i % SIZE, d.y = i / SIZE;
    }
  }
  return d;
}

struct Case {
  const char* name;
  ProgramKey key;
  Setting setting;
  int tolerance;  // levels per channel; anything but 0 says why where the case is listed
};

// Fills the units a key does not use. With no target such a unit hands the previous colour on
// unchanged.
constexpr UnitKey NO_UNIT = {TARGET_NONE, OP_PREVIOUS, OP_PREVIOUS, TEXGEN_NONE, 0, false};

UnitKey unit_2d(CombineOp rgb, CombineOp alpha) { return {TARGET_2D, rgb, alpha, TEXGEN_NONE, 0, false}; }

// Unit 0 alone, with fog, alpha test, lighting, renormalising and points all off; the builders
// below switch on single fields from here.
ProgramKey one_unit(UnitKey unit) {
  return {{unit, NO_UNIT, NO_UNIT, NO_UNIT}, FOG_OFF, COMPARE_ALWAYS, false, false, false};
}

// Unit 0 modulates the vertex colour by a texture, unit 1 combines a second one with the op.
ProgramKey layer(CombineOp op) {
  return {{unit_2d(OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR), unit_2d(op, op), NO_UNIT, NO_UNIT},
          FOG_OFF,
          COMPARE_ALWAYS,
          false,
          false,
          false};
}

ProgramKey with_gen(TexGen gen, uint8_t mask, UnitTarget target = TARGET_2D) {
  return one_unit({target, OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR, gen, mask, false});
}

ProgramKey with_fog(FogMode fog) {
  ProgramKey key = one_unit(unit_2d(OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR));
  key.fog = fog;
  return key;
}

ProgramKey with_alpha_test(Comparison c) {
  ProgramKey key = one_unit(unit_2d(OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR));
  key.alpha_test = c;
  return key;
}

ProgramKey lit(bool textured) {
  ProgramKey key = one_unit(textured ? unit_2d(OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR) : NO_UNIT);
  key.lighting = true;
  // The scene's normals are not of unit length and the normal matrix halves them, so the lighting
  // cases renormalise unless they say otherwise.
  key.normalize = true;
  return key;
}

Setting positional_light() {
  Setting s;
  s.light_position[0] = 1.0f;
  s.light_position[1] = 2.0f;
  s.light_position[2] = 0.5f;
  // A fourth component of 1 makes this a point in eye space, so distance counts. The attenuation
  // is 1 / (0.5 + 0.1 d + 0.02 d * d): at d = 5 that is 1 / 1.5, about 0.67.
  s.light_position[3] = 1.0f;
  s.attenuation[0] = 0.5f;
  s.attenuation[1] = 0.1f;
  s.attenuation[2] = 0.02f;
  return s;
}

Setting with_texture_matrix() {
  Setting s;
  s.texture_matrix = TEXTURE_MATRIX;
  return s;
}

// Builds the list of keys with the settings they need. Each feature is mostly varied alone, so
// that a failing name points at one part of the generated shader.
std::vector<Case> cases() {
  const CombineOp ops[] = {OP_TEXTURE,
                           OP_TEXTURE_TIMES_COLOUR,
                           OP_PREVIOUS,
                           OP_PREVIOUS_TIMES_TEXTURE,
                           OP_PREVIOUS_PLUS_TEXTURE,
                           OP_PREVIOUS_PLUS_TEXTURE_SIGNED,
                           OP_MIX_BY_COLOUR_ALPHA,
                           OP_PREVIOUS_TIMES_COLOUR};
  const char* const op_names[] = {"texture",  "texture times colour",  "previous",         "previous times texture",
                                  "previous plus texture", "signed add", "mix by colour alpha",
                                  "previous times colour"};
  std::vector<Case> all;
  // Each op is tried twice under one name: on unit 0, where the previous colour is the vertex
  // colour itself, and on unit 1, where it is the result of the unit before. The count must match
  // both arrays.
  for (int i = 0; i < 8; i++) {
    all.push_back({op_names[i], one_unit(unit_2d(ops[i], ops[i])), Setting(), 0});
    all.push_back({op_names[i], layer(ops[i]), Setting(), 0});
  }
  ProgramKey pair = layer(OP_PREVIOUS_PLUS_TEXTURE);
  pair.unit[1].alpha = OP_PREVIOUS_TIMES_TEXTURE;
  all.push_back({"pair, rgb and alpha apart", pair, Setting(), 0});
  // With vertex alpha a, unit 1 yields first * a + second * (1 - a), and unit 2 multiplies the rgb
  // by the vertex colour while passing alpha through untouched.
  ProgramKey crossfade = {{unit_2d(OP_TEXTURE, OP_TEXTURE), unit_2d(OP_MIX_BY_COLOUR_ALPHA, OP_MIX_BY_COLOUR_ALPHA),
                           unit_2d(OP_PREVIOUS_TIMES_COLOUR, OP_PREVIOUS), NO_UNIT},
                          FOG_OFF,
                          COMPARE_ALWAYS,
                          false,
                          false,
                          false};
  all.push_back({"sprite cross-fade", crossfade, Setting(), 0});
  ProgramKey four = crossfade;
  four.unit[3] = unit_2d(OP_PREVIOUS_PLUS_TEXTURE_SIGNED, OP_PREVIOUS_TIMES_TEXTURE);
  all.push_back({"four units", four, Setting(), 0});
  ProgramKey gap = layer(OP_PREVIOUS_TIMES_TEXTURE);
  // Copied to unit 2 before unit 1 is emptied; swapping the two lines would leave both empty.
  gap.unit[2] = gap.unit[1];
  gap.unit[1] = NO_UNIT;
  all.push_back({"a unit without a target passes previous on", gap, Setting(), 0});
  all.push_back({"texture matrix", one_unit(unit_2d(OP_TEXTURE, OP_TEXTURE)), with_texture_matrix(), 0});
  all.push_back({"sphere map", with_gen(TEXGEN_SPHERE_MAP, GEN_S | GEN_T), Setting(), 0});
  all.push_back({"object linear", with_gen(TEXGEN_OBJECT_LINEAR, GEN_S | GEN_T), Setting(), 0});
  all.push_back({"object linear, s only", with_gen(TEXGEN_OBJECT_LINEAR, GEN_S), Setting(), 0});
  all.push_back({"eye linear", with_gen(TEXGEN_EYE_LINEAR, GEN_S | GEN_T), Setting(), 0});
  // The texture matrix applies after generation, so here a generated t and the s from the vertex
  // are mixed by the same matrix.
  all.push_back({"eye linear, t only", with_gen(TEXGEN_EYE_LINEAR, GEN_T), with_texture_matrix(), 0});
  all.push_back({"reflection map, cube", with_gen(TEXGEN_REFLECTION, GEN_S | GEN_T | GEN_R, TARGET_CUBE),
                 Setting(), 0});
  all.push_back({"reflection map, 3D", with_gen(TEXGEN_REFLECTION, GEN_S | GEN_T | GEN_R, TARGET_3D), Setting(),
                 0});
  all.push_back({"cube by the vertex's coordinates", with_gen(TEXGEN_NONE, 0, TARGET_CUBE), Setting(), 0});
  all.push_back({"3D", with_gen(TEXGEN_NONE, 0, TARGET_3D), Setting(), 0});
  all.push_back({"1D", with_gen(TEXGEN_NONE, 0, TARGET_1D), Setting(), 0});
  all.push_back({"1D, texture matrix", with_gen(TEXGEN_NONE, 0, TARGET_1D), with_texture_matrix(), 0});
  // Within 1: the driver blends an edge texel with the black border through its 8-bit fixed-point
  // filter weights, texture_clamped scales the edge texel by the border's share in float.
  UnitKey clamped = unit_2d(OP_TEXTURE, OP_TEXTURE);
  clamped.clamp_border = true;
  all.push_back({"GL_CLAMP, linear filter", one_unit(clamped), Setting(), 1});
  // The same unit is reused, so clamp_border set above still holds for the 1D case.
  clamped.target = TARGET_1D;
  all.push_back({"GL_CLAMP, linear filter, 1D", one_unit(clamped), Setting(), 1});
  all.push_back({"linear fog", with_fog(FOG_LINEAR), Setting(), 0});
  // Within 1: the driver rounds density * log2(e) from double precision, GLSL multiplies in float.
  all.push_back({"exponential fog", with_fog(FOG_EXP), Setting(), 1});
  // COMPARE_ALWAYS is missing because the other cases already run with it.
  const Comparison comparisons[] = {COMPARE_NEVER, COMPARE_LESS, COMPARE_EQUAL, COMPARE_LEQUAL, COMPARE_GREATER};
  for (Comparison c : comparisons) all.push_back({"alpha test", with_alpha_test(c), Setting(), 0});
  all.push_back({"lighting, directional", lit(false), Setting(), 0});
  all.push_back({"lighting, directional, textured", lit(true), Setting(), 0});
  all.push_back({"lighting, positional", lit(false), positional_light(), 0});
  ProgramKey unnormalised = lit(false);
  // The halved normals now go into the lighting unscaled, so the program must skip its own
  // renormalising to match.
  unnormalised.normalize = false;
  all.push_back({"lighting, positional, normals not renormalised", unnormalised, positional_light(), 0});
  ProgramKey points = one_unit(NO_UNIT);
  // The nine corners become squares of POINT_SIZE pixels, untextured and coloured by the vertex.
  points.points = true;
  all.push_back({"points", points, Setting(), 0});
  return all;
}

void delete_unit_textures(const UnitTextures* textures) {
  for (int n = 0; n < FFP_UNITS; n++) {
    // A shared name is skipped here and deleted once by the next line; names of 0 belong to units
    // without a target.
    if (textures[n].program && textures[n].program != textures[n].fixed) glDeleteTextures(1, &textures[n].program);
    if (textures[n].fixed) glDeleteTextures(1, &textures[n].fixed);
  }
}

// Both pictures are drawn with the driver's own calls, behind the render layer's back: the layer
// forgets what it set before and after, so the tests around these see a consistent driver.
void expect_same_pictures(const Case& c) {
  forget_driver_state();
  UnitTextures textures[FFP_UNITS];
  for (int n = 0; n < FFP_UNITS; n++) textures[n] = make_unit_textures(c.key.unit[n], n);
  Picture picture;
  picture.clear();
  draw_fixed(c.key, c.setting, textures);
  std::vector<unsigned char> fixed = picture.read();
  // Both draws go to one framebuffer, so the first picture is copied out and wiped before the
  // second is drawn.
  picture.clear();
  draw_program(c.key, c.setting, textures);
  std::vector<unsigned char> program = picture.read();
  delete_unit_textures(textures);
  forget_driver_state();
  Difference d = compare(fixed, program, c.tolerance);
  EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest << ", first at " << d.x << "," << d.y;
  EXPECT_NE(fixed, std::vector<unsigned char>(fixed.size(), fixed[0])) << "the scene drew nothing";
}

// The render layer's shader entry points are looked up by content set-up, which these tests skip.
struct FfpProgramTest : RenderGlTest {
  void SetUp() override {
    RenderGlTest::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so no test calls an entry
    // point that was not found.
    ASSERT_TRUE(fetch_shader_procs());
  }
};

TEST_F(FfpProgramTest, DrawsAsTheFixedFunctionPipeline) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    expect_same_pictures(c);
  }
}

// One field apart from the base key each; every one must get a program of its own.
TEST_F(FfpProgramTest, KeepsOneProgramPerKey) {
  // Starts from an empty cache, so programs built by earlier tests play no part.
  forget_ffp_programs();
  ProgramKey base = layer(OP_PREVIOUS_TIMES_TEXTURE);
  std::vector<ProgramKey> variants(11, base);
  variants[0].unit[1].target = TARGET_3D;
  variants[1].unit[1].rgb = OP_PREVIOUS_PLUS_TEXTURE;
  variants[2].unit[1].alpha = OP_TEXTURE;
  variants[3].unit[0].gen = TEXGEN_OBJECT_LINEAR;
  variants[3].unit[0].gen_mask = GEN_S | GEN_T;
  // The mask changes while nothing is generated, so this key would draw as the base does. It must
  // still count as different: keys are compared by their fields and not by their effect.
  variants[4].unit[0].gen_mask = GEN_S;
  variants[5].unit[0].clamp_border = true;
  variants[6].fog = FOG_EXP;
  variants[7].alpha_test = COMPARE_GREATER;
  variants[8].lighting = true;
  variants[9].normalize = true;
  variants[10].points = true;

  const FfpProgram* first = ffp_program(base);
  // A copy at another address must find the same entry, so the lookup goes by value.
  ProgramKey copy = base;
  EXPECT_EQ(ffp_program(copy), first);
  std::vector<const FfpProgram*> seen = {first};
  for (size_t i = 0; i < variants.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(variants[i] == base);
    const FfpProgram* p = ffp_program(variants[i]);
    // Checks against all earlier entries, by cache entry and by GL program name, so two keys can
    // share neither.
    for (const FfpProgram* earlier : seen) {
      EXPECT_NE(p, earlier);
      EXPECT_NE(p->program, earlier->program);
    }
    seen.push_back(p);
  }
  // Asked again after all twelve exist, each key must return its first pointer, so adding entries
  // must not move or replace earlier ones. The offset of 1 is for the base key at the front of
  // seen.
  for (size_t i = 0; i < variants.size(); i++) EXPECT_EQ(ffp_program(variants[i]), seen[i + 1]);
  EXPECT_EQ(ffp_program(base), first);
}

// Only what a key uses is in its program: a uniform it does not need has no location.
TEST_F(FfpProgramTest, LooksUpTheUniformsTheProgramUses) {
  const FfpProgram* plain = ffp_program(one_unit(unit_2d(OP_TEXTURE, OP_TEXTURE)));
  EXPECT_NE(plain->location[U_MVP], -1);
  EXPECT_NE(plain->location[U_SAMPLER0], -1);
  EXPECT_NE(plain->location[U_TEXTURE_MATRIX0], -1);
  // With no lighting, fog, alpha test, points or second unit, nothing reads these, and GL reports
  // -1 for a uniform that is not active in the program.
  const std::vector<int> unused = {U_SAMPLER0 + 1,   U_FOG_COLOUR, U_ALPHA_REFERENCE,
                                   U_LIGHT_POSITION, U_POINT_SIZE, U_MODELVIEW};
  for (int u : unused)
    EXPECT_EQ(plain->location[u], -1) << u;
  ProgramKey everything = lit(true);
  everything.fog = FOG_LINEAR;
  everything.alpha_test = COMPARE_LESS;
  everything.points = true;
  const FfpProgram* full = ffp_program(everything);
  // Lighting needs the modelview and normal matrix, and each other switch set above brings its own
  // uniforms, so one key is enough to check them.
  for (int u : std::vector<int>{U_MODELVIEW, U_NORMAL_MATRIX, U_FOG_COLOUR, U_FOG_PARAMS, U_ALPHA_REFERENCE,
                       U_LIGHT_POSITION, U_MATERIAL_SHININESS, U_POINT_SIZE})
    EXPECT_NE(full->location[u], -1) << u;
}

// After the context that held them is gone, the same key builds afresh.
TEST_F(FfpProgramTest, ForgetsEveryProgram) {
  ProgramKey key = with_fog(FOG_LINEAR);
  // The GL name is copied out first, because the pointer need not stay valid once the cache is
  // emptied.
  unsigned int before = ffp_program(key)->program;
  forget_ffp_programs();
  EXPECT_NE(ffp_program(key)->program, before);
}

}  // namespace
