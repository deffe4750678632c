// The start-up extension checks against the real Mesa driver, one fresh process per override:
// hiding an extension or lowering the GL version must give the exact message of that check.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The probe's first line of interest: Mesa prints its own warnings too. A fatal error ends the
// probe with the error's line on stderr.
std::string first_probe_line(const std::string& environment) {
  std::string command = environment + " " EXTENSION_PROBE " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string first;
  char line[512];
  while (pipe && fgets(line, sizeof line, pipe)) {
    std::string text(line);
    bool ours = text.rfind("VORX: Umbrafold: ", 0) == 0 || text.rfind("warning|", 0) == 0 ||
                text.rfind("antialias=", 0) == 0;
    if (ours && first.empty()) first = text;
  }
  if (pipe) pclose(pipe);
  return first;
}

// Mesa can hide only GL_ARB_multitexture on its own: hiding any other always-on extension also
// hides the rest of them, so the later checks are covered by the token matcher's unit test.
TEST(ExtensionChecks, RealDriverPassesAndAHiddenExtensionGivesItsMessage) {
  struct Case {
    const char* environment;
    const char* expected;
  } cases[] = {
      {"", "antialias=0\n"},
      {"PROBE_ANTIALIAS=1", "antialias=1\n"},
      {"MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture",
       "VORX: Umbrafold: Your display adapter does not support the required extension GL_ARB_multitexture!\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(first_probe_line(c.environment), c.expected) << c.environment;
}

}  // namespace
