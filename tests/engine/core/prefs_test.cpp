// The preferences store: types, defaults, durability, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(Prefs, TypesDefaultsAndCaseSensitiveKeys) {
  TempDir dir;
  PrefsStore s(dir.path() / "p.sqlite");
  EXPECT_EQ(s.GetInt("missing"), 0);
  EXPECT_EQ(s.GetFloat("missing"), 0.0f);
  EXPECT_EQ(s.GetString("missing"), "");
  EXPECT_EQ(s.GetInt("missing", 7), 7);
  s.SetInt("Coins", 5);
  s.SetFloat("coins", 2.5f);
  s.SetString("Name", "Ada\tL.");
  EXPECT_EQ(s.GetInt("Coins"), 5);
  EXPECT_EQ(s.GetFloat("coins"), 2.5f);
  EXPECT_EQ(s.GetInt("coins"), 0);  // another type reads as the default
  EXPECT_TRUE(s.HasKey("Name"));
  EXPECT_FALSE(s.HasKey("name"));
  s.DeleteKey("Name");
  EXPECT_FALSE(s.HasKey("Name"));
}

TEST(Prefs, ReopenRoundTripKeepsExactValues) {
  TempDir dir;
  auto file = dir.path() / "p.sqlite";
  {
    PrefsStore s(file);
    s.SetInt("i", -2147483647 - 1);
    s.SetFloat("f", 0.1f);
    s.SetFloat("big", 3.4028235e38f);
    s.SetString("s", "-8585000000000000000");
    s.SetString("gone", "x");
    ASSERT_TRUE(s.Save());
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
  }
  PrefsStore s(file);
  EXPECT_EQ(s.GetInt("i"), -2147483647 - 1);
  EXPECT_EQ(s.GetFloat("f"), 0.1f);
  EXPECT_EQ(s.GetFloat("big"), 3.4028235e38f);
  EXPECT_EQ(s.GetString("s"), "-8585000000000000000");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.Entries().size(), 4u);
  EXPECT_EQ(FormatFloatExact(0.1f), "0.1");
  EXPECT_EQ(FormatFloatExact(500.0f), "500");
}

TEST(Prefs, AProcessKilledBeforeSaveKeepsWhatWasSavedEarlier) {
  TempDir dir;
  auto file = dir.path() / "p.sqlite";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefsStore s(file);
    s.SetInt("saved", 1);
    s.Save();
    s.SetInt("unsaved", 2);
    s.SetInt("saved", 99);
    char c = 'x';
    (void)!write(ready[1], &c, 1);
    pause();  // killed here
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  PrefsStore s(file);
  EXPECT_EQ(s.GetInt("saved"), 1);
  EXPECT_FALSE(s.HasKey("unsaved"));
}

TEST(Prefs, ADamagedFileIsMovedAsideAndTheGameStartsOnDefaults) {
  TempDir dir;
  {
    std::ofstream f(dir.path() / "prefs.sqlite", std::ios::binary);
    f << "this is not a database, just some bytes that used to be one" << std::string(4096, '\x7f');
  }
  Engine engine(QuietOptions(dir.path()));
  EXPECT_FALSE(engine.prefs().HasKey("Coins"));
  ASSERT_TRUE(engine.prefs().MovedAside().has_value());
  EXPECT_TRUE(std::filesystem::exists(*engine.prefs().MovedAside()));
  engine.prefs().SetInt("Coins", 3);
  EXPECT_TRUE(engine.prefs().Save());
  std::ifstream log(dir.path() / "game.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("is damaged"), std::string::npos);
}

TEST(Prefs, EngineCommitsOnPauseQuitAndOnceASecond) {
  TempDir dir;
  auto file = dir.path() / "prefs.sqlite";
  auto stored = [&](const char* key) {
    PrefsStore other(file);
    return other.HasKey(key);
  };
  Engine engine(QuietOptions(dir.path()));
  engine.Step();
  Prefs::SetInt("a", 1);
  engine.Step();
  EXPECT_FALSE(stored("a"));  // not yet: at most once a second
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_TRUE(stored("a"));
  Prefs::SetInt("b", 1);
  engine.Pause(true);
  EXPECT_TRUE(stored("b"));
  engine.Pause(false);
  Prefs::SetInt("c", 1);
  engine.Quit();
  EXPECT_TRUE(stored("c"));
}

}  // namespace
}  // namespace zen::test
