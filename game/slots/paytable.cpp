/*
 * Fills the pay-table panel with the coins each win pays at the machine's current bet. Start and
 * Show both pass through SetScore, which reads the bet before Refresh rewrites the labels.
 */
#include "game/slots/paytable.h"

#include "game/slots/pay_rules.h"
#include "game/slots/vegas_slots.h"

namespace zen {

void Paytable::Awake() {
  if (GameObject* cam = GameObject::Find("SlotCamera")) vegasSlots = cam->GetComponent<VegasSlots>();
}

void Paytable::Start() {
  if (paytableBack) paytableBack->SetActive(true);
  win = {1000, 800, 80, 60, 40, 30, 20, 10, 5, 2, 10};
  SetScore();
  if (paytableBack) paytableBack->SetActive(false);
}

void Paytable::Show() {
  SetScore();
  if (paytableBack) paytableBack->SetActive(true);
}

void Paytable::Hide() {
  if (paytableBack) paytableBack->SetActive(false);
}

void Paytable::SetScore() {
  // Without a machine the last totalBet stands.
  if (vegasSlots) totalBet = vegasSlots->GetTotalBet();
  Refresh();
}

void Paytable::Refresh() {
  // A bet of zero or less is shown as 1 coin.
  const float bet = totalBet > 0 ? totalBet : 1;
  for (BetFigure& f : betFigures) {
    if (!f.label || f.basePay == 0) continue;
    // At a bet of 3, a base pay of 100 shows 300, while the jackpot row shows 4000 instead of
    // 3000.
    const float pays = f.jackpot && bet == slots::kJackpotBet ? static_cast<float>(slots::kJackpot)
                                                              : static_cast<float>(f.basePay) * bet;
    f.label->text = FormatGeneral(pays);
  }
  if (betCaption) betCaption->text = "AT " + FormatGeneral(bet) + (bet == 1 ? " COIN" : " COINS");
}

}  // namespace zen
