// Where the window opens: a stored placement made to fit the displays of
// today, the default portrait window, and the full-screen keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/window_placement.h"

namespace zen {
// Failures name the placement.
void PrintTo(const WindowPlacement& p, std::ostream* os) {
  *os << p.width << "x" << p.height;
  // A placement without a position still has numbers in x and y, so printing them would mislead;
  // it reads as centred instead.
  if (p.hasPosition) *os << " at " << p.x << "," << p.y;
  else *os << " centred";
  if (p.fullscreen) *os << " full screen";
}
}  // namespace zen

namespace zen::test {
namespace {

WindowPlacement At(int x, int y, int w, int h, bool full = false) { return {x, y, w, h, true, full}; }
WindowPlacement Centred(int w, int h, bool full = false) { return {0, 0, w, h, false, full}; }

// The default keeps the 480 by 800 shape, leaves 40 pixels of height free and is never enlarged in
// these cases. A 728 tall screen leaves 688, and 480 * 688 / 800 = 412.8 is cut down to 412. With
// no display known the reference size stands.
TEST(WindowPlacement, TheDefaultIsTheReferenceSizeOrAsTallAsTheScreenAllows) {
  struct Case {
    std::vector<ScreenArea> displays;
    WindowPlacement expected;
  } cases[] = {
      {{}, Centred(480, 800)},
      {{{0, 0, 1920, 1050}}, Centred(480, 800)},
      {{{0, 0, 1366, 728}}, Centred(412, 688)},  // (728 - 40) / 800 of the reference
      {{{0, 0, 800, 600}, {800, 0, 1920, 1200}}, Centred(336, 560)},  // the first display decides
      {{{0, 0, 300, 1200}}, Centred(300, 500)},  // a narrow screen: as wide as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultPlacement(c.displays, 480, 800), c.expected) << c.displays.size();
    // With nothing stored, PlaceWindow must agree with DefaultPlacement.
    EXPECT_EQ(PlaceWindow(std::nullopt, c.displays, 480, 800), c.expected);
  }
}

// The displays stand side by side, the second from x 1920. A window belongs to the display holding
// more of it: at 1600 it has 320 columns on the first and 160 on the second, so it moves left to
// 1920 - 480 = 1440; at 1700 the split is 220 to 260, so it moves right to 1920. An unusable size
// is replaced by the default one and loses its position, but full screen survives. In the extreme
// position, 2147483000 + 800 is more than a 32-bit int can hold.
TEST(WindowPlacement, AStoredPlacementIsMadeToFitTheDisplaysThereAreNow) {
  const std::vector<ScreenArea> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowPlacement stored;
    WindowPlacement expected;
  } cases[] = {
      {"kept as it was", At(100, 50, 600, 1000), At(100, 50, 600, 1000)},
      {"on the second display", At(2000, 10, 500, 900), At(2000, 10, 500, 900)},
      {"full screen kept", At(100, 50, 600, 1000, true), At(100, 50, 600, 1000, true)},
      {"below the minimum", At(100, 50, 100, 150), At(100, 50, kMinWindowWidth, kMinWindowHeight)},
      {"taller than its display", At(2000, 0, 500, 3000), At(2000, 0, 500, 1024)},
      {"hanging off the right edge", At(1600, 100, 480, 800), At(1440, 100, 480, 800)},
      {"mostly on the second", At(1700, 100, 480, 800), At(1920, 100, 480, 800)},
      {"hanging off the top", At(100, -300, 480, 800), At(100, 0, 480, 800)},
      {"on a display unplugged since", At(4000, 200, 480, 800), Centred(480, 800)},
      {"far off in negative space", At(-5000, -5000, 480, 800), Centred(480, 800)},
      {"no position stored", Centred(700, 900), Centred(700, 900)},
      {"a zero size", At(100, 50, 0, 800, true), Centred(480, 800, true)},
      {"a negative size", At(100, 50, -480, -800), Centred(480, 800)},
      {"an absurd size", At(100, 50, 2000000000, 800), Centred(480, 800)},
      {"extreme position", At(2147483000, 2147483000, 480, 800), Centred(480, 800)},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceWindow(c.stored, two, 480, 800), c.expected) << c.what;
}

// Here the display wins over the minimum size. The default still leaves its 40 pixels free: 440
// tall, and 480 * 440 / 800 = 264 wide.
TEST(WindowPlacement, ADisplaySmallerThanTheMinimumGetsTheWholeDisplay) {
  const std::vector<ScreenArea> tiny = {{0, 0, 320, 480}};
  EXPECT_EQ(PlaceWindow(At(0, 0, 480, 800), tiny, 480, 800), At(0, 0, 320, 480));
  EXPECT_EQ(PlaceWindow(std::nullopt, tiny, 480, 800), Centred(264, 440));
  // With no display known the minimum still holds.
  EXPECT_EQ(PlaceWindow(At(10, 10, 100, 100), {}, 480, 800), Centred(kMinWindowWidth, kMinWindowHeight));
}

// A held key sends repeats, which must not toggle, or the window would flip back and forth;
// releases don't count either. Either Alt key serves, with the main Enter or the keypad's.
TEST(FullscreenKeys, F11OrAltEnterAndNothingElse) {
  struct Case {
    Uint32 type;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool toggles;
  } cases[] = {
      {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},     {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, 0, true},  {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LALT, 0, true},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false}, {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0, false},
      {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},    {SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false},
      {SDL_KEYUP, SDLK_RETURN, KMOD_LALT, 0, false},   {SDL_KEYDOWN, SDLK_f, KMOD_NONE, 0, false},
  };
  for (const Case& c : cases) {
    // Zeroed first, so the fields no case sets hold known values.
    SDL_KeyboardEvent e{};
    e.type = c.type;
    e.keysym.sym = c.key;
    e.keysym.mod = c.mod;
    e.repeat = c.repeat;
    EXPECT_EQ(IsFullscreenToggle(e), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat " << int(c.repeat);
  }
}

}  // namespace
}  // namespace zen::test
