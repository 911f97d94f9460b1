// Command-line options and the headless runner shared by the game
// executable and the tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"

namespace zen {

struct RunOptions {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  float dt = 1.0f / 60.0f;
  std::optional<uint64_t> seed;
  std::filesystem::path dataDir;  // empty: the desktop default
  std::string scene;              // empty: the start-up scene
  std::filesystem::path script;
  std::filesystem::path screenshot;
  std::filesystem::path record;
  bool dumpPrefs = false;
  bool verbose = false;  // progress lines on stderr too
  bool help = false;
};

// Returns the options, or the message for a bad command line.
std::variant<RunOptions, std::string> ParseRunOptions(const std::vector<std::string>& args);

// The desktop's folders for a game: $XDG_DATA_HOME/FOLDER (default
// ~/.local/share/FOLDER) for saved data, $XDG_STATE_HOME/FOLDER
// (~/.local/state/FOLDER) for logs, $XDG_CONFIG_HOME/FOLDER (~/.config/FOLDER)
// for settings, $XDG_CACHE_HOME/FOLDER (~/.cache/FOLDER) for caches.
enum class XdgKind { Data, State, Config, Cache };
std::filesystem::path XdgDir(XdgKind kind, const std::string& folderName);
inline std::filesystem::path DefaultDataDir(const std::string& folderName) {
  return XdgDir(XdgKind::Data, folderName);
}

// Prints every stored key as key<TAB>type<TAB>value, sorted by key.
int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out);

// Where a desktop window stands and whether it fills the screen.
struct WindowPlacement {
  int x = 0, y = 0;  // top left of the window's inside, desktop pixels
  int width = 0, height = 0;
  bool hasPosition = false;  // false: centred on the first display
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

// Where the game keeps its window's placement (the engine knows no keys):
// read once before the window opens (empty: never stored, or unusable),
// written when the player changes full screen and when the run ends.
struct WindowPlacementStore {
  std::function<std::optional<WindowPlacement>()> load;
  std::function<void(const WindowPlacement&)> save;
};

// What the game gives the runner.
struct GameSetup {
  std::string startScene;
  std::function<void(Engine&)> install;  // registers scenes, resources, modules
  std::string appName = "Game";          // see EngineOptions
  std::string dataFolderName = "game";
  // The desktop's name for the game: its menu entry and icon (empty: none).
  std::string appId;
  std::string about;                     // one line under the usage
  WindowPlacementStore window;           // none: every run opens the default window
};

// The --help text of a game's executable.
std::string RunHelpText(const GameSetup& setup);
// The data folder of a run: --data-dir, else the desktop default.
std::filesystem::path RunDataDir(const RunOptions& options, const GameSetup& setup);

// What a backend gives the runner to draw frames (null in a bare core build).
struct FrameSink {
  std::function<bool(const std::filesystem::path&)> screenshot;
  // Called once the engine exists, before the game installs itself: the
  // backend's font metrics, platform hooks and pixel scale go in here.
  std::function<void(Engine&)> prepare;
};

// Writes the run's last frame through the sink (logged when it cannot).
bool TakeFinalScreenshot(const std::filesystem::path& file, const FrameSink& sink);

// Takes the --screenshot when the run quits, before the world is cleared.
class FinalScreenshot final : public EngineModule {
 public:
  FinalScreenshot(std::filesystem::path file, FrameSink sink) : file_(std::move(file)), sink_(std::move(sink)) {}
  void OnQuit() override {
    if (!taken) ok = TakeFinalScreenshot(file_, sink_);
    taken = true;
  }
  bool taken = false;
  bool ok = true;

 private:
  std::filesystem::path file_;
  FrameSink sink_;
};

// Runs the game without a window for the given frames or seconds (or until
// a quit step); the run ends as a player's quit does. Returns the exit code.
int RunHeadless(const RunOptions& options, const GameSetup& setup, const FrameSink& sink = {});

// Shared by the headless and windowed runs: makes the engine, installs the
// game and the script, loads the first scene. Null (with the message
// logged) when the script or the scene is bad.
// The data folder belongs to one running copy of a game at a time: a
// second copy would overwrite the first one's progress. The lock is a file
// lock on FOLDER/<name>.lock, which the system releases when the process
// ends, however it ends.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(DataFolderLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& o) noexcept;
  ~DataFolderLock();
  // Makes the folder if needed and takes its lock; on failure `problem`
  // says what is wrong (a file in the way, no permission, already running).
  static DataFolderLock Take(const std::filesystem::path& folder, const std::string& name, std::string& problem);

 private:
  int fd_ = -1;
};

struct PreparedRun {
  DataFolderLock lock;
  std::unique_ptr<Engine> engine;
  class ScriptPlayer* player = nullptr;
};
std::optional<PreparedRun> PrepareRun(const RunOptions& options, const GameSetup& setup, const FrameSink& sink);

}  // namespace zen
