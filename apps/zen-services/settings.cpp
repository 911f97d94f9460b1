/*
 * Builds the service's settings in layers: the JSON file first, then the environment, then the
 * command line, each overwriting what came before. Values given as text go through the same checks
 * in Applier whichever layer they come from, and its prefix tells the user where a bad one was
 * found. The first failure ends the parsing with a message in the error string, and the settings
 * may then be half filled, so a caller has to look at the error before using them. Checks that
 * depend on the final result, such as a missing private code or the default database path, come
 * after all the layers.
 */
#include "apps/zen-services/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "apps/zen-services/board_rules.h"

namespace zen::services {

namespace {

using nlohmann::json;

// "HOST:PORT" with a port of 0 to 65535.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
  // Splitting at the last colon lets the host hold colons itself: "::1:8470" gives host "::1" and
  // port 8470. ":8470" is refused for its empty host. The outputs are written only when both parts
  // are valid.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  auto p = ParseCount(std::string_view(text).substr(colon + 1));
  if (!p || *p > 65535) return false;
  host = text.substr(0, colon);
  port = static_cast<int>(*p);
  return true;
}

// The service joins these texts into one line with '|' between the fields, so either character
// inside a value would shift or cut the fields after it.
bool Plain(const std::string& s) { return s.find('|') == std::string::npos && s.find('\n') == std::string::npos; }

// Holds references to the settings and the error, so it must not outlive them. The setters share
// one signature, field name and text, so that the environment table can point at them.
struct Applier {
  Settings& s;
  std::string& error;
  std::string where;  // "file: " or "--" or "environment NAME: "

  // Always false, so a setter can end in "return Fail(...)" or "check || Fail(...)". Only the
  // first message is kept.
  bool Fail(const std::string& field, const std::string& why) {
    if (error.empty()) error = where + field + ": " + why;
    return false;
  }
  bool Listen(const std::string& field, const std::string& v) {
    return SplitHostPort(v, s.host, s.port) || Fail(field, "\"" + v + "\" is not HOST:PORT");
  }
  bool Redis(const std::string& field, const std::string& v) {
    // Redis() and Sqlite() both set this flag, so the storage named last wins: "--redis" on the
    // command line overrides a "sqlite" in the file, and the other way round.
    s.redis = true;
    return SplitHostPort(v, s.redisHost, s.redisPort) || Fail(field, "\"" + v + "\" is not HOST:PORT");
  }
  bool Sqlite(const std::string& field, const std::string& v) {
    if (v.empty()) return Fail(field, "empty file name");
    s.redis = false;
    s.sqliteFile = v;
    return true;
  }
  bool Rate(const std::string& field, const std::string& v) {
    try {
      size_t used = 0;
      double r = std::stod(v, &used);
      // stod stops quietly at the first character it cannot use, so the length is compared: "20/s"
      // uses 2 of 4 characters and is refused. "nan" fails both comparisons and "inf" the upper
      // one; text without a number throws and reaches the same message.
      if (used == v.size() && r >= 0 && r <= 1e9) {
        s.rateLimit = r;
        return true;
      }
    } catch (...) {
    }
    return Fail(field, "\"" + v + "\" is not a number of requests a second (0 for no limit)");
  }
  bool Threads(const std::string& field, const std::string& v) {
    auto n = ParseCount(v);
    if (n && *n >= 1 && *n <= 1024) {
      s.threads = static_cast<int>(*n);
      return true;
    }
    return Fail(field, "\"" + v + "\" is not a thread count from 1 to 1024");
  }
};

// Writes into the settings as it goes, so after a false return some fields hold values from the
// file. Keys not named below are ignored.
bool ReadFile(const std::filesystem::path& file, Settings& s, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = file.string() + ": not a JSON object";
    return false;
  }
  Applier a{s, error, file.string() + ": "};
  // An absent key counts as success and leaves the output alone, which is how defaults survive a
  // file that names only some settings.
  auto str = [&](const json& o, const char* key, std::string& out, const std::string& field) {
    if (!o.contains(key)) return true;
    if (!o[key].is_string()) return a.Fail(field, "not a string");
    out = o[key].get<std::string>();
    return Plain(out) || a.Fail(field, "must not hold '|' or a line break");
  };
  auto source = [&](const json& o, const char* key, int& out, const std::string& field) {
    if (!o.contains(key)) return true;
    // The range is tested on the 64-bit value before it is narrowed to int, so a huge number
    // cannot wrap into 1 to 3.
    if (!o[key].is_number_integer() || o[key].get<int64_t>() < 1 || o[key].get<int64_t>() > 3)
      return a.Fail(field, "not a source number from 1 to 3");
    out = o[key].get<int>();
    return true;
  };
  std::string text;
  // The contains() test is needed although str() has its own: for an absent key str() returns
  // true, and Listen() would then reject the empty or left-over text.
  if (j.contains("listen") && !(str(j, "listen", text, "listen") && a.Listen("listen", text))) return false;
  if (j.contains("sqlite") && !(str(j, "sqlite", text, "sqlite") && a.Sqlite("sqlite", text))) return false;
  // Applied after "sqlite", so a file that names both gets Redis.
  if (j.contains("redis") && !(str(j, "redis", text, "redis") && a.Redis("redis", text))) return false;
  if (!str(j, "redisPrefix", s.redisPrefix, "redisPrefix")) return false;
  if (!str(j, "privateCode", s.privateCode, "privateCode")) return false;
  if (j.contains("rateLimit")) {
    if (!j["rateLimit"].is_number()) return a.Fail("rateLimit", "not a number");
    // Turned back into text so that the file obeys the same range check as the other layers: 20
    // becomes "20.000000", which Rate() reads to its end.
    if (!a.Rate("rateLimit", std::to_string(j["rateLimit"].get<double>()))) return false;
  }
  if (j.contains("threads")) {
    if (!j["threads"].is_number_integer()) return a.Fail("threads", "not a whole number");
    if (!a.Threads("threads", std::to_string(j["threads"].get<int64_t>()))) return false;
  }
  if (j.contains("ads")) {
    const json& ads = j["ads"];
    if (!ads.is_object()) return a.Fail("ads", "not an object");
    AdsSettings& d = s.ads;
    // The chain stops at the first bad field, whose message is then already set.
    if (!str(ads, "bundle", d.bundle, "ads.bundle") || !source(ads, "banner", d.banner, "ads.banner") ||
        !source(ads, "interstitial", d.interstitial, "ads.interstitial") ||
        !source(ads, "video", d.video, "ads.video") || !source(ads, "video2", d.video2, "ads.video2") ||
        !str(ads, "keyFromServer", d.keyFromServer, "ads.keyFromServer") ||
        !str(ads, "orvaneAppId", d.orvaneAppId, "ads.orvaneAppId") ||
        !str(ads, "orvaneBanner", d.orvaneBanner, "ads.orvaneBanner") ||
        !str(ads, "orvaneInterstitial", d.orvaneInterstitial, "ads.orvaneInterstitial"))
      return false;
    // Tests the final value and not the key, so it also covers the default when the file leaves
    // the field out.
    if (d.keyFromServer != "yes" && d.keyFromServer != "no") return a.Fail("ads.keyFromServer", "not \"yes\" or \"no\"");
    if (ads.contains("disableNetworks")) {
      const json& n = ads["disableNetworks"];
      if (!n.is_array()) return a.Fail("ads.disableNetworks", "not a list of names");
      // The list in the file replaces the default one instead of adding to it; an empty list
      // disables no network.
      d.disableNetworks.clear();
      for (size_t i = 0; i < n.size(); ++i) {
        // The index counts from 0, so a bad second entry is reported as "ads.disableNetworks[1]".
        std::string field = "ads.disableNetworks[" + std::to_string(i) + "]";
        if (!n[i].is_string() || n[i].get<std::string>().empty()) return a.Fail(field, "not a network name");
        d.disableNetworks.push_back(n[i].get<std::string>());
        if (!Plain(d.disableNetworks.back())) return a.Fail(field, "must not hold '|' or a line break");
      }
    }
  }
  if (j.contains("consent")) {
    const json& c = j["consent"];
    if (!c.is_object()) return a.Fail("consent", "not an object");
    if (!str(c, "country", s.consent.country, "consent.country")) return false;
    if (c.contains("ask")) {
      if (!c["ask"].is_boolean()) return a.Fail("consent.ask", "not true or false");
      s.consent.ask = c["ask"].get<bool>();
    }
  }
  return true;
}

}  // namespace

// An empty variable counts as unset. With only HOME=/home/player the result is
// /home/player/.local/share/zenvarra; without either variable the path is relative to the working
// directory.
std::filesystem::path DefaultDataDir(const EnvLookup& env) {
  if (const char* x = env("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "zenvarra";
  const char* home = env("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/zenvarra";
}

// The defaults in this text are typed by hand, so a changed default or a new option has to be
// changed here too.
std::string HelpText() {
  return R"(Usage: zen-services [options]

The game's web endpoints and its online leaderboard.

Options:
  --listen HOST:PORT     where to listen (default 127.0.0.1:8470; port 0: any free port)
  --sqlite FILE          keep the board in this SQLite file (the default storage;
                         default file: leaderboard.sqlite in the game's data folder)
  --redis HOST:PORT      keep the board in Redis sorted sets, shared by every
                         service process pointed at the same server
  --redis-prefix TEXT    prefix of the Redis keys (default zen:board)
  --private-code CODE    the code that game clients send to write (prefer the
                         environment: a command line is visible to other users)
  --rate-limit N         requests a second allowed per client address (default 20;
                         bursts up to twice that; 0: no limit)
  --threads N            worker threads, one per open connection (default 64)
  --config FILE          read settings from a JSON file first
  --quiet                no request lines in the log
  --help                 this text

Environment (overridden by the command line, overriding the file):
  ZEN_SERVICES_CONFIG, ZEN_SERVICES_LISTEN, ZEN_SERVICES_SQLITE, ZEN_SERVICES_REDIS,
  ZEN_SERVICES_PRIVATE_CODE, ZEN_SERVICES_RATE_LIMIT

Endpoints:
  GET  /health                          200 when the storage answers
  POST /v1/names    {"name"}            201 {"token"}; 409 when the name is taken
  POST /v1/scores   {"name","score","token"}
                                        200 {"name","score","rank"}, the best score kept;
                                        403 wrong token; 400 invalid body
  GET  /v1/scores?offset=&limit=        {"total","entries":[{"rank","name","score"}]}
  GET  /v1/scores/NAME                  {"name","score","rank"} or 404
  GET  /slots/sourceads.php?bundle=ID   the advertising sources, one "|" line
  GET  /slots/country-code.php          the consent region, one "|" line
Writes need "Authorization: Bearer <private code>" (401 without it).
)";
}

ParsedSettings ParseSettings(const std::vector<std::string>& args, const EnvLookup& env) {
  ParsedSettings out;
  Settings& s = out.settings;
  std::string& error = out.error;

  std::optional<std::string> config;
  if (const char* c = env("ZEN_SERVICES_CONFIG"); c && *c) config = c;
  // A first pass over the arguments, because the file is the lowest layer and has to be read
  // before any option is applied. The last --config wins, also over the environment. --help
  // returns at once, so it works without a private code or a readable file.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out.help = true;
      return out;
    }
    if (args[i] == "--config" && i + 1 < args.size()) config = args[i + 1];
  }
  if (config && !ReadFile(*config, s, error)) return out;

  struct Env {
    const char* name;
    bool (Applier::*apply)(const std::string&, const std::string&);
  };
  // The order counts: with both storage variables set, Redis comes after SQLite and wins.
  const Env envs[] = {{"ZEN_SERVICES_LISTEN", &Applier::Listen},
                      {"ZEN_SERVICES_SQLITE", &Applier::Sqlite},
                      {"ZEN_SERVICES_REDIS", &Applier::Redis},
                      {"ZEN_SERVICES_RATE_LIMIT", &Applier::Rate}};
  for (const Env& e : envs) {
    const char* v = env(e.name);
    // A variable set to nothing is skipped like an unset one, so it cannot wipe a value from the
    // file.
    if (!v || !*v) continue;
    Applier a{s, error, "environment "};
    if (!(a.*e.apply)(e.name, v)) return out;
  }
  if (const char* v = env("ZEN_SERVICES_PRIVATE_CODE"); v && *v) s.privateCode = v;

  Applier a{s, error, ""};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& o = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return a.Fail(o, "needs a value");
      // Moves the loop's own index, so the value is not taken for an option next: for "--threads
      // 8" at 0 and 1, the index becomes 1 here and the loop goes on at 2.
      v = args[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    // --config is accepted below only to step over its value; the file was already read before the
    // environment.
    if (o == "--listen") ok = value(v) && a.Listen(o, v);
    else if (o == "--sqlite") ok = value(v) && a.Sqlite(o, v);
    else if (o == "--redis") ok = value(v) && a.Redis(o, v);
    else if (o == "--redis-prefix") ok = value(s.redisPrefix);
    else if (o == "--private-code") ok = value(s.privateCode);
    else if (o == "--rate-limit") ok = value(v) && a.Rate(o, v);
    else if (o == "--threads") ok = value(v) && a.Threads(o, v);
    else if (o == "--config") ok = value(v);
    else if (o == "--quiet") s.quiet = true;
    else ok = a.Fail(o, "unknown option (see --help)");
    if (!ok) return out;
  }
  // Fail() sets the message, and the comma then returns the whole result, since this function does
  // not return a bool.
  if (s.redisPrefix.empty()) return a.Fail("redis prefix", "empty"), out;
  if (s.privateCode.empty())
    error = "no private code: give --private-code, ZEN_SERVICES_PRIVATE_CODE or \"privateCode\" in the settings file";
  // Filled in last, because only now is it certain that no layer chose Redis or named a file.
  if (!s.redis && s.sqliteFile.empty()) s.sqliteFile = DefaultDataDir(env) / "leaderboard.sqlite";
  return out;
}

}  // namespace zen::services
