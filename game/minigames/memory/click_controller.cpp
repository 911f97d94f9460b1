/*
 * Turns mouse clicks and keys into card presses on the memory board. A click and a confirming key
 * both end in PressAt, which casts a ray from the camera and shows the card it hits. Arrow keys
 * move a cursor between cards by comparing their screen positions. The camera and the card list
 * come from components on the same object, and without them the calls do nothing.
 */
#include "game/minigames/memory/click_controller.h"

#include <cmath>
#include <limits>

#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/minigames/memory/memory_card.h"
#include "game/minigames/memory/shuffle.h"

namespace zen::Memory {

MemoryCard* ClickController::PressAt(Vec3 screen) {
  auto* cam = GetComponent<Camera>();
  if (!cam) return nullptr;
  const std::optional<RaycastHit> hit = Physics::Raycast(cam->ScreenPointToRay(screen), kRayLength);
  if (!hit || !hit->gameObject) return nullptr;
  MemoryCard* card = hit->gameObject->GetComponent<MemoryCard>();
  if (card) card->Show();
  return card;
}

Vec3 ClickController::ScreenPointOf(const MemoryCard& card) const {
  auto* cam = GetComponent<Camera>();
  if (!cam) return {};
  Vec3 p = cam->WorldToScreenPoint(card.transform.Position());
  // Depth is dropped so the result has the form of a pointer position and can go straight to
  // PressAt.
  p.z = 0;
  return p;
}

MemoryCard* ClickController::CursorCard() const { return cursorCard_.get(); }

void ClickController::MoveCursor(Vec2 direction) {
  auto* shuffle = GetComponent<Shuffle>();
  if (!shuffle) return;
  MemoryCard* from = cursorCard_.get();
  MemoryCard* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  if (!from) {
    // The first key shows the cursor on the top-left card.
    for (const Ref<MemoryCard>& ref : shuffle->allMemoryCard) {
      MemoryCard* c = ref.get();
      if (!c) continue;
      const Vec3 p = ScreenPointOf(*c);
      // Screen y grows upwards, so the smallest x - y belongs to the card furthest left and up.
      // The direction is ignored for this first move.
      const float score = p.x - p.y;
      if (score < bestScore) bestScore = score, best = c;
    }
  } else {
    const Vec3 at = ScreenPointOf(*from);
    for (const Ref<MemoryCard>& ref : shuffle->allMemoryCard) {
      MemoryCard* c = ref.get();
      if (!c || c == from) continue;
      const Vec3 p = ScreenPointOf(*c);
      const Vec2 d{p.x - at.x, p.y - at.y};
      const float along = d.x * direction.x + d.y * direction.y;
      const float across = std::fabs(d.x * direction.y - d.y * direction.x);
      // A card must lie at least one pixel along the direction, which rules out those behind or
      // level with the current one.
      if (along < 1) continue;
      // Sideways distance costs double, so a card 100 straight ahead (100) beats one 80 ahead and
      // 30 aside (140).
      const float score = along + 2 * across;
      if (score < bestScore) bestScore = score, best = c;
    }
    // At the edge of the board the cursor stays where it is.
    if (!best) best = from;
  }
  cursorCard_ = best;
  PlaceCursor();
}

void ClickController::PlaceCursor() {
  GameObject* c = cursor.get();
  if (!c) return;
  MemoryCard* card = cursorCard_.get();
  if (!card) {
    c->SetActive(false);
    return;
  }
  Vec3 p = card->transform.Position();
  c->transform.SetPosition({p.x, p.y + 0.04f, p.z});
  c->SetActive(true);
}

void ClickController::Update() {
  if (Input::GetMouseButtonDown(0)) PressAt(Input::MousePosition());
  if (Input::GetKeyDown(KeyCode::Left)) MoveCursor({-1, 0});
  if (Input::GetKeyDown(KeyCode::Right)) MoveCursor({1, 0});
  if (Input::GetKeyDown(KeyCode::Up)) MoveCursor({0, 1});
  if (Input::GetKeyDown(KeyCode::Down)) MoveCursor({0, -1});
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) {
    // With no cursor yet, this picks the top-left card, and the same key press then goes on to
    // press it.
    if (!cursorCard_) MoveCursor({0, 0});
    if (MemoryCard* card = cursorCard_.get()) PressAt(ScreenPointOf(*card));
  }
}

void ClickController::OnDisable() {
  // Only the marker is hidden; the chosen card is kept, so the next arrow key moves on from it.
  if (GameObject* c = cursor.get()) c->SetActive(false);
}

}  // namespace zen::Memory
