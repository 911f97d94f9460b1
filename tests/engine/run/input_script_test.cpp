// The input queue and input scripts.
#include <gtest/gtest.h>

#include "engine/run/script.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Feeds events into the engine's input queue and checks what one frame of game code would read,
// then turns script text into steps, back into text and into input again. Input::Push only queues
// an event; the next Engine::Step makes it visible through the static Input calls, so each
// expectation belongs to the Step before it. The script tests parse text with ParseScript, write
// it with FormatStep, and let a ScriptPlayer module push the steps by game time.
TEST(Input, PressAndReleaseBecomeFrameStates) {
  Engine engine(QuietOptions());
  Input::Push({InputEvent::Type::PointerDown, {100, 700}});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  // The two positions differ only in where y starts: 700 from the top of an 800 high screen is 100
  // from the bottom.
  EXPECT_EQ(Input::MousePosition(), (Vec3{100, 100, 0}));  // y from the bottom
  EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 700}));
  // With no new event the press edge is gone after one frame, while the held state stays until a
  // PointerUp arrives.
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  Input::Push({InputEvent::Type::PointerUp, {100, 700}});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
}

// Down, up, down, up are all queued before the first Step. A frame has a single pressed flag, so
// taking all four at once would lose a tap. The first frame takes one down and its up, and the
// second press waits for the next frame.
TEST(Input, TwoPressesInOneFrameAreSpreadOverTwoFrames) {
  Engine engine(QuietOptions());
  for (int i = 0; i < 2; ++i) {
    Input::Push({InputEvent::Type::PointerDown, {1, 1}});
    Input::Push({InputEvent::Type::PointerUp, {1, 1}});
  }
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  // The queue is empty by now, so a third press here would mean an event was delivered twice.
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown());
}

// The last field of a touch event is the finger's id. Finger 0 also acts as the mouse button,
// pressing it when it lands and releasing it when it lifts, even though finger 1 is still down.
TEST(Input, TouchesAndTheirMouseEmulation) {
  Engine engine(QuietOptions());
  Input::Push({InputEvent::Type::TouchDown, {10, 20}, 0});
  Input::Push({InputEvent::Type::TouchDown, {30, 40}, 1});
  engine.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  engine.Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Input::Push({InputEvent::Type::TouchUp, {10, 20}, 0});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch can still be read in the frame it ends and is dropped by the next Step, which
  // leaves finger 1 alone.
  engine.Step();
  EXPECT_EQ(Input::TouchCount(), 1);
  // With the simulation off, a new finger no longer presses the mouse button.
  Input::SetSimulateMouseWithTouches(false);
  Input::Push({InputEvent::Type::TouchDown, {5, 5}, 2});
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown());
}

// A layer over the whole game takes a frame's input: after Swallow nobody
// sees that frame's press, touches, keys or held keys; releases still come
// through, and the next frame is ordinary again.
TEST(Input, ASwallowedFrameShowsNothingButReleases) {
  Engine engine(QuietOptions());
  // Swallow is called on the engine's own InputState, and the static Input calls read the same
  // state.
  InputState& input = engine.input();
  Input::Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Escape});
  Input::Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Space});
  Input::Push({InputEvent::Type::TouchDown, {10, 20}, 0});
  engine.Step();
  // Shows that the key had really arrived; otherwise the checks after Swallow would pass on an
  // empty frame.
  ASSERT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  input.Swallow();
  EXPECT_TRUE(input.Swallowed());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::Push({InputEvent::Type::TouchUp, {10, 20}, 0});
  // Only Space is released. Escape stays down so that the last frame has a held key to show.
  Input::Push({InputEvent::Type::KeyUp, {}, 0, KeyCode::Space});
  engine.Step();
  // Swallow covers one frame, so it is called again after this Step. Releases must still show, or
  // code that saw an earlier press would never learn that it ended.
  input.Swallow();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  engine.Step();  // not swallowed: the still-held key shows again
  EXPECT_FALSE(input.Swallowed());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST(Script, ParsesEveryActionAndRoundTripsThroughTheWriter) {
  const std::string text =
      "# a comment\n"
      "at 0 press 10 20\n"
      "at 0.5 release\n"
      "at 0.5 tap 240 400   # spin\n"
      "at 1 key back\n"
      "at 1 key M\n"
      "at 1 key 3\n"
      "at 1.25 type Lucky Player #1\n"
      "at 2 screenshot out/shot.png\n"
      "at 2 pause\n"
      "at 2.5 resume\n"
      "at 3 move 1 2\n"
      "at 3 quit\n";
  auto parsed = ParseScript(text);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptStep>>(parsed));
  auto steps = std::get<std::vector<ScriptStep>>(parsed);
  // Thirteen lines of text give twelve steps because the comment line makes none. The indices
  // below count steps, not lines.
  ASSERT_EQ(steps.size(), 12u);
  EXPECT_EQ(steps[2].position, (Vec2{240, 400}));
  EXPECT_EQ(steps[4].key, KeyCode::M);
  EXPECT_EQ(steps[5].key, KeyCode::Alpha3);
  // In a type step '#' is part of the text, while after the tap above it starts a comment.
  EXPECT_EQ(steps[6].text, "Lucky Player #1");
  EXPECT_EQ(steps[7].text, "out/shot.png");
  // FormatStep gives a line without its line break, so the test adds one to make a script again.
  std::string rewritten;
  for (auto& s : steps) rewritten += FormatStep(s) + "\n";
  auto again = ParseScript(rewritten);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptStep>>(again));
  ASSERT_EQ(std::get<std::vector<ScriptStep>>(again).size(), steps.size());
  EXPECT_EQ(std::get<std::vector<ScriptStep>>(again)[5].key, KeyCode::Alpha3);
}

// Whatever the recorder writes must read back as the very same step: typed
// text with spaces at its ends, backslashes, tabs and '#', times of any
// frame, positions anywhere.
TEST(Script, EveryWrittenStepParsesBackToTheSameStep) {
  // A fixed seed makes a failure repeat with the same steps.
  Rng rng(99);
  // The characters a line-based format can lose: spaces at the ends, the comment sign, the
  // backslash, tabs and both kinds of line break.
  const std::string alphabet = " a#\\\t\nb\r7 ";
  const KeyCode keys[] = {KeyCode::Escape, KeyCode::Space, KeyCode::M, KeyCode::Alpha3, KeyCode::Up};
  double at = 0;
  std::vector<ScriptStep> steps;
  for (int i = 0; i < 400; ++i) {
    ScriptStep s;
    // Adds 0 to about 2.38 seconds (999 / 60 / 7), so times never go back, which the parser would
    // refuse, and few of them are short decimals.
    at += static_cast<double>(rng.Next() % 1000) / 60.0 / 7.0;
    s.at = at;
    s.action = static_cast<ScriptStep::Action>(rng.Next() % 10);
    switch (s.action) {
      case ScriptStep::Action::Press:
      case ScriptStep::Action::Move:
      case ScriptStep::Action::Tap:
      case ScriptStep::Action::Release:
        // A release may come with or without a position, so both forms are written; the other
        // three have one each time.
        s.hasPosition = s.action != ScriptStep::Action::Release || rng.Next() % 2;
        // Thirds have no finite decimal form, so the writer must print enough digits to give back
        // the same float.
        if (s.hasPosition) s.position = {static_cast<float>(rng.Next() % 480000) / 1000.0f, static_cast<float>(rng.Next() % 800) / 3.0f};
        break;
      case ScriptStep::Action::Key: s.key = keys[rng.Next() % 5]; break;
      case ScriptStep::Action::Type:
        for (size_t n = 1 + rng.Next() % 6; n > 0; --n) s.text += alphabet[rng.Next() % alphabet.size()];
        break;
      case ScriptStep::Action::Screenshot: s.text = "shots/frame" + std::to_string(i) + ".png"; break;
      default: break;
    }
    steps.push_back(s);
  }
  steps.push_back({});
  steps.back().action = ScriptStep::Action::Type;
  steps.back().text = " ";  // a typed space alone
  // Uses the last time again, as an earlier one would break the time order.
  steps.back().at = at;
  std::string text;
  for (const ScriptStep& s : steps) text += FormatStep(s) + "\n";
  auto parsed = ParseScript(text);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptStep>>(parsed)) << std::get<ScriptParseError>(parsed).message;
  const auto& back = std::get<std::vector<ScriptStep>>(parsed);
  ASSERT_EQ(back.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(FormatStep(steps[i]));
    // Compares doubles exactly; a time rounded while writing could move a step to another frame.
    EXPECT_EQ(back[i].at, steps[i].at);
    EXPECT_EQ(back[i].action, steps[i].action);
    EXPECT_EQ(back[i].hasPosition, steps[i].hasPosition);
    if (steps[i].hasPosition) {
      EXPECT_EQ(back[i].position, steps[i].position);
    }
    EXPECT_EQ(back[i].key, steps[i].key);
    EXPECT_EQ(back[i].text, steps[i].text);
  }
}

TEST(Script, BadLinesAreReportedWithTheirLineNumber) {
  struct Case {
    std::string text;
    int line;
    std::string fragment;
  } cases[] = {
      {"at 1 jump\n", 1, "unknown action \"jump\""},
      {"\n\nat x tap 1 2\n", 3, "not a time"},
      {"at 1 tap 1\n", 1, "position"},
      {"at 1 key hyper\n", 1, "unknown key"},
      {"tap 1 2\n", 1, "starts with"},
      {"at 2 quit\nat 1 quit\n", 2, "time order"},
      {"at 1 pause now\n", 1, "no arguments"},
      {"at 1\n", 1, "needs an action"},
      {"at 1 press 1e39 5\n", 1, "position"},  // beyond a float: found by fuzzing
  };
  for (const Case& c : cases) {
    auto parsed = ParseScript(c.text);
    ASSERT_TRUE(std::holds_alternative<ScriptParseError>(parsed)) << c.text;
    auto err = std::get<ScriptParseError>(parsed);
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_NE(err.message.find(c.fragment), std::string::npos) << err.message;
  }
}

TEST(Script, PlayerDrivesTapsKeysAndQuitOnTime) {
  Engine engine(QuietOptions());
  auto steps = std::get<std::vector<ScriptStep>>(ParseScript("at 0.1 tap 240 400\nat 0.2 key space\nat 0.3 quit\n"));
  // The engine takes over the module; the plain pointer it returns is good only while the engine
  // lives.
  auto* player = engine.AddModule(std::make_unique<ScriptPlayer>(engine, steps, nullptr));
  int downs = 0, ups = 0, spaces = 0;
  int64_t downFrame = 0, upFrame = 0;
  // The limit of 100 frames turns a quit that never comes into a failed test instead of an endless
  // loop.
  while (!engine.HasQuit() && Time::FrameCount() < 100) {
    engine.Step();
    if (Input::GetMouseButtonDown()) ++downs, downFrame = Time::FrameCount();
    if (Input::GetMouseButtonUp()) ++ups, upFrame = Time::FrameCount();
    if (Input::GetKeyDown(KeyCode::Space)) ++spaces;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // A tap is one step in the script but takes two frames: pressed in one, released in the next.
  EXPECT_EQ(upFrame, downFrame + 1);
  EXPECT_EQ(downFrame, 6);  // 0.1 s at 60 frames a second
  EXPECT_EQ(spaces, 1);
  EXPECT_TRUE(player->Finished());
  // The quit at 0.3 s falls on frame 18 (0.3 * 60), and the loop stops right there.
  EXPECT_EQ(Time::FrameCount(), 18);
}

}  // namespace
}  // namespace zen::test
