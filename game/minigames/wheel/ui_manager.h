// The wheel scene's turns and coins: which turns are offered (free, paid or
// both), the wheel's own coin balance "COINS_COUNT", the cost and gain
// figures with their little animation, and the hand-over of the last coin
// change to the slot machine through WheelScore. Also the keyboard: Space
// spins, Enter collects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/minigames/wheel/wheel_rules.h"
#include "game/slots/score_holders.h"

namespace zen::Vantrel {

class SpinTurnTimer;

class UIManager : public Behaviour {
 public:
  static constexpr const char* COINS_COUNT = "COINS_COUNT";
  static constexpr int kStartingCoins = 3000;

  Ref<SpinTurnTimer> spinTimer;
  Ref<Text> collectText;
  std::unique_ptr<WheelScore> wheelScore = std::make_unique<WheelScore>();
  TurnType spinTurnType = TurnType::FreeOnly;
  Ref<Text> coinsText;
  Ref<Text> nextFreeSpinText;
  Ref<Text> paidTurnCostText;
  Ref<Text> animTextCost;
  Ref<GameObject> _animCost;
  std::vector<SpritePtr> chunkSp, dotSp, circleBorderSp, arrowSp;
  // The theme's second segment colours ("art/wheel/chunk_alt"), in theme order.
  std::vector<SpritePtr> chunkAltSp;
  int _coins = 0;
  Ref<Button> spinBtnFree;
  Ref<Button> spinBtnPaid;

  static UIManager* Instance();

  int Coins() const { return _coins; }
  void SetCoins(int value);

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void SetTurnType();
  void ActivateFreeSpin();
  void OnClickFreeSpin();
  void OnClickPaidSpin();
  bool IsPaidTurnPossible() const;
  void SpinCompleted();
  void ManipulateCoins(int val);

 private:
  void ArrangeControls();
};

// Space presses the spin button on show, Enter the collect button; the
// spin button stands in the middle until the collect button joins it.
class WheelControls : public Behaviour {
 public:
  Ref<Button> spinBtnFree, spinBtnPaid, collect;
  float centreX = 125, leftX = 24;

  void Update() override;
  void LateUpdate() override;
};

}  // namespace zen::Vantrel
