// Input scripts: timed steps that drive a run, one per line,
//
//   at SECONDS ACTION ARGS...      # a comment
//
// with ACTION one of: press X Y, release [X Y], move X Y, tap X Y (press,
// then release one frame later), key NAME, type TEXT, screenshot FILE,
// pause, resume, quit. SECONDS is the run's time (a paused stretch counts,
// though the game stands still in it); positions are in the 480 x 800
// reference frame with the origin at the top left. A recorded session is
// written in the same form, so it replays exactly with the same seed.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"

namespace zen {

struct ScriptStep {
  enum class Action { Press, Release, Move, Tap, Key, Type, Screenshot, Pause, Resume, Quit };
  double at = 0;
  Action action = Action::Quit;
  Vec2 position;
  bool hasPosition = false;
  KeyCode key = KeyCode::None;
  std::string text;  // typed text or screenshot file
  int line = 0;
};

struct ScriptParseError {
  int line = 0;
  std::string message;
  std::string ToString(const std::string& file) const;
};

// Parses a whole script; the first bad line is reported.
std::variant<std::vector<ScriptStep>, ScriptParseError> ParseScript(const std::string& text);
std::string FormatStep(const ScriptStep& step);

// Reference frame of script positions.
inline constexpr Vec2 kReferenceSize{480, 800};

// Plays a script into the engine, frame by frame.
class ScriptPlayer final : public EngineModule {
 public:
  using Screenshotter = std::function<bool(const std::filesystem::path&)>;
  ScriptPlayer(Engine& engine, std::vector<ScriptStep> steps, Screenshotter shot)
      : engine_(engine), steps_(std::move(steps)), shot_(std::move(shot)) {}
  void PreInput() override;
  void EndFrame() override;
  void WhilePaused() override;
  bool Finished() const { return next_ >= steps_.size() && !releasePending_ && !keyUpPending_; }
  bool Failed() const { return failed_; }

 private:
  Engine& engine_;
  std::vector<ScriptStep> steps_;
  Screenshotter shot_;
  size_t next_ = 0;
  std::vector<std::filesystem::path> shotsDue_;
  bool releasePending_ = false;
  Vec2 releaseAt_;
  bool keyUpPending_ = false;
  std::vector<KeyCode> keysToRelease_;
  Vec2 lastPointer_;
  bool failed_ = false;
};

// Writes the input of a run as a script.
class SessionRecorder final : public EngineModule {
 public:
  SessionRecorder(Engine& engine, const std::filesystem::path& file);
  ~SessionRecorder() override;
  bool Ok() const { return static_cast<bool>(out_); }
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  void Write(const std::string& line);
  Engine& engine_;
  std::ofstream out_;
};

}  // namespace zen
