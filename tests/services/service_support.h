// Shared by the service tests: zen-services and a Redis server started on
// 127.0.0.1 by the test itself (any free port), stopped with it, and a
// small HTTP client for the service's JSON.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen::test {

inline constexpr const char* kTestCode = "test-private-code-7f3a";

// A port that was free a moment ago.
inline int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// Connections waiting in the kernel for 127.0.0.1:port's listener to accept
// them (-1 when nothing listens there).
inline int ListenQueueLength(int port) {
  std::ifstream in("/proc/net/tcp");
  char local[32];
  std::snprintf(local, sizeof local, "0100007F:%04X", port);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string slot, addr, remote, state, queues;
    if (!(f >> slot >> addr >> remote >> state >> queues) || addr != local || state != "0A") continue;
    return static_cast<int>(std::strtol(queues.c_str() + queues.find(':') + 1, nullptr, 16));
  }
  return -1;
}

inline bool PortAnswers(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// A child process with its output in a file; ended (SIGTERM, then waited
// for) with the object.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> argv, std::filesystem::path output, std::vector<std::string> env = {})
      : output_(std::move(output)) {
    pid_ = fork();
    if (pid_ == 0) {
      FILE* f = std::fopen(output_.c_str(), "w");
      if (f) {
        dup2(fileno(f), 1);
        dup2(fileno(f), 2);
      }
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Exit status after a SIGTERM (or -1 when it died otherwise).
  int Stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    kill(pid_, SIGCONT);  // a stopped process would never see the SIGTERM
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return status_;
  }
  std::string Output() const { return ReadFile(output_); }
  // Stops every thread of the process (returns once they are all stopped)
  // and lets them go on again.
  bool Pause() {
    if (pid_ <= 0 || kill(pid_, SIGSTOP) != 0) return false;
    int st = 0;
    return waitpid(pid_, &st, WUNTRACED) == pid_ && WIFSTOPPED(st);
  }
  void Resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
  }
  bool Running() const {
    if (pid_ <= 0) return false;
    int st = 0;
    return waitpid(pid_, &st, WNOHANG) == 0;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::filesystem::path output_;
};

// Waits (bounded) until the predicate holds.
template <class F>
bool WaitFor(F&& pred, int maxMillis = 10000) {
  for (int i = 0; i < maxMillis / 5; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pred();
}

class RedisServer {
 public:
  static bool Available() { return RunCommand("command -v redis-server").exitCode == 0; }

  explicit RedisServer(const std::filesystem::path& dir) : port_(FreePort()) {
    std::string exe = RunCommand("command -v redis-server").output;
    while (!exe.empty() && (exe.back() == '\n' || exe.back() == ' ')) exe.pop_back();
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{exe, "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "",
                                 "--appendonly", "no", "--dir", dir.string()},
        dir / "redis.log");
    ready_ = WaitFor([&] { return PortAnswers(port_); });
  }
  bool Ready() const { return ready_; }
  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int port_;
  std::unique_ptr<ChildProcess> process_;
  bool ready_ = false;
};

// zen-services on a free port of 127.0.0.1.
class ServiceProcess {
 public:
  ServiceProcess(const std::filesystem::path& dir, std::vector<std::string> storage,
                 std::vector<std::string> extra = {}, std::vector<std::string> env = {}) {
    static int counter = 0;
    log_ = dir / ("service-" + std::to_string(counter++) + ".log");
    std::vector<std::string> argv{BuiltProgram("zen-services"), "--listen", "127.0.0.1:0", "--private-code",
                                  kTestCode, "--rate-limit", "0"};
    argv.insert(argv.end(), storage.begin(), storage.end());
    argv.insert(argv.end(), extra.begin(), extra.end());
    process_ = std::make_unique<ChildProcess>(argv, log_, env);
    WaitFor([&] {
      std::string out = ReadFile(log_);
      size_t at = out.find("listening on 127.0.0.1:");
      if (at == std::string::npos) return !process_->Running();
      port_ = std::atoi(out.c_str() + at + std::strlen("listening on 127.0.0.1:"));
      return true;
    });
  }
  int Port() const { return port_; }
  bool Ready() const { return port_ > 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Log() const { return ReadFile(log_); }
  int Stop() { return process_->Stop(); }
  // A service that cannot run for a while.
  bool Pause() { return process_->Pause(); }
  void Resume() { process_->Resume(); }

 private:
  std::filesystem::path log_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

// The service's answers as status and JSON.
struct Answer {
  int status = 0;
  nlohmann::json body;
  std::string text;
};

class ServiceClient {
 public:
  explicit ServiceClient(int port) : client_("127.0.0.1", port) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(5);
  }
  Answer Get(const std::string& path) { return From(client_.Get(path.c_str())); }
  Answer Post(const std::string& path, const std::string& body, const std::string& code = kTestCode) {
    httplib::Headers h;
    if (!code.empty()) h.emplace("Authorization", "Bearer " + code);
    return From(client_.Post(path.c_str(), h, body, "application/json"));
  }
  // Claims the name and returns its token (empty when refused).
  std::string Claim(const std::string& name) {
    Answer a = Post("/v1/names", nlohmann::json{{"name", name}}.dump());
    return a.status == 201 ? a.body.value("token", "") : "";
  }
  Answer Submit(const std::string& name, int64_t score, const std::string& token) {
    return Post("/v1/scores", nlohmann::json{{"name", name}, {"score", score}, {"token", token}}.dump());
  }

 private:
  static Answer From(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.text = r->body;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
  }
  httplib::Client client_;
};

}  // namespace zen::test
