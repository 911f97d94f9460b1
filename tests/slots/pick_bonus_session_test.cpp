// The pick bonus as a player reaches it: the README's scripted session (three
// chests on the third spin at its seed), chests opened with taps and with the
// keys, and COLLECT paying what they held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen::test {
namespace {

// The session's seed, as the README gives it with docs/pick_bonus.script.
constexpr int kSeed = 49;
constexpr const char* kCollectTap = "tap 240 702";

std::filesystem::path DocsScript() {
  return std::filesystem::canonical(std::string(ZEN_BINARY_DIR) + "/data").parent_path() / "docs" /
         "pick_bonus.script";
}

// The store after playing `script`, as key -> value text.
std::string Play(const std::filesystem::path& dir, const std::string& script) {
  const auto file = dir / "session.txt";
  std::ofstream(file) << script;
  const std::string game = BuiltProgram("zenvarra");
  const CommandResult run = RunCommand(game + " --headless --scene Marlowen --seed " + std::to_string(kSeed) +
                                       " --data-dir " + dir.string() + " --script " + file.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return RunCommand(game + " --dump-prefs --data-dir " + dir.string(), false).output;
}

float Stored(const std::string& dump, const std::string& key, float missing = -1) {
  const std::string at = "\n" + key + "\tfloat\t";
  const std::string text = "\n" + dump;
  const size_t i = text.find(at);
  return i == std::string::npos ? missing : std::stof(text.substr(i + at.size()));
}

TEST(PickBonusSession, TheReadmeSessionOpensItsChestsWithTapsAndKeysAndIsPaid) {
  std::ifstream in(DocsScript());
  ASSERT_TRUE(in) << DocsScript();
  // The session without its screenshots; and the same cut before COLLECT.
  std::string full, cut, line;
  bool collected = false;
  while (std::getline(in, line)) {
    if (line.find(" screenshot ") != std::string::npos) continue;
    full += line + "\n";
    if (line.find(kCollectTap) != std::string::npos) {
      collected = true;
      const double at = std::stod(line.substr(3));
      cut += "at " + std::to_string(at) + " quit\n";
    }
    if (!collected) cut += line + "\n";
  }
  ASSERT_TRUE(collected) << "the script no longer presses COLLECT";

  TempDir a, b;
  const std::string paid = Play(a.path(), full);
  const std::string waiting = Play(b.path(), cut);
  ASSERT_NE(paid.find("BonusGame\tint\t1\n"), std::string::npos) << "seed " << kSeed
                                                                  << " no longer reaches the pick bonus:\n" << paid;
  // Quit with the result panel up: the chests' total waits beside the balance.
  const float chests = Stored(waiting, "InFlightPickBonus");
  ASSERT_GT(chests, 0) << waiting;
  EXPECT_EQ(Stored(paid, "InFlightPickBonus"), -1) << paid;
  EXPECT_EQ(Stored(paid, "Coins"), Stored(waiting, "Coins") + chests);
  // Three picks of prizes of at least 20 at 1 coin a line.
  EXPECT_GE(chests, 60);
}

}  // namespace
}  // namespace zen::test
