// Inside the render layer: the drawing state every gl/ file changes, the texture units as the
// driver holds them, and the draws, which hand the state to a program and the vertices to buffers.
// Leans on gl/pipeline_record.h, gl/batch_builder.h and gl/matrix_stack.h.
#pragma once

#include "gl/batch_builder.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline_record.h"

#include <cstddef>

const PipelineRecord& current_state();
// The record, to change; draws already asked for keep the state they were asked in.
PipelineRecord& change_state();
// The record for the current vertex attributes alone (colour, normal, texture coordinates), which
// vertices already given have copied: changing them sends no draw.
PipelineRecord& vertex_state();
// Waiting draws go out and the state's raster part (viewport, scissor, masks, depth, blend) is set
// in the driver, for a clear or a draw of the caller's own.
void prepare_raster();
// Code that drove the driver behind the layer's back (tests comparing with the driver's own
// pipeline) makes the layer forget what it set: the next draw sets everything again.
void forget_driver_state();
// The buffer bound as the array buffer, through the layer, which keeps track of it.
void bind_array_buffer(unsigned int buffer);
// A vertex array of the caller's own, bound for its draw; the layer binds its own again later.
void bind_foreign_vertex_array(unsigned int array);
// The program the draws go through until another is given; 0 gives them back to the layer's
// programs of the state.
void use_custom_program(unsigned int program);
// The state push and pop that stand for the attribute stack.
void save_state();
void restore_state();
// Sends the draws that wait in a batch. Whatever changes the driver's objects or framebuffers
// (texture parameters and uploads, target switches, clears, read-backs, presenting) calls it first.
void submit_pending_draws();
// The driver has drawn everything asked of it (after glFinish): the streams write from their start
// again into the storage they have, so a long render reaches a steady footprint.
void rewind_streams();

// The active unit of the state (0 to RECORD_UNITS - 1), made the driver's active unit too.
void select_unit(int unit);
// Binds a texture name on a unit's target kind (0 1D, 1 2D, 2 3D, 3 cube) in the state and in the
// driver, the unit left active; binding 0 keeps the name out of the state.
void bind_unit_texture(int unit, int kind, unsigned int name);
// The driver's active unit and its binding of the kind made the state's, for changes to the
// bound texture's parameters (waiting draws go out first); the name bound.
unsigned int sync_active_binding(int kind);
// The filters and the wrap (S and T) of the texture the active unit holds on the kind's target,
// sent only where they differ from what the layer last set on that texture.
void set_texture_sampling(int kind, int min_filter, int mag_filter, int wrap);
// Whether the texture samples as GL_CLAMP with a linear filter: the programs add GL_CLAMP's border.
void note_clamp_border(unsigned int name, bool border);

// A vertex of the immediate-mode draws: every attribute, as the current values stood when it was given.
struct LayerVertex {
  float position[3];
  float colour[4];
  float normal[3];
  float texcoord[FFP_UNITS][4];
};
void draw_layer_vertices(Primitive kind, const LayerVertex* vertices, int count);

// One attribute of an array draw: components 0 leaves it at the current value; from a buffer when
// buffer is not 0 (offset into it), else from data.
struct ArraySource {
  const float* data;
  unsigned int buffer;
  size_t offset;
  int components;
};
// Indexed (indices or index_buffer given) or in order; vertex_count vertices are read.
struct ArrayDraw {
  ArraySource attribute[ATTRIBUTE_TEXCOORD0 + FFP_UNITS];
  int vertex_count;
  const unsigned int* indices;
  unsigned int index_buffer;
  size_t index_offset;  // bytes into index_buffer
  int index_count;
  BatchKind kind;
};
void draw_array_sources(const ArrayDraw& draw);
// The layer's vertex array, bound: index buffers are bound through it.
void bind_layer_vertex_array();

// The texture stacks' tops by unit, whichever unit is active; forgetting the stacks for a new context.
const float* matrix_top(MatrixStack stack, int unit);
void reset_matrix_stacks();
