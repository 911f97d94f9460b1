// The player profile: coins, level and experience, the boost and bonus
// state, the counters that pace prompts and advertisements, and the flags that
// say where the player is between the slot machine and the mini-games.
//
// One profile object exists per run. A scene that needs it instantiates the
// "UserData" template when no object named "UserData(Clone)" exists; the
// object is tagged "Player", survives every scene load, and every other
// behaviour finds it by that tag and works on its fields directly.
//
// Sections: user_data.cpp (creation, per-frame update, coins, experience,
// displays) and user_data_prefs.cpp (the stored form).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/profile/date_time.h"
#include "game/profile/play_stats.h"
#include "game/slots/audio_info.h"
#include "game/slots/score_holders.h"

namespace zen {

class Ads;

// Store keys of the profile.
namespace profile_keys {
inline constexpr std::string_view kCoins = "Coins";
// The exact balance as text, read before "Coins" (a float, kept for older
// builds) when present.
inline constexpr std::string_view kCoinsExact = "CoinsExact";
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kExperience = "Experience";
inline constexpr std::string_view kLastLevelExperience = "LastLevelExperience";
inline constexpr std::string_view kExperienceToLevel = "ExperienceToLevel";
inline constexpr std::string_view kReviewCounter = "ReviewCounter";
inline constexpr std::string_view kRateUsCounter = "rateUsCounter";
inline constexpr std::string_view kLastFreeBonus = "LastFreeBonus";
inline constexpr std::string_view kBonusGame = "BonusGame";
inline constexpr std::string_view kInterstitialCounter = "InterstitialCounter";
inline constexpr std::string_view kJokerBr = "JokerBr";
inline constexpr std::string_view kCurrentBet = "CurrentBet";
inline constexpr std::string_view kTripleXBr = "TripleXBr";
inline constexpr std::string_view kBlockAllAds = "BlockAllAds";
inline constexpr std::string_view kInterstitialBonusCounter = "interstitialBonusCounter";
inline constexpr std::string_view kFreeBonusActive = "FreeBonusActive";
inline constexpr std::string_view kDoubleWinPayout = "DoubleWinPayout";
inline constexpr std::string_view kDoubleWinPayoutTimer = "DoubleWinPayoutTimer";
inline constexpr std::string_view kIsMoreBonus = "IsMoreBonus";
inline constexpr std::string_view kTripleWinPayout = "TripleWinPayout";
inline constexpr std::string_view kTripleWinPayoutTimer = "TripleWinPayoutTimer";
inline constexpr std::string_view kTempBonusFrequency = "TempBonusFrequency";
inline constexpr std::string_view kMoreBonusTimer = "MoreBonusTimer";
inline constexpr std::string_view kIsMoreScatter = "IsMoreScatter";
inline constexpr std::string_view kTempScatterFrequency = "TempScatterFrequency";
inline constexpr std::string_view kMoreScatterTimer = "MoreScatterTimer";
inline constexpr std::string_view kIsTripleX = "IsTripleX";
}  // namespace profile_keys

// A full experience bar has this horizontal scale.
inline constexpr float kExpBarFullScale = 148.5f;

// Whole number, rounded half away from zero, no separators.
std::string FormatF0(double value);

class UserData : public Behaviour {
 public:
  // Set in the template.
  Ref<TextLabel> coinText;
  Ref<TextLabel> levelText;
  Ref<TextLabel> expText;
  Ref<SpriteRenderer> expBar;
  std::vector<AudioInfo> audioInfo;  // 0: count-up loop, 1: count-end

  int TripleXBr = 0;
  bool BlockAllAds = false;
  int jokerBr = 0;
  // Whole coins stay exact far beyond a float's 2^24 (see SavePrefs).
  double coins = 0;
  double fluxCoins = 0;  // the count shown; runs up to coins
  int level = 0;
  float experience = 0;  // total, never reset
  float lastLevelExperience = 0;
  float experienceToLevel = 0;
  int incrementMuliplier = 0;  // count-up speed in coins per second
  bool doubleWinEnabled = false;
  bool doubleWinPayout = false;
  bool tripleWinPayout = false;
  int nextDoubleWinPopup = 0;
  int counterDoubleWin = 0;
  float currentBet = 0;  // bet level 0..2
  bool dataSaved = false;
  bool winDoubleBet = false;
  int counterBonus = 0;
  int nextBonus = 0;
  int counterrateUs = 0;
  int NextrateUs = 0;
  bool rateusactive = false;
  std::unique_ptr<BetScore> betScore;
  std::unique_ptr<WheelScore> wheelScore;
  std::unique_ptr<MemoryScore> memoryScore;
  bool isDoubleWinScene = false;
  bool isWheelScene = false;
  bool isMemoryScene = false;
  bool isHorceRace = false;
  int reviewCounter = 0;
  bool review = false;

 private:
  float fluxInc = 0;  // added to the count-up speed every frame

 public:
  float doubleWinPayoutTimer = 0;
  float tripleWinPayoutTimer = 0;
  float moreBonusTimer = 0;

 private:
  float intervalTimer = 0;  // since the last collect-bonus check

 public:
  int tempBonusFrequency = 0;
  bool IsTripleX = false;
  bool isMoreBonus = false;
  float moreScatterTimer = 0;
  int tempScatterFrequency = 0;
  bool isMoreScatter = false;
  int scattersLeft = 0;
  bool scatterSpinning = false;
  bool freeBonusActive = false;
  int bonusGame = 0;
  bool inExternalBonusGame = false;
  bool inBonusGame = false;
  int interstitialCounter = 0;
  int interstitialBonusCounter = 0;
  DateTime lastFreeBonusDate;

 private:
  std::string lastFreeBonus;  // the text last written to or read from "LastFreeBonus"
  int freeBonusPeriod = 0;
  int notificationPeriod = 0;

 public:
  Ref<Ads> ads;
  // What was played this run, and in all (stored; see play_stats.h).
  PlayStats sessionStats, overallStats;
  // The balance this run began with.
  double sessionStartCoins = 0;
  Ref<GameObject> objCoinInfo;
  Ref<GameObject> objExpInfo;
  Ref<GameObject> objLevelInfo;

  // Coins, experience, displays.
  virtual void AddCoins(float amount, bool increment, int speed);
  // The balance in the store (see SavePrefs) and back.
  void WriteBalance(double balance);
  double ReadBalance();
  virtual void AddExperience(float amount);
  virtual void UpdateUserInfo();
  // Timed boosts; they come with the boosts.
  virtual void SetDoubleWinPayout();
  virtual void ResetDoubleWinPayout();
  virtual void SetTripleWinPayout();
  virtual void ResetTripleWinPayout();
  // The stored form.
  virtual void SavePrefs();
  virtual void LoadPrefs();
  virtual void SetBoolPrefs(std::string_view prefs, bool value);
  virtual bool GetBoolPrefs(std::string_view prefs);
  virtual void SetTimePrefs(std::string_view prefs, DateTime value);
  virtual DateTime GetTimePrefs(std::string_view prefs);
  // The play record, both this run's and the stored one, written at once.
  void RecordSpin(double stake);
  void RecordStake(double stake);
  void RecordWin(double amount);
  void RecordBonusGame();
  void WriteStats();
  void ReadStats();
  // Collect bonus and its reminder; they come with the collect bonus.
  virtual void setLastFreeBonus();
  virtual void SetNotification();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Read-only views of private state, for the collect bonus and for tests.
  const std::string& LastFreeBonusText() const { return lastFreeBonus; }
  float FluxInc() const { return fluxInc; }
  float IntervalTimer() const { return intervalTimer; }
  int FreeBonusPeriod() const { return freeBonusPeriod; }
  int NotificationPeriod() const { return notificationPeriod; }

 private:
  void WriteFirstRunDefaults();
  void RepairLevelThresholds();
  void PaceRatePrompt();
  void SetExpBar();
  void CountUp();
  void CheckFreeBonus();
  void RunDoubleWinPayoutClock();
  void RunTripleWinPayoutClock();
  void PlayCountEnd(AudioSource& source);
};

// The profile of this run, if one exists: the object tagged "Player".
UserData* FindUserData();

}  // namespace zen
