// The game executable from a fresh data folder, as a player meets it: it
// waits on the consent screen; answering "yes" and closing opens the loading
// bar and then the slot scene, with the first-run state stored. Each screen
// is checked on the frames the run writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/math.h"
#include "tests/engine/test_support.h"
#include "tests/support/png.h"
#include "tests/support/process.h"

namespace zen::test {
namespace {

const std::string kGame = BuiltProgram("zenvarra");

std::string RunGame(const std::string& args, int* code) {
  CommandResult r = RunCommand(kGame + " " + args);
  *code = r.exitCode;
  return r.output;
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


// The consent question's green "yes" and red "no" buttons.
void ExpectConsentQuestion(const std::filesystem::path& png) {
  Color yes = PngMean(png, {60, 690, 30, 12});
  Color no = PngMean(png, {258, 690, 30, 12});
  EXPECT_GT(yes.g, yes.r + 0.2f) << png;
  EXPECT_GT(no.r, no.g + 0.2f) << png;
}

TEST(FirstStart, WaitsOnTheConsentScreenThenGoesThroughTheLoadingBarToTheSlotScene) {
  TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  int code = -1;
  std::string out =
      RunGame("--headless --seconds 5 --data-dir " + data.string() + " --screenshot " + (dir.path() / "wait.png").string(),
              &code);
  ASSERT_EQ(code, 0) << out;
  // Five seconds on the consent screen: no answer, no profile yet.
  ExpectConsentQuestion(dir.path() / "wait.png");
  auto waiting = Dump(data);
  EXPECT_EQ(waiting.count("result_gdpr"), 0u);
  EXPECT_EQ(waiting.count("Coins"), 0u);

  // "Yes", then close; the bar takes two seconds.
  auto shot = [&](const char* name) { return (dir.path() / name).string(); };
  std::filesystem::path script = dir.path() / "consent.zs";
  std::ofstream(script) << "at 0.3 screenshot " << shot("question.png") << "\n"
                        << "at 0.5 tap 141 706\n"
                        << "at 0.8 screenshot " << shot("answered.png") << "\n"
                        << "at 1.0 tap 240 533\n"
                        << "at 2.0 screenshot " << shot("loading.png") << "\n"
                        << "at 4.5 screenshot " << shot("slot.png") << "\n"
                        << "at 4.6 quit\n";
  out = RunGame("--headless --verbose --script " + script.string() + " --data-dir " + data.string(), &code);
  ASSERT_EQ(code, 0) << out;

  ExpectConsentQuestion(dir.path() / "question.png");
  // Answered: the question is gone and the amber close button shows.
  Color close = PngMean(dir.path() / "answered.png", {140, 536, 24, 8});
  EXPECT_GT(close.r, 0.75f);
  EXPECT_GT(close.r, close.b + 0.4f);
  Color yesGone = PngMean(dir.path() / "answered.png", {60, 690, 30, 12});
  EXPECT_LT(yesGone.g, yesGone.r + 0.2f);
  // The loading bar, about half full a second after it opened.
  Color filled = PngMean(dir.path() / "loading.png", {70, 580, 40, 10});
  Color empty = PngMean(dir.path() / "loading.png", {330, 580, 60, 10});
  EXPECT_GT(filled.r, 0.8f);
  EXPECT_LT(empty.r + empty.g, 0.5f);
  EXPECT_NE(out.find("awake"), std::string::npos) << out;  // the loading bar
  // The slot scene made the profile; its coin shows in the top bar.
  EXPECT_NE(out.find("UserData awake"), std::string::npos) << out;
  Color coin = PngMean(dir.path() / "slot.png", {46, 38, 16, 14});
  EXPECT_GT(coin.r, 0.7f);
  EXPECT_GT(coin.g, coin.b + 0.3f);

  auto s = Dump(data);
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

  // The next launch skips the question and opens the loading bar.
  out = RunGame("--headless --seconds 0.5 --data-dir " + data.string() + " --screenshot " + shot("second.png"), &code);
  ASSERT_EQ(code, 0) << out;
  Color groove = PngMean(dir.path() / "second.png", {200, 563, 80, 3});
  EXPECT_GT(groove.r + groove.g, 1.0f);  // the bar's gold rim
  Color noQuestion = PngMean(dir.path() / "second.png", {60, 690, 30, 12});
  EXPECT_LT(noQuestion.g, noQuestion.r + 0.2f);
}

}  // namespace
}  // namespace zen::test
