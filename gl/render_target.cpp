// Off-screen render targets and the stack that says where drawing goes: creation with a colour
// texture and a depth renderbuffer, the completeness check, push and pop.
// Leans on GL 3.0's framebuffer objects, gl/pipeline.h, gl/gl_state.h (viewport) and core/errors.h.
#include "gl/render_target.h"

#include "core/display_settings.h"
#include "core/errors.h"
#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/pipeline.h"
#include "platform/video.h"

RenderTarget* target_stack[TARGET_STACK_SIZE] = {};
int target_depth = 0;

namespace {

RenderTarget screen_entry = {};

void attach_depth(RenderTarget* target) {
  glGenRenderbuffers(1, &target->depth_rb);
  glBindRenderbuffer(GL_RENDERBUFFER, target->depth_rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->width, target->height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth_rb);
}

void attach_colour(RenderTarget* target) {
  glGenTextures(1, &target->color_tex);
  bind_unit_texture(current_state().saved.active_unit, 1, target->color_tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width, target->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_tex, 0);
}

}  // namespace

void init_render_targets(const DisplaySettings& display) {
  // A core or ES context of the version the layer needs has framebuffer objects by definition.
  if (current_gl_kind() == GL_KIND_COMPAT) {
    if (!has_gl_extension("GL_EXT_framebuffer_object"))
      fatal_error("GL_EXT_framebuffer_object not supported, KTHXBYE!");
    if (!get_gl_proc("glGenRenderbuffers")) fatal_error("Error procaddessing something related to FBO");
  }
  // The window's framebuffer: on a display that scales the mode, one of the mode's size.
  screen_entry = {gl_screen_framebuffer(), 0, 0, display.screen_width, display.screen_height};
  target_stack[0] = &screen_entry;
  set_screen(display);
}

// Targets are made during content set-up, before anything is pushed, so creation ends on the
// window's framebuffer.
RenderTarget* create_render_target(int width, int height) {
  RenderTarget* target = new RenderTarget();
  target->width = width;
  target->height = height;
  glGenFramebuffers(1, &target->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
  attach_depth(target);
  attach_colour(target);
  check_framebuffer_status();
  glBindFramebuffer(GL_FRAMEBUFFER, gl_screen_framebuffer());
  return target;
}

const char* framebuffer_status_text(unsigned int status) {
  switch (status) {
    case GL_FRAMEBUFFER_COMPLETE_EXT: return nullptr;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT: return "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT: return "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT: return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT: return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT\n";
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT: return "GL_FRAMEBUFFER_UNSUPPORTED_EXT\n";
    default: return "UNKNWON\n";
  }
}

void check_framebuffer_status() {
  const char* text = framebuffer_status_text(glCheckFramebufferStatus(GL_FRAMEBUFFER));
  if (text) fatal_error(text);
}

void push_render_target(RenderTarget* target) {
  if (target_depth >= TARGET_STACK_SIZE - 1) fatal_error("fbo stack overflow");
  target_depth += 1;
  target_stack[target_depth] = target;
  submit_pending_draws();
  glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
  set_viewport();
}

void pop_render_target() {
  if (target_depth <= 0) fatal_error("fbo stack underflow");
  target_depth -= 1;
  submit_pending_draws();
  glBindFramebuffer(GL_FRAMEBUFFER, target_stack[target_depth]->fbo);
  set_viewport();
}
