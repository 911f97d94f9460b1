// The slot machine in its real scene: reel strips, the spin timeline, the
// payout through the machine, wins, big wins, controls and displays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/physics/physics.h"
#include "engine/run/platform.h"
#include "game/slots/pay_rules.h"
#include "game/slots/paytable.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

// ---- set-up and reel strips ----------------------------------------------------

TEST(SlotMachine, CreationShowsAStoppedFreshFaceWithAllLinesAndNoWin) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  EXPECT_TRUE(run.Logged("awake"));
  EXPECT_TRUE(run.Logged("variable"));
  EXPECT_TRUE(run.Logged("start"));
  ASSERT_TRUE(run.profile);
  EXPECT_TRUE(GameObject::Find("UserData(Clone)"));
  EXPECT_EQ(m->LineCount(), 9);
  // Later tests count on this ID: faces such as {6, 6, 4} use 6 as the bonus symbol, the one their
  // comments call a chest.
  EXPECT_EQ(m->BonusIconID(), 6);
  EXPECT_EQ(m->TotalPayout(), 0);
  EXPECT_TRUE(m->IconsSet());
  for (int j = 0; j < 3; ++j) {
    // An exact comparison on purpose: creation places the reels on their targets and does not
    // leave them easing towards them, as a spin's stop does.
    EXPECT_EQ(m->ReelY(j), m->reelInfo[j].targetPosition) << j;
    EXPECT_FALSE(m->reelInfo[j].spinning);
  }
  for (const LineInfo& line : m->linesInfo.lineInfo) EXPECT_FALSE(line.lineParent->ActiveSelf());
  EXPECT_FLOAT_EQ(GameObject::Find("SlotCamera")->GetComponent<Camera>()->Aspect(), 0.5859375f);
}

TEST(SlotMachine, KeepsTheScreenOnWhileItRuns) {
  // Declared before run, so it outlives it: the callback below holds a reference to this variable.
  bool keepOn = false;
  SlotRun run;
  // Installed before the machine is loaded, so the check right after it shows that the request
  // comes from the load and not from registering the control.
  Platform::SetScreenSaverControl([&](bool on) { keepOn = on; });
  EXPECT_FALSE(keepOn);
  ASSERT_TRUE(run.Load());
  EXPECT_TRUE(keepOn);
  EXPECT_TRUE(Platform::KeepScreenOn());
}

TEST(SlotMachine, ALoadAfterAnotherSceneStartsOverButKeepsTheProfile) {
  SlotRun run;
  TestSlots* m = run.Load();
  // One change that lives in the profile (bet level 0 to 1) and one that lives in the machine (9
  // lines to 8). After the reload the first must survive and the second must be back at 9.
  m->IncreaseBet();
  m->DecreaseLines();
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  // Read after the spin has settled, so stake and possible win are both in it; the reload may
  // neither repeat nor lose them.
  const float coins = run.profile->coins;
  UserData* profile = run.profile;
  ASSERT_TRUE(run.engine->LoadSceneNow("Pellumar"));
  TestSlots* again = run.Load();
  ASSERT_TRUE(again);
  // The same object, not an equal copy: the profile outlives the scene change, and loading the
  // slot scene again must not add a second one.
  EXPECT_EQ(run.profile, profile);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(run.profile->coins, coins);
  EXPECT_EQ(run.profile->currentBet, 1);
  EXPECT_EQ(again->LineCount(), 9);
  // The build counter belongs to the machine object, so 1 means a new machine that has built its
  // reels once.
  EXPECT_EQ(again->builds, 1);
  // Bet level 1 is shown as 2, because the level counts from zero and the display shows coins per
  // line.
  EXPECT_EQ(again->displayInfo[1].textObject->text, "2");
  EXPECT_EQ(again->displayInfo[3].textObject->text, "");
}

TEST(SlotMachine, StripLengthsFaceAndRestPositions) {
  SlotRun run;
  TestSlots* m = run.Load();
  const float h = m->reelInfo[0].slotOrder[0].size.y;
  const float w = m->reelInfo[0].slotOrder[0].size.x;
  EXPECT_FLOAT_EQ(h, 1.6f);
  EXPECT_FLOAT_EQ(w, 1.9f);
  const int lengths[3] = {10, 13, 16};
  const float rest[3] = {-8, -11, -14};
  // The rest position follows from the strip length: two less than the length, times the symbol
  // height, downwards. Reel 0 has 10 symbols, so it rests at -8 * 1.6 - 1.1 = -13.9, and its last
  // strip entry, 9 symbols higher, stands at 0.5, the top row. A blank value of 0.5 lowers the
  // whole reel by one unit.
  for (int j = 0; j < 3; ++j) {
    const ReelInfo& reel = m->reelInfo[j];
    ASSERT_EQ(static_cast<int>(reel.slotOrder.size()), lengths[j]);
    EXPECT_EQ(reel.reel->name, "Reel " + std::to_string(j));
    EXPECT_EQ(reel.slotOrder[4].sprite->name, "Slot 4");
    EXPECT_FLOAT_EQ(reel.targetPosition, rest[j] * h - 1.1f - 2 * m->BlankReel()[j]);
    // The face is stored reel by reel, top row first, while the strip runs from bottom to top. On
    // reel 0 the top, middle and bottom rows are therefore strip entries 9, 8 and 7.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(m->FaceIcons()[3 * j + r], reel.slotOrder[lengths[j] - 1 - r].ID);
    // Reels stand w + reelSpace apart; the middle one is centred.
    EXPECT_NEAR(reel.slotOrder[0].sprite->transform.Position().x, (j - 1) * (w + 0.4f), 1e-5f);
    // At rest the top strip position stands in the top row.
    EXPECT_NEAR(reel.slotOrder[lengths[j] - 1].sprite->transform.Position().y, h - 1.1f - 2 * m->BlankReel()[j], 1e-4f);
  }
}

TEST(Paylines, AnchorsStandOnTheRowsAndLinesRunFromTheirBoxes) {
  SlotRun run;
  TestSlots* m = run.Load();
  // One symbol height of 1.6 lies between two rows; the top one is 1.6 - 1.1 = 0.5.
  const float rows[3] = {0.5f, -1.1f, -2.7f};
  for (int j = 0; j < 3; ++j) {
    for (int r = 0; r < 3; ++r) {
      const Vec3 a = m->LinePositions()[3 * j + r];
      // On the row even where the first build stopped on a blank.
      EXPECT_NEAR(a.y, rows[r], 1e-4f) << j << " " << r;
      // Reels stand 2.3 apart, and an anchor sits half a symbol's width (0.95) to the right of its
      // reel's position: -1.35, 0.95 and 3.25.
      EXPECT_NEAR(a.x, (j - 1) * 2.3f + 0.95f, 1e-4f);
      EXPECT_EQ(a.z, -0.5f);
    }
  }
  // Line 4 (top, middle, bottom) has a box on the right: drawn from reel 2
  // to reel 0 and on 3 units to the left; its connector ends at reel 2.
  const LineInfo& four = m->linesInfo.lineInfo[3];
  // Each number is 3 * reel + row, the same index as in the face and in the anchors: 0 is reel 0
  // top, 4 is reel 1 middle, 8 is reel 2 bottom.
  EXPECT_EQ(four.lineNumbers, (std::vector<int>{0, 4, 8}));
  auto* connector = four.lineParent->GetComponent<LineRenderer>();
  EXPECT_EQ(connector->GetPosition(0), (four.lineBoxPosition - Vec3{0.5f, 0, 0.5f}));
  EXPECT_EQ(connector->GetPosition(1), m->LinePositions()[8]);
  auto* last = four.lineParent->transform.GetChild(0)->gameObject().GetComponent<LineRenderer>();
  EXPECT_EQ(last->GetPosition(1), (m->LinePositions()[0] - Vec3{3, 0, 0}));
  // Line 1 has its box on the left: box, reel 0, 1, 2 and on 5 to the right.
  const LineInfo& one = m->linesInfo.lineInfo[0];
  auto* start = one.lineParent->GetComponent<LineRenderer>();
  EXPECT_EQ(start->GetPosition(0), (one.lineBoxPosition + Vec3{0.5f, 0, -0.5f}));
  EXPECT_EQ(start->GetPosition(1), m->LinePositions()[1]);
  auto* end = one.lineParent->transform.GetChild(2)->gameObject().GetComponent<LineRenderer>();
  EXPECT_EQ(end->GetPosition(1), (m->LinePositions()[7] + Vec3{5, 0, 0}));
  // The first and last pieces of the line share one material object, so the colour checked next
  // holds for both.
  EXPECT_EQ(end->material, start->material);
  EXPECT_EQ(start->material->color, one.thisColor);
  EXPECT_EQ(start->startWidth, m->linesInfo.lineWidth);

  // Reels 0 and 2 resting on blanks, one unit low: the anchors stay on the rows.
  for (int j = 0; j < 3; ++j) {
    // Adding twice the blank value takes out whatever shift the random first build left, which
    // gives the position the reel would have without a blank.
    const float plain = m->reelInfo[j].targetPosition + 2 * m->BlankReel()[j];
    m->blankReel[j] = j == 1 ? 0.0f : 0.5f;
    // The reel has to stand where its new blank value says before the lines are generated again.
    // With 0.5, reel 0 goes from -13.9 to -14.9, and the anchors must make up for that one unit.
    m->RepositionReel(j, plain - 2 * m->blankReel[j]);
  }
  m->GenerateLineInfo();
  for (int p = 0; p < 9; ++p) EXPECT_NEAR(m->LinePositions()[p].y, rows[p % 3], 1e-4f) << p;
}

TEST(SlotMachine, ARebuildCarriesTheFaceToTheBottomUpsideDown) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Reel 0 shows 4, 1, 0 from top to bottom. As the strip runs upwards, the rebuilt one has to
  // begin 0, 1, 4, so that the player sees no jump when the new strip replaces the old.
  m->faceIcons = {4, 1, 0, 2, 2, 2, 3, 3, 3};
  m->GenerateNewReels();
  const std::vector<SlotInfo>& reel0 = m->reelInfo[0].slotOrder;
  EXPECT_EQ(reel0[0].ID, 0);
  EXPECT_EQ(reel0[1].ID, 1);
  EXPECT_EQ(reel0[2].ID, 4);
  // The reel starts one symbol low, so the carried face is in view.
  EXPECT_FLOAT_EQ(m->ReelY(0), -1.6f);
}

TEST(SlotMachine, AFourSymbolTableNeverPlacesItsLastSymbol) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Cuts the table after the machine has built its first reels, so the face on show may still hold
  // IDs above 3.
  m->iconInfo.resize(4);
  for (IconInfo& i : m->iconInfo) i.frequency = Frequency::MostCommon;
  m->iconInfo[3].frequency = Frequency::MostCommon;
  int placed[4] = {};
  // Each build places 7 + 10 + 13 = 30 new symbols, so 40 builds give 1200 draws, enough for a
  // symbol that can be drawn at all to turn up.
  for (int b = 0; b < 40; ++b) {
    m->GenerateNewReels();
    for (const ReelInfo& reel : m->reelInfo) {
      // Starts at 3 because the first three entries are carried over from the old face. They are
      // not draws, and after the table was cut they could hold an ID beyond the end of placed.
      for (size_t i = 3; i < reel.slotOrder.size(); ++i) ++placed[reel.slotOrder[i].ID];
    }
  }
  EXPECT_EQ(placed[3], 0);
  EXPECT_GT(placed[0], 0);
  EXPECT_GT(placed[2], 0);
}

TEST(SlotMachine, ChangingTheStripLengthRebuildsOnTheNextFrame) {
  SlotRun run;
  TestSlots* m = run.Load();
  const int before = m->builds;
  // Nothing is called to announce the change: the machine has to notice it by itself on its next
  // frame.
  m->iconsPerReel = 12;
  run.Frames(1);
  EXPECT_EQ(m->builds, before + 1);
  // Each reel is 3 symbols longer than the one before it, so the last has 12 + 6 = 18.
  EXPECT_EQ(m->reelInfo[2].slotOrder.size(), 18u);
  // A second frame shows that the new length was taken note of. Otherwise the machine would
  // rebuild on each frame.
  run.Frames(1);
  EXPECT_EQ(m->builds, before + 1);
}

// ---- payout through the machine ------------------------------------------------

struct PayoutCase {
  // Serves as failure text and, with its punctuation replaced, as the test's name, so it must stay
  // unique after that replacement.
  const char* what;
  std::array<int, 3> symbols;
  // Counts from zero: level 0 stakes 1 coin on a line, level 2 stakes 3.
  int betLevel;
  // One value per reel: 0 rests on a symbol, 0.5 on a blank, where the reel's symbol does not
  // count.
  std::array<float, 3> blank;
  bool doublePayout, triplePayout;
  float pays;
  // One entry per reel: 1 where the middle symbol is part of the win, 4 where the reel has no part
  // in it. Compared only in cases that pay.
  std::array<int, 3> marked;  // winningIconIDs of the middle line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PayoutCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.what; }

class MachinePayout : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(MachinePayout, PaysTheMiddleLine) {
  const PayoutCase& c = GetParam();
  SlotRun run;
  TestSlots* m = run.Load();
  // With one line in play, the filler symbols on the other two rows cannot add a win.
  m->lineCount = 1;  // line 1 is the middle row
  run.profile->currentBet = static_cast<float>(c.betLevel);
  run.profile->doubleWinPayout = c.doublePayout;
  run.profile->tripleWinPayout = c.triplePayout;
  // Fills all nine places with symbol 7; the next line then sets places 1, 4 and 7, the middle row
  // of each reel.
  m->faceIcons.assign(9, 7);
  for (int j = 0; j < 3; ++j) m->faceIcons[3 * j + 1] = c.symbols[j];
  // Overwrites the blanks the random first build may have left. The payout is then worked out
  // directly from face and blanks, without a spin.
  m->blankReel = c.blank;
  m->CalculatePayout();
  const LineInfo& line = m->linesInfo.lineInfo[0];
  EXPECT_EQ(line.winningValue, c.pays) << c.what;
  EXPECT_EQ(line.winner, c.pays > 0) << c.what;
  if (c.pays > 0) {
    EXPECT_EQ(line.winningIconIDs, std::vector<int>(c.marked.begin(), c.marked.end())) << c.what;
  }
}

constexpr std::array<float, 3> kNoBlank{0, 0, 0};
constexpr std::array<int, 3> kMiddle{1, 1, 1};

// How the amounts come about: one wild in a winning line triples it and two make it nine times as
// much, so sevens at 100 pay 300 and 900, and a single bar at 10 pays 90 beside two wilds. Wilds
// without a matching line pay 2 for one and 10 for two. Three wilds pay 1000 a coin, but at 3
// coins 4000 instead of 3000. The boosts multiply last: 4000 becomes 8000, and 300 becomes 900. A
// blank takes its reel out, so three wilds with reel 2 blank pay as two.
INSTANTIATE_TEST_SUITE_P(
    LineResults, MachinePayout,
    ::testing::Values(
        PayoutCase{"three wilds", {5, 5, 5}, 0, kNoBlank, false, false, 1000, kMiddle},
        PayoutCase{"three wilds at 3 coins: jackpot", {5, 5, 5}, 2, kNoBlank, false, false, 4000, kMiddle},
        PayoutCase{"three wilds at 2 coins", {5, 5, 5}, 1, kNoBlank, false, false, 2000, kMiddle},
        PayoutCase{"jackpot doubled", {5, 5, 5}, 2, kNoBlank, true, false, 8000, kMiddle},
        PayoutCase{"sevens", {4, 4, 4}, 0, kNoBlank, false, false, 100, kMiddle},
        PayoutCase{"wild seven seven", {5, 4, 4}, 0, kNoBlank, false, false, 300, kMiddle},
        PayoutCase{"wild wild seven", {5, 5, 4}, 0, kNoBlank, false, false, 900, kMiddle},
        PayoutCase{"seven wild seven tripled", {4, 5, 4}, 0, kNoBlank, false, true, 900, kMiddle},
        PayoutCase{"triple bars", {3, 3, 3}, 0, kNoBlank, false, false, 40, kMiddle},
        PayoutCase{"double bars", {2, 2, 2}, 0, kNoBlank, false, false, 20, kMiddle},
        PayoutCase{"bars", {1, 1, 1}, 0, kNoBlank, false, false, 10, kMiddle},
        PayoutCase{"any bars", {1, 2, 3}, 0, kNoBlank, false, false, 5, kMiddle},
        PayoutCase{"any bars with a wild", {1, 5, 3}, 0, kNoBlank, false, false, 15, kMiddle},
        PayoutCase{"wild wild bar", {5, 5, 1}, 0, kNoBlank, false, false, 90, kMiddle},
        PayoutCase{"one wild marks only itself", {0, 5, 6}, 0, kNoBlank, false, false, 2, {4, 1, 4}},
        PayoutCase{"two wilds", {5, 0, 5}, 0, kNoBlank, false, false, 10, kMiddle},
        PayoutCase{"cherries", {0, 0, 0}, 0, kNoBlank, false, false, 0, kMiddle},
        PayoutCase{"two sevens and a bar", {4, 4, 1}, 0, kNoBlank, false, false, 0, kMiddle},
        PayoutCase{"three wilds, reel 2 blank", {5, 5, 5}, 0, {0, 0, 0.5f}, false, false, 10, {1, 1, 4}},
        PayoutCase{"sevens, reel 1 blank", {4, 4, 4}, 0, {0, 0.5f, 0}, false, false, 0, kMiddle}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name: "bars"
      // stays as it is, "any bars" becomes "any_bars".
      std::string n = info.param.what;
      // The cast is needed because std::isalnum is undefined for negative values, which a plain
      // char can hold.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(SlotMachine, BonusSymbolsCountOnlyOnLinesInPlay) {
  SlotRun run;
  TestSlots* m = run.Load();
  // A blank left by the random first build would take its reel's symbol out of the count, so all
  // three are cleared first.
  m->blankReel = {0, 0, 0};
  m->faceIcons = {7, 6, 7, 7, 6, 7, 7, 6, 7};  // three chests on the middle row
  m->CalculatePayout();
  EXPECT_EQ(m->tempBonusState, 3);
  EXPECT_TRUE(m->linesInfo.lineInfo[0].winner);
  // A bonus line is a winner without coins, so code that reads winner must not take it to mean
  // that winningValue is above zero.
  EXPECT_EQ(m->linesInfo.lineInfo[0].winningValue, 0);
  m->faceIcons = {6, 7, 7, 6, 7, 7, 6, 7, 7};  // on the top row: line 2
  m->lineCount = 1;
  m->CalculatePayout();
  // Also shows that each calculation starts afresh: the 3 from the face before must not linger.
  EXPECT_EQ(m->tempBonusState, 0);
  EXPECT_FALSE(m->linesInfo.lineInfo[1].winner);
  m->faceIcons = {7, 6, 7, 7, 6, 7, 7, 4, 7};  // two chests: a long spin only
  m->CalculatePayout();
  EXPECT_TRUE(m->LongSpin());
  EXPECT_EQ(m->tempBonusState, 0);
}

TEST(SlotMachine, TwoLinesAddUpAtTheBet) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Level 1 is 2 coins a line, so the 10 and 20 of the two rows are paid as 20 and 40.
  run.profile->currentBet = 1;
  m->blankReel = {0, 0, 0};
  // Bars on the middle row (10), double bars on the top row (20).
  m->faceIcons = {2, 1, 7, 2, 1, 7, 2, 1, 7};
  m->CalculatePayout();
  EXPECT_EQ(m->linesInfo.lineInfo[0].winningValue, 20);
  EXPECT_EQ(m->linesInfo.lineInfo[1].winningValue, 40);
}

// ---- the spin timeline -----------------------------------------------------------

TEST(SpinCycle, StakeAtFourTenthsReelsStopInOrderOnTheirMarksWinOnTheLastStop) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Must be set before the press, since the spin's own build puts this face on the reels.
  m->forcedFace = FaceWith({4, 4, 4});  // sevens on the middle line: 100
  const float coins = run.profile->coins;
  const double pressed = Time::Now();
  run.TapButton(F::Spin);
  EXPECT_TRUE(m->spinning);
  // The press marks the machine as spinning at once, yet the stake is still in the balance; the
  // two are not the same moment.
  EXPECT_EQ(run.profile->coins, coins);
  EXPECT_EQ(run.profile->counterBonus, 1);

  // Nothing is taken before 0.4 s.
  int builds = m->builds;
  // The spin builds its strips in the same step that takes the stake, so a change in the build
  // count marks that moment. In each frame before it the coins must be untouched.
  while (m->builds == builds) {
    EXPECT_EQ(run.profile->coins, coins);
    run.Frames(1);
  }
  EXPECT_GE(Time::Now() - pressed, 0.4 - 1e-6);
  // The upper limit leaves one and a half frames of 1/60 s, as the wait can only end on a frame.
  EXPECT_LT(Time::Now() - pressed, 0.4 + 1.5 / 60);
  // Nine lines at 1 coin each. The second balance, fluxCoins, drops with it at once, whereas after
  // a win it lags behind.
  EXPECT_EQ(run.profile->coins, coins - 9);
  EXPECT_EQ(run.profile->fluxCoins, coins - 9);
  EXPECT_EQ(run.profile->experience, 9);
  // The lowered balance is in the store while the reels still run, so ending the game in mid-spin
  // does not give the stake back.
  EXPECT_EQ(run.store().GetFloat("Coins"), coins - 9);

  std::vector<int> stopOrder;
  std::array<bool, 3> was{true, true, true};
  while (m->spinning) {
    // Taken before the frame, so a credit given in the very frame in which a reel stops would show
    // up in the comparison below.
    const float before = run.profile->coins;
    run.Frames(1);
    for (int j = 0; j < 3; ++j) {
      if (was[j] && !m->reelInfo[j].spinning) {
        stopOrder.push_back(j);
        // It stopped exactly on target - reboundAmount; the settle-back of
        // the same frame has already taken it a sixth of the way back.
        const float target = m->reelInfo[j].targetPosition;
        // With a rebound of 1 unit and a sixth of it made good, the reel stands 5/6 of a unit
        // below its target.
        EXPECT_FLOAT_EQ(m->ReelY(j), Lerp(target - 1, target, 10.0f / 60.0f)) << "reel " << j;
        if (j < 2) {
          EXPECT_EQ(run.profile->coins, before) << "no credit before the last stop";
        }
      }
      was[j] = m->reelInfo[j].spinning;
    }
  }
  EXPECT_EQ(stopOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(run.profile->coins, coins - 9 + 100);
  EXPECT_EQ(m->TotalPayout(), 100);
  EXPECT_TRUE(run.profile->winDoubleBet);
  EXPECT_LT(run.profile->fluxCoins, run.profile->coins);  // counting up
  EXPECT_TRUE(m->DisplayWinningEffects());                // 100 coins at 1 coin a line
  // The stopped reels settle back up onto their rest positions.
  run.Frames(120);
  // Compared with a tolerance because the easing covers a share of the remaining way in each frame
  // and so only approaches the target.
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(m->ReelY(j), m->reelInfo[j].targetPosition, 1e-3f);
}

TEST(SpinCycle, TwoBonusSymbolsSlowTheLastReelAndShowTheGlow) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Bonus symbols on the first two reels leave the third to decide, which is what calls for the
  // long spin; the 4 then keeps the bonus from starting.
  m->forcedFace = FaceWith({6, 6, 4});
  GameObject* glow = m->animacijaBonusSpin.get();
  ASSERT_TRUE(glow);
  run.TapButton(F::Spin);
  while (m->reelInfo.empty() || !m->reelInfo[1].spinning) run.Frames(1);
  // Known while reel 1 is still turning, because the payout is worked out when the strips are
  // built. The glow must not give it away before reel 1 has stopped.
  EXPECT_TRUE(m->LongSpin());
  while (m->reelInfo[1].spinning) {
    EXPECT_FALSE(glow->ActiveSelf());
    run.Frames(1);
  }
  EXPECT_TRUE(m->SlowSpeed());
  EXPECT_TRUE(glow->ActiveSelf());
  // Reel 2 now runs at 15 units a second.
  float y = m->ReelY(2);
  run.Frames(1);
  // At 60 frames a second, 15 units a second is a quarter of a unit per frame, downwards.
  EXPECT_FLOAT_EQ(y - m->ReelY(2), 15.0f / 60.0f);
  EXPECT_EQ(m->CurSpinSpeed(), 15);
  while (m->spinning) {
    EXPECT_TRUE(glow->ActiveSelf());
    run.Frames(1);
  }
  // The glow outlasts the spin: it goes out one second after the last reel has stopped.
  const double stopped = Time::Now();
  while (glow->ActiveSelf()) run.Frames(1);
  EXPECT_NEAR(Time::Now() - stopped, 1.0, 1.5 / 60);
}

TEST(SpinCycle, RefusedRequestsStillCountTowardsTheBonus) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.TapButton(F::Spin);
  const float coins = run.profile->coins;
  run.TapButton(F::Spin);  // while the first spin runs
  run.TapButton(F::Spin);
  // Three presses count three, although one spin came of them; the build count and the experience
  // below show that the other two did nothing else.
  EXPECT_EQ(run.profile->counterBonus, 3);
  run.RunUntilIdle();
  EXPECT_EQ(m->builds, 2);  // the creation build and one spin
  EXPECT_EQ(run.profile->experience, 9);
  (void)coins;

  // Not enough coins: refused, nothing taken.
  run.profile->coins = 8;
  // Both balances are set, so that the shown one does not start counting towards the other.
  run.profile->fluxCoins = 8;
  run.TapButton(F::Spin);
  // 40 frames are two thirds of a second, well past the 0.4 s after which a stake would be taken.
  run.Frames(40);
  EXPECT_FALSE(m->spinning);
  EXPECT_EQ(run.profile->coins, 8);
  EXPECT_EQ(run.profile->counterBonus, 4);
  // The refusal brought up the out-of-money offer; declined.
  ASSERT_TRUE(m->isOutofMoney->ActiveSelf());
  // The offer has to be closed first, because while it is shown the machine takes no presses.
  run.Key(KeyCode::N);

  // Exactly the stake is enough.
  run.profile->coins = 9;
  run.profile->fluxCoins = 9;
  // Three of symbol 0 pay nothing, so the final balance is the stake's doing alone: 9 - 9 = 0.
  m->forcedFace = FaceWith({0, 0, 0});
  run.TapButton(F::Spin);
  EXPECT_TRUE(m->spinning);
  run.RunUntilIdle();
  EXPECT_EQ(run.profile->coins, 0);

  // During a bonus game nothing spins.
  run.profile->coins = 500;
  run.profile->inBonusGame = true;
  // Starts the routine directly, without the button, and with 500 coins at hand, so the refusal
  // can come neither from the button's checks nor from a lack of money.
  m->StartRoutine(m->Spin(9));
  EXPECT_FALSE(m->spinning);
}

TEST(SpinCycle, PendingFreeSpinsKeepTheSpinButtonButNotMaxBet) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->scattersLeft = 2;
  m->tempBonusState = 3;  // a bonus pending holds the free spins themselves
  run.TapButton(F::Spin);
  EXPECT_FALSE(m->spinning);
  // Unlike a press during a spin, this one is stopped at the button and does not count towards the
  // bonus.
  EXPECT_EQ(run.profile->counterBonus, 0);
  run.TapButton(F::MaxBet);
  EXPECT_TRUE(m->spinning);
}

TEST(SpinCycle, BigWinAboveThirtyNineBets) {
  struct Case {
    float total;
    int betLevel;
    bool big;
  };
  // The limit is 39 times the coins per line and must be exceeded: 39 at 1 coin is not enough and
  // 39.5 is, and at 3 coins 117 is not enough and 118 is.
  for (const Case& c : {Case{39, 0, false}, Case{39.5f, 0, true}, Case{117, 2, false}, Case{118, 2, true}}) {
    SlotRun run;
    TestSlots* m = run.Load();
    run.profile->currentBet = static_cast<float>(c.betLevel);
    m->linesInfo.lineInfo[0].winningValue = c.total;
    m->linesInfo.lineInfo[0].winner = true;
    m->spinning = true;
    m->StopReel(2);
    EXPECT_EQ(m->DisplayWinningEffects(), c.big) << c.total;
    EXPECT_EQ(m->bigWin->ActiveSelf(), c.big) << c.total;
    EXPECT_EQ(m->TotalPayout(), c.total);
    run.Frames(2);
    // Big wins show their winning lines and the coin shower while the coins count.
    EXPECT_EQ(m->linesInfo.lineInfo[0].lineParent->ActiveSelf(), c.big) << c.total;
    EXPECT_EQ(m->coinShower->emissionEnabled, c.big) << c.total;
    // Together with the 2 frames above this makes 2.7 s, just past the 2.5 s the banner stays.
    run.Frames(160);
    EXPECT_FALSE(m->bigWin->ActiveSelf());  // 2.5 s later
  }
}

TEST(SpinCycle, AWinAnimatesItsSymbolsOnceAndComesToRestOnTheStill) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({0, 5, 6});  // one wild: only the wild animates
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  // Taken after the spin has ended, because the spin builds new strips and an earlier reference
  // would not be to the symbols on show.
  const ReelInfo& reel1 = m->reelInfo[1];
  // The last entry is the top row, so the one before it is the middle row, where the wild was put.
  const SlotInfo& wild = reel1.slotOrder[reel1.slotOrder.size() - 2];
  EXPECT_TRUE(wild.canAnimate);
  EXPECT_FALSE(m->reelInfo[0].slotOrder[m->reelInfo[0].slotOrder.size() - 2].canAnimate);
  auto* renderer = wild.sprite->GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->sprite, m->iconInfo[5].spriteAnimation[0]);
  run.Frames(9);  // into the second frame
  EXPECT_EQ(renderer->sprite, m->iconInfo[5].spriteAnimation[1]);
  run.Frames(60);
  EXPECT_EQ(renderer->sprite, m->iconInfo[5].spriteAnimation[0]);
  EXPECT_FALSE(wild.canAnimate);
}

TEST(SpinCycle, SoundsOfTheSpinTheStopsTheBonusSymbolsAndTheBigWin) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({6, 6, 7});  // chests on the middle line's first two reels
  auto* spinSound = GameObject::Find("SlotCamera")->GetComponent<AudioSource>();
  run.TapButton(F::Spin);
  EXPECT_TRUE(spinSound->IsPlaying());
  EXPECT_EQ(spinSound->clip, m->spinsAudio[0]);
  while (m->reelInfo.empty() || !m->reelInfo[0].spinning) run.Frames(1);
  while (m->reelInfo[0].spinning) run.Frames(1);
  EXPECT_TRUE(m->reelInfo[0].reel->GetComponent<AudioSource>()->IsPlaying());
  // Sounds as soon as the first bonus symbol comes to rest, before it is clear whether a bonus
  // will follow.
  EXPECT_TRUE(m->bonusSymbolAudio->IsPlaying());
  run.RunUntilIdle();
  EXPECT_FALSE(spinSound->IsPlaying());
  // The glow object carries this sound and stays lit for a second after the last stop, so it is
  // still heard once the spin is over.
  EXPECT_TRUE(m->animacijaBonusSpin->GetComponent<AudioSource>()->IsPlaying());

  // A big win sounds its fanfare with the banner.
  m->forcedFace = FaceWith({4, 4, 4});
  // 90 frames are 1.5 s, more than the second the glow stays lit.
  run.Frames(90);
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  ASSERT_TRUE(m->bigWin->ActiveSelf());
  EXPECT_TRUE(m->bigWin->GetComponent<AudioSource>()->IsPlaying());
}

// ---- controls --------------------------------------------------------------------

TEST(Controls, LinesAndBetsWrapAroundAndTheDisplaysFollow) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Display 0 shows the lines, 1 the coins per line, 2 the whole stake (lines times coins), and 3
  // the last win, which is empty when there is none.
  auto text = [&](int display) { return m->displayInfo[display].textObject->text; };
  EXPECT_EQ(text(0), "9");
  EXPECT_EQ(text(1), "1");
  EXPECT_EQ(text(2), "9");
  EXPECT_EQ(text(3), "");
  // From the highest count of 9 an increase goes round to 1, and the decrease after it goes back
  // to 9.
  m->IncreaseLines();
  EXPECT_EQ(m->LineCount(), 1);
  m->DecreaseLines();
  EXPECT_EQ(m->LineCount(), 9);
  m->DecreaseLines();
  EXPECT_EQ(text(0), "8");
  // Lines in play are drawn, the rest hidden.
  EXPECT_TRUE(m->linesInfo.lineInfo[7].lineParent->ActiveSelf());
  EXPECT_FALSE(m->linesInfo.lineInfo[8].lineParent->ActiveSelf());

  std::vector<std::string> bets;
  for (int i = 0; i < 4; ++i) {
    m->IncreaseBet();
    bets.push_back(text(1));
  }
  EXPECT_EQ(bets, (std::vector<std::string>{"2", "3", "1", "2"}));
  // The pay-table panel follows a raised bet.
  EXPECT_EQ(m->PaytablePanel()->totalBet, 2);
  // From 2 coins down to 1, then round to the top at 3. With the 8 lines left from above the stake
  // is 24.
  m->DecreaseBet();
  m->DecreaseBet();
  EXPECT_EQ(text(1), "3");
  EXPECT_EQ(text(2), "24");
  // The limit is in coins, not in levels, and falls below the current bet of 3. The next increase
  // goes round to 1, and from there the bet moves between 1 and 2.
  m->maxBet = 2;
  m->IncreaseBet();
  EXPECT_EQ(text(1), "1");
  m->IncreaseBet();
  m->IncreaseBet();
  EXPECT_EQ(text(1), "1");
  m->DecreaseBet();
  EXPECT_EQ(text(1), "2");
}

TEST(Controls, ChangesAreRefusedWhileTheReelsRun) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.TapButton(F::Spin);
  // The reels are not yet turning here, as the 0.4 s wait has just begun; the press alone is
  // enough to lock the settings. Any of the three calls getting through would change the lines or
  // the bet.
  m->IncreaseLines();
  m->IncreaseBet();
  m->MaxBet();
  EXPECT_EQ(m->LineCount(), 9);
  EXPECT_EQ(run.profile->currentBet, 0);
}

TEST(Controls, MaxBetPlaysEveryLineAtTheTopBet) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Down to 7 lines, so that the button has to raise the lines as well as the bet.
  m->DecreaseLines();
  m->DecreaseLines();
  const float coins = run.profile->coins;
  m->forcedFace = FaceWith({0, 0, 0});
  run.TapButton(F::MaxBet);
  EXPECT_EQ(m->LineCount(), 9);
  EXPECT_EQ(run.profile->currentBet, 2);
  run.RunUntilIdle();
  // The face pays nothing, so the difference is the stake alone: 9 lines at 3 coins.
  EXPECT_EQ(run.profile->coins, coins - 27);
  EXPECT_EQ(m->displayInfo[2].textObject->text, "27");
}

TEST(Controls, TheWinDisplayShowsTheCreditedCoins) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({3, 3, 3});
  run.TapButton(F::Spin);
  // The old win is cleared by the press, before the stake is taken, and the display stays empty
  // until the new win is credited.
  EXPECT_EQ(m->displayInfo[3].textObject->text, "");
  run.RunUntilIdle();
  EXPECT_EQ(m->displayInfo[3].textObject->text, "40");
  m->forcedFace = FaceWith({0, 0, 0});
  run.TapButton(F::Spin);
  EXPECT_EQ(m->displayInfo[3].textObject->text, "");
}

TEST(Controls, ATapReachesItsButtonThroughTheCameraRay) {
  SlotRun run;
  TestSlots* m = run.Load();
  ButtonInfo& up = m->buttonInfo[m->ButtonIndex(F::IncreaseBet)];
  const Vec2 at = run.ScreenPointOf(*up.sprite);
  // Press and release are sent in separate frames to see the state between them: the bet changes
  // on the press, and the release only brings back the button's picture.
  run.engine->input().Push({InputEvent::Type::PointerDown, at});
  run.Frames(1);
  EXPECT_EQ(run.profile->currentBet, 1);
  EXPECT_EQ(up.sprite->GetComponent<SpriteRenderer>()->sprite, up.buttonDown);
  run.engine->input().Push({InputEvent::Type::PointerUp, at});
  run.Frames(1);
  EXPECT_EQ(up.sprite->GetComponent<SpriteRenderer>()->sprite, up.buttonUp);
  // A tap beside every button does nothing.
  run.Tap({240, 60});
  EXPECT_EQ(run.profile->currentBet, 1);
  EXPECT_FALSE(m->spinning);
}

TEST(Controls, ATouchIsOneTapWhetherOrNotTouchesArePointerPresses) {
  for (bool simulate : {true, false}) {
    SlotRun run;
    TestSlots* m = run.Load();
    ButtonInfo& up = m->buttonInfo[m->ButtonIndex(F::IncreaseLines)];
    const Vec2 at = run.ScreenPointOf(*up.sprite);
    Input::SetSimulateMouseWithTouches(simulate);
    run.engine->input().Push({InputEvent::Type::TouchDown, at, 1});
    run.Frames(1);
    run.engine->input().Push({InputEvent::Type::TouchUp, at, 1});
    run.Frames(1);
    // Starting from 9, one tap goes round to 1. A touch handled both as touch and as pointer press
    // would give 2, and one handled by neither would leave 9.
    EXPECT_EQ(m->LineCount(), 1) << simulate;
  }
}

TEST(Controls, DisplaysWriteNumbersWithoutGroupingOrWholeFractions) {
  struct Case {
    float value;
    const char* text;
  };
  // The awkward values are negative zero, which must lose its sign, and ten million, which
  // printf's %g would write as 1e+07.
  for (const Case& c : {Case{3, "3"}, Case{15, "15"}, Case{2000, "2000"}, Case{1.5f, "1.5"}, Case{0, "0"},
                        Case{-0.0f, "0"}, Case{10000000, "10000000"}, Case{-9, "-9"}}) {
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
  }
}

TEST(Controls, DispatchByTheFunctionTypesName) {
  SlotRun run;
  TestSlots* m = run.Load();
  // False means that the machine has no function for this button type; the caller can tell that
  // from a call that was carried out.
  EXPECT_FALSE(m->Dispatch(F::Settings));
  EXPECT_FALSE(m->Dispatch(F::Lobby));
  EXPECT_TRUE(m->Dispatch(F::DecreaseLines));
  EXPECT_EQ(m->LineCount(), 8);
  EXPECT_TRUE(m->Dispatch(F::IncreaseBet));
  EXPECT_EQ(run.profile->currentBet, 1);
  EXPECT_STREQ(FunctionTypeName(F::CollectBonus), "CollectBonus");
  EXPECT_STREQ(FunctionTypeName(DisplayInfo::FunctionType::TotalWin), "TotalWin");
  // Entry 5 is the pay-table button, entry 8 the collect-bonus button,
  // hidden until a collect bonus is ready.
  EXPECT_EQ(m->buttonInfo[5].functionType, F::PayTable);
  EXPECT_EQ(m->buttonInfo[8].functionType, F::CollectBonus);
  EXPECT_FALSE(m->buttonInfo[8].sprite->ActiveSelf());
}

TEST(Controls, KeysAreTapsOnTheirButtons) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.Key(KeyCode::Up);
  EXPECT_EQ(m->LineCount(), 1);
  run.Key(KeyCode::Down);
  EXPECT_EQ(m->LineCount(), 9);
  run.Key(KeyCode::Right);
  EXPECT_EQ(run.profile->currentBet, 1);
  run.Key(KeyCode::Left);
  EXPECT_EQ(run.profile->currentBet, 0);
  // Held down, the key shows the button pressed, as a held pointer does.
  ButtonInfo& spin = m->buttonInfo[0];
  // Sent without its KeyUp, so the key stays held over a frame and the pressed picture can be
  // seen.
  run.engine->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Space});
  run.Frames(1);
  EXPECT_TRUE(m->spinning);
  EXPECT_EQ(spin.sprite->GetComponent<SpriteRenderer>()->sprite, spin.buttonDown);
  run.engine->input().Push({InputEvent::Type::KeyUp, {}, 0, KeyCode::Space});
  run.Frames(1);
  EXPECT_EQ(spin.sprite->GetComponent<SpriteRenderer>()->sprite, spin.buttonUp);
  run.RunUntilIdle();
  run.Key(KeyCode::Return);
  EXPECT_TRUE(m->spinning);
  run.RunUntilIdle();
  run.Key(KeyCode::M);
  EXPECT_EQ(run.profile->currentBet, 2);
  EXPECT_TRUE(m->spinning);
  run.RunUntilIdle();

  // The same guards: free spins pending keep Space from spinning; a shown
  // panel closes the gate for keys as for taps.
  run.profile->scattersLeft = 1;
  m->tempBonusState = 3;  // holds the free spin itself
  run.Key(KeyCode::Space);
  EXPECT_FALSE(m->spinning);
  // The free spin and the pending bonus are cleared, so that the panel alone can be what stops the
  // next keys.
  run.profile->scattersLeft = 0;
  m->tempBonusState = 0;
  GameObject* panel = GameObject::Create("OutOfMoney");
  // The gate looks at the object held here, so a bare one is enough to close it, without the
  // scene's own panel.
  m->isOutofMoney = panel;
  run.Key(KeyCode::Space);
  run.Key(KeyCode::Up);
  EXPECT_FALSE(m->spinning);
  EXPECT_EQ(m->LineCount(), 9);
}

TEST(Controls, TheDoubleYourWinOfferBlinksAndTheNextSpinClosesIt) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Bars pay 10: enough of a win to bring up the offer, but far from a big win.
  m->forcedFace = FaceWith({1, 1, 1});
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  ASSERT_TRUE(run.profile->winDoubleBet);
  // The offer has no button of its own: it borrows entry 5, the pay-table button, and swaps its
  // pictures, which is why they must be given back afterwards.
  ButtonInfo& offer = m->buttonInfo[5];
  EXPECT_EQ(offer.buttonDown, m->winBetButtonDown);
  run.Frames(20);  // blinking between the lit and the plain offer pictures
  EXPECT_TRUE(offer.buttonUp == m->winBetButtonUp || offer.buttonUp == m->winBetButtonUpLight);
  // The next spin request closes the offer and gives the button its look back.
  run.TapButton(F::Spin);
  EXPECT_FALSE(run.profile->winDoubleBet);
  // Both offer pictures are ruled out, as the blinking could have stopped on either.
  EXPECT_NE(offer.buttonUp, m->winBetButtonUp);
  EXPECT_NE(offer.buttonUp, m->winBetButtonUpLight);
}


}  // namespace
}  // namespace zen::test
