/*
 * Reads a die once it is still: Update lets localHit() store the up direction, then GetValue()
 * matches it to a side. While the die moves or the ray misses, the last value stays.
 */
#include "game/minigames/dice/die.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace zen {

bool Die::rolling() const {
  const Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return false;
  return rb->velocity.SqrLength() >= 0.1f || rb->angularVelocity.SqrLength() >= 0.1f;
}

bool Die::localHit() {
  const Collider* col = GetComponent<Collider>();
  if (!col) return false;
  const float m = transform.localScale.Length();
  // At scale 3, m is about 5.2: the ray starts 10.4 above the centre and ends 5.2 below it.
  const Ray ray{transform.Position() + Vec3{0, 2 * m, 0}, {0, -1, 0}};
  auto hit = col->Raycast(ray, 3 * m);
  if (!hit) return false;
  localHitNormalized = transform.InverseTransformPoint(hit->point).Normalized();
  return true;
}

void Die::GetValue() {
  value = dice::ReadFace(localHitNormalized, [this](int side) { return HitVector(side); }, validMargin);
}

// The zero vector ends ReadFace at side 1, so a plain Die reads 0.
Vec3 Die::HitVector(int) const { return {}; }

void Die::Update() {
  if (!rolling() && localHit()) GetValue();
}

}  // namespace zen
