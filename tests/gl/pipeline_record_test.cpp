// The drawing state's save stack restores what the attribute stack restored and leaves the rest,
// and a draw's program key follows the state: only what shows in the picture tells programs apart.
#include "gl/pipeline_record.h"

#include <gtest/gtest.h>

namespace {

// The empty braces set each entry to false, so a test passing this array says that no unit clamps
// to a border.
const bool NO_BORDER[FFP_UNITS] = {};

// Returns the record by value, so a test can change its copy without touching another test's
// state.
PipelineRecord fresh() {
  PipelineRecord r;
  default_record(&r);
  return r;
}

TEST(PipelineRecord, PopRestoresTheSavedGroupsAndKeepsTheColourBufferGroup) {
  PipelineRecord r = fresh();
  // Zeroing the stack makes its depth 0, which is the empty state the first push starts from.
  RecordStack stack = {};
  push_record(&stack, &r);
  r.saved.blend = true;
  r.saved.colour[0] = 0.25f;
  r.saved.viewport[2] = 99;
  r.saved.unit[2].bound[1] = 7;
  r.saved.active_unit = 3;
  r.saved.fog_end = 40;
  // From here on the fields lie outside `saved`, so the pop must leave them at these new values.
  r.blend_source = BLEND_SRC_ALPHA;
  r.alpha_function = COMPARE_GREATER;
  r.colour_mask[1] = false;
  r.clear_colour[2] = 0.5f;
  r.scissor[0] = 12;
  r.line_width = 3;
  pop_record(&stack, &r);
  EXPECT_FALSE(r.saved.blend);
  EXPECT_EQ(r.saved.colour[0], 1.0f);
  EXPECT_EQ(r.saved.viewport[2], 0);
  EXPECT_EQ(r.saved.unit[2].bound[1], 0u);
  EXPECT_EQ(r.saved.active_unit, 0);
  EXPECT_EQ(r.saved.fog_end, 1.0f);
  // What the attribute stack never saved stays as set inside the push.
  EXPECT_EQ(r.blend_source, BLEND_SRC_ALPHA);
  EXPECT_EQ(r.alpha_function, COMPARE_GREATER);
  EXPECT_FALSE(r.colour_mask[1]);
  EXPECT_EQ(r.clear_colour[2], 0.5f);
  EXPECT_EQ(r.scissor[0], 12);
  EXPECT_EQ(r.line_width, 3.0f);
}

TEST(PipelineRecord, NestedSavesUnwindInOrderAndExtraPopsOrPushesAreIgnored) {
  PipelineRecord r = fresh();
  RecordStack stack = {};
  // Three pushes more than the stack holds. With a depth of 4, levels 0 to 3 would be stored and 4
  // to 6 dropped, so the first pop must give 3, not 6.
  for (int level = 0; level < RECORD_STACK_DEPTH + 3; level++) {
    r.saved.fog_start = static_cast<float>(level);
    push_record(&stack, &r);
  }
  EXPECT_EQ(stack.depth, RECORD_STACK_DEPTH);
  for (int level = RECORD_STACK_DEPTH - 1; level >= 0; level--) {
    pop_record(&stack, &r);
    EXPECT_EQ(r.saved.fog_start, static_cast<float>(level));
  }
  // The stack is empty by now, so a marker value shows that one more pop leaves the record
  // unwritten.
  r.saved.fog_start = 123;
  pop_record(&stack, &r);
  EXPECT_EQ(r.saved.fog_start, 123.0f);
}

TEST(PipelineRecord, TheHighestEnabledTargetIsSampled) {
  const struct {
    uint8_t enables;
    UnitTarget target;
  } cases[] = {{0, TARGET_NONE},
               {UNIT_1D, TARGET_1D},
               {UNIT_1D | UNIT_2D, TARGET_2D},
               {UNIT_2D | UNIT_3D, TARGET_3D},
               {UNIT_1D | UNIT_2D | UNIT_3D | UNIT_CUBE, TARGET_CUBE}};
  for (const auto& c : cases) {
    UnitRecord unit = {};
    unit.enables = c.enables;
    // The cast makes a failure print the enable bits as a number, since a `uint8_t` streams as a
    // character.
    EXPECT_EQ(unit_target(unit), c.target) << int(c.enables);
  }
}

TEST(PipelineRecord, KeyIgnoresStateThatDoesNotShow) {
  PipelineRecord a = fresh(), b = fresh();
  // A unit that samples nothing: its combine operations and generation do not matter.
  b.saved.unit[1].rgb = OP_PREVIOUS_PLUS_TEXTURE;
  b.saved.unit[1].gen = TEXGEN_SPHERE_MAP;
  b.saved.unit[1].gen_enables = GEN_S | GEN_T;
  // Fog settings without fog, the alpha function without the test, light 0 without lighting.
  b.saved.fog_mode = FOG_LINEAR;
  b.alpha_function = COMPARE_GREATER;
  b.saved.light.on = true;
  // Normalizing is likewise set while lighting stays off, so it must not split the key.
  b.saved.normalize = true;
  EXPECT_TRUE(program_key(a, NO_BORDER, false) == program_key(b, NO_BORDER, false));
}

TEST(PipelineRecord, KeyFollowsWhatShows) {
  PipelineRecord base = fresh();
  // Unit 0 has to sample something, or the generation and border cases below would have nothing to
  // show in the key.
  base.saved.unit[0].enables = UNIT_2D;
  ProgramKey plain = program_key(base, NO_BORDER, false);

  PipelineRecord fog = base;
  fog.saved.fog = true;
  fog.saved.fog_mode = FOG_LINEAR;
  EXPECT_EQ(program_key(fog, NO_BORDER, false).fog, FOG_LINEAR);

  PipelineRecord alpha = base;
  alpha.saved.alpha_test = true;
  alpha.alpha_function = COMPARE_GREATER;
  EXPECT_EQ(program_key(alpha, NO_BORDER, false).alpha_test, COMPARE_GREATER);
  // With the test off the key holds the comparison that passes everything, so no separate on/off
  // flag is checked.
  EXPECT_EQ(plain.alpha_test, COMPARE_ALWAYS);

  PipelineRecord lit = base;
  lit.saved.lighting = true;
  EXPECT_FALSE(program_key(lit, NO_BORDER, false).lighting) << "lighting without light 0 lights nothing";
  lit.saved.light.on = true;
  EXPECT_TRUE(program_key(lit, NO_BORDER, false).lighting);

  PipelineRecord gen = base;
  gen.saved.unit[0].gen = TEXGEN_OBJECT_LINEAR;
  gen.saved.unit[0].gen_enables = GEN_S | GEN_T;
  EXPECT_EQ(program_key(gen, NO_BORDER, false).unit[0].gen, TEXGEN_OBJECT_LINEAR);
  // The mode is still object linear here; with no coordinate generated, the key must fall back to
  // none.
  gen.saved.unit[0].gen_enables = 0;
  EXPECT_EQ(program_key(gen, NO_BORDER, false).unit[0].gen, TEXGEN_NONE);

  const bool border[FFP_UNITS] = {true, false, false, false};
  EXPECT_TRUE(program_key(base, border, false).unit[0].clamp_border);
  // The border flag also has to count in the key's equality, or both states would share one
  // program.
  EXPECT_FALSE(program_key(base, border, false) == plain);
  EXPECT_TRUE(program_key(base, NO_BORDER, true).points);
}

}  // namespace
