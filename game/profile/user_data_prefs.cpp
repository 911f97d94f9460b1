// UserData: the stored form. The saved set is written at every pause and
// quit and read at creation and every resume; coins, experience, level and
// the prompt counters are also written the moment they change.
#include <variant>

#include "engine/core/engine.h"
#include "game/profile/user_data.h"

namespace zen {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The saved set: one row a stored value, walked by both SavePrefs and
// LoadPrefs in this order. Flags are stored as ints (see SetBoolPrefs).
struct SavedField {
  std::string_view key;
  std::variant<float UserData::*, int UserData::*, bool UserData::*> member;
};

using namespace profile_keys;
const SavedField kSavedSet[] = {
    {kCoins, &UserData::coins},
    {kCurrentBet, &UserData::currentBet},
    {kBonusGame, &UserData::bonusGame},
    {kTripleXBr, &UserData::TripleXBr},
    {kBlockAllAds, &UserData::BlockAllAds},
    {kJokerBr, &UserData::jokerBr},
    {kInterstitialCounter, &UserData::interstitialCounter},
    {kInterstitialBonusCounter, &UserData::interstitialBonusCounter},
    {kFreeBonusActive, &UserData::freeBonusActive},
    {kDoubleWinPayout, &UserData::doubleWinPayout},
    {kDoubleWinPayoutTimer, &UserData::doubleWinPayoutTimer},
    {kIsMoreBonus, &UserData::isMoreBonus},
    {kTripleWinPayout, &UserData::tripleWinPayout},
    {kTripleWinPayoutTimer, &UserData::tripleWinPayoutTimer},
    {kTempBonusFrequency, &UserData::tempBonusFrequency},
    {kMoreBonusTimer, &UserData::moreBonusTimer},
    {kIsMoreScatter, &UserData::isMoreScatter},
    {kTempScatterFrequency, &UserData::tempScatterFrequency},
    {kMoreScatterTimer, &UserData::moreScatterTimer},
    {kIsTripleX, &UserData::IsTripleX},
};
}  // namespace

void UserData::SavePrefs() {
  for (const SavedField& f : kSavedSet) {
    if (auto* m = std::get_if<float UserData::*>(&f.member)) Prefs::SetFloat(f.key, this->*(*m));
    else if (auto* i = std::get_if<int UserData::*>(&f.member)) Prefs::SetInt(f.key, this->*(*i));
    else SetBoolPrefs(f.key, this->*std::get<bool UserData::*>(f.member));
  }
  Prefs::Save();
  Log::Info("User prefs saved");
}

void UserData::LoadPrefs() {
  for (const SavedField& f : kSavedSet) {
    if (auto* m = std::get_if<float UserData::*>(&f.member)) this->*(*m) = Prefs::GetFloat(f.key);
    else if (auto* i = std::get_if<int UserData::*>(&f.member)) this->*(*i) = Prefs::GetInt(f.key);
    else this->*std::get<bool UserData::*>(f.member) = GetBoolPrefs(f.key);
  }
  Log::Info("User prefs loaded");
}

void UserData::SetBoolPrefs(std::string_view prefs, bool value) { Prefs::SetInt(prefs, value ? 1 : 0); }

// Only an exact 1 is true; absent keys and any other value read as false.
bool UserData::GetBoolPrefs(std::string_view prefs) { return Prefs::GetInt(prefs) == 1; }

void UserData::SetTimePrefs(std::string_view prefs, DateTime value) {
  lastFreeBonus = EncodeDateTime(value, Engine::Get().clock());
  Prefs::SetString(prefs, lastFreeBonus);
}

DateTime UserData::GetTimePrefs(std::string_view prefs) {
  const Clock& clock = Engine::Get().clock();
  lastFreeBonus = Prefs::GetString(prefs);
  if (!lastFreeBonus.empty()) {
    if (auto decoded = DecodeDateTime(lastFreeBonus, clock)) return *decoded;
    // Damaged text must not stop the game: start the clock again from now.
    Log::Error(Str("Stored time \"", prefs, "\" holds \"", lastFreeBonus,
                   "\", which is not a date-time; using the current time instead."));
  }
  DateTime now = DateTime::Now(clock);
  SetTimePrefs(prefs, now);
  return now;
}

void UserData::OnApplicationPause(bool paused) {
  if (paused) {
    SavePrefs();
    Log::Info(Str("User on pause ", TrueFalse(paused), " save prefs"));
  } else {
    LoadPrefs();
    Log::Info(Str("User on pause ", TrueFalse(paused), " load prefs"));
  }
  SetNotification();
}

void UserData::OnApplicationQuit() {
  Log::Info("User on quit save prefs");
  SavePrefs();
  SetNotification();
}

}  // namespace zen
