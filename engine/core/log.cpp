/*
 * Sends each log line to the current engine's sink, which may pass it to a capture list, stderr
 * and a file, or straight to stderr when there is no engine. One mutex covers writing, opening and
 * closing, so a line cannot reach a file that is being closed.
 */
#include "engine/core/log.h"

#include <system_error>

#include "engine/core/engine.h"

namespace zen {

LogSink::~LogSink() { CloseFile(); }

bool LogSink::OpenFile(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::filesystem::path old = file;
    old += ".1";
    // The error_code overload reports failure without throwing, so logging still starts when the
    // old file cannot be renamed.
    std::filesystem::rename(file, old, ec);
  }
  file_ = std::fopen(file.c_str(), "w");
  return file_ != nullptr;
}

void LogSink::CloseFile() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool LogSink::Contains(std::string_view text) const {
  for (const auto& l : captured_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> LogSink::CapturedTexts() const {
  std::vector<std::string> out;
  out.reserve(captured_.size());
  for (const auto& l : captured_) out.push_back(l.text);
  return out;
}

// The clock runs while the mutex is held, so it must not log to this sink itself.
void LogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (capturing_) captured_.push_back({level, std::string(text)});
  const char* tag = level == LogLevel::Error ? "error: " : "";
  if (toStderr_ && (level == LogLevel::Error || infoToStderr_)) {
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  if (file_) {
    double t = now_ ? now_() : 0.0;
    // Time 12.5 prints as "[   12.500]". The explicit length is needed because a string_view may
    // lack a terminating zero.
    std::fprintf(file_, "[%9.3f] %s%.*s\n", t, tag, static_cast<int>(text.size()), text.data());
    // Flushing after each line hands it to the system at once, so it is not lost if the process
    // crashes.
    std::fflush(file_);
  }
}

namespace {
void WriteLine(LogLevel level, std::string_view text) {
  if (Engine* e = Engine::Current()) {
    e->log().Write(level, text);
  } else {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
  }
}
}  // namespace

void Log::Info(std::string_view text) { WriteLine(LogLevel::Info, text); }
void Log::Error(std::string_view text) { WriteLine(LogLevel::Error, text); }

}  // namespace zen
