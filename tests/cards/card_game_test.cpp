// The card game in its scene: the stake's arithmetic, the automatic return
// after a loss and "collect" from any button after it, the joker limit, the
// messages, the keys, a tap on a table button, and the decided amount
// written to the holder at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <optional>

#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/minigames/cards/card_game.h"
#include "game/profile/user_data.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

// Plays the card game in its real scene and checks how messages, keys and taps change the stake,
// the cards, the jokers and BetScore::coins, the holder that carries the stake between the scenes.
// Load comes first: it puts the profile and the stake in place, loads the table and sets `game`.
// StackTheDeck may follow, for tests that must know the next cards. Keys and taps are pushed into
// the engine's input and need frames to arrive, while OnButton acts within the call. Time is
// counted in frames, 60 to a second.
class CardGameRun : public GameRun {
 public:
  // A given folder lets a test open the saved data after the run itself has been killed.
  explicit CardGameRun(std::filesystem::path dataDir = {}) : GameRun(std::move(dataDir)) {}
  // Loads the card table with `stake` in the holder, as the slot machine
  // leaves it, and a profile holding `jokers`.
  CardGame* Load(float stake, int jokers = 1) {
    // The way back lands on a stand-in, so the tests see where they went.
    engine->scenes().Register("Marlowen", [](Scene&) { GameObject::Create("SlotStandIn"); });
    // A test may load the table several times. The profile is made once and kept across scene
    // changes, so later loads only reset its jokers.
    if (!profile) {
      profile = MakeProfile();
      DontDestroyOnLoad(profile->gameObject);
    }
    profile->jokerBr = jokers;
    // The holder has to be filled before the scene loads, because the table takes its stake from
    // it when it starts.
    BetScore::coins = stake;
    EXPECT_TRUE(engine->LoadSceneNow("Blackjack"));
    Frames(1);
    game = FindObjectOfType<CardGame>();
    return game;
  }
  // Deals from the unshuffled pile from now on: Club K, Club Q, Club J, ...
  void StackTheDeck() {
    // Initialize restores the standard records, and Reset then lays them out as the pile; without
    // the second step the old pile would stay.
    game->Deck->Initialize();
    game->Deck->Reset();
    // In any run the first guess shuffles while the state is still Invalid. Started skips that and
    // keeps the known order.
    game->m_state = GameState::Started;
  }
  // Press and release fall in separate frames, so the game sees the key go down, and the next
  // press is a new one.
  void Key(KeyCode k) {
    engine->input().Push({InputEvent::Type::KeyDown, {}, 0, k});
    Frames(1);
    engine->input().Push({InputEvent::Type::KeyUp, {}, 0, k});
    Frames(1);
  }
  void Tap(Vec2 at) {
    engine->input().Push({InputEvent::Type::PointerDown, at});
    Frames(1);
    engine->input().Push({InputEvent::Type::PointerUp, at});
    Frames(1);
  }
  Vec2 ScreenPointOf(const char* name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    Vec3 s = Camera::Main()->WorldToScreenPoint(g->transform.Position());
    // World-to-screen points count y from the bottom, pointer events from the top. On a screen
    // 1000 high, 200 becomes 800.
    return {s.x, engine->ScreenSize().y - s.y};
  }
  bool OnSlotMachine() { return GameObject::Find("SlotStandIn") != nullptr; }
  // This is the text on the table, which is rounded; the exact stake is in game->coins.
  std::string Stake() { return game->WinCoinsText->text; }

  UserData* profile = nullptr;
  CardGame* game = nullptr;
};

TEST(CardGame, StartShowsTheStakeAndHidesTheMessages) {
  CardGameRun run;
  CardGame* game = run.Load(40);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->coins, 40);
  EXPECT_EQ(run.Stake(), "40");
  // The state stays Invalid until the first guess, which is what makes that guess shuffle.
  EXPECT_EQ(game->m_state, GameState::Invalid);
  EXPECT_EQ(game->userData.get(), run.profile);
  EXPECT_FALSE(game->PlayerWins->ActiveSelf());
  EXPECT_FALSE(game->DealerWins->ActiveSelf());
  EXPECT_FALSE(game->NobodyWins->ActiveSelf());
  EXPECT_FALSE(game->WinDealerText->gameObject->ActiveSelf());
  EXPECT_TRUE(game->winSound->mute);
  EXPECT_EQ(game->winsText, "YOU WIN: ");
  EXPECT_EQ(game->JokerBr->text, "1");
  EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), 0.5859375f);
  EXPECT_EQ(game->Deck->Items().size(), 52u);
  EXPECT_TRUE(game->m_dealer.empty());
}

TEST(CardGame, RightGuessesDoubleAndQuadrupleAndAWrongOneReturnsNothingTwoSecondsLater) {
  CardGameRun run;
  CardGame* game = run.Load(100);
  run.StackTheDeck();
  struct Step {
    const char* message;
    const char* shown;
    float held;  // in the holder at once
  };
  // A right colour doubles and a right suit quadruples: 100 x 2 = 200, then 200 x 4 = 800. The
  // wrong colour then takes everything.
  const Step steps[] = {
      {"black", "200", 200},  // Club K
      {"tref", "800", 800},   // Club Q
      {"red", "0", 0},        // Club J
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    game->OnButton(s.message);
    EXPECT_EQ(run.Stake(), s.shown);
    // No frame runs between the guesses, so the holder must be written inside OnButton and not by
    // a later update.
    EXPECT_FLOAT_EQ(BetScore::coins, s.held);
  }
  // The card that loses is dealt and shown as well.
  EXPECT_EQ(game->m_dealer.size(), 3u);
  EXPECT_TRUE(game->lose);
  EXPECT_TRUE(game->WinDealerText->gameObject->ActiveSelf());
  EXPECT_FALSE(game->WinCoinsText->gameObject->ActiveSelf());
  EXPECT_EQ(game->PlayerWins->GetComponent<TextLabel>()->text, "YOU WIN: 0");
  // 115 frames are about 1.92 seconds, and the 10 below bring it to about 2.08, so the return has
  // to fall between them.
  run.Frames(115);
  EXPECT_FALSE(run.OnSlotMachine()) << "still on the table before two seconds";
  run.Frames(10);
  EXPECT_TRUE(run.OnSlotMachine());
  EXPECT_FLOAT_EQ(BetScore::coins, 0);
}

TEST(CardGame, TheStakeSwellsForAMomentWhenItRises) {
  CardGameRun run;
  CardGame* game = run.Load(100);
  run.StackTheDeck();
  TextLabel* label = game->WinCoinsText.get();
  // The resting size is read before the guess, since the swell changes this very field.
  const float rest = label->fontSize;
  game->OnButton("black");  // Club K: right
  run.Frames(14);           // near the middle of the swell
  EXPECT_GT(label->fontSize, rest * 1.3f);
  // After 34 frames in all the size must be back exactly, or repeated wins would let the text
  // grow.
  run.Frames(20);
  EXPECT_FLOAT_EQ(label->fontSize, rest);
  game->OnButton("red");  // Club Q: wrong; a fall does not swell
  // The same 14 frames as above, the moment at which a swell would show.
  run.Frames(14);
  EXPECT_FLOAT_EQ(label->fontSize, rest);
}

TEST(CardGame, AfterALossEveryButtonCollectsAtOnce) {
  CardGameRun run;
  // Messages such as "lose" and "anything" are ignored while the game runs, but after a loss they
  // too must lead back.
  for (const char* message : {"red", "black", "joker", "herc", "lose", "anything"}) {
    SCOPED_TRACE(message);
    CardGame* game = run.Load(100, 3);
    run.StackTheDeck();
    game->OnButton("red");  // Club K: wrong
    ASSERT_TRUE(game->lose);
    game->OnButton(message);
    // The one card is the losing King; the second message must not reach the deal.
    EXPECT_EQ(game->m_dealer.size(), 1u) << "no card is dealt";
    EXPECT_EQ(run.profile->jokerBr, 3) << "no joker is spent";
    // One frame is enough here, which tells this return from the automatic one after two seconds.
    run.Frames(1);
    EXPECT_TRUE(run.OnSlotMachine());
    EXPECT_FLOAT_EQ(BetScore::coins, 0);
  }
}

TEST(CardGame, TheFirstGuessShufflesAndLaterCardsLandToTheRight) {
  CardGameRun run;
  CardGame* game = run.Load(10, 1);
  game->OnButton("joker");  // a deal whatever the shuffle brings
  ASSERT_EQ(game->m_dealer.size(), 1u);
  EXPECT_EQ(game->m_state, GameState::Started);
  // One of the 52 cards has been taken.
  EXPECT_EQ(game->Deck->Pile().size(), 51u);
  EXPECT_EQ(game->lastCard.get(), game->m_dealer[0].get());
  // The back of the pile is dealt next, so reading it first lets the test guess right after a real
  // shuffle.
  const CardDefPtr next = game->Deck->Pile().back();
  game->OnButton(next->Symbol == "Heart" || next->Symbol == "Diamond" ? "red" : "black");
  EXPECT_FALSE(game->lose);
  // The joker makes 10 into 20, and the right colour makes that 40.
  EXPECT_FLOAT_EQ(game->coins, 40);
  ASSERT_EQ(game->m_dealer.size(), 2u);
  const float s = game->GetDeckScale().x;
  // Each place lies half a deck scale further right. The small step in z keeps the two cards from
  // sharing one depth.
  EXPECT_FLOAT_EQ(game->m_dealer[1]->m_flyTarget.x - game->m_dealer[0]->m_flyTarget.x, 0.5f * s);
  EXPECT_FLOAT_EQ(game->m_dealer[1]->m_flyTarget.z - game->m_dealer[0]->m_flyTarget.z, -0.01f);
  EXPECT_FLOAT_EQ(game->m_dealer[0]->m_flyTarget.y, 2.5f);
  // The card flies from the deck to its place, so its start is the deck's position.
  EXPECT_EQ(game->m_dealer[1]->m_flySource, game->GetDeckPosition());
  EXPECT_EQ(game->m_dealer[1]->gameObject->Parent(), game->Deck->gameObject);
  ASSERT_NE(game->m_dealer[1]->gameObject->FindChild("Okvir"), nullptr);
}

TEST(CardGame, FiveJokersAVisitAllDoubleAndTheFifthLocksTheButton) {
  CardGameRun run;
  // Seven jokers are more than the limit, so it is the limit that stops the sixth press and not an
  // empty stock.
  CardGame* game = run.Load(100, 7);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    game->JokerButton->Press();
    run.Frames(1);
  }
  // 100 x 2 x 2 x 2 x 2 x 2 = 3200; a sixth doubling would show 6400.
  EXPECT_FLOAT_EQ(game->coins, 3200) << "five doublings";
  EXPECT_EQ(game->m_dealer.size(), 5u);
  // Seven less five: the refused press costs nothing.
  EXPECT_EQ(run.profile->jokerBr, 2);
  EXPECT_EQ(game->JokerBr->text, "2");
  EXPECT_FALSE(game->JokerButton->interactable);
  EXPECT_TRUE(game->MessageJokerPanel->ActiveSelf());
  run.Key(KeyCode::J);
  EXPECT_EQ(run.profile->jokerBr, 2) << "the key honours the locked button";
  // The frames of the key press above count as well, so the notice has had a little more than its
  // five seconds.
  run.Frames(5 * 60);
  EXPECT_FALSE(game->MessageJokerPanel->ActiveSelf()) << "the notice shows for five seconds";
  EXPECT_FALSE(game->lose);
}

TEST(CardGame, AJokerWithNoneLeftDoesNothing) {
  CardGameRun run;
  CardGame* game = run.Load(100, 0);
  // The message is sent directly and not through the button, so the game itself has to check the
  // count. Otherwise it would fall to -1 and the stake would double.
  game->OnButton("joker");
  EXPECT_EQ(run.profile->jokerBr, 0);
  EXPECT_TRUE(game->m_dealer.empty());
  EXPECT_FLOAT_EQ(game->coins, 100);
}

TEST(CardGame, UnknownMessagesDoNothingAndCollectHandsBackTheUnroundedStake) {
  CardGameRun run;
  // The table shows 12.6 as 13. Only the text is rounded, so collect must hand back 12.6 and
  // neither add nor lose a fraction.
  CardGame* game = run.Load(12.6f);
  EXPECT_EQ(run.Stake(), "13");
  for (const char* m : {"lose", "spin", ""}) game->OnButton(m);
  EXPECT_TRUE(game->m_dealer.empty());
  EXPECT_FALSE(run.OnSlotMachine());
  game->OnButton("collect");
  run.Frames(1);
  EXPECT_TRUE(run.OnSlotMachine());
  EXPECT_FLOAT_EQ(BetScore::coins, 12.6f);
}

TEST(CardGame, KeysPlayTheSameMessagesAsTheButtons) {
  struct Case {
    const char* key;
    const char* message;
  };
  // Two keys, "c" and "back", both collect.
  const Case cases[] = {{"r", "red"}, {"b", "black"}, {"1", "herc"}, {"2", "pik"}, {"3", "karon"},
                        {"4", "tref"}, {"c", "collect"}, {"back", "collect"}, {"j", "joker"}};
  CardGameRun run;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The capture is restarted first, so a line logged in an earlier round cannot satisfy this
    // one.
    run.engine->log().StartCapture();
    // The table is loaded again for each key, because collect leaves it and a guess on a shuffled
    // deck may lose.
    run.Load(10, 1);
    const std::optional<KeyCode> key = KeyFromName(c.key);
    ASSERT_TRUE(key.has_value());
    // The names must convert both ways, from name to key and back to the same name.
    EXPECT_EQ(KeyName(*key), c.key);
    run.Key(*key);
    // Only the logged message is checked, since the result of a guess depends on the shuffle.
    EXPECT_TRUE(run.Logged(std::string("OnButton = ") + c.message));
  }
}

TEST(CardGame, ATapOnATableButtonPassesItsMessage) {
  struct Case {
    const char* button;
    const char* message;
  };
  const Case cases[] = {{"RedButton", "red"},       {"BlackButton", "black"},   {"HeartButton", "herc"},
                        {"SpadeButton", "pik"},     {"DiamondButton", "karon"}, {"ClubButton", "tref"},
                        {"CollectButton", "collect"}};
  CardGameRun run;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    run.engine->log().StartCapture();
    run.Load(10);
    // The position is looked up after loading, because each load builds new button objects.
    run.Tap(run.ScreenPointOf(c.button));
    EXPECT_TRUE(run.Logged(std::string("OnButton = ") + c.message));
  }
}

// A process killed right after a joker keeps the spent joker: the count is
// committed with the doubled stake, not at the next pause or quit. The
// killed process is a fresh copy of this test binary (the thread-safe death
// test style), so it starts clean.
TEST(CardGameDeathTest, AProcessKilledAfterAJokerKeepsItSpent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The copy finds the parent's folder in its environment.
  const char* kFolder = "ZEN_CARD_TEST_DATA";
  // Only the parent fills this, so the copy does not make a folder of its own. It lives to the end
  // of the test, after the store has been read.
  std::optional<TempDir> made;
  // The copy runs this body from the top as well. It finds the variable already set and so uses
  // the same folder.
  if (!getenv(kFolder)) setenv(kFolder, made.emplace().path().c_str(), 1);
  const std::filesystem::path dir = getenv(kFolder);
  // The child saves two jokers, plays one and kills itself. SIGKILL cannot be caught, so no
  // destructor or exit handler runs, and whatever the store holds must have been written inside
  // OnButton.
  EXPECT_EXIT(
      {
        CardGameRun run(dir);
        run.Load(50, 2);
        run.store().Save();
        run.game->OnButton("joker");
        raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // Without this, a repeated run in the same process would take the old folder for its own.
  unsetenv(kFolder);
  PrefsStore store(dir / "prefs.sqlite");
  // Two jokers less one. A 2 would mean the spending was lost, and -1 that no count was saved at
  // all.
  EXPECT_EQ(store.GetInt(profile_keys::kJokerBr, -1), 1);
}

TEST(CardGame, BlackjackScoring) {
  CardGameRun run;
  run.Load(1);
  // Only the pattern matters for the score: 1 is an ace, 0 a court card worth ten, and other
  // numbers count as they are.
  auto card = [](int pattern) {
    auto* c = GameObject::Create("c")->AddComponent<Card>();
    c->Definition = std::make_shared<CardDef>(nullptr, nullptr, "", "Heart", pattern);
    return Ref<Card>(c);
  };
  struct Case {
    std::vector<int> patterns;
    int score;
  };
  // One ace counts 11 when that keeps the hand within 21. Ace and court make 21, and two aces 11 +
  // 1 = 12. With 1, 5, 9 it would be 25, so the ace falls to 1 and the hand to 15. Three nines
  // have no ace to lower and stay at 27.
  const std::vector<Case> cases = {
      {{1, 0}, 21}, {{1, 1}, 12}, {{1, 5, 9}, 15}, {{0, 0, 1}, 21}, {{9, 9, 9}, 27}, {{}, 0}, {{1, 1, 1, 0}, 13},
  };
  for (const Case& c : cases) {
    std::vector<Ref<Card>> cards;
    for (int p : c.patterns) cards.push_back(card(p));
    EXPECT_EQ(CardGame::GetScore(cards), c.score);
  }
  // A missing card is worth nothing and must not be dereferenced.
  EXPECT_EQ(CardGame::Value(nullptr), 0);
}

}  // namespace
}  // namespace zen::test
