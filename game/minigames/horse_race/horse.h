// One runner of the horse race, and its run cycle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "game/minigames/horse_race/race_rules.h"
#include "game/minigames/horse_race/sphere2.h"

namespace zen::horse_race {

class Game;
class TrackManager;

// A flipbook of painted gallop frames on the object's sprite. `speed`
// scales the rate (1: `framesPerSecond`); at speed 0 the horse stands.
class RunAnimation : public Behaviour {
 public:
  std::vector<SpritePtr> frames;
  SpritePtr standing;
  float framesPerSecond = 14;
  float speed = 0;

  void LateUpdate() override;
  float Phase() const { return phase_; }

 private:
  float phase_ = 0;
};

class Horse : public Behaviour {
 public:
  // Scene data.
  Color MinimapColor = Color::White();
  float Velocity = 0;
  float AnimationSpeedDelta = 0.5f;
  int Place = kNotPlaced;
  std::string Name;
  Vec3 newPos;
  Ref<RunAnimation> animator;
  Ref<Game> game;
  Sphere2 collisionSphere;
  Ref<TrackManager> trackManager;
  float newVelocity = 0;

  float TrackCompletionPercentage() const { return trackCompletionPercentage; }

  void Start() override;
  void Update() override;
  // Tapping a horse before the race picks it.
  void OnMouseUp() override;

  // Keeps drifting the target speed for the whole scene.
  Routine velocityRandomizer();

 private:
  float trackCompletionPercentage = 0;
};

}  // namespace zen::horse_race
