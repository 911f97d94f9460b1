// Start-up routing, the loading bar, the lobby's rules and its profile, and
// the scene-loading button.
#include <gtest/gtest.h>

#include "game/minigames/memory/load_level_button.h"
#include "game/profile/lobby.h"
#include "game/profile/lobby_x.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

TEST(StartUp, RoutesByTheConsentAnswer) {
  struct Case {
    const char* what;
    std::optional<int> resultGdpr;
    const char* scene;
  };
  // An absent answer and a stored 0 both lead to the consent scene, while any other number tried
  // here, even -1, counts as answered. Each case has its own run, so no answer carries over.
  for (const Case& c : {Case{"absent", std::nullopt, "GDPR"}, Case{"0", 0, "GDPR"}, Case{"1", 1, "Pellumar"},
                        Case{"2", 2, "Pellumar"}, Case{"-1", -1, "Pellumar"}}) {
    GameRun run;
    if (c.resultGdpr) Prefs::SetInt("result_gdpr", *c.resultGdpr);
    ASSERT_TRUE(run.engine->LoadSceneNow(kStartupScene));
    run.Frames(2);  // Start asks for the load; the next frame carries it out
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene) << c.what;
  }
}

TEST(StartUp, ResultStoredAsAnotherTypeCountsAsUnanswered) {
  GameRun run;
  // The text "1" is not taken for the number 1: a value of the wrong type is treated like a
  // missing one, so the player is asked again.
  Prefs::SetString("result_gdpr", "1");
  ASSERT_TRUE(run.engine->LoadSceneNow(kStartupScene));
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GDPR");
}

TEST(LoadingBar, FillsInTwoSecondsThenOpensTheSlotScene) {
  GameRun run;
  ASSERT_TRUE(run.engine->LoadSceneNow("Pellumar"));
  EXPECT_TRUE(run.Logged("awake"));
  LobbyX* bar = FindObjectOfType<LobbyX>();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->speed, 50.0f);
  run.Frames(1);
  EXPECT_TRUE(bar->loading);
  // The bar gains speed units per second out of 100, so one frame adds 50 / 60 of a unit, which is
  // a fill of 0.5 / 60. Sixty frames give 0.5.
  EXPECT_NEAR(bar->Fill(), 0.5f / 60, 1e-5f);
  run.Frames(59);  // one second
  EXPECT_NEAR(bar->Fill(), 0.5f, 1e-3f);
  // The bar goes away with its scene, so the loop needs a reference that turns false by then; the
  // raw pointer would dangle. The cap of 400 frames ends the loop if the scene never changes.
  Ref<LobbyX> ref(bar);
  int frames = 60;
  while (ref && frames < 400) {
    run.Frames(1);
    ++frames;
    // Checked again because the frame just run may have replaced the scene and destroyed the bar.
    if (ref) {
      EXPECT_LE(ref->Fill(), 1.0f);
    }
  }
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  // 100 % after 120 frames of 1/60 s; the load is asked for on the next frame
  // and carried out on the one after.
  EXPECT_GE(frames, 121);
  EXPECT_LE(frames, 123);
  EXPECT_TRUE(FindUserData());
}

TEST(LoadingBar, IdleUntilStartedAndClampedPastFull) {
  GameRun run;
  GameObject* g = GameObject::Create("bar");
  LobbyX* bar = g->AddComponentWith<LobbyX>([](LobbyX& b) {
    b.speed = 50;
    // Out-of-range amounts are clamped when the fill is read: 130 gives 1 and -20 gives 0.
    b.currentAmount = 130;
  });
  EXPECT_FALSE(bar->loading);
  EXPECT_EQ(bar->Fill(), 1.0f);
  bar->currentAmount = -20;
  EXPECT_EQ(bar->Fill(), 0.0f);
}

TEST(Lobby, LocksOpenAndHover) {
  auto icon = [](const char* name) { return Texture::Solid(name, 2, 2, Color::White()); };
  struct Case {
    int storedLevel;
    int levelToUnlock;
    const char* iconName;
    bool opens;
    bool lock;
  };
  // Reaching the required level is enough, so 5 opens an entry that needs 5, while 4 shows the
  // lock. The coming-soon icon overrides the level rule: such an entry neither opens nor shows a
  // lock, even at level 99. "ComingSoon logo" gets the ordinary level rule.
  for (const Case& c : {Case{4, 5, "Slot", false, true}, Case{5, 5, "Slot", true, false},
                        Case{9, 5, "Slot", true, false}, Case{0, 1, "Slot", false, true},
                        Case{1, 0, "Slot", true, false}, Case{1, 5, kComingSoonIcon, false, false},
                        Case{99, 1, kComingSoonIcon, false, false}, Case{4, 5, "ComingSoon logo", false, true}}) {
    LevelInfo e{icon(c.iconName), "Marlowen", c.levelToUnlock, false};
    EXPECT_EQ(lobby::Opens(c.storedLevel, e), c.opens) << c.storedLevel << " " << c.levelToUnlock << " " << c.iconName;
    EXPECT_EQ(lobby::ShowsLock(c.storedLevel, e), c.lock) << c.storedLevel << " " << c.levelToUnlock << " " << c.iconName;
  }
}

TEST(Lobby, GeometryOfGroupEntriesAndPageButtons) {
  Vec2 size{72, 96};
  // Five entries of 72 with a gap of 5 before, between and after them: 5 * 72 + 6 * 5 = 390. The
  // height follows the same way, 96 + 2 * 5 = 106.
  EXPECT_EQ(lobby::GroupWidth(size), 390.0f);
  // Centred on the screen: (480 - 390) / 2 = 45.
  EXPECT_EQ(lobby::GroupRect(480, size), (Rect{45, 90, 390, 106}));
  EXPECT_EQ(lobby::GroupRect(481, size), (Rect{45, 90, 390, 106}));  // half the width, whole pixels
  EXPECT_EQ(lobby::EntryRect(0, 0, size), (Rect{5, 5, 72, 96}));
  // Entries step by width plus gap, so the fifth starts at 5 + 4 * 77 = 313.
  EXPECT_EQ(lobby::EntryRect(4, 0, size), (Rect{313, 5, 72, 96}));
  // The first entry of page 1 stands where the first of page 0 stood.
  EXPECT_EQ(lobby::EntryRect(5, 1, size), lobby::EntryRect(0, 0, size));
  // With five entries to a page, entry 24 is the last one of page 4 and takes the place entry 4
  // has on page 0.
  EXPECT_EQ(lobby::EntryRect(24, 4, size), lobby::EntryRect(4, 0, size));
  EXPECT_EQ(lobby::PrevPageRect(size), (Rect{75, 90, 40, 106}));
  // Mirrors the previous-page button: 480 - 75 - 40 = 365.
  EXPECT_EQ(lobby::NextPageRect(480, size), (Rect{365, 90, 40, 106}));
}

TEST(Lobby, PageStaysWithinItsFivePages) {
  GameRun run;
  Lobby* l = GameObject::Create("lobby")->AddComponent<Lobby>();
  // More calls than there are pages in each direction, so both ends are hit: the number stops at 0
  // and at 4 and does not wrap round.
  for (int i = 0; i < 3; ++i) l->PreviousPage();
  EXPECT_EQ(l->PageNumber(), 0.0f);
  for (int i = 0; i < 10; ++i) l->NextPage();
  EXPECT_EQ(l->PageNumber(), 4.0f);
  l->PreviousPage();
  EXPECT_EQ(l->PageNumber(), 3.0f);
}

TEST(Lobby, CreatesTheProfileATenthOfASecondAfterItStarts) {
  GameRun run;
  GameObject* g = GameObject::Create("lobby");
  g->transform.localPosition = {0, 0, -10};
  g->AddComponentWith<Lobby>([](Lobby& l) { l.userData = UserDataTemplate(); });
  run.Frames(6);  // 0.1 s of frames, counted from the frame that started it
  EXPECT_FALSE(GameObject::Find("UserData(Clone)"));
  run.Frames(1);
  GameObject* profile = GameObject::Find("UserData(Clone)");
  ASSERT_TRUE(profile);
  // The profile takes over the lobby's position, yet its coin display ends up at z = 0, so the
  // template must offset the display against that -10.
  EXPECT_EQ(profile->transform.Position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(profile->FindChild("CoinInfo")->transform.Position().z, 0.0f);

  // A second lobby finds it and makes none.
  GameObject::Create("lobby2")->AddComponentWith<Lobby>([](Lobby& l) { l.userData = UserDataTemplate(); });
  // Ten frames are more than the seven the first lobby needed, so a second profile would have
  // appeared by now.
  run.Frames(10);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST(LoadLevelButton, LoadsItsSceneAndIgnoresAnEmptyName) {
  GameRun run;
  ASSERT_TRUE(run.engine->LoadSceneNow("Pellumar"));
  auto* b = GameObject::Create("back")->AddComponent<Memory::LoadLevelButton>();
  // LevelName is still empty here, so the call must not even leave a load pending.
  b->Back();
  EXPECT_FALSE(run.engine->scenes().HasPending());
  b->LevelName = "Marlowen";
  b->Back();
  // Back asks for the load at once, so a single frame is enough; the start-up scene needs a second
  // one because its request waits for Start.
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
}

}  // namespace
}  // namespace zen::test
