// The slot scene as the game runs it: a bad machine file stops the start
// with the loader's message, and a scripted session replays to the coin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/art/game_art.h"
#include "game/scenes/main_slot_scene.h"
#include "game/slots/vegas_slots.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

TEST(SlotScene, ABadMachineFileStopsTheStartWithTheLoadersMessage) {
  TempDir dir;
  const auto file = dir.path() / "machine.json";
  std::ifstream in(GameDataDir() / "machine.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const auto at = json.find("\"LessCommon\"");
  ASSERT_NE(at, std::string::npos);
  json.replace(at, 12, "\"Often\"");
  std::ofstream(file) << json;

  GameRun run;
  SetMachineConfigPath(*run.engine, file);
  ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
  EXPECT_TRUE(run.Logged("symbols[0].frequency"));
  EXPECT_TRUE(run.Logged("\"Often\" is not one of MostCommon, Common, LessCommon, Rare"));
  EXPECT_TRUE(run.Logged("The slot machine cannot start without a valid machine file."));
  EXPECT_TRUE(run.engine->QuitRequested());
  EXPECT_EQ(run.engine->ExitCode(), 2);  // scripts and CI can tell
  EXPECT_FALSE(FindObjectOfType<VegasSlots>());
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays the real game headless: the slot scene, 50 presses of Space from a
// fixed seed; returns the store as --dump-prefs prints it, without the
// wall-clock time of the collect bonus.
std::string PlaySession(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
  const std::string game = std::string(ZEN_BINARY_DIR) + "/zenvarra";
  const std::string run = game + " --headless --scene Marlowen --seed 2024 --data-dir " + dataDir.string() +
                          " --script " + script.string() + " > " + (dataDir / "out.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0);
  const auto dump = dataDir / "prefs.txt";
  const std::string cmd = game + " --dump-prefs --data-dir " + dataDir.string() + " > " + dump.string();
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::stringstream kept;
  std::istringstream lines(Slurp(dump));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("LastFreeBonus\t", 0) != 0) kept << line << "\n";
  }
  return kept.str();
}

TEST(SlotScene, FiftySpinsFromAFixedSeedEndWithTheSameCoins) {
  TempDir dir;
  const auto script = dir.path() / "fifty.txt";
  {
    std::ofstream s(script);
    for (int i = 0; i < 50; ++i) s << "at " << 0.5 + 1.5 * i << " key space\n";
    s << "at " << 0.5 + 1.5 * 50 + 1 << " quit\n";
  }
  std::filesystem::create_directories(dir.path() / "a");
  std::filesystem::create_directories(dir.path() / "b");
  const std::string first = PlaySession(dir.path() / "a", script);
  const std::string second = PlaySession(dir.path() / "b", script);
  EXPECT_EQ(first, second);
  // Every press was a spin of 9 coins: 450 experience.
  EXPECT_NE(first.find("Experience\tfloat\t450\n"), std::string::npos) << first;
  EXPECT_NE(first.find("Coins\tfloat\t"), std::string::npos);
  EXPECT_EQ(first.find("Coins\tfloat\t500\n"), std::string::npos) << "the session changed the balance";
}

}  // namespace
}  // namespace zen::test
