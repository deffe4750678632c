// Display modes, windows, GL contexts and the message queue over SDL2.
// Leans on SDL2's video subsystem; the only file that knows SDL windows exist.
#include "platform/video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct PlatformWindow {
  SDL_Window* sdl;
  SDL_GLContext gl;
  WindowProc proc;
  int kind;
};

namespace {

constexpr int MAX_WINDOWS = 4;
constexpr int MAX_POSTED = 16;

PlatformWindow window_table[MAX_WINDOWS];
DisplayModeSource mode_source = nullptr;
SDL_DisplayMode changed_mode;
int mode_changed = 0;
int last_create_error = WINDOW_ERROR_NONE;
char init_error[256];
// Quit messages posted by the program wait here, ahead of the window system's events.
int posted_quits = 0;

PlatformWindow* window_from_sdl(Uint32 id) {
  SDL_Window* sdl = SDL_GetWindowFromID(id);
  for (PlatformWindow& window : window_table)
    if (window.sdl && window.sdl == sdl) return &window;
  return nullptr;
}

PlatformWindow* window_slot() {
  for (PlatformWindow& window : window_table)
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
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// SDL switches the display when a full-screen window shows and switches it back when the last one
// goes; a window that shows at the mode already set changes nothing.
SDL_Window* create_sdl_window(const WindowDesc* desc, Uint32 flags) {
  int framed = desc->kind == WINDOW_FRAMED;
  int x = framed ? desc->x : 0;
  int y = framed ? desc->y : 0;
  SDL_Window* sdl = SDL_CreateWindow(desc->caption, x, y, desc->width, desc->height,
                                     flags | SDL_WINDOW_HIDDEN | (framed ? 0 : SDL_WINDOW_BORDERLESS));
  if (!sdl) return nullptr;
  if (desc->kind == WINDOW_FULLSCREEN_DESKTOP) SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (desc->kind == WINDOW_FULLSCREEN) {
    if (!mode_changed) return sdl;
    SDL_SetWindowDisplayMode(sdl, &changed_mode);
    SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN);
  }
  SDL_ShowWindow(sdl);
  return sdl;
}

// SDL records a display's mode only after the window system accepted the change.
int display_is_at(const SDL_DisplayMode* wanted) {
  SDL_DisplayMode current;
  if (SDL_GetCurrentDisplayMode(0, &current) != 0) return 0;
  return current.w == wanted->w && current.h == wanted->h && current.refresh_rate == wanted->refresh_rate;
}

// Shows the full-screen windows that wait for the switch; showing them switches the display.
int switch_full_screen_windows() {
  int result = DISPLAY_CHANGE_SUCCESSFUL;
  for (PlatformWindow& window : window_table) {
    if (!window.sdl || window.kind != WINDOW_FULLSCREEN) continue;
    if (SDL_SetWindowDisplayMode(window.sdl, &changed_mode) != 0 ||
        SDL_SetWindowFullscreen(window.sdl, SDL_WINDOW_FULLSCREEN) != 0)
      result = DISPLAY_CHANGE_FAILED;
    SDL_ShowWindow(window.sdl);
  }
  return result;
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
  const char* name = SDL_GetDisplayName(0);
  snprintf(mode->device_name, sizeof mode->device_name, "%s", name ? name : "display");
  mode->width = sdl_mode.w;
  mode->height = sdl_mode.h;
  mode->bits_per_pixel = SDL_BYTESPERPIXEL(sdl_mode.format) * 8;
  mode->refresh_rate = sdl_mode.refresh_rate;
  return 1;
}

int is_headless_driver(const char* driver) {
  return driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
}

}  // namespace

int video_init() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return 1;
  // A window closed by the user becomes a destroy message; the program decides when to quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    snprintf(init_error, sizeof init_error, "cannot open a display: %s", SDL_GetError());
  } else if (!getenv("SDL_VIDEODRIVER") && is_headless_driver(SDL_GetCurrentVideoDriver())) {
    // SDL falls back to drivers that show nothing; a user who started the program wants to see it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    snprintf(init_error, sizeof init_error, "cannot open a display: DISPLAY is not set");
  } else {
    return 1;
  }
  fprintf(stderr, "%s\n", init_error);
  return 0;
}

const char* video_error() { return init_error; }

int video_is_headless() { return SDL_WasInit(SDL_INIT_VIDEO) && is_headless_driver(SDL_GetCurrentVideoDriver()); }

void display_mode_set_source(DisplayModeSource source) { mode_source = source; }

int display_mode_get(int index, DisplayMode* mode) {
  return mode_source ? mode_source(index, mode) : real_display_mode(index, mode);
}

int display_mode_change(const DisplayMode* mode) {
  if (!video_init()) return DISPLAY_CHANGE_FAILED;
  SDL_DisplayMode wanted = {0, mode->width, mode->height, mode->refresh_rate, nullptr};
  SDL_DisplayMode closest;
  if (!SDL_GetClosestDisplayMode(0, &wanted, &closest)) return DISPLAY_CHANGE_BADMODE;
  if (getenv("UMBRAFOLD_REFUSE_DISPLAY_CHANGE")) return DISPLAY_CHANGE_FAILED;
  changed_mode = closest;
  mode_changed = 1;
  int result = switch_full_screen_windows();
  if (!display_is_at(&changed_mode)) result = DISPLAY_CHANGE_FAILED;
  return result;
}

int display_mode_restore() {
  if (!mode_changed) return DISPLAY_CHANGE_SUCCESSFUL;
  mode_changed = 0;
  int result = DISPLAY_CHANGE_SUCCESSFUL;
  for (PlatformWindow& window : window_table)
    if (window.sdl && window.kind == WINDOW_FULLSCREEN && SDL_SetWindowFullscreen(window.sdl, 0) != 0)
      result = DISPLAY_CHANGE_FAILED;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || !display_is_at(&desktop)) result = DISPLAY_CHANGE_FAILED;
  return result;
}

PlatformWindow* window_create(const WindowDesc* desc, const PixelFormat* format) {
  last_create_error = WINDOW_ERROR_WINDOW;
  PlatformWindow* window = window_slot();
  if (!window || !video_init()) return nullptr;
  set_gl_attributes(format);
  SDL_Window* sdl = create_sdl_window(desc, SDL_WINDOW_OPENGL);
  if (!sdl) {
    // Tell a missing pixel format from a window system that makes no windows at all.
    SDL_Window* plain = SDL_CreateWindow(desc->caption, 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (plain) {
      SDL_DestroyWindow(plain);
      last_create_error = WINDOW_ERROR_PIXEL_FORMAT;
    }
    return nullptr;
  }
  *window = PlatformWindow{sdl, nullptr, desc->proc, desc->kind};
  last_create_error = WINDOW_ERROR_NONE;
  return window;
}

int window_create_error() { return last_create_error; }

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

int gl_context_create(PlatformWindow* window) {
  window->gl = SDL_GL_CreateContext(window->sdl);
  if (!window->gl) return 0;
  return SDL_GL_MakeCurrent(window->sdl, window->gl) == 0;
}

void gl_context_delete(PlatformWindow* window) {
  if (!window->gl) return;
  // Another window's context may be current; it stays so.
  if (SDL_GL_GetCurrentContext() == window->gl) SDL_GL_MakeCurrent(window->sdl, nullptr);
  SDL_GL_DeleteContext(window->gl);
  window->gl = nullptr;
}

void gl_swap_buffers(PlatformWindow* window) { SDL_GL_SwapWindow(window->sdl); }

void gl_swap_current_window() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window) SDL_GL_SwapWindow(window);
}

void* gl_proc_address(const char* name) { return SDL_GL_GetProcAddress(name); }

int message_peek(PlatformMessage* message) {
  *message = PlatformMessage{PM_NONE, nullptr, 0};
  if (posted_quits > 0) {
    posted_quits--;
    message->type = PM_QUIT;
    return 1;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  SDL_Event event;
  if (!SDL_PollEvent(&event)) return 0;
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
  if (posted_quits < MAX_POSTED) posted_quits++;
}

int default_window_proc(PlatformWindow* window, const PlatformMessage* message) {
  if (message->type == PM_CLOSE) window_destroy(window);
  return 0;
}
