// zen-par: the slot math of a machine file. Prints the exact probability and
// return sheet, or runs a Monte-Carlo simulation of the same machine.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/zen-par/par_report.h"
#include "game/minigames/memory/memory_rules.h"
#include "game/slots/machine_config.h"
#include "game/slots/par_engine.h"
#include "game/slots/par_exact.h"
#include "game/slots/par_sim.h"

namespace {

using namespace zen;

// Run length used when the exact model does not cover the machine and no spin count was given on
// the command line.
constexpr uint64_t kFallbackSpins = 200'000'000;

const char* kHelp = R"(usage: zen-par [MACHINE.json] [options]

The slot math of a machine file (default: the shipped data/machine.json):
the exact probability of every outcome and its share of the return, or a
Monte-Carlo simulation that confirms it.

The case reported on top:
  --lines N          lines in play (default: all)
  --bet-level L      bet level 0, 1 or 2 = 1, 2 or 3 coins per line (default 0)
  --double           with the double payout boost (every win x2)
  --triple           with the triple payout boost (every win x3)
  --more-bonus       with the more-bonus boost (bonus symbol most common)

Simulation:
  --simulate N       play N spins (1000000, 1e9, ...) and compare with the exact figures
  --threads T        threads to use (default: every core)
  --seed S           the run's seed (default 1); the result depends on the seed and
                     N only, never on the threads
  --strips           draw whole reel strips symbol by symbol, as the reel builder
                     does, instead of the fast sampler (slow; a cross-check)
  --engine-simulate N  play N spins through the game itself: the slot scene
                     runs headless and every spin is the machine's own reel
                     build and payout (one thread; about 35,000 spins a second)

Bonus games:
  --memory FILE      the memory game's board (default: the shipped data/memory.json)

Output:
  --json             one JSON object on standard output
  --help             this text

Exit codes: 0 done, 2 bad command line, machine file or memory board.
)";

// What the command line asked for, before it is checked against the machine. An empty machine or
// memory path selects the shipped file. lines and simulate are optionals so that main can tell an
// absent option from a number that was typed.
struct Options {
  std::string machine;
  std::string memory;
  std::optional<int> lines;
  int betLevel = 0;
  bool doublePayout = false, triplePayout = false, moreBonus = false;
  std::optional<uint64_t> simulate;
  // Zero stands for --threads not given; the parser accepts 1 to 4096, so a user cannot enter it.
  int threads = 0;
  uint64_t seed = 1;
  bool strips = false;
  bool engine = false;
  bool json = false;
  bool help = false;
};

// Returns nullopt for text that is not a whole number or lies outside lo to hi, both ends
// included. The integer parse comes first because a double holds every whole number exactly only
// up to 2^53. The floating parse then takes forms such as 1e9, where from_chars reads the 1 and
// stops at the e.
std::optional<int64_t> ParseWhole(const std::string& s, int64_t lo, int64_t hi) {
  // Plain digits, or a number like 1e9 that is whole.
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) {
    char* stop = nullptr;
    const double d = std::strtod(s.c_str(), &stop);
    // The limits of 9.2e18 sit just inside the int64_t range, because casting a double beyond that
    // range is undefined. For example, 1e3 becomes 1000, 1.5 fails the floor test, and 10x leaves
    // a character unread.
    if (s.empty() || *stop != '\0' || !std::isfinite(d) || std::floor(d) != d || d < -9.2e18 || d > 9.2e18) {
      return std::nullopt;
    }
    v = static_cast<int64_t>(d);
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Returns an error message, or empty.
std::string ParseOptions(int argc, char** argv, Options& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again as an option. At the end of the list it returns nullopt and leaves i alone.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      (void)what;
      return args[++i];
    };
    // An empty return means success, and out is written only then. The reference a stays bound to
    // the option after value() has moved i, so the messages quote the option's name and not its
    // value.
    auto number = [&](int64_t lo, int64_t hi, int64_t& out) -> std::string {
      auto v = value(a.c_str());
      if (!v) return a + " needs a value";
      auto n = ParseWhole(*v, lo, hi);
      if (!n) return a + ": \"" + *v + "\" is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      out = *n;
      return {};
    };
    int64_t n = 0;
    std::string err;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--double") {
      o.doublePayout = true;
    } else if (a == "--triple") {
      o.triplePayout = true;
    } else if (a == "--more-bonus") {
      o.moreBonus = true;
    } else if (a == "--strips") {
      o.strips = true;
    } else if (a == "--lines") {
      if (!(err = number(1, 1000, n)).empty()) return err;
      o.lines = static_cast<int>(n);
    } else if (a == "--bet-level") {
      if (!(err = number(0, 2, n)).empty()) return err;
      o.betLevel = static_cast<int>(n);
    } else if (a == "--simulate") {
      if (!(err = number(1, 1'000'000'000'000'000, n)).empty()) return err;
      o.simulate = static_cast<uint64_t>(n);
    } else if (a == "--engine-simulate") {
      if (!(err = number(1, 1'000'000'000'000, n)).empty()) return err;
      // Both simulate options store their count here, so the last one given decides the number of
      // spins.
      o.simulate = static_cast<uint64_t>(n);
      o.engine = true;
    } else if (a == "--threads") {
      if (!(err = number(1, 4096, n)).empty()) return err;
      o.threads = static_cast<int>(n);
    } else if (a == "--memory") {
      auto v = value("--memory");
      if (!v) return "--memory needs a board file";
      o.memory = *v;
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) return "--seed needs a value";
      uint64_t s = 0;
      // Seeds are read as uint64_t because ParseWhole works in int64_t and would refuse the upper
      // half of the range. from_chars takes no minus sign for an unsigned type and stops at the e
      // of 1e9, so -1 and 1e9 are both refused.
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
      if (ec != std::errc() || end != v->data() + v->size()) return "--seed: \"" + *v + "\" is not a whole number";
      o.seed = s;
    } else if (!a.empty() && a[0] == '-') {
      // Keeps a mistyped option from being taken for a machine file. An option's value does not
      // reach this test, because value() has already stepped over it.
      return "unknown option " + a;
    } else if (o.machine.empty()) {
      o.machine = a;
    } else {
      return "more than one machine file given (" + o.machine + ", " + a + ")";
    }
  }
  return {};
}

int Usage(const std::string& message) {
  std::cerr << "zen-par: " << message << "\nzen-par: see zen-par --help\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (std::string err = ParseOptions(argc, argv, o); !err.empty()) return Usage(err);
  // Answered before a file is loaded, so the help does not depend on a readable machine file.
  if (o.help) {
    std::cout << kHelp;
    return 0;
  }
  const std::filesystem::path path = o.machine.empty() ? DefaultMachineConfigPath() : std::filesystem::path(o.machine);
  MachineConfigResult loaded = LoadMachineConfig(path);
  // Warnings go to standard error so that standard output stays a single JSON object under --json;
  // the JSON carries its own copy of them.
  for (const std::string& w : loaded.warnings) std::cerr << "zen-par: warning: " << w << "\n";
  if (!loaded.ok()) {
    for (const std::string& e : loaded.errors) std::cerr << "zen-par: " << e << "\n";
    return 2;
  }
  const MachineConfig& config = *loaded.config;

  const std::filesystem::path memoryPath =
      o.memory.empty() ? memory::DefaultMemoryConfigPath() : std::filesystem::path(o.memory);
  memory::MemoryConfigResult board = memory::LoadMemoryConfig(memoryPath);
  if (!board.ok()) {
    for (const std::string& e : board.errors) std::cerr << "zen-par: " << e << "\n";
    return 2;
  }
  // ctx holds plain pointers to this board and to the config inside loaded, so both must live
  // until the report is written.
  const par::MemoryBoard memoryBoard{DisplayPath(memoryPath), *board.config};

  par::ReportContext ctx;
  ctx.memory = &memoryBoard;
  ctx.machineName = DisplayPath(path);
  ctx.config = &config;
  ctx.model = slots::MachineModel::From(config);
  const int lineCount = static_cast<int>(config.lines.size());
  // The real upper limit is known only once the machine is loaded; the parser could apply no more
  // than a broad 1 to 1000.
  if (o.lines && *o.lines > lineCount) {
    return Usage("--lines " + std::to_string(*o.lines) + ": the machine has " + std::to_string(lineCount) + " lines");
  }
  // Levels count from 0, so a machine with maxBet 2 accepts 0 and 1, and level 2 is refused here.
  if (o.betLevel >= config.maxBet) {
    return Usage("--bet-level " + std::to_string(o.betLevel) + ": the machine has " + std::to_string(config.maxBet) +
                 " bet levels (0 to " + std::to_string(config.maxBet - 1) + ")");
  }
  ctx.selected.lines = o.lines.value_or(lineCount);
  ctx.selected.betLevel = o.betLevel;
  ctx.selected.doublePayout = o.doublePayout;
  ctx.selected.triplePayout = o.triplePayout;
  ctx.selected.moreBonus = o.moreBonus;

  std::string why;
  const bool exact = slots::ExactModelApplies(ctx.model, &why);

  // Only a spin count asks for a simulation. Without one, a machine the exact model covers is
  // answered here and the sampler options have no effect.
  if (!o.simulate && exact) {
    const auto start = std::chrono::steady_clock::now();
    const slots::ExactReport report = slots::BuildExactReport(ctx.model, ctx.selected);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (o.json) {
      nlohmann::json j = par::ExactJson(ctx, report, ms);
      j["warnings"] = loaded.warnings;
      std::cout << j.dump(2) << "\n";
    } else {
      par::PrintExact(std::cout, ctx, report, ms);
    }
    return 0;
  }

  // A simulation: asked for, or the stand-in where spins are not independent.
  const uint64_t spins = o.simulate.value_or(kFallbackSpins);
  std::unique_ptr<slots::SpinSource> source;
  // Looks at the sampler that source owns, and stays null for the other two sources. It is taken
  // before the move because source knows only the base type, while the report asks the fast
  // sampler for its own error figures. Moving the unique_ptr leaves the object where it is, so the
  // pointer remains valid.
  const slots::FastSpinSource* fast = nullptr;
  if (o.engine && o.strips) return Usage("give --engine-simulate or --strips, not both");
  if (o.engine) {
    source = std::make_unique<slots::EngineSpinSource>(config, ctx.selected);
  } else if (o.strips) {
    source = std::make_unique<slots::StripSpinSource>(ctx.model, ctx.selected);
  } else {
    auto f = std::make_unique<slots::FastSpinSource>(ctx.model, ctx.selected);
    fast = f.get();
    source = std::move(f);
  }
  const slots::SimRun run = slots::Simulate(*source, spins, o.threads, o.seed);

  par::SimContext sim;
  sim.run = &run;
  sim.figures = slots::Summarise(run, ctx.selected, ctx.model.freeSpins);
  sim.fast = fast;
  sim.why = why;
  // Declared outside the if because sim.exact and sim.features point into it and are read by the
  // output below. If the exact model does not apply, both pointers are left unset and the report
  // shows sim.why instead.
  std::optional<slots::ExactReport> report;
  if (exact) {
    report = slots::BuildExactReport(ctx.model, ctx.selected);
    sim.exact = &report->top;
    sim.features = &report->features;
  }
  if (o.json) {
    nlohmann::json j = par::SimulationJson(ctx, sim);
    j["warnings"] = loaded.warnings;
    std::cout << j.dump(2) << "\n";
  } else {
    par::PrintSimulation(std::cout, ctx, sim);
  }
  return 0;
}
