// Sections: [rate limit] [helpers] [leaderboard routes] [maker endpoints] [service]
#include "apps/zen-services/service.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "apps/zen-services/board_rules.h"

namespace zen::services {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// ---- [rate limit] ----------------------------------------------------------

// A token bucket per client address: `rate` requests a second, bursts of
// twice that. Idle buckets are dropped, so the table does not grow.
class RateLimiter {
 public:
  // A rate below 0.5 would make the burst smaller than one token and Allow() would refuse everyone
  // for ever, so the burst is at least 1: rate 20 gives 40, rate 0.2 gives 1 and not 0.4.
  explicit RateLimiter(double rate) : rate_(rate), burst_(std::max(1.0, 2 * rate)) {}

  // Worker threads call this at the same time, so the table, the buckets and lastSweep_ are
  // touched only under the mutex. A rate of 0 returns before the lock and keeps no table at all.
  bool Allow(const std::string& client) {
    if (rate_ <= 0) return true;
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    if (now - lastSweep_ > std::chrono::seconds(10)) Sweep(now);
    // A new client starts with a full bucket. For a known one try_emplace changes nothing, and the
    // refill below brings its old bucket up to date.
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
      double dt = std::chrono::duration<double>(now - b.last).count();
      // Tokens are added only when a request arrives, so no timer is needed. At rate 20 a bucket
      // emptied by 40 quick requests holds 2 tokens again after 100 ms, and the cap stops a long
      // pause from saving up more than one burst.
      b.tokens = std::min(burst_, b.tokens + dt * rate_);
      b.last = now;
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
  }

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  // Call with the mutex held. It walks the whole table, which is why Allow() runs it at most once
  // in ten seconds. At rate 20 an empty bucket is full again after 2 seconds, so forgetting it
  // after 60 idle seconds changes nothing for the client.
  void Sweep(Clock::time_point now) {
    lastSweep_ = now;
    for (auto it = buckets_.begin(); it != buckets_.end();)
      it = now - it->second.last > std::chrono::seconds(60) ? buckets_.erase(it) : std::next(it);
  }
  double rate_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_ = Clock::now();
};

// ---- [helpers] -------------------------------------------------------------

namespace {

// The writes carry only a name, a token and a score, so a small limit is enough. A larger body
// ends as a 413, which the error handler turns into JSON.
constexpr size_t kMaxBody = 1024;
// Set by the pre-routing handler and read by the logger. Both run on the worker thread that serves
// the request, so one value per thread is enough and needs no lock.
thread_local Clock::time_point requestStart;

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& res, int status, std::string why) { Reply(res, status, json{{"error", std::move(why)}}); }

json EntryJson(const BoardEntry& e) { return {{"name", e.name}, {"score", e.score}, {"rank", e.rank}}; }

// The JSON object of a request body, or empty with the answer already set.
std::optional<json> ObjectBody(const httplib::Request& req, httplib::Response& res) {
  // With exceptions off, a parse failure comes back as a discarded value, so bad input, an empty
  // body included, gets a 400 here instead of the exception handler's 503. Valid JSON such as [1]
  // is refused too, since the callers look fields up by key.
  json j = json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Fail(res, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  return j;
}

// A name field that passes the name rules, or empty with the answer set.
std::optional<std::string> NameField(const json& j, httplib::Response& res) {
  // The order of the tests matters: reading a missing key from a const json with [] is undefined,
  // so contains() has to come first.
  if (!j.contains("name") || !j["name"].is_string()) {
    Fail(res, 400, "\"name\" is missing or not a string");
    return std::nullopt;
  }
  std::string name = j["name"].get<std::string>();
  if (std::string why = NameProblem(name); !why.empty()) {
    Fail(res, 400, why);
    return std::nullopt;
  }
  return name;
}

// Control characters of a logged path are shown as '?', so one log line stays one line.
std::string Printable(std::string s) {
  // The cast is needed where char is signed: without it the bytes of a UTF-8 letter would be
  // negative, count as below 0x20 and turn into '?'.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return s;
}

std::string UtcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // gmtime_r fills a local struct; plain gmtime shares one buffer between all the threads that
  // log.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

// ---- [service] -------------------------------------------------------------

Service::Service(Settings settings, std::unique_ptr<BoardStore> store, std::FILE* log)
    : settings_(std::move(settings)),
      store_(std::move(store)),
      server_(std::make_unique<httplib::Server>()),
      limiter_(std::make_unique<RateLimiter>(settings_.rateLimit)),
      log_(log) {
  const int threads = settings_.threads;
  // The library calls this when it starts to listen and deletes the pool itself. A worker stays
  // with its connection while that is kept alive, so the thread count bounds how many clients are
  // served at once, and an idle one holds its thread for up to the 5 seconds set below.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server_->set_payload_max_length(kMaxBody);
  // The listening socket, kept to widen its queue once it is bound. Only
  // SO_REUSEADDR: with the library's SO_REUSEPORT a second service on the
  // same port would start too and silently take half the connections.
  server_->set_socket_options([this](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  // Small answers go out at once instead of waiting for the client's ack.
  server_->set_tcp_nodelay(true);
  server_->set_keep_alive_max_count(100000);
  server_->set_keep_alive_timeout(5);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  // Runs before any route is looked up, so the limit covers every endpoint, /health included.
  // Handled sends the 429 as it stands; Unhandled lets routing go on.
  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    requestStart = Clock::now();
    if (!limiter_->Allow(req.remote_addr)) {
      Fail(res, 429, "too many requests");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Routes let storage errors escape to here. The reason goes to the log only, and the client gets
  // the same 503 whatever was thrown; something that is not a std::exception keeps the text
  // "internal error".
  server_->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string why = "internal error";
    try {
      std::rethrow_exception(ep);
    } catch (const StoreError& e) {
      why = "storage: " + e.what;
    } catch (const std::exception& e) {
      why = e.what();
    } catch (...) {
    }
    LogLine("error: " + why);
    Fail(res, 503, "the board is not available");
  });
  server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for every error status, also for those the routes set themselves.
    // Their answers already have a body and must not be overwritten.
    if (res.body.empty()) {
      if (res.status == 413) Fail(res, 413, "the body is too large");
      else if (res.status == 404) Fail(res, 404, "no such endpoint");
    }
  });
  if (!settings_.quiet) {
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - requestStart).count();
      char took[32];
      std::snprintf(took, sizeof took, "%.2fms", ms);
      // The path is already percent-decoded, so a %0A in the request is a real line break by now;
      // Printable() keeps it from starting a second log line.
      LogLine(UtcNow() + " " + req.remote_addr + " " + req.method + " " + Printable(req.path) + " " +
              std::to_string(res.status) + " " + took);
    });
  }
  Routes();
}

// Defined here and not in the header, because there the server and the limiter are only declared
// and unique_ptr needs the full types to delete them.
Service::~Service() = default;

// The lock keeps a line and its line break together when several workers log at once. A null log
// file turns logging off.
void Service::LogLine(const std::string& line) {
  if (!log_) return;
  static std::mutex m;
  std::lock_guard lock(m);
  std::fputs(line.c_str(), log_);
  std::fputc('\n', log_);
}

// Must succeed before Run(). Binding also triggers the socket options callback, which fills
// listenSocket_ for the second listen() below; Port() is meaningful only afterwards, and for port
// 0 it gives the port the system picked.
bool Service::Bind(std::string& error) {
  if (settings_.port == 0) {
    port_ = server_->bind_to_any_port(settings_.host);
    if (port_ <= 0) {
      error = "cannot listen on " + settings_.host;
      return false;
    }
  } else {
    if (!server_->bind_to_port(settings_.host, settings_.port)) {
      error = "cannot listen on " + settings_.host + ":" + std::to_string(settings_.port);
      return false;
    }
    port_ = settings_.port;
  }
  // The library listens with a queue of 5 waiting connections. Clients that
  // open a connection per request overflow that as soon as the accepting
  // thread is late by a few connections (a busy machine), and the kernel
  // then drops their handshakes: answers come a second late or the
  // connection fails. Listening again on a bound socket only resizes its
  // queue (the kernel caps it at its own maximum).
  if (listenSocket_ < 0 || ::listen(listenSocket_, kListenQueue) != 0) {
    error = "cannot listen on " + settings_.host + ":" + std::to_string(port_) + ": the connection queue";
    return false;
  }
  return true;
}

// Blocks the calling thread, so Stop() has to come from another one.
void Service::Run() { server_->listen_after_bind(); }

void Service::Stop() { server_->stop(); }

// Handlers run on worker threads and read settings_ without a lock. That holds because nothing
// changes the settings after the constructor; a setting that could change while serving would need
// one.
void Service::Routes() {
  httplib::Server& s = *server_;

  // ---- [leaderboard routes] ----
  auto authorised = [this](const httplib::Request& req, httplib::Response& res) {
    // A missing or short header fails the comparison, so substr() is reached only when all 7
    // characters of the prefix are there. The routes capture this lambda by value, since the local
    // is gone once Routes() returns.
    const std::string prefix = "Bearer ";
    std::string h = req.get_header_value("Authorization");
    if (h.compare(0, prefix.size(), prefix) == 0 && SameSecret(h.substr(prefix.size()), settings_.privateCode))
      return true;
    Fail(res, 401, "writes need the private code");
    return false;
  };

  s.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
    bool ok = store_->Healthy();
    Reply(res, ok ? 200 : 503, json{{"status", ok ? "ok" : "storage unavailable"}, {"storage", store_->Kind()}});
  });

  s.Post("/v1/names", [this, authorised](const httplib::Request& req, httplib::Response& res) {
    if (!authorised(req, res)) return;
    auto body = ObjectBody(req, res);
    if (!body) return;
    auto name = NameField(*body, res);
    if (!name) return;
    // The store is given only the hash, so the token itself appears in this reply and nowhere
    // else. A client that loses it cannot ask for it again.
    std::string token = NewToken();
    if (!store_->Claim(*name, Sha256Hex(token))) return Fail(res, 409, "the name is taken");
    Reply(res, 201, json{{"name", *name}, {"token", token}});
  });

  s.Post("/v1/scores", [this, authorised](const httplib::Request& req, httplib::Response& res) {
    if (!authorised(req, res)) return;
    auto body = ObjectBody(req, res);
    if (!body) return;
    auto name = NameField(*body, res);
    if (!name) return;
    const json& j = *body;
    // The type is tested before the value is read, as get() throws on a string. 5.0 and "5" are
    // both refused, because neither is a JSON integer.
    if (!j.contains("score") || !j["score"].is_number_integer() || !ValidScore(j["score"].get<int64_t>()))
      return Fail(res, 400, "\"score\" must be a whole number from 0 to 2000000000");
    if (!j.contains("token") || !j["token"].is_string() || j["token"].get<std::string>().empty())
      return Fail(res, 400, "\"token\" is missing");
    SubmitResult r = store_->Submit(*name, Sha256Hex(j["token"].get<std::string>()), j["score"].get<int64_t>());
    if (r.status != SubmitStatus::Ok) return Fail(res, 403, "the token does not own this name");
    // The entry comes from the store and not from the request: whoever sends 500 with a best of
    // 900 is answered with 900.
    Reply(res, 200, EntryJson(r.entry));
  });

  s.Get("/v1/scores", [this](const httplib::Request& req, httplib::Response& res) {
    int64_t offset = 0, limit = kDefaultPageLimit;
    if (req.has_param("offset")) {
      auto v = ParseCount(req.get_param_value("offset"));
      if (!v) return Fail(res, 400, "\"offset\" is not a whole number");
      offset = *v;
    }
    if (req.has_param("limit")) {
      auto v = ParseCount(req.get_param_value("limit"));
      // ParseCount() accepts 0, which is fine for an offset but would ask for an empty page here,
      // hence the extra lower bound.
      if (!v || *v < 1 || *v > kMaxPageLimit) return Fail(res, 400, "\"limit\" must be from 1 to 100");
      limit = *v;
    }
    BoardPage page = store_->Top(offset, limit);
    json entries = json::array();
    for (const BoardEntry& e : page.entries) entries.push_back(EntryJson(e));
    Reply(res, 200, json{{"total", page.total}, {"entries", std::move(entries)}});
  });

  // The name arrives percent-encoded in the path; the server decodes it.
  s.Get(R"(/v1/scores/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    // The same rules as for writing, so a name that could never be claimed gets a 400 and only a
    // valid one without a score gets a 404.
    if (std::string why = NameProblem(name); !why.empty()) return Fail(res, 400, why);
    auto e = store_->Find(name);
    if (!e) return Fail(res, 404, "no score under this name");
    Reply(res, 200, EntryJson(*e));
  });

  // ---- [maker endpoints] ----
  s.Get("/slots/sourceads.php", [this](const httplib::Request& req, httplib::Response& res) {
    const AdsSettings& a = settings_.ads;
    // An unknown bundle is still answered with status 200; the client has to read the "none" at
    // the start of the line.
    if (req.get_param_value("bundle") != a.bundle) {
      res.set_content("none|unknown package", "text/plain");
      return;
    }
    std::string line = "ad|" + std::to_string(a.banner) + "|" + std::to_string(a.interstitial) + "|" +
                       std::to_string(a.video) + "|" + std::to_string(a.video2);
    // The count comes before the names so that a reader knows where the list ends. Sources 1, 2,
    // 3, 1 with networks x and y and the key setting "no" give
    // "ad|1|2|3|1|net|2|x|y|keyFromServer|no". The optional fields follow as name and value pairs,
    // and an unset one is left out with its name.
    line += "|net|" + std::to_string(a.disableNetworks.size());
    for (const std::string& n : a.disableNetworks) line += "|" + n;
    line += "|keyFromServer|" + a.keyFromServer;
    if (!a.orvaneAppId.empty()) line += "|orvaneAppId|" + a.orvaneAppId;
    if (!a.orvaneBanner.empty()) line += "|orvaneBanner|" + a.orvaneBanner;
    if (!a.orvaneInterstitial.empty()) line += "|orvaneInterstitial|" + a.orvaneInterstitial;
    res.set_content(line, "text/plain");
  });

  // The region, then 1 or 0 for whether to ask: "DE|1".
  s.Get("/slots/country-code.php", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(settings_.consent.country + "|" + (settings_.consent.ask ? "1" : "0"), "text/plain");
  });
}

}  // namespace zen::services
