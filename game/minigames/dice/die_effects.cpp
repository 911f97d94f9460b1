#include "game/minigames/dice/die_effects.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace zen {

void DieShadow::Start() {
  GameObject* g = GameObject::Create(gameObject->name + " shadow");
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "die shadow";
  mesh->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetNormals({Vec3::Up(), Vec3::Up(), Vec3::Up(), Vec3::Up()});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  g->AddComponent<MeshFilter>()->mesh = mesh;
  auto* r = g->AddComponent<MeshRenderer>();
  r->material = MakeMaterial("Dice/Shadow");
  r->material->texture = texture;
  // Above the felt and the rails, below every die.
  r->sortingOrder = -5;
  shadow_ = g;
  renderer_ = r;
  LateUpdate();
}

void DieShadow::LateUpdate() {
  GameObject* g = shadow_.get();
  if (!g) return;
  g->SetActive(gameObject->ActiveInHierarchy());
  const Vec3 p = transform.Position();
  const float size = transform.localScale.x;
  // Height of the die's lowest point above the felt, roughly: a resting die
  // stands half its size up.
  const float lift = std::max(0.0f, p.y - groundY - 0.5f * size);
  const Vec3 d = lightDirection.Normalized();
  const float along = (p.y - groundY) / std::max(0.2f, -d.y);
  Vec3 at{p.x + d.x * along * 0.35f, groundY + 0.03f, p.z + d.z * along * 0.35f};
  g->transform.localPosition = at;
  // The shadow turns with the die about the vertical, and spreads and fades
  // as the die rises.
  Vec3 right = transform.Right();
  float yaw = std::atan2(right.z, right.x) * kRad2Deg;
  g->transform.localRotation = Quat::AngleAxis(-yaw, Vec3::Up());
  const float spread = 1.45f + lift * 0.05f;
  g->transform.localScale = {size * spread, 1, size * spread};
  if (MeshRenderer* r = renderer_.get())
    r->material->color = Color(1, 1, 1, Clamp01(0.9f - lift * 0.045f));
}

void DieShadow::OnDisable() {
  if (GameObject* g = shadow_.get()) g->SetActive(false);
}

void DieShadow::OnDestroy() {
  if (GameObject* g = shadow_.get()) Destroy(g);
}

void DieClack::OnCollisionEnter(const Collision& collision) {
  const float speed = collision.relativeVelocity.Length();
  if (!clip || speed < quietSpeed) return;
  auto* source = GetComponent<AudioSource>();
  if (!source) return;
  source->pitch = collision.rigidbody ? 1.15f : 1.0f;  // die on die rings higher than die on felt
  source->PlayOneShot(clip, Clamp01((speed - quietSpeed) / (loudSpeed - quietSpeed)) * 0.9f + 0.1f);
}

}  // namespace zen
