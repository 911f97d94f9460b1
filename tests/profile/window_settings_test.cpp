// The window's placement in the store: read back at the next start, and
// stored values no build writes read as "nothing stored" or as windowed.
#include <gtest/gtest.h>

#include <functional>

#include "game/profile/window_settings.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(WindowSettings, ThePlacementAndTheFullScreenChoiceAreReadBack) {
  TempDir dir;
  {
    // Each block closes its engine before the next one opens the same folder, so the values read
    // back have been through the file.
    Engine engine(QuietOptions(dir.path()));
    EXPECT_EQ(LoadWindowPlacement(), std::nullopt);  // the first start: the default window
    SaveWindowPlacement({120, 40, 600, 1000, true, true});
  }
  {
    Engine engine(QuietOptions(dir.path()));
    EXPECT_EQ(LoadWindowPlacement(), (WindowPlacement{120, 40, 600, 1000, true, true}));
    SaveWindowPlacement({0, 0, 500, 820, false, false});
  }
  Engine engine(QuietOptions(dir.path()));
  EXPECT_EQ(LoadWindowPlacement(), (WindowPlacement{0, 0, 500, 820, false, false}));
  // Saving a placement without a position has to remove the old coordinates; otherwise the 120
  // from the first block would be stored next to the new size.
  EXPECT_FALSE(engine.prefs().HasKey(window_keys::kX));
}

TEST(WindowSettings, ValuesNoBuildWritesAreLeftToTheDefaults) {
  struct Case {
    const char* what;
    std::function<void(PrefsStore&)> write;
    std::optional<WindowPlacement> expected;
  } cases[] = {
      {"a size of the wrong type", [](PrefsStore& s) { s.SetString(window_keys::kWidth, "wide"); }, std::nullopt},
      {"no height", [](PrefsStore& s) { s.DeleteKey(window_keys::kHeight); }, std::nullopt},
      {"half a position", [](PrefsStore& s) { s.DeleteKey(window_keys::kY); },
       WindowPlacement{0, 0, 600, 1000, false, true}},
      {"a float position", [](PrefsStore& s) { s.SetFloat(window_keys::kX, 12.5f); },
       WindowPlacement{0, 0, 600, 1000, false, true}},
      {"full screen neither 1 nor 0", [](PrefsStore& s) { s.SetInt(window_keys::kFullscreen, 7); },
       WindowPlacement{120, 40, 600, 1000, true, false}},
      {"full screen as text", [](PrefsStore& s) { s.SetString(window_keys::kFullscreen, "1"); },
       WindowPlacement{120, 40, 600, 1000, true, false}},
  };
  for (const Case& c : cases) {
    Engine engine(QuietOptions());
    // Written anew for each case in an engine of its own, so the damage done by one case does not
    // reach the next.
    SaveWindowPlacement({120, 40, 600, 1000, true, true});
    c.write(engine.prefs());
    EXPECT_EQ(LoadWindowPlacement(), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace zen::test
