// Loading the show's GLSL programs from files; compiling and linking is the render layer's.
// Leans on gl/shader_program.h and gl/capabilities.h, the file helpers of core/files.h and the
// content folder of core/data_folder.h.
#include "shaders/shader_program.h"

#include "core/data_folder.h"
#include "core/errors.h"
#include "core/files.h"
#include "gl/capabilities.h"

#include <cstdlib>
#include <string>

unsigned int outline_program = 0;
unsigned int blur_program = 0;
unsigned int blur_texel_program = 0;
unsigned int glow_source_program = 0;
unsigned int compose_program = 0;

namespace {

// The whole file and its length; null (the stage is then absent) for no path.
char* read_stage(const char* path, int* length) {
  if (!path) return nullptr;
  char* text = load_file_sized(path);
  *length = last_file_size;
  return text;
}

}  // namespace

void init_shader_entry_points() {
  if (!fetch_shader_procs()) fatal_error("Your hardware doesn't support GLSL");
}

// The driver keeps its own copy of the sources once they are compiled.
unsigned int load_shader_program(const char* name, const char* vs_path, const char* fs_path) {
  return load_shader_variant(name, vs_path, fs_path, "");
}

unsigned int load_shader_variant(const char* name, const char* vs_path, const char* fs_path, const char* fs_lines) {
  int vs_length = 0;
  int fs_length = 0;
  char* vs_source = read_stage(vs_path, &vs_length);
  char* fs_source = read_stage(fs_path, &fs_length);
  std::string fs_text = fs_source ? fs_lines + std::string(fs_source, fs_length) : std::string();
  unsigned int program = build_shader_program(name, vs_source, vs_length, fs_source ? fs_text.c_str() : nullptr,
                                              static_cast<int>(fs_text.size()));
  free(vs_source);
  free(fs_source);
  return program;
}

// The passes over whole pictures share blur.vs; the blur's two programs are one file.
void load_shader_programs() {
  outline_program =
      load_shader_program("outline", data_path("glsl/outline.vs").c_str(), data_path("glsl/outline.fs").c_str());
  std::string pass_vs = data_path("glsl/blur.vs");
  std::string blur_fs = data_path("glsl/blurati.fs");
  blur_program = load_shader_program("blur", pass_vs.c_str(), blur_fs.c_str());
  blur_texel_program = load_shader_variant("blur", pass_vs.c_str(), blur_fs.c_str(), "#define TAPS_ON_TEXELS\n");
  glow_source_program = load_shader_program("glow source", pass_vs.c_str(), data_path("glsl/glow_source.fs").c_str());
  compose_program = load_shader_program("compose", pass_vs.c_str(), data_path("glsl/compose.fs").c_str());
}
