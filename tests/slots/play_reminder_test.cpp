// The play-time reminder on the real machine: due after every interval of
// game time (60 minutes unless chosen), not counting paused time, never
// with the interval at 0; it waits for the reels, holds the machine's keys,
// closes with the back key and quits through the saving quit.
#include <gtest/gtest.h>

#include "game/profile/play_session.h"
#include "game/slots/auto_spin.h"
#include "game/slots/play_settings.h"
#include "game/slots/slot_menu.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

bool Shown(const TestSlots& m) { return m.PlayReminderPanel && m.PlayReminderPanel->ActiveSelf(); }

// Whole seconds of game time in one-second frames (the idle machine does
// not mind the long step).
void PlaySeconds(SlotRun& run, int seconds) {
  for (int i = 0; i < seconds; ++i) run.engine->Step(1.0f);
}

TEST(PlayReminder, TheTextsSayHowLongAndHowTheBalanceMoved) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {{30, "LESS THAN A MINUTE"}, {60, "1 MINUTE"},         {59 * 60 + 59, "59 MINUTES"},
                        {3600, "1 HOUR"},            {3600 + 5 * 60, "1 HOUR 5 MINUTES"}, {7200 + 60, "2 HOURS 1 MINUTE"}};
  for (const Case& c : cases) EXPECT_EQ(PlayTimeText(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(BalanceMoveText(500, 1240), "BALANCE 500 \u2192 1240 (+740)");
  EXPECT_EQ(BalanceMoveText(500, 240), "BALANCE 500 \u2192 240 (-260)");
  EXPECT_EQ(BalanceMoveText(500, 500), "BALANCE 500 \u2192 500 (NO CHANGE)");
}

TEST(PlayReminder, ComesAtSixtyMinutesOfPlayAndEverySixtyAfter) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m->PlayReminderPanel);
  run.profile->coins = 740;  // the run began with 500
  PlaySeconds(run, 3599);
  EXPECT_FALSE(Shown(*m));
  PlaySeconds(run, 2);
  ASSERT_TRUE(Shown(*m));
  EXPECT_EQ(m->reminderTimeText->text, "YOU HAVE PLAYED FOR 1 HOUR");
  EXPECT_EQ(m->reminderBalanceText->text, "BALANCE 500 \u2192 740 (+240)");
  EXPECT_TRUE(run.Logged("Play-time reminder: 1 HOUR"));

  // It holds the machine like the quit question, and the back key closes it.
  run.Key(KeyCode::Space);
  EXPECT_FALSE(m->spinning);
  run.Key(KeyCode::Escape);
  run.Seconds(0.6f);
  EXPECT_FALSE(Shown(*m));
  EXPECT_FALSE(m->QuitPanel->ActiveSelf()) << "the back key only closed the reminder";
  run.Key(KeyCode::Space);
  EXPECT_TRUE(m->spinning);
  run.RunUntilIdle();

  PlaySeconds(run, 3590);
  EXPECT_FALSE(Shown(*m));
  PlaySeconds(run, 15);
  ASSERT_TRUE(Shown(*m));
  EXPECT_EQ(m->reminderTimeText->text, "YOU HAVE PLAYED FOR 2 HOURS");
}

TEST(PlayReminder, PausedTimeDoesNotCount) {
  SlotRun run;
  TestSlots* m = run.Load();
  PlaySeconds(run, 1800);
  run.engine->Pause(true);
  PlaySeconds(run, 7200);
  run.engine->Pause(false);
  EXPECT_FALSE(Shown(*m));
  PlaySeconds(run, 1790);
  EXPECT_FALSE(Shown(*m));
  PlaySeconds(run, 15);
  EXPECT_TRUE(Shown(*m));
}

TEST(PlayReminder, TheIntervalIsASettingAndZeroTurnsItOff) {
  struct Case {
    std::optional<int> stored;
    int dueAfterMinutes;  // 0: never within three hours
  };
  const Case cases[] = {{std::nullopt, 60}, {30, 30}, {0, 0}, {-5, 60}};
  for (const Case& c : cases) {
    SlotRun run;
    TestSlots* m = run.Load();
    if (c.stored) run.store().SetInt(play_settings::kReminderMinutes, *c.stored);
    const int seconds = c.dueAfterMinutes > 0 ? c.dueAfterMinutes * 60 : 3 * 3600;
    PlaySeconds(run, seconds - 5);
    EXPECT_FALSE(Shown(*m)) << c.dueAfterMinutes;
    PlaySeconds(run, 10);
    EXPECT_EQ(Shown(*m), c.dueAfterMinutes > 0) << c.dueAfterMinutes;
    EXPECT_EQ(run.Logged("is not a number of minutes"), c.stored && *c.stored < 0) << c.dueAfterMinutes;
  }
}

// The menu's PLAY REMINDER row steps through 30, 60, 90, 120 minutes and
// off, round, by tap or Left and Right; the choice is stored at once.
TEST(PlayReminder, TheMenuChoosesTheInterval) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->MenuOn();
  run.Frames(1);
  GameObject* row = m->MenuPanel->FindChild("MenuRow PLAY REMINDER");
  ASSERT_TRUE(row);
  TextLabel* value = row->FindChild("Value")->GetComponent<TextLabel>();
  EXPECT_EQ(value->text, "60 MIN");
  const std::pair<KeyCode, const char*> steps[] = {
      {KeyCode::Right, "90 MIN"}, {KeyCode::Right, "120 MIN"}, {KeyCode::Right, "OFF"},
      {KeyCode::Right, "30 MIN"}, {KeyCode::Left, "OFF"},
  };
  const size_t rows = m->MenuPanel->GetComponent<SlotMenu>()->rows.size();
  for (size_t i = 1; i < rows; ++i) run.Key(KeyCode::Down);  // to the last row
  for (const auto& [key, text] : steps) {
    run.Key(key);
    EXPECT_EQ(value->text, text);
  }
  EXPECT_EQ(play_settings::ReminderMinutes(), 0);
  run.Tap(run.ScreenPointOf(*row->FindChild("Pill")));
  EXPECT_EQ(value->text, "30 MIN");
  EXPECT_EQ(run.store().GetInt(play_settings::kReminderMinutes), 30);
}

TEST(PlayReminder, WaitsForTheReelsAndStopsAnAutoSpinRun) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.store().SetInt(play_settings::kReminderMinutes, 1);
  // No win and no free bonus offer, so nothing else ends the run.
  m->forcedFace = FaceWith({7, 9, 0}, {1, 1, 1}, 9);
  run.profile->nextBonus = 1000;
  AutoSpin* a = GameObject::Find("SlotCamera")->GetComponent<AutoSpin>();
  a->Begin(100);
  bool shownWhileSpinning = false;
  for (int n = 0; n < 60 * 90 && a->Running(); ++n) {
    run.Frames(1);
    shownWhileSpinning = shownWhileSpinning || (Shown(*m) && m->spinning);
  }
  EXPECT_FALSE(shownWhileSpinning);
  EXPECT_TRUE(Shown(*m));
  EXPECT_EQ(a->LastStop(), AutoSpin::StopReason::Panel);
}

TEST(PlayReminder, QuitGoesThroughTheSavingQuit) {
  TempDir dir;
  SlotRun run(dir.path());
  TestSlots* m = run.Load();
  run.store().SetInt(play_settings::kReminderMinutes, 1);
  PlaySeconds(run, 61);
  ASSERT_TRUE(Shown(*m));
  run.profile->coins = 1234;
  run.Key(KeyCode::N);
  EXPECT_TRUE(run.engine->HasQuit());
  EXPECT_TRUE(run.Logged("Quit from the play-time reminder"));
  EXPECT_TRUE(run.Logged("User on quit save prefs"));
  PrefsStore disk(run.store().File(), PrefsStore::Access::ReadOnly);
  EXPECT_EQ(disk.GetString(profile_keys::kCoinsExact), "1234");
}

}  // namespace
}  // namespace zen::test
