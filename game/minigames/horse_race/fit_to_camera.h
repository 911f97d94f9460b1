// Scales the background so that it covers the main camera's view, its left
// edge on the view's left edge.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace zen {
class SpriteRenderer;
}

namespace zen::horse_race {

class FitToCamera : public Behaviour {
 public:
  Ref<SpriteRenderer> BgSprite;
  void Awake() override;
};

}  // namespace zen::horse_race
