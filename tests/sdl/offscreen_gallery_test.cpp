// The gallery drawn offscreen with the software renderer, checked against
// tolerances where its pieces stand (never byte for byte), and the
// --screenshot option and script step end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/scenes/gallery.h"
#include "game/scenes/register_scenes.h"
#include "tests/engine/test_support.h"
#include "tests/support/png.h"
#include "tests/support/process.h"

namespace zen::test {
namespace {

// Looks at the Gallery scene in two ways. The GalleryRender tests build an engine in process, step
// it three times, draw it offscreen and compare mean or single-pixel colours at reference
// coordinates, at scale 1 and again at 2. The Screenshot and Window tests run the built program
// instead and judge it by its exit code, its output and the PNG files it leaves.
struct Rgb {
  float r, g, b;
};

// The float parameter is the render scale. Tests give positions in the 480 x 800 reference space,
// so the same numbers serve at both scales.
class GalleryRender : public ::testing::TestWithParam<float> {
 protected:
  // The art's start scale is set before anything is installed or loaded, and the renderer gets the
  // same scale, so pictures and target match. The renderer comes after the scene because it takes
  // its size from the engine. A failed ASSERT here makes the framework skip the test body.
  void SetUp() override {
    engine_ = std::make_unique<Engine>(QuietOptions());
    ArtModule::SetStartScale(*engine_, GetParam());
    backend_.Attach(*engine_);
    InstallPresentation(*engine_);
    InstallGame(*engine_);
    ASSERT_TRUE(engine_->LoadSceneNow(kGalleryScene));
    for (int i = 0; i < 3; ++i) engine_->Step();
    offscreen_ = std::make_unique<OffscreenRenderer>(backend_.Fonts(), engine_->ScreenSize(), GetParam());
    ASSERT_TRUE(offscreen_->Ok());
    ASSERT_TRUE(offscreen_->Render(*engine_));
  }
  // The renderer goes before the engine it drew. backend_, whose fonts the renderer was given, is
  // a plain member and outlives both.
  void TearDown() override {
    offscreen_.reset();
    engine_.reset();
  }
  Color Mean(Rect r) const { return offscreen_->MeanColor(r); }
  // A pixel given in reference coordinates.
  Color At(float x, float y) const {
    // PixelAt takes target pixels, so the scaling is done here: at scale 2 the point (10, 12)
    // reads pixel (20, 24). Mean passes its rectangle on in reference units.
    float s = offscreen_->Scale();
    return offscreen_->PixelAt(static_cast<int>(x * s), static_cast<int>(y * s));
  }

  HeadlessBackend backend_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

TEST_P(GalleryRender, TargetHasTheReferenceSizeTimesTheScale) {
  EXPECT_EQ(offscreen_->Width(), static_cast<int>(480 * GetParam()));
  EXPECT_EQ(offscreen_->Height(), static_cast<int>(800 * GetParam()));
}

TEST_P(GalleryRender, ButtonsShowTheirColours) {
  struct Case {
    float x;
    int dominant;  // 0 red, 1 green, 2 blue
  } cases[] = {{88, 1}, {240, 2}, {392, 0}};
  for (const Case& c : cases) {
    // For the button at 88 this averages x 48 to 128 and y 104 to 118. The expected channel must
    // beat both others by 0.15, so a grey or white strip fails.
    Color m = Mean({c.x - 40, 104, 80, 14});
    float ch[3] = {m.r, m.g, m.b};
    for (int k = 0; k < 3; ++k) {
      if (k == c.dominant) continue;
      EXPECT_GT(ch[c.dominant], ch[k] + 0.15f) << "button at x=" << c.x << " channel " << k;
    }
  }
}

TEST_P(GalleryRender, TitleIsDrawnInGoldOverTheDarkBackdrop) {
  Color title = Mean({100, 18, 280, 32});
  Color empty = Mean({434, 290, 40, 50});  // right of the card: backdrop only
  // Gold is strong in red and green together, so their sum is compared and blue is left out.
  EXPECT_GT(title.r + title.g, empty.r + empty.g + 0.3f);
  EXPECT_GT(empty.b, empty.g);  // the purple backdrop, not the clear colour
}

TEST_P(GalleryRender, WheelSegmentsSurroundAGoldHub) {
  Vec2 c = GalleryLayout::kWheelCenter;
  Color hub = At(c.x, c.y + 12);
  EXPECT_GT(hub.r, 0.6f);
  EXPECT_GT(hub.g, 0.4f);
  // Red and green alone would let a white hub pass; blue below green makes it gold.
  EXPECT_LT(hub.b, hub.g);
  // Halfway out, every direction shows a segment face, red and yellow by turns.
  int red = 0, yellow = 0;
  for (int i = 0; i < 16; ++i) {
    // Steps of 22.5 degrees: i = 0 points right and, with y growing downwards, i = 4 points
    // straight down.
    float a = i * 2 * kPi / 16;  // segment centres
    Color s = At(c.x + std::cos(a) * 70, c.y + std::sin(a) * 70);
    EXPECT_GT(s.r, 0.6f) << "direction " << i;
    if (s.g < 0.4f) ++red;
    if (s.g > 0.6f && s.b < 0.5f) ++yellow;
  }
  // Six of each colour leaves room for four of the sixteen samples to count as neither.
  EXPECT_GE(red, 6);
  EXPECT_GE(yellow, 6);
}

TEST_P(GalleryRender, HigherSortingOrderDrawsOnTop) {
  // One pixel inside each overlap is enough, since a wrong drawing order would swap which channel
  // is stronger.
  Vec2 d = GalleryLayout::kSortingDemo;
  // Red (3) and blue (4) overlap between x-4 and x+4: blue wins.
  Color redBlue = At(d.x, d.y - 10);
  EXPECT_GT(redBlue.b, redBlue.r);
  // Green (2) lies under red (3) on their overlap.
  Color redGreen = At(d.x - 10, d.y + 12);
  EXPECT_GT(redGreen.r, redGreen.g);
}

TEST_P(GalleryRender, AdditiveGlowBrightensBehindTheStar) {
  const Rect beside{364, 206, 8, 8};  // between two arms of the star
  Color lit = Mean(beside);
  // The lit picture comes from the render in SetUp. No engine step lies between the two renders,
  // so animation cannot account for the difference.
  GameObject::Find("Star glow")->SetActive(false);
  ASSERT_TRUE(offscreen_->Render(*engine_));
  Color unlit = Mean(beside);
  EXPECT_GT(lit.r, unlit.r + 0.1f);
  EXPECT_GT(lit.g, unlit.g + 0.1f);
}

TEST_P(GalleryRender, FrameUsesGeometryAndText) {
  EXPECT_GT(offscreen_->Stats().triangles, 60);
  EXPECT_GT(offscreen_->Stats().textRuns, 5);
}

INSTANTIATE_TEST_SUITE_P(Scales, GalleryRender, ::testing::Values(1.0f, 2.0f));

// --- whole runs ---------------------------------------------------------------

std::string RunGame(const std::string& args, int* code, const std::string& prefix = "") {
  // The prefix stands before the program's path on the command line, which lets a caller change
  // the environment through env.
  CommandResult r = RunCommand(prefix + BuiltProgram("zenvarra") + " " + args);
  *code = r.exitCode;
  return r.output;
}


TEST(Screenshot, HeadlessRunWritesItsLastFrame) {
  TempDir dir;
  // The test never creates the shots folder, so the run has to make it before it can write the
  // picture.
  auto png = dir.path() / "shots" / "gallery.png";
  int code = -1;
  std::string out = RunGame("--headless --scene Gallery --frames 5 --data-dir " + (dir.path() / "data").string() +
                            " --screenshot " + png.string(),
                        &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(PngSize(png), std::make_pair(480, 800));
}

TEST(Screenshot, ScriptStepWritesTheFrameAtThatMoment) {
  TempDir dir;
  auto script = dir.path() / "s.txt";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(script) << "at 0.1 screenshot " << (dir.path() / "a.png").string() << "\n"
                        << "at 0.5 screenshot " << (dir.path() / "b.png").string() << "\n";
  int code = -1;
  std::string out = RunGame("--headless --scene Gallery --script " + script.string() + " --data-dir " +
                            (dir.path() / "data").string(),
                        &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(PngSize(dir.path() / "a.png"), std::make_pair(480, 800));
  EXPECT_EQ(PngSize(dir.path() / "b.png"), std::make_pair(480, 800));
}


TEST(Screenshot, RunEndedByAQuitStepStillShowsItsLastFrame) {
  TempDir dir;
  auto script = dir.path() / "s.txt";
  std::ofstream(script) << "at 0.5 quit\n";
  auto png = dir.path() / "last.png";
  int code = -1;
  std::string out = RunGame("--headless --scene Gallery --script " + script.string() + " --data-dir " +
                                (dir.path() / "data").string() + " --screenshot " + png.string(),
                            &code);
  EXPECT_EQ(code, 0) << out;
  // The same strip as the button at x = 88 above. The colour is checked because a picture taken
  // after the scene was torn down could still have the right size.
  Color spin = PngMean(png, {48, 104, 80, 14});  // the green Spin button, not an emptied world
  EXPECT_GT(spin.g, spin.r + 0.15f);
  EXPECT_GT(spin.g, spin.b + 0.15f);
}

TEST(Screenshot, UnwritableFileFailsTheRun) {
  TempDir dir;
  // A plain file stands where the screenshot path needs a folder, so the write fails whatever the
  // user's permissions are.
  std::ofstream(dir.path() / "file") << "x";
  int code = -1;
  std::string out = RunGame("--headless --frames 2 --data-dir " + (dir.path() / "data").string() + " --screenshot " +
                            (dir.path() / "file" / "x.png").string(),
                        &code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("Cannot write screenshot"), std::string::npos) << out;
}

TEST(Window, WithoutADisplayThePlayerIsToldToRunHeadless) {
  // No X server to reach, and SDL's own display-less driver: both are "no display".
  for (const char* driver : {"x11", "offscreen"}) {
    TempDir dir;
    int code = -1;
    // Both display variables are removed so that a desktop session running the tests is not picked
    // up, and --seconds 1 is there to bound a run that does start.
    std::string out = RunGame("--data-dir " + dir.path().string() + " --seconds 1",
                          &code, std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=") + driver + " ");
    // Having no display has its own exit code, apart from the 1 of a screenshot that cannot be
    // written.
    EXPECT_EQ(code, 3) << driver << ": " << out;
    EXPECT_NE(out.find("Run the game with --headless"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace zen::test
