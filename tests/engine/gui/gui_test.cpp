// Immediate GUI: scaled hit areas, presses taken before the world sees them,
// text field editing and focus, sliders, groups, the row layout, colours and
// skins.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/run/presentation.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Runs whatever function a test has stored in gui, so each test describes its interface as a
// lambda over its own locals and reads those back after a step. With no function stored it draws
// nothing.
class GuiProbe : public Behaviour {
 public:
  std::function<void()> gui;
  void OnGUI() override {
    if (gui) gui();
  }
};

// Records what the game world sees of the input. Both vectors gain one entry per Update, so a test
// clears them before the frames it wants to judge; typed keeps growing for the whole test.
class WorldReader : public Behaviour {
 public:
  std::vector<bool> downs;
  std::vector<bool> keyA;
  std::string typed;
  void Update() override {
    downs.push_back(Input::GetMouseButtonDown());
    keyA.push_back(Input::GetKeyDown(KeyCode::A));
    typed += Input::InputString();
  }
};

// One engine per test with the presentation module installed, plus a GuiProbe for the interface
// side and a WorldReader for the world side. The raw pointers refer to objects living in that
// engine and must not be used beyond it.
class GuiTest : public ::testing::Test {
 protected:
  GuiTest() : engine(QuietOptions()) {
    module = &InstallPresentation(engine);
    probe = GameObject::Create("gui")->AddComponent<GuiProbe>();
    reader = GameObject::Create("world")->AddComponent<WorldReader>();
  }
  // Press and release are queued before a single Step, so both fall in the same frame. Tests step
  // once before tapping, so that the controls already have rectangles for the press to meet.
  void Tap(Vec2 p) {
    engine.input().Push({InputEvent::Type::PointerDown, p});
    engine.input().Push({InputEvent::Type::PointerUp, p});
    engine.Step();
  }
  void Key(KeyCode k) {
    engine.input().Push({InputEvent::Type::KeyDown, {}, 0, k});
    engine.input().Push({InputEvent::Type::KeyUp, {}, 0, k});
    engine.Step();
  }
  // Sends a Text event without any key event, so typing through here leaves the key records alone;
  // Key does the reverse.
  void Type(const std::string& s) {
    InputEvent e{InputEvent::Type::Text};
    e.text = s;
    engine.input().Push(e);
    engine.Step();
  }
  // Gives the first text command that matches exactly, or null. The pointer leads into the draw
  // list itself, so look the text up again after another Step instead of keeping the result.
  const DrawCommand* FindText(const std::string& text) const {
    for (auto& c : module->GuiDrawList().Commands())
      if (c.kind == DrawCommand::Kind::Text && c.text == text) return &c;
    return nullptr;
  }

  Engine engine;
  PresentationModule* module;
  GuiProbe* probe;
  WorldReader* reader;
};

TEST_F(GuiTest, ScaleMatrixScalesDrawingAndHitAreas) {
  float scale = 1;
  int clicks = 0;
  probe->gui = [&] {
    // The matrix is set ahead of the button because it applies to the controls that follow it. At
    // scale 2 the rectangle {10, 10, 100, 40} becomes {20, 20, 200, 80}.
    GUI::matrix = Mat4::Scale({scale, scale, 1});
    if (GUI::Button({10, 10, 100, 40}, "Spin")) ++clicks;
  };
  struct Case {
    float scale;
    Vec2 press;
    bool clicks;
  };
  // Both points change sides with the scale. The plain button spans x 10 to 110 and y 10 to 50;
  // the doubled one spans x 20 to 220 and y 20 to 100, so (215, 95) is just inside it.
  const Case cases[] = {
      {1, {15, 15}, true},  {1, {215, 95}, false},  // only inside the plain rectangle
      {2, {15, 15}, false}, {2, {215, 95}, true},   // the doubled rectangle starts at 20 and ends at 220
  };
  for (const Case& c : cases) {
    scale = c.scale;
    engine.Step();  // lay the button out at this scale
    EXPECT_EQ(module->Gui().ControlRects().at(0), (Rect{10 * c.scale, 10 * c.scale, 100 * c.scale, 40 * c.scale}));
    // clicks adds up over all four cases, so the tap is judged by the difference.
    int before = clicks;
    Tap(c.press);
    EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << "scale " << c.scale << " at " << c.press;
  }
  // The label's font grows with the matrix too.
  scale = 2;
  engine.Step();
  const DrawCommand* t = FindText("Spin");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->fontSize, GUI::CurrentSkin().fontSize * 2);
}

TEST_F(GuiTest, PressOnAControlNeverReachesTheWorldInTheSameFrame) {
  int clicks = 0;
  probe->gui = [&] {
    if (GUI::Button({0, 0, 100, 50}, "OK")) ++clicks;
  };
  engine.Step();
  // The layout step above has already added an entry, which would spoil the exact comparison
  // below.
  reader->downs.clear();
  Tap({50, 25});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(reader->downs, (std::vector<bool>{false}));
  Tap({300, 300});  // no control there
  EXPECT_EQ(reader->downs.back(), true);
  EXPECT_EQ(clicks, 1);

  // A press and release split over two frames click once, and only the first frame's press is taken.
  reader->downs.clear();
  engine.input().Push({InputEvent::Type::PointerDown, {10, 10}});
  engine.Step();
  // Still 1 after the press alone: a button reports its click on the release.
  EXPECT_EQ(clicks, 1);
  engine.input().Push({InputEvent::Type::PointerUp, {12, 12}});
  engine.Step();
  EXPECT_EQ(clicks, 2);
  // There is one entry per Step. The first is false because the button took the press, the second
  // because that frame brought no press at all.
  EXPECT_EQ(reader->downs, (std::vector<bool>{false, false}));

  // Released outside: no click.
  engine.input().Push({InputEvent::Type::PointerDown, {10, 10}});
  engine.Step();
  engine.input().Push({InputEvent::Type::PointerUp, {300, 10}});
  engine.Step();
  EXPECT_EQ(clicks, 2);
}

TEST_F(GuiTest, OverlappingControlsGiveThePressToTheOneOnTop) {
  std::vector<std::string> clicks;
  probe->gui = [&] {
    if (GUI::Button({0, 0, 200, 100}, "entry")) clicks.push_back("entry");
    // The point (30, 30) lies in both buttons. The one underneath is called first, so handing the
    // press to the first control that contains the pointer would give the wrong answer.
    if (GUI::Button({20, 20, 40, 60}, "<")) clicks.push_back("<");  // drawn later, on top
  };
  engine.Step();
  Tap({30, 30});
  Tap({150, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"<", "entry"}));
}

TEST_F(GuiTest, DisabledControlsDoNotReactOrTakePresses) {
  int clicks = 0;
  probe->gui = [&] {
    GUI::enabled = false;
    if (GUI::Button({0, 0, 100, 50}, "OK")) ++clicks;
  };
  engine.Step();
  reader->downs.clear();
  Tap({50, 25});
  EXPECT_EQ(clicks, 0);
  // A disabled button lets the press through to the world, unlike the enabled one in the earlier
  // test. It is still drawn, with its text faded below full alpha.
  EXPECT_EQ(reader->downs.back(), true);
  EXPECT_LT(FindText("OK")->color.a, 1.0f);
}

TEST_F(GuiTest, TextFieldEditingAndFocus) {
  std::string first = "", second = "keep";
  probe->gui = [&] {
    // The field returns the edited text and the caller stores it, so the string belongs to the
    // test. The last argument caps the length at 6; the second field passes no cap.
    first = GUI::TextField({10, 10, 200, 30}, first, 6);
    second = GUI::TextField({10, 60, 200, 30}, second);
  };
  engine.Step();
  Type("abc");
  EXPECT_EQ(first, "");  // nothing has focus yet

  Tap({20, 20});
  EXPECT_TRUE(GUI::HasKeyboardFocus() || module->Gui().FocusedControl() != 0);
  Type("Bob");
  EXPECT_EQ(first, "Bob");
  Key(KeyCode::Backspace);
  EXPECT_EQ(first, "Bo");
  // Left puts the caret between B and o, so the x goes in there and not at the end.
  Key(KeyCode::Left);
  Type("x");
  EXPECT_EQ(first, "Bxo");
  Key(KeyCode::Home);
  // Delete removes the character after the caret. With the caret at the start of Bxo that is the
  // B.
  Key(KeyCode::Delete);
  EXPECT_EQ(first, "xo");
  Key(KeyCode::End);
  // Two characters are present, so four of the seven fit. Too long an input is cut to what fits,
  // not refused as a whole.
  Type("1234567");  // max length 6
  EXPECT_EQ(first, "xo1234");
  Type("\t\n\x7f");  // control characters never get in
  EXPECT_EQ(first, "xo1234");

  // Focus moves with a press on the other field (past its text: the caret goes to the end).
  Tap({190, 70});
  Type("!");
  EXPECT_EQ(first, "xo1234");
  EXPECT_EQ(second, "keep!");
  // Multi-byte characters go in and come out whole.
  Type("\xC3\xA9");
  EXPECT_EQ(second, "keep!\xC3\xA9");
  // One Backspace has to remove both bytes of the character. Removing a single byte would leave
  // half a UTF-8 sequence in the string.
  Key(KeyCode::Backspace);
  EXPECT_EQ(second, "keep!");

  // Letters typed into a field are not the world's key presses or text.
  reader->keyA.clear();
  Key(KeyCode::A);
  EXPECT_EQ(reader->keyA.back(), false);
  EXPECT_EQ(reader->typed, "abc");  // only what came before any field had focus

  // A press elsewhere ends the typing.
  Tap({400, 500});
  EXPECT_EQ(module->Gui().FocusedControl(), 0u);
  // With no field focused the text changes neither string, and the A key below reaches the world
  // again.
  Type("zzz");
  EXPECT_EQ(second, "keep!");
  reader->keyA.clear();
  Key(KeyCode::A);
  EXPECT_EQ(reader->keyA.back(), true);
}

TEST_F(GuiTest, ClickPlacesTheCaretInsideTheText) {
  std::string text = "abcdef";
  probe->gui = [&] { text = GUI::TextField({0, 0, 300, 30}, text); };
  engine.Step();
  const GUIStyle& st = GUI::CurrentSkin().textField;
  // The width of one letter at the skin's font size serves to estimate where ab ends. Left padding
  // plus two such widths plus one unit puts the tap near the boundary between b and c, where the
  // caret should land.
  float charW = FontMetrics::Current().Measure("DejaVuSans", GUI::CurrentSkin().fontSize, false, "a").x;
  Tap({st.padding.left + charW * 2 + 1, 15});  // just after "ab"
  Type("_");
  EXPECT_EQ(text, "ab_cdef");
}

TEST_F(GuiTest, SliderFollowsThePointerWithinItsRange) {
  float v = 5, reversed = 0;
  probe->gui = [&] {
    v = GUI::HorizontalSlider({100, 100, 200, 30}, v, 0, 10);
    reversed = GUI::HorizontalSlider({100, 200, 200, 30}, reversed, 1, 0);
  };
  engine.Step();
  EXPECT_FLOAT_EQ(v, 5);
  // The value follows the centre of the thumb, so the usable travel is the slider's width less one
  // thumb width, starting half a thumb in from the left edge.
  float thumb = GUI::CurrentSkin().horizontalSliderThumb.fixedWidth;
  // Press at the far left: the lowest value; drag to the middle; release far outside.
  engine.input().Push({InputEvent::Type::PointerDown, {100, 115}});
  engine.Step();
  EXPECT_FLOAT_EQ(v, 0);
  // x = 200 is the middle of a slider that runs from 100 to 300, which gives 5 whatever the
  // thumb's width. The y of 400 is far below the slider and must not end the drag.
  engine.input().Push({InputEvent::Type::PointerMove, {200, 400}});
  engine.Step();
  EXPECT_NEAR(v, 5, 1e-4f);  // still dragging, even off the slider
  // The release's own position still counts: 900 is past the right end, so the value ends at 10.
  engine.input().Push({InputEvent::Type::PointerUp, {900, 400}});
  engine.Step();
  EXPECT_FLOAT_EQ(v, 10);
  engine.input().Push({InputEvent::Type::PointerMove, {100, 115}});
  engine.Step();
  EXPECT_FLOAT_EQ(v, 10);  // let go

  // A range from 1 down to 0 runs the other way.
  Tap({100 + thumb / 2 + (200 - thumb) * 0.25f, 215});
  EXPECT_NEAR(reversed, 0.75f, 1e-4f);
  // Values outside the range come back clamped.
  v = 42;
  engine.Step();
  EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(GuiTest, GroupsOffsetAndClipTheirControls) {
  int inner = 0, edge = 0;
  probe->gui = [&] {
    // Positions inside a group count from its corner, and nested groups add up: the inner one
    // starts at (100, 200), which puts the label at (105, 205).
    GUI::BeginGroup({100, 100, 200, 200});
    if (GUI::Button({10, 10, 50, 20}, "in")) ++inner;
    if (GUI::Button({180, 40, 50, 20}, "edge")) ++edge;  // hangs 30 units out of the group
    GUI::BeginGroup({0, 100, 100, 100});
    GUI::Label({5, 5, 50, 20}, "deep");
    GUI::EndGroup();
    GUI::EndGroup();
  };
  engine.Step();
  EXPECT_EQ(module->Gui().ControlRects()[0], (Rect{110, 110, 50, 20}));
  // The button would span x 280 to 330, but the group ends at 300, so 20 of its 50 units remain in
  // the recorded hit area.
  EXPECT_EQ(module->Gui().ControlRects()[1], (Rect{280, 140, 20, 20}));
  const DrawCommand* deep = FindText("deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->clip, (Rect{105, 205, 50, 20}));  // its own rectangle inside both groups
  Tap({120, 115});
  Tap({290, 150});
  Tap({320, 150});  // the clipped part does not react
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(edge, 1);
}

TEST_F(GuiTest, GroupsLeftOpenAreClosedForTheNextBehaviour) {
  probe->gui = [] {
    // Neither the group nor the red is undone here on purpose; the other behaviour must start from
    // the screen's corner with the default colour.
    GUI::BeginGroup({100, 100, 50, 50});
    GUI::color = Color(1, 0, 0, 1);
  };
  auto* second = GameObject::Create("second")->AddComponent<GuiProbe>();
  second->gui = [] { GUI::Label({0, 0, 100, 30}, "free"); };
  engine.Step();
  engine.Step();
  const DrawCommand* t = FindText("free");
  ASSERT_NE(t, nullptr);
  // A clip may be present or absent; what matters is that it is not the one of the group left open
  // at x = 100.
  EXPECT_FALSE(t->clip.has_value() && t->clip->x == 100);
  EXPECT_EQ(t->rect.x, GUI::CurrentSkin().label.padding.left);
  EXPECT_EQ(t->color, GUI::CurrentSkin().label.normal.textColor);  // colour reset
}

TEST_F(GuiTest, RowLayoutPlacesFixedWidthsLeftToRight) {
  std::string name;
  std::vector<Rect> rects;
  probe->gui = [&] {
    // The area starts at the origin, so layout positions inside it can be compared directly with
    // screen rectangles.
    GUILayout::BeginArea({0, 0, 350, 584});
    GUILayout::Label("Total Score: 123");
    GUILayout::BeginHorizontal();
    // Reserves the space a label with this text would take and returns it. The vector grows with
    // each run of the lambda, so the check below takes the last entry.
    rects.push_back(GUILayout::GetRect("Your Name: ", GUI::CurrentSkin().label));
    name = GUILayout::TextField(name, {GUILayout::Width(100)});
    GUILayout::Label("", {GUILayout::Width(40)});
    GUILayout::Button("Save Score", {GUILayout::Width(80)});
    GUILayout::EndHorizontal();
    GUILayout::Label("below");
    GUILayout::EndArea();
  };
  engine.Step();
  const auto& controls = module->Gui().ControlRects();  // text field, then button
  ASSERT_EQ(controls.size(), 2u);
  const float m = 4;  // the default skin's margins
  Rect label = rects.back();
  EXPECT_FLOAT_EQ(label.x, m);
  // Neighbours' margins add up and do not merge: 4 on the right of one and 4 on the left of the
  // next leave a gap of 8.
  EXPECT_FLOAT_EQ(controls[0].x, label.xMax() + 2 * m);
  EXPECT_FLOAT_EQ(controls[0].width, 100);
  // The empty label draws no visible text but keeps its 40 units, with a gap of 8 on either side.
  EXPECT_FLOAT_EQ(controls[1].x, controls[0].xMax() + 2 * m + 40 + 2 * m);
  EXPECT_FLOAT_EQ(controls[1].width, 80);
  EXPECT_EQ(controls[0].y, controls[1].y);  // one row
  const DrawCommand* top = FindText("Total Score: 123");
  const DrawCommand* below = FindText("below");
  ASSERT_TRUE(top && below);
  EXPECT_LT(top->rect.yMax(), controls[0].y);
  EXPECT_GT(below->rect.y, controls[0].yMax());
}

TEST_F(GuiTest, ColourContentColourAndBackgroundColour) {
  probe->gui = [] {
    GUI::color = Color::Yellow();
    GUI::Label({0, 0, 100, 30}, "yellow");
    GUI::color = Color::White();
    GUI::contentColor = Color(0, 0, 1, 1);
    GUI::Box({0, 40, 100, 60}, "blue text");
    // Tints stay in force for later calls in the same OnGUI, so this is set back to white to keep
    // the blue out of the second box's text.
    GUI::contentColor = Color::White();
    GUI::backgroundColor = Color(0, 1, 0, 1);
    GUI::Box({0, 120, 100, 60}, "green box");
  };
  engine.Step();
  EXPECT_EQ(FindText("yellow")->color, Color::Yellow() * GUI::CurrentSkin().label.normal.textColor);
  const auto& cmds = module->GuiDrawList().Commands();
  // Commands: label text, box 1 background, box 1 text, box 2 background, box 2 text.
  ASSERT_EQ(cmds.size(), 5u);
  // contentColor colours the text and leaves the background white; backgroundColor, checked
  // further down, does the opposite.
  EXPECT_EQ(cmds[1].vertices[0].color, Color::White());
  EXPECT_FLOAT_EQ(cmds[2].color.r, 0);
  EXPECT_FLOAT_EQ(cmds[2].color.b, GUI::CurrentSkin().box.normal.textColor.b);
  EXPECT_EQ(cmds[3].vertices[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(cmds[4].color, GUI::CurrentSkin().box.normal.textColor);
}

TEST_F(GuiTest, ButtonShowsHoverAndActiveStatesAndUnsetStatesLookNormal) {
  GUIStyle plain("plain");
  plain.normal.textColor = Color(1, 0.8f, 0, 1);  // no hover or active look of its own
  probe->gui = [&] {
    GUI::Button({10, 10, 100, 40}, "skin");  // the pointer starts at (0, 0), outside
    GUI::Button({10, 100, 100, 40}, "plain", plain);
  };
  const GUIStyle& b = GUI::CurrentSkin().button;
  // The button called first puts its background first in the list, so index 0 is its current look.
  // The list is read anew at each call.
  auto background = [&] { return module->GuiDrawList().Commands()[0].texture; };
  engine.Step();
  EXPECT_EQ(background(), b.normal.background);
  engine.input().Push({InputEvent::Type::PointerMove, {50, 20}});
  engine.Step();
  EXPECT_EQ(background(), b.hover.background);
  engine.input().Push({InputEvent::Type::PointerDown, {50, 20}});
  engine.Step();
  EXPECT_EQ(background(), b.active.background);
  engine.input().Push({InputEvent::Type::PointerUp, {50, 20}});
  // Release and move arrive in one frame, and the pointer ends over the second button. The first
  // has to lose both its active and its hover look at once.
  engine.input().Push({InputEvent::Type::PointerMove, {50, 120}});
  engine.Step();
  EXPECT_EQ(background(), b.normal.background);
  EXPECT_EQ(FindText("plain")->color, plain.normal.textColor);  // hovered, still its own colour
  // A tap on a touch screen leaves no hover look behind.
  engine.input().Push({InputEvent::Type::TouchDown, {50, 20}, 0});
  engine.Step();
  EXPECT_EQ(background(), b.active.background);
  engine.input().Push({InputEvent::Type::TouchUp, {50, 20}, 0});
  engine.Step();
  EXPECT_EQ(background(), b.normal.background);
}

TEST_F(GuiTest, TextTooWideForItsButtonShrinksALittle) {
  probe->gui = [] {
    GUI::Button({0, 0, 80, 30}, "Save Score");
    GUI::Button({0, 40, 80, 30}, "OK");
    GUI::Button({0, 80, 30, 30}, "Much too long for this");
  };
  engine.Step();
  const float full = GUI::CurrentSkin().fontSize;
  const GUIStyle& b = GUI::CurrentSkin().button;
  float save = FindText("Save Score")->fontSize;
  EXPECT_LT(save, full);
  // The text is measured at the size actually drawn, in bold as the flag asks, and must fit
  // between the paddings. The small allowance covers rounding.
  EXPECT_LE(FontMetrics::Current().Measure("DejaVuSans", save, true, "Save Score").x, 80 - b.padding.Horizontal() + 1e-3f);
  EXPECT_FLOAT_EQ(FindText("OK")->fontSize, full);
  EXPECT_FLOAT_EQ(FindText("Much too long for this")->fontSize, full * 0.7f);  // never below 70 %
}

TEST_F(GuiTest, SkinsFindStylesByNameAndCanBeSwapped) {
  auto skin = GUISkin::MakeDefault();
  // Names are compared without regard to case, and the result is a pointer to the skin's own
  // style, not to a copy.
  EXPECT_EQ(skin->FindStyle("Box"), &skin->box);
  EXPECT_EQ(skin->FindStyle("BUTTON"), &skin->button);
  GUIStyle gold("Gold");
  gold.fontSize = 22;
  gold.normal.textColor = Color(1, 0.8f, 0, 1);
  skin->customStyles.push_back(gold);
  ASSERT_NE(skin->FindStyle("gold"), nullptr);
  EXPECT_TRUE(skin->box.normal.background && skin->button.hover.background && skin->textField.focused.background);

  // Capturing has to begin before the lookup, or the message would be missed. An unknown name
  // yields a style called none instead of failing.
  engine.log().StartCapture();
  EXPECT_EQ(skin->GetStyle("nope").name, "none");
  EXPECT_TRUE(engine.log().Contains("GUI style \"nope\""));

  probe->gui = [&] {
    GUI::skin = skin;
    GUI::Label({0, 0, 200, 40}, "styled", GUI::skin->GetStyle("Gold"));
  };
  engine.Step();
  EXPECT_FLOAT_EQ(FindText("styled")->fontSize, 22);
  EXPECT_EQ(FindText("styled")->color, gold.normal.textColor);
}

}  // namespace
}  // namespace zen::test

#include <fstream>
#include <sstream>

#include "engine/run/runner.h"

namespace zen::test {
namespace {

// Both sides write to the log because the test below can judge the run only by the log file it
// leaves.
class ScriptedMenu : public Behaviour {
 public:
  void Update() override {
    if (Input::GetMouseButtonDown()) Log::Info(Str("world press at ", Input::PointerPosition()));
  }
  void OnGUI() override {
    if (GUI::Button({0, 0, 100, 100}, "Menu")) Log::Info("menu clicked");
  }
};

TEST(GuiRun, EveryRunHasTheGuiAndItsPressesStayOutOfTheWorld) {
  TempDir dir;
  auto script = dir.path() / "taps.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the run reads it. The first tap hits the 100 by 100 button, the second misses it, and
  // quit ends the run.
  std::ofstream(script) << "at 0.1 tap 50 50\nat 0.3 tap 300 300\nat 0.5 quit\n";
  RunOptions o;
  o.headless = true;
  o.seed = 5;
  o.script = script;
  o.dataDir = dir.path() / "data";
  GameSetup setup{"menu", [](Engine& e) {
                    e.scenes().Register("menu", [](Scene&) { GameObject::Create("m")->AddComponent<ScriptedMenu>(); });
                  }};
  ASSERT_EQ(RunHeadless(o, setup), 0);
  std::ifstream in(o.dataDir / "game.log");
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("menu clicked"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("world press at (300, 300)"), std::string::npos) << log.str();
  // The tap on the button may show up as a click but not as a world press as well.
  EXPECT_EQ(log.str().find("world press at (50, 50)"), std::string::npos) << log.str();
}

}  // namespace
}  // namespace zen::test
