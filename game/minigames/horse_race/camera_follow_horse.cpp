/*
 * Holds the camera still until the followed horse draws level, then chases it along x and switches
 * itself off at the finish. Without a horse, Update does nothing.
 */
#include "game/minigames/horse_race/camera_follow_horse.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen::horse_race {

void CameraFollowHorse::Update() {
  GameObject* horse = HorseTransform.get();
  if (!horse) return;
  const float horseX = horse->transform.Position().x;
  tmpVec = transform.Position();
  if (startFollowing) {
    const float dt = Time::DeltaTime();
    maxSpeedChange = cameraSpeed * kCameraSpeedChange;
    // Taken before ChaseStep, so the difference below shows what the call did to cameraSpeed.
    const float before = cameraSpeed;
    tmpVec.x = ChaseStep(tmpVec.x, horseX, dt, cameraSpeed);
    currentSpeedChange = cameraSpeed - before;
    transform.SetPosition(tmpVec);
  } else if (horseX >= tmpVec.x) {
    startFollowing = true;
    tmpVec.x = horseX;
    transform.SetPosition(tmpVec);
  }
  if (const GameObject* finish = GameObject::FindWithTag("FinishLine")) {
    const float finishX = finish->transform.Position().x;
    // Checked after the move, so an overshoot is pulled back within the same frame.
    if (tmpVec.x >= finishX) {
      tmpVec.x = finishX;
      transform.SetPosition(tmpVec);
      SetEnabled(false);
    }
  }
}

}  // namespace zen::horse_race
