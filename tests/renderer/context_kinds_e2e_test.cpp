// The real umbrafold-render on each kind of GL context: the compatibility context draws what the
// default draws, the others start and either name their driver's version or stop with a message,
// and a kind the driver cannot make ends the render with its name.
#include "renderer/png_frames.h"
#include "run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One frame, small: a moment of the box field where every pass draws.
const std::vector<std::string> ONE_FRAME = {"--size", "64x36", "--frames", "1000-1001", "--quiet"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<uint8_t> frame_pixels(const std::string& path) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  char error[256];
  EXPECT_TRUE(read_png_rgb(path.c_str(), &width, &height, &rgb, error, sizeof error)) << error;
  return rgb;
}

// The line --stats gives the driver, which names the version it made.
std::string driver_line(const std::string& out) {
  size_t start = out.find("driver: ");
  return start == std::string::npos ? "" : out.substr(start, out.find('\n', start) - start);
}

TEST(ContextKindsE2e, CompatDrawsTheDefaultsFrame) {
  TempDir dir;
  ProgramRun plain = run_renderer(with(ONE_FRAME, {"--out", dir.file("d%05d.png")}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  ProgramRun compat = run_renderer(with(ONE_FRAME, {"--gl", "compat", "--stats", "--out", dir.file("c%05d.png")}));
  ASSERT_EQ(compat.status, 0) << compat.err;
  EXPECT_EQ(frame_pixels(dir.file("c01000.png")), frame_pixels(dir.file("d01000.png")));
  EXPECT_NE(driver_line(compat.out).find("Compatibility Profile"), std::string::npos) << compat.out;
}

// Each kind names itself in the driver's version and draws.
TEST(ContextKindsE2e, CoreAndEsNameWhatTheyMade) {
  const struct {
    const char* kind;
    const char* version;
  } cases[] = {{"core", "(Core Profile)"}, {"es", "OpenGL ES 3."}};
  for (const auto& c : cases) {
    ProgramRun run = run_renderer(with(ONE_FRAME, {"--gl", c.kind, "--stats", "--out", "/dev/null"}));
    ASSERT_EQ(run.status, 0) << c.kind << ": " << run.err;
    EXPECT_NE(driver_line(run.out).find(c.version), std::string::npos) << c.kind << ": " << run.out;
  }
}

// The whole show at a small size and one frame a second, with Mesa reporting every call it
// refuses: the layer asks nothing of core or ES that they do not have.
TEST(ContextKindsE2e, TheWholeShowMakesNoGlErrorOnCoreOrEs) {
  for (const char* kind : {"core", "es"}) {
    ProgramRun run =
        run_renderer({"--size", "64x36", "--fps", "1", "--gl", kind, "--quiet", "--out", "/dev/null"}, {"MESA_DEBUG=1"});
    EXPECT_EQ(run.status, 0) << kind << ": " << run.err;
    EXPECT_EQ(run.err.find("Mesa: "), std::string::npos) << kind << ": " << run.err;
  }
}

// What the driver was asked, call by call, names none of the fixed-function pipeline: no immediate
// mode, matrix or attribute stacks, texture environments, client arrays, display lists, fog, alpha
// test, lights or texture generation, and no GL_QUADS, GL_POLYGON or GL_CLAMP.
TEST(ContextKindsE2e, ATraceOnCoreAndEsHoldsNoFixedFunctionCall) {
  if (run_program({"apitrace", "help"}).status != 0) GTEST_SKIP() << "apitrace is not installed";
  const char* const FIXED_FUNCTION[] = {
      "glBegin(", "glVertex2", "glVertex3", "glMatrixMode(", "glLoadMatrix", "glPushMatrix(", "glPushAttrib(",
      "glPushClientAttrib(", "glTexEnv", "glCallList(", "glNewList(", "glEnableClientState(", "glVertexPointer(",
      "glColorPointer(", "glTexCoordPointer(", "glFog", "glAlphaFunc(", "glLight", "glMaterial", "glTexGen",
      "glColor4", "glOrtho(", "glFrustum(", "glLoadIdentity(", "GL_QUADS", "GL_POLYGON,", "GL_POLYGON)", "GL_CLAMP,",
      "GL_CLAMP)",
  };

  TempDir dir;
  for (const char* kind : {"core", "es"}) {
    const std::string trace = dir.file(std::string(kind) + ".trace");
    ProgramRun traced = run_program(
        with({"apitrace", "trace", "--api", "gl", "-o", trace, renderer_path()}, with(ONE_FRAME, {"--gl", kind, "--out", "/dev/null"})));
    ASSERT_EQ(traced.status, 0) << kind << ": " << traced.err;
    ProgramRun dump = run_program({"apitrace", "dump", "--call-nos=no", "--color=never", trace});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("glDrawElements"), std::string::npos) << kind << ": the trace holds no draw";
    for (const char* name : FIXED_FUNCTION) {
      size_t at = dump.out.find(name);
      EXPECT_EQ(at, std::string::npos) << kind << ": " << dump.out.substr(at == std::string::npos ? 0 : at, 120);
    }
  }
}

// Mesa told to offer ES 2.0 at most stands for a display without ES 3.0.
TEST(ContextKindsE2e, AKindTheDisplayCannotMakeIsNamed) {
  ProgramRun run =
      run_renderer(with(ONE_FRAME, {"--gl", "es", "--out", "/dev/null"}), {"MESA_GLES_VERSION_OVERRIDE=2.0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("umbrafold-render: cannot make an OpenGL ES 3.0 context: ", 0), 0u) << run.err;
}

}  // namespace
