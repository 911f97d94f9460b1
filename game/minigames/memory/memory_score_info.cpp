#include "game/minigames/memory/memory_score_info.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "game/minigames/memory/logic.h"

namespace zen::Memory {

void MemoryScoreInfo::GameFinished() {
  if (auto* s = GetComponent<AudioSource>()) s->Play();
  if (GameObject* cam = GameObject::Find("Main Camera")) logic = cam->GetComponent<Logic>();
  if (GameObject* end = endtexton.get()) end->SetActive(true);
  if (Text* t = youWinText.get()) t->text = std::to_string(logic ? logic->winScore : 0) + " coins";
}

void MemoryKeys::Update() {
  auto press = [](GameObject* g) {
    if (!g || !g->ActiveInHierarchy()) return false;
    if (auto* b = g->GetComponent<Button>()) b->Press();
    return true;
  };
  if (Input::GetKeyDown(KeyCode::Escape)) {
    press(backButton.get());
    return;
  }
  // The key that turned the last card must not collect in the same frame:
  // only an end screen already shown last frame takes it.
  GameObject* collect = collectButton.get();
  const bool ready = collectShown_;
  collectShown_ = collect && collect->ActiveInHierarchy();
  if (ready && (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))) press(collect);
}

}  // namespace zen::Memory
