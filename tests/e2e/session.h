// One player's session, end to end, as the game binary meets it: six
// launches on one data folder, each driven by an input script at a fixed
// seed, with the wall clock started where each launch says (ZEN_TEST_CLOCK,
// so the collect bonus's three hours pass between two launches). Shared by
// the playthrough, the record/replay and the crash tests.
//
// The launches, in order:
//   first    consent, loading bar, spins with free spins, the free bonus
//            offer taken (the pick bonus), a win doubled at the card table,
//            the quit question
//   wheel    the more-bonus boost, spins until the wheel comes up, a turn
//   memory   three hours later: the rate-us prompt declined, the collect
//            bonus (the memory game)
//   dice     spins until the dice come up, a throw
//   race     the double-payout boost, free spins, the horse race
//   leaders  the leaderboard against a zen-services (real time; kept out of
//            the replay and crash tests)
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen::test::e2e {

inline constexpr int64_t kClockStart = 1'800'000'000;  // 2027-01-15 08:00 UTC
inline constexpr int64_t kThreeHours = 3 * 3600;

struct Step {
  double at;
  std::string action;
};

struct Launch {
  std::string name;
  uint64_t seed;
  int64_t clock;  // ZEN_TEST_CLOCK of the launch
  std::vector<Step> steps;
};

// Space on the machine every `gap` seconds: one spin a press.
inline void Spins(std::vector<Step>& s, double from, int count, double gap = 2.5) {
  for (int i = 0; i < count; ++i) s.push_back({from + i * gap, "key space"});
}

// After a bonus game an interstitial is in front: the back key closes it,
// the next one asks whether to quit, Y answers.
inline void QuitThroughTheQuestion(std::vector<Step>& s, double at) {
  s.push_back({at, "key back"});
  s.push_back({at + 1, "key back"});
  s.push_back({at + 2, "key y"});
}

inline std::vector<Launch> Session() {
  std::vector<Launch> out;
  {
    Launch l{"first", 1, kClockStart, {}};
    auto& s = l.steps;
    s.push_back({0.5, "tap 141 706"});  // "yes" on the consent question
    s.push_back({1.0, "tap 240 533"});  // close: the loading bar
    Spins(s, 3.5, 33);                   // eight free spins on the way
    s.push_back({87, "key space"});      // PLAY BONUS on the free bonus offer
    // Three chests: the one chosen, then the next one right, twice.
    for (Step c : {Step{93.5, "key space"}, Step{94.5, "key right"}, Step{94.8, "key space"},
                   Step{95.8, "key right"}, Step{96.1, "key space"}})
      s.push_back(c);
    s.push_back({99.5, "key space"});  // COLLECT
    s.push_back({101, "key back"});    // the interstitial
    Spins(s, 103, 5);                  // the last one wins
    s.push_back({115, "tap 395 672"});  // DOUBLE YOUR WIN
    s.push_back({116.5, "key r"});      // red
    s.push_back({118.5, "key c"});      // collect
    s.push_back({122, "key back"});     // the quit question
    s.push_back({123, "key y"});
    out.push_back(std::move(l));
  }
  {
    Launch l{"wheel", 7, kClockStart + 600, {}};
    auto& s = l.steps;
    s.push_back({3.0, "key b"});         // the boost panel
    s.push_back({3.5, "key 2"});         // more bonus, after a video
    s.push_back({10, "tap 240 604"});    // the video's COLLECT
    Spins(s, 11, 24);                    // the wheel comes up
    s.push_back({75, "key space"});      // a turn
    s.push_back({88.5, "key enter"});    // COLLECT
    QuitThroughTheQuestion(s, 91);
    out.push_back(std::move(l));
  }
  {
    Launch l{"memory", 3, kClockStart + kThreeHours + 600, {}};
    auto& s = l.steps;
    s.push_back({4, "key n"});  // LATER on the rate-us prompt of the third launch
    s.push_back({8, "key c"});  // the collect bonus, ready after three hours
    double t = 13;
    for (int y : {186, 288, 390, 493, 596})
      for (int x : {134, 239, 344}) {
        s.push_back({t, "tap " + std::to_string(x) + " " + std::to_string(y)});
        t += 0.8;
      }
    s.push_back({t + 4.5, "key space"});  // COLLECT
    QuitThroughTheQuestion(s, t + 6);
    out.push_back(std::move(l));
  }
  {
    Launch l{"dice", 14, kClockStart + kThreeHours + 900, {}};
    auto& s = l.steps;
    Spins(s, 3, 6);
    s.push_back({22, "key space"});  // the throw
    s.push_back({33, "key enter"});  // COLLECT
    QuitThroughTheQuestion(s, 39);
    out.push_back(std::move(l));
  }
  {
    Launch l{"race", 1, kClockStart + kThreeHours + 1200, {}};
    auto& s = l.steps;
    s.push_back({3.0, "key b"});
    s.push_back({3.5, "key 1"});       // double payout, after a video
    s.push_back({10, "tap 240 604"});  // the video's COLLECT
    Spins(s, 11, 23);                  // free spins, then the race
    s.push_back({72.5, "key 1"});      // horse 1
    s.push_back({97, "key enter"});    // COLLECT
    QuitThroughTheQuestion(s, 100);
    out.push_back(std::move(l));
  }
  {
    Launch l{"leaders", 1, kClockStart + kThreeHours + 1500, {}};
    auto& s = l.steps;
    s.push_back({3.0, "tap 397 670"});  // LEADERS
    s.push_back({3.6, "tap 200 129"});  // the name field
    s.push_back({3.8, "type Nova Star"});
    s.push_back({4.2, "tap 387 129"});  // Save Score
    // Game time runs far ahead of the clock headless while the service
    // answers in real time: a long wait in game time.
    s.push_back({1200, "key back"});  // X: back to the machine
    s.push_back({1203, "key back"});
    s.push_back({1204, "key y"});
    out.push_back(std::move(l));
  }
  return out;
}

inline std::string ScriptText(const std::vector<Step>& steps) {
  std::ostringstream o;
  for (const Step& s : steps) o << "at " << s.at << " " << s.action << "\n";
  return o.str();
}

// ---- running the game -------------------------------------------------------

inline const std::string& Game() {
  static const std::string g = BuiltProgram("zenvarra");
  return g;
}

// The game with its arguments and environment, in the background.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::filesystem::path& output) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::fopen(output.c_str(), "w");
    if (f) {
      dup2(fileno(f), 1);
      dup2(fileno(f), 2);
    }
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<std::string> argv{Game()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
  return pid;
}

inline int Wait(pid_t pid) {
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

struct Played {
  int exitCode = -1;
  std::string output;  // stdout and stderr
  std::string log;     // this launch's zenvarra.log
};

inline std::vector<std::string> LaunchEnv(const Launch& l, const std::filesystem::path& journal = {}) {
  std::vector<std::string> env{"ZEN_TEST_CLOCK=" + std::to_string(l.clock)};
  if (!journal.empty()) env.push_back("ZEN_TEST_PREFS_JOURNAL=" + journal.string());
  return env;
}

inline std::vector<std::string> LaunchArgs(const Launch& l, const std::filesystem::path& data,
                                           const std::filesystem::path& script) {
  return {"--headless", "--seed", std::to_string(l.seed), "--data-dir", data.string(), "--script", script.string()};
}

// Plays one launch to its end on `data`.
inline Played Play(const Launch& l, const std::filesystem::path& data, std::vector<std::string> extraArgs = {},
                   std::vector<std::string> extraEnv = {}, const std::filesystem::path& journal = {}) {
  std::filesystem::create_directories(data);
  const std::filesystem::path script = data.parent_path() / (data.filename().string() + "-" + l.name + ".zs");
  std::ofstream(script) << ScriptText(l.steps);
  auto args = LaunchArgs(l, data, script);
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  auto env = LaunchEnv(l, journal);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  const std::filesystem::path out = data.parent_path() / (data.filename().string() + "-" + l.name + ".out");
  Played p;
  p.exitCode = Wait(Spawn(args, env, out));
  p.output = ReadFile(out);
  p.log = ReadFile(data / "zenvarra.log");
  return p;
}

// ---- the store ---------------------------------------------------------------

// key -> "kind value", as --dump-prefs prints it.
using Store = std::map<std::string, std::string>;

inline Store ParseDump(const std::string& text) {
  Store out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t a = line.find('\t');
    if (a == std::string::npos) continue;
    size_t b = line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    out[line.substr(0, a)] = line.substr(a + 1, b - a - 1) + " " + line.substr(b + 1);
  }
  return out;
}

// The store of `data`, or nullopt when --dump-prefs cannot read it.
inline std::optional<Store> Dump(const std::filesystem::path& data) {
  CommandResult r = RunCommand(Game() + " --dump-prefs --data-dir " + data.string(), false);
  if (r.exitCode != 0) return std::nullopt;
  return ParseDump(r.output);
}

inline double Number(const Store& s, const std::string& key, double def = 0) {
  auto it = s.find(key);
  if (it == s.end()) return def;
  size_t sp = it->second.find(' ');
  return std::stod(it->second.substr(sp + 1));
}

inline double Balance(const Store& s) { return Number(s, "CoinsExact"); }

inline constexpr const char* kInFlightKeys[] = {"InFlightSpinWin", "InFlightPickBonus", "InFlightWheelScore",
                                                "InFlightMemoryScore", "InFlightBetScore"};

// What the player owns by the store: the balance and every coin in flight
// (decided, or taken for a round not played yet), which the next start of
// the machine credits.
inline double Owned(const Store& s) {
  double sum = Balance(s);
  for (const char* k : kInFlightKeys) {
    double v = Number(s, k);
    if (std::isfinite(v) && v > 0) sum += v;
  }
  return sum;
}

// The commits of a journal, each the store as it stood after it; a block a
// kill cut short (no closing ".") is no commit.
inline std::vector<Store> ReadJournal(const std::filesystem::path& file) {
  std::vector<Store> out;
  std::istringstream in(ReadFile(file));
  std::string line, block;
  while (std::getline(in, line)) {
    if (line == ".") {
      out.push_back(ParseDump(block));
      block.clear();
    } else {
      block += line + "\n";
    }
  }
  return out;
}

// ---- the log -----------------------------------------------------------------

struct LogLine {
  double at;
  std::string text;
};

inline std::vector<LogLine> LogLines(const std::string& log) {
  std::vector<LogLine> out;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 12 || line[0] != '[') continue;
    size_t close = line.find(']');
    if (close == std::string::npos) continue;
    out.push_back({std::stod(line.substr(1, close - 1)), line.substr(close + 2)});
  }
  return out;
}

// The scenes in the order they were loaded.
inline std::vector<std::string> Scenes(const std::vector<LogLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.text.rfind("Scene: ", 0) == 0) out.push_back(l.text.substr(7));
  return out;
}

}  // namespace zen::test::e2e
