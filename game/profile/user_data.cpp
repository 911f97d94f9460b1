// UserData: creation, the per-frame update, coins with their count-up,
// experience and levels, and the display objects.
#include "game/profile/user_data.h"
#include "game/profile/play_session.h"
#include "game/services/ads.h"
#include "game/services/app_events.h"
#include "game/services/consent.h"

#include <limits>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"

namespace zen {

namespace {
// Counters read from the store may sit at the top of their range (a
// tampered file); they stay there instead of overflowing.
void AddOneSaturating(int& counter) {
  if (counter < std::numeric_limits<int>::max()) counter += 1;
}
}  // namespace

std::string FormatF0(double value) {
  if (!std::isfinite(value)) return "0";
  double r = std::round(value);
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

UserData* FindUserData() {
  GameObject* g = GameObject::FindWithTag("Player");
  return g ? g->GetComponent<UserData>() : nullptr;
}

// --- creation -----------------------------------------------------------------

void UserData::Awake() {
  doubleWinEnabled = true;
  betScore = std::make_unique<BetScore>();
  wheelScore = std::make_unique<WheelScore>();
  memoryScore = std::make_unique<MemoryScore>();
  freeBonusPeriod = 10800;
  notificationPeriod = 86400;
  Log::Info("UserData awake");

  // The services live as long as the profile: the advertising controller,
  // the consent question it waits for, and the app-use reports.
  gameObject->AddComponent<Consent>();
  ads = gameObject->AddComponent<Ads>();
  gameObject->AddComponent<AttributionEvents>();
  gameObject->AddComponent<ActivationEvents>();
  // The run's play time, for the play-time reminder.
  gameObject->AddComponent<PlaySession>();

  DontDestroyOnLoad(gameObject);

  WriteFirstRunDefaults();
  LoadPrefs();

  // The first collect-bonus check (every 5 s) comes about 0.4 s from now.
  intervalTimer = 4.6f;

  lastFreeBonusDate = GetTimePrefs(profile_keys::kLastFreeBonus);

  PaceRatePrompt();

  level = Prefs::GetInt(profile_keys::kLevel);
  experience = Prefs::GetFloat(profile_keys::kExperience);
  lastLevelExperience = Prefs::GetFloat(profile_keys::kLastLevelExperience);
  experienceToLevel = Prefs::GetFloat(profile_keys::kExperienceToLevel);
  RepairLevelThresholds();

  fluxCoins = coins;  // no count-up at start
  sessionStartCoins = coins;

  SetExpBar();
  UpdateUserInfo();
  SetNotification();
}

void UserData::WriteFirstRunDefaults() {
  // "Coins" alone marks a known install.
  if (!Prefs::HasKey(profile_keys::kCoins)) {
    WriteBalance(500);  // the exact companion too: an old one must not outlive "Coins"
    Prefs::SetInt(profile_keys::kLevel, 1);
    Prefs::SetFloat(profile_keys::kExperience, 0.0f);
    Prefs::SetFloat(profile_keys::kLastLevelExperience, 0.0f);
    Prefs::SetFloat(profile_keys::kExperienceToLevel, 1000.0f);
    Prefs::SetInt(profile_keys::kReviewCounter, 1);
    Prefs::SetInt(profile_keys::kBonusGame, 5);
    Prefs::SetInt(profile_keys::kInterstitialCounter, 0);
  }
  if (!Prefs::HasKey(profile_keys::kJokerBr)) {
    jokerBr = 1;
    Prefs::SetInt(profile_keys::kJokerBr, 1);
  }
}

void UserData::RepairLevelThresholds() {
  // A store that lost its thresholds (but kept "Coins") would level up on
  // every spin and divide the bar by zero; rebuild them from the level.
  if (experienceToLevel > lastLevelExperience) return;
  Log::Error(Str("Stored level thresholds are broken (", FormatF0(lastLevelExperience), " to ",
                 FormatF0(experienceToLevel), " at level ", level, "); rebuilt from the level."));
  if (level < 1) level = 1;
  experienceToLevel = 1000.0f * std::exp2(static_cast<float>(level - 1));
  lastLevelExperience = level == 1 ? 0.0f : experienceToLevel / 2;
  Prefs::SetInt(profile_keys::kLevel, level);
  Prefs::SetFloat(profile_keys::kLastLevelExperience, lastLevelExperience);
  Prefs::SetFloat(profile_keys::kExperienceToLevel, experienceToLevel);
}

void UserData::PaceRatePrompt() {
  // Due on the 3rd launch, then on every 5th after it, until the player has
  // been to the store page (which adds 10 so the counter never meets 8).
  reviewCounter = Prefs::GetInt(profile_keys::kReviewCounter);
  counterrateUs = Prefs::GetInt(profile_keys::kRateUsCounter);
  if (!rateusactive) {
    AddOneSaturating(counterrateUs);
    NextrateUs = 8;
    Log::Info(Str("Rate Us ", counterrateUs));
  }
  if (reviewCounter == 3 || counterrateUs == NextrateUs) {
    review = true;
    counterrateUs = 3;
  }
  Log::Info(std::to_string(reviewCounter));
  AddOneSaturating(reviewCounter);
  Prefs::SetInt(profile_keys::kRateUsCounter, counterrateUs);
  Prefs::SetInt(profile_keys::kReviewCounter, reviewCounter);
}

void UserData::Start() {
  nextDoubleWinPopup = 300;
  counterDoubleWin = 200;
  nextBonus = 30;
  Log::Info("UserData variable");
}

// --- per frame ----------------------------------------------------------------

void UserData::Update() {
  CountUp();
  CheckFreeBonus();
  RunDoubleWinPayoutClock();
  RunTripleWinPayoutClock();
}

void UserData::CountUp() {
  AudioSource* source = GetComponent<AudioSource>();
  if (fluxCoins < coins) {
    float step = std::max(0.0f, static_cast<float>(incrementMuliplier) * Time::DeltaTime());
    fluxCoins = MoveTowards(fluxCoins, coins, step);
    incrementMuliplier = static_cast<int>(static_cast<float>(incrementMuliplier) + fluxInc);
    if (coinText) coinText->text = FormatF0(fluxCoins);
    if (source && !source->IsPlaying() && !audioInfo.empty()) {
      const AudioInfo& loop = audioInfo[0];
      if (source->clip != loop.audioClip) {
        source->clip = loop.audioClip;
        source->volume = loop.audioVolume;
      }
      source->loop = true;
      source->volume = loop.audioVolume;
      source->Play();
    }
  }
  if (coins < fluxCoins) {
    // Coins were taken: the display follows at once.
    fluxCoins = coins;
    if (coinText) coinText->text = FormatF0(fluxCoins);
  }
  if (coins == fluxCoins && source && source->loop) PlayCountEnd(*source);
}

void UserData::PlayCountEnd(AudioSource& source) {
  source.loop = false;
  if (audioInfo.size() < 2) return;  // no count-end sound in the table
  source.clip = audioInfo[1].audioClip;
  source.volume = audioInfo[1].audioVolume;
  source.Play();
}

// --- coins and experience -----------------------------------------------------

namespace {
std::string ShortestText(double v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

void UserData::AddCoins(float amount, bool increment, int speed) {
  coins += amount;
  WriteBalance(coins);
  Log::Info(Str("Coins ", amount < 0 ? "" : "+", FormatFloatExact(amount), ": balance ", ShortestText(coins)));
  // Taking coins is no count-up: a count still running keeps its pace, and
  // the display drops to the new balance on the next frame.
  if (amount >= 0) {
    incrementMuliplier = speed * 10;
    fluxInc = amount / 500 + 4;
  }
  if (amount >= 0 && !increment) {
    fluxCoins = coins;
    if (AudioSource* source = GetComponent<AudioSource>()) PlayCountEnd(*source);
  }
  UpdateUserInfo();
}

void UserData::AddExperience(float amount) {
  experience += amount;
  Prefs::SetFloat(profile_keys::kExperience, experience);
  // At most one level per call.
  if (experience >= experienceToLevel) {
    lastLevelExperience = experienceToLevel;
    AddOneSaturating(level);
    experienceToLevel *= 2;
    Prefs::SetInt(profile_keys::kLevel, level);
    Prefs::SetFloat(profile_keys::kLastLevelExperience, lastLevelExperience);
    Prefs::SetFloat(profile_keys::kExperienceToLevel, experienceToLevel);
  }
  UpdateUserInfo();
  SetExpBar();
}

void UserData::SetExpBar() {
  if (!expBar) return;
  float span = experienceToLevel - lastLevelExperience;
  float scale = span > 0 ? (experience - lastLevelExperience) / span * kExpBarFullScale : 0.0f;
  expBar->transform.localScale.x = scale;
}

void UserData::UpdateUserInfo() {
  if (coinText) coinText->text = FormatF0(fluxCoins);
  if (levelText) levelText->text = std::to_string(level);
  if (expText) expText->text = FormatF0(experience) + " / " + FormatF0(experienceToLevel);
}

}  // namespace zen
