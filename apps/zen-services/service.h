// The HTTP service: routes, body and name checks, the writers' code, the
// per-client rate limit and one log line per request (method, path, status,
// time; never a code or a token).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "apps/zen-services/board_store.h"
#include "apps/zen-services/settings.h"

namespace httplib {
class Server;
}

namespace zen::services {

class RateLimiter;

class Service {
 public:
  // Connections the kernel may hold for the service before it accepts them.
  static constexpr int kListenQueue = 1024;

  Service(Settings settings, std::unique_ptr<BoardStore> store, std::FILE* log);
  ~Service();

  // Binds the address; false (with the reason in `error`) when it cannot.
  bool Bind(std::string& error);
  int Port() const { return port_; }
  // Serves until Stop().
  void Run();
  void Stop();

 private:
  void Routes();
  void LogLine(const std::string& line);

  Settings settings_;
  std::unique_ptr<BoardStore> store_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<RateLimiter> limiter_;
  std::FILE* log_;
  int port_ = 0;
  int listenSocket_ = -1;
};

}  // namespace zen::services
