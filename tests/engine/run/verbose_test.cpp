// Stderr carries errors only unless --verbose asks for the progress lines;
// the log file keeps every line either way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/run/runner.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Runs the same two log lines, one info and one error, through a sink with stderr info off and
// then on, and compares what reached stderr with what was kept in the log file.
TEST(Verbose, ProgressLinesReachStderrOnlyWhenAskedAndTheFileAlways) {
  const auto quiet = std::get<RunOptions>(ParseRunOptions({}));
  const auto loud = std::get<RunOptions>(ParseRunOptions({"--verbose"}));
  EXPECT_FALSE(quiet.verbose);
  EXPECT_TRUE(loud.verbose);

  TempDir dir;
  for (bool verbose : {false, true}) {
    const auto file = dir.path() / (verbose ? "loud.log" : "quiet.log");
    std::string err;
    {
      // The inner block ends the sink's life before the file is read back below.
      LogSink sink;
      ASSERT_TRUE(sink.OpenFile(file));
      sink.SetStderrInfo(verbose);
      testing::internal::CaptureStderr();
      sink.Write(LogLevel::Info, "UserData awake");
      sink.Write(LogLevel::Error, "a refused file");
      // Taking the captured text also ends the capture, so the next pass can start a new one.
      err = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(err.find("UserData awake") != std::string::npos, verbose) << err;
    EXPECT_NE(err.find("error: a refused file"), std::string::npos);
    std::stringstream kept;
    kept << std::ifstream(file).rdbuf();
    EXPECT_NE(kept.str().find("UserData awake"), std::string::npos);
    EXPECT_NE(kept.str().find("a refused file"), std::string::npos);
  }
}

}  // namespace
}  // namespace zen::test
