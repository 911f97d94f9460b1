// One-line set-ups done on start: a mesh drawn above the sprites around it,
// and the main camera's aspect fixed, whatever the window's shape.
#pragma once

#include "engine/core/behaviour.h"

namespace zen {

// Sets the sorting order of the object's mesh renderer to 16.
class ChangeSortingOrder : public Behaviour {
 public:
  static constexpr int kSortingOrder = 16;
  void Start() override;
};

// Sets the main camera's aspect (width / height) to 0.625.
class camera : public Behaviour {
 public:
  static constexpr float kAspect = 0.625f;
  void Start() override;
};

}  // namespace zen
