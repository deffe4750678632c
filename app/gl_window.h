// The demo's window and GL context in two stages, the extension checks, and display restore.
// Leans on platform/video.h; the GL extension entry points fetched here are used by every renderer.
#pragma once

#include "platform/video.h"

#include <GL/gl.h>
#include <GL/glext.h>

extern PlatformWindow* first_window;
extern PlatformWindow* demo_window;

extern PFNGLMULTITEXCOORD2FARBPROC gl_multi_tex_coord_2f_arb;
extern PFNGLACTIVETEXTUREARBPROC gl_active_texture_arb;
extern PFNGLCLIENTACTIVETEXTUREARBPROC gl_client_active_texture_arb;
extern PFNGLMULTITEXCOORD3FARBPROC gl_multi_tex_coord_3f_arb;
extern PFNGLMULTITEXCOORD4FARBPROC gl_multi_tex_coord_4f_arb;
extern PFNGLTEXIMAGE3DPROC gl_tex_image_3d;

// Stage 1: a window with a plain context at display mode display_mode_index; null on failure.
PlatformWindow* create_gl_window(int full, int depth_bits, const char* caption, int x, int y, WindowProc proc);
// Stage 2: extension checks and entry points, then the demo window replaces the first one.
void init_extensions();
int create_final_window(int full, int depth_bits, const char* caption, int x, int y, WindowProc proc,
                        int multisample);
// The window system has no window classes to register: this makes the window with its pixel
// format. Null after the warning "RegisterClass failed"; a missing pixel format is left to the caller.
PlatformWindow* register_and_create_window(const char* caption, int full, int x, int y,
                                           int width, int height, WindowProc proc, const PixelFormat* format);
void destroy_gl_window();

// Whole-token search of a blank-separated extension list; 0 for a null name or an empty list.
int extension_in_list(const char* extensions, const char* name);
int has_gl_extension(const char* name);
void* get_gl_proc(const char* name);
