// One segment of the wheel (its face, reward picture, amount and three rim
// dots, lit when it passes under the pointer) and one rim dot (lit and
// clicking while it strikes the pointer).
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/minigames/wheel/wheel_rules.h"

namespace zen::Vantrel {

class PointCollider : public Behaviour {
 public:
  Ref<SpriteRenderer> pointSprite;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
};

class ChunkSlice : public Behaviour {
 public:
  Ref<SpriteRenderer> iconSpRend;
  Ref<SpriteRenderer> spRend;
  RewardType rewardType = RewardType::Coin;
  Ref<TextLabel> valueText;
  std::vector<Ref<PointCollider>> pointCollider;
  int myIndex = 0;
  // The theme's second colour laid over the face of every other segment
  // while the face is not lit; null on the others.
  Ref<SpriteRenderer> altSpRend;
  // The reward picture is scaled to this many world units on its longer
  // side, whatever size it was painted at; 0 shows it as it is.
  float iconSize = 0;

  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void AnimatePoints(bool animate);
  Routine AnimatePointsRoutine();
  void AnimateChunkLoop(bool animate);
  Routine AnimateChunkLoopRoutine();

  void ShowFace(bool lit);
  bool FaceLit() const;

 private:
  void Dot(int i, bool lit);
};

}  // namespace zen::Vantrel
