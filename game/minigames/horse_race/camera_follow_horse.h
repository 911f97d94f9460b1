// The race camera: waits until the followed horse comes level, then chases
// it along x and stops at the finish line.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/minigames/horse_race/race_rules.h"

namespace zen {
class GameObject;
}

namespace zen::horse_race {

class CameraFollowHorse : public Behaviour {
 public:
  Ref<GameObject> HorseTransform;
  Vec3 tmpVec;
  bool startFollowing = false;
  float cameraSpeed = kCameraStartSpeed;
  float maxSpeedChange = 0;
  float cameraSpeedChange = 0;  // not read
  float currentSpeedChange = 0;

  void Update() override;
};

}  // namespace zen::horse_race
