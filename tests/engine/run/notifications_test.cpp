// Local notifications: shown when due by the engine's wall clock, once
// however long the gap, kept in the data folder across runs, and a damaged
// schedule file read as far as it is sound. The desktop presenter with no
// session bus shows nothing, says so once and never holds the caller.
#include "engine/run/notifications.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/clock.h"
#include "engine/sdl/desktop_notifications.h"
#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen::test {
namespace {

// Runs the notification schedule against a fake clock and a presenter that records what it is
// given, then the real desktop presenter without and with a session bus. Scheduling writes to the
// data folder, Engine::Step or Poll compares due times with the clock, and whatever is due goes to
// the presenter. Three units meet here: due times and the clock's start are in microseconds,
// delays and periods in milliseconds, and FakeClock::Advance takes seconds.
constexpr int64_t kStart = 1'750'000'000'000'000;  // mid 2025, UTC
// Passed as it is for delays and periods; multiplied by 1000 wherever it is added to kStart.
constexpr int64_t kHour = 3'600'000;               // ms

// Sound and lights keep their defaults and vibration is turned off, so a saved and reloaded note
// must bring back a mix of flags.
LocalNotification Note(int id, std::string title = "Zenvarra") {
  LocalNotification n;
  n.id = id;
  n.title = std::move(title);
  n.text = "Your bonus is ready";
  n.colour = 0xff4444ff;
  n.vibrate = false;
  n.largeIcon = "app_icon";
  return n;
}

// One run on a data folder with a wall clock that stands still until moved.
struct NoteRun {
  explicit NoteRun(const std::filesystem::path& dir, int64_t now = kStart) {
    clock = std::make_shared<FakeClock>(now);
    EngineOptions o = QuietOptions(dir);
    o.clock = clock;
    engine = std::make_unique<Engine>(o);
    // Capture starts once the engine is built, so the log checks do not see its start-up lines.
    engine->log().StartCapture();
    auto fake = std::make_unique<RecordingNotificationPresenter>();
    // The pointer is taken before the presenter is moved away, so that the tests can still read
    // what was shown.
    shown = fake.get();
    // Set after the engine exists, because the static LocalNotifications calls work on the current
    // engine.
    LocalNotifications::SetPresenter(std::move(fake));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  // Shared with the engine through its options, so moving it here moves the time the engine sees.
  std::shared_ptr<FakeClock> clock;
  std::unique_ptr<Engine> engine;
  RecordingNotificationPresenter* shown = nullptr;
};

TEST(LocalNotifications, ShownWhenDueThenOncePerPeriodHoweverLongTheGap) {
  TempDir dir;
  NoteRun run(dir.path());
  LocalNotifications::ScheduleRepeating(Note(1), 24 * kHour, 24 * kHour);
  // One second short of the due time; the next Advance reaches it exactly, and that already counts
  // as due.
  run.clock->Advance(24 * 3600 - 1);
  run.Frames(1);
  EXPECT_TRUE(run.shown->shown.empty());
  run.clock->Advance(1);
  // Two frames, so that a notification left due after being shown would appear twice.
  run.Frames(2);
  ASSERT_EQ(run.shown->shown.size(), 1u);
  EXPECT_EQ(run.shown->shown[0].title, "Zenvarra");
  EXPECT_EQ(run.shown->shown[0].colour, 0xff4444ffu);
  // A week away: one more, and the next one a day after the last due time.
  run.clock->Advance(7 * 24 * 3600 + 60);
  run.Frames(2);
  EXPECT_EQ(run.shown->shown.size(), 2u);
  // The clock stands at day 8 plus a minute. The due times of days 2 to 8 gave one notification
  // together, and the next is day 9, still counted from the first schedule and not from the moment
  // of showing.
  EXPECT_EQ(LocalNotifications::Find(1)->dueUtcMicros, kStart + 9LL * 24 * kHour * 1000);
  // Cancelled: never again.
  LocalNotifications::Cancel(1);
  run.clock->Advance(30 * 24 * 3600);
  run.Frames(1);
  EXPECT_EQ(run.shown->shown.size(), 2u);
  EXPECT_FALSE(LocalNotifications::Find(1));
}

TEST(LocalNotifications, DueWhileTheGameIsPausedItIsShownInThePause) {
  NoteRun run({});
  LocalNotifications::ScheduleRepeating(Note(1), 24 * kHour, 24 * kHour);
  run.engine->Pause(true);
  run.clock->Advance(24 * 3600 + 1);
  run.Frames(1);  // a paused frame (headless)
  EXPECT_EQ(run.shown->shown.size(), 1u);
  // Now at day 2 plus one second, past the second due time. No Step follows, so only Poll can show
  // it.
  run.clock->Advance(24 * 3600);
  LocalNotifications::Poll(*run.engine);  // a minimised window, which runs no frames
  EXPECT_EQ(run.shown->shown.size(), 2u);
}

TEST(LocalNotifications, DueWhileClosedIsShownOnceAtTheNextStartWithEveryField) {
  TempDir dir;
  {
    // The inner block ends this run before the next one opens the folder, so the schedule can
    // reach it only through the file.
    NoteRun first(dir.path());
    LocalNotifications::ScheduleRepeating(Note(1), 24 * kHour, 24 * kHour);
    // A period of 0 means once. This one is due at 48 hours, after both later runs.
    LocalNotifications::ScheduleRepeating(Note(2, "Later"), 48 * kHour, 0);
  }
  {
    // At 25 hours only note 1, due at 24, has come up.
    NoteRun next(dir.path(), kStart + 25 * kHour * 1000);
    next.Frames(1);
    ASSERT_EQ(next.shown->shown.size(), 1u);
    const LocalNotification& n = next.shown->shown[0];
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.text, "Your bonus is ready");
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_EQ(n.colour, 0xff4444ffu);
    EXPECT_TRUE(n.sound && n.lights && !n.vibrate);
  }
  // A minute later in a third run. Note 1 was moved on to 48 hours and saved when it was shown;
  // had that not reached the file, it would appear again here.
  NoteRun again(dir.path(), kStart + 25 * kHour * 1000 + 60'000'000);
  again.Frames(1);
  EXPECT_TRUE(again.shown->shown.empty());
  // The one-off one is still waiting for its day.
  ASSERT_TRUE(LocalNotifications::Find(2));
  EXPECT_EQ(LocalNotifications::Find(2)->periodMs, 0);
}

TEST(LocalNotifications, ADamagedScheduleKeepsItsSoundLinesAndNamesTheRest) {
  // One entry per line, with eight fields between tabs: id, due time in microseconds, period in
  // milliseconds, colour in hex, flags, icon, title and text. The due time is kStart plus one day.
  const std::string good = "1\t1750086400000000\t86400000\tff4444ff\tsvl\tapp_icon\tZenvarra\tYour bonus is ready\n";
  // Here kept is 1 when note 1 must survive loading and 0 when it must not. An empty logged means
  // that nothing at all may be logged.
  struct Case {
    std::string text;
    size_t kept;
    std::string logged;
  } cases[] = {
      {good, 1, ""},
      {"# a comment\n\n" + good, 1, ""},
      {"garbage\n" + good, 1, "line 1: expected 8 fields"},
      {good + good, 1, "line 2: id 1 is scheduled twice"},
      {"0\t1\t1\tff4444ff\t-\t\tt\tx\n", 0, "line 1: id: not a whole number above 0"},
      {"1\t-5\t1\tff4444ff\t-\t\tt\tx\n", 0, "line 1: due time"},
      {"1\t5\t99999999999999\tff4444ff\t-\t\tt\tx\n", 0, "line 1: period"},
      {"1\t5\t1\tff44zzff\t-\t\tt\tx\n", 0, "line 1: colour"},
      {"1\t5\t1\tff4444ff\tq\t\tt\tx\n", 0, "line 1: flags"},
      {std::string("1\t5\t1\tff4444ff\ts\t\tt\tx\x01y\n"), 0, "line 1: icon, title or text"},
      {std::string(70 * 1024, 'x'), 0, "too large to be a schedule"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the run reads it.
    std::ofstream(dir.path() / "notifications.txt", std::ios::binary) << c.text;
    // A day before the good line is due, so loading is tested without anything being shown.
    NoteRun run(dir.path(), 1750000000000000);
    // Loaded by hand after capture has started, so that the complaints about bad lines are caught.
    LocalNotifications::Load(*run.engine);
    EXPECT_EQ(LocalNotifications::Find(1).has_value(), c.kept == 1) << c.text;
    if (!c.logged.empty()) EXPECT_TRUE(run.engine->log().Contains(c.logged)) << c.text;
    else EXPECT_TRUE(run.engine->log().Captured().empty()) << c.text;
    // The game schedules again as always, and the file is sound from then on.
    LocalNotifications::ScheduleRepeating(Note(1), kHour, kHour);
    std::vector<std::string> problems;
    std::ifstream in(dir.path() / "notifications.txt");
    // The extra brackets around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(ParseNotificationSchedule(text, problems).size(), 1u);
    EXPECT_TRUE(problems.empty()) << text;
  }
}

// Tabs separate fields and line breaks separate entries, so either one inside a title would break
// the file. Each becomes a single space when stored.
TEST(LocalNotifications, TextsWithLineBreaksAreStoredOnOneLine) {
  NoteRun run({});
  LocalNotification n = Note(3, "Two\nlines\tand a tab");
  LocalNotifications::ScheduleRepeating(n, 0, 0);
  std::vector<std::string> problems;
  auto back = ParseNotificationSchedule(FormatNotificationSchedule({*LocalNotifications::Find(3)}), problems);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].notification.title, "Two lines and a tab");
  run.Frames(1);
  ASSERT_EQ(run.shown->shown.size(), 1u);  // due at once, shown once, gone
  EXPECT_FALSE(LocalNotifications::Find(3));
}

// Waits (bounded) for the presenter's thread to report, as a frame would poll.
bool PollUntilLogged(Engine& engine, NotificationPresenter& p, std::string_view text) {
  // Measured in real time, since the work happens on a real thread that the engine's clock does
  // not drive.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // Polled before the log is checked, so that a result picked up by this very call counts.
    p.Poll();
    if (engine.log().Contains(text)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(DesktopNotifications, WithoutASessionBusNothingIsShownAndOneLineSaysSo) {
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  DesktopNotificationPresenter p("Zenvarra", "com.kelvaro.zenvarra", std::nullopt);
  p.Show(Note(1));
  // A second one, to show that the missing bus is reported once and not for each notification.
  p.Show(Note(1));
  ASSERT_TRUE(PollUntilLogged(engine, p, "No desktop notification shown: this desktop session has no session bus"));
  // The second show adds nothing once it has been handled.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < deadline) p.Poll();
  EXPECT_EQ(engine.log().Captured().size(), 1u);
}

// A private session bus with the stand-in notification service on it; both
// are ended when the test ends.
struct PrivateDesktop {
  PrivateDesktop(const std::filesystem::path& dir) : log(dir / "service.log") {
    // Without the daemon the address stays empty, and the test takes that as a reason to skip.
    if (RunCommand("command -v dbus-daemon").exitCode != 0) return;
    // With --fork the command returns while the bus keeps running. The address comes on the first
    // line and the process id on the second, and they are read in that order.
    std::istringstream bus(RunCommand("dbus-daemon --session --fork --print-address=1 --print-pid=1", false).output);
    std::getline(bus, address);
    bus >> busPid;
    if (address.empty() || busPid <= 0) return;
    const std::string service = std::string(ZEN_BINARY_DIR) + "/tests/zen-fake-notification-service";
    // The service runs in the background with its output sent to the log, so the only thing left
    // to read here is its process id from echo.
    std::istringstream pid(RunCommand("DBUS_SESSION_BUS_ADDRESS='" + address + "' '" + service + "' > '" +
                                      log.string() + "' 2>&1 & echo $!")
                               .output);
    pid >> servicePid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The service writes "ready" once it is up; a notification sent before that could find nobody
    // on the bus.
    while (std::chrono::steady_clock::now() < deadline && ReadFile(log).find("ready") == std::string::npos)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ready = ReadFile(log).find("ready") != std::string::npos;
    // GLib finds the session bus here.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~PrivateDesktop() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Only ids above 0 are signalled, because kill with 0 would reach the test's own process
    // group. The service goes first, while its bus is still there.
    if (servicePid > 0) kill(servicePid, SIGTERM);
    if (busPid > 0) kill(busPid, SIGTERM);
  }
  std::filesystem::path log;
  std::string address;
  pid_t busPid = 0, servicePid = 0;
  bool ready = false;
};

TEST(DesktopNotifications, TheDesktopServiceGetsTheTitleTextIconAndSound) {
  TempDir dir;
  PrivateDesktop desktop(dir.path());
  if (desktop.address.empty()) GTEST_SKIP() << "no dbus-daemon on this machine";
  // A machine without the daemon is skipped, but a bus whose service never became ready is a
  // failure.
  ASSERT_TRUE(desktop.ready) << ReadFile(desktop.log);
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  {
    // The bus is looked up here, after PrivateDesktop has put its address into the environment.
    DesktopNotificationPresenter p("Zenvarra", "com.kelvaro.zenvarra", DesktopNotificationPresenter::FindSessionBus());
    LocalNotification n = Note(1);
    n.text = "Your bonus is ready, click here to collect";
    p.Show(n);
    ASSERT_TRUE(PollUntilLogged(engine, p, "Desktop notification shown: Zenvarra: Your bonus is ready, click here to collect"));
  }
  const std::string call = ReadFile(desktop.log);
  // The arguments are in the order of the desktop's Notify call: application, the id to replace (0
  // for none), icon, title, text. The note's own id is not passed on.
  EXPECT_NE(call.find("notify ('Zenvarra', 0, 'com.kelvaro.zenvarra', 'Zenvarra', "
                      "'Your bonus is ready, click here to collect'"),
            std::string::npos)
      << call;
  EXPECT_NE(call.find("'sound-name': <'message-new-instant'>"), std::string::npos) << call;
  EXPECT_NE(call.find("'desktop-entry': <'com.kelvaro.zenvarra'>"), std::string::npos) << call;
  EXPECT_EQ(engine.log().Captured().size(), 1u);
}

}  // namespace
}  // namespace zen::test
