// The double-or-nothing card game of the scene "Blackjack". The slot
// machine's win is the stake: guess the colour of the next card dealt from a
// freshly shuffled deck to double it, or its suit to quadruple it. A wrong
// guess loses the stake and returns to the slot machine two seconds later;
// "collect" returns with the current amount. A joker from the profile counts
// as a right colour guess whatever comes, at most five a visit. Every guess
// deals one more card, flying from the deck into a row on the table.
//
// Every decided guess is written to the bet hand-over holder at once, so
// the amount stored beside the balance is always the game's true result:
// quitting or a crash inside the game never changes or loses it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/minigames/cards/card.h"
#include "game/minigames/cards/card_def.h"
#include "game/slots/score_holders.h"

namespace zen {

class UserData;

enum class GameState { Invalid = 0, Started = 1, PlayerBusted = 2, Resolving = 3, DealerWins = 4, PlayerWins = 5, NobodyWins = 6 };

class CardGame : public Behaviour {
 public:
  static constexpr float FlyTime = 0.5f;
  static constexpr float kCameraAspect = 0.5859375f;  // 75 : 128

  // Set in the scene.
  Ref<CardDeck> Deck;
  Ref<Text> JokerBr;
  Ref<Button> JokerButton;
  Ref<GameObject> MessageJokerPanel;
  Ref<TextLabel> WinCoinsText;
  Ref<TextLabel> WinDealerText;
  Ref<AudioSource> winSound;

  // Found at start.
  int fivejokerbr = 1;
  Ref<UserData> userData;
  Ref<GameObject> PlayerWins;
  Ref<GameObject> DealerWins;
  Ref<GameObject> NobodyWins;
  Ref<GameObject> DefOkvir;
  Ref<GameObject> deckPlane;
  Ref<GameObject> Camera;

  std::vector<Ref<Card>> m_dealer;
  std::vector<Ref<Card>> m_player;
  Ref<Card> lastCard;
  std::string selectedColor;
  std::string selectedSymbol;
  GameState m_state = GameState::Invalid;
  bool lose = false;
  std::unique_ptr<BetScore> betScore = std::make_unique<BetScore>();
  float coins = 0;
  std::string winsText;

  // Bound to the scene's controls.
  virtual void RedButton();
  virtual void BlackButton();
  virtual void HercButton();
  virtual void PikButton();
  virtual void KaroButton();
  virtual void TrefButton();
  virtual void Joker();
  virtual void Back();
  // The message form of the game buttons; after a loss every message collects.
  virtual void OnButton(const std::string& msg);

  virtual void ShowMessage(const std::string& msg);
  virtual void UpdateText();
  virtual void Clear();
  virtual void HitDealer();
  virtual void HitPlayer();
  virtual void OnHitMe();
  virtual void CheckColor();
  virtual void CheckSymbol();
  Vec3 GetDeckPosition() const;
  Vec3 GetDeckScale() const;
  static std::string GetCardColor(const Card* card);
  static std::string GetCardSymbol(const Card* card);

  // Blackjack scoring, kept for a two-row game; the guessing never uses it.
  static int Value(const Card* card);
  static int GetScore(const std::vector<Ref<Card>>& cards);
  int GetDealerScore() const { return GetScore(m_dealer); }
  int GetPlayerScore() const { return GetScore(m_player); }

  void Start() override;
  void Update() override;

 protected:
  Routine OnStop();
  Routine Wait(float seconds);

 private:
  Card* DealCard();
  void Won(float factor);
  void Lost();
  // The decided amount goes to the holder (and with it beside the balance)
  // at once, together with the profile's joker count.
  void StoreOutcome();
  void SetActive(const Ref<GameObject>& g, bool on);
  AudioSource* AudioOf(const Ref<GameObject>& g) const;
  TextLabel* PlayerWinsLabel() const;
};

// A clickable object of the card table: a press on it passes its message to
// the CardGame of its parent object.
class GameButton : public Behaviour {
 public:
  std::string Message;
  void OnMouseDown() override;
};

// The card camera sorts what it draws by depth along its view axis (not by
// distance to the eye), so the dealt row, the flying card and the frames
// overlap in the order they lie on the table.
class DepthSort : public Behaviour {
 public:
  void Awake() override;
  bool Sorted() const { return sorted_; }

 private:
  bool sorted_ = false;
};

}  // namespace zen
