#include "game/slots/score_holders.h"

namespace zen {

float WheelScore::getCoins() {
  tempCoins = coins;
  return tempCoins;
}
void WheelScore::setCoins(float coin) { coins = coin; }

float MemoryScore::getCoins() {
  tempCoins = coins;
  return tempCoins;
}
void MemoryScore::setCoins(float coin) { coins = coin; }

float BetScore::getCoins() {
  tempCoins = coins;
  return tempCoins;
}
void BetScore::setCoins(float coin) { coins = coin; }

int Score::getCoins() {
  // Towards zero, like a plain cast; out-of-range balances saturate.
  if (coins != coins) tempCoins = 0;  // NaN
  else if (coins >= 2147483647.0f) tempCoins = 2147483647;
  else if (coins <= -2147483648.0f) tempCoins = -2147483647 - 1;
  else tempCoins = static_cast<int>(coins);
  return tempCoins;
}

}  // namespace zen
