/*
 * Takes a game from its command line to an exit code. ParseRunOptions checks the arguments,
 * PrepareRun builds an engine with its modules and first scene, and RunHeadless steps it until a
 * limit, the end of the script or a quit. PrepareRun reads the script before it touches the data
 * folder, and locks that folder before the engine exists; the lock then travels with the engine in
 * PreparedRun. DumpPrefs stands apart and reads the store without an engine or the lock.
 */
#include "engine/run/runner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/run/notifications.h"
#include "engine/run/presentation.h"
#include "engine/run/script.h"

namespace zen {

// This text is written by hand, apart from ParseRunOptions, so an option or a default changed
// there must be changed here too.
std::string RunHelpText(const GameSetup& setup) {
  std::string head = "Usage: " + setup.dataFolderName + " [options]\n\n";
  if (!setup.about.empty()) head += setup.about + "\n\n";
  return head + R"(  --headless          run without a window (tests, tools, servers)
  --frames N          stop after N frames (headless)
  --seconds S         stop after S seconds of game time (headless)
  --dt SECONDS        fixed time step of a headless frame (default 1/60)
  --seed N            seed the random generator, so that a run can be replayed
  --data-dir DIR      keep the preferences store and the log in DIR
  --scene NAME        start at scene NAME instead of the start-up scene
  --script FILE       drive the run with an input script
  --record FILE       write this session's input as a script
  --screenshot FILE   write the last frame of the run as a PNG
  --dump-prefs        print every stored key (key, type, value) and exit
  --verbose           print the log's progress lines too, not only errors
  --help              show this text

An input script has one step a line: "at SECONDS ACTION ARGS", where ACTION
is press X Y, release, move X Y, tap X Y, key NAME, type TEXT,
screenshot FILE, pause, resume or quit; X Y are in the 480 x 800 frame with
the origin at the top left, and '#' starts a comment.
)";
}

namespace {

// The whole text must be the number: "", "12x", " 5" and values that overflow T all give false. An
// unsigned T also refuses a minus sign, so --seed -1 is an error rather than a huge seed.
template <class T>
bool ParseInt(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan". A NaN would slip through the callers' range checks,
  // because every comparison with it is false.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

namespace {
// Together with kMinStep this bounds the frame count RunHeadless computes: 1e7 seconds in steps of
// 1e-4 are 1e11 frames, which an int64_t holds easily.
constexpr double kMaxRunSeconds = 1e7;  // about 115 days of game time
constexpr double kMinStep = 1e-4;
// 16 MiB, a figure PrepareRun's error message repeats in words.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;
}  // namespace

// The string alternative is an error message, and the first bad argument ends the parse. An option
// given twice keeps its last value.
std::variant<RunOptions, std::string> ParseRunOptions(const std::vector<std::string>& args) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so "--seconds -1"
    // reaches the range check instead of being read as an unknown option.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (a == "--frames") {
      int64_t n;
      if (!value(v) || !ParseInt(v, n) || n < 0) return "--frames needs a whole number of frames";
      o.frames = n;
    } else if (a == "--seconds") {
      double s;
      // A limit the run cannot reach is refused rather than taken as none.
      if (!value(v) || !ParseDouble(v, s) || s < 0 || s > kMaxRunSeconds)
        return "--seconds needs a number of seconds (0 to " + std::to_string(static_cast<int64_t>(kMaxRunSeconds)) + ")";
      o.seconds = s;
    } else if (a == "--dt") {
      double s;
      // Steps too small for game time to move would never end a run.
      if (!value(v) || !ParseDouble(v, s) || s < kMinStep || s > 1)
        return "--dt needs a time step in seconds (0.0001 to 1)";
      o.dt = static_cast<float>(s);
    } else if (a == "--seed") {
      uint64_t n;
      if (!value(v) || !ParseInt(v, n)) return "--seed needs a whole number";
      o.seed = n;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      o.dataDir = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return "--scene needs a scene name";
      o.scene = v;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return "--script needs a file";
      o.script = v;
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return "--record needs a file";
      o.record = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return "--screenshot needs a file";
      o.screenshot = v;
    } else {
      return "unknown option \"" + a + "\" (see --help)";
    }
  }
  // Checked after the loop, so the order of the two does not matter. What counts is that they were
  // given, so --frames 0 is a limit too.
  if (o.frames && o.seconds) return "give --frames or --seconds, not both";
  return o;
}

// Tries the variable, then the home folder, then the current folder. For State and the name "game"
// that is $XDG_STATE_HOME/game, then $HOME/.local/state/game, then game-state in the current
// folder.
std::filesystem::path XdgDir(XdgKind kind, const std::string& folderName) {
  struct Place {
    const char* variable;
    const char* underHome;
    const char* fallback;
  };
  static constexpr Place kPlaces[] = {{"XDG_DATA_HOME", ".local/share", "-data"},
                                      {"XDG_STATE_HOME", ".local/state", "-state"},
                                      {"XDG_CONFIG_HOME", ".config", "-config"},
                                      {"XDG_CACHE_HOME", ".cache", "-cache"}};
  // The enum's number picks the row, so the rows must stay in the order of XdgKind.
  const Place& p = kPlaces[static_cast<int>(kind)];
  // The desktop's base-directory rules ignore relative paths.
  if (const char* x = std::getenv(p.variable); x && *x == '/') return std::filesystem::path(x) / folderName;
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / p.underHome / folderName;
  return std::filesystem::current_path() / (folderName + p.fallback);
}

// For tests that move the wall clock or kill the game: ZEN_TEST_CLOCK=S
// (whole seconds since 1970 UTC) starts the clock at S in UTC and runs it
// with game time, so a run and its replay see the same times; a restart
// with a later S is a restart hours later. ZEN_TEST_PREFS_JOURNAL=FILE
// appends every commit of the store to FILE. Both are read here only.
namespace {
class GameTimeClock final : public Clock {
 public:
  explicit GameTimeClock(int64_t startMicros) : start_(startMicros) {}
  // Set by PrepareRun once the engine exists, as the clock has to be made first to go into the
  // engine's options. Until then the time stands at the start value.
  Engine* engine = nullptr;
  int64_t UtcNowMicros() const override {
    return start_ + (engine ? std::llround(engine->time().now * 1e6) : 0);
  }
  int32_t UtcOffsetSeconds(int64_t) const override { return 0; }

 private:
  int64_t start_;
};

// The test clock's start, or nullopt with a message for a value that is not
// a plain whole number of seconds from 1970 to 9999.
std::optional<int64_t> TestClockStart(const char* text, std::string& problem) {
  int64_t seconds = 0;
  const char* end = text + std::strlen(text);
  auto r = std::from_chars(text, end, seconds);
  if (r.ec != std::errc() || r.ptr != end || seconds < 0 || seconds > 253'402'300'799) {
    problem = Str("ZEN_TEST_CLOCK: expected whole seconds since 1970, got \"", text, "\"");
    return std::nullopt;
  }
  // Cannot overflow: the largest accepted value gives about 2.5e17, and an int64_t reaches 9.2e18.
  return seconds * 1'000'000;
}
}  // namespace

// PrepareRun uses this both for the lock and for the engine, so the folder that is locked is the
// one the run writes to.
std::filesystem::path RunDataDir(const RunOptions& options, const GameSetup& setup) {
  return options.dataDir.empty() ? DefaultDataDir(setup.dataFolderName) : options.dataDir;
}

int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out) {
  std::filesystem::path file = dataDir / "prefs.sqlite";
  if (!std::filesystem::exists(file)) return 0;  // nothing stored yet
  // A diagnostic: never creates, changes or moves the file.
  PrefsStore store(file, PrefsStore::Access::ReadOnly);
  // Problems go to the error stream and exit code 1, so the dump in out holds nothing but entries.
  if (store.GetState() != PrefsStore::State::Ok) {
    std::cerr << "error: cannot read " << file.string() << " ("
              << (store.GetState() == PrefsStore::State::Damaged ? "damaged: " : "") << store.Problem()
              << "); the file is left as it is\n";
    return 1;
  }
  // One entry per line: tabs, line breaks and backslashes are escaped.
  for (const auto& e : store.Entries()) {
    out << DumpLine(e);
    out << '\n';
  }
  return 0;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& o) noexcept {
  if (this != &o) {
    // The lock already held is given up before the other is taken over. The source is left with
    // -1, so its destructor does not close the descriptor now owned here.
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor releases the flock, and the system does the same when the process dies,
  // so a killed game leaves nothing locked. The file itself stays; its mere presence does not mean
  // that a game is running.
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder, const std::string& name,
                                    std::string& problem) {
  DataFolderLock lock;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Judged by whether the folder is there now, not by what create_directories returned, which is
  // false for a folder that already existed.
  if (!std::filesystem::is_directory(folder, ec)) {
    problem = Str("the data folder ", folder.string(), " cannot be used: ",
                  std::filesystem::exists(folder) ? "it is not a folder" : (ec ? ec.message() : "it cannot be made"),
                  " (see --data-dir)");
    return lock;
  }
  const std::filesystem::path file = folder / (name + ".lock");
  // O_CLOEXEC keeps the descriptor out of programs the game starts; one that inherited it would
  // hold the lock after the game had ended.
  lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.fd_ < 0) {
    problem = Str("the data folder ", folder.string(), " cannot be written: ", std::strerror(errno),
                  " (see --data-dir)");
    return lock;
  }
  // LOCK_NB makes a second copy fail at once with EWOULDBLOCK instead of waiting for the first to
  // end.
  if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    // The message is put together before the close, which may overwrite errno.
    problem = errno == EWOULDBLOCK
                  ? Str("the game is already running with the data folder ", folder.string(),
                        "; close it first, or give this copy another --data-dir")
                  : Str("cannot lock the data folder ", folder.string(), ": ", std::strerror(errno));
    ::close(lock.fd_);
    // Without this the destructor would close the same number again, which by then may belong to
    // another file.
    lock.fd_ = -1;
  }
  return lock;
}

// On failure the reason has been printed or logged and the result is nullopt; RunHeadless turns
// that into exit code 2.
std::optional<PreparedRun> PrepareRun(const RunOptions& options, const GameSetup& setup, const FrameSink& sink) {
  std::vector<ScriptStep> steps;
  if (!options.script.empty()) {
    std::error_code ec;
    const auto status = std::filesystem::status(options.script, ec);
    // Checked before opening, because opening a named pipe would block until something wrote to
    // it. Links are followed, so a link to a regular file is accepted.
    if (!std::filesystem::is_regular_file(status)) {
      std::cerr << "error: the script " << options.script.string() << " is not a file\n";
      return std::nullopt;
    }
    // When the size cannot be read, file_size returns the largest uintmax_t, so that case is
    // refused here as well.
    if (std::filesystem::file_size(options.script, ec) > kMaxScriptBytes) {
      std::cerr << "error: the script " << options.script.string() << " is larger than 16 MiB\n";
      return std::nullopt;
    }
    std::ifstream in(options.script);
    if (!in) {
      std::cerr << "error: cannot read the script " << options.script.string() << "\n";
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseScript(text.str());
    if (auto* err = std::get_if<ScriptParseError>(&parsed)) {
      std::cerr << "error: " << err->ToString(options.script.string()) << "\n";
      return std::nullopt;
    }
    steps = std::move(std::get<std::vector<ScriptStep>>(parsed));
    // With no steps no ScriptPlayer is added below, so RunHeadless would have neither a frame
    // limit nor a player that finishes.
    if (steps.empty() && !options.frames && !options.seconds && options.headless) {
      std::cerr << "error: the script " << options.script.string()
                << " has no steps, so nothing would end the run; give --frames or --seconds\n";
      return std::nullopt;
    }
  }

  std::string problem;
  DataFolderLock lock = DataFolderLock::Take(RunDataDir(options, setup), setup.dataFolderName, problem);
  // An empty problem is the sign of success; Take sets it on each path where it returns without
  // the lock.
  if (!problem.empty()) {
    std::cerr << setup.dataFolderName << ": " << problem << "\n";
    return std::nullopt;
  }

  EngineOptions eo;
  eo.appName = setup.appName;
  eo.dataFolderName = setup.dataFolderName;
  eo.dataDir = RunDataDir(options, setup);
  // --data-dir keeps everything of a run in one folder (tests, tools);
  // otherwise each kind goes where the desktop expects it.
  if (options.dataDir.empty()) {
    eo.logDir = XdgDir(XdgKind::State, setup.dataFolderName);
    eo.configDir = XdgDir(XdgKind::Config, setup.dataFolderName);
    eo.cacheDir = XdgDir(XdgKind::Cache, setup.dataFolderName);
  }
  eo.seed = options.seed;
  eo.fixedDeltaTime = options.dt;
  eo.infoToStderr = options.verbose;
  std::shared_ptr<GameTimeClock> testClock;
  if (const char* c = std::getenv("ZEN_TEST_CLOCK"); c && *c) {
    std::string why;
    auto start = TestClockStart(c, why);
    if (!start) {
      std::cerr << "error: " << why << "\n";
      return std::nullopt;
    }
    testClock = std::make_shared<GameTimeClock>(*start);
    eo.clock = testClock;
  }
  PreparedRun run;
  // From here on the lock belongs to run, so a later return of nullopt also gives the folder free
  // again.
  run.lock = std::move(lock);
  run.engine = std::make_unique<Engine>(eo);
  Engine& engine = *run.engine;
  if (testClock) testClock->engine = &engine;
  // Set before any module or the game is installed, so that commits they make at start-up are in
  // the journal.
  if (const char* j = std::getenv("ZEN_TEST_PREFS_JOURNAL"); j && *j) engine.prefs().SetCommitJournal(j);
  // The widget UI and the GUI are part of every run; backends the game
  // installs come after them, so their lists are ready when they draw.
  InstallPresentation(engine);
  if (sink.prepare) sink.prepare(engine);
  if (setup.install) setup.install(engine);
  // A notification that fell due while the game was closed shows with the
  // first frame.
  LocalNotifications::Load(engine);
  // The engine owns the player and run.player only points to it; it is not set when there are no
  // steps.
  if (!steps.empty()) run.player = engine.AddModule(std::make_unique<ScriptPlayer>(engine, steps, sink.screenshot));
  if (!options.record.empty()) {
    auto* rec = engine.AddModule(std::make_unique<SessionRecorder>(engine, options.record));
    if (!rec->Ok()) {
      Log::Error(Str("Cannot write the session record ", options.record.string(), "."));
      return std::nullopt;
    }
  }
  if (!options.screenshot.empty()) {
    // A run that ends with a quit step: the last frame is taken before the
    // quit clears the world.
    engine.AddModule(std::make_unique<FinalScreenshot>(options.screenshot, sink));
  }
  std::string first = options.scene.empty() ? setup.startScene : options.scene;
  // A wrong name is refused here, with the list of scenes that exist, before a single frame has
  // run.
  if (!engine.scenes().Has(first)) {
    Log::Error(Str("Scene \"", first, "\" is not in the build. Scenes: ", [&] {
      std::string all;
      for (auto& n : engine.scenes().Names()) all += (all.empty() ? "" : ", ") + n;
      return all;
    }()));
    return std::nullopt;
  }
  engine.scenes().RequestLoad(first, "");
  return run;
}

// Logs the reason itself, whether there is no renderer or the write failed, so a caller needs only
// the result.
bool TakeFinalScreenshot(const std::filesystem::path& file, const FrameSink& sink) {
  if (!sink.screenshot) {
    Log::Error("--screenshot needs a renderer; this build draws nothing.");
    return false;
  }
  if (!sink.screenshot(file)) {
    Log::Error(Str("Cannot write screenshot ", file.string(), "."));
    return false;
  }
  return true;
}

int RunHeadless(const RunOptions& options, const GameSetup& setup, const FrameSink& sink) {
  // Refused before PrepareRun, so a command that could never end creates no folder and takes no
  // lock.
  if (!options.frames && !options.seconds && options.script.empty()) {
    std::cerr << "error: a headless run needs --frames, --seconds or --script to end\n";
    return 2;
  }
  auto prepared = PrepareRun(options, setup, sink);
  if (!prepared) return 2;
  Engine& engine = *prepared->engine;
  // -1 means no limit: the loop then runs until the script finishes or the engine quits.
  int64_t frames = -1;
  if (options.frames) frames = *options.frames;
  // A part step counts as a whole one: 1 second at 0.4 is 2.5 steps and gives 3 frames. The small
  // subtraction absorbs rounding: for 7 seconds at 0.7 the step is stored as a float just under
  // 0.7, the quotient can land just above 10, and the result is still 10 frames, not 11.
  if (options.seconds) frames = static_cast<int64_t>(std::ceil(*options.seconds / options.dt - 1e-6));
  for (int64_t f = 0; (frames < 0 || f < frames) && !engine.HasQuit(); ++f) {
    engine.Step(options.dt);
    // A quit that was requested but has not happened yet keeps the loop going, so that a further
    // Step can carry it out. With a frame or time limit a finished script does not end the run
    // early.
    if (frames < 0 && prepared->player && prepared->player->Finished() && !engine.QuitRequested() &&
        !engine.HasQuit()) {
      // Without a limit the run ends when the script has nothing more to do.
      break;
    }
  }
  bool ok = !(prepared->player && prepared->player->Failed());
  engine.Quit();  // takes the --screenshot first
  // Can only be read after Quit, during which the picture is taken.
  if (auto* shot = engine.GetModule<FinalScreenshot>(); shot && !shot->ok) ok = false;
  // An exit code the game set itself wins over the 1 for a failed script or screenshot.
  if (engine.ExitCode() != 0) return engine.ExitCode();
  return ok ? 0 : 1;
}

}  // namespace zen
