// A finish banner: six copies of a text template, each showing the first
// horse's result line.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace zen::horse_race {

class Game;
class Horse;

class FinishText : public Behaviour {
 public:
  Ref<Game> game;
  Ref<Horse> horse;
  TemplateRef prefabsFinisText;  // with a child text named "Textfinis"

  void Start() override;
};

}  // namespace zen::horse_race
