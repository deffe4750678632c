// Display modes, windows, GL contexts and the message queue over SDL2.
// Leans on SDL2's video subsystem; the only file that knows SDL windows exist.
#include "platform/video.h"

#include "platform/video_stage.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct PlatformWindow {
  SDL_Window* sdl;
  SDL_GLContext gl;
  WindowProc proc;
  int kind;
  PixelFormat format;
  int width, height;
  // A full-screen window on a display that keeps its mode: the program draws into the stage, of
  // the mode's size, and each present scales it onto the screen.
  int scaled;
  Stage stage;
  // The window's surface has alpha that its compositor blends by: set to 1 before each present.
  int keep_opaque;
};

namespace {

constexpr int MAX_WINDOWS = 4;
constexpr int MAX_POSTED = 16;
constexpr int MAX_FULL_SCREEN_ASKS = 3;

// A kind of GL context as SDL is asked for it. Compatibility asks for SDL's default version, 2.1:
// drivers then give their newest compatibility profile, and a driver of only 2.1 still has one.
struct ContextKind {
  int kind;
  const char* name;
  const char* title;
  int profile;
  int major, minor;
};

const ContextKind CONTEXT_KINDS[] = {
    {GL_CONTEXT_COMPAT, "compat", "OpenGL compatibility", SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1},
    {GL_CONTEXT_CORE, "core", "OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {GL_CONTEXT_ES, "es", "OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

// Without a forced kind, the first of these the display makes is used. The fixed-function drawing
// needs the compatibility profile first.
constexpr int CONTEXT_PREFERENCE[] = {GL_CONTEXT_CORE, GL_CONTEXT_ES, GL_CONTEXT_COMPAT};
constexpr int CONTEXT_KIND_COUNT = sizeof CONTEXT_PREFERENCE / sizeof CONTEXT_PREFERENCE[0];

// A window's move, as SDL queues it.
struct Move {
  Uint32 window_id;
  int x, y;
};

struct VideoState {
  PlatformWindow windows[MAX_WINDOWS];
  DisplayModeSource mode_source;
  SDL_DisplayMode changed_mode;
  int mode_changed;
  // The chosen mode is shown by scaling: full-screen windows made now are scaled and shown at once.
  int mode_scaled;
  int last_create_error;
  char last_error[256];
  unsigned context_serial;
  // Quit messages posted by the program wait here, ahead of the window system's events.
  int posted_quits;
  Move pending_move;
  int full_screen_asks;  // how often a dropped full screen was asked for again
  int context_choice;    // GlContextKind
};
VideoState video = {};

PlatformWindow* window_from_sdl(Uint32 id) {
  SDL_Window* sdl = SDL_GetWindowFromID(id);
  for (PlatformWindow& window : video.windows)
    if (window.sdl && window.sdl == sdl) return &window;
  return nullptr;
}

PlatformWindow* window_slot() {
  for (PlatformWindow& window : video.windows)
    if (!window.sdl) return &window;
  return nullptr;
}

// The shell's keys keep the virtual-key codes its window procedure was written for.
int virtual_key(SDL_Keycode key) {
  switch (key) {
    case SDLK_PAUSE: return 0x13;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_HOME: return 0x24;
    default: return 0;
  }
}

const ContextKind* context_kind(int kind) {
  for (const ContextKind& known : CONTEXT_KINDS)
    if (known.kind == kind) return &known;
  return nullptr;
}

// The kinds a context is tried as, in order: the forced one alone, or the preference order.
int context_tries(int tries[CONTEXT_KIND_COUNT]) {
  if (video.context_choice == GL_CONTEXT_BEST) {
    for (int i = 0; i < CONTEXT_KIND_COUNT; i++) tries[i] = CONTEXT_PREFERENCE[i];
    return CONTEXT_KIND_COUNT;
  }
  tries[0] = video.context_choice;
  return 1;
}

void set_context_attributes(int kind) {
  const ContextKind* wanted = context_kind(kind);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, wanted->profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, wanted->major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, wanted->minor);
}

void set_gl_attributes(const PixelFormat* format) {
  int channel = format->color_bits >= 24 ? 8 : 5;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format->color_bits >= 24 ? 8 : 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format->alpha_bits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format->depth_bits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format->stencil_bits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format->double_buffer);
  if (format->accelerated) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, format->samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, format->samples);
  // SDL's X11 driver picks GLX or EGL for a window as it is made, by the kind asked for then: the
  // first kind to be tried is asked for before any window exists.
  int tries[CONTEXT_KIND_COUNT];
  context_tries(tries);
  set_context_attributes(tries[0]);
}

void set_error(const char* what) {
  snprintf(video.last_error, sizeof video.last_error, "%s: %s", what, SDL_GetError());
}

int on_wayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && strcmp(driver, "wayland") == 0;
}

// Compositors never change the output's mode for one client. SDL's Wayland driver only pretends
// to (the display keeps reporting the desktop mode), and Xwayland fakes the mode for the client
// while the compositor still sizes the full-screen window to the output. Both name themselves.
int display_keeps_its_mode() {
  if (on_wayland()) return 1;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* name = SDL_GetDisplayName(0);
  return driver && strcmp(driver, "x11") == 0 && name && strncmp(name, "XWAYLAND", 8) == 0;
}

// A scaled window covers the desktop in its own pixels (all of them on a high-density output).
// Its surface has no samples, since the stage's are averaged before scaling. Under X it has no
// alpha either, which the stage has: Xwayland's window managers often leave a window of a visual
// with alpha out of full screen. A Wayland surface without alpha leaves the padding byte of its
// pixels undefined, and the driver fills it with what the picture's letterbox held, 0, where a
// compositor may read it; with alpha the surface is made opaque before each present.
SDL_Window* create_scaled_sdl_window(const char* caption, int width, int height, const PixelFormat* format) {
  PixelFormat surface = *format;
  surface.samples = 0;
  if (!on_wayland()) surface.alpha_bits = 0;
  set_gl_attributes(&surface);
  // Made at the desktop's size: without a window manager nobody else would size it.
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) == 0) {
    width = bounds.w;
    height = bounds.h;
  }
  return SDL_CreateWindow(caption, 0, 0, width, height,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS |
                              SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// SDL switches the display when a full-screen window shows and switches it back when the last one
// goes; a window that shows at the mode already set changes nothing.
SDL_Window* create_sdl_window(const WindowDesc* desc, Uint32 flags) {
  int framed = desc->kind == WINDOW_FRAMED || desc->kind == WINDOW_HIDDEN;
  int x = framed ? desc->x : 0;
  int y = framed ? desc->y : 0;
  SDL_Window* sdl = SDL_CreateWindow(desc->caption, x, y, desc->width, desc->height,
                                     flags | SDL_WINDOW_HIDDEN | (framed ? 0 : SDL_WINDOW_BORDERLESS));
  if (!sdl) return nullptr;
  if (desc->kind == WINDOW_HIDDEN) return sdl;
  int switched = 1;
  if (desc->kind == WINDOW_FULLSCREEN_DESKTOP)
    switched = SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  if (desc->kind == WINDOW_FULLSCREEN) {
    if (!video.mode_changed) return sdl;
    switched = SDL_SetWindowDisplayMode(sdl, &video.changed_mode) == 0 &&
               SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN) == 0;
  }
  if (!switched) {
    set_error("cannot make the window full screen");
    SDL_DestroyWindow(sdl);
    return nullptr;
  }
  SDL_ShowWindow(sdl);
  return sdl;
}

// A window made for a real mode change is made again, still hidden, as a scaled one. Windows wait
// for the change before their GL contexts are made, so nothing is lost.
int rebuild_scaled(PlatformWindow* window) {
  char caption[128];
  snprintf(caption, sizeof caption, "%s", SDL_GetWindowTitle(window->sdl));
  SDL_DestroyWindow(window->sdl);
  window->sdl = create_scaled_sdl_window(caption, window->width, window->height, &window->format);
  window->scaled = 1;
  return window->sdl != nullptr;
}

// SDL records a display's mode only after the window system accepted the change.
int display_is_at(const SDL_DisplayMode* wanted) {
  SDL_DisplayMode current;
  if (SDL_GetCurrentDisplayMode(0, &current) != 0) return 0;
  return current.w == wanted->w && current.h == wanted->h && current.refresh_rate == wanted->refresh_rate;
}

// Shows the full-screen windows that wait for the switch; showing them switches the display.
int switch_full_screen_windows() {
  for (PlatformWindow& window : video.windows) {
    if (!window.sdl || window.kind != WINDOW_FULLSCREEN || window.scaled) continue;
    if (SDL_SetWindowDisplayMode(window.sdl, &video.changed_mode) != 0 ||
        SDL_SetWindowFullscreen(window.sdl, SDL_WINDOW_FULLSCREEN) != 0) {
      set_error("the display refused the mode");
      return DISPLAY_CHANGE_FAILED;
    }
    SDL_ShowWindow(window.sdl);
  }
  return DISPLAY_CHANGE_SUCCESSFUL;
}

// What works on every display: full-screen windows over the desktop that scale the mode. A switch
// that went part of the way is taken back first.
void scale_full_screen_windows() {
  for (PlatformWindow& window : video.windows)
    if (window.sdl && window.kind == WINDOW_FULLSCREEN && !window.scaled) SDL_SetWindowFullscreen(window.sdl, 0);
  SDL_DisplayMode desktop;
  video.mode_changed = SDL_GetDesktopDisplayMode(0, &desktop) != 0 || !display_is_at(&desktop);
  video.mode_scaled = 1;
  for (PlatformWindow& window : video.windows) {
    if (!window.sdl || window.kind != WINDOW_FULLSCREEN) continue;
    if (!window.scaled && !rebuild_scaled(&window)) continue;
    SDL_ShowWindow(window.sdl);
  }
}

// The window manager of a compositor's Xwayland can drop the full-screen request of a window that
// is being mapped and place it as a plain window, the panel over it. SDL still counts it as full
// screen; the move tells, and is noted as SDL queues it. Asked again, the window manager follows.
int note_move(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_MOVED)
    video.pending_move = {event->window.windowID, event->window.data1, event->window.data2};
  return 1;
}

void keep_covering() {
  Move move = video.pending_move;
  video.pending_move = {};
  PlatformWindow* window = move.window_id ? window_from_sdl(move.window_id) : nullptr;
  if (!window || window->kind == WINDOW_FRAMED || window->kind == WINDOW_HIDDEN || (move.x == 0 && move.y == 0))
    return;
  if (video.full_screen_asks >= MAX_FULL_SCREEN_ASKS) return;
  video.full_screen_asks++;
  Uint32 flags = SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window->sdl, 0);
  SDL_SetWindowFullscreen(window->sdl, flags);
}

int real_display_mode(int index, DisplayMode* mode) {
  if (!video_init()) return 0;
  SDL_DisplayMode sdl_mode;
  if (index == -1) {
    if (SDL_GetDesktopDisplayMode(0, &sdl_mode) != 0) return 0;
  } else if (index < 0 || index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &sdl_mode) != 0) {
    return 0;
  }
  // The offscreen driver lists one empty mode; the desktop mode is the one it really renders at.
  if ((sdl_mode.w == 0 || sdl_mode.h == 0) && SDL_GetDesktopDisplayMode(0, &sdl_mode) != 0) return 0;
  // Compositors that know no model name say "none"; the name is then left empty.
  const char* name = SDL_GetDisplayName(0);
  if (!name || strcmp(name, "none") == 0) name = "";
  snprintf(mode->device_name, sizeof mode->device_name, "%s", name);
  mode->width = sdl_mode.w;
  mode->height = sdl_mode.h;
  mode->bits_per_pixel = SDL_BYTESPERPIXEL(sdl_mode.format) * 8;
  mode->refresh_rate = sdl_mode.refresh_rate;
  return 1;
}

// libdecor draws the title bars of SDL's Wayland windows with a plugin, and when it finds none it
// says so on stderr and draws none. Without one SDL is asked to use the compositor's own
// decorations instead, where it has them.
void use_compositor_decorations_without_plugin() {
  const char* folder = getenv("LIBDECOR_PLUGIN_DIR");
  if (!folder) folder = LIBDECOR_PLUGIN_FOLDER;
  DIR* dir = opendir(folder);
  int found = 0;
  for (dirent* entry = dir ? readdir(dir) : nullptr; entry && !found; entry = readdir(dir))
    found = strncmp(entry->d_name, "libdecor-", 9) == 0 && strstr(entry->d_name, ".so") != nullptr;
  if (dir) closedir(dir);
  if (!found) SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
}

int is_headless_driver(const char* driver) {
  return driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
}

}  // namespace

int video_init() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return 1;
  // A window closed by the user becomes a destroy message; the program decides when to quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  use_compositor_decorations_without_plugin();
  // On a Wayland desktop the show runs as a Wayland client: on a high-density output Xwayland
  // would hand it half the pixels and the compositor would blow its picture up. X11 stays the
  // fallback, and SDL_VIDEODRIVER still decides when it is set.
  if (getenv("WAYLAND_DISPLAY") && !getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  SDL_AddEventWatch(note_move, nullptr);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    snprintf(video.last_error, sizeof video.last_error, "cannot open a display: %s", SDL_GetError());
  } else if (!getenv("SDL_VIDEODRIVER") && is_headless_driver(SDL_GetCurrentVideoDriver())) {
    // SDL falls back to drivers that show nothing; a user who started the program wants to see it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    snprintf(video.last_error, sizeof video.last_error, "cannot open a display: DISPLAY is not set");
  } else {
    return 1;
  }
  fprintf(stderr, "%s\n", video.last_error);
  return 0;
}

const char* video_error() { return video.last_error; }

int video_is_headless() { return SDL_WasInit(SDL_INIT_VIDEO) && is_headless_driver(SDL_GetCurrentVideoDriver()); }

void display_mode_set_source(DisplayModeSource source) { video.mode_source = source; }

int display_mode_get(int index, DisplayMode* mode) {
  return video.mode_source ? video.mode_source(index, mode) : real_display_mode(index, mode);
}

int display_mode_change(const DisplayMode* mode) {
  if (!video_init()) return DISPLAY_CHANGE_FAILED;
  int result = DISPLAY_CHANGE_SUCCESSFUL;
  SDL_DisplayMode wanted = {0, mode->width, mode->height, mode->refresh_rate, nullptr};
  SDL_DisplayMode closest;
  // Where the display keeps its mode there is nothing to switch: the mode is shown by scaling.
  if (display_keeps_its_mode()) {
    scale_full_screen_windows();
    return DISPLAY_CHANGE_SUCCESSFUL;
  }
  if (!SDL_GetClosestDisplayMode(0, &wanted, &closest)) {
    set_error("no display mode is close to the one asked for");
    result = DISPLAY_CHANGE_BADMODE;
  } else if (getenv("UMBRAFOLD_REFUSE_DISPLAY_CHANGE")) {
    snprintf(video.last_error, sizeof video.last_error,
             "the display refused the mode (UMBRAFOLD_REFUSE_DISPLAY_CHANGE)");
    result = DISPLAY_CHANGE_FAILED;
  } else {
    video.changed_mode = closest;
    video.mode_changed = 1;
    result = switch_full_screen_windows();
    if (result == DISPLAY_CHANGE_SUCCESSFUL && !display_is_at(&video.changed_mode)) {
      SDL_DisplayMode current = {};
      SDL_GetCurrentDisplayMode(0, &current);
      snprintf(video.last_error, sizeof video.last_error, "the display stayed at %d x %d", current.w, current.h);
      result = DISPLAY_CHANGE_FAILED;
    }
    if (result == DISPLAY_CHANGE_SUCCESSFUL) return result;
  }
  scale_full_screen_windows();
  return result;
}

int display_mode_restore() {
  video.mode_scaled = 0;
  if (!video.mode_changed) return DISPLAY_CHANGE_SUCCESSFUL;
  video.mode_changed = 0;
  int result = DISPLAY_CHANGE_SUCCESSFUL;
  for (PlatformWindow& window : video.windows)
    if (window.sdl && window.kind == WINDOW_FULLSCREEN && !window.scaled && SDL_SetWindowFullscreen(window.sdl, 0) != 0)
      result = DISPLAY_CHANGE_FAILED;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || !display_is_at(&desktop)) result = DISPLAY_CHANGE_FAILED;
  return result;
}

PlatformWindow* window_create(const WindowDesc* desc, const PixelFormat* format) {
  video.last_create_error = WINDOW_ERROR_WINDOW;
  PlatformWindow* window = window_slot();
  if (!window || !video_init()) return nullptr;
  // On a compositor the desktop's own mode is drawn through a stage as well, at the same size.
  int full = desc->kind == WINDOW_FULLSCREEN || desc->kind == WINDOW_FULLSCREEN_DESKTOP;
  int scaled = full && (video.mode_scaled || (!video.mode_changed && display_keeps_its_mode()));
  set_gl_attributes(format);
  SDL_Window* sdl = scaled ? create_scaled_sdl_window(desc->caption, desc->width, desc->height, format)
                           : create_sdl_window(desc, SDL_WINDOW_OPENGL);
  if (!sdl) {
    // Tell a missing pixel format from a window system that makes no windows at all.
    SDL_Window* plain = SDL_CreateWindow(desc->caption, 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (plain) {
      SDL_DestroyWindow(plain);
      video.last_create_error = WINDOW_ERROR_PIXEL_FORMAT;
    }
    return nullptr;
  }
  if (scaled && (video.mode_scaled || desc->kind == WINDOW_FULLSCREEN_DESKTOP)) SDL_ShowWindow(sdl);
  *window =
      PlatformWindow{sdl, nullptr, desc->proc, desc->kind, *format, desc->width, desc->height, scaled, Stage{}, 0};
  video.last_create_error = WINDOW_ERROR_NONE;
  return window;
}

int window_create_error() { return video.last_create_error; }

void window_destroy(PlatformWindow* window) {
  if (!window || !window->sdl) return;
  gl_context_delete(window);
  PlatformMessage destroy = {PM_DESTROY, window, 0};
  if (window->proc) window->proc(window, &destroy);
  SDL_DestroyWindow(window->sdl);
  *window = PlatformWindow{};
}

void window_set_cursor_visible(int visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

unsigned gl_context_serial() { return video.context_serial; }

void gl_context_choose(int kind) { video.context_choice = context_kind(kind) ? kind : GL_CONTEXT_BEST; }

int gl_context_chosen() { return video.context_choice; }

int gl_context_kind_from_name(const char* name, int* kind) {
  for (const ContextKind& known : CONTEXT_KINDS)
    if (strcmp(known.name, name) == 0) {
      *kind = known.kind;
      return 1;
    }
  return 0;
}

const char* gl_context_kind_name(int kind) {
  const ContextKind* known = context_kind(kind);
  return known ? known->name : "best";
}

const char* gl_context_kind_title(int kind) {
  const ContextKind* known = context_kind(kind);
  return known ? known->title : "OpenGL";
}

int gl_context_create(PlatformWindow* window) {
  int tries[CONTEXT_KIND_COUNT];
  int count = context_tries(tries);
  // A kind the display cannot make falls through to the next; the attributes stay those of the
  // kind made, which SDL answers later questions about the window by.
  for (int i = 0; i < count && !window->gl; i++) {
    set_context_attributes(tries[i]);
    window->gl = SDL_GL_CreateContext(window->sdl);
  }
  if (!window->gl) {
    char what[64] = "cannot make a GL context";
    if (video.context_choice != GL_CONTEXT_BEST)
      snprintf(what, sizeof what, "cannot make an %s context", gl_context_kind_title(video.context_choice));
    set_error(what);
    return 0;
  }
  if (SDL_GL_MakeCurrent(window->sdl, window->gl) != 0) {
    set_error("cannot make the GL context current");
    return 0;
  }
  video.context_serial++;
  // The window's X visual is of depth 24, without alpha to blend by; a Wayland compositor blends by
  // the surface's alpha, and the picture's letterbox holds alpha 0.
  window->keep_opaque = on_wayland() && window_has_alpha();
  if (window->scaled && !stage_create(&window->stage, window->width, window->height, window->format.depth_bits,
                                      window->format.samples)) {
    snprintf(video.last_error, sizeof video.last_error, "the GL driver cannot scale a %d x %d picture", window->width,
             window->height);
    return 0;
  }
  return 1;
}

void gl_context_delete(PlatformWindow* window) {
  if (!window->gl) return;
  // Another window's context may be current; it stays so.
  if (SDL_GL_GetCurrentContext() == window->gl) {
    stage_delete(&window->stage);
    SDL_GL_MakeCurrent(window->sdl, nullptr);
  }
  SDL_GL_DeleteContext(window->gl);
  window->gl = nullptr;
  window->stage = Stage{};
}

void gl_swap_buffers(PlatformWindow* window) {
  // Loading presents frames before the frame loop reads messages; a window manager's answer is
  // looked at here as well.
  SDL_PumpEvents();
  keep_covering();
  if (window->stage.framebuffer) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
    stage_present(&window->stage, width, height);
  }
  if (window->keep_opaque) window_make_opaque();
  SDL_GL_SwapWindow(window->sdl);
}

void gl_swap_current_window() {
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  if (!sdl) return;
  PlatformWindow* window = window_from_sdl(SDL_GetWindowID(sdl));
  if (window)
    gl_swap_buffers(window);
  else
    SDL_GL_SwapWindow(sdl);
}

const char* gl_renderer_name() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

unsigned gl_screen_framebuffer() {
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  PlatformWindow* window = sdl ? window_from_sdl(SDL_GetWindowID(sdl)) : nullptr;
  return window ? window->stage.framebuffer : 0;
}

void* gl_proc_address(const char* name) { return SDL_GL_GetProcAddress(name); }

int message_peek(PlatformMessage* message) {
  *message = PlatformMessage{PM_NONE, nullptr, 0};
  if (video.posted_quits > 0) {
    video.posted_quits--;
    message->type = PM_QUIT;
    return 1;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  SDL_Event event;
  int polled = SDL_PollEvent(&event);
  keep_covering();
  if (!polled) return 0;
  if (event.type == SDL_QUIT) {
    message->type = PM_QUIT;
  } else if (event.type == SDL_KEYDOWN) {
    message->type = PM_KEYDOWN;
    message->window = window_from_sdl(event.key.windowID);
    message->key = virtual_key(event.key.keysym.sym);
  } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
    message->type = PM_CLOSE;
    message->window = window_from_sdl(event.window.windowID);
  }
  return 1;
}

void message_dispatch(const PlatformMessage* message) {
  PlatformWindow* window = message->window;
  if (window && window->sdl && window->proc) window->proc(window, message);
}

void message_post_quit() {
  if (video.posted_quits < MAX_POSTED) video.posted_quits++;
}

int default_window_proc(PlatformWindow* window, const PlatformMessage* message) {
  if (message->type == PM_CLOSE) window_destroy(window);
  return 0;
}
