/*
 * Holds one card's face and value and turns it up or down. Shuffle fills the card through
 * SetMemorycard, and Start looks up the rules on the main camera. Show then reports the card to
 * those rules once.
 */
#include "game/minigames/memory/memory_card.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animation.h"
#include "game/minigames/memory/logic.h"

namespace zen::Memory {

void MemoryCard::SetMemorycard(TexturePtr t, int number, int value) {
  // The face goes on the second material, so a renderer with fewer is left alone, but the number
  // and value are still set.
  if (auto* r = GetComponent<MeshRenderer>(); r && r->materials.size() > 1 && r->materials[1]) {
    r->materials[1]->texture = std::move(t);
  }
  cardValue = value;
  cardnumber = number;
}

void MemoryCard::Start() {
  GameObject* cam = GameObject::Find("Main Camera");
  Cameraa = cam;
  if (!cam) return;
  logic = cam->GetComponent<Logic>();
  if (auto* c = cam->GetComponent<Camera>()) c->SetAspect(kBoardAspect);
}

void MemoryCard::Show() {
  if (selected) return;
  // Set before CheckCards, so a repeated Show returns early and cannot count the same card twice.
  selected = true;
  if (auto* a = GetComponent<Animation>()) a->Play("Flip_show");
  if (auto* s = GetComponent<AudioSource>()) s->Play();
  if (Logic* l = logic.get()) l->CheckCards(this);
}

void MemoryCard::Hide() {
  if (auto* a = GetComponent<Animation>()) a->Play("Flip_hide");
  // Clearing the flag lets Show turn the card again.
  selected = false;
}

void MemoryCard::RemoveCard() {
  if (auto* a = GetComponent<Animation>()) a->Play("Flip_hide");
  StartRoutine(Remove());
}

Routine MemoryCard::Remove() {
  // The wait leaves the flip half a second on screen before the object is destroyed.
  co_await Seconds(0.5f);
  // The whole card goes: the placed copy of the template, not only this part.
  GameObject* root = gameObject;
  while (root->Parent()) root = root->Parent();
  Destroy(root);
}

}  // namespace zen::Memory
