// VegasSlots: leaving for the other scenes and coming back. The four bonus
// mini-games of the rotation, the double-your-win offer that takes a fresh
// win to the card game, and the leaderboard; the holders and flags that
// carry coins across the scene change; and the coins in flight, stored with
// the balance until they are credited, settled on the next start if the
// game ended in between.
//
// Sections: [mini-games] [card game and leaderboard] [returns] [in flight]
#include "engine/core/engine.h"
#include "engine/ui/animation.h"
#include "game/profile/user_data.h"
#include "game/slots/coins_in_flight.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kBlinkSeconds = 0.3f;
constexpr float kIntroSeconds = 3.1f;
constexpr float kHandOffSeconds = 4.0f;
constexpr const char* kCardGameScene = "Blackjack";
constexpr const char* kLeaderboardScene = "LeaderBoardSampleScene";

void PlayOnce(AudioSource* source, const std::vector<AudioInfo>& audio, size_t entry) {
  if (!source || audio.size() <= entry || !audio[entry].audioClip) return;
  source->volume = audio[entry].audioVolume;
  source->PlayOneShot(audio[entry].audioClip);
}
}  // namespace

// ---- [mini-games] ----------------------------------------------------------------

// What each mini-game of the rotation needs before its scene loads.
struct VegasSlots::MiniGame {
  const char* scene;
  std::string_view carrier;
  void (*prepare)(UserData&);
};

Routine VegasSlots::LeaveForMiniGame(MiniGame game) {
  if (spinning || !userData || userData->inBonusGame) co_return;
  StartRoutine(ExternalBonusFade());
  co_await Seconds(kHandOffSeconds);
  UserData* u = userData.get();
  if (!u) co_return;
  if (!SceneManager::Has(game.scene)) {
    // Nothing to load: the machine must not stay locked in the intro.
    SceneManager::LoadScene(game.scene);  // refused, with its error line
    EndExternalBonusGame();
    co_return;
  }
  game.prepare(*u);
  SaveData();
  // The result comes back through the holder; until then it is kept with
  // the balance too (a cleared holder pays 0).
  in_flight::Set(game.carrier, 0);
  in_flight::Commit();
  HideUserData();
  u->RecordBonusGame();
  SceneManager::LoadScene(game.scene);
}

Routine VegasSlots::Wheel() {
  return LeaveForMiniGame({"demo", in_flight::kWheelScore, [](UserData& u) {
                             WheelScore::coins = 0;
                             u.isWheelScene = true;
                           }});
}

Routine VegasSlots::Memory() {
  return LeaveForMiniGame({"memorygame_vel", in_flight::kMemoryScore, [](UserData& u) {
                             MemoryScore::coins = 0;
                             u.isMemoryScene = true;
                           }});
}

// The dice game returns through the memory game's holder and flag.
Routine VegasSlots::Dice() {
  return LeaveForMiniGame({"demoDice", in_flight::kMemoryScore, [](UserData& u) {
                             MemoryScore::coins = 0;
                             u.isMemoryScene = true;
                           }});
}

// The horse race plays with its own credits when it is not a bet game.
Routine VegasSlots::HorceRace() {
  return LeaveForMiniGame({"HorseRaceGame", in_flight::kBetScore, [](UserData& u) {
                             BetScore::coins = 0;
                             BetScore::isBetGame = false;
                             u.isHorceRace = true;
                           }});
}

Routine VegasSlots::ExternalBonusFade() {
  if (userData) {
    userData->inBonusGame = true;
    userData->inExternalBonusGame = true;
  }
  if (auto* own = GetComponent<AudioSource>(); own && own->IsPlaying()) own->Stop();
  if (audioInfo.size() > 3) PlayOnce(specialAudio.get(), audioInfo, 3);
  if (bonusInfo.bonusText) {
    bonusInfo.bonusText->SetActive(true);
    if (auto* a = bonusInfo.bonusText->GetComponent<Animation>()) a->Play("ShowBonusWord");
  }
  co_await Seconds(kIntroSeconds);
  tempBonusState = 0;
  if (audioInfo.size() > 4) PlayOnce(specialAudio.get(), audioInfo, 4);
}

// ---- [card game and leaderboard] ----------------------------------------------------

void VegasSlots::PayTable() {
  UserData* u = userData.get();
  if (!u || ControlsRefused()) return;
  Score::coins = u->coins;
  BetScore::coins = totalPayout;
  SaveData();
  if (!u->winDoubleBet) {
    SceneManager::LoadScene(kLeaderboardScene);
    return;
  }
  if (!SceneManager::Has(kCardGameScene)) {
    // The load is refused (and logged); the stake stays with the player and
    // the offer stays open.
    SceneManager::LoadScene(kCardGameScene);
    return;
  }
  u->winDoubleBet = false;
  u->isDoubleWinScene = true;
  // The stake leaves the balance and is kept in flight in the same commit:
  // a round never played gives it back.
  in_flight::Set(in_flight::kBetScore, totalPayout);
  u->AddCoins(-totalPayout, false, BetLevel());
  u->RecordStake(totalPayout);
  in_flight::Commit();
  SceneManager::LoadScene(kCardGameScene);
}

Routine VegasSlots::BlinkWinBet() {
  while (userData && userData->winDoubleBet && buttonInfo.size() > 5) {
    ButtonInfo& offer = buttonInfo[5];
    offer.buttonUp = winBetButtonLight ? winBetButtonUpLight : winBetButtonUp;
    winBetButtonLight = !winBetButtonLight;
    if (offer.sprite) {
      if (auto* r = offer.sprite->GetComponent<SpriteRenderer>()) r->sprite = offer.buttonUp;
    }
    co_await Seconds(kBlinkSeconds);
  }
}

void VegasSlots::setDefaultButtonLeaderBoard() {
  if (buttonInfo.size() > 5 && tempButtonUp) {
    ButtonInfo& offer = buttonInfo[5];
    offer.buttonUp = tempButtonUp;
    offer.buttonDown = tempButtonDown;
    if (offer.sprite) {
      if (auto* r = offer.sprite->GetComponent<SpriteRenderer>()) r->sprite = offer.buttonUp;
    }
  }
  if (userData) userData->winDoubleBet = false;
}

// ---- [returns] -------------------------------------------------------------------

void VegasSlots::EndExternalBonusGame() {
  ShowUserData();
  displayWinningEffects = true;
  if (userData) {
    userData->inBonusGame = false;
    userData->inExternalBonusGame = false;
  }
}

void VegasSlots::HideUserData() {
  for (const char* name : {"CoinInfo", "ExpInfo", "LevelInfo"}) {
    if (GameObject* g = GameObject::Find(name)) g->SetActive(false);
  }
}

void VegasSlots::ShowUserData() {
  if (!userData) return;
  for (GameObject* g : {userData->objCoinInfo.get(), userData->objExpInfo.get(), userData->objLevelInfo.get()}) {
    if (g) g->SetActive(true);
  }
}

void VegasSlots::PayReturn(float coins, std::string_view carrier) {
  AddCoins(coins, true);
  in_flight::Clear(carrier);
  in_flight::Commit();
}

// ---- [in flight] -------------------------------------------------------------------

void VegasSlots::SettleCoinsInFlight() {
  if (!userData) return;
  const float coins = in_flight::TakeAll();
  if (coins > 0) {
    Log::Info(Str("Coins in flight credited: ", FormatGeneral(coins)));
    AddCoins(coins, true);
    displayWinningEffects = true;
  }
  in_flight::Commit();
}

}  // namespace zen
