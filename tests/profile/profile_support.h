// Shared by the profile tests: a quiet engine with the widget UI, the GUI and
// the game's scenes, a fake wall clock, and a profile made from the real
// template.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/run/presentation.h"
#include "game/profile/user_data.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/register_scenes.h"
#include "game/slots/score_holders.h"
#include "tests/engine/test_support.h"

namespace zen::test {

// Microseconds since 1970 of a UTC civil time.
inline int64_t UtcMicros(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  using namespace std::chrono;
  sys_days day = year{y} / month{m} / d;
  auto t = day + hours{hh} + minutes{mm} + seconds{ss};
  return duration_cast<microseconds>(t.time_since_epoch()).count();
}

// One run of the game: an engine on `dataDir` (in memory when empty) with a
// fake clock standing at 2025-06-01 12:00 UTC, two hours east of UTC.
class GameRun {
 public:
  explicit GameRun(std::filesystem::path dataDir = {}) {
    clock = std::make_shared<FakeClock>(UtcMicros(2025, 6, 1, 12), 2 * 3600);
    EngineOptions o = QuietOptions(std::move(dataDir));
    o.clock = clock;
    engine = std::make_unique<Engine>(o);
    engine->log().StartCapture();
    // As every run installs it: the widget UI and the GUI come before the game.
    InstallPresentation(*engine);
    InstallGame(*engine);
  }
  ~GameRun() {
    // Holders are process-wide; every run starts them at 0 as an application does.
    WheelScore::coins = MemoryScore::coins = BetScore::coins = Score::coins = 0;
    BetScore::isBetGame = false;
  }

  // A profile made as a scene makes it: the template at (0, 0, -10).
  UserData* MakeProfile() {
    GameObject* g = Instantiate(UserDataTemplate(), {0, 0, -10});
    return g ? g->GetComponent<UserData>() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  PrefsStore& store() { return engine->prefs(); }
  bool Logged(std::string_view text) const { return engine->log().Contains(text); }

  std::shared_ptr<FakeClock> clock;
  std::unique_ptr<Engine> engine;
};

}  // namespace zen::test
