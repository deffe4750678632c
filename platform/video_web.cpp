// Display, windows, the WebGL 2 context and the message queue in a web page: the page's canvas is
// the window, its size the one display mode, and the page's keys the window's messages.
// Leans on emscripten's html5.h; the page (web/index.html) holds the canvas and says its size.
#include "platform/video.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>

struct PlatformWindow {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl;
  WindowProc proc;
  int kind;
  PixelFormat format;
  int width, height;
  const char* canvas;  // CSS selector of the window's canvas
};

namespace {

constexpr int MAX_WINDOWS = 4;
constexpr int MAX_MESSAGES = 32;
// The show draws on the page's canvas; a window never shown probes the context on a canvas of its
// own, since a canvas keeps the attributes of its first context (anti-aliasing among them).
const char SHOW_CANVAS[] = "#canvas";
const char PROBE_CANVAS[] = "#probe";

struct VideoState {
  PlatformWindow windows[MAX_WINDOWS];
  DisplayModeSource mode_source;
  PlatformMessage messages[MAX_MESSAGES];
  int message_count;
  int last_create_error;
  char last_error[256];
  unsigned context_serial;
  int context_choice;
  int keys_listening;
};
VideoState video = {};

void set_error(const char* text) { snprintf(video.last_error, sizeof video.last_error, "%s", text); }

void post(const PlatformMessage& message) {
  if (video.message_count < MAX_MESSAGES) video.messages[video.message_count++] = message;
}

PlatformWindow* shown_window() {
  for (PlatformWindow& window : video.windows)
    if (window.proc && window.kind != WINDOW_HIDDEN) return &window;
  return nullptr;
}

// The keys the desktop's window takes, by the page's key codes; Space pauses as well, since few
// keyboards still have a Pause key.
int virtual_key(const char* code) {
  static const struct {
    const char* code;
    int key;
  } KEYS[] = {{"Pause", 0x13}, {"Space", 0x13}, {"Escape", 0x1B}, {"PageUp", 0x21}, {"PageDown", 0x22}, {"Home", 0x24}};
  for (const auto& known : KEYS)
    if (strcmp(known.code, code) == 0) return known.key;
  return 0;
}

// A key the show takes is the show's alone: the page does not scroll on it.
EM_BOOL on_key(int, const EmscriptenKeyboardEvent* event, void*) {
  int key = virtual_key(event->code);
  PlatformWindow* window = shown_window();
  if (!key || !window || event->repeat) return key != 0;
  post(PlatformMessage{PM_KEYDOWN, window, key});
  return 1;
}

int page_display_mode(int index, DisplayMode* mode) {
  if (index != -1) return 0;
  int width = EM_ASM_INT({ return Module.showWidth || (Module.canvas ? Module.canvas.width : 0); });
  int height = EM_ASM_INT({ return Module.showHeight || (Module.canvas ? Module.canvas.height : 0); });
  if (width <= 0 || height <= 0) return 0;
  *mode = DisplayMode{"", width, height, 32, 60};
  return 1;
}

void make_probe_canvas() {
  EM_ASM({
    if (document.querySelector('#probe')) return;
    var probe = document.createElement('canvas');
    probe.id = 'probe';
    probe.width = probe.height = 1;
    probe.hidden = true;
    document.body.appendChild(probe);
  });
}

}  // namespace

int video_init() {
  if (!video.keys_listening)
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, on_key);
  video.keys_listening = 1;
  return 1;
}

const char* video_error() { return video.last_error; }

int video_is_headless() { return 0; }

void display_mode_set_source(DisplayModeSource source) { video.mode_source = source; }

int display_mode_get(int index, DisplayMode* mode) {
  return video.mode_source ? video.mode_source(index, mode) : page_display_mode(index, mode);
}

// The page's size is the mode: nothing to switch and nothing to restore.
int display_mode_change(const DisplayMode*) { return DISPLAY_CHANGE_SUCCESSFUL; }

int display_mode_restore() { return DISPLAY_CHANGE_SUCCESSFUL; }

// Full screen itself is the page's to ask for, in the click that starts the show: a browser grants
// it only to a user's gesture. The canvas keeps the show's size and the page scales it, as large
// as fits between black bands, whenever the page's size changes.
PlatformWindow* window_create(const WindowDesc* desc, const PixelFormat* format) {
  video_init();
  video.last_create_error = WINDOW_ERROR_NONE;
  for (PlatformWindow& window : video.windows) {
    if (window.proc) continue;
    window = PlatformWindow{0, desc->proc, desc->kind, *format, desc->width, desc->height,
                            desc->kind == WINDOW_HIDDEN ? PROBE_CANVAS : SHOW_CANVAS};
    if (desc->kind == WINDOW_HIDDEN) make_probe_canvas();
    else emscripten_set_canvas_element_size(SHOW_CANVAS, desc->width, desc->height);
    return &window;
  }
  video.last_create_error = WINDOW_ERROR_WINDOW;
  return nullptr;
}

int window_create_error() { return video.last_create_error; }

void window_destroy(PlatformWindow* window) {
  if (!window || !window->proc) return;
  gl_context_delete(window);
  PlatformMessage destroyed = {PM_DESTROY, window, 0};
  window->proc(window, &destroyed);
  *window = PlatformWindow{};
}

void window_set_cursor_visible(int) {}

unsigned gl_context_serial() { return video.context_serial; }

// WebGL 2 is OpenGL ES 3.0 to the render layer: every kind a user may name is that one.
void gl_context_choose(int kind) { video.context_choice = kind; }

int gl_context_chosen() { return video.context_choice; }

int gl_context_kind_from_name(const char* name, int* kind) {
  if (strcmp(name, "es") != 0) return 0;
  *kind = GL_CONTEXT_ES;
  return 1;
}

const char* gl_context_kind_name(int kind) { return kind == GL_CONTEXT_ES ? "es" : "best"; }

const char* gl_context_kind_title(int kind) { return kind == GL_CONTEXT_ES ? "WebGL 2" : "OpenGL"; }

int gl_context_create(PlatformWindow* window) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = window->format.alpha_bits > 0;
  attributes.depth = window->format.depth_bits > 0;
  attributes.stencil = window->format.stencil_bits > 0;
  attributes.antialias = window->format.samples > 0;
  // The page composites the canvas by its alpha, which the letterbox holds at 0: taken as
  // premultiplied over the page's black, the colours show as drawn, with no pass of our own that
  // would have to ask WebGL for its state (a wait for the GPU process in every frame).
  attributes.premultipliedAlpha = 1;
  attributes.preserveDrawingBuffer = 0;
  attributes.enableExtensionsByDefault = 1;
  window->gl = emscripten_webgl_create_context(window->canvas, &attributes);
  if (window->gl <= 0) {
    window->gl = 0;
    set_error("this browser cannot make a WebGL 2 context");
    EM_ASM({ if (Module.noWebGl2) Module.noWebGl2(); });
    return 0;
  }
  if (emscripten_webgl_make_context_current(window->gl) != EMSCRIPTEN_RESULT_SUCCESS) {
    set_error("cannot make the WebGL 2 context current");
    return 0;
  }
  video.context_serial++;
  return 1;
}

void gl_context_delete(PlatformWindow* window) {
  if (!window->gl) return;
  if (emscripten_webgl_get_current_context() == window->gl) emscripten_webgl_make_context_current(0);
  emscripten_webgl_destroy_context(window->gl);
  window->gl = 0;
}

// The browser shows the canvas once the frame's callback returns; the page may look at the
// finished picture first (its test hook reads it back here, before the canvas is cleared).
void gl_swap_buffers(PlatformWindow*) {
  EM_ASM({ if (Module.onPresent) Module.onPresent(GLctx); });
}

void gl_swap_current_window() {
  PlatformWindow* window = shown_window();
  if (window && window->gl == emscripten_webgl_get_current_context()) gl_swap_buffers(window);
}

const char* gl_renderer_name() {
  static char name[256];
  EM_ASM(
      {
        var info = GLctx.getExtension('WEBGL_debug_renderer_info');
        stringToUTF8(String(GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER)), $0, $1);
      },
      name, sizeof name);
  return name;
}

unsigned gl_screen_framebuffer() { return 0; }

void* gl_proc_address(const char* name) { return emscripten_webgl_get_proc_address(name); }

// The browser paces frames by the display with requestAnimationFrame, whatever is asked.
int gl_set_swap_interval(int sync) { return sync ? 1 : 0; }

int gl_swap_interval() { return 1; }

int message_peek(PlatformMessage* message) {
  *message = PlatformMessage{PM_NONE, nullptr, 0};
  if (video.message_count == 0) return 0;
  *message = video.messages[0];
  video.message_count--;
  memmove(video.messages, video.messages + 1, video.message_count * sizeof video.messages[0]);
  return 1;
}

void message_dispatch(const PlatformMessage* message) {
  PlatformWindow* window = message->window;
  if (window && window->proc) window->proc(window, message);
}

void message_post_quit() { post(PlatformMessage{PM_QUIT, nullptr, 0}); }

int default_window_proc(PlatformWindow* window, const PlatformMessage* message) {
  if (message->type == PM_CLOSE) window_destroy(window);
  return 0;
}
