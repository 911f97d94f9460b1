// Internet reachability: the probe address as written in the settings, and
// the probe itself against a port of this machine that listens, then not.
#include "engine/run/reachability.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "engine/run/platform.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(Reachability, ProbeAddresses) {
  struct Case {
    const char* text;
    const char* host;  // null: refused
    int port;
    const char* why;
  } cases[] = {
      {"example.org:443", "example.org", 443, ""},
      {"10.0.0.1:53", "10.0.0.1", 53, ""},
      {"[2001:db8::1]:80", "[2001:db8::1]", 80, ""},
      {"example.org", nullptr, 0, "expected host:port"},
      {"example.org:0", nullptr, 0, "the port is not a number from 1 to 65535"},
      {"example.org:65536", nullptr, 0, "the port"},
      {"example.org:44x", nullptr, 0, "the port"},
      {":443", nullptr, 0, "the host"},
      {"exa mple.org:443", nullptr, 0, "the host"},
      {"a/b@c:443", nullptr, 0, "the host"},
      {"[2001:db8::1]80", nullptr, 0, "[address]:port"},
      {"[zz]:80", nullptr, 0, "not an IPv6 address"},
  };
  for (const Case& c : cases) {
    std::string why;
    auto def = ParseProbeAddress(c.text, why);
    ASSERT_EQ(def.has_value(), c.host != nullptr) << c.text;
    if (def) {
      EXPECT_EQ(def->host, c.host);
      EXPECT_EQ(def->port, c.port);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    }
  }
}

// A port on 127.0.0.1 that accepts connections until closed.
struct Listener {
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd, 8) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
  }
  ~Listener() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fd = -1;
  int port = 0;
};

// Steps frames until reachability reads `want` (bounded: the connection's
// own time-out ends every check well before).
bool StepUntil(Engine& engine, bool want) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    engine.Step();
    if (Platform::InternetReachable() == want) return true;
  }
  return false;
}

TEST(Reachability, TheProbeFollowsAHostThatAnswersAndStopsAnswering) {
  Listener listener;
  ASSERT_GT(listener.port, 0);
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  Platform::SetInternetReachable(false);
  InstallReachabilityProbe(engine, {"127.0.0.1", listener.port, 2.0f, 0.5f});
  ASSERT_TRUE(StepUntil(engine, true));
  EXPECT_TRUE(engine.log().Contains(Str("Internet reachable (127.0.0.1:", listener.port, " answered)")));
  listener.Close();
  ASSERT_TRUE(StepUntil(engine, false));
  EXPECT_TRUE(engine.log().Contains(Str("Internet not reachable: 127.0.0.1:", listener.port, ": ")));
  // Each change is logged once, not every check.
  for (int i = 0; i < 120; ++i) engine.Step();  // two more checks' worth of game time
  size_t lines = 0;
  for (const auto& l : engine.log().CapturedTexts()) lines += l.find("Internet not reachable") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace zen::test
