/*
 * Finds out whether a chosen host accepts a connection and passes the answer to Platform. The
 * probe is a module whose PreInput either looks at the running check or starts the next one, and
 * Report publishes the result. ParseProbeAddress builds the probe's settings from text and refuses
 * what could not form a proper address.
 */
#include "engine/run/reachability.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "engine/core/log.h"
#include "engine/run/platform.h"
#include "engine/web/web.h"

namespace zen {

namespace {

class ReachabilityProbe final : public EngineModule {
 public:
  ReachabilityProbe(Engine& engine, ReachabilityProbeDef def) : engine_(engine), def_(std::move(def)) {}

  void PreInput() override {
    if (check_) {
      // Only asks whether the check is done and never waits; an unfinished one also keeps a second
      // from starting.
      if (!check_->await_ready()) return;
      WebResponse r = check_->await_resume();
      check_.reset();
      Report(r.error.empty(), r.error);
    }
    const double now = engine_.time().now;
    // The interval runs from the start of a check, not its end: with 30 seconds, a check begun at
    // 0 that times out at 3 is followed by one at 30. started_ lets the first check begin at once.
    if (started_ && now - lastStart_ < def_.intervalSeconds) return;
    started_ = true;
    lastStart_ = now;
    WebRequest req;
    req.url = Str("http://", def_.host, ":", def_.port, "/");
    req.connectOnly = true;
    req.timeoutSeconds = def_.timeoutSeconds;
    check_.emplace(Web::Send(std::move(req)));
  }

 private:
  void Report(bool reachable, const std::string& why) {
    Platform::SetInternetReachable(reachable);
    // The platform's flag is set after every check, but only a change is logged. known_ makes the
    // first answer count as one even when it equals last_'s initial true.
    if (known_ && reachable == last_) return;
    known_ = true;
    last_ = reachable;
    if (reachable) Log::Info(Str("Internet reachable (", def_.host, ":", def_.port, " answered)"));
    else Log::Info(Str("Internet not reachable: ", def_.host, ":", def_.port, ": ", why));
  }

  Engine& engine_;
  ReachabilityProbeDef def_;
  std::optional<WebAwaiter> check_;
  bool started_ = false, known_ = false, last_ = true;
  double lastStart_ = 0;
};

bool HostCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

}  // namespace

std::optional<ReachabilityProbeDef> ParseProbeAddress(std::string_view text, std::string& why) {
  ReachabilityProbeDef def;
  std::string_view host, port;
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      why = "an IPv6 address is written [address]:port";
      return std::nullopt;
    }
    // The brackets stay in the host, as the URL needs them: "[::1]:443" gives "[::1]" and "443".
    host = text.substr(0, close + 1);
    port = text.substr(close + 2);
    if (host.size() < 3 || !std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        })) {
      why = "not an IPv6 address";
      return std::nullopt;
    }
  } else {
    // Splits at the last colon. An IPv6 address without brackets is then refused, since
    // HostCharacter allows no colon.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
      why = "expected host:port";
      return std::nullopt;
    }
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.empty() || host.size() > 253 || !std::all_of(host.begin(), host.end(), HostCharacter)) {
      why = "the host is not a name or an address";
      return std::nullopt;
    }
  }
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), def.port);
  // The whole text must be digits in range: "80x" stops early, "99999" is too large, and a number
  // too big for an int sets ec.
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || def.port < 1 || def.port > 65535) {
    why = "the port is not a number from 1 to 65535";
    return std::nullopt;
  }
  def.host = std::string(host);
  return def;
}

void InstallReachabilityProbe(Engine& engine, ReachabilityProbeDef def) {
  engine.AddModule(std::make_unique<ReachabilityProbe>(engine, std::move(def)));
}

}  // namespace zen
