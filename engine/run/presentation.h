// The presentation module: particle stepping, widget UI event routing and
// drawing, and the immediate GUI pass. Install it once per engine, before
// any backend module, so its lists are ready when the backend draws:
//
//   InstallPresentation(engine);
//
// Each frame, in the engine's order:
//   BeginFrame  particles advance by the frame time; the GUI takes a press
//               that lands on one of its controls of the previous frame;
//               otherwise the topmost widget under the press (raycast
//               targets of the canvases as drawn in the previous frame, the
//               top canvas first) takes it. A taken press is consumed, so
//               Update and the world's hit tests never see it. Releases
//               finish clicks here too, so click handlers run before Update.
//   Render      every canvas lays out and fills its draw list.
//   GUI pass    OnGUI of every behaviour fills the GUI draw list.
// The backend draws: the world (WorldDrawOrder), the canvas lists from the
// bottom canvas up, then the GUI list.
//
// For the backend, what each piece means:
//   world        WorldDrawOrder(camera): SpriteRenderer, MeshRenderer (one
//                material per sub-mesh), LineRenderer (BuildStrip gives the
//                quad strip), TextLabel, ParticleSystem (each live particle
//                a quad of `size` world units at `position`, turned by
//                `rotation`, tinted `color`, showing `sprite`); then
//                Light::AllLit() as additive glows.
//   draw lists   screen pixels, origin top left; triangles with straight-
//                alpha vertex colours multiplying premultiplied textures,
//                uv 0..1 from the texture's top left; null texture: plain
//                colour; `clip` is a scissor; `material` (may be null)
//                names a widget effect; text commands are laid out in
//                `rect` by `halign`/`valign`, wrapped when `wrap`, with an
//                outline of `outlineWidth` pixels when it is not zero.
#pragma once

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_context.h"
#include "engine/ui/selectable.h"

namespace zen {

class PresentationModule final : public EngineModule {
 public:
  explicit PresentationModule(Engine& engine);

  void BeginFrame() override;
  void AfterSceneChange(Scene& scene) override;
  void Render() override;
  void BeginGui() override;
  void EndGui() override;

  // Active canvases from the bottom one up; their lists are this frame's.
  std::vector<const Canvas*> Canvases() const;
  const DrawList& GuiDrawList() const { return gui_.GetDrawList(); }
  GuiContext& Gui() { return gui_; }
  // Lays out and draws every canvas now (Render does it each frame).
  void RebuildCanvases();

  // What happened to this frame's press.
  bool WidgetTookPress() const { return widgetTookPress_; }
  bool GuiTookPress() const { return guiTookPress_; }
  Selectable* PressedControl() const { return pressed_.get(); }
  Selectable* HoveredControl() const { return hovered_.get(); }

 private:
  void StepParticles(float dt);
  void RouteWidgetPointer(InputState& input);
  void SetHover(Selectable* s, bool held);

  Engine& engine_;
  GuiContext gui_;
  Ref<Selectable> pressed_;
  Ref<Selectable> hovered_;
  bool pressedOverlay_ = false;
  bool widgetTookPress_ = false;
  bool guiTookPress_ = false;
};

// Adds the module unless the engine has it already; returns it.
PresentationModule& InstallPresentation(Engine& engine);

}  // namespace zen
