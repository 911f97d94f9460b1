// The diagnostic log: plain progress lines and error lines, written to stderr
// and to a log file in the data folder. Tests capture the lines.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

// Where log lines go. One per engine; without an engine, lines go to stderr.
class LogSink {
 public:
  LogSink() = default;
  ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;

  // The previous run's file is kept as "<file>.1".
  bool OpenFile(const std::filesystem::path& file);
  void CloseFile();
  void SetStderr(bool on) { toStderr_ = on; }
  // Whether progress lines go to stderr too, or only errors (the file keeps all).
  void SetStderrInfo(bool on) { infoToStderr_ = on; }
  // Game time printed in front of file lines; set by the engine each frame.
  void SetClock(std::function<double()> now) { now_ = std::move(now); }

  void StartCapture() { capturing_ = true; captured_.clear(); }
  void StopCapture() { capturing_ = false; }
  const std::vector<LogLine>& Captured() const { return captured_; }
  bool Contains(std::string_view text) const;
  std::vector<std::string> CapturedTexts() const;

  void Write(LogLevel level, std::string_view text);

 private:
  std::mutex mutex_;
  FILE* file_ = nullptr;
  bool toStderr_ = true;
  bool infoToStderr_ = true;
  bool capturing_ = false;
  std::vector<LogLine> captured_;
  std::function<double()> now_;
};

// Joins its arguments with operator<< into one string.
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream os;
  (os << ... << args);
  return os.str();
}

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  template <class... Args>
  static void Infof(const Args&... args) { Info(Str(args...)); }
  template <class... Args>
  static void Errorf(const Args&... args) { Error(Str(args...)); }
};

}  // namespace zen
