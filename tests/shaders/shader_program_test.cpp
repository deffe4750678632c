// Building GLSL programs on the real driver: one-stage programs, explicit source lengths, the show's
// programs and their attribute locations, and the exact messages of compile, link and missing-file
// failures with the driver's own logs.
#include "gl/capabilities.h"
#include "gl/gl_procs.h"
#include "gl/pass_quad.h"
#include "render/loading_bar.h"
#include "shaders/shader_program.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const char* const FLAT_FS = "#version 110\nvoid main() { gl_FragColor = vec4(1.0, 0.5, 0.25, 1.0); }";

struct ShaderProgramTest : testing::Test {
  TempDir dir;
  void SetUp() override {
    ASSERT_TRUE(gl_test_context_open());
    set_loading_done(1);
    init_shader_entry_points();
    error_recorder_install();
  }
  std::string file(const char* name, const std::string& text) {
    std::string path = dir.file(name);
    EXPECT_TRUE(write_file(path, text));
    return path;
  }
};

GLint compile_status(GLuint shader) {
  GLint value = -1;
  gl_get_shaderiv(shader, GL_COMPILE_STATUS, &value);
  return value;
}

GLint link_status(GLuint program) {
  GLint value = -1;
  gl_get_programiv(program, GL_LINK_STATUS, &value);
  return value;
}

// A compile or a link in a forked child could wait for a driver thread the fork did not copy, so
// the child runs the test afresh.
void fatal_in_fresh_child() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// The log the driver gives for this fragment source, compiled on its own.
std::string driver_compile_log(const std::string& source) {
  GLuint shader = gl_create_shader(GL_FRAGMENT_SHADER);
  const GLchar* text = source.c_str();
  gl_shader_source(shader, 1, &text, nullptr);
  gl_compile_shader(shader);
  char log[1024] = {};
  gl_get_shader_info_log(shader, sizeof log, nullptr, log);
  return log;
}

// The log the driver gives for a program of this fragment source alone, linked.
std::string driver_link_log(const std::string& source) {
  GLuint shader = gl_create_shader(GL_FRAGMENT_SHADER);
  const GLchar* text = source.c_str();
  gl_shader_source(shader, 1, &text, nullptr);
  gl_compile_shader(shader);
  GLuint program = gl_create_program();
  gl_attach_shader(program, shader);
  gl_link_program(program);
  char log[1024] = {};
  gl_get_program_info_log(program, sizeof log, nullptr, log);
  return log;
}

TEST_F(ShaderProgramTest, FragmentOnlyProgramLinksFromAFileWithoutTrailingNewline) {
  std::string path = file("flat.fs", FLAT_FS);
  GLuint program = load_shader_program("flat", nullptr, path.c_str());
  EXPECT_EQ(link_status(program), 1);
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(ShaderProgramTest, SourceLengthIsTakenAsGivenNotUpToAZeroByte) {
  // Whatever follows the given length would be a syntax error if it were read.
  std::string source = std::string(FLAT_FS) + "@@@ not GLSL @@@";
  GLuint shader = compile_shader_stage(SHADER_FRAGMENT, "flat", source.c_str(),
                                            static_cast<int>(strlen(FLAT_FS)));
  EXPECT_NE(shader, static_cast<GLuint>(-1));
  EXPECT_EQ(compile_status(shader), 1);
  EXPECT_TRUE(recorded_texts().empty());
}

// One source serves every context kind: without a version line a stage gets the context's, so the
// dialect's own syntax compiles, and an error's line number is the source's own.
TEST_F(ShaderProgramTest, StageWithoutVersionLineGetsTheContextsPrelude) {
  fatal_in_fresh_child();
  const char* modern = "out vec4 colour;\nvoid main() { colour = vec4(0.5); }\n";
  GLuint shader = compile_shader_stage(SHADER_FRAGMENT, "modern", modern, static_cast<int>(strlen(modern)));
  EXPECT_EQ(compile_status(shader), 1);
  EXPECT_EQ(std::string(glsl_prelude()).rfind("#version 330 core\n", 0), 0u);
  const char* third_line_wrong = "out vec4 colour;\nvoid main() {\n  colour = oops;\n}\n";
  EXPECT_EXIT(compile_shader_stage(SHADER_FRAGMENT, "modern", third_line_wrong,
                                   static_cast<int>(strlen(third_line_wrong))),
              testing::ExitedWithCode(1), "Error compiling shader modern \\[FS\\]: 0:3\\(");
}

TEST_F(ShaderProgramTest, CompileErrorNamesProgramAndStageWithTheDriverLog) {
  fatal_in_fresh_child();
  const std::string broken = "#version 110\nvoid main() { gl_FragColor = vec4(1.0) +; }\n";
  std::string path = file("blurati.fs", broken);
  std::string log = driver_compile_log(broken);
  ASSERT_FALSE(log.empty());
  EXPECT_FATAL(load_shader_program("blur", nullptr, path.c_str()), "Error compiling shader blur [FS]: " + log);

  const char* vertex_error = "#version 110\nvoid main() { gl_Position = undefined_thing; }";
  EXPECT_EXIT(
      compile_shader_stage(SHADER_VERTEX, "outline", vertex_error, static_cast<int>(strlen(vertex_error))),
      testing::ExitedWithCode(1), "VORX: Umbrafold: Error compiling shader outline \\[VS\\]: .");
}

TEST_F(ShaderProgramTest, LinkErrorGivesTheProgramLog) {
  fatal_in_fresh_child();
  // Compiles, but a program needs a main to link.
  const char* no_main = "#version 110\nvec4 colour() { return vec4(1.0); }\n";
  std::string log = driver_link_log(no_main);
  ASSERT_FALSE(log.empty());
  EXPECT_FATAL(build_shader_program("lonely", nullptr, 0, no_main, static_cast<int>(strlen(no_main))),
               "Error linking shader lonely\n" + log);
}

// The file is read before the driver is asked anything, so a plain fork does.
TEST_F(ShaderProgramTest, MissingFileIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  std::string path = file("flat.fs", FLAT_FS);
  std::string missing = dir.file("absent.vs");
  EXPECT_FATAL(load_shader_program("flat", missing.c_str(), path.c_str()),
               "Couldn't find file " + missing + " (No such file or directory)");
}

TEST_F(ShaderProgramTest, TheShowsProgramsBuildFromTheirFiles) {
  load_shader_programs();
  EXPECT_TRUE(recorded_texts().empty()) << recorded_texts()[0];
  EXPECT_EQ(link_status(outline_program), 1);
  EXPECT_EQ(link_status(blur_program), 1);
  EXPECT_EQ(link_status(glow_source_program), 1);
  EXPECT_EQ(link_status(compose_program), 1);
  EXPECT_NE(outline_program, blur_program);
  struct Uniforms {
    unsigned int program;
    std::vector<const char*> names;
  };
  const Uniforms programs[] = {
      {blur_program, {"t_color", "radius", "bias", "scale"}},
      {outline_program, {"colortex", "radiusx", "radiusy", "scale", "bias", "cthru"}},
      {glow_source_program, {"picture", "tint"}},
      {compose_program, {"picture", "glow", "grain", "tint", "grain_scale", "grain_shift", "grain_alpha"}},
  };
  for (const Uniforms& p : programs)
    for (const char* uniform : p.names) EXPECT_GE(gl_get_uniform_location(p.program, uniform), 0) << uniform;
}

// The passes read their position and coordinates where the render layer's vertex arrays put them.
TEST_F(ShaderProgramTest, ThePassesTakeTheRenderLayersAttributeLocations) {
  load_shader_programs();
  auto attribute_location = reinterpret_cast<PFNGLGETATTRIBLOCATIONPROC>(get_gl_proc("glGetAttribLocation"));
  ASSERT_NE(attribute_location, nullptr);
  for (unsigned int program : {outline_program, blur_program, glow_source_program, compose_program}) {
    EXPECT_EQ(attribute_location(program, "position"), PASS_POSITION_ATTRIBUTE);
    EXPECT_EQ(attribute_location(program, "tex_coord"), PASS_COORDS_ATTRIBUTE);
  }
}

}  // namespace
