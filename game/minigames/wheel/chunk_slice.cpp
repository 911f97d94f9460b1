/*
 * Connects the wheel's moving parts to SpinWheel. Rim dots report their collisions to it, and a
 * segment entering the trigger lights its face and reports its own index as the selected reward.
 * Start fills each segment from the reward list by that same index, and the lit and unlit sprites
 * come from SpinWheel. The two animations repeat by starting themselves again until they are
 * stopped.
 */
#include "game/minigames/wheel/chunk_slice.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"

namespace zen::Vantrel {

// --- PointCollider ----------------------------------------------------------

void PointCollider::Start() {
  // A sprite assigned beforehand is kept; the one on this object is only the fallback.
  if (!pointSprite.get()) pointSprite = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void PointCollider::OnCollisionEnter(const Collision&) {
  if (SpinWheel* w = SpinWheel::Instance()) w->HitStart(pointSprite.get());
}

void PointCollider::OnCollisionExit(const Collision&) {
  if (SpinWheel* w = SpinWheel::Instance()) w->HitEnd(pointSprite.get());
}

// --- ChunkSlice -------------------------------------------------------------

void ChunkSlice::Start() {
  // The place among the siblings picks the reward, so the order of the segments must match the
  // order of the reward list.
  myIndex = gameObject->transform.SiblingIndex();
  const std::vector<RewardItem>& items = SpinWheelSetup::Instance().rewarItem;
  // A segment beyond the end of the list keeps its picture and text as they were.
  if (myIndex >= static_cast<int>(items.size())) return;
  const RewardItem& r = items[myIndex];
  rewardType = r.rewardType;
  if (SpriteRenderer* icon = iconSpRend.get()) {
    icon->sprite = r.rewardSprite;
    const Vec2 size = r.rewardSprite ? r.rewardSprite->WorldSize() : Vec2{};
    const float longer = std::max(size.x, size.y);
    // One factor for both axes keeps the proportions: with iconSize 1, a 2 by 4 picture is scaled
    // by 0.25. The test on longer avoids a division by zero when there is no picture.
    if (iconSize > 0 && longer > 0) icon->transform.localScale = {iconSize / longer, iconSize / longer, 1};
  }
  if (TextLabel* t = valueText.get()) {
    // An empty entry (a wheel on its defaults) shows nothing rather than a 0.
    t->text = r.rewardSprite || r.rewardQuantity != 0 ? std::to_string(r.rewardQuantity) : "";
  }
}

void ChunkSlice::LateUpdate() {
  SpriteRenderer* alt = altSpRend.get();
  SpinWheel* w = SpinWheel::Instance();
  if (!alt || !w) return;
  alt->sprite = w->chunkAltSp;
  // Worked out from the face each frame, so the overlay follows whichever path changed the face,
  // trigger or animation.
  alt->enabled = !FaceLit();
}

void ChunkSlice::OnTriggerEnter(Collider&) {
  SpinWheel* w = SpinWheel::Instance();
  if (!w) return;
  ShowFace(true);
  w->SetSelectedReward(gameObject->transform.SiblingIndex());
}

// Only the light goes out; the selected reward stays until another segment enters.
void ChunkSlice::OnTriggerExit(Collider&) { ShowFace(false); }

void ChunkSlice::ShowFace(bool lit) {
  SpinWheel* w = SpinWheel::Instance();
  if (SpriteRenderer* face = spRend.get(); face && w) face->sprite = w->chunkSp[lit ? 1 : 0];
}

bool ChunkSlice::FaceLit() const {
  SpinWheel* w = SpinWheel::Instance();
  const SpriteRenderer* face = spRend.get();
  // The null test matters: without it, a missing face sprite would equal an unset lit sprite and
  // count as lit.
  return w && face && face->sprite && face->sprite == w->chunkSp[1];
}

void ChunkSlice::Dot(int i, bool lit) {
  SpinWheel* w = SpinWheel::Instance();
  // The animation names dots 0 to 2 regardless, so a segment with fewer dots skips the missing
  // ones.
  if (!w || i >= static_cast<int>(pointCollider.size())) return;
  PointCollider* p = pointCollider[i].get();
  if (SpriteRenderer* s = p ? p->pointSprite.get() : nullptr) s->sprite = w->pointSp[lit ? 1 : 0];
}

void ChunkSlice::AnimatePoints(bool animate) {
  if (animate) {
    StartRoutine(AnimatePointsRoutine());
    return;
  }
  // Ends every routine of this segment, the face blink included. A stop can come while a dot is
  // lit, so all dots are put out afterwards.
  StopAllRoutines();
  for (int i = 0; i < static_cast<int>(pointCollider.size()); ++i) Dot(i, false);
}

Routine ChunkSlice::AnimatePointsRoutine() {
  Dot(0, true);
  co_await Seconds(0.1f);
  Dot(0, false);
  Dot(1, true);
  co_await Seconds(0.1f);
  Dot(1, false);
  Dot(2, true);
  co_await Seconds(0.1f);
  Dot(2, false);
  // Starts the next 0.3 second round as a new routine while this one finishes. Call
  // AnimatePoints(true) once per stop, since a second call would run another chain beside the
  // first.
  StartRoutine(AnimatePointsRoutine());
}

void ChunkSlice::AnimateChunkLoop(bool animate) {
  if (animate) {
    StartRoutine(AnimateChunkLoopRoutine());
    return;
  }
  StopAllRoutines();
  // The blink may have been cut off in its lit half, so the face is reset.
  ShowFace(false);
}

Routine ChunkSlice::AnimateChunkLoopRoutine() {
  // Lit for 0.1 seconds and dark for 0.1, which makes about five blinks a second.
  ShowFace(true);
  co_await Seconds(0.1f);
  ShowFace(false);
  co_await Seconds(0.1f);
  StartRoutine(AnimateChunkLoopRoutine());
}

}  // namespace zen::Vantrel
