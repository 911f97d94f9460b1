// The lobby's menu as the player meets it: padlocks, the hover label, the
// entries that open and the ones that never do, and the page buttons; then
// the shipped lobby scene with its own sizes and skin.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/run/presentation.h"
#include "game/art/screen_art.h"
#include "game/profile/lobby.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

class LobbyMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // A known install, so that the profile the lobby makes keeps the levels set here.
    Prefs::SetFloat("Coins", 500);
    lobby = GameObject::Create("lobby")->AddComponentWith<Lobby>([&](Lobby& l) {
      l.userData = UserDataTemplate();
      // The shipped sizes: five entries clear of the page buttons.
      l.buttonSize = kLobbyButtonSize;
      l.lockTexture = padlock;
      l.lockSize = kLobbyLockSize;
      l.lockOffset = kLobbyLockOffset;
      l.slotData = {{Texture::Solid("Deluxe", 4, 4, Color::White()), "Marlowen", 5, true},
                    {Texture::Solid(kComingSoonIcon, 4, 4, Color::White()), "Marlowen", 0, false}};
    });
    run.Frames(2);
  }
  // Screen point at the centre of entry i on page 0.
  Vec2 EntryCentre(int i) {
    Rect g = lobby::GroupRect(Screen::Width(), lobby->buttonSize);
    Rect e = lobby::EntryRect(i, 0, lobby->buttonSize);
    return {g.x + e.center().x, g.y + e.center().y};
  }
  void MoveTo(Vec2 p) {
    Input::Push({InputEvent::Type::PointerMove, p});
    run.Frames(1);
  }
  void Tap(Vec2 p) {
    Input::Push({InputEvent::Type::PointerDown, p});
    run.Frames(1);
    Input::Push({InputEvent::Type::PointerUp, p});
    run.Frames(1);
  }
  bool GuiShows(const std::string& text) {
    for (auto& c : run.engine->GetModule<PresentationModule>()->GuiDrawList().Commands())
      if (c.kind == DrawCommand::Kind::Text && c.text == text) return true;
    return false;
  }
  bool GuiDrawsPadlock() { return GuiDraws(padlock); }

  bool GuiDraws(const TexturePtr& t) {
    for (auto& c : run.engine->GetModule<PresentationModule>()->GuiDrawList().Commands())
      if (c.texture == t) return true;
    return false;
  }

  GameRun run;
  TexturePtr padlock = Texture::Solid("Padlock", 4, 4, Color::White());
  Lobby* lobby = nullptr;
};

TEST_F(LobbyMenu, LockedEntryShowsItsPadlockAndLevelAndDoesNotOpen) {
  Prefs::SetInt("Level", 4);
  run.Frames(1);
  EXPECT_TRUE(GuiDrawsPadlock());
  EXPECT_FALSE(GuiShows("Level 5"));
  MoveTo(EntryCentre(0));
  run.Frames(1);
  EXPECT_TRUE(GuiShows("Level 5"));
  Tap(EntryCentre(0));
  EXPECT_FALSE(run.engine->scenes().HasPending());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");

  Prefs::SetInt("Level", 5);
  run.Frames(1);
  EXPECT_FALSE(GuiDrawsPadlock());
  Tap(EntryCentre(0));
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
}

TEST_F(LobbyMenu, ComingSoonNeverOpensAndNeverShowsAPadlock) {
  lobby->slotData.erase(lobby->slotData.begin());  // only the coming-soon entry
  Prefs::SetInt("Level", 0);
  run.Frames(1);
  EXPECT_FALSE(GuiDrawsPadlock());
  Tap(EntryCentre(0));
  run.Frames(1);
  EXPECT_FALSE(run.engine->scenes().HasPending());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(LobbyMenu, PageButtonsKeepThePageWithinRange) {
  Vec2 next = lobby::NextPageRect(Screen::Width(), lobby->buttonSize).center();
  Vec2 prev = lobby::PrevPageRect(lobby->buttonSize).center();
  Tap(prev);
  EXPECT_EQ(lobby->PageNumber(), 0.0f);
  for (int i = 0; i < 7; ++i) Tap(next);
  EXPECT_EQ(lobby->PageNumber(), 4.0f);
  Tap(prev);
  EXPECT_EQ(lobby->PageNumber(), 3.0f);
}

// The shipped lobby: its entries show their pictures and are not covered by
// the page buttons, so the main machine opens from its entry.
TEST(LobbyScene, EntriesShowTheirPicturesAndTheMachineOpensFromItsEntry) {
  GameRun run;
  ASSERT_TRUE(run.engine->LoadSceneNow("Lobby"));
  run.Frames(10);  // the profile is made 0.1 s in
  ASSERT_TRUE(FindUserData());
  auto* lobby = FindObjectOfType<Lobby>();
  ASSERT_TRUE(lobby);
  ASSERT_GE(lobby->slotData.size(), 5u);
  const Rect group = lobby::GroupRect(Screen::Width(), lobby->buttonSize);
  const Rect prev = lobby::PrevPageRect(lobby->buttonSize);
  const Rect next = lobby::NextPageRect(Screen::Width(), lobby->buttonSize);
  auto drawn = [&](const TexturePtr& t) {
    for (auto& c : run.engine->GetModule<PresentationModule>()->GuiDrawList().Commands())
      if (c.texture == t) return true;
    return false;
  };
  for (int i = 0; i < 5; ++i) {
    Rect e = lobby::EntryRect(i, 0, lobby->buttonSize);
    e.x += group.x;
    e.y += group.y;
    EXPECT_TRUE(e.xMax() <= next.x && e.x >= prev.xMax()) << "entry " << i << " under a page button";
    EXPECT_TRUE(drawn(lobby->slotData[i].Icon)) << "entry " << i;
  }
  EXPECT_TRUE(lobby::IsComingSoon(lobby->slotData[1]));

  Rect e0 = lobby::EntryRect(0, 0, lobby->buttonSize);
  Vec2 at{group.x + e0.center().x, group.y + e0.center().y};
  Input::Push({InputEvent::Type::PointerDown, at});
  run.Frames(1);
  Input::Push({InputEvent::Type::PointerUp, at});
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
}

}  // namespace
}  // namespace zen::test
