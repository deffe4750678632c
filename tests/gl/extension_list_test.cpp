// Whole-token matching of the GL extension list.
#include "gl/gl_procs.h"

#include <gtest/gtest.h>

namespace {

// A plain substring search would fail here: GL_ARB_multi occurs inside a longer token, and an
// empty name occurs in any string, yet both must give 0. A null list or name also gives 0.
TEST(ExtensionList, MatchesWholeTokensOnly) {
  struct Case {
    const char* list;
    const char* name;
    int found;
  } cases[] = {
      {"GL_ARB_multitexture GL_EXT_foo GL_ARB_multisample", "GL_ARB_multitexture", 1},  // first token
      {"GL_ARB_multitexture GL_EXT_foo GL_ARB_multisample", "GL_ARB_multisample", 1},   // last token
      {"GL_ARB_multitexture GL_EXT_foo GL_ARB_multisample", "GL_EXT_foo", 1},           // middle
      {"GL_ARB_multisample_extra GL_EXT_foo", "GL_ARB_multisample", 0},                 // only a prefix
      {"GL_EXT_foo GL_ARB_multisample_extra", "GL_ARB_multisample", 0},
      {"GL_ARB_multisample", "GL_ARB_multi", 0},
      {"GL_EXT_foo ", "GL_EXT_foo", 1},  // trailing blank
      {"GL_EXT_foo ", "", 0},
      {"", "GL_EXT_foo", 0},
      {nullptr, "GL_EXT_foo", 0},
      {"GL_EXT_foo", nullptr, 0},
  };
  // The failure message swaps null pointers for a text, because streaming a null char pointer is
  // undefined.
  for (const Case& c : cases)
    EXPECT_EQ(extension_in_list(c.list, c.name), c.found)
        << (c.list ? c.list : "(null)") << " / " << (c.name ? c.name : "(null)");
}

}  // namespace
