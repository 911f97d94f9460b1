// The pay-table panel on "SlotCamera": a picture of the pay table that the
// machine really pays by, with the coins each win pays at the current bet.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"

namespace zen {

class VegasSlots;

class Paytable : public Behaviour {
 public:
  float totalBet = 0;
  Ref<VegasSlots> vegasSlots;
  Ref<GameObject> paytableBack;
  std::vector<int> win;

  // The picture's "at your bet" column: each label shows its base pay times
  // the coins per line (a pay of 0 shows the text as it stands).
  struct BetFigure {
    Ref<TextLabel> label;
    int basePay = 0;
    bool jackpot = false;  // three wilds: the jackpot at the top bet
  };
  std::vector<BetFigure> betFigures;
  Ref<TextLabel> betCaption;

  void Awake() override;
  void Start() override;

  void Show();
  void Hide();
  void SetScore();
  bool Showing() const { return paytableBack && paytableBack->ActiveSelf(); }

 private:
  void Refresh();
};

}  // namespace zen
