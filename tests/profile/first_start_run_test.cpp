// The game executable from a fresh data folder, as a player meets it: it
// waits on the consent screen; answering "yes" and closing opens the loading
// bar and then the slot scene, with the first-run state stored. Each screen
// is checked on the frames the run writes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/math.h"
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

// The mean colour of a rectangle of a 480 x 800 screenshot; clear when the
// file is missing.
Color PngMean(const std::filesystem::path& file, Rect r) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  Color m = Color::Clear();
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = static_cast<int>(r.y); y < r.yMax(); ++y)
      for (int x = static_cast<int>(r.x); x < r.xMax(); ++x, ++n) {
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        sum[0] += ((p >> 16) & 0xff) / 255.0;
        sum[1] += ((p >> 8) & 0xff) / 255.0;
        sum[2] += (p & 0xff) / 255.0;
      }
    if (n) m = {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
  }
  cairo_surface_destroy(s);
  return m;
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
  out = RunGame("--headless --script " + script.string() + " --data-dir " + data.string(), &code);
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
