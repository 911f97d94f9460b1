// Whole runs: the command line, the headless runner and determinism.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/run/platform.h"
#include "engine/run/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/run/script.h"
#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen::test {
namespace {



// Tests runs at two levels: engines and RunHeadless inside this process, and the built game as a
// separate program judged by its exit code, its output and the files it leaves. The in-process
// runs use a small scene whose random draws depend on the seed and on when taps arrive, so equal
// logs and stores mean equal runs. Most tests give each run a fresh temporary data folder, since
// stored values would carry over to the next.
const std::string kGame = BuiltProgram("zenvarra");

// Returns the output and puts the exit code in *exitCode, so a failing check can print what the
// program said.
std::string RunCommand(const std::string& cmd, int* exitCode) {
  // The test:: prefix is needed: this function hides the shared helper of the same name.
  CommandResult r = test::RunCommand(cmd);
  *exitCode = r.exitCode;
  return r.output;
}

// A scene that turns taps into random draws, log lines and stored values.
class Tapper : public Behaviour {
 public:
  int taps = 0;
  // Draws a number only on a press, so a tap that is lost, doubled or out of order changes the
  // following draws, the log and the stored values.
  void Update() override {
    if (!Input::GetMouseButtonDown()) return;
    int draw = Random::Range(0, 1000000);
    ++taps;
    Log::Info(Str("tap ", taps, " at ", Input::PointerPosition(), " drew ", draw));
    Prefs::SetInt("draw" + std::to_string(taps), draw);
  }
  // Stored only when the game quits in the ordinary way, so the count in the store also shows that
  // the run ended properly.
  void OnApplicationQuit() override { Prefs::SetInt("taps", taps); }
};

GameSetup TapperSetup() {
  GameSetup setup{"tapper", [](Engine& e) {
                    e.scenes().Register("tapper", [](Scene&) { GameObject::Create("t")->AddComponent<Tapper>(); });
                  }};
  // Unlike the folder name on purpose: this one heads a recorded session, while the folder name
  // appears in the log's file name and the usage line.
  setup.appName = "Tapper Deluxe";
  setup.dataFolderName = "tapper";
  return setup;
}

// Tests keep one engine alive inside another: nothing set in one may show
// in the other.
TEST(Run, TwoEnginesInOneProcessShareNoState) {
  struct WideMetrics : FontMetrics {
    // A width no real font gives for one small letter, so it is plain whose metrics answered.
    Vec2 Measure(const std::string&, float, bool, const std::string&) const override { return {999, 1}; }
  };
  Engine outer(QuietOptions());
  bool outerScreen = false;
  Platform::SetScreenSaverControl([&](bool on) { outerScreen = on; });
  FontMetrics::Install(outer, std::make_shared<WideMetrics>());
  GameObject::Create("outer-canvas")->AddComponent<Canvas>();
  {
    // The newest engine is the one the static calls reach. It must start with its own metrics, no
    // canvases and no screen control, whatever the outer one has.
    Engine inner(QuietOptions());
    EXPECT_LT(FontMetrics::Current().Measure("DejaVuSans", 10, false, "a").x, 999);
    EXPECT_TRUE(Canvas::All().empty());
    Platform::SetKeepScreenOn(true);
    EXPECT_FALSE(outerScreen);
    EXPECT_FALSE(Platform::OpenURL("https://example.org/"));  // no opener here
  }
  // The inner engine is gone and the calls reach the outer one again, which never had this set.
  EXPECT_FALSE(Platform::KeepScreenOn());
  EXPECT_EQ(FontMetrics::Current().Measure("DejaVuSans", 10, false, "a").x, 999);
  ASSERT_EQ(Canvas::All().size(), 1u);
  // The outer engine's own control must still be attached and get the call.
  Platform::SetKeepScreenOn(true);
  EXPECT_TRUE(outerScreen);
}

TEST(Run, FullScreenGoesThroughTheWindowsControlAndKeepsWhatItRefuses) {
  Engine engine(QuietOptions());
  // No window: only the wish is kept.
  EXPECT_FALSE(Platform::Fullscreen());
  Platform::SetFullscreen(true);
  EXPECT_TRUE(Platform::Fullscreen());
  // A window opened full screen says so; a change goes through it.
  std::vector<bool> asked;
  bool accept = true;
  // The second argument is the window's state at this moment. It replaces the wish kept earlier,
  // so Fullscreen goes from true to false without the window being asked.
  Platform::SetFullscreenControl(
      [&](bool on) {
        asked.push_back(on);
        return accept;
      },
      false);
  EXPECT_FALSE(Platform::Fullscreen());
  Platform::SetFullscreen(false);  // already so: the window is not asked
  Platform::SetFullscreen(true);
  EXPECT_TRUE(Platform::Fullscreen());
  accept = false;
  Platform::SetFullscreen(false);  // refused (no desktop support): it stays full screen
  EXPECT_TRUE(Platform::Fullscreen());
  // Three calls were made since the control was set, but only the two that wanted a change reached
  // it; the refused one counts as asked.
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST(Run, DesktopFoldersFollowTheBaseDirectoryRules) {
  struct Env {
    const char* name;
    std::string old;
    bool had;
    // A variable that is set but empty differs from one that is not set, so had is kept apart from
    // old. The value is copied because a later setenv may invalidate what getenv returned.
    explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
      if (had) old = std::getenv(n);
    }
    ~Env() { had ? setenv(name, old.c_str(), 1) : unsetenv(name); }
  } home("HOME"), data("XDG_DATA_HOME"), state("XDG_STATE_HOME"), config("XDG_CONFIG_HOME"), cache("XDG_CACHE_HOME");
  setenv("HOME", "/home/p", 1);
  // Removed so that the first four checks see the defaults under HOME, whatever the machine has
  // set.
  for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) unsetenv(v);
  EXPECT_EQ(XdgDir(XdgKind::Data, "g"), "/home/p/.local/share/g");
  EXPECT_EQ(XdgDir(XdgKind::State, "g"), "/home/p/.local/state/g");
  EXPECT_EQ(XdgDir(XdgKind::Config, "g"), "/home/p/.config/g");
  EXPECT_EQ(XdgDir(XdgKind::Cache, "g"), "/home/p/.cache/g");
  setenv("XDG_STATE_HOME", "/var/st", 1);
  // The base directory rules accept absolute paths only, so this value is passed over and the
  // default under HOME is used.
  setenv("XDG_CACHE_HOME", "relative/ignored", 1);
  EXPECT_EQ(XdgDir(XdgKind::State, "g"), "/var/st/g");
  EXPECT_EQ(XdgDir(XdgKind::Cache, "g"), "/home/p/.cache/g");
}

TEST(Run, CommandLineOptionsAndTheirErrors) {
  auto ok = ParseRunOptions({"--headless", "--frames", "10", "--seed", "42", "--data-dir", "d", "--scene", "X"});
  ASSERT_TRUE(std::holds_alternative<RunOptions>(ok));
  auto o = std::get<RunOptions>(ok);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 10);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.scene, "X");
  // The first entry spells out its type so that the compiler can work out the type of the whole
  // list. A refused command line comes back as a string with the reason in place of RunOptions.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"}, {"--frames", "-1"}, {"--dt", "0"},
                                       {"--bogus"}, {"--frames", "1", "--seconds", "1"}, {"--seed", "x"},
                                       // limits a run could never honour
                                       {"--seconds", "1e300"}, {"--dt", "1e-50"}, {"--seconds", "nan"}}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseRunOptions(bad))) << bad[0];
  }
}

TEST(Run, HeadlessRunThenDumpPrefs) {
  TempDir dir;
  int code = -1;
  std::string out = RunCommand(kGame + " --headless --frames 10 --data-dir " + dir.path().string(), &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
  {
    // Opened in a block of its own, so that the store is closed before the game opens the same
    // file.
    PrefsStore s(dir.path() / "prefs.sqlite");
    s.SetInt("b", 2);
    s.SetFloat("a", 0.1f);
    s.SetString("c", "two\twords");
    s.Save();
  }
  out = RunCommand(kGame + " --dump-prefs --data-dir " + dir.path().string(), &code);
  EXPECT_EQ(code, 0);
  // Sorted by key, though b was written first. The tab inside the text is written as a backslash
  // and a t, so each line keeps its three fields.
  EXPECT_EQ(out, "a\tfloat\t0.1\nb\tint\t2\nc\tstring\ttwo\\twords\n");
}

TEST(Run, DumpPrefsOnADamagedStoreReportsAndChangesNothing) {
  TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  const std::string junk = "not a database at all" + std::string(5000, '\x11');
  std::ofstream(file, std::ios::binary) << junk;
  int code = 0;
  std::string out = RunCommand(kGame + " --dump-prefs --data-dir " + dir.path().string(), &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("cannot read"), std::string::npos) << out;
  // Dumping must only read: the bytes are the same, and the folder holds no repaired copy or
  // journal beside the file.
  EXPECT_EQ(ReadFile(file), junk);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Run, BadScriptStopsTheRunBeforeItStarts) {
  TempDir dir;
  auto script = dir.path() / "bad.txt";
  std::ofstream(script) << "at 0 tap 1 2\nat 1 spin\n";
  int code = 0;
  std::string out = RunCommand(kGame + " --headless --script " + script.string() + " --data-dir " +
                                   dir.path().string(),
                               &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("bad.txt:2: spin: unknown action"), std::string::npos) << out;
  // The first line of the script is good, yet no store was made, so the whole script is checked
  // before the game starts.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
}

TEST(Run, RunsThatCouldNeverEndOrSaveStopAtOnceWithTheReason) {
  TempDir dir;
  // A folder that does not exist yet, so the first two cases can fail only because of their
  // script.
  const std::string data = " --data-dir " + (dir.path() / "d").string();
  std::ofstream(dir.path() / "comments.txt") << "# nothing to do\n\n";
  std::ofstream(dir.path() / "a-file") << "x";
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"--headless --script " + (dir.path() / "comments.txt").string() + data, "has no steps"},
      {"--headless --script " + dir.path().string() + data, "is not a file"},
      {"--headless --frames 1 --data-dir " + (dir.path() / "a-file").string(), "it is not a folder"},
  };
  // The script cases give no frame limit; a script without a quit would leave such a run nothing
  // to end it.
  for (const Case& c : cases) {
    int code = 0;
    std::string out = RunCommand(kGame + " " + c.args, &code);
    EXPECT_NE(code, 0) << c.args;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
}

TEST(Run, ASecondCopyOnTheSameDataFolderIsRefused) {
  TempDir dir;
  std::string problem;
  // Held by the test's own process, so the game started below meets it as another running copy
  // would. The problem text stays empty when the lock was taken.
  DataFolderLock first = DataFolderLock::Take(dir.path(), "zenvarra", problem);
  ASSERT_TRUE(problem.empty()) << problem;
  int code = 0;
  std::string out = RunCommand(kGame + " --headless --frames 5 --data-dir " + dir.path().string(), &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("already running with the data folder"), std::string::npos) << out;
  // The refusal must come before the store is opened, or two copies could write to it.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
  first = DataFolderLock();  // the first copy ends
  out = RunCommand(kGame + " --headless --frames 5 --data-dir " + dir.path().string(), &code);
  EXPECT_EQ(code, 0) << out;
}

TEST(Run, UnknownStartSceneIsAClearError) {
  TempDir dir;
  int code = 0;
  std::string out = RunCommand(kGame + " --headless --frames 1 --scene Nowhere --data-dir " + dir.path().string(), &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("\"Nowhere\" is not in the build"), std::string::npos) << out;
}

TEST(Run, SameSeedAndScriptGiveTheSameLogAndStore) {
  TempDir dir;
  auto script = dir.path() / "taps.txt";
  // Two taps and one held press make three presses, which is the count looked for at the end.
  std::ofstream(script) << "at 0.1 tap 10 10\nat 0.2 tap 20 20\nat 0.25 press 30 30\nat 0.3 release\nat 0.5 quit\n";
  std::string logs[2], dumps[2];
  for (int run = 0; run < 2; ++run) {
    RunOptions o;
    o.headless = true;
    o.seed = 77;
    o.script = script;
    // Each run has its own folder, as the second would otherwise start with the values stored by
    // the first.
    o.dataDir = dir.path() / ("run" + std::to_string(run));
    EXPECT_EQ(RunHeadless(o, TapperSetup()), 0);
    logs[run] = ReadFile(o.dataDir / "tapper.log");
    std::ostringstream dump;
    DumpPrefs(o.dataDir, dump);
    dumps[run] = dump.str();
  }
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_EQ(dumps[0], dumps[1]);
  // Two empty logs would be equal too, so this makes sure that the taps really happened.
  EXPECT_NE(logs[0].find("tap 3"), std::string::npos) << logs[0];
  EXPECT_NE(dumps[0].find("taps\tint\t3"), std::string::npos) << dumps[0];
}

TEST(Run, ARecordedSessionReplaysExactly) {
  TempDir dir;
  auto script = dir.path() / "in.txt";
  auto recorded = dir.path() / "rec.txt";
  std::ofstream(script) << "at 0.1 tap 10 10\nat 0.2 press 20 20\nat 0.3 release\nat 0.35 key m\nat 0.4 quit\n";
  RunOptions o;
  o.headless = true;
  o.seed = 5;
  o.script = script;
  // The first run plays the script and records what it plays; the second plays only the recording.
  o.record = recorded;
  o.dataDir = dir.path() / "a";
  ASSERT_EQ(RunHeadless(o, TapperSetup()), 0);
  o.script = recorded;
  // Cleared so that the second run does not write over the file it is reading. The seed stays in
  // o, because a replay matches only with the same one.
  o.record.clear();
  o.dataDir = dir.path() / "b";
  ASSERT_EQ(RunHeadless(o, TapperSetup()), 0);
  EXPECT_EQ(ReadFile(dir.path() / "a/tapper.log"), ReadFile(dir.path() / "b/tapper.log"));
  // The scene ignores keys, so equal logs would not reveal a lost one; the recording itself is
  // searched.
  EXPECT_NE(ReadFile(recorded).find("key m"), std::string::npos);
  // The game's own names, not the engine's, head the record and the help.
  EXPECT_EQ(ReadFile(recorded).rfind("# Tapper Deluxe session, seed 5\n", 0), 0u);
  EXPECT_EQ(RunHelpText(TapperSetup()).rfind("Usage: tapper [options]", 0), 0u);
}

}  // namespace
}  // namespace zen::test
