// ZEN_TEST_CLOCK, the tests' wall clock: a value that is not a plain whole
// number of seconds since 1970 stops the start with its reason.
#include <gtest/gtest.h>

#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen::test {
namespace {

TEST(TestClock, RefusesAnythingButWholeSecondsSince1970) {
  TempDir dir;
  const std::string game = BuiltProgram("zenvarra");
  struct Case {
    const char* value;
    int exit;
  };
  const Case cases[] = {{"1800000000", 0}, {"0", 0},  {"abc", 2}, {"-5", 2},
                        {"1.5", 2},        {"1e9", 2}, {"99999999999999", 2}, {"12 ", 2}};
  for (const Case& c : cases) {
    CommandResult r = RunCommand("ZEN_TEST_CLOCK='" + std::string(c.value) + "' " + game +
                                 " --headless --frames 2 --data-dir " + dir.path().string());
    EXPECT_EQ(r.exitCode, c.exit) << c.value << "\n" << r.output;
    if (c.exit != 0) {
      EXPECT_NE(r.output.find("ZEN_TEST_CLOCK: expected whole seconds since 1970"), std::string::npos) << r.output;
    }
  }
}

}  // namespace
}  // namespace zen::test
