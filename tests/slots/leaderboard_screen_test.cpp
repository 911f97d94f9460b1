// The leaderboard screen driven by taps and typing, on the local board and
// against zen-services started on 127.0.0.1 by the test: the first visit
// with 123.9 coins and the next one, a taken name, no connection, a name
// claimed elsewhere, 30 entries shown as 18 rows, and the ways back.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/run/presentation.h"
#include "game/services/leaderboard_client.h"
#include "game/slots/leader_board_sample.h"
#include "tests/profile/profile_support.h"
#include "tests/services/service_support.h"

namespace zen::test {
namespace {

using nlohmann::json;

// The temporary stream closes at the end of the statement, so the file is complete on return. Call
// this before the Visit is made, so that the run starts with the settings in place. Without it the
// client keeps to the local board.
void PointLeaderBoardAt(const std::filesystem::path& dataDir, const std::string& url, const std::string& code) {
  std::ofstream(dataDir / "services.json") << json{{"leaderboard", {{"url", url}, {"privateCode", code}}}}.dump();
}

// One visit to the screen: a game run on `dataDir` with `coins` in the Score holder.
class Visit {
 public:
  // Score::coins is static and outlives a run, so each visit sets it anew, before the scene that
  // shows it loads. The two frames give the screen time to draw, since Texts() and Control() read
  // what was drawn. screen stays null if the scene holds no such object.
  Visit(const std::filesystem::path& dataDir, float coins) : run(dataDir) {
    module = run.engine->GetModule<PresentationModule>();
    Score::coins = coins;
    EXPECT_TRUE(run.engine->LoadSceneNow("LeaderBoardSampleScene"));
    run.Frames(2);
    screen = FindObjectOfType<LeaderBoardSample>();
  }

  // Reads the draw list as the last frame left it, so after a change of state run a frame before
  // asking for its texts.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& c : module->GuiDrawList().Commands())
      if (c.kind == DrawCommand::Kind::Text) out.push_back(c.text);
    return out;
  }
  // Matches one whole drawn text, not a part of it: "456" is found only if it is drawn on its own.
  bool Shows(const std::string& text) const {
    auto t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // Press and release go into separate frames so the screen sees a held button between them. A tap
  // therefore costs two frames, and the screen may have changed when it returns.
  void TapAt(Vec2 p) {
    Input::Push({InputEvent::Type::PointerDown, p});
    run.Frames(1);
    Input::Push({InputEvent::Type::PointerUp, p});
    run.Frames(1);
  }
  // The name row's controls, as drawn: the text field, then "Save Score".
  Rect Control(size_t i) const { return module->Gui().ControlRects().at(i); }
  // The tap gives the field the keyboard focus. The 24 backspaces then clear what an earlier call
  // typed, being more than the 20 characters CleanLeaderName keeps; without them "Cy" would be
  // appended to "Bob".
  void TypeName(const std::string& name) {
    TapAt(Control(0).center());
    for (int i = 0; i < 24; ++i) {
      Input::Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Backspace});
      Input::Push({InputEvent::Type::KeyUp, {}, 0, KeyCode::Backspace});
      run.Frames(1);
    }
    InputEvent e{InputEvent::Type::Text};
    e.text = name;
    Input::Push(e);
    run.Frames(1);
  }
  void PressSave() { TapAt(Control(1).center()); }
  // Frames until the web answers arrive (bounded).
  template <class F>
  bool FramesUntil(F&& pred) {
    // The condition is checked after each frame, because answers reach the screen only while the
    // engine runs. A false result means WaitFor gave up.
    return WaitFor([&] {
      run.Frames(1);
      return pred();
    });
  }
  // Settled means finished, not successful: it also becomes true when the connection fails, so
  // tests look at OwnEntry().error or the drawn texts for the outcome. Waiting for Pending() to
  // reach 0 as well covers the requests besides the player's own entry.
  bool Settled() {
    return FramesUntil([&] { return screen->Client()->OwnEntryReceived() && Web::Pending() == 0; });
  }

  // The run owns the engine, and the two pointers below only borrow from it. They are filled once,
  // in the constructor, and are good only while the run and its scene last.
  GameRun run;
  PresentationModule* module = nullptr;
  LeaderBoardSample* screen = nullptr;
};

using State = LeaderBoardSample::gameState;

TEST(LeaderBoardScreen, LocalBoardFirstVisitAndTheNext) {
  TempDir dir;
  {
    // The inner scope ends this run before the next visit opens the same folder, so whatever the
    // second visit knows came from disk.
    Visit v(dir.path(), 123.9f);
    ASSERT_TRUE(v.screen);
    EXPECT_EQ(v.screen->gs, State::enterscore);
    EXPECT_FALSE(v.screen->Client()->UsesService());
    // The fraction is cut off, not rounded: 123.9 shows and submits as 123.
    EXPECT_TRUE(v.Shows("Total Score: 123"));
    EXPECT_TRUE(v.Shows("Your Name: "));
    EXPECT_TRUE(v.Shows("(loading...)"));
    // An empty name saves nothing.
    v.PressSave();
    EXPECT_EQ(v.screen->gs, State::enterscore);
    v.TypeName("Lucky Lena");
    v.PressSave();
    ASSERT_TRUE(v.Settled());
    EXPECT_EQ(v.screen->gs, State::leaderboard);
    EXPECT_EQ(v.run.store().GetString("playerName"), "Lucky Lena");
    EXPECT_EQ(v.screen->Client()->OwnEntry().score, 123);
    // The last frame of Settled() may have been drawn before the answer was taken in, so one more
    // is run before reading the texts.
    v.run.Frames(1);
    EXPECT_TRUE(v.Shows("Your position"));
    EXPECT_TRUE(v.Shows("RANK"));
    EXPECT_FALSE(v.Shows("Total Score: 123"));
  }
  // The next visit submits the balance of then without asking.
  Visit next(dir.path(), 456.2f);
  // No name is typed here: the stored playerName takes the screen straight to the board. The
  // name's old 123 gives way to 456, and as the only entry it stands first.
  ASSERT_TRUE(next.Settled());
  EXPECT_EQ(next.screen->gs, State::leaderboard);
  EXPECT_FALSE(next.Shows("Your Name: "));
  EXPECT_EQ(next.screen->Client()->OwnEntry().score, 456);
  EXPECT_EQ(next.screen->Client()->OwnEntry().position, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / kLocalBoardFile));
}

TEST(LeaderBoardScreen, ADamagedLocalBoardIsMovedAsideAndStartsAgain) {
  TempDir dir;
  std::ofstream(dir.path() / kLocalBoardFile) << "{ not json";
  {
    // A stored name makes the visit below submit by itself, without the name form. Save() is
    // needed because the visit reads the folder in a new run.
    GameRun run(dir.path());
    run.store().SetString("playerName", "Ana");
    run.store().Save();
  }
  Visit v(dir.path(), 70.0f);
  ASSERT_TRUE(v.Settled());
  EXPECT_TRUE(v.run.Logged("is damaged; moved to"));
  // The damaged file is kept under a new name, not overwritten, and the new board holds just this
  // visit's entry.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / (std::string(kLocalBoardFile) + ".damaged")));
  EXPECT_EQ(v.screen->Client()->OwnEntry().score, 70);
  ASSERT_TRUE(v.screen->Client()->ToListHighToLow().has_value());
  EXPECT_EQ(v.screen->Client()->ToListHighToLow()->size(), 1u);
}

// Each test gets its own folder, service and database. The folder is declared first and so
// destroyed last, after the service whose database lies in it. http speaks to the service
// directly, both to play the part of other installs and to check what the screen really submitted.
class LeaderBoardService : public ::testing::Test {
 protected:
  void SetUp() override {
    service = std::make_unique<ServiceProcess>(dir.path(), std::vector<std::string>{
                                                               "--sqlite", (dir.path() / "board.sqlite").string()});
    // A fatal failure in SetUp keeps the test body from running, so no test meets a service that
    // did not start.
    ASSERT_TRUE(service->Ready()) << service->Log();
    http = std::make_unique<ServiceClient>(service->Port());
    // The address holds the port, known only once the service is up, so the settings are written
    // last.
    PointLeaderBoardAt(dir.path(), service->Url(), kTestCode);
  }
  TempDir dir;
  std::unique_ptr<ServiceProcess> service;
  std::unique_ptr<ServiceClient> http;
};

TEST_F(LeaderBoardService, FirstVisitWith123Point9CoinsSubmits123AndTheNextVisitItsBalance) {
  {
    Visit v(dir.path(), 123.9f);
    ASSERT_TRUE(v.screen->Client()->UsesService());
    EXPECT_TRUE(v.Shows("Total Score: 123"));
    v.TypeName("Ana");
    v.PressSave();
    ASSERT_TRUE(v.Settled());
    EXPECT_EQ(v.screen->gs, State::leaderboard);
    EXPECT_EQ(v.run.store().GetString("playerName"), "Ana");
    // The token is stored together with the name it was given for, which lets a later visit tell
    // whether it fits playerName.
    EXPECT_EQ(v.run.store().GetString(kLeaderBoardTokenNameKey), "Ana");
    EXPECT_EQ(v.run.store().GetString(kLeaderBoardTokenKey).size(), 64u);
  }
  EXPECT_EQ(http->Get("/v1/scores/Ana").body, (json{{"name", "Ana"}, {"score", 123}, {"rank", 1}}));
  Visit next(dir.path(), 456.0f);
  ASSERT_TRUE(next.Settled());
  // The service accepts the second score for the name because this install still holds its token;
  // compare the stored name without one further down.
  EXPECT_FALSE(next.screen->Client()->OwnEntry().error);
  EXPECT_EQ(http->Get("/v1/scores/Ana").body["score"], 456);
  next.run.Frames(1);
  EXPECT_TRUE(next.Shows("Your position"));
  EXPECT_TRUE(next.Shows("456"));
}

TEST_F(LeaderBoardService, ANameTakenElsewhereIsRefusedAndAnotherOneWorks) {
  // One with a score, one claimed and not played yet.
  std::string bob = http->Claim("Bob");
  http->Submit("Bob", 900, bob);
  http->Claim("Cy");
  Visit v(dir.path(), 50.0f);
  for (const char* taken : {"Bob", "Cy"}) {
    v.TypeName(taken);
    v.PressSave();
    ASSERT_TRUE(v.FramesUntil([&] { return v.screen->Exist(); })) << taken;
    v.run.Frames(1);
    EXPECT_TRUE(v.Shows("Player name alredy exist")) << taken;
    EXPECT_EQ(v.screen->gs, State::enterscore);
    // A refused name must not be stored, or the next visit would skip the form and submit under
    // it.
    EXPECT_FALSE(v.run.store().HasKey("playerName"));
  }
  v.TypeName("Dee");
  v.PressSave();
  ASSERT_TRUE(v.Settled());
  EXPECT_EQ(v.screen->gs, State::leaderboard);
  EXPECT_EQ(http->Get("/v1/scores/Dee").body["score"], 50);
  EXPECT_EQ(http->Get("/v1/scores/Bob").body["score"], 900);
}

TEST_F(LeaderBoardService, AStoredNameClaimedByAnotherInstallIsNotWritten) {
  std::string bob = http->Claim("Bob");
  http->Submit("Bob", 900, bob);
  {
    GameRun run(dir.path());
    run.store().SetString("playerName", "Bob");  // but no token for it
    run.store().Save();
  }
  // With playerName stored the screen submits unasked, but without a token the claim fails. The
  // 5000 here is above Bob's 900, so a wrongly accepted write would show in the last check.
  Visit v(dir.path(), 5000.0f);
  ASSERT_TRUE(v.Settled());
  EXPECT_TRUE(v.screen->Client()->OwnEntry().error);
  EXPECT_TRUE(v.run.Logged("belongs to another player"));
  EXPECT_EQ(http->Get("/v1/scores/Bob").body["score"], 900);
}

TEST_F(LeaderBoardService, ThirtyEntriesShowAsEighteenRows) {
  for (int i = 1; i <= 30; ++i) {
    // The padding makes each name three characters long, which is what the row count below looks
    // for. Scores run from 1001 for P01 to 1030 for P30, so Ana's 10 comes last, at 31.
    std::string name = "P" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    http->Submit(name, 1000 + i, http->Claim(name));
  }
  Visit v(dir.path(), 10.0f);
  v.TypeName("Ana");
  v.PressSave();
  ASSERT_TRUE(v.Settled());
  v.run.Frames(1);
  ASSERT_EQ(v.screen->Client()->ToListHighToLow()->size(), 31u);
  int rows = 0;
  for (const std::string& t : v.Texts()) rows += t.size() == 3 && t[0] == 'P';
  // The rows are the 18 highest scores: P30 down to P13, as 30 - 18 + 1 = 13. The list itself
  // still holds all 31.
  EXPECT_EQ(rows, 18);
  EXPECT_TRUE(v.Shows("P30"));
  EXPECT_TRUE(v.Shows("P13"));
  EXPECT_FALSE(v.Shows("P12"));
  EXPECT_TRUE(v.Shows("31"));  // the player's own position
}

TEST(LeaderBoardOffline, NoConnectionSaysSoInPlaceOfTheNameAndThePosition) {
  TempDir dir;
  // A free port has no listener, so the connection fails without needing a machine that is
  // offline.
  PointLeaderBoardAt(dir.path(), "http://127.0.0.1:" + std::to_string(FreePort()), kTestCode);
  {
    Visit v(dir.path(), 10.0f);
    v.TypeName("Ana");
    v.PressSave();
    ASSERT_TRUE(v.Settled());
    v.run.Frames(1);
    EXPECT_TRUE(v.Shows("Please check internet connection"));
    EXPECT_FALSE(v.Shows("Your Name: "));
    // The name is stored only once it is accepted, so a failed first visit leaves the form to be
    // used again.
    EXPECT_EQ(v.screen->gs, State::enterscore);
    EXPECT_FALSE(v.run.store().HasKey("playerName"));
  }
  {
    GameRun run(dir.path());
    run.store().SetString("playerName", "Ana");
    run.store().Save();
  }
  Visit stored(dir.path(), 10.0f);
  ASSERT_TRUE(stored.Settled());
  stored.run.Frames(1);
  // With a stored name the screen moves on to the board even though the submit fails, and the
  // message takes the place of the position.
  EXPECT_EQ(stored.screen->gs, State::leaderboard);
  EXPECT_TRUE(stored.Shows("Please check internet connection"));
  EXPECT_FALSE(stored.Shows("Your position"));
}

TEST(LeaderBoardOffline, AMissingPrivateCodeIsReported) {
  TempDir dir;
  PointLeaderBoardAt(dir.path(), "http://127.0.0.1:" + std::to_string(FreePort()), "");
  Visit v(dir.path(), 10.0f);
  v.TypeName("Ana");
  v.PressSave();
  // The missing code is noticed on pressing save, so there is no answer to wait for. Only the code
  // that is really missing may be named.
  EXPECT_TRUE(v.run.Logged("You forgot to set the privateCode variable"));
  EXPECT_FALSE(v.run.Logged("You forgot to set the publicCode variable"));
}

TEST(LeaderBoardOffline, TheBackKeyAndXReturnToTheSlotMachine) {
  TempDir dir;
  {
    Visit v(dir.path(), 10.0f);
    Input::Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Escape});
    Input::Push({InputEvent::Type::KeyUp, {}, 0, KeyCode::Escape});
    v.run.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), DefData::mainScene);
  }
  Visit v(dir.path(), 10.0f);
  // Controls are numbered in drawing order: 0 is the name field, 1 is save, 2 is this one. A
  // control added before it shifts the index.
  v.TapAt(v.Control(2).center());  // "X", drawn after the name row
  v.run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), DefData::mainScene);
}

TEST(LeaderBoardOffline, TypedNamesKeepOnlyBoardCharacters) {
  EXPECT_EQ(CleanLeaderName("  Lucky Lena"), "Lucky Lena");
  EXPECT_EQ(CleanLeaderName("a/b\\c'd%e"), "abcde");
  // Names are cut to 20 characters, A to T here. Leading spaces go, but the one inside "Lucky
  // Lena" stays, which is why names still need escaping in a URL.
  EXPECT_EQ(CleanLeaderName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Web::Escape("Lucky Lena/..?&"), "Lucky%20Lena%2F..%3F%26");
}

}  // namespace
}  // namespace zen::test
