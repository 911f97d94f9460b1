#include "apps/zen-services/redis_store.h"

#include <hiredis/hiredis.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "apps/zen-services/board_rules.h"

namespace zen::services {

namespace {

// A board member is the inverted reach order in 15 digits and then the name:
// Redis orders equal scores by member, in reverse for a descending range, so
// the earlier reach (the larger inverted number) comes first.
constexpr size_t kOrderDigits = 15;

// KEYS: tokens, members, board, seq. ARGV: name, token hash, score.
// Returns {status, best, rank}: status 0 ok, 1 not claimed, 2 wrong token.
constexpr const char* kSubmitScript = R"(
local h = redis.call('HGET', KEYS[1], ARGV[1])
if not h then return {1, 0, 0} end
if h ~= ARGV[2] then return {2, 0, 0} end
local score = tonumber(ARGV[3])
local member = redis.call('HGET', KEYS[2], ARGV[1])
local best = nil
if member then best = tonumber(redis.call('ZSCORE', KEYS[3], member)) end
if (not best) or score > best then
  local seq = redis.call('INCR', KEYS[4])
  local fresh = string.format('%015.0f', 999999999999999 - seq) .. ARGV[1]
  if member then redis.call('ZREM', KEYS[3], member) end
  redis.call('ZADD', KEYS[3], score, fresh)
  redis.call('HSET', KEYS[2], ARGV[1], fresh)
  member = fresh
  best = score
end
return {0, best, redis.call('ZREVRANK', KEYS[3], member) + 1}
)";

// KEYS: members, board. ARGV: name. Returns {} or {score, rank}.
constexpr const char* kFindScript = R"(
local member = redis.call('HGET', KEYS[1], ARGV[1])
if not member then return {} end
local s = redis.call('ZSCORE', KEYS[2], member)
if not s then return {} end
return {tonumber(s), redis.call('ZREVRANK', KEYS[2], member) + 1}
)";

struct ReplyDeleter {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

int64_t IntAt(const redisReply* r, size_t i) {
  if (r->type != REDIS_REPLY_ARRAY || i >= r->elements) throw StoreError{"unexpected reply from Redis"};
  const redisReply* e = r->element[i];
  if (e->type == REDIS_REPLY_INTEGER) return e->integer;
  throw StoreError{"unexpected reply from Redis"};
}

}  // namespace

class RedisStore::Connection {
 public:
  // Connects and loads the scripts, so that a pipeline never waits for one.
  Connection(const std::string& host, int port) {
    timeval tv{2, 0};
    ctx_ = redisConnectWithTimeout(host.c_str(), port, tv);
    if (!ctx_ || ctx_->err) {
      std::string why = ctx_ ? ctx_->errstr : "out of memory";
      if (ctx_) redisFree(ctx_);
      ctx_ = nullptr;
      throw StoreError{"Redis at " + host + ":" + std::to_string(port) + ": " + why};
    }
    redisSetTimeout(ctx_, tv);
    try {
      for (const char* script : {kSubmitScript, kFindScript}) Load(script);
    } catch (...) {
      redisFree(ctx_);
      throw;
    }
  }
  ~Connection() {
    if (ctx_) redisFree(ctx_);
  }

  Reply Command(const std::vector<std::string>& args) {
    Argv a(args);
    auto* r = static_cast<redisReply*>(redisCommandArgv(ctx_, a.count(), a.argv.data(), a.lens.data()));
    if (!r) throw Lost();
    Reply reply(r);
    if (reply->type == REDIS_REPLY_ERROR) throw StoreError{std::string("Redis: ") + reply->str};
    return reply;
  }

  // Pipelining: queue a command, then read the replies in the same order.
  void Append(const std::vector<std::string>& args) {
    Argv a(args);
    if (redisAppendCommandArgv(ctx_, a.count(), a.argv.data(), a.lens.data()) != REDIS_OK)
      throw StoreError{"Redis: out of memory"};
  }
  Reply Read() {
    void* r = nullptr;
    if (redisGetReply(ctx_, &r) != REDIS_OK || !r) throw Lost();
    return Reply(static_cast<redisReply*>(r));
  }

  // EVALSHA of a loaded script: the script's keys and then its arguments.
  std::vector<std::string> ScriptCommand(const char* script, const std::vector<std::string>& keysAndArgs, int keys) {
    std::vector<std::string> cmd{"EVALSHA", digests_[script], std::to_string(keys)};
    cmd.insert(cmd.end(), keysAndArgs.begin(), keysAndArgs.end());
    return cmd;
  }
  // Runs a script on its own, loading it again when the server was
  // restarted or flushed its scripts.
  Reply Script(const char* script, const std::vector<std::string>& keysAndArgs, int keys) {
    try {
      return Command(ScriptCommand(script, keysAndArgs, keys));
    } catch (const StoreError& e) {
      if (e.what.find("NOSCRIPT") == std::string::npos) throw;
      Load(script);
      return Command(ScriptCommand(script, keysAndArgs, keys));
    }
  }

 private:
  struct Argv {
    explicit Argv(const std::vector<std::string>& args) {
      for (auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
      }
    }
    int count() const { return static_cast<int>(argv.size()); }
    std::vector<const char*> argv;
    std::vector<size_t> lens;
  };
  StoreError Lost() const { return {std::string("Redis: ") + (ctx_->errstr[0] ? ctx_->errstr : "connection lost")}; }
  void Load(const char* script) {
    Reply r = Command({"SCRIPT", "LOAD", script});
    if (r->type != REDIS_REPLY_STRING) throw StoreError{"unexpected reply from Redis"};
    digests_[script] = std::string(r->str, r->len);
  }

  redisContext* ctx_ = nullptr;
  std::map<const char*, std::string> digests_;
};

struct RedisStore::Job {
  const char* script = nullptr;  // null: a plain command
  std::vector<std::string> args;  // the command, or the script's keys then arguments
  int keys = 0;
  // A transaction instead: these commands in a row, the last reply (EXEC's) counts.
  std::vector<std::vector<std::string>> commands;
  // Reads the reply into the caller's result on the thread that sent the
  // pipeline, which then frees it (see Take).
  std::function<void(const redisReply&)> take;
  bool answered = false;
  std::exception_ptr error;
};

RedisStore::RedisStore(std::string host, int port, std::string keyPrefix)
    : host_(std::move(host)),
      port_(port),
      tokens_(keyPrefix + ":tokens"),
      members_(keyPrefix + ":members"),
      board_(keyPrefix + ":scores"),
      seq_(keyPrefix + ":seq") {
  Return(std::make_unique<Connection>(host_, port_));
}

RedisStore::~RedisStore() = default;

std::unique_ptr<RedisStore::Connection> RedisStore::Borrow() {
  {
    std::lock_guard lock(poolMutex_);
    if (!pool_.empty()) {
      auto c = std::move(pool_.back());
      pool_.pop_back();
      return c;
    }
  }
  return std::make_unique<Connection>(host_, port_);
}

void RedisStore::Return(std::unique_ptr<Connection> c) {
  std::lock_guard lock(poolMutex_);
  if (pool_.size() < 64) pool_.push_back(std::move(c));
}

void RedisStore::Run(const char* script, std::vector<std::string> args, int keys,
                     std::function<void(const redisReply&)> take, std::vector<std::vector<std::string>> transaction) {
  Job job;
  job.script = script;
  job.args = std::move(args);
  job.keys = keys;
  job.commands = std::move(transaction);
  job.take = std::move(take);
  pipeline_.Run(job);
  if (job.error) std::rethrow_exception(job.error);
}

namespace {

// A reply is read and freed on the thread that received it. Handing it to
// the request's own thread to free made every worker thread's heap hold
// pieces of every other's, and the service's memory kept rising under
// steady load.
void Take(RedisStore::Job& j, Reply r) {
  try {
    j.take(*r);
    j.answered = true;
  } catch (...) {
    j.error = std::current_exception();
  }
}

}  // namespace

void RedisStore::SendBatch(std::vector<Job*>& batch) {
  auto fail = [&](size_t from, std::exception_ptr e) {
    for (size_t i = from; i < batch.size(); ++i) batch[i]->error = e;
  };
  std::unique_ptr<Connection> c;
  try {
    c = Borrow();
  } catch (...) {
    fail(0, std::current_exception());
    return;
  }
  size_t read = 0;
  bool broken = false;
  try {
    for (Job* j : batch) {
      if (!j->commands.empty()) {
        for (auto& cmd : j->commands) c->Append(cmd);
      } else {
        c->Append(j->script ? c->ScriptCommand(j->script, j->args, j->keys) : j->args);
      }
    }
    for (; read < batch.size(); ++read) {
      Job& j = *batch[read];
      // A transaction's replies before EXEC's are only "OK" and "QUEUED".
      for (size_t k = 1; k < j.commands.size(); ++k) {
        Reply queued = c->Read();
        if (queued->type == REDIS_REPLY_ERROR) j.error = std::make_exception_ptr(StoreError{std::string("Redis: ") + queued->str});
      }
      Reply r = c->Read();
      if (j.error) continue;
      if (r->type == REDIS_REPLY_ERROR) {
        std::string why = r->str;
        if (j.script && why.find("NOSCRIPT") != std::string::npos) {
          // Only after the server lost its scripts; the rest of the
          // pipeline is still to be read, so retry after it.
          j.error = nullptr;
          continue;
        }
        j.error = std::make_exception_ptr(StoreError{"Redis: " + why});
        continue;
      }
      Take(j, std::move(r));
    }
    // Scripts the server had forgotten: load them again and run one by one.
    for (Job* j : batch) {
      if (j->answered || j->error || !j->commands.empty()) continue;
      Take(*j, j->script ? c->Script(j->script, j->args, j->keys) : c->Command(j->args));
    }
  } catch (...) {
    // The connection is in an unknown state: drop it.
    broken = true;
    fail(read, std::current_exception());
  }
  if (!broken) Return(std::move(c));
  for (Job* j : batch) {
    if (!j->answered && !j->error) j->error = std::make_exception_ptr(StoreError{"Redis: no reply"});
  }
}

bool RedisStore::Claim(std::string_view name, std::string_view tokenHash) {
  bool claimed = false;
  Run(nullptr, {"HSETNX", tokens_, std::string(name), std::string(tokenHash)}, 0,
      [&](const redisReply& r) { claimed = r.type == REDIS_REPLY_INTEGER && r.integer == 1; });
  return claimed;
}

SubmitResult RedisStore::Submit(std::string_view name, std::string_view tokenHash, int64_t score) {
  int64_t status = 0, best = 0, rank = 0;
  Run(kSubmitScript, {tokens_, members_, board_, seq_, std::string(name), std::string(tokenHash), std::to_string(score)},
      4, [&](const redisReply& r) {
        status = IntAt(&r, 0);
        if (status == 0) best = IntAt(&r, 1), rank = IntAt(&r, 2);
      });
  switch (status) {
    case 0: return {SubmitStatus::Ok, {std::string(name), best, rank}};
    case 1: return {SubmitStatus::NotClaimed, {}};
    default: return {SubmitStatus::WrongToken, {}};
  }
}

std::optional<BoardEntry> RedisStore::Find(std::string_view name) {
  bool found = false;
  int64_t score = 0, rank = 0;
  Run(kFindScript, {members_, board_, std::string(name)}, 2, [&](const redisReply& r) {
    if (r.type != REDIS_REPLY_ARRAY || r.elements < 2) return;
    found = true;
    score = IntAt(&r, 0);
    rank = IntAt(&r, 1);
  });
  if (!found) return std::nullopt;
  return BoardEntry{std::string(name), score, rank};
}

BoardPage RedisStore::Top(int64_t offset, int64_t limit) {
  BoardPage page;
  if (limit <= 0) return page;
  // Plain commands in one transaction: cheaper for Redis than a script.
  auto take = [&](const redisReply& r) {
    if (r.type != REDIS_REPLY_ARRAY || r.elements != 2 || r.element[0]->type != REDIS_REPLY_INTEGER ||
        r.element[1]->type != REDIS_REPLY_ARRAY)
      throw StoreError{"unexpected reply from Redis"};
    page.total = r.element[0]->integer;
    const redisReply* range = r.element[1];
    int64_t rank = offset;
    page.entries.reserve(range->elements / 2);
    for (size_t i = 0; i + 1 < range->elements; i += 2) {
      const redisReply* m = range->element[i];
      const redisReply* sc = range->element[i + 1];
      if (m->type != REDIS_REPLY_STRING || m->len < kOrderDigits || sc->type != REDIS_REPLY_STRING)
        throw StoreError{"unexpected board member in Redis"};
      page.entries.push_back(
          {std::string(m->str + kOrderDigits, m->len - kOrderDigits), std::strtoll(sc->str, nullptr, 10), ++rank});
    }
  };
  Run(nullptr, {}, 0, take,
      {{"MULTI"},
       {"ZCARD", board_},
       {"ZREVRANGE", board_, std::to_string(offset), std::to_string(offset + limit - 1), "WITHSCORES"},
       {"EXEC"}});
  return page;
}

bool RedisStore::Healthy() {
  try {
    Run(nullptr, {"PING"}, 0, [](const redisReply&) {});
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace zen::services
