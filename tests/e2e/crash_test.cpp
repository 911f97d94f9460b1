// The session of the playthrough, killed (SIGKILL: no quit, no save) at
// random moments in every scene and started again each time. The store
// always opens; it holds exactly a state the uninterrupted session
// committed, the last one before the kill; and the restarted game owns
// exactly what that state had decided: its balance and every coin in
// flight, credited once.
//
// The kill moments come from a fixed seed: a scene of a launch, and a delay
// after the log names it, drawn within that scene's time in the
// uninterrupted run. Kills run four at a time, each on its own copy of the
// folder the launch starts from.
#include <gtest/gtest.h>
#include <spawn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "tests/e2e/session.h"

namespace zen::test::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 60;
constexpr int kWorkers = 4;

struct Reference {
  Launch launch;
  std::filesystem::path start;     // the folder as the launch finds it
  Store startStore;                // empty before the first launch
  std::vector<Store> commits;      // the uninterrupted launch's commits
  std::vector<std::pair<std::string, std::pair<double, double>>> scenes;  // name, game-time span
  double wallPerGameSecond = 0;
};

struct Kill {
  size_t launch;
  std::string scene;
  double delayMs;
};

struct Outcome {
  bool killed = false;
  std::string scene;      // the scene the log names last
  bool commitUnjournaled = false;
  std::string failure;    // empty when every check held
};

std::string Describe(const Store& s) {
  std::string out;
  for (const auto& [k, v] : s) out += "  " + k + " " + v + "\n";
  return out;
}

Outcome KillAndRestart(const Reference& ref, const Kill& kill, const std::filesystem::path& work) {
  Outcome o;
  const std::filesystem::path data = work / "data";
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  if (!ref.start.empty()) std::filesystem::copy(ref.start, data, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(data);
  std::filesystem::remove(data / "zenvarra.log");
  const std::filesystem::path script = work / "session.zs";
  std::ofstream(script) << ScriptText(ref.launch.steps);
  const std::filesystem::path journal = work / "journal";

  pid_t pid = Spawn(LaunchArgs(ref.launch, data, script), LaunchEnv(ref.launch, journal), work / "killed.out");
  // Wait for the scene, then for the drawn delay, then kill.
  const std::string mark = "] Scene: " + kill.scene + "\n";
  bool seen = false;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!seen && Clock::now() < deadline) {
    if (ReadFile(data / "zenvarra.log").find(mark) != std::string::npos) seen = true;
    else if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    else std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (seen) {
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(kill.delayMs * 1000)));
    o.killed = ::kill(pid, SIGKILL) == 0;
  }
  int st = 0;
  waitpid(pid, &st, 0);
  o.killed = o.killed && WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL;
  if (!o.killed) return o;  // it ended first: no kill to check

  const std::vector<LogLine> lines = LogLines(ReadFile(data / "zenvarra.log"));
  auto scenes = Scenes(lines);
  o.scene = scenes.empty() ? "" : scenes.back();

  // The store opens, and nothing was moved aside as damaged.
  auto store = Dump(data);
  if (!store) return o.failure = "the store does not open", o;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename().string().find("damaged") != std::string::npos) return o.failure = "moved aside", o;

  // The commits before the kill are the uninterrupted run's, and the store
  // is the last of them, or the next one when the kill came after its
  // commit and before its journal line.
  const std::vector<Store> done = ReadJournal(journal);
  if (done.size() > ref.commits.size()) return o.failure = "more commits than the uninterrupted run", o;
  for (size_t i = 0; i < done.size(); ++i)
    if (done[i] != ref.commits[i]) return o.failure = "commit " + std::to_string(i) + " differs:\n" + Describe(done[i]), o;
  const Store& last = done.empty() ? ref.startStore : done.back();
  if (*store != last) {
    if (done.size() < ref.commits.size() && *store == ref.commits[done.size()]) {
      o.commitUnjournaled = true;
    } else {
      return o.failure = "the store is no state the session committed:\n" + Describe(*store), o;
    }
  }
  // Killed before the profile was made, the restart makes a new player's
  // once the consent question has been answered.
  const bool profile = store->count("CoinsExact") > 0, consented = store->count("result_gdpr") > 0;
  const double owned = profile ? Owned(*store) : 500;

  // Started again: the machine credits what was in flight, once.
  pid_t again = Spawn({"--headless", "--seconds", "4", "--seed", "1", "--data-dir", data.string()},
                      LaunchEnv(ref.launch), work / "restart.out");
  if (Wait(again) != 0) return o.failure = "the restart failed:\n" + ReadFile(work / "restart.out"), o;
  auto after = Dump(data);
  if (!after) return o.failure = "the store does not open after the restart", o;
  // Past the consent question the restart reaches the machine, which
  // settles every carrier.
  if (store->count("result_gdpr")) {
    for (const char* k : kInFlightKeys)
      if (after->count(k)) return o.failure = std::string(k) + " still in flight after the restart", o;
  }
  if (!profile && !consented) {
    if (after->count("CoinsExact")) return o.failure = "a profile before the consent question was answered", o;
    return o;
  }
  if (Balance(*after) != owned) {
    return o.failure = "balance " + std::to_string(Balance(*after)) + " after the restart, owned " +
                       std::to_string(owned) + ":\n" + Describe(*store),
           o;
  }
  return o;
}

TEST(CrashTest, KilledInEverySceneTheStoreOpensAndHoldsExactlyWhatWasDecided) {
  TempDir dir;
  SessionPlanner planner(dir.path() / "trial");

  // The uninterrupted session, commit by commit.
  std::vector<Reference> refs;
  const std::filesystem::path data = dir.path() / "data";
  for (size_t i = 0; i < SessionPlanner::kReplayable; ++i) {
    Reference r;
    r.launch = planner.Plan(i, data);
    if (i > 0) {
      r.start = dir.path() / ("start-" + std::to_string(i));
      std::filesystem::copy(data, r.start, std::filesystem::copy_options::recursive);
      r.startStore = Dump(r.start).value();
    }
    const std::filesystem::path journal = dir.path() / ("journal-" + std::to_string(i));
    const auto t0 = Clock::now();
    Played p = Play(r.launch, data, {}, {}, journal);
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ASSERT_EQ(p.exitCode, 0) << p.output;
    r.commits = ReadJournal(journal);
    ASSERT_FALSE(r.commits.empty());
    const auto lines = LogLines(p.log);
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].text.rfind("Scene: ", 0) != 0) continue;
      double end = lines.back().at;
      for (size_t n = k + 1; n < lines.size(); ++n)
        if (lines[n].text.rfind("Scene: ", 0) == 0) {
          end = lines[n].at;
          break;
        }
      // One frame is too short to aim at; a kill aims at a scene's first visit.
      const std::string name = lines[k].text.substr(7);
      bool again = std::any_of(r.scenes.begin(), r.scenes.end(), [&](const auto& s) { return s.first == name; });
      if (end - lines[k].at > 0.5 && !again) r.scenes.push_back({name, {lines[k].at, end}});
    }
    r.wallPerGameSecond = wall / std::max(1.0, lines.back().at);
    refs.push_back(std::move(r));
  }

  // The plan: every scene of every launch in turn, a delay within it.
  std::mt19937 rng(20261224);
  std::vector<Kill> plan;
  std::set<std::string> sceneNames;
  for (size_t n = 0; plan.size() < kKills; ++n) {
    for (size_t i = 0; i < refs.size() && plan.size() < kKills; ++i) {
      const auto& scenes = refs[i].scenes;
      const auto& [name, span] = scenes[n % scenes.size()];
      sceneNames.insert(name);
      std::uniform_real_distribution<double> d(0, (span.second - span.first) * refs[i].wallPerGameSecond);
      plan.push_back({i, name, d(rng)});
    }
  }

  // A kill aimed at a scene that lands past it is aimed again, sooner;
  // every kill is checked.
  std::vector<std::vector<Outcome>> outcomes(plan.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (size_t k; (k = next++) < plan.size();) {
        Kill kill = plan[k];
        for (int attempt = 0; attempt < 4; ++attempt, kill.delayMs /= 3) {
          outcomes[k].push_back(KillAndRestart(refs[kill.launch], kill, dir.path() / ("work-" + std::to_string(w))));
          if (outcomes[k].back().killed && outcomes[k].back().scene == kill.scene) break;
        }
      }
    });
  }
  for (auto& t : workers) t.join();

  // A scene no aimed kill hit (the shortest last a few milliseconds) gets
  // kills the moment the log names it.
  const size_t planned = plan.size();
  for (size_t n = 0; n < planned; ++n) {
    const Kill k = plan[n];
    auto hit = [&] {
      for (const auto& os : outcomes)
        for (const Outcome& o : os)
          if (o.killed && o.scene == k.scene) return true;
      return false;
    };
    for (int attempt = 0; attempt < 10 && !hit(); ++attempt) {
      outcomes.push_back({KillAndRestart(refs[k.launch], {k.launch, k.scene, 0}, dir.path() / "work-extra")});
      plan.push_back(k);
    }
  }

  std::map<std::string, int> perScene;
  int kills = 0, unjournaled = 0;
  for (size_t k = 0; k < plan.size(); ++k) {
    for (const Outcome& o : outcomes[k]) {
      EXPECT_TRUE(o.failure.empty()) << "kill " << k << " (" << refs[plan[k].launch].launch.name << ", "
                                     << plan[k].scene << " + " << plan[k].delayMs << " ms, in " << o.scene
                                     << "): " << o.failure;
      if (!o.killed) continue;
      ++kills;
      perScene[o.scene] += 1;
      unjournaled += o.commitUnjournaled;
    }
  }
  std::string table;
  for (const auto& [s, n] : perScene) table += " " + s + " " + std::to_string(n);
  std::cout << "kills:" << table << " (" << unjournaled << " right after a commit)\n";
  EXPECT_GE(kills, 50);
  for (const std::string& s : sceneNames) EXPECT_GT(perScene[s], 0) << s << " was never killed in:" << table;
}

}  // namespace
}  // namespace zen::test::e2e
