// Coin hand-over between the slot machine and the other scenes. Loading a
// scene destroys the machine, so the amounts live in static fields that every
// instance and every scene shares; they start at 0 with the application.
// While the machine waits for a result, `setCoins` also keeps the amount
// beside the balance in the store (coins_in_flight.h), so a crash before the
// return loses nothing: a scene writes its result through `setCoins` as soon
// as it is decided.
#pragma once

#include <string>

namespace zen {

// The wheel's reward on its way to the slot machine.
class WheelScore {
 public:
  static inline float coins = 0;
  float getCoins();
  void setCoins(float coin);

 private:
  float tempCoins = 0;
};

// The memory game's win, and the dice game's total.
class MemoryScore {
 public:
  static inline float coins = 0;
  float getCoins();
  void setCoins(float coin);

 private:
  float tempCoins = 0;
};

// The horse race's winnings; the card game's stake and result.
class BetScore {
 public:
  static inline float coins = 0;
  static inline bool isBetGame = false;
  float getCoins();
  void setCoins(float coin);

 private:
  float tempCoins = 0;
};

// The player's balance as the leaderboard shows it: whole coins.
class Score {
 public:
  static inline float coins = 0;
  int getCoins();

 private:
  int tempCoins = 0;
};

// Every return from another scene loads the main slot scene by this name.
class DefData {
 public:
  static inline std::string mainScene = "Marlowen";
};

}  // namespace zen
