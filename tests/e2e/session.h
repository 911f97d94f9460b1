// One player's session, end to end, as the game binary meets it: six
// launches on one data folder, each driven by an input script at a fixed
// seed, with the wall clock started where each launch says (ZEN_TEST_CLOCK):
// a little over three hours apart, so that every launch after the first
// finds the collect bonus ready. Shared by the playthrough, the
// record/replay and the crash tests.
//
// The launches, in order:
//   first    consent, loading bar, the more-scatter boost, spins until free
//            spins have run and a paid spin wins, that win doubled at the
//            card table, the quit question
//   then five launches that take the collect bonus, each the next game of
//            the rotation (pick bonus, wheel, memory, dice, horse race; a
//            bonus game the spins of the first launch brought moves them
//            on), the first of them then spinning under the double-payout
//            boost
//   leaders  the leaderboard against a zen-services (real time; kept out of
//            the replay and crash tests)
//
// Every launch acts on times it can count on: its own presses and the
// longest a game can take. Only the first depends on how the reels fall;
// it is planned from a trial run (the same seed and folder give the same
// spins), so that a change in the game's draws moves its steps with them.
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
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/test_support.h"
#include "tests/support/process.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace zen::test::e2e {

inline constexpr int64_t kClockStart = 1'800'000'000;  // 2027-01-15 08:00 UTC
inline constexpr int64_t kThreeHours = 3 * 3600;
// Launch i starts this much after launch i - 1.
inline constexpr int64_t kLaunchGap = kThreeHours + 60;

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

// The back key and Y twice: an interstitial in front (after a bonus game)
// takes the first back key and Y then has nothing to answer; without one
// the first pair already quits.
inline void QuitThroughTheQuestion(std::vector<Step>& s, double at) {
  s.push_back({at, "key back"});
  s.push_back({at + 1, "key y"});
  s.push_back({at + 2, "key back"});
  s.push_back({at + 3, "key y"});
}

inline std::string ScriptText(const std::vector<Step>& steps) {
  std::ostringstream o;
  o.precision(17);  // a recorded step's time exactly, not a frame later
  for (const Step& s : steps) o << "at " << s.at << " " << s.action << "\n";
  return o.str();
}

// ---- running the game -------------------------------------------------------

inline const std::string& Game() {
  static const std::string g = BuiltProgram("zenvarra");
  return g;
}

// The game with its arguments and environment (`NAME=value` entries, later
// ones winning; an empty value unsets), in the background, its output in a
// file. posix_spawn, so that test threads may start games side by side.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::filesystem::path& output) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    size_t eq = s.find('=');
    if (eq != std::string::npos) vars[s.substr(0, eq)] = s.substr(eq + 1);
  }
  for (const std::string& s : env) {
    size_t eq = s.find('=');
    vars[s.substr(0, eq)] = s.substr(eq + 1);
  }
  std::vector<std::string> envText;
  for (const auto& [k, v] : vars)
    if (!v.empty()) envText.push_back(k + "=" + v);
  std::vector<std::string> argv{Game()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> a, e;
  for (auto& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  for (auto& s : envText) e.push_back(s.data());
  e.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, a[0], &files, nullptr, a.data(), e.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

inline int Wait(pid_t pid) {
  if (pid <= 0) return -1;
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

// ---- the session ---------------------------------------------------------------

// The spins of a log: when each was decided, its stake and its win.
struct SpinLine {
  double at;
  double stake;
  double win;
};

// The number after `prefix` in `text` (up to `end`, or to the end), when
// `text` starts with `prefix`.
inline std::optional<double> NumberAfter(const std::string& text, const std::string& prefix,
                                         const std::string& end = "") {
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  size_t stop = end.empty() ? text.size() : text.find(end, prefix.size());
  if (stop == std::string::npos) return std::nullopt;
  const std::string n = text.substr(prefix.size(), stop - prefix.size());
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(n, &used);
  } catch (...) {
    return std::nullopt;
  }
  if (used != n.size()) return std::nullopt;
  return v;
}

inline std::vector<SpinLine> SpinLines(const std::vector<LogLine>& lines) {
  std::vector<SpinLine> out;
  for (const auto& l : lines) {
    auto stake = NumberAfter(l.text, "Spin: stake ", ", win ");
    size_t at = l.text.find(", win ");
    if (!stake || at == std::string::npos) continue;
    auto win = NumberAfter(l.text.substr(at), ", win ");
    if (win) out.push_back({l.at, *stake, *win});
  }
  return out;
}

inline constexpr double kSpinDelay = 0.4;     // from the press to the decided spin
inline constexpr double kCollectBonusAt = 4;  // the C press of the later launches

// What the session answers in the log: a bonus game coming up, or an
// interstitial in front.
struct Reply {
  std::vector<Step> steps;  // times from the log line
  double lasts;             // no spin press of the plan falls inside
};

inline std::optional<Reply> AnswerTo(const std::string& line) {
  if (line == "Bonus game: pick bonus") {
    // Three chests with the keys (the one chosen, then the next one right,
    // twice), then COLLECT.
    return Reply{{{8, "key space"}, {9, "key right"}, {9.3, "key space"}, {10.3, "key right"},
                   {10.6, "key space"}, {15, "key space"}},
                  16};
  }
  // The wheel: a turn (free or paid), COLLECT after the longest turn.
  if (line == "Bonus game: wheel") return Reply{{{8, "key space"}, {22, "key enter"}}, 24};
  if (line == "Bonus game: memory") {
    // Every card in turn until a face is up three times, then COLLECT.
    Reply a{{}, 0};
    double t = 9;
    for (int y : {186, 288, 390, 493, 596})
      for (int x : {134, 239, 344}) {
        a.steps.push_back({t, "tap " + std::to_string(x) + " " + std::to_string(y)});
        t += 0.8;
      }
    a.steps.push_back({t + 5, "key space"});
    a.lasts = t + 7;
    return a;
  }
  // The dice: a throw; COLLECT once they surely rest.
  if (line == "Bonus game: dice") return Reply{{{8, "key space"}, {40, "key enter"}}, 42};
  // The horse race: horse 1; COLLECT once the field is surely in.
  if (line == "Bonus game: horse race") return Reply{{{8, "key 1"}, {50, "key enter"}}, 52};
  if (line.rfind("Ads: interstitial from", 0) == 0) return Reply{{{0.5, "key back"}}, 1};
  return std::nullopt;
}

// A launch being planned: its steps, the spin presses among them (which an
// answer may take out), and the folder it starts from.
struct Plan {
  Launch launch;
  std::vector<std::pair<Step, bool>> steps;  // (step, a spin press)
  void Add(double at, std::string action, bool spin = false) { steps.push_back({{at, std::move(action)}, spin}); }
  void Spins(double from, int count, double gap = 2.5) {
    for (int i = 0; i < count; ++i) Add(from + i * gap, "key space", true);
  }
  // The launch: the steps in order, then the quit question.
  Launch Final() const {
    Launch l = launch;
    for (const auto& [st, spin] : steps) l.steps.push_back(st);
    std::stable_sort(l.steps.begin(), l.steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    QuitThroughTheQuestion(l.steps, (l.steps.empty() ? 0 : l.steps.back().at) + 3);
    return l;
  }
};

// Plays the plan on a copy of `start` (nothing: a fresh folder) in `scratch`.
inline std::vector<LogLine> Trial(const Plan& plan, const std::filesystem::path& start,
                                  const std::filesystem::path& scratch) {
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch.parent_path());
  if (!start.empty() && std::filesystem::exists(start)) {
    std::filesystem::copy(start, scratch, std::filesystem::copy_options::recursive);
    std::filesystem::remove(scratch / "zenvarra.log");
  }
  return LogLines(Play(plan.Final(), scratch).log);
}

// Answers every bonus game and interstitial of the plan, earliest first,
// each on a new trial (the same seed and folder give the same game up to
// the moment a new step changes it).
inline std::vector<LogLine> AnswerAll(Plan& plan, const std::filesystem::path& start,
                                      const std::filesystem::path& scratch) {
  std::vector<std::pair<double, std::string>> answered;
  for (int round = 0; round < 16; ++round) {
    std::vector<LogLine> lines = Trial(plan, start, scratch);
    const LogLine* next = nullptr;
    std::optional<Reply> answer;
    for (const LogLine& l : lines) {
      if (!(answer = AnswerTo(l.text))) continue;
      if (std::find(answered.begin(), answered.end(), std::make_pair(l.at, l.text)) != answered.end()) continue;
      next = &l;
      break;
    }
    if (!next) return lines;
    answered.push_back({next->at, next->text});
    std::erase_if(plan.steps, [&](const auto& s) {
      return s.second && s.first.at >= next->at && s.first.at <= next->at + answer->lasts;
    });
    for (const Step& st : answer->steps) plan.Add(next->at + st.at, st.action);
  }
  return Trial(plan, start, scratch);
}

// The session's launches one at a time: each is planned on the folder as
// the launches before it left it.
class SessionPlanner {
 public:
  explicit SessionPlanner(std::filesystem::path scratch) : scratch_(std::move(scratch)) {}
  static constexpr size_t kLaunches = 7;
  static constexpr size_t kReplayable = 6;  // all but the leaderboard's

  Launch Plan(size_t index, const std::filesystem::path& data) {
    const std::filesystem::path start = index == 0 ? std::filesystem::path() : data;
    if (index == 0) return First();
    if (index == kLaunches - 1) return Leaders();
    e2e::Plan p{{"", index + 1, kClockStart + static_cast<int64_t>(index) * kLaunchGap, {}}, {}};
    // Named after the game the collect bonus gives: the next of the rotation.
    static const char* kNames[] = {"pick", "wheel", "memory", "dice", "race"};
    const Store before = Dump(data).value_or(Store{});
    const int stored = static_cast<int>(Number(before, "BonusGame", 5));
    p.launch.name = kNames[(stored >= 1 && stored <= 5 ? stored : 5) % 5];
    p.Add(3, "key n");  // LATER, if a prompt greets the launch
    p.Add(kCollectBonusAt, "key c");  // the collect bonus, ready three hours on
    if (index == 1) {
      // The double-payout boost (after a video) and spins under it.
      p.Add(70, "key b");
      p.Add(70.5, "key 1");
      p.Add(77, "key back");
      p.Spins(79, 8);
    }
    AnswerAll(p, start, scratch_);
    return p.Final();
  }

 private:
  // Consent, the loading bar, the more-scatter boost, spins until free
  // spins have run and a paid spin wins after them; that win to the card
  // table.
  Launch First() {
    e2e::Plan p{{"first", 1, kClockStart, {}}, {}};
    p.Add(0.5, "tap 141 706");  // "yes" on the consent question
    p.Add(1.0, "tap 240 533");  // close: the loading bar, then the machine
    p.Add(4.0, "key b");        // the boost panel
    p.Add(4.5, "key 3");        // more scatter, after a five-second video
    p.Add(11.0, "key back");    // the video, its reward granted
    p.Spins(12, 60);
    std::vector<LogLine> lines = AnswerAll(p, {}, scratch_);
    const auto spins = SpinLines(lines);
    size_t lastFree = 0;
    bool anyFree = false;
    for (size_t i = 0; i < spins.size(); ++i)
      if (spins[i].stake == 0) lastFree = i, anyFree = true;
    for (size_t i = anyFree ? lastFree + 1 : spins.size(); i < spins.size(); ++i) {
      if (spins[i].stake == 0 || spins[i].win == 0) continue;
      // Paid when the reels stop: the credit line after the spin. Nothing
      // else may come up with it.
      double paid = -1;
      bool quiet = true;
      for (const LogLine& l : lines) {
        if (l.at < spins[i].at || l.at > spins[i].at + 4) continue;
        if (AnswerTo(l.text)) quiet = false;
        if (paid < 0 && l.text.rfind("Coins +", 0) == 0) paid = l.at;
      }
      if (!quiet || paid < 0) continue;
      std::erase_if(p.steps, [&](const auto& s) { return s.second && s.first.at > spins[i].at - kSpinDelay + 0.01; });
      p.Add(paid + 1.0, "tap 395 672");  // DOUBLE YOUR WIN
      p.Add(paid + 2.5, "key r");        // red
      p.Add(paid + 4.5, "key c");        // collect (or back at once from a loss)
      AnswerAll(p, {}, scratch_);
      break;
    }
    return p.Final();
  }

  Launch Leaders() {
    Launch l{"leaders", 7, kClockStart + 6 * kLaunchGap + 600, {}};
    auto& s = l.steps;
    s.push_back({3, "key n"});
    s.push_back({4.0, "tap 397 670"});  // LEADERS
    s.push_back({4.6, "tap 200 129"});  // the name field
    s.push_back({4.8, "type Nova Star"});
    s.push_back({5.2, "tap 387 129"});  // Save Score
    // Game time runs far ahead of the clock headless while the service
    // answers in real time: a long wait in game time.
    s.push_back({1200, "key back"});  // X: back to the machine
    QuitThroughTheQuestion(s, 1203);
    return l;
  }

  std::filesystem::path scratch_;
};

}  // namespace zen::test::e2e
