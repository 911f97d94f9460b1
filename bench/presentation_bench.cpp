// Presentation costs per frame, headless: a canvas of about 50 widgets, a
// GUI pass of about 50 controls, and a busy particle emitter.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/ui/image.h"
#include "engine/render/particle_system.h"
#include "engine/run/presentation.h"
#include "engine/ui/ui_paint.h"
#include "engine/ui/ui_text.h"

namespace zen {
namespace {

// Fixes the screen size, so layout and drawing work do not depend on a default.
EngineOptions Quiet() {
  EngineOptions o = QuietEngineOptions(1);
  o.screenSize = {1080, 1920};
  return o;
}

// Makes a child of parent and places its rectangle; callers then add the component that draws.
GameObject* Widget(GameObject* parent, Rect r) {
  GameObject* g = GameObject::Create("w", parent);
  g->AddComponent<RectTransform>()->Place(r);
  return g;
}

// Five panels, each: a sliced background, a title, a fill bar, three buttons
// with labels = 10 widgets; 50 in all, plus a dropdown.
int BuildCanvas() {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  // One sprite serves all five panels, and one more serves all fifteen buttons. The borders are
  // the margins that sliced drawing keeps unstretched.
  auto panel = Sprite::FromTexture(DefaultUiLook().panel);
  panel->border = {16, 16, 16, 16};
  auto button = Sprite::FromTexture(DefaultUiLook().button);
  button->border = {10, 10, 10, 10};
  int widgets = 0;
  for (int p = 0; p < 5; ++p) {
    // Panels are 140 high at steps of 150, so the last covers 610 to 750 and the dropdown at 760
    // clears it.
    GameObject* pg = Widget(canvas->gameObject, {10, 10.0f + p * 150, 460, 140});
    auto* bg = pg->AddComponent<Image>();
    bg->sprite = panel;
    bg->type = ImageType::Sliced;
    auto* title = Widget(pg, {0, 5, 460, 30})->AddComponent<Text>();
    title->text = "Panel " + std::to_string(p);
    title->alignment = TextAnchor::MiddleCenter;
    auto* bar = Widget(pg, {20, 40, 420, 16})->AddComponent<Image>();
    bar->type = ImageType::Filled;
    // Panels 0, 2 and 4 fill horizontally and 1 and 3 radially, so both ways of building a partial
    // fill are measured.
    bar->fillMethod = p % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
    bar->fillAmount = 0.6f;
    widgets += 3;
    for (int b = 0; b < 3; ++b) {
      // The buttons start at 20, 165 and 310; the last ends at 440, inside the panel's 460.
      GameObject* bgo = Widget(pg, {20.0f + b * 145, 70, 130, 50});
      auto* img = bgo->AddComponent<Image>();
      img->sprite = button;
      img->type = ImageType::Sliced;
      // The empty listener gives each button a click target without adding work of its own.
      bgo->AddComponent<Button>()->onClick.AddListener([] {});
      auto* t = Widget(bgo, {0, 0, 130, 50})->AddComponent<Text>();
      t->text = "Button";
      t->alignment = TextAnchor::MiddleCenter;
      widgets += 2;
    }
    widgets += 1;
  }
  auto* dd = Widget(canvas->gameObject, {100, 760, 280, 36})->AddComponent<Dropdown>();
  dd->AddOptions({"One", "Two", "Three"});
  return widgets + 1;
}

void BM_CanvasFrame50Widgets(benchmark::State& state) {
  Engine engine(Quiet());
  InstallPresentation(engine);
  int widgets = BuildCanvas();
  // The first frame runs untimed, so the loop measures a canvas that has already been through one.
  engine.Step();
  // Counts on across iterations, so the pointer's x runs from 100 to 899 and then starts again.
  int i = 0;
  for (auto _ : state) {
    // A pointer moving over the buttons keeps the routing busy.
    engine.input().Push({InputEvent::Type::PointerMove, {float(100 + (i++ % 800)), 300}});
    engine.Step();
  }
  state.counters["widgets"] = widgets;
  // Read after the loop, so it reports the draw list of the last frame and costs no measured time.
  state.counters["commands"] = static_cast<double>(Canvas::All().front()->GetDrawList().Commands().size());
}
BENCHMARK(BM_CanvasFrame50Widgets)->Unit(benchmark::kMicrosecond);

// Calls Rebuild directly without stepping the engine, so input routing and the rest of the frame
// are left out. Compare it with the full canvas frame to see the share that rebuilding takes.
void BM_CanvasRebuildOnly50Widgets(benchmark::State& state) {
  Engine engine(Quiet());
  InstallPresentation(engine);
  BuildCanvas();
  Canvas* c = Canvas::All().front();
  for (auto _ : state) {
    c->Rebuild();
    // Using the command data keeps the compiler from dropping the result as unused.
    benchmark::DoNotOptimize(c->GetDrawList().Commands().data());
  }
}
BENCHMARK(BM_CanvasRebuildOnly50Widgets)->Unit(benchmark::kMicrosecond);

// Issues its controls anew in each OnGUI call, while the text and slider values live in the
// component between calls. One pass counts 56: the box, 20 labels, 15 buttons and five rows of
// four.
class FiftyControls : public Behaviour {
 public:
  std::string fields[5] = {"Ann", "Bo", "Cy", "Di", "Ed"};
  float sliders[5] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
  int controls = 0;
  void OnGUI() override {
    // Starts over in every pass, so the counter reports one pass and not a sum over all frames.
    controls = 0;
    // Stretches a layout written for 480 by 800 units over the actual screen.
    GUI::matrix = Mat4::Scale({Screen::Width() / 480, Screen::Height() / 800, 1});
    GUI::Box({5, 5, 470, 790}, "Scores");
    ++controls;
    GUI::BeginGroup({10, 40, 460, 400});
    // The last row starts at 347 and ends at 365, inside the 400-high group.
    for (int i = 0; i < 20; ++i, ++controls) GUI::Label({5, 5.0f + i * 18, 200, 18}, "Row " + std::to_string(i));
    for (int i = 0; i < 15; ++i, ++controls) GUI::Button({220, 5.0f + i * 24, 100, 22}, "Go");
    GUI::EndGroup();
    GUILayout::BeginArea({10, 450, 460, 340});
    for (int i = 0; i < 5; ++i) {
      GUILayout::BeginHorizontal();
      GUILayout::Label("Name");
      // The control returns the current text, which must be stored back or an edit would be lost
      // in the next pass.
      fields[i] = GUILayout::TextField(fields[i], 12, {GUILayout::Width(120)});
      sliders[i] = GUILayout::HorizontalSlider(sliders[i], 0, 1, {GUILayout::Width(150)});
      GUILayout::Box("x", {GUILayout::Width(30)});
      GUILayout::EndHorizontal();
      controls += 4;
    }
    GUILayout::EndArea();
  }
};

void BM_GuiPass50Controls(benchmark::State& state) {
  Engine engine(Quiet());
  InstallPresentation(engine);
  auto* gui = GameObject::Create("gui")->AddComponent<FiftyControls>();
  engine.Step();
  int i = 0;
  for (auto _ : state) {
    engine.input().Push({InputEvent::Type::PointerMove, {float(100 + (i++ % 800)), 500}});
    engine.Step();
  }
  state.counters["controls"] = gui->controls;
  state.counters["commands"] =
      static_cast<double>(engine.GetModule<PresentationModule>()->GuiDrawList().Commands().size());
}
BENCHMARK(BM_GuiPass50Controls)->Unit(benchmark::kMicrosecond);

// The baseline: presentation is installed but no objects are created, so the other frame timings
// can be read against it.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine(Quiet());
  InstallPresentation(engine);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_ParticleShower1000(benchmark::State& state) {
  Engine engine(Quiet());
  InstallPresentation(engine);
  auto* ps = GameObject::Create("shower")->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    // 500 particles a second, each living 2 seconds, settle at about 1000 alive.
    p.rateOverTime = 500;
    p.startLifetime = {2, 2};
    p.gravity = {0, -9.8f, 0};
  });
  // At 60 frames a second this is 2.5 seconds, longer than one lifetime, so births and deaths
  // balance before timing starts.
  for (int i = 0; i < 150; ++i) engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_ParticleShower1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zen
