// Storage of the extension entry points and the whole-token extension search.
// Leans on the current context's GL_EXTENSIONS string and platform/video.h for lookups.
#include "core/gl_procs.h"

#include "platform/video.h"

#include <cstring>

PFNGLMULTITEXCOORD2FARBPROC gl_multi_tex_coord_2f_arb = nullptr;
PFNGLACTIVETEXTUREARBPROC gl_active_texture_arb = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC gl_client_active_texture_arb = nullptr;
PFNGLMULTITEXCOORD3FARBPROC gl_multi_tex_coord_3f_arb = nullptr;
PFNGLMULTITEXCOORD4FARBPROC gl_multi_tex_coord_4f_arb = nullptr;
PFNGLTEXIMAGE3DPROC gl_tex_image_3d = nullptr;

int extension_in_list(const char* extensions, const char* name) {
  if (!name || !extensions || !*extensions) return 0;
  size_t name_length = strlen(name);
  const char* token = extensions;
  for (;;) {
    size_t token_length = strcspn(token, " ");
    if (token_length == name_length && strncmp(token, name, name_length) == 0) return 1;
    token += token_length;
    if (*token == 0 || *++token == 0) return 0;
  }
}

int has_gl_extension(const char* name) {
  return extension_in_list(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void* get_gl_proc(const char* name) { return gl_proc_address(name); }
