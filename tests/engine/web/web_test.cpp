// Web requests awaited in routines, against a server on 127.0.0.1 in the
// test: bodies and statuses, posts with headers, no server, a body beyond
// the limit, and a request whose routine ends first.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/web/web.h"
#include "tests/engine/test_support.h"
#include "tests/services/service_support.h"

namespace zen::test {
namespace {

class Fetcher : public Behaviour {
 public:
  std::vector<WebResponse> answers;
  Routine Fetch(WebRequest r) { answers.push_back(co_await Web::Send(std::move(r))); }
};

class WebTest : public ::testing::Test {
 protected:
  WebTest() : engine(QuietOptions()) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("{\"error\":\"none\"}", "application/json");
    });
    server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 << 20, 'x'), "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Probe") + ":" + req.body, "text/plain");
    });
    // Answers only once the test is over: the transfer's time-out ends it.
    server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      WaitFor([this] { return released.load(); }, 20000);
      res.set_content("late", "text/plain");
    });
    server.set_keep_alive_timeout(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Stopping a server that has not started listening yet would not stop it.
    WaitFor([this] { return server.is_running(); });
    fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  }
  ~WebTest() override {
    released = true;
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  const WebResponse& Fetch(WebRequest r) {
    size_t before = fetcher->answers.size();
    fetcher->StartRoutine(fetcher->Fetch(std::move(r)));
    EXPECT_TRUE(WaitFor([&] {
      engine.Step();
      return fetcher->answers.size() > before;
    }));
    return fetcher->answers.back();
  }
  WebRequest GetOf(const std::string& url) {
    WebRequest r;
    r.url = url;
    return r;
  }

  Engine engine;
  std::atomic<bool> released{false};
  httplib::Server server;
  int port = 0;
  std::thread thread;
  Fetcher* fetcher = nullptr;
};

TEST_F(WebTest, BodiesStatusesAndErrors) {
  const WebResponse& ok = Fetch(GetOf(Url("/hello")));
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hi");

  const WebResponse& missing = Fetch(GetOf(Url("/missing")));
  EXPECT_EQ(missing.error, "HTTP 404");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "{\"error\":\"none\"}");

  const WebResponse& nobody = Fetch(GetOf("http://127.0.0.1:" + std::to_string(FreePort()) + "/"));
  EXPECT_NE(nobody.error, "");
  EXPECT_EQ(nobody.status, 0);

  const WebResponse& huge = Fetch(GetOf(Url("/huge")));
  EXPECT_EQ(huge.error, "the response is too large");

  // Only the web's own schemes are used, and plain http only to this
  // machine: the others are refused before anything is sent.
  EXPECT_NE(Fetch(GetOf("file:///etc/hostname")).error, "");
  for (const std::string& url :
       std::vector<std::string>{"http://192.0.2.1/", "http://127.0.0.1:" + std::to_string(port) + "@192.0.2.1/hello"}) {
    const WebResponse& refused = Fetch(GetOf(url));
    EXPECT_EQ(refused.error, "not sent: plain http is used only to this machine") << url;
    EXPECT_EQ(refused.status, 0);
  }
  EXPECT_EQ(Fetch(GetOf("http://localhost:" + std::to_string(port) + "/hello")).body, "hi");
}

TEST_F(WebTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
  WebRequest r = GetOf(Url("/silent"));
  r.timeoutSeconds = 0.3f;
  const WebResponse& late = Fetch(r);  // long before the server would answer
  EXPECT_NE(late.error, "");
  EXPECT_EQ(late.status, 0);
  EXPECT_EQ(late.body, "");
  EXPECT_EQ(Web::Pending(), 0u);
}

TEST_F(WebTest, PostsCarryTheirHeadersAndBody) {
  WebRequest r;
  r.method = "POST";
  r.url = Url("/echo");
  r.headers = {"X-Probe: yes", "Content-Type: application/json"};
  r.body = "{\"a\":1}";
  const WebResponse& echo = Fetch(r);
  EXPECT_EQ(echo.body, "yes:{\"a\":1}");
}

TEST_F(WebTest, ARequestWhoseRoutineEndedIsDropped) {
  fetcher->StartRoutine(fetcher->Fetch(GetOf(Url("/hello"))));
  EXPECT_EQ(Web::Pending(), 1u);
  fetcher->StopAllRoutines();
  engine.Step();
  engine.Step();
  EXPECT_EQ(Web::Pending(), 0u);
  EXPECT_TRUE(fetcher->answers.empty());
}

}  // namespace
}  // namespace zen::test
