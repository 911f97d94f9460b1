// The whole game from a fresh data folder, the way a player meets it: the
// game binary, launch after launch on one folder, driven by input scripts.
// After every launch the stored balance is what the launch's decided
// outcomes give (every stake and every credit is a log line), and each
// bonus game pays what its own rules allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/e2e/session.h"
#include "tests/services/service_support.h"

namespace zen::test::e2e {
namespace {

nlohmann::json DataFile(const char* name) {
  return nlohmann::json::parse(ReadFile(std::filesystem::path(ZEN_BINARY_DIR) / "data" / name));
}

// The credits of one launch, in order.
struct Credit {
  double at;
  size_t line;
  double amount;
};

std::vector<Credit> Credits(const std::vector<LogLine>& lines) {
  std::vector<Credit> out;
  for (size_t i = 0; i < lines.size(); ++i)
    if (auto amount = NumberAfter(lines[i].text, "Coins ", ": balance ")) out.push_back({lines[i].at, i, *amount});
  return out;
}

size_t Find(const std::vector<LogLine>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].text == text) return i;
  return lines.size();
}

bool Has(const std::vector<LogLine>& lines, const std::string& text) { return Find(lines, text) != lines.size(); }

// The first credit after line `from` (at `notBefore` or later).
std::optional<double> CreditAfter(const std::vector<Credit>& credits, size_t from, double notBefore = 0) {
  for (const Credit& c : credits)
    if (c.line > from && c.at >= notBefore) return c.amount;
  return std::nullopt;
}

// The bonus games of a launch and what the machine credited for each.
struct BonusPaid {
  std::string game;
  std::optional<double> paid;
};

std::vector<BonusPaid> BonusGames(const std::vector<LogLine>& lines, const std::vector<Credit>& credits) {
  static const std::map<std::string, std::string> kScenes = {
      {"wheel", "demo"}, {"memory", "memorygame_vel"}, {"dice", "demoDice"}, {"horse race", "HorseRaceGame"}};
  std::vector<BonusPaid> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.rfind("Bonus game: ", 0) != 0) continue;
    BonusPaid b{lines[i].text.substr(12), {}};
    if (b.game == "pick bonus") {
      // Paid at COLLECT, seconds later (a credit at the same moment is the
      // spin's own win).
      b.paid = CreditAfter(credits, i, lines[i].at + 5);
    } else {
      size_t left = Find(lines, "Scene: " + kScenes.at(b.game), i);
      size_t back = Find(lines, "Scene: Marlowen", left);
      if (back < lines.size()) b.paid = CreditAfter(credits, back);
    }
    out.push_back(b);
  }
  return out;
}

class Playthrough : public ::testing::Test {
 public:
  TempDir dir;
  std::filesystem::path data = dir.path() / "data";
  SessionPlanner planner{dir.path() / "trial"};
  double balance = 500;  // a new player's coins

  struct Result {
    Played played;
    std::vector<LogLine> lines;
    std::vector<SpinLine> spins;
    std::vector<Credit> credits;
    Store before, store;
  };

  // Plans and plays launch `i`; the store's balance has moved by exactly
  // the stakes and credits the launch logged, and every decided spin win
  // was credited.
  Result PlayAndBalance(size_t i, std::vector<std::string> env = {}) {
    Result r;
    const Launch l = planner.Plan(i, data);
    if (auto s = Dump(data)) r.before = *s;
    r.played = Play(l, data, {}, std::move(env));
    EXPECT_EQ(r.played.exitCode, 0) << l.name << "\n" << r.played.output;
    r.lines = LogLines(r.played.log);
    r.spins = SpinLines(r.lines);
    r.credits = Credits(r.lines);
    auto s = Dump(data);
    EXPECT_TRUE(s.has_value()) << l.name;
    if (s) r.store = *s;
    double stakes = 0, credited = 0;
    for (const SpinLine& sp : r.spins) stakes += sp.stake;
    for (const Credit& c : r.credits) credited += c.amount;
    EXPECT_EQ(Balance(r.store), balance - stakes + credited) << l.name << "\n" << r.played.log;
    std::multiset<double> open;
    for (const Credit& c : r.credits) open.insert(c.amount);
    for (const SpinLine& sp : r.spins) {
      if (sp.win == 0) continue;
      auto it = open.find(sp.win);
      EXPECT_NE(it, open.end()) << l.name << ": a spin's win of " << sp.win << " was never credited";
      if (it != open.end()) open.erase(it);
    }
    for (const char* k : kInFlightKeys) EXPECT_EQ(r.store.count(k), 0u) << l.name << ": " << k;
    EXPECT_TRUE(Has(r.lines, "Quit from the quit question")) << l.name << "\n" << r.played.log;
    EXPECT_TRUE(Has(r.lines, "User prefs saved")) << l.name;
    balance = Balance(r.store);
    return r;
  }
};

// The collect bonus three hours on: ready at the start, taken by the C press.
void ExpectCollectBonusTaken(const Playthrough::Result& r) {
  bool ready = false;
  for (const auto& l : r.lines) {
    auto since = NumberAfter(l.text, "Free bonus: ", " s since the last one");
    if (l.at <= kCollectBonusAt && since && *since >= kThreeHours) ready = true;
  }
  EXPECT_TRUE(ready) << r.played.log;
  ASSERT_TRUE(r.before.count("LastFreeBonus"));
  EXPECT_NE(r.store.at("LastFreeBonus"), r.before.at("LastFreeBonus"));
  bool bonusAtThePress = false;
  for (const auto& l : r.lines)
    if (l.at == kCollectBonusAt && l.text.rfind("Bonus game: ", 0) == 0) bonusAtThePress = true;
  EXPECT_TRUE(bonusAtThePress) << r.played.log;
}

TEST_F(Playthrough, FromAFreshFolderThroughEveryGameOfTheRotation) {
  const auto pick = DataFile("machine.json")["pickBonus"]["winningAmounts"].get<std::vector<double>>();
  const auto wheel = DataFile("wheel.json");
  const auto memory = DataFile("memory.json");
  std::set<double> chestSums, wheelPrizes, faces;
  for (size_t a = 0; a < pick.size(); ++a)
    for (size_t b = a + 1; b < pick.size(); ++b)
      for (size_t c = b + 1; c < pick.size(); ++c) chestSums.insert(pick[a] + pick[b] + pick[c]);
  for (const auto& item : wheel["rewarItem"])
    if (item["rewardType"] == "Coin") wheelPrizes.insert(item["rewardQuantity"].get<double>());
  for (const auto& f : memory["faces"]) faces.insert(f["value"].get<double>());
  // What each bonus game may pay (every spin here is at 1 coin a line).
  auto allowed = [&](const BonusPaid& b) {
    const double p = *b.paid;
    if (b.game == "pick bonus") return chestSums.count(p) > 0;
    if (b.game == "wheel") return wheelPrizes.count(p) > 0;
    if (b.game == "memory") return faces.count(p) > 0;
    if (b.game == "dice") return std::fmod(p, 1000) == 0 && p >= 2000 && p <= 12000;
    if (b.game == "horse race") return p == 10000 || p == 5000 || p == 2000 || p == 1000;
    return false;
  };
  std::map<std::string, int> played;
  auto expectBonusGames = [&](const Result& r) {
    for (const BonusPaid& b : BonusGames(r.lines, r.credits)) {
      played[b.game] += 1;
      ASSERT_TRUE(b.paid) << b.game << " paid nothing\n" << r.played.log;
      EXPECT_TRUE(allowed(b)) << b.game << " paid " << *b.paid;
    }
  };

  // ---- the first launch: consent, loading, the more-scatter boost, free
  // spins, a win doubled at the card table, the quit question.
  {
    Result r = PlayAndBalance(0);
    auto scenes = Scenes(r.lines);
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 4),
              (std::vector<std::string>{"Startup", "GDPR", "Pellumar", "Marlowen"}));
    EXPECT_EQ(r.store["result_gdpr"], "int 1");
    EXPECT_EQ(r.store["result_gdpr_sdk"], "int 1");
    EXPECT_TRUE(Has(r.lines, "Video advertisement requested"));
    // Free spins: as many spins without a stake as were won.
    int won = 0, free = 0;
    for (const auto& l : r.lines)
      if (auto n = NumberAfter(l.text, "Free spins won: ")) won += static_cast<int>(*n);
    for (const SpinLine& s : r.spins) free += s.stake == 0;
    EXPECT_GT(won, 0) << r.played.log;
    EXPECT_EQ(free, won);
    // Double your win: the last win leaves as the stake; a right colour
    // guess brings back twice it, a wrong one nothing.
    size_t table = Find(r.lines, "Scene: Blackjack");
    ASSERT_NE(table, r.lines.size()) << r.played.log;
    ASSERT_FALSE(r.spins.empty());
    const double win = r.spins.back().win;
    ASSERT_GT(win, 0);
    std::optional<double> stake, back;
    for (const Credit& c : r.credits)
      if (c.line < table) stake = c.amount;
    EXPECT_EQ(stake, -win);
    size_t returned = Find(r.lines, "Scene: Marlowen", table);
    ASSERT_NE(returned, r.lines.size());
    for (const Credit& c : r.credits)
      if (c.line > returned && !back) back = c.amount;
    EXPECT_TRUE(!back || *back == 0 || *back == 2 * win) << *back;
    expectBonusGames(r);
  }

  // ---- every later launch is a restart three hours on, and takes the
  // collect bonus: the next game of the rotation. The first of them then
  // spins under the double-payout boost.
  for (size_t i = 1; i <= 5; ++i) {
    Result r = PlayAndBalance(i);
    ExpectCollectBonusTaken(r);
    expectBonusGames(r);
    if (i == 1) {
      size_t boost = Find(r.lines, "DoubleWinPayout set");
      ASSERT_NE(boost, r.lines.size()) << r.played.log;
      // Every line pays at least 2 coins at 1 coin a line: doubled, every win is even.
      int under = 0;
      for (const SpinLine& s : r.spins)
        if (s.at > r.lines[boost].at) {
          ++under;
          EXPECT_EQ(std::fmod(s.win, 2), 0) << s.win;
        }
      EXPECT_GT(under, 0);
    }
  }
  for (const char* game : {"pick bonus", "wheel", "memory", "dice", "horse race"})
    EXPECT_GT(played[game], 0) << game << " never came up";

  // ---- the leaderboard against zen-services: the balance of the moment goes on the board.
  {
    ServiceProcess service(dir.path(), {"--sqlite", (dir.path() / "board.sqlite").string()});
    ASSERT_TRUE(service.Ready()) << service.Log();
    const double before = balance;
    Result r = PlayAndBalance(6, {"ZEN_LEADERBOARD_URL=" + service.Url(), std::string("ZEN_LEADERBOARD_CODE=") + kTestCode});
    EXPECT_EQ(Scenes(r.lines),
              (std::vector<std::string>{"Startup", "Pellumar", "Marlowen", "LeaderBoardSampleScene", "Marlowen"}));
    EXPECT_EQ(r.store["playerName"], "string Nova Star");
    EXPECT_EQ(r.store["LeaderBoardTokenName"], "string Nova Star");
    EXPECT_FALSE(r.store["LeaderBoardToken"].empty());
    Answer a = ServiceClient(service.Port()).Get("/v1/scores/Nova%20Star");
    ASSERT_EQ(a.status, 200) << a.text;
    EXPECT_EQ(a.body["score"].get<double>(), before);
    EXPECT_EQ(a.body["rank"], 1);
    EXPECT_EQ(balance, before);
  }
}

}  // namespace
}  // namespace zen::test::e2e
