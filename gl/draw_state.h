// What a draw needs of the layer's state, taken when the draw is asked for: the drawing state, the
// matrix tops and the caller's program, so that draws waiting in a batch go out as they were asked.
// Leans on gl/pipeline_record.h.
#pragma once

#include "gl/pipeline_record.h"

struct DrawState {
  PipelineRecord record;
  float modelview[16];
  float projection[16];
  float texture[FFP_UNITS][16];
  unsigned int custom_program;
};

// Whether a draw in b may join a batch begun in a: everything but the current vertex attributes,
// which each vertex of a batch has copied, is the same.
bool same_draw_state(const DrawState& a, const DrawState& b);

// The uniforms of a layer program from the state, each sent only when it differs from what that
// program last received; forgetting what the programs received, for a new context.
struct FfpProgram;
void upload_ffp_uniforms(const FfpProgram* program, const DrawState& state);
void forget_uploaded_uniforms();
