// zen-services: the maker's web endpoints and the online leaderboard.
// Settings come from a file, the environment and the command line (--help);
// it stops cleanly on SIGINT and SIGTERM.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/zen-services/redis_store.h"
#include "apps/zen-services/service.h"
#include "apps/zen-services/settings.h"
#include "apps/zen-services/sqlite_store.h"

using namespace zen::services;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedSettings parsed = ParseSettings(args, [](const char* name) { return std::getenv(name); });
  if (parsed.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zen-services: %s\n", parsed.error.c_str());
    return 2;
  }
  Settings settings = parsed.settings;

  // Signals go to one waiting thread; every other thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<BoardStore> store;
  try {
    if (settings.redis)
      store = std::make_unique<RedisStore>(settings.redisHost, settings.redisPort, settings.redisPrefix);
    else
      store = std::make_unique<SqliteStore>(settings.sqliteFile);
  } catch (const StoreError& e) {
    std::fprintf(stderr, "zen-services: %s\n", e.what.c_str());
    return 1;
  }
  const std::string where = settings.redis ? "redis " + settings.redisHost + ":" + std::to_string(settings.redisPort)
                                           : "sqlite " + settings.sqliteFile.string();

  Service service(settings, std::move(store), stdout);
  std::string error;
  if (!service.Bind(error)) {
    std::fprintf(stderr, "zen-services: %s\n", error.c_str());
    return 1;
  }
  std::printf("zen-services: listening on %s:%d (%s)\n", settings.host.c_str(), service.Port(), where.c_str());
  std::fflush(stdout);

  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    service.Stop();
  });
  // Request lines are buffered; they reach the log within a fifth of a second.
  std::atomic<bool> running{true};
  std::thread flusher([&] {
    while (running) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::fflush(stdout);
    }
  });
  service.Run();
  running = false;
  flusher.join();
  // Run() also ends when the server fails; wake the waiting thread then.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::printf("zen-services: stopped\n");
  return 0;
}
