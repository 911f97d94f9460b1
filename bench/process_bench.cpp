// The game as a player starts it: the whole process, headless, from its
// start to the slot machine's first frame (its exit), with an empty data
// folder (a first start: every picture rasterised) and a filled one (every
// later start). "drawn:1" also draws that frame (a screenshot), as a
// window does. The time is the wall time; the counters are the processor
// time and the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Run {
  bool ok = false;
  double wallSeconds = 0, cpuSeconds = 0, peakMiB = 0;
};

// VmHWM of a process, in MiB (0 when it cannot be read).
double PeakMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Runs the game once. Its peak is read as it exits (the kernel's count for
// a finished child starts at the size of the process that started it, so a
// traced exit is the only moment the game's own figure is there).
Run RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  bool optionsSet = false;
  while (wait4(pid, &status, 0, &usage) == pid) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    int deliver = 0;
    if (!optionsSet) {
      // The stop at exec: from now on, stop once more as it exits.
      ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
      optionsSet = true;
    } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      run.peakMiB = PeakMiB(pid);
    } else {
      deliver = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(deliver)));
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec * 1e-6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) == 1, drawn = state.range(1) == 1;
  const auto folder = std::filesystem::temp_directory_path() / ("zen-process-bench-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::vector<std::string> args = {ZEN_BINARY_DIR "/zenvarra", "--headless", "--data-dir", folder.string(),
                                   "--scene", "Marlowen", "--frames", "1"};
  if (drawn) args.insert(args.end(), {"--screenshot", (folder / "first.png").string()});
  if (warm) RunGame(args);
  std::vector<double> cpu, peak;
  for (auto _ : state) {
    if (!warm) {
      std::filesystem::remove_all(folder, ec);
    }
    const Run r = RunGame(args);
    if (!r.ok) {
      state.SkipWithError("the game did not run to its first frame");
      break;
    }
    state.SetIterationTime(r.wallSeconds);
    cpu.push_back(r.cpuSeconds);
    peak.push_back(r.peakMiB);
  }
  std::filesystem::remove_all(folder, ec);
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["cpu_ms"] = median(cpu) * 1e3;
  state.counters["peak_mib"] = median(peak);
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->ArgNames({"warm", "drawn"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
