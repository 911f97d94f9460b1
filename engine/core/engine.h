// The engine context: owns the world, time, random generator, preferences,
// input, resources and the modules (physics, rendering, GUI, audio) that
// backends add, and runs frames in a fixed order:
//
//   pending scene load -> Start -> physics and contacts -> pointer events
//   -> Update -> timed sequences -> LateUpdate -> render -> GUI pass
//   -> end-of-frame destruction -> audio advances
//
// One engine is current at a time; the static facades (Time, Random, Prefs,
// Input, SceneManager, Resources, Log) reach it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace zen {

struct TimeState {
  double now = 0;            // game seconds at the start of this frame
  double runTime = 0;        // seconds of the run, paused stretches included
  float deltaTime = 0;       // seconds since the previous frame
  int64_t frame = 0;         // frames run so far
  float fixedDeltaTime = 1.0f / 60.0f;
};

class Scene;

namespace detail {
size_t NextStateTypeId();
template <class T>
size_t StateTypeId() {
  static const size_t id = NextStateTypeId();
  return id;
}
}  // namespace detail

// Backends and optional subsystems hook into the frame through modules.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void PreInput() {}                   // time has advanced; events may still be queued
  virtual void BeginFrame() {}                 // input state is ready
  virtual void BeforeSceneChange() {}          // the old scene still stands
  virtual void AfterSceneChange(Scene&) {}     // the new scene is built
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void PointerEvents() {}
  virtual void Render() {}
  virtual void BeginGui() {}
  virtual void EndGui() {}
  virtual void AfterDestroys(float /*dt*/) {}  // this frame's destroyed objects are gone
  virtual void EndFrame() {}
  virtual void OnPause(bool /*paused*/) {}
  // A frame of a paused run: the game stands still, this is all that runs
  // (what drives the run from outside, such as an input script, which may
  // resume it).
  virtual void WhilePaused() {}
  virtual void OnQuit() {}
};

struct EngineOptions {
  // Who the engine runs: the name shown to the player (window title, help,
  // recorded sessions) and the folder name of its data (also the command's
  // name in error lines and the log file's name). Set by the game.
  std::string appName = "Game";
  std::string dataFolderName = "game";
  // Where the preferences store and the log file live. Empty: nothing is
  // written to disk (tests that do not care).
  std::filesystem::path dataDir;
  // The log's folder (dataDir when empty), and the folders for settings a
  // player may edit and for what can be rebuilt at any time. Each is made
  // on first use by whoever writes there.
  std::filesystem::path logDir;
  std::filesystem::path configDir;
  std::filesystem::path cacheDir;
  std::optional<uint64_t> seed;   // from the OS when absent
  bool logToStderr = true;
  bool infoToStderr = true;  // false: only error lines on stderr
  bool logToFile = true;
  std::shared_ptr<Clock> clock;   // the system clock when absent
  Vec2 screenSize{480, 800};
  float fixedDeltaTime = 1.0f / 60.0f;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current();

  LogSink& log() { return log_; }
  Rng& rng() { return rng_; }
  uint64_t seed() const { return seed_; }
  PrefsStore& prefs() { return *prefs_; }
  InputState& input() { return input_; }
  World& world() { return *world_; }
  RoutineScheduler& routines() { return routines_; }
  TimeState& time() { return time_; }
  Clock& clock() { return *clock_; }
  void SetClock(std::shared_ptr<Clock> clock) { clock_ = std::move(clock); }
  SceneRegistry& scenes() { return scenes_; }
  ResourceRegistry& resources() { return resources_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  const EngineOptions& options() const { return options_; }
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  template <class T>
  T* AddModule(std::unique_ptr<T> module) {
    T* raw = module.get();
    modules_.push_back(std::move(module));
    return raw;
  }
  template <class T>
  T* GetModule() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // Per-engine state of the subsystems above the core and of the game
  // (instance lists, platform hooks, font metrics, caches): made on first
  // use, destroyed with the engine after its world and modules, so that two
  // engines in one process never share any of it.
  template <class T>
  T& State() {
    const size_t id = detail::StateTypeId<T>();
    if (id >= states_.size()) states_.resize(id + 1);
    if (!states_[id]) states_[id] = std::make_shared<T>();
    return *static_cast<T*>(states_[id].get());
  }
  template <class T>
  T* FindState() const {
    const size_t id = detail::StateTypeId<T>();
    return id < states_.size() ? static_cast<T*>(states_[id].get()) : nullptr;
  }

  // Runs one frame of `dt` seconds (the fixed step when dt < 0).
  void Step(float dt = -1);
  // Loads a registered scene at once (start-up and tests).
  bool LoadSceneNow(const std::string& name);

  // Application pause and resume: every behaviour hears it, then the store
  // is committed. While paused, Step lets no game time pass: no behaviour,
  // routine, physics step, sound or clock of the game moves until resumed.
  void Pause(bool paused);
  bool Paused() const { return paused_; }
  // Quit: quit callbacks, store committed, every object destroyed. Safe to
  // call twice; the engine runs no frames afterwards.
  void Quit();
  void RequestQuit() { quitRequested_ = true; }
  // A quit because the game cannot go on: the process ends with `code`.
  void RequestQuitWithError(int code) {
    quitRequested_ = true;
    if (exitCode_ == 0) exitCode_ = code;
  }
  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }
  bool HasQuit() const { return quit_; }
  // True while Step() runs; pause and quit may also arrive between frames.
  bool InFrame() const { return inFrame_; }

 private:
  void LoadPending();
  void AutoSave();
  // By index: a module may add another while the frame runs.
  template <class F>
  void ForEachModule(F&& fn) {
    for (size_t i = 0; i < modules_.size(); ++i) fn(*modules_[i]);
  }

  EngineOptions options_;
  Engine* previous_ = nullptr;
  LogSink log_;
  Rng rng_;
  uint64_t seed_ = 0;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<PrefsStore> prefs_;
  InputState input_;
  TimeState time_;
  SceneRegistry scenes_;
  ResourceRegistry resources_;
  RoutineScheduler routines_;
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<std::shared_ptr<void>> states_;
  Vec2 screenSize_;
  double lastAutoSave_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool quit_ = false;
  bool inFrame_ = false;
};

class Time {
 public:
  static float DeltaTime() { return Engine::Get().time().deltaTime; }
  static double Now() { return Engine::Get().time().now; }
  static int64_t FrameCount() { return Engine::Get().time().frame; }
  static float FixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
};

class Screen {
 public:
  static float Width() { return Engine::Get().ScreenSize().x; }
  static float Height() { return Engine::Get().ScreenSize().y; }
};

class Application {
 public:
  static void Quit() { Engine::Get().RequestQuit(); }
  // Ends the game because it cannot go on (a refused data file).
  static void QuitWithError(int code = 1) { Engine::Get().RequestQuitWithError(code); }
};

}  // namespace zen
