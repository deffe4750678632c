// Display, window, GL-context and message-queue layer: what the shell needs from the window system.
// Contract only; video_sdl.cpp implements it over SDL2. No SDL type crosses this header.
//
// Guarantees:
// - display_mode_get enumerates the primary display's modes by index (-1 = current desktop mode);
//   bits_per_pixel counts bytes per pixel x 8, so a depth-24 mode stored in 4 bytes reports 32;
//   device_name is empty when the display has no name.
// - display_mode_change switches the display to the closest listed mode through the full-screen
//   windows that exist, which wait hidden for it and have no GL context yet; a full-screen window
//   made while the mode is changed keeps it. display_mode_restore, called once those windows are
//   gone, brings the desktop mode back. Both return DISPLAY_CHANGE_* codes judged by the mode the
//   display reports afterwards, not by what was asked; restoring when nothing was changed succeeds.
// - Where the display cannot take the mode (a Wayland compositor, Xwayland, or a refused switch)
//   the full-screen windows cover the desktop instead, and what the program draws at the mode's
//   size is scaled uniformly, as large as fits and centred between black bands, as a monitor set to
//   keep the aspect shows a mode it is sent. On a compositor
//   this is the normal way and the change succeeds; a refused switch still returns its failure
//   (the reason in video_error()) although the windows are then shown scaled.
// - window_create makes a window with a GL-capable surface of the requested format, shown at once,
//   except that a full-screen window made while the desktop mode is in place waits hidden for
//   display_mode_change, and a WINDOW_HIDDEN one is never shown. On failure it returns null and
//   tells why through window_create_error.
// - gl_context_create makes the kind gl_context_choose asked for: a forced kind or nothing, and
//   with GL_CONTEXT_BEST the first kind of a fixed preference order the display can make. What
//   was made is the driver's to say (its version string and profile mask).
// - window_destroy deletes the window's GL context and delivers PM_DESTROY to the window's procedure
//   before the window goes away.
// - A presented window is opaque to its compositor, whatever alpha the program left in it.
// - message_peek never blocks: it removes and returns one waiting message, or returns 0.
#pragma once

struct PlatformWindow;

struct DisplayMode {
  char device_name[32];
  int width;
  int height;
  int bits_per_pixel;
  int refresh_rate;
};

enum DisplayChangeResult {
  DISPLAY_CHANGE_SUCCESSFUL = 0,
  DISPLAY_CHANGE_RESTART = 1,
  DISPLAY_CHANGE_FAILED = -1,
  DISPLAY_CHANGE_BADMODE = -2,
  DISPLAY_CHANGE_NOTUPDATED = -3,
  DISPLAY_CHANGE_BADFLAGS = -4,
};

// Starts the window system; 0 and a reason in video_error() when there is no display.
int video_init();
// Why the last of video_init, display_mode_change or gl_context_create failed; for a forced
// context kind the text names it ("cannot make an OpenGL ES 3.0 context: ...").
const char* video_error();
// Whether the started window system shows nothing (SDL's offscreen or dummy driver).
int video_is_headless();

// Replaces the real display-mode source, for tests of mode lists; null restores the real one.
typedef int (*DisplayModeSource)(int index, DisplayMode* mode);
void display_mode_set_source(DisplayModeSource source);
int display_mode_get(int index, DisplayMode* mode);
// Test seam: with UMBRAFOLD_REFUSE_DISPLAY_CHANGE in the environment every switch is refused with
// DISPLAY_CHANGE_FAILED, as a display that rejects the mode would, so tests on a real server can
// see the failure path.
int display_mode_change(const DisplayMode* mode);
int display_mode_restore();

struct PixelFormat {
  int color_bits;
  int alpha_bits;
  int depth_bits;
  int stencil_bits;
  int double_buffer;
  int accelerated;
  int samples;  // 0 = no multisampling
};

enum PlatformMessageType { PM_NONE, PM_KEYDOWN, PM_CLOSE, PM_DESTROY, PM_QUIT };

struct PlatformMessage {
  int type;
  PlatformWindow* window;
  int key;  // PM_KEYDOWN: virtual-key code (0x13 Pause, 0x1B Escape, 0x21 Page Up, 0x22 Page Down, 0x24 Home)
};

typedef int (*WindowProc)(PlatformWindow* window, const PlatformMessage* message);

enum WindowKind {
  WINDOW_FRAMED,              // a client area of width x height at (x, y)
  WINDOW_FULLSCREEN,          // borderless at (0, 0) at the changed display mode's size
  WINDOW_FULLSCREEN_DESKTOP,  // borderless over the whole screen at the desktop mode, no mode change
  WINDOW_HIDDEN,              // never shown: a GL context to look at before the shown window is made
};

struct WindowDesc {
  const char* caption;
  int kind;  // WindowKind
  int x, y, width, height;
  WindowProc proc;
};

enum WindowCreateError { WINDOW_ERROR_NONE, WINDOW_ERROR_WINDOW, WINDOW_ERROR_PIXEL_FORMAT };

PlatformWindow* window_create(const WindowDesc* desc, const PixelFormat* format);
int window_create_error();
void window_destroy(PlatformWindow* window);
void window_set_cursor_visible(int visible);

// The kinds of GL context a window can get: the compatibility profile, a 3.3 core profile or
// OpenGL ES 3.0. GL_CONTEXT_BEST leaves the choice to the display.
enum GlContextKind { GL_CONTEXT_BEST, GL_CONTEXT_COMPAT, GL_CONTEXT_CORE, GL_CONTEXT_ES };
// The kind later windows and contexts are made for; GL_CONTEXT_BEST until chosen.
void gl_context_choose(int kind);
int gl_context_chosen();
// The kind a command-line name ("compat", "core", "es") stands for; 0 for any other text.
int gl_context_kind_from_name(const char* name, int* kind);
// The command-line name of a kind; "best" for GL_CONTEXT_BEST, which has none.
const char* gl_context_kind_name(int kind);
// The kind as users know it: "OpenGL ES 3.0" (plain "OpenGL" for GL_CONTEXT_BEST).
const char* gl_context_kind_title(int kind);

// GL context of a window, of the chosen kind; 0 on failure.
int gl_context_create(PlatformWindow* window);
void gl_context_delete(PlatformWindow* window);
// Counts the contexts made so far: what the render layer keeps per context (buffers, programs) is
// made afresh when the count moves.
unsigned gl_context_serial();
// Presents the window; a scaled window's picture is scaled onto the screen first.
void gl_swap_buffers(PlatformWindow* window);
// Presents the window whose context is current (nothing when none is).
void gl_swap_current_window();
void* gl_proc_address(const char* name);
// The name of the renderer that draws for the current context. A browser masks it behind its own
// ("WebKit WebGL"); there it is the name its debug extension gives, where the browser offers it.
const char* gl_renderer_name();
// The GL framebuffer that stands for the current context's window: 0, or a scaled window's
// framebuffer of the mode's size.
unsigned gl_screen_framebuffer();
// Swap interval of the current context: with sync, adaptive (-1) where the driver offers it, else
// every vertical blank (1); without, 0. Returns the interval in effect afterwards, 0 when the
// driver refused.
int gl_set_swap_interval(int sync);
int gl_swap_interval();

int message_peek(PlatformMessage* message);
void message_dispatch(const PlatformMessage* message);
void message_post_quit();
// What the window system does with a message the program has handled: a close request destroys
// the window. Returns 0.
int default_window_proc(PlatformWindow* window, const PlatformMessage* message);
