// Fuzzes the shader loader's file handling without a GL context: both shader files come from the
// input (or are missing), and a stand-in driver checks that each stage receives exactly the file's
// bytes with their length, fails compiles and links on request and answers with a log from the
// input. Leans on shaders/shader_program.h, whose entry points are plain pointers.
#include "fuzz_support.h"

#include "gl/gl_procs.h"
#include "shaders/shader_program.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

enum InputFlags {
  HAS_VERTEX = 1,
  HAS_FRAGMENT = 2,
  VERTEX_MISSING = 4,
  FRAGMENT_MISSING = 8,
  VERTEX_FAILS = 16,
  FRAGMENT_FAILS = 32,
  LINK_FAILS = 64,
};

constexpr GLuint PROGRAM = 1000;

struct FakeDriver {
  int flags;
  std::string expected[2];  // vertex, fragment file bytes
  std::string log;
  std::vector<GLenum> types;  // shader handle - 1 -> stage type
  std::vector<int> compiled;
};

FakeDriver driver;

int stage_index(GLenum type) { return type == GL_VERTEX_SHADER ? 0 : 1; }

GLuint APIENTRY create_shader(GLenum type) {
  driver.types.push_back(type);
  driver.compiled.push_back(0);
  return static_cast<GLuint>(driver.types.size());
}

// The file's bytes come last, after the render layer's prelude unless they open with a version line.
void APIENTRY shader_source(GLuint shader, GLsizei count, const GLchar* const* sources, const GLint* lengths) {
  fuzz_require((count == 1 || count == 2) && lengths && lengths[count - 1] >= 0, "the file with an explicit length");
  // Reading every byte lets the address checker see a length longer than the buffer.
  std::string source(sources[count - 1], lengths[count - 1]);
  bool versioned = source.compare(0, 8, "#version") == 0 || source.find("\n#version") != std::string::npos;
  fuzz_require((count == 2) != (versioned || source.empty()), "the prelude is missing or doubled");
  fuzz_require(source == driver.expected[stage_index(driver.types[shader - 1])], "the stage is not the file");
}

void APIENTRY compile_shader(GLuint shader) {
  int fails = stage_index(driver.types[shader - 1]) == 0 ? VERTEX_FAILS : FRAGMENT_FAILS;
  driver.compiled[shader - 1] = !(driver.flags & fails);
}

GLuint APIENTRY create_program() { return PROGRAM; }

void APIENTRY attach_shader(GLuint program, GLuint shader) {
  fuzz_require(program == PROGRAM, "attached to another program");
  fuzz_require(shader >= 1 && shader <= driver.types.size() && driver.compiled[shader - 1], "a bad shader attached");
}

void APIENTRY link_program(GLuint program) { fuzz_require(program == PROGRAM, "linked another program"); }

void APIENTRY get_shader_parameter(GLuint shader, GLenum, GLint* value) { *value = driver.compiled[shader - 1]; }

void APIENTRY get_program_parameter(GLuint, GLenum, GLint* value) { *value = !(driver.flags & LINK_FAILS); }

// As a driver does: at most max_length - 1 bytes and a terminator.
void APIENTRY get_info_log(GLuint, GLsizei max_length, GLsizei* length, GLchar* log) {
  size_t n = driver.log.size() < static_cast<size_t>(max_length - 1) ? driver.log.size() : max_length - 1;
  memcpy(log, driver.log.data(), n);
  log[n] = 0;
  if (length) *length = static_cast<GLsizei>(n);
}

void install_driver() {
  gl_create_shader = create_shader;
  gl_shader_source = shader_source;
  gl_compile_shader = compile_shader;
  gl_create_program = create_program;
  gl_attach_shader = attach_shader;
  gl_link_program = link_program;
  gl_get_shaderiv = get_shader_parameter;
  gl_get_programiv = get_program_parameter;
  gl_get_shader_info_log = get_info_log;
  gl_get_program_info_log = get_info_log;
}

// Takes up to `count` bytes from the front of the input.
std::string take(const uint8_t** data, size_t* size, size_t count) {
  if (count > *size) count = *size;
  std::string bytes(reinterpret_cast<const char*>(*data), count);
  *data += count;
  *size -= count;
  return bytes;
}

// A present stage's path: the input's file, or one that does not exist; null when absent.
const char* stage_path(int present, int missing, const char* name, const std::string& bytes) {
  if (!(driver.flags & present)) return nullptr;
  if (driver.flags & missing) return "/nonexistent/umbrafold-fuzz/shader";
  return fuzz_input_file(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Whether the input asks for a missing file, a failed compile or a failed link.
bool failure_asked() {
  const int present[2] = {HAS_VERTEX, HAS_FRAGMENT}, missing[2] = {VERTEX_MISSING, FRAGMENT_MISSING},
            fails[2] = {VERTEX_FAILS, FRAGMENT_FAILS};
  for (int i = 0; i < 2; i++)
    if ((driver.flags & present[i]) && (driver.flags & (missing[i] | fails[i]))) return true;
  return (driver.flags & LINK_FAILS) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  install_driver();
  fuzz_quiet_errors();
  driver = FakeDriver{};
  driver.flags = data[0];
  size_t vertex_size = data[1] | data[2] << 8;
  data += 3;
  size -= 3;
  driver.expected[0] = take(&data, &size, vertex_size);
  size_t log_size = size > 0 ? data[0] : 0;
  take(&data, &size, 1);
  driver.log = take(&data, &size, log_size);
  driver.expected[1] = take(&data, &size, size);
  const char* vertex = stage_path(HAS_VERTEX, VERTEX_MISSING, "stage.vs", driver.expected[0]);
  const char* fragment = stage_path(HAS_FRAGMENT, FRAGMENT_MISSING, "stage.fs", driver.expected[1]);
  GLuint program = load_shader_program("fuzz%s%n", vertex, fragment);
  // Every failure is fatal: the program comes back only when nothing failed.
  fuzz_require(program == PROGRAM, "the program handle is lost");
  fuzz_require(!failure_asked(), "a failure that was not fatal");
  return 0;
}
