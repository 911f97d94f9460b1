// The game executable from a fresh data folder: it waits on the consent
// screen, and a player who answers and continues reaches the slot scene with
// the first-run state stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

const std::string kGame = std::string(ZEN_BINARY_DIR) + "/zenvarra";

std::string RunGame(const std::string& args, int* code) {
  std::string out;
  FILE* p = popen((kGame + " " + args + " 2>&1").c_str(), "r");
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  *code = WEXITSTATUS(pclose(p));
  return out;
}

// key -> "type value" from --dump-prefs.
std::map<std::string, std::string> Dump(const std::filesystem::path& dir) {
  int code = 0;
  std::istringstream in(RunGame("--dump-prefs --data-dir " + dir.string(), &code));
  std::map<std::string, std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string rest = line.substr(tab + 1);
    rest[rest.find('\t')] = ' ';
    out[line.substr(0, tab)] = rest;
  }
  return out;
}

TEST(FirstStart, WaitsOnTheConsentScreenThenReachesTheSlotScene) {
  TempDir dir;
  int code = -1;
  std::string out = RunGame("--headless --seconds 5 --data-dir " + dir.path().string(), &code);
  ASSERT_EQ(code, 0) << out;
  // Five seconds on the consent screen: no answer, no profile yet.
  auto waiting = Dump(dir.path());
  EXPECT_EQ(waiting.count("result_gdpr"), 0u);
  EXPECT_EQ(waiting.count("Coins"), 0u);

  // Yes, then continue; the bar takes two seconds.
  std::filesystem::path script = dir.path() / "consent.zs";
  std::ofstream(script) << "at 0.5 tap 141 706\nat 1.0 tap 240 533\nat 4.5 quit\n";
  out = RunGame("--headless --script " + script.string() + " --data-dir " + dir.path().string(), &code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("awake"), std::string::npos) << out;        // the loading bar
  EXPECT_NE(out.find("UserData awake"), std::string::npos) << out;  // the slot scene made the profile

  auto s = Dump(dir.path());
  EXPECT_EQ(s["result_gdpr"], "int 1");
  EXPECT_EQ(s["result_gdpr_sdk"], "int 1");
  EXPECT_EQ(s["Coins"], "float 500");
  EXPECT_EQ(s["Level"], "int 1");
  EXPECT_EQ(s["Experience"], "float 0");
  EXPECT_EQ(s["LastLevelExperience"], "float 0");
  EXPECT_EQ(s["ExperienceToLevel"], "float 1000");
  EXPECT_EQ(s["BonusGame"], "int 5");
  EXPECT_EQ(s["InterstitialCounter"], "int 0");
  EXPECT_EQ(s["ReviewCounter"], "int 2");
  EXPECT_EQ(s["rateUsCounter"], "int 1");
  EXPECT_EQ(s["JokerBr"], "int 1");
  ASSERT_EQ(s["LastFreeBonus"].rfind("string -", 0), 0u) << s["LastFreeBonus"];
}

}  // namespace
}  // namespace zen::test
