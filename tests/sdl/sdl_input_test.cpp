// SDL events become engine input in the reference frame.
#include <gtest/gtest.h>

#include "engine/sdl/fonts.h"
#include "engine/sdl/window.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Builds SDL events by hand, runs them through the translator and reads the result back from the
// engine's input, so no window is opened. A test calls Send for each event and then Frame, and
// checks the input only after that. The translator and the engine live for the whole test, so keys
// and buttons sent before one Frame can carry into the next. The later tests use no fixture: they
// drive the window's pause state, line breaking and the font metrics directly.
struct InputTest : ::testing::Test {
  Engine engine{QuietOptions()};
  SdlInputTranslator translator;
  // A 1000 x 800 window: the frame is centred, 260 px of bars each side.
  PixelMapping mapping = PixelMapping::Fit({480, 800}, {1000, 800});
  void Send(const SDL_Event& e) { translator.Translate(e, mapping, {1000, 800}, {1, 1}, engine.input()); }
  // The flush comes before BeginFrame so that what the translator still holds belongs to the frame
  // being started. No engine step runs, so no scene code sees the input.
  void Frame() {
    translator.Flush(engine.input());
    engine.input().BeginFrame(engine.ScreenSize());
  }
};

// Fills the button member of the event union, which fits both press and release. A `which` of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST_F(InputTest, ClicksArriveInReferencePixels) {
  // The left bar is 260 wide at scale 1, so x 500 becomes 240, the middle of the frame. The
  // release at 260 lands on its left edge, x 0.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 400));
  Frame();
  EXPECT_TRUE(engine.input().MouseButtonDown());
  EXPECT_NEAR(engine.input().PointerPosition().x, 240, 1e-3f);
  EXPECT_NEAR(engine.input().PointerPosition().y, 400, 1e-3f);
  Send(Mouse(SDL_MOUSEBUTTONUP, 260, 0));
  Frame();
  EXPECT_TRUE(engine.input().MouseButtonUp());
  EXPECT_NEAR(engine.input().PointerPosition().x, 0, 1e-3f);
}

TEST_F(InputTest, TouchesAreNotCountedTwice) {
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 987654321;
  // Finger positions are fractions of the window, not pixels: 0.25 of 800 is 200, counted from the
  // top.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  Send(f);
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 200, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
  Frame();
  ASSERT_EQ(engine.input().Touches().size(), 1u);
  // SDL's large finger id is replaced by a small one, starting at 0.
  EXPECT_EQ(engine.input().Touches()[0].fingerId, 0);
  EXPECT_NEAR(engine.input().Touches()[0].position.y, 200, 1e-3f);
}

TEST_F(InputTest, KeysMapAndOnlyEditingKeysRepeat) {
  Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Send(Key(SDL_KEYDOWN, SDLK_q));
  Frame();
  EXPECT_TRUE(engine.input().KeyDown(KeyCode::Escape));
  EXPECT_TRUE(engine.input().KeyDown(KeyCode::Q));
  // A held key arrives as more key-down events with repeat set. Space must not count as pressed
  // again, while Backspace must, so that holding it goes on deleting.
  Send(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
  Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
  Frame();
  EXPECT_FALSE(engine.input().KeyDown(KeyCode::Space));
  EXPECT_TRUE(engine.input().KeyDown(KeyCode::Backspace));
  EXPECT_EQ(KeyFromSdl(SDLK_F5), std::nullopt);
  EXPECT_EQ(KeyFromSdl(SDLK_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(KeyFromSdl(SDLK_1), KeyCode::Alpha1);
  EXPECT_EQ(KeyFromSdl(SDLK_KP_6), KeyCode::Alpha6);
  EXPECT_EQ(KeyFromSdl(SDLK_KP_0), KeyCode::Alpha0);
}

TEST_F(InputTest, TypedTextReachesTheFrame) {
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The two escaped bytes are one accented letter in UTF-8 and must come through unchanged. The
  // event's text is a fixed array, hence the bounded copy.
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "h\xC3\xA9");
  Send(t);
  Frame();
  EXPECT_EQ(engine.input().Text(), "h\xC3\xA9");
}

TEST(WindowActivity, FocusLossAndMinimisingPauseUntilBothAreBack) {
  struct Step {
    Uint8 event;
    bool paused;
  } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
               {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_FOCUS_LOST, true},
               {SDL_WINDOWEVENT_RESTORED, true},    // shown again, but not focused yet
               {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_MOVED, false},
               {SDL_WINDOWEVENT_HIDDEN, true},      {SDL_WINDOWEVENT_SHOWN, false}};
  // One object takes all the steps, so each expectation depends on those before it: the last SHOWN
  // resumes only because the focus was regained earlier.
  WindowActivity a;
  EXPECT_FALSE(a.WantsPause());
  int i = 0;
  for (const Step& s : steps) {
    SDL_WindowEvent e{};
    e.type = SDL_WINDOWEVENT;
    e.event = s.event;
    a.Apply(e);
    EXPECT_EQ(a.WantsPause(), s.paused) << "step " << i++;
  }
  // Shown again without the desktop giving the focus back: a click does.
  SDL_WindowEvent lost{};
  lost.event = SDL_WINDOWEVENT_FOCUS_LOST;
  a.Apply(lost);
  ASSERT_TRUE(a.WantsPause());
  a.NoteInput();
  EXPECT_FALSE(a.WantsPause());
}

TEST(Fonts, WrappedLinesFitTheWidthAndKeepBreaks) {
  FontMetrics estimate;  // 0.58 em a character at regular weight
  // At size 10 a character is 5.8 wide, so the width holds eight: "one two" takes seven, and
  // adding "three" would make thirteen.
  auto lines = BreakLines(estimate, "DejaVuSans", 10, false, "one two three\nfour", 5.8f * 8);
  std::vector<std::string> want{"one two", "three", "four"};
  EXPECT_EQ(lines, want);
  // A single word wider than the line stays whole rather than being cut.
  EXPECT_EQ(BreakLines(estimate, "DejaVuSans", 10, false, "unbreakableword", 10).size(), 1u);
}

TEST(Fonts, RealMetricsAreFoundAtRunTime) {
  auto fonts = std::make_shared<FontLibrary>();
  ASSERT_TRUE(fonts->Ok()) << "DejaVu fonts are a dependency of the game";
  TtfFontMetrics m(fonts);
  Vec2 a = m.Measure("DejaVuSans", 20, false, "Spin");
  Vec2 b = m.Measure("DejaVuSans", 40, false, "Spin");
  EXPECT_GT(a.x, 20);
  // Twice the size gives twice the width only to within a pixel, as real glyph metrics may be
  // rounded.
  EXPECT_NEAR(b.x, 2 * a.x, 1);
  EXPECT_GT(m.Measure("DejaVuSans", 20, true, "Spin").x, a.x);  // bold is wider
  EXPECT_NEAR(m.Measure("DejaVuSans", 20, false, "a\nb").y, 2 * m.LineHeight("DejaVuSans", 20, false), 1e-3f);
}

}  // namespace
}  // namespace zen::test
