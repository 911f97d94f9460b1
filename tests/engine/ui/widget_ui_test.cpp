// Widget UI: layout in the reference frame, hit-testing, clicks,
// interactable, event consumption, the dropdown, and image drawing.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/run/presentation.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Builds widgets on a canvas, feeds pointer events into the engine's input queue and checks who
// was clicked, what the world saw and what was drawn. The fixture installs the presentation and
// makes one canvas; its helpers place widgets and make buttons that record their name in clicks.
// Events are queued first and handled by the next Step, and a widget must have been laid out by an
// earlier step before it can be hit. Drawing tests skip input and call Rebuild, then read the
// canvas's draw list.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : engine(QuietOptions()) {
    InstallPresentation(engine);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }

  // Without a parent the widget goes directly on the fixture's canvas. Later siblings lie on top,
  // so the order of calls matters to hit tests.
  GameObject* Widget(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? parent : canvas->gameObject);
    g->AddComponent<RectTransform>()->Place(r);
    return g;
  }
  // The listener keeps the name pointer, not a copy of the text, so pass a string literal or
  // something else that outlives the button.
  Button* MakeButton(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* g = Widget(name, r, parent);
    g->AddComponent<Image>();
    auto* b = g->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Press and release at one point in the same frame (the draw lists of the
  // previous frame are what the player saw, so lay out first).
  void Tap(Vec2 p) {
    engine.Step();
    engine.input().Push({InputEvent::Type::PointerDown, p});
    engine.input().Push({InputEvent::Type::PointerUp, p});
    engine.Step();
  }
  // Unlike Tap, this does no layout step first. Step the engine once after making widgets, or the
  // press has no laid out widget to hit. The press stays down until Release, so the pressed state
  // can be checked in between.
  void Press(Vec2 p) {
    engine.input().Push({InputEvent::Type::PointerDown, p});
    engine.Step();
  }
  void Release(Vec2 p) {
    engine.input().Push({InputEvent::Type::PointerUp, p});
    engine.Step();
  }

  Engine engine;
  // Borrowed from the scene; the fixture does not delete it.
  Canvas* canvas;
  std::vector<std::string> clicks;
};

// Checks how anchors, pivot, position and size combine into a rectangle, read back without a step
// in between.
TEST_F(UiTest, RectTransformLaysOutAgainstTheParentAndScales) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;
  };
  // The frame is 480 x 800. Centred: the anchor is at (240, 400), less half the size (50, 25),
  // giving (190, 375). Stretched: the size is added to the anchored span, so -20 gives 460 x 780.
  // Bottom right: 480 - 5 - 40 = 435 and 800 - 5 - 40 = 755. Band: 400 + 10 = 410, at the full
  // width of 480.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},      // top-left placement
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {190, 375, 100, 50}},  // centred
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 460, 780}},  // stretched, inset 10
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {435, 755, 40, 40}},        // bottom-right corner
      {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 30}, {0, 410, 480, 30}},  // horizontal band
  };
  for (const Case& c : cases) {
    auto* rt = Widget("w", {})->GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.size;
    EXPECT_EQ(rt->CanvasRect(), c.expected);
  }

  // Children lay out inside their parent; the parent's scale scales them about its pivot.
  GameObject* panel = Widget("panel", {40, 100, 400, 600});
  GameObject* child = Widget("child", {0, 0, 100, 100}, panel);
  EXPECT_EQ(child->GetComponent<RectTransform>()->CanvasRect(), (Rect{40, 100, 100, 100}));
  panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  // Centring gives the same rectangle as before, (40, 100, 400, 600), since 240 - 200 = 40 and 400
  // - 300 = 100. What changes is the pivot, so the scale below works about the middle.
  panel->GetComponent<RectTransform>()->Center({400, 600});
  panel->transform.localScale = {0.5f, 0.5f, 1};
  // Half size about the centre (240, 400): 240 - 100 = 140 and 400 - 150 = 250.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasRect(), (Rect{140, 250, 200, 300}));
  // The child sits in the panel's top left corner, so it moves there with it and is halved too.
  EXPECT_EQ(child->GetComponent<RectTransform>()->CanvasRect(), (Rect{140, 250, 50, 50}));
}

TEST_F(UiTest, ReferenceFrameScalesToTheScreen) {
  GameObject* w = Widget("w", {0, 0, 480, 800});
  engine.SetScreenSize({960, 1600});
  // The factor comes from the width: 960 / 480 = 2.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(w->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 960, 1600}));
  // A taller screen: the frame keeps its width and grows downwards, so
  // stretched widgets reach the bottom edge.
  engine.SetScreenSize({480, 1000});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
  EXPECT_EQ(canvas->CanvasSize(), (Vec2{480, 1000}));
  // The widget had a fixed height of 800, so it must be stretched before it can follow the taller
  // frame.
  w->GetComponent<RectTransform>()->Fill();
  EXPECT_EQ(w->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 480, 1000}));
}

// The two buttons share the area from (150, 120) to (300, 200). The point (200, 150) lies in it,
// while (120, 110) is on the lower button alone.
TEST_F(UiTest, ClickGoesToTheTopmostWidget) {
  MakeButton("under", {100, 100, 200, 100});
  MakeButton("over", {150, 120, 200, 100});  // a later sibling lies on top
  Tap({200, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));
  Tap({120, 110});  // only the lower one is there
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));

  // A press on a button's own label (a raycast target here) belongs to the button.
  clicks.clear();
  Button* withLabel = MakeButton("labelled", {0, 600, 200, 100});
  auto* caption = Widget("caption", {0, 0, 200, 100}, withLabel->gameObject)->AddComponent<Text>();
  caption->text = "PLAY";
  // Texts let presses through by default, so this has to be set for the label to be hit at all.
  caption->raycastTarget = true;
  Tap({100, 650});
  EXPECT_EQ(clicks, (std::vector<std::string>{"labelled"}));
  clicks.clear();

  // A canvas with a higher sorting order is on top, even when made earlier.
  clicks.clear();
  // The second canvas is made later and its button fills the frame, so it would win by creation
  // order. With order 10 here it gets only the presses that find nothing on this canvas, such as
  // (20, 20).
  canvas->sortingOrder = 10;
  auto* lower = GameObject::Create("Lower")->AddComponent<Canvas>();
  MakeButton("lower-canvas", {0, 0, 480, 800}, lower->gameObject);
  Tap({200, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));
  Tap({20, 20});
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "lower-canvas"}));
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  Button* a = MakeButton("a", {0, 0, 100, 100});
  MakeButton("b", {200, 0, 100, 100});
  // Press does no layout of its own, so the buttons are laid out here.
  engine.Step();
  Press({50, 50});
  EXPECT_TRUE(a->IsPressed());
  EXPECT_EQ(a->CurrentState(), SelectionState::Pressed);
  Release({250, 50});  // released over the other button
  EXPECT_TRUE(clicks.empty());

  Press({50, 50});
  // The release may be at another point as long as it is still on the pressed button.
  Release({60, 60});
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

  a->interactable = false;
  Tap({50, 50});
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(a->CurrentState(), SelectionState::Disabled);
  // Switched back on before the group is added, so that the next refusal can come only from the
  // group.
  a->interactable = true;
  // A canvas group above can switch a whole panel off.
  a->gameObject->AddComponent<CanvasGroup>()->interactable = false;
  Tap({50, 50});
  EXPECT_EQ(clicks.size(), 1u);
  // Neither refused tap was counted, by the listener or by the button itself.
  EXPECT_EQ(a->ClickCount(), 1);
}

TEST_F(UiTest, StateTintReachesTheTargetGraphic) {
  Button* a = MakeButton("a", {0, 0, 100, 100});
  a->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  engine.Step();
  Press({10, 10});
  // A further frame after the press lets the new state reach both the image and its draw commands.
  engine.Step();
  Image* img = a->GetComponent<Image>();
  EXPECT_EQ(img->transitionTint, a->colors.pressedColor);
  const auto& cmds = canvas->GetDrawList().Commands();
  ASSERT_FALSE(cmds.empty());
  // The tint ends up in the vertex colours: a white image times 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(cmds[0].vertices[0].color.r, 0.5f);
  Release({10, 10});
  EXPECT_NE(img->transitionTint, a->colors.pressedColor);
}

// Reads the world's view of the pointer press every Update.
class WorldReader : public Behaviour {
 public:
  std::vector<bool> downs;
  // Adds one entry for each frame, so the length of the list also shows how many frames ran.
  void Update() override { downs.push_back(Input::GetMouseButtonDown()); }
};

TEST_F(UiTest, PressTakenByAWidgetIsNotSeenByTheWorld) {
  auto* reader = GameObject::Create("world")->AddComponent<WorldReader>();
  MakeButton("a", {0, 0, 100, 100});
  GameObject* deco = Widget("decor", {300, 0, 100, 100});
  deco->AddComponent<Image>()->raycastTarget = false;  // lets presses through
  GameObject* label = Widget("label", {0, 300, 200, 50});
  label->AddComponent<Text>()->text = "Score";          // texts let presses through by default
  GameObject* blocker = Widget("panel", {0, 500, 480, 100});
  blocker->AddComponent<Image>();                        // a plain panel blocks
  engine.Step();
  // Drops the entry of the layout frame, which had no press.
  reader->downs.clear();

  const std::pair<Vec2, bool> cases[] = {
      {{50, 50}, false},   // the button
      {{350, 50}, true},   // the decoration
      {{50, 320}, true},   // the label
      {{50, 550}, false},  // the panel
      {{250, 250}, true},  // nothing
  };
  for (auto [p, worldSees] : cases) {
    reader->downs.clear();
    engine.input().Push({InputEvent::Type::PointerDown, p});
    // Released in the same frame, so no case leaves the pointer held for the next one.
    engine.input().Push({InputEvent::Type::PointerUp, p});
    engine.Step();
    // One step must give exactly one entry; stopping here also protects the index below.
    ASSERT_EQ(reader->downs.size(), 1u);
    EXPECT_EQ(reader->downs[0], worldSees) << p;
  }
  // The panel blocks the world without being clickable, so the one button is the only click
  // recorded.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

  // Presses pass through a group that does not block.
  blocker->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  reader->downs.clear();
  Tap({50, 550});
  // Tap runs two frames, layout and press, so the last entry is the one with the press.
  EXPECT_EQ(reader->downs.back(), true);
}

TEST_F(UiTest, HiddenWidgetsNeitherDrawNorTakePresses) {
  Button* a = MakeButton("a", {0, 0, 100, 100});
  a->gameObject->SetActive(false);
  Tap({50, 50});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(canvas->GetDrawList().Commands().empty());
  a->gameObject->SetActive(true);
  // Tap's first step lays the shown button out again before the press arrives.
  Tap({50, 50});
  EXPECT_EQ(clicks.size(), 1u);
}

// Covers the whole life of the list: open, choose, choose the same again, and dismiss. The changes
// vector must grow only when the value really changes.
TEST_F(UiTest, DropdownOpensChoosesAndClosesOnAPressOutside) {
  GameObject* g = Widget("themes", {100, 100, 200, 40});
  auto* dd = g->AddComponent<Dropdown>();
  dd->AddOptions({"Ruby", "Emerald", "Sapphire"});
  std::vector<int> changes;
  dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  auto* reader = GameObject::Create("world")->AddComponent<WorldReader>();

  Tap({150, 120});
  ASSERT_TRUE(dd->IsExpanded());
  auto rows = dd->ItemRects();
  ASSERT_EQ(rows.size(), 3u);
  // The box ends at 100 + 40 = 140 and the first row starts 4 units lower.
  EXPECT_FLOAT_EQ(rows[0].y, 144);  // below the box
  Tap(rows[2].center());
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->Value(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2}));

  // Choosing the shown value again changes nothing.
  Tap({150, 120});
  // The row rectangles are asked for again because the list was closed and reopened.
  Tap(dd->ItemRects()[2].center());
  EXPECT_EQ(changes.size(), 1u);

  // A press elsewhere closes the list and goes nowhere else.
  Tap({150, 120});
  ASSERT_TRUE(dd->IsExpanded());
  // Removes the entries from opening the list, so that the last one belongs to the dismissing
  // press.
  reader->downs.clear();
  Tap({400, 700});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_FALSE(reader->downs.back());
  EXPECT_EQ(dd->Value(), 2);

  dd->SetValue(9);  // clamped
  EXPECT_EQ(dd->Value(), 2);
  dd->SetValueWithoutNotify(0);
  // Still one change: 9 is clamped to the last index, 2, which was already chosen, and the second
  // setter does not notify.
  EXPECT_EQ(changes.size(), 1u);
}

// The box ends at 740 + 40 = 780, leaving 20 units below it in a frame of 800, so the list has to
// open above.
TEST_F(UiTest, DropdownListOpensUpwardsAtTheBottomAndDrawsOnTop) {
  GameObject* g = Widget("themes", {100, 740, 200, 40});
  auto* dd = g->AddComponent<Dropdown>();
  dd->AddOptions({"One", "Two"});
  // Fills y 600 to 740 across the full width, right where the list opens. As a later sibling it
  // would normally take the press.
  MakeButton("later", {0, 600, 480, 140});  // drawn after the dropdown
  Tap({150, 760});
  ASSERT_TRUE(dd->IsExpanded());
  auto rows = dd->ItemRects();
  EXPECT_LT(rows.back().yMax(), 740);
  // The open list covers the later button: a press on a row chooses it.
  Tap(rows[1].center());
  EXPECT_EQ(dd->Value(), 1);
  EXPECT_TRUE(clicks.empty());
}

// Bounds of all vertices of a draw list's triangle commands.
Rect VertexBounds(const DrawList& list) {
  // The bounds start inside out so that the first vertex sets them. An empty list would therefore
  // give a width of -2e9; check for commands before trusting the result.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& c : list.Commands())
    for (auto& v : c.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The bar is 200 x 100, so a quarter filled from the left covers x 0 to 50 and from the right x
// 150 to 200. Radial filling runs clockwise from the top, so its first quarter is the top right
// one.
TEST_F(UiTest, ImageFillsHorizontallyVerticallyAndRadially) {
  GameObject* g = Widget("bar", {0, 0, 200, 100});
  auto* img = g->AddComponent<Image>();
  img->sprite = Sprite::FromTexture(Texture::Solid("bar", 64, 32, Color::White()));
  img->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect covered;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {0, 0, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {150, 0, 50, 100}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {0, 50, 200, 50}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {0, 0, 200, 50}},
      {FillMethod::Radial360, FillOrigin::RadialTop, 0.25f, {100, 0, 100, 50}},    // top right quarter
      {FillMethod::Radial360, FillOrigin::RadialTop, 1.0f, {0, 0, 200, 100}},
      {FillMethod::Horizontal, FillOrigin::Left, 2.0f, {0, 0, 200, 100}},          // clamped
  };
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    // Rebuilds the draw list directly, so each case needs no engine step.
    canvas->Rebuild();
    Rect b = VertexBounds(canvas->GetDrawList());
    EXPECT_NEAR(b.x, c.covered.x, 1e-3f);
    EXPECT_NEAR(b.y, c.covered.y, 1e-3f);
    EXPECT_NEAR(b.width, c.covered.width, 1e-3f);
    EXPECT_NEAR(b.height, c.covered.height, 1e-3f);
  }
  img->fillAmount = 0;
  canvas->Rebuild();
  // A fill of zero gives no command at all, not an empty rectangle.
  EXPECT_TRUE(canvas->GetDrawList().Commands().empty());

  // Horizontal fill cuts the texture too, not only the rectangle.
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = FillOrigin::Left;
  img->fillAmount = 0.5f;
  canvas->Rebuild();
  // Vertex 1 lies on the cut edge, so half the width must also show half the texture.
  EXPECT_FLOAT_EQ(canvas->GetDrawList().Commands()[0].vertices[1].uv.x, 0.5f);
}

// Slicing cuts the sprite along its borders into a grid of 4 x 4 = 16 vertices, forming 9 quads of
// 6 indices each, 54 in all. Corners keep their own size while the middle stretches.
TEST_F(UiTest, NineSliceKeepsCornersAndPreserveAspectFits) {
  GameObject* g = Widget("panel", {0, 0, 300, 200});
  auto* img = g->AddComponent<Image>();
  auto sprite = Sprite::FromTexture(Texture::Solid("p", 40, 40, Color::White()));
  sprite->border = {10, 10, 10, 10};
  img->sprite = sprite;
  img->type = ImageType::Sliced;
  engine.SetScreenSize({960, 1600});  // twice the reference frame
  canvas->Rebuild();
  const DrawCommand& c = canvas->GetDrawList().Commands()[0];
  ASSERT_EQ(c.vertices.size(), 16u);
  EXPECT_FLOAT_EQ(c.vertices[1].position.x - c.vertices[0].position.x, 20);  // 10 px corner, doubled
  // The texture cut does not depend on the screen: 10 of 40 pixels is 0.25.
  EXPECT_FLOAT_EQ(c.vertices[1].uv.x, 0.25f);
  EXPECT_EQ(c.indices.size(), 54u);

  img->type = ImageType::Simple;
  img->preserveAspect = true;  // a square picture in a 600 x 400 screen rectangle
  canvas->Rebuild();
  // The square is limited by the height of 400 and centred, leaving (600 - 400) / 2 = 100 on each
  // side.
  EXPECT_EQ(VertexBounds(canvas->GetDrawList()), (Rect{100, 0, 400, 400}));
}

// At twice the reference width everything measured in canvas units doubles: font 30 to 60, outline
// 2 to 4, and the box 480 x 60 to 960 x 120. The group's alpha of 0.5 applies to the text and its
// outline alike.
TEST_F(UiTest, TextScalesWithTheCanvasAndGroupsFade) {
  GameObject* g = Widget("title", {0, 0, 480, 60});
  auto* t = g->AddComponent<Text>();
  t->text = "BIG WIN";
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
  t->outlineColor = Color::Black();
  t->outlineWidth = 2;
  engine.SetScreenSize({960, 1600});
  g->AddComponent<CanvasGroup>()->alpha = 0.5f;
  canvas->Rebuild();
  const DrawCommand& c = canvas->GetDrawList().Commands().at(0);
  EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
  EXPECT_FLOAT_EQ(c.fontSize, 60);
  EXPECT_FLOAT_EQ(c.outlineWidth, 4);
  EXPECT_EQ(c.halign, HAlign::Center);
  EXPECT_EQ(c.valign, VAlign::Middle);
  EXPECT_FLOAT_EQ(c.color.a, 0.5f);
  EXPECT_FLOAT_EQ(c.outlineColor.a, 0.5f);
  EXPECT_EQ(c.rect, (Rect{0, 0, 960, 120}));
}

TEST_F(UiTest, WidgetMaterialTravelsWithItsDrawCommands) {
  GameObject* g = Widget("shiny", {0, 0, 100, 100});
  auto* img = g->AddComponent<Image>();
  // A widget has no material of its own until one is asked for.
  EXPECT_EQ(img->material, nullptr);
  img->EnsureMaterial()->SetFloat("_Width", 0.2f);
  EXPECT_EQ(img->EnsureMaterial(), img->material);  // made once
  canvas->Rebuild();
  ASSERT_EQ(canvas->GetDrawList().Commands().size(), 1u);
  // The command carries the material along, so the value set on the widget can be read from the
  // draw list.
  EXPECT_FLOAT_EQ(canvas->GetDrawList().Commands()[0].material->GetFloat("_Width"), 0.2f);
}

TEST_F(UiTest, HandlerOfADestroyedOwnerIsSkipped) {
  Button* a = MakeButton("a", {0, 0, 100, 100});
  int calls = 0;
  GameObject* owner = GameObject::Create("owner");
  auto* probe = owner->AddComponent<Probe>();
  // The probe is given as the listener's owner, which ties the handler to its life.
  a->onClick.AddListener(probe, [&] { ++calls; });
  a->Press();
  EXPECT_EQ(calls, 1);
  DestroyImmediate(owner);
  a->Press();
  EXPECT_EQ(calls, 1);
  // The button's own listener from MakeButton ran both times; only the one with the destroyed
  // owner was skipped.
  EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// Engines can be nested. While the inner one lives, the canvas list is its own and starts empty;
// when it goes at the end of the block, the outer engine's list is seen again.
TEST(Canvas, EachEngineSeesOnlyItsOwnCanvases) {
  Engine outer(QuietOptions());
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  {
    Engine inner(QuietOptions());
    EXPECT_TRUE(Canvas::InDrawOrder().empty());
    GameObject::Create("Inner")->AddComponent<Canvas>();
    EXPECT_EQ(Canvas::InDrawOrder().size(), 1u);
  }
  ASSERT_EQ(Canvas::InDrawOrder().size(), 1u);
  EXPECT_EQ(Canvas::InDrawOrder()[0]->gameObject->name, "Canvas");
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// Writes the frame number with each update. The journal is used without a null check, so it has to
// be set before the first Update, which the test does in the AddComponentWith callback.
class OrderProbe : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void Update() override { journal->push_back("update " + std::to_string(Time::FrameCount())); }
};

TEST(Presentation, ClickHandlersRunBeforeUpdateAndInstallingTwiceKeepsOneModule) {
  Engine engine(QuietOptions());
  PresentationModule& m = InstallPresentation(engine);
  // A second install returns the module already there, so input is not handled twice.
  EXPECT_EQ(&InstallPresentation(engine), &m);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  GameObject* g = GameObject::Create("b", canvas->gameObject);
  g->AddComponent<RectTransform>()->Place({0, 0, 100, 100});
  g->AddComponent<Image>();
  std::vector<std::string> journal;
  g->AddComponent<Button>()->onClick.AddListener([&] { journal.push_back("click " + std::to_string(Time::FrameCount())); });
  GameObject::Create("probe")->AddComponentWith<OrderProbe>([&](OrderProbe& p) { p.journal = &journal; });
  // Frame 1 lays the button out; its journal entry is then cleared, so the press falls in frame 2.
  engine.Step();
  journal.clear();
  engine.input().Push({InputEvent::Type::PointerDown, {50, 50}});
  engine.input().Push({InputEvent::Type::PointerUp, {50, 50}});
  engine.Step();
  // Both entries carry frame 2, so the click was handled within the frame of the press and ahead
  // of Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"click 2", "update 2"}));
  // The module also reports who took the press: a widget did, and the GUI did not.
  EXPECT_TRUE(m.WidgetTookPress());
  EXPECT_FALSE(m.GuiTookPress());
}

}  // namespace
}  // namespace zen::test
