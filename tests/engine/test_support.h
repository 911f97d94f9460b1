// Shared by the engine tests: a quiet engine with a fixed seed, and a
// behaviour that writes what happens to it into a journal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen::test {

// Gives engine tests their common ground: options that keep the log off stderr and fix the seed, a
// behaviour that journals its callbacks, and a scratch folder. A test builds an Engine from the
// options and points a probe at a Journal. The lines then read "id.Callback" in the order the
// engine made the calls.
inline EngineOptions QuietOptions(std::filesystem::path dataDir = {}) {
  EngineOptions o;
  o.dataDir = std::move(dataDir);
  o.seed = 1234;
  o.logToStderr = false;
  return o;
}

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  void Clear() { lines.clear(); }
};

class Probe : public Behaviour {
 public:
  Journal* journal = nullptr;
  std::string id;
  // Each hook runs after its callback's own line is noted, so lines it adds come later.
  std::function<void(Probe&)> onStart, onUpdate, onAwake;
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); if (onStart) onStart(*this); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const std::string& what) {
    // With no journal set the note is dropped, so a probe can serve merely as an owner.
    if (journal) journal->Add(id + "." + what);
  }
};

// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("zen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    // Process ids can be reused, so leftovers under the same name are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static int& counter() {
    static int c = 0;
    return c;
  }
  std::filesystem::path path_;
};

}  // namespace zen::test
