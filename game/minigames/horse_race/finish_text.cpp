/*
 * Writes one horse's result into several copies of a text template when the object starts. The
 * line is built once from the Place held then, so later placings do not alter it.
 */
#include "game/minigames/horse_race/finish_text.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/text_label.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/horse.h"

namespace zen::horse_race {

void FinishText::Start() {
  game = FindObjectOfType<Game>();
  horse = FindObjectOfType<Horse>();
  if (!game) {
    Log::Info("Prazna");
    return;
  }
  Horse* h = horse.get();
  if (!h || !prefabsFinisText) return;
  const std::string line = std::to_string(h->Place) + getOrdinalSuffix(h->Place) + h->Name;
  for (int i = 0; i < kHorses; ++i) {
    // The copies are children of this object, all at its position.
    GameObject* copy = Instantiate(prefabsFinisText, transform.Position(), {}, gameObject);
    if (!copy) continue;
    if (Transform* t = copy->transform.Find("Textfinis"))
      if (auto* label = t->gameObject().GetComponent<TextLabel>()) label->text = line;
  }
}

}  // namespace zen::horse_race
