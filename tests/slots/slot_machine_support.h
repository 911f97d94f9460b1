// Shared by the slot machine tests: the real "Marlowen" scene built from the
// shipped machine file, with a machine that can be handed a chosen result.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "engine/render/camera.h"
#include "engine/core/input.h"
#include "game/profile/user_data.h"
#include "game/scenes/main_slot_scene.h"
#include "game/slots/machine_config.h"
#include "game/slots/reel_draw.h"
#include "game/slots/vegas_slots.h"
#include "tests/profile/profile_support.h"

namespace zen::test {

// The machine with its state open to the tests, and an optional forced
// result: the next builds put `face` in the rows and stop on `blank`.
class TestSlots : public VegasSlots {
 public:
  using VegasSlots::blankReel;
  using VegasSlots::faceIcons;
  using VegasSlots::lineCount;
  using VegasSlots::longSpin;
  using VegasSlots::prevFaceIcons;
  using VegasSlots::slowSpeed;
  using VegasSlots::StopReel;
  using VegasSlots::totalPayout;

  std::optional<std::array<int, 9>> forcedFace;
  std::array<float, 3> forcedBlank{};
  int builds = 0;
  int interstitials = 0;

  void InterstitialAds() override { ++interstitials; }

  void GenerateNewReels() override {
    VegasSlots::GenerateNewReels();
    ++builds;
    if (!forcedFace) return;
    for (int j = 0; j < 3; ++j) {
      std::vector<SlotInfo>& strip = reelInfo[j].slotOrder;
      const int length = static_cast<int>(strip.size());
      for (int r = 0; r < 3; ++r) {
        SlotInfo& s = strip[length - 1 - r];
        s.ID = (*forcedFace)[3 * j + r];
        s.sprite->GetComponent<SpriteRenderer>()->sprite = iconInfo[s.ID].sprite;
        faceIcons[3 * j + r] = s.ID;
      }
      blankReel[j] = forcedBlank[j];
      reelInfo[j].targetPosition = slots::RestPosition(length, strip[0].size.y, -1.1f, blankReel[j], 1);
    }
  }
};

// A face with `line` (rows per reel) showing the three symbols and every
// other position showing `filler`.
inline std::array<int, 9> FaceWith(std::array<int, 3> symbols, std::array<int, 3> rows = {1, 1, 1}, int filler = 7) {
  std::array<int, 9> face;
  face.fill(filler);
  for (int j = 0; j < 3; ++j) face[3 * j + rows[j]] = symbols[j];
  return face;
}

class SlotRun : public GameRun {
 public:
  explicit SlotRun(std::filesystem::path dataDir = {}) : GameRun(std::move(dataDir)) {
    MachineConfigResult loaded = LoadMachineConfig(DefaultMachineConfigPath());
    EXPECT_TRUE(loaded.ok());
    config = *loaded.config;
    engine->scenes().Register("Marlowen", [this](Scene&) {
      BuildSlotScene(config, [](GameObject& cam, const std::function<void(VegasSlots&)>& init) -> VegasSlots* {
        return cam.AddComponentWith<TestSlots>([&](TestSlots& t) { init(t); });
      });
    });
  }

  TestSlots* Load() {
    EXPECT_TRUE(engine->LoadSceneNow("Marlowen"));
    machine = FindObjectOfType<TestSlots>();
    profile = FindUserData();
    Frames(1);  // Start and its start sequence
    return machine;
  }

  // The button's centre in input coordinates (top-left origin).
  Vec2 ScreenPointOf(const GameObject& g) const {
    Camera* cam = GameObject::Find("SlotCamera")->GetComponent<Camera>();
    Vec3 s = cam->WorldToScreenPoint(g.transform.Position());
    return {s.x, engine->ScreenSize().y - s.y};
  }
  void Tap(Vec2 at) {
    engine->input().Push({InputEvent::Type::PointerDown, at});
    Frames(1);
    engine->input().Push({InputEvent::Type::PointerUp, at});
    Frames(1);
  }
  void TapButton(ButtonInfo::FunctionType type) {
    const int i = machine->ButtonIndex(type);
    ASSERT_GE(i, 0);
    Tap(ScreenPointOf(*machine->buttonInfo[i].sprite));
  }
  void Key(KeyCode k) {
    engine->input().Push({InputEvent::Type::KeyDown, {}, 0, k});
    Frames(1);
    engine->input().Push({InputEvent::Type::KeyUp, {}, 0, k});
    Frames(1);
  }
  // Frames for `seconds` of game time at the fixed step.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  // Frames until the machine is idle again (at most `limit`).
  int RunUntilIdle(int limit = 600) {
    int n = 0;
    while ((machine->spinning) && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  MachineConfig config;
  TestSlots* machine = nullptr;
  UserData* profile = nullptr;
};

}  // namespace zen::test
