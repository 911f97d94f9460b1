// Coins in flight: a process killed (SIGKILL, no chance to save) in the
// middle of a spin, inside the card game, inside a mini-game or the pick
// bonus, then started again, has exactly the balance its decided outcomes
// give, paid once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "game/slots/coins_in_flight.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

// The child: a fresh process of this test program (a fork of a process that
// may have threads could hang), running one case on a data folder given in
// the environment, writing the balance its next start must show to a pipe,
// then waiting to be killed without saving.
constexpr const char* kCaseVar = "ZEN_KILL_CASE";
constexpr const char* kDirVar = "ZEN_KILL_DIR";
constexpr const char* kFdVar = "ZEN_KILL_FD";

double KillInside(const std::filesystem::path& dir, const std::string& name) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  // Everything the child needs is made before the fork: between fork and
  // exec it only closes and execs.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kCaseVar) + "=" + name);
  env.push_back(std::string(kDirVar) + "=" + dir.string());
  env.push_back(std::string(kFdVar) + "=" + std::to_string(ready[1]));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe", filter = "--gtest_filter=KilledInFlightChild.Plays";
  char* argv[] = {self.data(), filter.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(ready[0]);
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  close(ready[1]);
  double expected = -1;
  const bool got = read(ready[0], &expected, sizeof expected) == sizeof expected;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  return got ? expected : -1;
}

// The balance after the next start of the slot scene, and after one more
// (nothing is paid twice).
std::pair<double, double> RestartTwice(const std::filesystem::path& dir) {
  double first = -1, second = -1;
  {
    SlotRun run(dir);
    if (run.Load()) {
      run.Frames(2);
      first = run.profile->coins;
      for (std::string_view key : in_flight::kAllKeys) EXPECT_FALSE(run.store().HasKey(key)) << key;
    }
  }
  {
    SlotRun run(dir);
    if (run.Load()) {
      run.Frames(2);
      second = run.profile->coins;
    }
  }
  return {first, second};
}

float DecidedWin(TestSlots* m) {
  float win = 0;
  for (const LineInfo& line : m->linesInfo.lineInfo) win += std::max(0.0f, line.winningValue);
  return win;
}

struct KillCase {
  const char* name;
  std::function<double(SlotRun&, TestSlots*)> play;
};

// A winning spin played to the end, the offer open.
void WinForty(SlotRun& run, TestSlots* m) {
  m->forcedFace = FaceWith({3, 3, 3});  // triple bars on the middle line: 40
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  run.Seconds(3);
}

const std::vector<KillCase>& KillCases() {
  static const std::vector<KillCase> cases = {

        KillCase{"MidSpin",
                 [](SlotRun& run, TestSlots* m) -> double {
                   m->forcedFace = FaceWith({4, 4, 4});  // sevens: 100
                   run.TapButton(F::Spin);
                   run.Seconds(0.6f);  // the stake is taken, the reels turn
                   if (!m->spinning) return -1.0f;
                   return run.profile->coins + DecidedWin(m);
                 }},
        KillCase{"MidSpinWithoutAWin",
                 [](SlotRun& run, TestSlots* m) -> double {
                   m->forcedFace = FaceWith({0, 7, 0});
                   run.TapButton(F::Spin);
                   run.Seconds(0.6f);
                   return m->spinning ? run.profile->coins : -1.0f;
                 }},
        KillCase{"InTheCardGameBeforeARound",
                 [](SlotRun& run, TestSlots* m) -> double {
                   WinForty(run, m);
                   const double before = run.profile->coins;
                   run.TapButton(F::PayTable);
                   run.Frames(2);
                   if (SceneManager::ActiveSceneName() != "Blackjack" || run.profile->coins != before - 40) return -1.0f;
                   return before;  // the stake comes back
                 }},
        KillCase{"InTheCardGameAfterADecidedRound",
                 [](SlotRun& run, TestSlots* m) -> double {
                   WinForty(run, m);
                   const double before = run.profile->coins;
                   run.TapButton(F::PayTable);
                   run.Frames(2);
                   if (SceneManager::ActiveSceneName() != "Blackjack") return -1.0f;
                   BetScore().setCoins(80);  // the round doubled the stake
                   return before - 40 + 80;
                 }},
        KillCase{"InAMiniGameWithItsResult",
                 [](SlotRun& run, TestSlots* m) -> double {
                   run.profile->bonusGame = 1;  // the wheel is next
                   m->tempBonusState = 3;
                   m->CallBonus();
                   run.Seconds(4.2f);
                   if (SceneManager::ActiveSceneName() != "demo") return -1.0f;
                   WheelScore().setCoins(250);
                   return run.profile->coins + 250;
                 }},
        KillCase{"InAMiniGameBeforeItsResult",
                 [](SlotRun& run, TestSlots* m) -> double {
                   run.profile->bonusGame = 2;  // memory is next
                   m->tempBonusState = 3;
                   m->CallBonus();
                   run.Seconds(4.2f);
                   if (SceneManager::ActiveSceneName() != "memorygame_vel") return -1.0f;
                   return run.profile->coins;
                 }},
        KillCase{"InThePickBonusAfterAChest",
                 [](SlotRun& run, TestSlots* m) -> double {
                   m->tempBonusState = 3;
                   m->CallBonus();  // a fresh profile's first bonus: the pick bonus
                   run.Seconds(3.8f);
                   run.Key(KeyCode::Space);
                   if (m->picks != 2) return -1.0f;
                   return run.profile->coins + m->bonusWinnings;
                 }}};
  return cases;
}

class KilledInFlight : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledInFlight, TheNextStartPaysWhatWasDecidedOnce) {
  TempDir dir;
  const double expected = KillInside(dir.path(), GetParam().name);
  ASSERT_GE(expected, 0) << "the child did not reach its point";
  const auto [first, second] = RestartTwice(dir.path());
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
}

// Runs in the child process only (see KillInside).
TEST(KilledInFlightChild, Plays) {
  const char* name = std::getenv(kCaseVar);
  const char* dir = std::getenv(kDirVar);
  const char* fd = std::getenv(kFdVar);
  if (!name || !dir || !fd) GTEST_SKIP() << "played by KilledInFlight in a child process";
  double expected = -1;
  SlotRun run(dir);
  TestSlots* m = run.Load();
  for (const KillCase& c : KillCases()) {
    if (m && c.name == std::string_view(name)) expected = c.play(run, m);
  }
  (void)!write(std::atoi(fd), &expected, sizeof expected);
  for (;;) pause();  // killed here, the engine still running
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledInFlight, ::testing::ValuesIn(KillCases()),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zen::test
