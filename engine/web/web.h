// Web requests awaited inside timed sequences:
//
//   Routine Load() {
//     WebResponse r = co_await Web::Get("example.org/config");
//     if (r.error.empty()) Use(r.body);
//   }
//
// Transfers run on the engine's thread: one multi-transfer handle of the
// web module is polled once per frame, so no thread of the game waits.
// Addresses without a scheme get "https://"; https checks the server's
// certificate and name, plain http goes only to this machine (127.0.0.0/8,
// ::1, localhost: tests and local development), nothing else is used.
// Redirects are not followed, every transfer has a bounded time-out and a
// bounded body. A request whose routine has ended is dropped.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace zen {

struct WebResponse {
  // Empty on success. Otherwise why it failed: the transfer's own message,
  // or "HTTP <status>" when the server answered with a status of 400 or more
  // (the body is kept then).
  std::string error;
  int status = 0;  // 0 when no answer came
  std::string body;
};

struct WebRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  float timeoutSeconds = 10;
  // Only opens the connection (no request is sent), within the time-out,
  // never through a proxy: a check that the host can be reached.
  bool connectOnly = false;
};

namespace detail {
struct WebTransfer {
  WebRequest request;
  WebResponse response;
  bool done = false;
};
}  // namespace detail

class WebAwaiter : public WaitBase {
 public:
  explicit WebAwaiter(std::shared_ptr<detail::WebTransfer> t) : transfer_(std::move(t)) {}
  bool await_ready() const { return transfer_->done; }
  void await_suspend(Routine::Handle h) const;
  WebResponse await_resume() const { return std::move(transfer_->response); }

 private:
  std::shared_ptr<detail::WebTransfer> transfer_;
};

class Web {
 public:
  static WebAwaiter Get(std::string url);
  static WebAwaiter Send(WebRequest request);
  // Percent-encodes everything but letters, digits and "-._~", for a path
  // segment or a query value.
  static std::string Escape(std::string_view text);
  // Whether a request to `url` would be sent: https (or no scheme), or http
  // to this machine, read as the transfer itself reads the address (so a
  // "user@host" part or an odd port cannot pass another host off as local).
  static bool UsableUrl(std::string_view url);
  // Transfers still running (tests, and the quit path).
  static size_t Pending();
};

}  // namespace zen
