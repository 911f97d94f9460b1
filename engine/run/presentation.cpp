/*
 * Turns pointer input into hovers, presses and clicks on widgets, steps the particles and runs the
 * immediate GUI pass. In BeginFrame the GUI gets the first claim on the input and
 * RouteWidgetPointer works with what it leaves. The pressed and hovered controls are remembered
 * between frames, since a press and its release usually fall in different ones.
 */
#include "engine/run/presentation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace zen {

// The hooks capture this, so the module must exist for as long as the world may call them.
PresentationModule::PresentationModule(Engine& engine) : engine_(engine) {
  engine_.world().beforeGui = [this](Behaviour&) { gui_.BeforeBehaviour(); };
  engine_.world().afterGui = [this](Behaviour&) { gui_.AfterBehaviour(); };
}

PresentationModule& InstallPresentation(Engine& engine) {
  if (auto* m = engine.GetModule<PresentationModule>()) return *m;
  return *engine.AddModule(std::make_unique<PresentationModule>(engine));
}

void PresentationModule::StepParticles(float dt) {
  // The list is copied into Refs and each one is looked up again just before its step, because a
  // step may change which emitters exist.
  const std::vector<ParticleSystem*> emitters = ParticleSystem::All();
  std::vector<Ref<ParticleSystem>> all(emitters.begin(), emitters.end());
  for (auto& ref : all)
    if (ParticleSystem* ps = ref.get(); ps && ps->gameObject->ActiveInHierarchy()) ps->Simulate(dt);
}

void PresentationModule::BeginFrame() {
  StepParticles(engine_.time().deltaTime);
  InputState& input = engine_.input();
  widgetTookPress_ = false;
  guiTookPress_ = gui_.ClaimInput(input);
  RouteWidgetPointer(input);
  if (widgetTookPress_) gui_.NoteWidgetPress();
}

void PresentationModule::SetHover(Selectable* s, bool held) {
  Selectable* old = hovered_.get();
  if (old && old != s) old->SetPointerState(false, old == pressed_.get(), held);
  hovered_ = s;
  if (s) s->SetPointerState(true, s == pressed_.get(), held);
}

void PresentationModule::RouteWidgetPointer(InputState& input) {
  const Vec2 p = input.PointerPosition();
  std::vector<Canvas*> canvases = Canvas::InDrawOrder();
  std::reverse(canvases.begin(), canvases.end());  // the top canvas first

  // The control under the pointer: open lists first, then the widgets.
  Selectable* overlayHit = nullptr;
  const WidgetHit* hit = nullptr;
  // Goes canvas by canvas: a widget hit on a higher canvas ends the search before the open lists
  // of a lower one are tried.
  for (Canvas* c : canvases) {
    for (auto it = c->Overlays().rbegin(); it != c->Overlays().rend() && !overlayHit; ++it)
      if (Selectable* s = it->get(); s && s->IsActiveAndEnabled() && s->OverlayContains(p)) overlayHit = s;
    if (overlayHit) break;
    if ((hit = c->Raycast(p))) break;
  }
  Selectable* target = nullptr;
  // A hit on a disabled control leaves no target but still counts as taken below, so the press
  // does not reach what lies behind it.
  if (hit && hit->interactable)
    if (Selectable* s = hit->selectable.get(); s && s->IsActiveAndEnabled() && s->IsInteractable()) target = s;

  if (input.MouseButtonDown()) {
    bool taken = overlayHit || hit;
    // An open list closes on a press anywhere else, and that press goes nowhere.
    for (Canvas* c : canvases)
      for (auto& o : c->Overlays())
        if (Selectable* s = o.get(); s && s != overlayHit && s != target) {
          // The list under the pointer is spared, and so is the target's own list: that control
          // gets OnPointerDown instead.
          s->OnPressOutside();
          taken = true;
        }
    if (overlayHit) {
      pressed_ = overlayHit;
      pressedOverlay_ = true;
      overlayHit->OnOverlayPointerDown(p);
    } else if (target) {
      pressed_ = target;
      pressedOverlay_ = false;
      target->OnPointerDown();
    }
    if (taken) {
      input.ConsumePointer();
      widgetTookPress_ = true;
    }
  }

  SetHover(overlayHit ? nullptr : target, input.MouseButton());
  // Must follow SetHover, which settles hovered_ for this frame. A control held while the pointer
  // is elsewhere stays pressed but not hovered.
  if (Selectable* s = pressed_.get()) s->SetPointerState(s == hovered_.get(), true, input.MouseButton());

  if (input.MouseButtonUp()) {
    if (Selectable* s = pressed_.get()) {
      s->SetPointerState(s == hovered_.get(), false, false);
      if (pressedOverlay_) {
        s->OnOverlayPointerUp(p);
      } else {
        // A click needs the release on the control that was pressed, still enabled and still the
        // topmost target; after sliding off it, OnPointerUp gets false.
        bool inside = s->IsActiveAndEnabled() && s->GetRectTransform() && s->GetRectTransform()->ScreenRect().Contains(p) && target == s;
        s->OnPointerUp(inside);
      }
    }
    pressed_.reset();
    pressedOverlay_ = false;
  }
}

// Forgets the controls of the old scene, so a release in the new one cannot finish a click begun
// before the change.
void PresentationModule::AfterSceneChange(Scene&) {
  gui_.Reset();
  pressed_.reset();
  hovered_.reset();
}

void PresentationModule::RebuildCanvases() {
  for (Canvas* c : Canvas::InDrawOrder()) c->Rebuild();
}

void PresentationModule::Render() { RebuildCanvases(); }

std::vector<const Canvas*> PresentationModule::Canvases() const {
  std::vector<const Canvas*> out;
  for (Canvas* c : Canvas::InDrawOrder()) out.push_back(c);
  return out;
}

void PresentationModule::BeginGui() { gui_.BeginPass(engine_.time().now); }
void PresentationModule::EndGui() { gui_.EndPass(); }

}  // namespace zen
