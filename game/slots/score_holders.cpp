#include "game/slots/score_holders.h"

#include "game/slots/coins_in_flight.h"

namespace zen {

// A result written into a holder is also kept with the balance while the
// slot machine waits for it, so a crash before the return does not lose it.

float WheelScore::getCoins() {
  tempCoins = coins;
  return tempCoins;
}
void WheelScore::setCoins(float coin) {
  coins = coin;
  in_flight::UpdateFromHolder(in_flight::kWheelScore, coin);
}

float MemoryScore::getCoins() {
  tempCoins = coins;
  return tempCoins;
}
void MemoryScore::setCoins(float coin) {
  coins = coin;
  in_flight::UpdateFromHolder(in_flight::kMemoryScore, coin);
}

float BetScore::getCoins() {
  tempCoins = coins;
  return tempCoins;
}
void BetScore::setCoins(float coin) {
  coins = coin;
  in_flight::UpdateFromHolder(in_flight::kBetScore, coin);
}

int Score::getCoins() {
  // Towards zero, like a plain cast; out-of-range balances saturate.
  if (coins != coins) tempCoins = 0;  // NaN
  else if (coins >= 2147483647.0f) tempCoins = 2147483647;
  else if (coins <= -2147483648.0f) tempCoins = -2147483647 - 1;
  else tempCoins = static_cast<int>(coins);
  return tempCoins;
}

}  // namespace zen
