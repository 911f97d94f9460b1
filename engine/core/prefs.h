// The preferences store: int, float and string values by case-sensitive key,
// kept in one SQLite file. Writes are held in memory and committed by Save(),
// on pause, on quit, and by the engine at most once a second while unsaved
// changes exist.
//
// Only a file that SQLite itself calls damaged ("not a database", "corrupt",
// a failed integrity check) is moved aside, and the game starts on defaults.
// Any other failure to read it (locked by another program past the busy
// timeout, an I/O error, no permission) leaves the file untouched: the
// store then keeps this session's values in memory and never writes, so
// defaults never overwrite a profile that could not be read. A save that
// fails (a full disk) keeps the changes for the next try.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace zen {

class PrefsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  enum class Access { ReadWrite, ReadOnly };
  enum class State {
    Ok,          // read (or made new), and saving
    MemoryOnly,  // the file could not be read; it is left alone and nothing is saved
    Damaged,     // read-only: the file is damaged (left as it is)
  };

  PrefsStore() = default;  // in memory only, never written
  // ReadOnly never creates, changes or moves the file (diagnostics).
  explicit PrefsStore(std::filesystem::path file, Access access = Access::ReadWrite);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Absent keys, and keys of another type, read as the default.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;
  std::optional<Value> Get(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every change since the last commit in one transaction. Returns
  // false (and keeps the changes for the next try) when the disk refuses.
  bool Save();
  bool HasUnsavedChanges() const { return !dirty_.empty(); }
  // Every key, sorted.
  std::vector<Entry> Entries() const;
  const std::filesystem::path& File() const { return file_; }
  // Where a damaged file was moved on open, if it was.
  const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }
  State GetState() const { return state_; }
  // Why the file could not be used ("" when it could).
  const std::string& Problem() const { return problem_; }
  // Tests of crashes: after every commit, every key as --dump-prefs prints
  // it, then a line ".", appended to `file` (nothing when empty). A block
  // cut short by a kill has no "." and names no commit.
  void SetCommitJournal(std::filesystem::path file) { journal_ = std::move(file); }

 private:
  void Set(std::string_view key, Value v);
  // SQLite's result of opening and reading; `damaged` tells a damaged file
  // from one that only could not be read now.
  struct Outcome {
    bool ok = true;
    bool damaged = false;
    std::string message;
  };
  Outcome Open(bool readOnly);
  Outcome Load();
  Outcome Failure(int code);
  bool ReadSnapshot();
  void Close();
  void MoveAside(const std::string& why);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys to write or delete
  std::optional<std::filesystem::path> movedAside_;
  State state_ = State::Ok;
  bool saveFailing_ = false;
  std::string problem_;
  std::filesystem::path journal_;
};

// The engine's store, for game code.
class Prefs {
 public:
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

// Shortest text that reads back to the same float.
std::string FormatFloatExact(float v);

// One entry as --dump-prefs prints it: key, kind and value, tab-separated,
// with tabs, line breaks and backslashes in a text escaped.
std::string DumpLine(const PrefsStore::Entry& e);

}  // namespace zen
