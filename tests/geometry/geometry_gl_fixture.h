// Shared by the geometry GL tests: the one context with the loading bar off and the error
// recorder on, a camera looking at the origin, pixel probes in the picture, and the logs that the
// link-time wrappers keep of draw calls and of heap allocations made by engine code.
// Leans on tests/support/gl_context.h, render/camera.h and gl/gl_state.h.
#pragma once

#include "platform/video.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

// False when no context can be made. Clears the error records.
bool geometry_gl_open(int kind = GL_CONTEXT_COMPAT);
// Clears colour and depth to black with the default state, then views the origin from
// (0, 0, -distance) with a 90 degree field of view.
void look_from(float distance);
// RGB at a point of the picture given in 0..1 of the viewport (0.5, 0.5 is the middle).
std::vector<int> probe(float fx, float fy);
// Each channel within 3 of the expected value, as llvmpipe rounds.
void expect_rgb(const std::vector<int>& rgb, int r, int g, int b);

// Index counts of every glDrawElements call and vertex counts of every glDrawArrays call made by
// engine code since the last clear, in order.
extern std::vector<int> drawn_counts;
// Clears the record.
void clear_draw_records();
// The parameter of the suites run on every context kind and both quad-batch paths: the kind, and
// whether the batches take the GPU path.
using KindAndPath = std::tuple<int, bool>;
// "es_Gpu", "compat_Software", ...
std::string kind_and_path_name(const testing::TestParamInfo<KindAndPath>& info);
#define INSTANTIATE_KINDS_AND_PATHS(fixture)                                                                      \
  INSTANTIATE_TEST_SUITE_P(                                                                                       \
      KindsAndPaths, fixture,                                                                                     \
      testing::Combine(testing::Values(GL_CONTEXT_COMPAT, GL_CONTEXT_CORE, GL_CONTEXT_ES), testing::Bool()), \
      kind_and_path_name)

// malloc, calloc and realloc calls made by engine and test code (not by shared libraries).
extern int heap_allocations;
