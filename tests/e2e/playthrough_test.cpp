// The whole game from a fresh data folder, the way a player meets it: the
// game binary, launch after launch on one folder, driven by input scripts.
// After every launch the stored balance is what the launch's decided
// outcomes give (every stake and every credit is a log line), and each
// game of the rotation pays what its own rules allow.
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

// Stakes and credits of one launch, in order.
struct Ledger {
  double stakes = 0;
  double credits = 0;
  std::vector<double> spinWins;  // decided, one a spin
  std::vector<double> spinStakes;
  std::vector<std::pair<size_t, double>> coinLines;  // (line index, amount)
};

Ledger Read(const std::vector<LogLine>& lines) {
  static const std::regex spin(R"(^Spin: stake ([0-9.]+), win ([0-9.]+)$)");
  static const std::regex coins(R"(^Coins ([-+][0-9.]+): balance )");
  Ledger l;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (std::regex_search(lines[i].text, m, spin)) {
      l.spinStakes.push_back(std::stod(m[1]));
      l.spinWins.push_back(std::stod(m[2]));
      l.stakes += l.spinStakes.back();
    } else if (std::regex_search(lines[i].text, m, coins)) {
      l.coinLines.push_back({i, std::stod(m[1])});
      l.credits += l.coinLines.back().second;
    }
  }
  return l;
}

size_t Find(const std::vector<LogLine>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].text == text) return i;
  return lines.size();
}

// The first credit logged after line `from`.
std::optional<double> CreditAfter(const Ledger& l, size_t from) {
  for (auto [i, amount] : l.coinLines)
    if (i > from) return amount;
  return std::nullopt;
}

// The credit the machine makes on coming back from `scene`.
std::optional<double> PaidOnReturnFrom(const std::vector<LogLine>& lines, const Ledger& l, const std::string& scene) {
  size_t left = Find(lines, "Scene: " + scene);
  size_t back = Find(lines, "Scene: Marlowen", left);
  if (back == lines.size()) return std::nullopt;
  return CreditAfter(l, back);
}

class Playthrough : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path data = dir.path() / "data";
  std::vector<Launch> session = Session();
  double balance = 0;

  struct Result {
    Played played;
    std::vector<LogLine> lines;
    Ledger ledger;
    Store store;
  };

  // Plays launch `i` and checks that the store's balance moved by exactly
  // the stakes and credits the launch logged.
  Result PlayAndBalance(size_t i, std::vector<std::string> env = {}) {
    Result r;
    r.played = Play(session[i], data, {}, std::move(env));
    EXPECT_EQ(r.played.exitCode, 0) << session[i].name << "\n" << r.played.output;
    r.lines = LogLines(r.played.log);
    r.ledger = Read(r.lines);
    auto s = Dump(data);
    EXPECT_TRUE(s.has_value()) << session[i].name;
    if (s) r.store = *s;
    EXPECT_EQ(Balance(r.store), balance - r.ledger.stakes + r.ledger.credits) << session[i].name;
    // Every decided spin win is paid (and nothing stays in flight at a quit).
    std::vector<double> paid;
    for (double w : r.ledger.spinWins)
      if (w > 0) paid.push_back(w);
    std::vector<double> credited;
    for (auto [_, a] : r.ledger.coinLines) credited.push_back(a);
    for (double w : paid) {
      auto it = std::find(credited.begin(), credited.end(), w);
      EXPECT_NE(it, credited.end()) << session[i].name << ": a spin's win of " << w << " was never credited";
      if (it != credited.end()) credited.erase(it);
    }
    for (const char* k : kInFlightKeys) EXPECT_EQ(r.store.count(k), 0u) << session[i].name << ": " << k;
    EXPECT_NE(Find(r.lines, "User prefs saved"), r.lines.size()) << session[i].name;
    balance = Balance(r.store);
    return r;
  }
};

TEST_F(Playthrough, FromAFreshFolderThroughEveryGameOfTheRotation) {
  balance = 500;  // a new player's coins
  const auto pick = DataFile("machine.json")["pickBonus"]["winningAmounts"].get<std::vector<double>>();
  const auto wheel = DataFile("wheel.json");
  const auto memory = DataFile("memory.json");

  // ---- the first launch: consent, loading, free spins, the pick bonus, the card game, quit.
  {
    Result r = PlayAndBalance(0);
    EXPECT_EQ(Scenes(r.lines), (std::vector<std::string>{"Startup", "GDPR", "Pellumar", "Marlowen", "Blackjack",
                                                         "Marlowen"}));
    EXPECT_EQ(r.store["result_gdpr"], "int 1");
    EXPECT_EQ(r.store["result_gdpr_sdk"], "int 1");
    // Free spins: as many spins without a stake as were won, each paying like any spin.
    size_t won = Find(r.lines, "Free spins won: 8");
    ASSERT_NE(won, r.lines.size()) << r.played.log;
    EXPECT_EQ(std::count(r.ledger.spinStakes.begin(), r.ledger.spinStakes.end(), 0.0), 8);
    // The pick bonus pays three different chests of the machine file at 1 coin a line.
    size_t bonus = Find(r.lines, "Bonus game: pick bonus");
    ASSERT_NE(bonus, r.lines.size());
    auto chests = CreditAfter(r.ledger, bonus);
    ASSERT_TRUE(chests);
    std::set<double> sums;
    for (size_t a = 0; a < pick.size(); ++a)
      for (size_t b = a + 1; b < pick.size(); ++b)
        for (size_t c = b + 1; c < pick.size(); ++c) sums.insert(pick[a] + pick[b] + pick[c]);
    EXPECT_TRUE(sums.count(*chests)) << *chests;
    // Double your win: the last win leaves as the stake; a right colour
    // guess brings back twice it, a wrong one nothing.
    size_t table = Find(r.lines, "Scene: Blackjack");
    ASSERT_NE(table, r.lines.size());
    const double win = r.ledger.spinWins.back();
    ASSERT_GT(win, 0);
    std::optional<double> stake;
    for (auto [i, a] : r.ledger.coinLines)
      if (i < table) stake = a;
    EXPECT_EQ(stake, -win);
    auto back = PaidOnReturnFrom(r.lines, r.ledger, "Blackjack");
    EXPECT_TRUE(!back || *back == 2 * win) << *back;
    EXPECT_NE(Find(r.lines, "Quit from the quit question"), r.lines.size());
  }

  // ---- a restart: the more-bonus boost, the wheel.
  {
    const double wheelBefore = 3000;  // a first visit's own balance
    Result r = PlayAndBalance(1);
    EXPECT_EQ(Scenes(r.lines), (std::vector<std::string>{"Startup", "Pellumar", "Marlowen", "demo", "Marlowen"}));
    EXPECT_NE(Find(r.lines, "Video advertisement requested"), r.lines.size());
    EXPECT_EQ(r.store["IsMoreBonus"], "int 1");  // still running at the quit, kept
    EXPECT_GT(Number(r.store, "MoreBonusTimer"), 0);
    EXPECT_NE(Find(r.lines, "Bonus game: wheel"), r.lines.size());
    auto prize = PaidOnReturnFrom(r.lines, r.ledger, "demo");
    ASSERT_TRUE(prize);
    std::set<double> coins;
    for (const auto& item : wheel["rewarItem"])
      if (item["rewardType"] == "Coin") coins.insert(item["rewardQuantity"].get<double>());
    EXPECT_TRUE(coins.count(*prize)) << *prize;
    // One paid turn from the wheel's own balance, its prize added there too.
    EXPECT_EQ(Number(r.store, "COINS_COUNT"), wheelBefore - wheel["spinTurnCost"].get<double>() + *prize);
    EXPECT_NE(Find(r.lines, "Quit from the quit question"), r.lines.size());
  }

  // ---- three hours later: the collect bonus gives the memory game.
  {
    const std::string lastBonus = Dump(data).value()["LastFreeBonus"];
    Result r = PlayAndBalance(2);
    bool ready = false;
    static const std::regex since(R"(^Free bonus: ([0-9.]+) s since the last one$)");
    for (const auto& l : r.lines) {
      std::smatch m;
      if (std::regex_search(l.text, m, since) && std::stod(m[1]) >= kThreeHours) ready = true;
    }
    EXPECT_TRUE(ready) << r.played.log;
    EXPECT_NE(r.store["LastFreeBonus"], lastBonus);  // the bonus was taken
    EXPECT_EQ(r.ledger.spinStakes.size(), 0u);
    EXPECT_NE(Find(r.lines, "Bonus game: memory"), r.lines.size());
    auto win = PaidOnReturnFrom(r.lines, r.ledger, "memorygame_vel");
    ASSERT_TRUE(win);
    std::set<double> faces;
    for (const auto& f : memory["faces"]) faces.insert(f["value"].get<double>());
    EXPECT_TRUE(faces.count(*win)) << *win;
    EXPECT_NE(Find(r.lines, "Quit from the quit question"), r.lines.size());
  }

  // ---- the dice: 1000 coins times the sum of two dice.
  {
    Result r = PlayAndBalance(3);
    EXPECT_NE(Find(r.lines, "Bonus game: dice"), r.lines.size());
    auto win = PaidOnReturnFrom(r.lines, r.ledger, "demoDice");
    ASSERT_TRUE(win);
    EXPECT_EQ(std::fmod(*win, 1000), 0);
    EXPECT_GE(*win, 2000);
    EXPECT_LE(*win, 12000);
    EXPECT_NE(Find(r.lines, "Quit from the quit question"), r.lines.size());
  }

  // ---- the double payout boost and the horse race.
  {
    Result r = PlayAndBalance(4);
    size_t boost = Find(r.lines, "DoubleWinPayout set");
    ASSERT_NE(boost, r.lines.size());
    // Every line pays at least 2 coins at 1 coin a line: doubled, every win is even.
    for (double w : r.ledger.spinWins) EXPECT_EQ(std::fmod(w, 2), 0) << w;
    EXPECT_NE(Find(r.lines, "Bonus game: horse race"), r.lines.size());
    auto win = PaidOnReturnFrom(r.lines, r.ledger, "HorseRaceGame");
    ASSERT_TRUE(win);
    EXPECT_TRUE((std::set<double>{10000, 5000, 2000, 1000}).count(*win)) << *win;
    EXPECT_NE(Find(r.lines, "Quit from the quit question"), r.lines.size());
  }

  // ---- the leaderboard against zen-services: the balance of the moment goes on the board.
  {
    ServiceProcess service(dir.path(), {"--sqlite", (dir.path() / "board.sqlite").string()});
    ASSERT_TRUE(service.Ready()) << service.Log();
    const double before = balance;
    Result r = PlayAndBalance(5, {"ZEN_LEADERBOARD_URL=" + service.Url(), std::string("ZEN_LEADERBOARD_CODE=") + kTestCode});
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
