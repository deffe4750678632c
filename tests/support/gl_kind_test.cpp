// The kind of context a GL test runs on, from its parameter when it has one.
// Leans on GoogleTest's record of the running test.
#include "support/gl_kind_test.h"

int GlKindTest::context_kind() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return test && test->value_param() ? GetParam() : GL_CONTEXT_COMPAT;
}

std::string gl_kind_test_name(const testing::TestParamInfo<int>& info) { return gl_context_kind_name(info.param); }
