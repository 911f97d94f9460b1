// Shared by the memory game tests: the real "memorygame_vel" scene dealt from
// a board file written by the test, and ways to turn its cards as a player
// does (pointer, touch, keys).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "game/minigames/memory/click_controller.h"
#include "game/minigames/memory/logic.h"
#include "game/minigames/memory/memory_card.h"
#include "game/minigames/memory/shuffle.h"
#include "game/scenes/memory_scene.h"
#include "tests/profile/profile_support.h"

namespace zen::test {

// Faces of a board file: the slot pictures in order, with these values.
inline std::string BoardJson(const std::vector<int>& values) {
  static const char* kArt[] = {"cherry", "bell", "bar", "seven", "wild", "chest", "double_bar", "triple_bar", "scatter",
                               "coin"};
  std::string s = "{\"faces\": [";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += ", ";
    s += "{\"art\": \"" + std::string(kArt[i % 10]) + "\", \"value\": " + std::to_string(values[i]) + "}";
  }
  return s + "]}";
}

class MemoryRun : public GameRun {
 public:
  explicit MemoryRun(const std::vector<int>& values = {100, 150, 250, 500, 1000}) {
    board = dir.path() / "memory.json";
    std::ofstream(board) << BoardJson(values);
    SetMemoryConfigPath(*engine, board);
  }

  // Loads the scene and runs its first frame (the deal).
  void Load() {
    ASSERT_TRUE(engine->LoadSceneNow(kMemoryScene));
    Frames(1);
    GameObject* cam = GameObject::Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    shuffle = cam->GetComponent<Memory::Shuffle>();
    logic = cam->GetComponent<Memory::Logic>();
    click = cam->GetComponent<Memory::ClickController>();
  }

  std::vector<Memory::MemoryCard*> Cards() const {
    std::vector<Memory::MemoryCard*> out;
    for (const auto& r : shuffle->allMemoryCard) out.push_back(r.get());
    return out;
  }
  // The k-th card (in placing order) showing face `face`.
  Memory::MemoryCard* CardOf(int face, int k = 0) const {
    for (Memory::MemoryCard* c : Cards())
      if (c && c->cardnumber == face && k-- == 0) return c;
    return nullptr;
  }
  // A card's place on the screen in input coordinates (top-left origin).
  Vec2 InputPointOf(const Memory::MemoryCard& c) const {
    const Vec3 s = click->ScreenPointOf(c);
    return {s.x, engine->ScreenSize().y - s.y};
  }
  void Tap(Vec2 at) {
    engine->input().Push({InputEvent::Type::PointerDown, at});
    Frames(1);
    engine->input().Push({InputEvent::Type::PointerUp, at});
    Frames(1);
  }
  void Touch(Vec2 at) {
    engine->input().Push({InputEvent::Type::TouchDown, at, 0});
    Frames(1);
    engine->input().Push({InputEvent::Type::TouchUp, at, 0});
    Frames(1);
  }
  void Key(KeyCode k) {
    engine->input().Push({InputEvent::Type::KeyDown, {}, 0, k});
    Frames(1);
    engine->input().Push({InputEvent::Type::KeyUp, {}, 0, k});
    Frames(1);
  }
  void TapCard(int face, int k = 0) {
    Memory::MemoryCard* c = CardOf(face, k);
    ASSERT_NE(c, nullptr);
    Tap(InputPointOf(*c));
  }
  double Now() const { return engine->time().now; }

  TempDir dir;
  std::filesystem::path board;
  Memory::Shuffle* shuffle = nullptr;
  Memory::Logic* logic = nullptr;
  Memory::ClickController* click = nullptr;
};

}  // namespace zen::test
