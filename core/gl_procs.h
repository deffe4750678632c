// The GL extension test and the extension entry points every renderer calls through.
// Leans on the platform video layer's proc lookup; the pointers are fetched once by the window set-up.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

extern PFNGLMULTITEXCOORD2FARBPROC gl_multi_tex_coord_2f_arb;
extern PFNGLACTIVETEXTUREARBPROC gl_active_texture_arb;
extern PFNGLCLIENTACTIVETEXTUREARBPROC gl_client_active_texture_arb;
extern PFNGLMULTITEXCOORD3FARBPROC gl_multi_tex_coord_3f_arb;
extern PFNGLMULTITEXCOORD4FARBPROC gl_multi_tex_coord_4f_arb;
extern PFNGLTEXIMAGE3DPROC gl_tex_image_3d;

// Whole-token search of a blank-separated extension list; 0 for a null name or an empty list.
int extension_in_list(const char* extensions, const char* name);
int has_gl_extension(const char* name);
void* get_gl_proc(const char* name);
