/*
 * Keeps typed key/value settings in a map and mirrors them to one SQLite table. Construction opens
 * the file, checks it and loads the usable rows into values_; after that, reads are answered from
 * the map alone. Setters and deletes change the map and note the key in dirty_, and Save turns
 * those keys into replaced or deleted rows inside one transaction. An open db_ is what allows
 * writing: while it is null, Save only drops the pending keys. The static calls at the end forward
 * to the store the engine owns.
 */
#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

namespace {

// Owns one prepared statement for a scope. A failed prepare leaves stmt_ null, which the bool test
// reports and sqlite3_finalize ignores. Statements must be gone before Close, since sqlite3_close
// refuses while one is open, and an object must not be copied, as both copies would finalize it.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The names must match the CHECK list of the prefs table and the kinds Load accepts; the index
// follows the order of the alternatives in Value.
const char* KindName(const PrefsStore::Value& v) {
  switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

}  // namespace

std::string FormatFloatExact(float v) {
  char buf[32];
  // to_chars writes no terminator, so the end of the text comes from r.ptr. The buffer is larger
  // than any float needs in this form, so the error code is not examined.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

PrefsStore::PrefsStore(std::filesystem::path file, Access access) : file_(std::move(file)) {
  const bool readOnly = access == Access::ReadOnly;
  Outcome r = Open(readOnly);
  if (r.ok) r = Load();
  if (r.ok) return;
  // Load may have stored some rows before it failed, so the map is emptied as well. Closing first
  // also means MoveAside renames a file this store no longer holds open.
  Close();
  values_.clear();
  problem_ = r.message;
  if (readOnly) {
    state_ = r.damaged ? State::Damaged : State::MemoryOnly;
    return;
  }
  if (r.damaged) {
    MoveAside(r.message);
    // With the damaged file out of the way, this open creates a new database. On success state_
    // stays Ok and values_ stays empty, so later saves fill the new file.
    Outcome fresh = Open(false);
    if (fresh.ok) {
      problem_.clear();
      return;
    }
    Close();
    problem_ = fresh.message;
  }
  state_ = State::MemoryOnly;
  // The session still starts from the player's own values when the file
  // can be read at all (a full disk cannot make the files a normal open
  // needs); nothing is written either way.
  const bool snapshot = !r.damaged && ReadSnapshot();
  Log::Error(Str("Preferences file ", file_.string(), " cannot be used (", problem_, "); it is left as it is",
                 snapshot ? ", its values are read" : "", ", and this session's progress is not saved."));
}

bool PrefsStore::ReadSnapshot() {
  // Only when no write-ahead log holds newer commits than the file itself
  // (a clean exit leaves none).
  std::error_code ec;
  std::filesystem::path wal = file_;
  wal += "-wal";
  // An immutable read ignores the log, so a non-empty one would make the snapshot miss commits. If
  // the size cannot be read, file_size returns the largest value of its type, which refuses too.
  if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0) return false;
  // "immutable": read the file as it is, with no lock or side file.
  std::string uri = "file:";
  // In a URI '?' starts the parameters, '#' a fragment and '%' an escape, so these and control or
  // non-ASCII bytes become %XX: "a#b" turns into "a%23b". The unsigned type keeps a byte such as
  // 0xC3 at 195 instead of a negative number.
  for (unsigned char c : file_.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    } else {
      uri += static_cast<char>(c);
    }
  }
  uri += "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  const bool ok = Load().ok;
  // Closed even after a good read: a null db_ is how Save knows that this session must not write.
  Close();
  if (!ok) values_.clear();
  return ok;
}

PrefsStore::~PrefsStore() {
  // Must come before Close, because Save needs the open connection.
  if (HasUnsavedChanges()) Save();
  Close();
}

PrefsStore::Outcome PrefsStore::Failure(int code) {
  Outcome o;
  o.ok = false;
  // Extended codes keep the primary code in the low byte, so 267 (SQLITE_CORRUPT_VTAB) gives 11,
  // SQLITE_CORRUPT. Busy, I/O and permission errors match neither test and leave the file in
  // place.
  const int primary = code & 0xff;
  o.damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  // The handle describes its latest call, so Failure has to run before anything else uses db_.
  o.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  return o;
}

PrefsStore::Outcome PrefsStore::Open(bool readOnly) {
  std::error_code ec;
  if (readOnly && !std::filesystem::exists(file_, ec)) return Outcome{false, false, "there is no such file"};
  // The error is not tested here; if the folder is still missing, the open below fails and reports
  // it.
  if (!readOnly) std::filesystem::create_directories(file_.parent_path(), ec);
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) return Failure(rc);
  // Another program holding the file (a second copy of the game, a backup
  // tool) gets time to let go before the file counts as unreadable.
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_extended_result_codes(db_, 1);
  // The statements below can write to the file, so a read-only open ends here. A missing table
  // then shows up as a failed SELECT in Load.
  if (readOnly) return {};
  // WAL with full sync: a commit survives a crash or power cut; an
  // interrupted one leaves the previous state intact.
  for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;",
                          "CREATE TABLE IF NOT EXISTS prefs ("
                          " key TEXT PRIMARY KEY NOT NULL,"
                          " kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),"
                          " value NOT NULL) WITHOUT ROWID;"}) {
    if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return Failure(rc);
  }
  return {};
}

PrefsStore::Outcome PrefsStore::Load() {
  {
    // quick_check answers with one row "ok" or with rows that describe faults. Such a row is an
    // ordinary result and not an error code, so the damaged flag is set by hand below.
    Statement check(db_, "PRAGMA quick_check;");
    if (!check) return Failure(sqlite3_errcode(db_));
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Failure(rc);
    const char* res = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!res || std::string_view(res) != "ok") return Outcome{false, true, Str("integrity check: ", res ? res : "no answer")};
  }
  Statement q(db_, "SELECT key, kind, value FROM prefs;");
  if (!q) return Failure(sqlite3_errcode(db_));
  int rc;
  int skipped = 0;
  while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(q.get(), 0);
    const unsigned char* kd = sqlite3_column_text(q.get(), 1);
    // A row without a key or a kind (a hand-made or older table) has no
    // value to give; it is skipped, not trusted.
    if (!k || !kd) {
      ++skipped;
      continue;
    }
    // The length is asked for after the text was fetched, so it counts the bytes of that text, and
    // zero bytes inside a key are kept.
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q.get(), 0)));
    std::string_view kind(reinterpret_cast<const char*>(kd));
    // Stored integers can have 64 bits, so a value outside int32_t is pinned to the nearest end:
    // 3000000000 loads as 2147483647.
    if (kind == "int")
      values_[key] = static_cast<int32_t>(std::clamp<int64_t>(sqlite3_column_int64(q.get(), 2), INT32_MIN, INT32_MAX));
    else if (kind == "float")
      values_[key] = static_cast<float>(sqlite3_column_double(q.get(), 2));
    else if (kind == "string") {
      const unsigned char* t = sqlite3_column_text(q.get(), 2);
      values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                 t ? static_cast<size_t>(sqlite3_column_bytes(q.get(), 2)) : 0);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) Log::Error(Str("Preferences: skipped ", skipped, " stored rows without a usable key or kind."));
  // The loop also ends on an error; only SQLITE_DONE means that the whole table was read.
  if (rc != SQLITE_DONE) return Failure(rc);
  return {};
}

void PrefsStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::MoveAside(const std::string& why) {
  char stamp[32];
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::filesystem::path aside = file_;
  aside += std::string(".damaged-") + stamp;
  std::error_code ec;
  // The stamp counts whole seconds, so a second file moved within the same one gets "-1" and the
  // next "-2"; a plain rename could replace the earlier copy.
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  // SQLite finds these files by the database's name, so they take the new name plus the same
  // suffix. The log may hold commits the moved file lacks, and it must not end up beside the new
  // database.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file_;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideAside, ec);
  }
  movedAside_ = aside;
  Log::Error(Str("Preferences file ", file_.string(), " is damaged (", why, "); moved it to ", aside.string(),
                 " and starting on defaults."));
}

void PrefsStore::Set(std::string_view key, Value v) {
  auto it = values_.find(key);
  // An unchanged value leaves dirty_ alone and causes no write. The comparison includes the type,
  // so int 1 and float 1.0 differ; a NaN never equals itself and is marked again each time.
  if (it != values_.end() && it->second == v) return;
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
  dirty_.emplace(key);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Returns the value with its stored type, so a caller can tell an absent key from one of another
// kind; the typed getters answer both with the default.
std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // Kinds are not converted: a key holding the float 2.0, read here with a default of 5, gives 5.
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // A key in dirty_ but not in values_ is what Save takes as a deletion.
  dirty_.emplace(key);
}

void PrefsStore::DeleteAll() {
  // The keys are noted before the map is emptied, as Save needs them to delete the rows. Keys
  // already waiting in dirty_ stay there.
  for (auto& [k, v] : values_) dirty_.insert(k);
  values_.clear();
}

bool PrefsStore::Save() {
  if (dirty_.empty()) return true;
  if (!db_) {
    // A store in memory only, or one whose file could not be read, has
    // nowhere to write; its values stay in memory for this session.
    dirty_.clear();
    // True for a store made without a file, false when a file was named but is not in use. With
    // dirty_ cleared, HasUnsavedChanges turns false and gives no reason to retry.
    return file_.empty();
  }
  auto failed = [&] {
    // Told once per failing spell, not at every retry.
    if (!saveFailing_) Log::Error(Str("Preferences: cannot save (", sqlite3_errmsg(db_), "); will try again."));
    saveFailing_ = true;
    return false;
  };
  // Takes the write lock before any row is touched, so another writer is met here, after the busy
  // timeout, and not halfway through the keys.
  if (!Exec(db_, "BEGIN IMMEDIATE;")) return failed();
  Statement put(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);");
  Statement del(db_, "DELETE FROM prefs WHERE key = ?1;");
  bool ok = put && del;
  for (const std::string& key : dirty_) {
    if (!ok) break;
    auto it = values_.find(key);
    // With "a" and "b" in dirty_ and only "a" in values_, "a" is replaced and "b" deleted.
    // Deleting a key that never reached the table matches no row and still succeeds.
    sqlite3_stmt* s = it == values_.end() ? del.get() : put.get();
    // A stepped statement refuses new bindings until it is reset. SQLITE_STATIC makes SQLite use
    // the caller's bytes without copying, so this loop must not change dirty_ or values_.
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      sqlite3_bind_text(s, 2, KindName(it->second), -1, SQLITE_STATIC);
      // A float widens to double without loss, so the narrowing in Load gives the same number
      // back.
      const Value& v = it->second;
      if (auto* i = std::get_if<int32_t>(&v))
        sqlite3_bind_int64(s, 3, *i);
      else if (auto* f = std::get_if<float>(&v))
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
      else {
        const auto& str = std::get<std::string>(v);
        sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
      }
    }
    ok = sqlite3_step(s) == SQLITE_DONE;
  }
  if (!ok || !Exec(db_, "COMMIT;")) {
    // Logged before the rollback, since another call on db_ would replace the error message.
    // dirty_ is untouched, so the next Save writes the same keys again.
    failed();
    Exec(db_, "ROLLBACK;");
    return false;
  }
  if (saveFailing_) Log::Info("Preferences: saved again.");
  saveFailing_ = false;
  dirty_.clear();
  // The commit is already done here, so a journal that cannot be opened does not make the save
  // fail.
  if (!journal_.empty()) {
    std::string block;
    for (const Entry& e : Entries()) block += DumpLine(e) + "\n";
    block += ".\n";
    if (FILE* f = std::fopen(journal_.c_str(), "a")) {
      std::fwrite(block.data(), 1, block.size(), f);
      std::fclose(f);
    }
  }
  return true;
}

std::string DumpLine(const PrefsStore::Entry& e) {
  std::string out = e.key + '\t';
  if (auto* i = std::get_if<int32_t>(&e.value)) {
    out += "int\t" + std::to_string(*i);
  } else if (auto* f = std::get_if<float>(&e.value)) {
    out += "float\t" + FormatFloatExact(*f);
  } else {
    out += "string\t";
    for (char c : std::get<std::string>(e.value)) {
      // Escaping the backslash itself keeps a typed backslash followed by "t" distinct from a real
      // tab.
      if (c == '\\') out += "\\\\";
      else if (c == '\t') out += "\\t";
      else if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else out += c;
    }
  }
  return out;
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

// --- facade -----------------------------------------------------------------

void Prefs::SetInt(std::string_view key, int32_t value) { Engine::Get().prefs().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Engine::Get().prefs().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Engine::Get().prefs().SetString(key, value); }
int32_t Prefs::GetInt(std::string_view key, int32_t def) { return Engine::Get().prefs().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Engine::Get().prefs().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Engine::Get().prefs().GetString(key, def);
}
bool Prefs::HasKey(std::string_view key) { return Engine::Get().prefs().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Engine::Get().prefs().DeleteKey(key); }
void Prefs::DeleteAll() { Engine::Get().prefs().DeleteAll(); }
// The result is dropped, so game code learns of a failed commit only from the log.
void Prefs::Save() { Engine::Get().prefs().Save(); }

}  // namespace zen
