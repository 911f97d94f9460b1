/*
 * Sets up the engine's services, drives frames through them and takes them down again. The
 * constructor makes the engine current first, because code it calls reaches it through static
 * access, and the destructor restores the previous engine last. Step hands control to the modules,
 * the world and the routine scheduler in a fixed order; pending scene loads and quit requests wait
 * for their set points in it. Changed preferences are saved about once a second, and also on pause
 * and quit.
 */
#include "engine/core/engine.h"

#include <atomic>
#include <cassert>
#include <random>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace zen {

namespace {
Engine* gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

size_t detail::NextStateTypeId() {
  // Ids are counted per process, not per engine, so a type has the same slot in the states_ of
  // every engine.
  static std::atomic<size_t> next{0};
  return next++;
}

Engine& Engine::Get() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  // Engines nest like a stack: an inner one must be destroyed before the one it replaced, or
  // gCurrent would end up pointing at the wrong engine.
  previous_ = gCurrent;
  gCurrent = this;
  screenSize_ = options_.screenSize;
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  log_.SetStderr(options_.logToStderr);
  log_.SetStderrInfo(options_.infoToStderr);
  log_.SetClock([this] { return time_.now; });
  if (options_.logDir.empty()) options_.logDir = options_.dataDir;
  if (options_.configDir.empty()) options_.configDir = options_.dataDir;
  if (options_.cacheDir.empty()) options_.cacheDir = options_.dataDir;
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    std::filesystem::create_directories(options_.logDir, ec);
    if (options_.logToFile && !log_.OpenFile(options_.logDir / (options_.dataFolderName + ".log")))
      Log::Error(Str("Cannot write the log file in ", options_.logDir.string(), "."));
  }
  // Each random_device draw is an unsigned int, so two are joined to fill the 64-bit seed.
  seed_ = options_.seed ? *options_.seed : (uint64_t{std::random_device{}()} << 32 | std::random_device{}());
  rng_.Seed(seed_);
  clock_ = options_.clock ? options_.clock : std::make_shared<SystemClock>();
  prefs_ = options_.dataDir.empty() ? std::make_unique<PrefsStore>()
                                    : std::make_unique<PrefsStore>(options_.dataDir / "prefs.sqlite");
  world_ = std::make_unique<World>();
}

Engine::~Engine() {
  if (!quit_) {
    // Torn down without a quit (tests): objects still get their callbacks.
    world_->Clear();
    prefs_->Save();
  }
  // The world goes before the scheduler, modules and states, so that destructors of its objects
  // can still use them.
  world_.reset();
  routines_.Clear();
  modules_.clear();
  states_.clear();
  gCurrent = previous_;
}

bool Engine::LoadSceneNow(const std::string& name) {
  const SceneRegistry::Builder* builder = scenes_.Find(name);
  if (!builder) {
    Log::Error(Str("Scene \"", name, "\" is not in the build; staying in \"", world_->ActiveScene().Name(), "\"."));
    return false;
  }
  ForEachModule([&](EngineModule& m) { m.BeforeSceneChange(); });
  // Every later line of the log belongs to this scene until the next one.
  Log::Info(Str("Scene: ", name));
  SceneRegistry::Builder build = *builder;  // a builder may register scenes
  world_->ReplaceScene(name, [&] { build(world_->ActiveScene()); });
  ForEachModule([&](EngineModule& m) { m.AfterSceneChange(world_->ActiveScene()); });
  return true;
}

void Engine::LoadPending() {
  if (auto name = scenes_.TakePending()) LoadSceneNow(*name);
}

void Engine::Step(float dt) {
  if (quit_) return;
  if (dt < 0) dt = time_.fixedDeltaTime;
  time_.runTime += dt;
  if (paused_) {
    // As a paused application gets no frames: only the modules that drive
    // the run from outside hear it, and one of them may resume it now.
    ForEachModule([&](EngineModule& m) { m.WhilePaused(); });
    if (quitRequested_) Quit();
    // If a module resumed the run just now, this same call goes on to a full frame.
    if (paused_ || quit_) return;
  }
  inFrame_ = true;
  time_.frame += 1;
  time_.deltaTime = dt;
  time_.now += dt;

  ForEachModule([&](EngineModule& m) { m.PreInput(); });
  input_.BeginFrame(screenSize_);
  ForEachModule([&](EngineModule& m) { m.BeginFrame(); });
  // A pending scene is swapped in here, before Start and Update run, so the world is not replaced
  // in the middle of their callbacks.
  LoadPending();
  world_->RunStart();
  ForEachModule([&](EngineModule& m) { m.PhysicsStep(dt); });
  ForEachModule([&](EngineModule& m) { m.PointerEvents(); });
  world_->RunUpdate();
  routines_.ResumeReady(time_.now, time_.frame);
  world_->RunLateUpdate();
  ForEachModule([&](EngineModule& m) { m.Render(); });
  ForEachModule([&](EngineModule& m) { m.BeginGui(); });
  world_->RunGui();
  ForEachModule([&](EngineModule& m) { m.EndGui(); });
  world_->ProcessDestroys(time_.now);
  ForEachModule([&](EngineModule& m) { m.AfterDestroys(dt); });
  AutoSave();
  ForEachModule([&](EngineModule& m) { m.EndFrame(); });
  inFrame_ = false;
  // A request made during the frame lets the remaining phases finish before the objects are
  // destroyed.
  if (quitRequested_) Quit();
}

void Engine::AutoSave() {
  if (!prefs_->HasUnsavedChanges()) {
    // Each clean frame moves the mark forward, so the second is counted from the last clean frame:
    // clean at 10.0 and changed afterwards, the store is saved in the first frame at or past 11.0.
    lastAutoSave_ = time_.now;
    return;
  }
  if (time_.now - lastAutoSave_ >= 1.0) {
    prefs_->Save();
    lastAutoSave_ = time_.now;
  }
}

void Engine::Pause(bool paused) {
  if (quit_ || paused == paused_) return;
  paused_ = paused;
  world_->ForEachBehaviour([&](Behaviour& b) {
    if (b.WasAwoken() && b.gameObject->ActiveInHierarchy()) b.OnApplicationPause(paused);
  });
  ForEachModule([&](EngineModule& m) { m.OnPause(paused); });
  prefs_->Save();
}

void Engine::Quit() {
  if (quit_) return;
  // Set before the callbacks, so that a Quit or Step called from one of them returns at once.
  quit_ = true;
  world_->ForEachBehaviour([&](Behaviour& b) {
    if (b.WasAwoken() && b.gameObject->ActiveInHierarchy()) b.OnApplicationQuit();
  });
  ForEachModule([&](EngineModule& m) { m.OnQuit(); });
  prefs_->Save();
  world_->Clear();
  prefs_->Save();  // OnDestroy may have written too
}

}  // namespace zen
