// The collect-bonus reminder across runs: scheduled a day ahead when the
// profile starts, kept in the data folder, and shown once at the next start
// when it fell due while the game was closed.
#include <gtest/gtest.h>

#include "engine/run/notifications.h"
#include "game/profile/notification.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

// A run whose notifications go to a recording fake; `hoursLater` after the
// first run's start.
struct ReminderRun {
  ReminderRun(const std::filesystem::path& dir, double hoursLater) : game(dir) {
    game.clock->Advance(hoursLater * 3600);
    auto fake = std::make_unique<RecordingNotificationPresenter>();
    shown = &fake->shown;
    LocalNotifications::SetPresenter(std::move(fake));
    game.MakeProfile();
    game.Frames(2);
  }
  GameRun game;
  std::vector<LocalNotification>* shown = nullptr;
};

TEST(Reminder, DueWhileTheGameWasClosedItIsShownOnceAtTheNextStart) {
  TempDir dir;
  {
    ReminderRun first(dir.path(), 0);
    EXPECT_TRUE(first.shown->empty());
    ASSERT_TRUE(LocalNotifications::Find(notification::kReminderId));
  }
  {
    ReminderRun nextDay(dir.path(), 23.9);  // not yet due
    EXPECT_TRUE(nextDay.shown->empty());
  }
  {
    ReminderRun later(dir.path(), 23.9 + 24.5);  // due half an hour ago
    ASSERT_EQ(later.shown->size(), 1u);
    const LocalNotification& n = later.shown->front();
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.title, "Zenvarra");
    EXPECT_EQ(n.text, "Your bonus is ready, click here to collect");
    EXPECT_EQ(n.colour, 0xff4444ffu);
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "app_icon");
    // The start scheduled it again, a day from now.
    EXPECT_EQ(LocalNotifications::Find(1)->dueUtcMicros,
              later.game.clock->UtcNowMicros() + 86400LL * 1'000'000);
  }
  ReminderRun following(dir.path(), 23.9 + 24.5 + 0.1);
  EXPECT_TRUE(following.shown->empty());
}

}  // namespace
}  // namespace zen::test
