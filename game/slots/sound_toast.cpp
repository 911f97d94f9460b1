/*
 * Polls the engine's global audio pause each frame and raises a timed notice when it differs from
 * the last value seen, so a change from any source is caught. The S key only asks the machine to
 * switch the sound; the notice follows from the poll. One countdown, left_, drives both visibility
 * and fade.
 */
#include "game/slots/sound_toast.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/art/slot_art.h"
#include "game/scenes/world_build.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
// Over the middle of the reels, in front of everything but the panels' dim.
constexpr Vec3 kAt{0, -1.1f, -4.5f};
constexpr Vec2 kPlateSize{4.8f, 1.1f};
constexpr int kOrder = kPanelSortingOrder + 120;
}  // namespace

// Taking the current state as the baseline keeps sound that is already off from raising a notice
// at start.
void SoundToast::Start() {
  wasPaused_ = AudioListener::Paused();
  Draw();
}

void SoundToast::Update() {
  if (Input::GetKeyDown(KeyCode::S)) {
    if (VegasSlots* v = slots.get()) v->Mute();
  }
  const bool paused = AudioListener::Paused();
  if (paused != wasPaused_) {
    // Recorded even while the menu is up, or the notice would appear late, once the menu closes.
    wasPaused_ = paused;
    // The menu's own switch shows the change; the notice would cover its rows.
    const VegasSlots* v = slots.get();
    if (!(v && v->MenuPanel && v->MenuPanel->ActiveInHierarchy())) Show(paused);
  } else if (left_ > 0) {
    left_ = std::max(0.0f, left_ - Time::DeltaTime());
  }
  Draw();
}

void SoundToast::Show(bool off) {
  message_ = off ? "SOUND OFF" : "SOUND ON";
  left_ = kShowSeconds;
  if (TextLabel* t = text.get()) t->text = message_;
}

// With 1.2 s shown and 0.3 s of fade, alpha holds at 1 for 0.9 s; 0.15 s left gives 0.5.
void SoundToast::Draw() {
  // Full for most of its time, then fading out.
  const float alpha = std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f);
  if (SpriteRenderer* p = plate.get()) {
    // Only the renderers are disabled: this behaviour sits on the plate's object and must keep
    // updating.
    p->enabled = left_ > 0;
    p->color.a = alpha;
  }
  if (TextLabel* t = text.get()) {
    t->enabled = left_ > 0;
    t->color.a = alpha;
    t->outlineColor.a = alpha;
    t->shadowColor.a = 0.55f * alpha;
  }
}

SoundToast* BuildSoundToast(GameObject* machine, VegasSlots& slots) {
  GameObject* g = MakeWorldSprite("SoundToast", machine, kAt, art::SlotSprite("plate_wide", kPlateSize), kOrder);
  TextLabel* label = MakeOutlinedLabel("Text", g, {0, 0.02f, -0.05f}, "", 0.5f, Color::FromBytes(255, 242, 184),
                                       kOrder + 1);
  auto* toast = g->AddComponent<SoundToast>();
  toast->slots = Ref<VegasSlots>(&slots);
  toast->plate = Ref<SpriteRenderer>(g->GetComponent<SpriteRenderer>());
  toast->text = Ref<TextLabel>(label);
  return toast;
}

}  // namespace zen
