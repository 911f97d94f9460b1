/*
 * Keeps a leaderboard in SQLite: claimed names with a token hash, one best score per name, and a
 * running sequence and total in a meta table. Claim and Submit pack their input into a WriteJob,
 * and WriteBatch applies a whole batch on the single writer connection inside one transaction.
 * Find and Top borrow a reader connection, read inside one transaction and hand it back. A batch
 * that changed a score raises version_ after its commit, which makes the pages cached by Top
 * stale.
 */
#include "apps/zen-services/sqlite_store.h"

#include <sqlite3.h>

#include <map>
#include <string>

namespace zen::services {

namespace {

// The board's order in one indexed integer: the score in the high bits and
// the reach order, inverted, in the low 32, so that "higher key" means
// "higher score, or the same score reached earlier".
constexpr int64_t kSeqSpan = int64_t{1} << 32;
// Needs seq from 0 to kSeqSpan - 1, or the low part spills into the score. Score 5 reached at seq
// 1 gives 25769803774 and at seq 2 gives 25769803773, one lower; score 6 starts at 25769803776,
// above both.
int64_t SortKey(int64_t score, int64_t seq) { return score * kSeqSpan + (kSeqSpan - 1 - seq); }

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS names(name TEXT PRIMARY KEY, token_hash TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS scores(name TEXT PRIMARY KEY, score INTEGER NOT NULL, sortkey INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS scores_order ON scores(sortkey);
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO meta(key, value) VALUES('seq', 0), ('total', 0);
)";

}  // namespace

class SqliteStore::Connection {
 public:
  explicit Connection(const std::filesystem::path& file, bool writer) {
    // NOMUTEX drops SQLite's own locking, so one thread at a time may use a connection. Readers
    // lack CREATE and fail on a missing file.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (writer ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      // A failed open can still leave a handle, which holds the message and must be closed; it is
      // null only when memory ran out.
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreError{file.string() + ": " + why};
    }
    sqlite3_busy_timeout(db_, 2000);
    if (writer) {
      // The WAL mode is stored in the file, so readers opened later get it without asking.
      Exec("PRAGMA journal_mode=WAL");
      Exec("PRAGMA synchronous=NORMAL");
      Exec(kSchema);
    }
  }
  ~Connection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    sqlite3_close(db_);
  }

  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string why = err ? err : "unknown error";
      sqlite3_free(err);
      throw StoreError{why};
    }
  }

  // A prepared statement, reset and with its bindings cleared.
  sqlite3_stmt* Prepare(const char* sql) {
    // The key is the pointer, not the text, so pass string literals: a reused buffer would find
    // the statement of its former contents. A failed prepare leaves null here, and the next call
    // tries again.
    sqlite3_stmt*& st = statements_[sql];
    if (!st) {
      if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) throw StoreError{sqlite3_errmsg(db_)};
    } else {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
    return st;
  }
  void Bind(sqlite3_stmt* st, int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
    sqlite3_bind_text(st, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(sqlite3_stmt* st, int i, int64_t v) { sqlite3_bind_int64(st, i, v); }
  // Steps once: true with a row, false when done; throws on errors.
  bool Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError{sqlite3_errmsg(db_)};
  }
  int64_t Single(const char* sql, int64_t bound) {
    sqlite3_stmt* st = Prepare(sql);
    Bind(st, 1, bound);
    int64_t v = Step(st) ? sqlite3_column_int64(st, 0) : 0;
    // Without the reset the statement would stay open on its row and hold its read snapshot.
    sqlite3_reset(st);
    return v;
  }
  int64_t Meta(const char* key) {
    sqlite3_stmt* st = Prepare("SELECT value FROM meta WHERE key = ?1");
    Bind(st, 1, std::string_view(key));
    int64_t v = Step(st) ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    return v;
  }
  void SetMeta(const char* key, int64_t value) {
    sqlite3_stmt* st = Prepare("UPDATE meta SET value = ?2 WHERE key = ?1");
    Bind(st, 1, std::string_view(key));
    Bind(st, 2, value);
    Step(st);
  }
  // Counts the rows of the latest insert, update or delete, so ask right after the Step in
  // question.
  int Changes() const { return sqlite3_changes(db_); }

  struct Row {
    int64_t score = 0, sortkey = 0;
  };
  std::optional<Row> ScoreOf(std::string_view name) {
    sqlite3_stmt* st = Prepare("SELECT score, sortkey FROM scores WHERE name = ?1");
    Bind(st, 1, name);
    std::optional<Row> row;
    if (Step(st)) row = Row{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
    sqlite3_reset(st);
    return row;
  }
  // Keys are unique, so ranks have no ties: three higher keys give rank 4.
  int64_t RankOf(int64_t sortkey) { return 1 + Single("SELECT count(*) FROM scores WHERE sortkey > ?1", sortkey); }

 private:
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// BEGIN IMMEDIATE .. COMMIT, rolled back when left by an exception.
class WriteTransaction {
 public:
  // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
  // halfway through a batch.
  explicit WriteTransaction(SqliteStore::Connection& c) : c_(c) { c_.Exec("BEGIN IMMEDIATE"); }
  ~WriteTransaction() {
    if (!done_) {
      // The destructor may run while another exception unwinds, where a second one escaping would
      // end the process.
      try {
        c_.Exec("ROLLBACK");
      } catch (const StoreError&) {
      }
    }
  }
  void Commit() {
    c_.Exec("COMMIT");
    done_ = true;
  }

 private:
  SqliteStore::Connection& c_;
  bool done_ = false;
};

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // The writer opens first, so the file and its tables exist before Borrow opens a reader.
  writer_ = std::make_unique<Connection>(file_, true);
}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore::Connection> SqliteStore::Borrow() {
  {
    std::lock_guard lock(poolMutex_);
    if (!readers_.empty()) {
      auto c = std::move(readers_.back());
      readers_.pop_back();
      return c;
    }
  }
  // Opened outside the lock, so a slow open does not hold up other borrowers.
  return std::make_unique<Connection>(file_, false);
}

void SqliteStore::Return(std::unique_ptr<Connection> c) {
  std::lock_guard lock(poolMutex_);
  if (readers_.size() < 64) readers_.push_back(std::move(c));
}

void SqliteStore::Write(WriteJob& job) {
  writes_.Run(job);
  // The batch may have run on another thread; its failure is raised again in the caller that
  // queued the job.
  if (job.error) std::rethrow_exception(job.error);
}

void SqliteStore::WriteBatch(std::vector<WriteJob*>& batch) {
  Connection& c = *writer_;
  bool changed = false;
  try {
    // Declared inside the try so that a throw rolls back before the handler runs. The jobs share
    // seq and total, so each continues from the numbers the one before it left, and meta is
    // written at most once per key.
    WriteTransaction tx(c);
    int64_t seq = c.Meta("seq"), total = c.Meta("total");
    const int64_t seq0 = seq, total0 = total;
    for (WriteJob* job : batch) Apply(*job, seq, total, changed);
    if (seq != seq0) c.SetMeta("seq", seq);
    if (total != total0) c.SetMeta("total", total);
    tx.Commit();
  } catch (...) {
    // Nothing of the batch was written.
    for (WriteJob* job : batch) job->error = std::current_exception();
    changed = false;
  }
  // Raised only after the commit, so a reader that sees the new version also finds the new rows.
  if (changed) ++version_;
}

void SqliteStore::Apply(WriteJob& job, int64_t& seq, int64_t& total, bool& changed) {
  Connection& c = *writer_;
  if (job.claim) {
    sqlite3_stmt* st = c.Prepare("INSERT OR IGNORE INTO names(name, token_hash) VALUES(?1, ?2)");
    c.Bind(st, 1, job.name);
    c.Bind(st, 2, job.tokenHash);
    c.Step(st);
    // IGNORE leaves a taken name untouched and changes no row, so the first claim keeps its token
    // hash.
    job.claimed = c.Changes() == 1;
    return;
  }
  sqlite3_stmt* st = c.Prepare("SELECT token_hash FROM names WHERE name = ?1");
  c.Bind(st, 1, job.name);
  if (!c.Step(st)) {
    job.result = {SubmitStatus::NotClaimed, {}};
    return;
  }
  // Copied before the reset, which invalidates the column's memory.
  std::string stored(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_reset(st);
  if (stored != job.tokenHash) {
    job.result = {SubmitStatus::WrongToken, {}};
    return;
  }
  auto old = c.ScoreOf(job.name);
  int64_t best = old ? old->score : -1, key = old ? old->sortkey : 0;
  // An equal score writes nothing and keeps its old key, hence its earlier place. With 500 stored,
  // 500 again still answers best 500, while 501 takes the next seq.
  if (!old || job.score > old->score) {
    // The throw fails the whole batch, not just this job.
    if (seq + 1 >= kSeqSpan) throw StoreError{"the board has run out of reach numbers"};
    key = SortKey(job.score, ++seq);
    best = job.score;
    sqlite3_stmt* up = c.Prepare("INSERT OR REPLACE INTO scores(name, score, sortkey) VALUES(?1, ?2, ?3)");
    c.Bind(up, 1, job.name);
    c.Bind(up, 2, job.score);
    c.Bind(up, 3, key);
    c.Step(up);
    if (!old) ++total;
    changed = true;
  }
  // The rank is counted inside the transaction: it includes earlier jobs of this batch but not
  // later ones.
  job.result = {SubmitStatus::Ok, BoardEntry{job.name, best, c.RankOf(key)}};
}

bool SqliteStore::Claim(std::string_view name, std::string_view tokenHash) {
  WriteJob job;
  job.claim = true;
  job.name = name;
  job.tokenHash = tokenHash;
  Write(job);
  return job.claimed;
}

SubmitResult SqliteStore::Submit(std::string_view name, std::string_view tokenHash, int64_t score) {
  WriteJob job;
  job.name = name;
  job.tokenHash = tokenHash;
  job.score = score;
  Write(job);
  return job.result;
}

std::optional<BoardEntry> SqliteStore::Find(std::string_view name) {
  auto c = Borrow();
  std::optional<BoardEntry> e;
  // One read transaction, so the score and its rank come from one state.
  c->Exec("BEGIN");
  try {
    if (auto row = c->ScoreOf(name)) e = BoardEntry{std::string(name), row->score, c->RankOf(row->sortkey)};
  } catch (...) {
    c->Exec("ROLLBACK");
    throw;
  }
  c->Exec("COMMIT");
  Return(std::move(c));
  return e;
}

BoardPage SqliteStore::Top(int64_t offset, int64_t limit) {
  // Loaded before the rows are read: if a write commits in between, the page is filed under the
  // old version and is read afresh next time.
  const uint64_t version = version_.load();
  {
    std::lock_guard lock(cacheMutex_);
    auto it = pages_.find({offset, limit});
    if (it != pages_.end() && it->second.version == version) return it->second.page;
  }
  auto c = Borrow();
  BoardPage page;
  c->Exec("BEGIN");
  try {
    page.total = c->Meta("total");
    sqlite3_stmt* st = c->Prepare("SELECT name, score FROM scores ORDER BY sortkey DESC LIMIT ?1 OFFSET ?2");
    c->Bind(st, 1, limit);
    c->Bind(st, 2, offset);
    // Ranks continue from the offset: with offset 20 the first row gets 21.
    int64_t rank = offset;
    while (c->Step(st))
      page.entries.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1),
                              ++rank});
    sqlite3_reset(st);
  } catch (...) {
    c->Exec("ROLLBACK");
    throw;
  }
  c->Exec("COMMIT");
  Return(std::move(c));
  // Only the first pages are worth keeping: they are what clients read.
  if (offset < 1000) {
    std::lock_guard lock(cacheMutex_);
    if (pages_.size() >= 64) pages_.clear();
    pages_[{offset, limit}] = {version, page};
  }
  return page;
}

bool SqliteStore::Healthy() {
  try {
    auto c = Borrow();
    c->Meta("total");
    Return(std::move(c));
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace zen::services
