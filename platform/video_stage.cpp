// A framebuffer of the chosen mode's size, scaled onto a full-screen window at each present, as a
// monitor that keeps the aspect scales a mode it is sent, and a window's alpha made opaque. Leans
// on the framebuffer objects and blits that GL 3.0, a core profile and ES 3.0 share, fetched
// through SDL from the context current on the window.
#include "platform/video_stage.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace {

// GL entry points that fetch_procs looks up through SDL while a context is current. The functions
// below call them without testing each one, so a fetch has to succeed before a stage is made or
// presented.
struct StageProcs {
  PFNGLGENFRAMEBUFFERSPROC gen_framebuffers;
  PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers;
  PFNGLBINDFRAMEBUFFERPROC bind_framebuffer;
  PFNGLGENRENDERBUFFERSPROC gen_renderbuffers;
  PFNGLDELETERENDERBUFFERSPROC delete_renderbuffers;
  PFNGLBINDRENDERBUFFERPROC bind_renderbuffer;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbuffer_storage_multisample;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebuffer_renderbuffer;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC check_framebuffer_status;
  PFNGLBLITFRAMEBUFFERPROC blit_framebuffer;
};

// One table serves all windows. It is filled again at each stage_create and window_has_alpha, so
// it holds what the context that asked last gave.
StageProcs procs;

template <typename Proc>
bool fetch(Proc* proc, const char* name) {
  *proc = reinterpret_cast<Proc>(SDL_GL_GetProcAddress(name));
  return *proc != nullptr;
}

// Stops at the first name the driver lacks and returns false; the pointers after it keep their
// former values.
bool fetch_procs() {
  return fetch(&procs.gen_framebuffers, "glGenFramebuffers") &&
         fetch(&procs.delete_framebuffers, "glDeleteFramebuffers") &&
         fetch(&procs.bind_framebuffer, "glBindFramebuffer") &&
         fetch(&procs.gen_renderbuffers, "glGenRenderbuffers") &&
         fetch(&procs.delete_renderbuffers, "glDeleteRenderbuffers") &&
         fetch(&procs.bind_renderbuffer, "glBindRenderbuffer") &&
         fetch(&procs.renderbuffer_storage_multisample, "glRenderbufferStorageMultisample") &&
         fetch(&procs.framebuffer_renderbuffer, "glFramebufferRenderbuffer") &&
         fetch(&procs.check_framebuffer_status, "glCheckFramebufferStatus") &&
         fetch(&procs.blit_framebuffer, "glBlitFramebuffer");
}

// Attaches to whatever framebuffer is bound at GL_FRAMEBUFFER, so the caller binds its own first.
// A sample count of 0 gives plain storage, which lets one call serve both the drawing and the
// resolve buffers.
GLuint make_renderbuffer(GLenum format, int samples, int width, int height, GLenum attachment) {
  GLuint name = 0;
  procs.gen_renderbuffers(1, &name);
  procs.bind_renderbuffer(GL_RENDERBUFFER, name);
  procs.renderbuffer_storage_multisample(GL_RENDERBUFFER, samples, format, width, height);
  procs.framebuffer_renderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
  return name;
}

bool complete() { return procs.check_framebuffer_status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

// The state a present touches, kept for the program, which draws on after it.
struct KeptState {
  GLint draw, read;
  GLboolean scissor;
  GLboolean mask[4];
  GLfloat clear_colour[4];
};

// Besides saving, this sets what both callers rely on: no scissor, which would clip clears and
// blits, and a clear colour of opaque black. The colour mask is saved but left for the caller to
// set.
KeptState keep_state() {
  KeptState kept = {};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &kept.draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &kept.read);
  kept.scissor = glIsEnabled(GL_SCISSOR_TEST);
  glGetBooleanv(GL_COLOR_WRITEMASK, kept.mask);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, kept.clear_colour);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  return kept;
}

void restore_state(const KeptState& kept) {
  procs.bind_framebuffer(GL_DRAW_FRAMEBUFFER, kept.draw);
  procs.bind_framebuffer(GL_READ_FRAMEBUFFER, kept.read);
  glClearColor(kept.clear_colour[0], kept.clear_colour[1], kept.clear_colour[2], kept.clear_colour[3]);
  glColorMask(kept.mask[0], kept.mask[1], kept.mask[2], kept.mask[3]);
  if (kept.scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

// Needs the window's context current. On success the stage's framebuffer stays bound, so the
// program's drawing lands in it. On failure the names made so far stay in the stage, where
// stage_delete finds them.
int stage_create(Stage* stage, int width, int height, int depth_bits, int samples) {
  *stage = Stage{0, 0, 0, 0, 0, width, height};
  if (!fetch_procs()) return 0;
  // A window framebuffer scaled onto the screen has no samples of its own; they live here.
  if (samples > 0) {
    // Colour alone is enough here, since a present copies no depth. Made before the drawing
    // framebuffer, which must be the one left bound.
    procs.gen_framebuffers(1, &stage->resolve_framebuffer);
    procs.bind_framebuffer(GL_FRAMEBUFFER, stage->resolve_framebuffer);
    stage->resolve_colour = make_renderbuffer(GL_RGBA8, 0, width, height, GL_COLOR_ATTACHMENT0);
    if (!complete()) return 0;
  }
  procs.gen_framebuffers(1, &stage->framebuffer);
  procs.bind_framebuffer(GL_FRAMEBUFFER, stage->framebuffer);
  stage->colour = make_renderbuffer(GL_RGBA8, samples, width, height, GL_COLOR_ATTACHMENT0);
  // There is a depth buffer whatever was asked for: 24 or 32 bits give 24, and 16 or fewer, even
  // 0, give 16.
  GLenum depth_format = depth_bits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
  stage->depth = make_renderbuffer(depth_format, samples, width, height, GL_DEPTH_ATTACHMENT);
  if (!complete()) return 0;
  // A new context's viewport has the window's size, not the stage's.
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return 1;
}

void stage_delete(Stage* stage) {
  // A null pointer means no fetch got this far, so no stage was made. GL ignores the name 0 when
  // deleting, so a stage without a resolve pair needs no case of its own.
  if (!procs.delete_framebuffers) return;
  GLuint framebuffers[] = {stage->framebuffer, stage->resolve_framebuffer};
  GLuint renderbuffers[] = {stage->colour, stage->depth, stage->resolve_colour};
  procs.delete_framebuffers(2, framebuffers);
  procs.delete_renderbuffers(3, renderbuffers);
  *stage = Stage{};
}

// Finds the largest centred rectangle of the stage's shape. For 640 x 480 on 1920 x 1080 the
// products are 691200 and 921600, so the height is filled, the width becomes 1440 and x is 240.
StageRect stage_fit(int stage_width, int stage_height, int drawable_width, int drawable_height) {
  // Compared in whole numbers: a stage of the drawable's shape fills it exactly.
  long long stage_across = static_cast<long long>(stage_width) * drawable_height;
  long long drawable_across = static_cast<long long>(drawable_width) * stage_height;
  // The size test also keeps the divisions below from dividing by zero.
  if (stage_across == drawable_across || stage_width <= 0 || stage_height <= 0)
    return {0, 0, drawable_width, drawable_height};
  if (stage_across > drawable_across) {
    // Adding half the divisor rounds to the nearest pixel. For 1920 x 1080 on 1280 x 1024 this
    // gives a height of 720, with bars of 152 above and below.
    int height = static_cast<int>((drawable_across * 2 + stage_width) / (2LL * stage_width));
    return {0, (drawable_height - height) / 2, drawable_width, height};
  }
  int width = static_cast<int>((stage_across * 2 + stage_height) / (2LL * stage_height));
  return {(drawable_width - width) / 2, 0, width, drawable_height};
}

void stage_present(const Stage* stage, int drawable_width, int drawable_height) {
  KeptState kept = keep_state();
  // glClear obeys the colour mask, so a channel the program had masked off would keep old values
  // in the bars.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  GLuint source = stage->framebuffer;
  // GL does not scale a multisampled source while blitting, so the samples are first averaged at
  // equal size, and the single-sampled copy is scaled.
  if (stage->resolve_framebuffer) {
    procs.bind_framebuffer(GL_READ_FRAMEBUFFER, stage->framebuffer);
    procs.bind_framebuffer(GL_DRAW_FRAMEBUFFER, stage->resolve_framebuffer);
    procs.blit_framebuffer(0, 0, stage->width, stage->height, 0, 0, stage->width, stage->height,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = stage->resolve_framebuffer;
  }
  procs.bind_framebuffer(GL_READ_FRAMEBUFFER, source);
  procs.bind_framebuffer(GL_DRAW_FRAMEBUFFER, 0);
  StageRect fit = stage_fit(stage->width, stage->height, drawable_width, drawable_height);
  // Only a picture that leaves bars needs the clear; otherwise the blit covers every pixel.
  if (fit.width != drawable_width || fit.height != drawable_height) glClear(GL_COLOR_BUFFER_BIT);
  procs.blit_framebuffer(0, 0, stage->width, stage->height, fit.x, fit.y, fit.x + fit.width, fit.y + fit.height,
                         GL_COLOR_BUFFER_BIT, GL_LINEAR);
  restore_state(kept);
}

// A core profile has no GL_ALPHA_BITS, and the window framebuffer's attachment is named
// differently on ES; SDL asks each kind of context its own way, of the window framebuffer.
int window_has_alpha() {
  // gl_context_create asks this before it makes a stage, so the pointers may not be there yet.
  if (!fetch_procs()) return 0;
  GLint draw = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  // The answer must describe the window, not a framebuffer of the program's that happens to be
  // bound.
  procs.bind_framebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int alpha_bits = 0;
  int asked = SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha_bits) == 0;
  procs.bind_framebuffer(GL_DRAW_FRAMEBUFFER, draw);
  return asked && alpha_bits > 0;
}

// Belongs after stage_present, whose blit copies the stage's alpha too, and before the swap.
void window_make_opaque() {
  if (!procs.bind_framebuffer) return;
  KeptState kept = keep_state();
  procs.bind_framebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // With only alpha writable, the clear stores the 1 set by keep_state and leaves the picture's
  // colours alone.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT);
  restore_state(kept);
}
