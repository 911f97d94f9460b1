// A profile that cannot be read is left alone, and the player is told once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "game/profile/save_notice.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

TEST(SaveNotice, ALockedProfileIsNotOverwrittenAndThePlayerIsToldOnce) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  {
    // The inner scope closes this store before the second connection asks for its exclusive lock,
    // which SQLite refuses while another connection is using the file.
    PrefsStore s(file);
    s.SetFloat("Coins", 4321);
    ASSERT_TRUE(s.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE holds the lock until the ROLLBACK below, so the game started next cannot read
  // the profile and keeps its values in memory.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    GameRun run(dir.path());
    ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
    run.Frames(2);
    auto* notice = FindObjectOfType<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->Showing());
    EXPECT_EQ(run.engine->prefs().GetState(), PrefsStore::State::MemoryOnly);
    // Frames last 1/60 s, so this covers the notice's whole display time plus five frames of
    // slack.
    run.Frames(static_cast<int>(SaveNotice::kSeconds * 60) + 5);
    EXPECT_FALSE(notice->Showing());
    run.engine->Quit();  // saves: must not reach the file
  }
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Opened after the lock is released; 4321 shows that the save on quit left the file as it was.
  PrefsStore after(file);
  EXPECT_FLOAT_EQ(after.GetFloat("Coins"), 4321);
}

TEST(SaveNotice, AReadableProfileShowsNoNotice) {
  TempDir dir;
  GameRun run(dir.path());
  run.Frames(2);
  auto* notice = FindObjectOfType<SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->Showing());
}

}  // namespace
}  // namespace zen::test
