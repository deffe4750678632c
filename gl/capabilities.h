// What the driver offers: extensions by name, entry points by name, the shader entry points, the
// kind of context and the GLSL prelude that goes with it.
// Leans on nothing; gl/gl_procs.cpp looks the entry points up.
#pragma once

// Whole-token search of a blank-separated extension list; 0 for a null name or an empty list.
int extension_in_list(const char* extensions, const char* name);
int has_gl_extension(const char* name);
void* get_gl_proc(const char* name);

// Whether the driver links GLSL programs: a driver that has the link entry point has the rest of
// the shader entry points (GL 2.0's names, which every core and ES 3 context has too).
bool fetch_shader_procs();

// The kind of the current context: OpenGL's compatibility or core profile, or OpenGL ES. Asked of
// the driver on every call: tests make contexts of every kind in one process.
enum GlKind { GL_KIND_COMPAT, GL_KIND_CORE, GL_KIND_ES };
GlKind current_gl_kind();
// Whether the current context runs the render layer's programs: GLSL 3.30 on a desktop context,
// OpenGL ES 3.0 on an ES one.
bool render_layer_supported();
// The lines that open every GLSL stage of the render layer on the current context: the version
// (330 core, or 300 es) and, on ES, high precision, so one source serves all context kinds; and
// texture_clamped(sampler, coords), GL_CLAMP's linear filter on a sampler clamped to the edge.
const char* glsl_prelude();
