// The preferences store: types, defaults, durability, damaged files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/mount.h>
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
  // Differs from "Coins" only in case, so it must be a separate entry and leave the integer 5
  // alone.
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
    // The lowest int, written as a subtraction because 2147483648 does not fit in an int literal.
    s.SetInt("i", -2147483647 - 1);
    s.SetFloat("f", 0.1f);
    s.SetFloat("big", 3.4028235e38f);
    // Text that looks like a number must come back as the same text, not pass through a numeric
    // type.
    s.SetString("s", "-8585000000000000000");
    s.SetString("gone", "x");
    ASSERT_TRUE(s.Save());
    // The key is already on disk from the first Save, so the second one has to remove a stored
    // row, not just skip writing it.
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
  }
  PrefsStore s(file);
  EXPECT_EQ(s.GetInt("i"), -2147483647 - 1);
  EXPECT_EQ(s.GetFloat("f"), 0.1f);
  EXPECT_EQ(s.GetFloat("big"), 3.4028235e38f);
  EXPECT_EQ(s.GetString("s"), "-8585000000000000000");
  EXPECT_FALSE(s.HasKey("gone"));
  // Four remain: i, f, big and s.
  EXPECT_EQ(s.Entries().size(), 4u);
  // The text is 0.1, without the extra digits the float shows when widened to double
  // (0.10000000149).
  EXPECT_EQ(FormatFloatExact(0.1f), "0.1");
  EXPECT_EQ(FormatFloatExact(500.0f), "500");
}

TEST(Prefs, AProcessKilledBeforeSaveKeepsWhatWasSavedEarlier) {
  TempDir dir;
  auto file = dir.path() / "p.sqlite";
  int ready[2];
  // The pipe tells the parent when the child has made its unsaved changes. Without it the kill
  // could land before the first Save.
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
  // SIGKILL cannot be caught and runs no destructors, so the child gets no chance to save on its
  // way out.
  kill(child, SIGKILL);
  int status;
  // Waiting for the child to end makes sure its hold on the file is gone before the store is
  // opened here.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  PrefsStore s(file);
  // The 99 existed only in the child's memory, so the last saved value, 1, is what counts.
  EXPECT_EQ(s.GetInt("saved"), 1);
  EXPECT_FALSE(s.HasKey("unsaved"));
}

TEST(Prefs, ADamagedFileIsMovedAsideAndTheGameStartsOnDefaults) {
  TempDir dir;
  {
    std::ofstream f(dir.path() / "prefs.sqlite", std::ios::binary);
    // The text does not begin with the SQLite file header, so the library will not accept the file
    // as a database.
    f << "this is not a database, just some bytes that used to be one" << std::string(4096, '\x7f');
  }
  Engine engine(QuietOptions(dir.path()));
  EXPECT_FALSE(engine.prefs().HasKey("Coins"));
  ASSERT_TRUE(engine.prefs().MovedAside().has_value());
  EXPECT_TRUE(std::filesystem::exists(*engine.prefs().MovedAside()));
  engine.prefs().SetInt("Coins", 3);
  // With the damaged file out of the way, a new store at the old path must be able to save.
  EXPECT_TRUE(engine.prefs().Save());
  // Read while the engine is still running, so the message must already have reached the file.
  std::ifstream log(dir.path() / "game.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("is damaged"), std::string::npos);
}

// Returns the whole file for a byte by byte comparison, or an empty string if it cannot be opened.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Prefs, ALockedStoreIsLeftAloneAndTheSessionIsNotSaved) {
  TempDir dir;
  auto file = dir.path() / "prefs.sqlite";
  {
    PrefsStore s(file);
    s.SetFloat("Coins", 12345);
    ASSERT_TRUE(s.Save());
  }
  const std::string before = Bytes(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // A second connection takes and holds an exclusive lock, so the store below cannot get at the
  // file.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    PrefsStore s(file);
    EXPECT_EQ(s.GetState(), PrefsStore::State::MemoryOnly);
    EXPECT_FALSE(s.MovedAside().has_value());
    EXPECT_FALSE(s.Problem().empty());
    s.SetFloat("Coins", 500);  // a fresh profile's defaults must not land on disk
    EXPECT_FALSE(s.Save());
    EXPECT_FLOAT_EQ(s.GetFloat("Coins"), 500);  // kept for the session
  }
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Bytes(file), before);
  // Counts files with "damaged" in their name. A locked file is healthy, so none may have been
  // moved aside.
  int moved = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    moved += e.path().filename().string().find("damaged") != std::string::npos;
  EXPECT_EQ(moved, 0);
  // With the lock released the same file opens normally and still holds the value from before.
  PrefsStore again(file);
  EXPECT_EQ(again.GetState(), PrefsStore::State::Ok);
  EXPECT_FLOAT_EQ(again.GetFloat("Coins"), 12345);
}

// A small filesystem of its own, so that the disk can really run full.
class TinyDisk {
 public:
  // Mounting needs privileges. If it fails, mounted_ stays false and the test skips itself.
  TinyDisk() {
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=256k") == 0) mounted_ = true;
  }
  // This body runs before dir_ is destroyed, so the mount is gone before the directory is cleaned
  // up. MNT_DETACH works even if a file on it is still open.
  ~TinyDisk() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  std::filesystem::path Path() const { return dir_.path(); }
  // Takes every free byte but `leave`.
  void Fill(size_t leave = 0) {
    std::ofstream f(dir_.path() / "filler", std::ios::binary);
    std::string block(4096, 'x');
    // Writes blocks until the stream fails, which happens when no space is left.
    while (f.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    f.close();
    // Cutting the filler short gives that many bytes back, so the filler must be at least that
    // long.
    if (leave > 0) std::filesystem::resize_file(dir_.path() / "filler", std::filesystem::file_size(dir_.path() / "filler") - leave);
  }
  void Free() { std::filesystem::remove(dir_.path() / "filler"); }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

TEST(Prefs, AFullDiskNeverCostsTheProfile) {
  TinyDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "needs to mount a small filesystem (root)";
  const auto file = disk.Path() / "prefs.sqlite";
  {
    PrefsStore s(file);
    s.SetFloat("Coins", 98765);
    ASSERT_TRUE(s.Save());
  }
  disk.Fill();
  {
    // At launch on a full disk the healthy profile is read, not moved
    // aside, and nothing is written over it.
    PrefsStore s(file);
    EXPECT_FALSE(s.MovedAside().has_value());
    EXPECT_FLOAT_EQ(s.GetFloat("Coins"), 98765);
    s.SetFloat("Coins", 500);
    // The result is not checked here; what matters is that the old 98765 is still on disk
    // afterwards.
    s.Save();
  }
  disk.Free();
  {
    PrefsStore s(file);
    ASSERT_EQ(s.GetState(), PrefsStore::State::Ok);
    EXPECT_FLOAT_EQ(s.GetFloat("Coins"), 98765);
    // Filled only after the store has opened, so it is the save that meets the full disk.
    disk.Fill();
    // A save that does not fit keeps every change for the next try.
    for (int i = 0; i < 400; ++i) s.SetString("k" + std::to_string(i), std::string(200, 'v'));
    s.SetFloat("Coins", 11111);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.HasUnsavedChanges());
    EXPECT_FLOAT_EQ(s.GetFloat("Coins"), 11111);
    disk.Free();
    // The same store tries again with space available and must write everything it kept, not only
    // changes made since the failure.
    EXPECT_TRUE(s.Save());
  }
  PrefsStore after(file);
  EXPECT_FLOAT_EQ(after.GetFloat("Coins"), 11111);
  // The last of the 400 strings is there in full, so the retry was not cut short.
  EXPECT_EQ(after.GetString("k399").size(), 200u);
}

TEST(Prefs, RowsWithoutKeyOrKindAreSkipped) {
  TempDir dir;
  auto file = dir.path() / "prefs.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs (key, kind, value);"
                         "INSERT INTO prefs VALUES (NULL, 'int', 1), ('a', NULL, 2), ('b', 'blob', 3),"
                         " ('Coins', 'float', 750.5), ('name', 'string', NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The engine is here for its log. The store under test is a separate one on the handmade file.
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  PrefsStore s(file);
  EXPECT_EQ(s.GetState(), PrefsStore::State::Ok);
  EXPECT_FLOAT_EQ(s.GetFloat("Coins"), 750.5f);
  // A NULL value under a valid key and kind is kept and reads as an empty string, so the default
  // "x" is not used.
  EXPECT_EQ(s.GetString("name", "x"), "");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("b"));
  // The three are the row with a NULL key, the one with a NULL kind and the one of unknown kind
  // 'blob'.
  EXPECT_TRUE(engine.log().Contains("skipped 3 stored rows"));
}

TEST(Prefs, EngineCommitsOnPauseQuitAndOnceASecond) {
  TempDir dir;
  auto file = dir.path() / "prefs.sqlite";
  auto stored = [&](const char* key) {
    // Opens a second store on the same file, so it sees what was committed and not what the engine
    // holds in memory.
    PrefsStore other(file);
    return other.HasKey(key);
  };
  Engine engine(QuietOptions(dir.path()));
  engine.Step();
  Prefs::SetInt("a", 1);
  engine.Step();
  EXPECT_FALSE(stored("a"));  // not yet: at most once a second
  // Sixty more frames carry the run past the one-second interval.
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_TRUE(stored("a"));
  Prefs::SetInt("b", 1);
  // Pausing commits at once, without waiting for the interval; Quit below does the same.
  engine.Pause(true);
  EXPECT_TRUE(stored("b"));
  engine.Pause(false);
  Prefs::SetInt("c", 1);
  engine.Quit();
  EXPECT_TRUE(stored("c"));
}

}  // namespace
}  // namespace zen::test
