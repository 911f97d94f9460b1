// The game's internet probe setting: read from services.json or the
// environment; a bad one is named in the log and the internet taken as
// reachable.
#include "game/services/connectivity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(Connectivity, TheProbeSettingAndItsFaults) {
  struct Case {
    const char* file;  // services.json, or null for none
    const char* host;  // null: no probe
    const char* logged;
  } cases[] = {
      {nullptr, nullptr, ""},
      {R"({"connectivity": {"probe": "probe.example.org:443"}})", "probe.example.org", ""},
      {R"({"connectivity": {"probe": "probe.example.org"}})", nullptr, "connectivity.probe: \"probe.example.org\": expected host:port; ignored"},
      {R"({"connectivity": {"probe": 443}})", nullptr, "connectivity.probe: not a \"host:port\" text; ignored"},
      {R"({"connectivity": []})", nullptr, "connectivity.probe: not a \"host:port\" text"},
      {R"({"ads": {}})", nullptr, ""},
      {"not json", nullptr, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.file) std::ofstream(dir.path() / "services.json") << c.file;
    Engine engine(QuietOptions());
    engine.log().StartCapture();
    auto def = LoadConnectivitySettings(dir.path());
    ASSERT_EQ(def.has_value(), c.host != nullptr) << (c.file ? c.file : "no file");
    if (def) {
      EXPECT_EQ(def->host, c.host);
    }
    if (*c.logged) EXPECT_TRUE(engine.log().Contains(c.logged)) << engine.log().CapturedTexts().size();
    else EXPECT_TRUE(engine.log().Captured().empty()) << c.file;
  }
}

}  // namespace
}  // namespace zen::test
