// The memory game played in its scene: the deal, the rules on turned cards,
// the reveal, the end screen, the ways of turning a card, the refused
// oversized board, and the way home with the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/minigames/memory/memory_score_info.h"
#include "game/minigames/memory/memory_rules.h"
#include "game/slots/score_holders.h"
#include "tests/minigames/memory/memory_support.h"

namespace zen::test {
namespace {

using Memory::MemoryCard;

Color FaceColor(const MemoryCard& c) { return c.GetComponent<MeshRenderer>()->materials[1]->color; }
bool Flipping(const MemoryCard& c) { return c.GetComponent<Animation>()->IsPlaying("Flip_show"); }

struct DealCase {
  int faces;
  int rows;
};
class MemoryDeal : public ::testing::TestWithParam<DealCase> {};

TEST_P(MemoryDeal, ThreeOfEveryFaceFaceDownInThreeColumns) {
  std::vector<int> values;
  for (int i = 0; i < GetParam().faces; ++i) values.push_back(10 * (i + 1));
  MemoryRun run(values);
  run.Load();
  const std::vector<MemoryCard*> cards = run.Cards();
  const int n = GetParam().faces * 3;
  ASSERT_EQ(static_cast<int>(cards.size()), n);
  EXPECT_EQ(run.logic->setsofcards, GetParam().faces);
  std::vector<int> perFace(GetParam().faces);
  for (int j = 0; j < n; ++j) {
    ASSERT_NE(cards[j], nullptr);
    ++perFace[cards[j]->cardnumber];
    EXPECT_EQ(cards[j]->cardValue, values[cards[j]->cardnumber]);
    EXPECT_FALSE(cards[j]->selected);
    // The placed copy of the template stands where the layout says.
    const Vec3 root = cards[j]->gameObject->Parent()->transform.Position();
    const Vec3 want = memory::CardPlace(j, n);
    EXPECT_NEAR(root.x, want.x, 1e-5f);
    EXPECT_NEAR(root.z, want.z, 1e-5f);
  }
  EXPECT_EQ(memory::Rows(n), GetParam().rows);
  for (int count : perFace) EXPECT_EQ(count, 3);
  // Every card is on the screen, under the title and above the prizes.
  for (MemoryCard* c : cards) {
    const Vec2 p = run.InputPointOf(*c);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, run.engine->ScreenSize().x);
    EXPECT_GT(p.y, 112 * run.engine->ScreenSize().y / 800);
    EXPECT_LT(p.y, 672 * run.engine->ScreenSize().y / 800);
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, MemoryDeal, ::testing::Values(DealCase{4, 4}, DealCase{5, 5}, DealCase{7, 7}),
                         [](const auto& info) { return std::to_string(info.param.faces) + "Faces"; });

TEST(MemoryGame, ABABAEndsOnTheFifthTurnWithAsValue) {
  MemoryRun run({250, 40});
  run.Load();
  run.engine->log().StartCapture();
  const int order[5][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
  for (int t = 0; t < 5; ++t) {
    EXPECT_FALSE(run.logic->Ended()) << "turn " << t + 1;
    run.TapCard(order[t][0], order[t][1]);
    EXPECT_EQ(run.logic->nroftries, t + 1);
  }
  const std::vector<std::string> lines = run.engine->log().CapturedTexts();
  ASSERT_GE(lines.size(), 5u);
  const std::vector<std::string> counts(lines.begin(), lines.begin() + 5);
  EXPECT_EQ(counts, (std::vector<std::string>{
                        "Broj karata koje se poklapaju: 1", "Broj karata koje se poklapaju: 1",
                        "Broj karata koje se poklapaju: 2", "Broj karata koje se poklapaju: 2",
                        "Broj karata koje se poklapaju: 3"}));
  EXPECT_TRUE(run.Logged("Game has ended, number of tries: 5"));
  EXPECT_TRUE(run.Logged("dobili ste: 250"));
  EXPECT_TRUE(run.logic->Ended());
  EXPECT_EQ(run.logic->winScore, 250);
  EXPECT_EQ(MemoryScore::coins, 250.0f);
  EXPECT_FALSE(run.click->Enabled());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(run.CardOf(0, k)->winner);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(run.CardOf(1, k)->winner);
  // The end screen: shown, with the win and " coins".
  GameObject* end = GameObject::Find("UI Root/Frame/EndScreen/EndText");
  ASSERT_NE(end, nullptr);
  auto* info = GameObject::Find("UI Root/Frame/EndScreen")->GetComponent<Memory::MemoryScoreInfo>();
  ASSERT_NE(info->youWinText.get(), nullptr);
  EXPECT_EQ(info->youWinText->text, "250 coins");
  EXPECT_TRUE(info->GetComponent<AudioSource>()->IsPlaying());
  // No card turns any more.
  run.TapCard(1, 2);
  EXPECT_FALSE(run.CardOf(1, 2)->selected);
  EXPECT_EQ(run.logic->nroftries, 5);
}

TEST(MemoryGame, ACardTurnedTwiceCountsOnce) {
  MemoryRun run({100, 200, 300});
  run.Load();
  MemoryCard* c = run.CardOf(2);
  run.TapCard(2);
  EXPECT_TRUE(c->selected);
  EXPECT_TRUE(c->GetComponent<AudioSource>()->IsPlaying());
  run.Frames(30);
  run.TapCard(2);
  EXPECT_EQ(run.logic->nroftries, 1);
  EXPECT_EQ(run.logic->cardsOpen, 1);
  EXPECT_EQ(run.logic->numMatchedCards, 1);
  EXPECT_FALSE(Flipping(*c));
}

TEST(MemoryGame, RevealGreysAllButTheWinnersThenTurnsTheRestOneByOne) {
  MemoryRun run({250, 40, 60});
  run.Load();
  // B up, then three A: the game ends with one B up and every C down.
  run.TapCard(1, 0);
  for (int k = 0; k < 3; ++k) run.TapCard(0, k);
  ASSERT_TRUE(run.logic->Ended());
  const double ended = run.Now();
  std::vector<MemoryCard*> down;
  for (MemoryCard* c : run.Cards())
    if (!c->selected) down.push_back(c);
  ASSERT_EQ(down.size(), 5u);  // two B and three C, in placing order

  // Nothing changes for a second.
  std::vector<double> flipStart(down.size(), -1);
  double greyed = -1;
  for (int f = 0; f < 180; ++f) {
    run.Frames(1);
    if (greyed < 0 && FaceColor(*run.CardOf(1, 0)).a < 1) greyed = run.Now();
    for (size_t i = 0; i < down.size(); ++i)
      if (flipStart[i] < 0 && Flipping(*down[i])) flipStart[i] = run.Now();
  }
  const double frame = 1.0 / 60;
  EXPECT_NEAR(greyed - ended, 1.0, 1.5 * frame);
  for (size_t i = 0; i < down.size(); ++i) {
    EXPECT_NEAR(flipStart[i] - ended, 1.0 + 0.3 * static_cast<double>(i), 1.5 * frame) << "card " << i;
  }
  // Greyed: every card but the winning three, the ones up before and after.
  for (MemoryCard* c : run.Cards()) {
    const Color col = FaceColor(*c);
    if (c->winner) {
      EXPECT_EQ(col.a, 1.0f);
    } else {
      EXPECT_EQ(col.r, 0.5f);
      EXPECT_EQ(col.a, 0.5f);
    }
  }
}

TEST(MemoryGame, MouseTouchAndKeysTurnCardsThroughOnePath) {
  MemoryRun run({100, 200, 300, 400, 500});
  run.Load();
  const std::vector<MemoryCard*> cards = run.Cards();
  // A touch on the card placed first.
  run.Touch(run.InputPointOf(*cards[0]));
  EXPECT_TRUE(cards[0]->selected);
  // A press between two cards meets nothing and turns nothing.
  const Vec2 a = run.InputPointOf(*cards[1]), b = run.InputPointOf(*cards[2]);
  run.Tap({(a.x + b.x) / 2, (a.y + b.y) / 2});
  EXPECT_EQ(run.logic->nroftries, 1);
  // The first arrow shows the cursor on the top-left card, Space turns it;
  // Down then Right move it one row down and one column right.
  run.Key(KeyCode::Down);
  MemoryCard* topLeft = run.click->CursorCard();
  ASSERT_NE(topLeft, nullptr);
  EXPECT_EQ(topLeft, cards[cards.size() - 3]);
  EXPECT_TRUE(run.click->cursor->ActiveSelf());
  run.Key(KeyCode::Space);
  EXPECT_TRUE(topLeft->selected);
  run.Key(KeyCode::Down);
  run.Key(KeyCode::Right);
  EXPECT_EQ(run.click->CursorCard(), cards[cards.size() - 5]);
  run.Key(KeyCode::Return);
  EXPECT_TRUE(cards[cards.size() - 5]->selected);
  // Past the edge the cursor stays.
  run.Key(KeyCode::Right);
  run.Key(KeyCode::Right);
  EXPECT_EQ(run.click->CursorCard(), cards[cards.size() - 4]);
  EXPECT_EQ(run.logic->nroftries, 3);
}

// A wide window shows the portrait frame in its middle: the board keeps its
// shape, stands in the middle, and taps still find the cards.
TEST(MemoryGame, AWideWindowKeepsTheBoardInTheMiddleFrame) {
  MemoryRun run({100, 200, 300, 400, 500});
  run.engine->SetScreenSize({1280, 720});
  run.Load();
  const std::vector<MemoryCard*> cards = run.Cards();
  const Vec2 a = run.InputPointOf(*cards[0]), right = run.InputPointOf(*cards[1]), up = run.InputPointOf(*cards[3]);
  const Vec2 middle = run.InputPointOf(*cards[7]);
  EXPECT_NEAR(middle.x, 640, 4);
  const float across = right.x - a.x, along = a.y - up.y;
  EXPECT_GT(across, 0);
  EXPECT_NEAR(across / along, 1.0f, 0.03f);  // the frame's own shape, not the window's
  EXPECT_NEAR(along, 1.17f * 720 / 800 * 89, 0.1f * along);
  run.Tap(middle);
  EXPECT_TRUE(cards[7]->selected);
  // The widgets stand in the same frame: the back button left of the board.
  run.Tap({(1280 - 480 * 0.9f) / 2 + 52 * 0.9f, 42 * 0.9f});
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
}

TEST(MemoryGame, BoardOfMoreThanNineFacesIsRefusedWhenDealt) {
  MemoryRun run({1, 2, 3});
  run.Load();
  // A board set up in code past the limit, as a scene could hold it.
  GameObject* g = GameObject::Create("Oversized");
  auto* s = g->AddComponentWith<Memory::Shuffle>([&](Memory::Shuffle& sh) {
    sh.memorycard = run.shuffle->memorycard;
    for (int i = 0; i < 10; ++i) {
      sh.cards.push_back(Texture::Solid("face", 2, 2, Color::White()));
      sh.value.push_back(i);
    }
  });
  run.Frames(1);
  EXPECT_TRUE(run.Logged("Memory game: the board cannot be dealt: 10 faces (30 cards) are more than the rules hold: "
                         "at most 9 faces, 27 cards."));
  EXPECT_TRUE(s->cardslist.empty());
  EXPECT_TRUE(s->allMemoryCard.empty());
  EXPECT_EQ(run.logic->setsofcards, 3);  // the scene's own board is untouched
}

TEST(MemoryGame, BadBoardFileDealsNothingAndTheBackButtonStillLeads) {
  MemoryRun run;
  std::ofstream(run.board) << "{\"faces\": 3}";
  run.Load();
  EXPECT_TRUE(run.Logged("faces: must be a list, not the number 3"));
  EXPECT_TRUE(run.Logged("The memory game has no valid board; nothing is dealt."));
  EXPECT_TRUE(run.Cards().empty());
  run.Key(KeyCode::Escape);
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
}

// From the slot machine and back: the machine clears the holder and sets the
// flag, the game writes the win, COLLECT loads the main scene, and the new
// machine counts the win into the balance.
TEST(MemoryGame, TheWinReachesTheBalanceThroughTheHolder) {
  MemoryRun run({250, 40});
  ASSERT_TRUE(run.engine->LoadSceneNow(DefData::mainScene));
  run.Frames(3);
  UserData* profile = FindUserData();
  ASSERT_NE(profile, nullptr);
  const float before = profile->coins;
  MemoryScore::coins = 0;
  profile->isMemoryScene = true;
  profile->inExternalBonusGame = true;
  run.Load();
  for (int k = 0; k < 3; ++k) run.TapCard(1, k);
  ASSERT_TRUE(run.logic->Ended());
  EXPECT_EQ(MemoryScore::coins, 40.0f);
  // The key that ended the game does not collect; the next one does.
  run.Frames(5);
  run.Key(KeyCode::Space);
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  run.Frames(600);
  EXPECT_EQ(profile->coins, before + 40);
  EXPECT_FALSE(profile->isMemoryScene);
}

TEST(MemoryGame, LeavingBeforeTheEndHandsOverNothing) {
  MemoryRun run({250, 40});
  run.Load();
  run.TapCard(0, 0);
  auto* back = GameObject::Find("UI Root/Frame/BackButton");
  ASSERT_NE(back, nullptr);
  // The button's middle on the reference screen.
  run.Tap({52 * run.engine->ScreenSize().x / 480, 42 * run.engine->ScreenSize().y / 800});
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  EXPECT_EQ(MemoryScore::coins, 0.0f);
}

}  // namespace
}  // namespace zen::test
