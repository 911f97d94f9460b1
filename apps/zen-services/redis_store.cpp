#include "apps/zen-services/redis_store.h"

#include <hiredis/hiredis.h>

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

// KEYS: board. ARGV: first, last. Returns {total, member, score, member, score, ...}.
constexpr const char* kTopScript = R"(
local out = {redis.call('ZCARD', KEYS[1])}
local r = redis.call('ZREVRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES')
for i = 1, #r, 2 do
  out[#out + 1] = r[i]
  out[#out + 1] = tonumber(r[i + 1])
end
return out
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
  }
  ~Connection() {
    if (ctx_) redisFree(ctx_);
  }

  Reply Command(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (auto& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(redisCommandArgv(ctx_, static_cast<int>(argv.size()), argv.data(), lens.data()));
    if (!r) throw StoreError{std::string("Redis: ") + (ctx_->errstr[0] ? ctx_->errstr : "connection lost")};
    Reply reply(r);
    if (reply->type == REDIS_REPLY_ERROR) throw StoreError{std::string("Redis: ") + reply->str};
    return reply;
  }

  // Runs a script by its digest, loading it on first use.
  Reply Script(const char* script, const std::vector<std::string>& keys, const std::vector<std::string>& args) {
    std::string& sha = digests_[script];
    if (sha.empty()) sha = Command({"SCRIPT", "LOAD", script})->str;
    std::vector<std::string> cmd{"EVALSHA", sha, std::to_string(keys.size())};
    cmd.insert(cmd.end(), keys.begin(), keys.end());
    cmd.insert(cmd.end(), args.begin(), args.end());
    try {
      return Command(cmd);
    } catch (const StoreError& e) {
      // The server was restarted or flushed its scripts: load it again.
      if (e.what.find("NOSCRIPT") == std::string::npos) throw;
      sha = Command({"SCRIPT", "LOAD", script})->str;
      cmd[1] = sha;
      return Command(cmd);
    }
  }

 private:
  redisContext* ctx_ = nullptr;
  std::map<const char*, std::string> digests_;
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

bool RedisStore::Claim(std::string_view name, std::string_view tokenHash) {
  auto c = Borrow();
  Reply r = c->Command({"HSETNX", tokens_, std::string(name), std::string(tokenHash)});
  Return(std::move(c));
  return r->type == REDIS_REPLY_INTEGER && r->integer == 1;
}

SubmitResult RedisStore::Submit(std::string_view name, std::string_view tokenHash, int64_t score) {
  auto c = Borrow();
  Reply r = c->Script(kSubmitScript, {tokens_, members_, board_, seq_},
                      {std::string(name), std::string(tokenHash), std::to_string(score)});
  Return(std::move(c));
  switch (IntAt(r.get(), 0)) {
    case 0: return {SubmitStatus::Ok, {std::string(name), IntAt(r.get(), 1), IntAt(r.get(), 2)}};
    case 1: return {SubmitStatus::NotClaimed, {}};
    default: return {SubmitStatus::WrongToken, {}};
  }
}

std::optional<BoardEntry> RedisStore::Find(std::string_view name) {
  auto c = Borrow();
  Reply r = c->Script(kFindScript, {members_, board_}, {std::string(name)});
  Return(std::move(c));
  if (r->type != REDIS_REPLY_ARRAY || r->elements < 2) return std::nullopt;
  return BoardEntry{std::string(name), IntAt(r.get(), 0), IntAt(r.get(), 1)};
}

BoardPage RedisStore::Top(int64_t offset, int64_t limit) {
  BoardPage page;
  if (limit <= 0) return page;
  auto c = Borrow();
  Reply r = c->Script(kTopScript, {board_}, {std::to_string(offset), std::to_string(offset + limit - 1)});
  Return(std::move(c));
  page.total = IntAt(r.get(), 0);
  int64_t rank = offset;
  for (size_t i = 1; i + 1 < r->elements; i += 2) {
    const redisReply* m = r->element[i];
    if (m->type != REDIS_REPLY_STRING || m->len < kOrderDigits) throw StoreError{"unexpected board member in Redis"};
    page.entries.push_back({std::string(m->str + kOrderDigits, m->len - kOrderDigits), IntAt(r.get(), i + 1), ++rank});
  }
  return page;
}

bool RedisStore::Healthy() {
  try {
    auto c = Borrow();
    Reply r = c->Command({"PING"});
    Return(std::move(c));
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace zen::services
