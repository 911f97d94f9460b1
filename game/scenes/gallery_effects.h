// "GalleryEffects": the Gallery's second page, every visual effect and
// small behaviour of game/effects at work, each with its label. Reached from
// the Gallery's "EFFECTS" button; its own "GALLERY" button goes back.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/text_label.h"
#include "game/effects/shining_item.h"

namespace zen {

inline const std::string kGalleryEffectsScene = "GalleryEffects";

// Places in the 480 x 800 reference frame (origin top left); the tests look there.
struct EffectsLayout {
  static constexpr Vec2 kTitle{325, 40};
  static constexpr Vec2 kSpotLight{325, -60};
  static constexpr Vec2 kShineSprite{130, 222};
  static constexpr Rect kShineWidget{262, 196, 176, 52};
  static constexpr Vec2 kStrobeBanner{240, 346};
  static constexpr float kChipsY = 470;
  static constexpr float kChipX[4] = {90, 190, 290, 390};
  static constexpr float kCleanUpY = 592;
  static constexpr Vec2 kDelayCoin{60, kCleanUpY};
  static constexpr Vec2 kBursts{170, kCleanUpY};
  static constexpr Vec2 kPopup{280, kCleanUpY};
  static constexpr float kTrackFrom = 345, kTrackTo = 465;
  static constexpr float kLastRowY = 712;
  static constexpr Vec2 kSorting{62, kLastRowY};
  static constexpr Vec2 kAspect{184, kLastRowY};
  static constexpr Vec2 kClickSprite{294, kLastRowY};
  static constexpr Rect kAudioButton{368, 694, 84, 36};
  static constexpr Rect kBackButton{190, 768, 100, 26};
};

// The world position of a point of the reference frame on this page. The
// page's camera keeps the aspect `camera` sets (0.625, a little wider than
// the frame's 0.6), so x is stretched to match and the world lines up with
// the widgets and the GUI.
Vec3 EffectsWorld(Vec2 reference, float z = 0);

// Keeps the page moving: re-rolls the random looks, brings back what ended
// itself (the delayed coin, the popup, the picked-up coins), throws spark
// bursts, walks the collector along its track and writes the live labels.
class EffectsShow : public Behaviour {
 public:
  Ref<ShiningItem> shine;
  Ref<TextLabel> shineLabel, burstLabel, aspectLabel, clickLabel;
  Ref<GameObject> popup, walker;
  Ref<AudioSource> clickSpeaker;
  std::vector<Ref<GameObject>> chips, pickups;

  void Start() override;
  void Update() override;

  int BurstsAlive() const;

 private:
  void RollChips();
  void SpawnDelayCoin();
  void LayPickups();
  float rollClock_ = 0, coinClock_ = 0, burstClock_ = 0, popupClock_ = 0;
};

void BuildGalleryEffects();

}  // namespace zen
