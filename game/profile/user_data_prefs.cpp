// UserData: the stored form. The saved set is written at every pause and
// quit and read at creation and every resume; coins, experience, level and
// the prompt counters are also written the moment they change.
#include "engine/core/engine.h"
#include "game/profile/user_data.h"

namespace zen {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void UserData::SavePrefs() {
  Prefs::SetFloat("Coins", coins);
  Prefs::SetFloat("CurrentBet", currentBet);
  Prefs::SetInt("BonusGame", bonusGame);
  Prefs::SetInt("TripleXBr", TripleXBr);
  SetBoolPrefs("BlockAllAds", BlockAllAds);
  Prefs::SetInt("JokerBr", jokerBr);
  Prefs::SetInt("InterstitialCounter", interstitialCounter);
  Prefs::SetInt("interstitialBonusCounter", interstitialBonusCounter);
  SetBoolPrefs("FreeBonusActive", freeBonusActive);
  SetBoolPrefs("DoubleWinPayout", doubleWinPayout);
  Prefs::SetFloat("DoubleWinPayoutTimer", doubleWinPayoutTimer);
  SetBoolPrefs("IsMoreBonus", isMoreBonus);
  SetBoolPrefs("TripleWinPayout", tripleWinPayout);
  Prefs::SetFloat("TripleWinPayoutTimer", tripleWinPayoutTimer);
  Prefs::SetInt("TempBonusFrequency", tempBonusFrequency);
  Prefs::SetFloat("MoreBonusTimer", moreBonusTimer);
  SetBoolPrefs("IsMoreScatter", isMoreScatter);
  Prefs::SetInt("TempScatterFrequency", tempScatterFrequency);
  Prefs::SetFloat("MoreScatterTimer", moreScatterTimer);
  SetBoolPrefs("IsTripleX", IsTripleX);
  Prefs::Save();
  Log::Info("User prefs saved");
}

void UserData::LoadPrefs() {
  coins = Prefs::GetFloat("Coins");
  currentBet = Prefs::GetFloat("CurrentBet");
  bonusGame = Prefs::GetInt("BonusGame");
  TripleXBr = Prefs::GetInt("TripleXBr");
  BlockAllAds = GetBoolPrefs("BlockAllAds");
  jokerBr = Prefs::GetInt("JokerBr");
  interstitialCounter = Prefs::GetInt("InterstitialCounter");
  interstitialBonusCounter = Prefs::GetInt("interstitialBonusCounter");
  freeBonusActive = GetBoolPrefs("FreeBonusActive");
  doubleWinPayout = GetBoolPrefs("DoubleWinPayout");
  doubleWinPayoutTimer = Prefs::GetFloat("DoubleWinPayoutTimer");
  isMoreBonus = GetBoolPrefs("IsMoreBonus");
  tripleWinPayout = GetBoolPrefs("TripleWinPayout");
  tripleWinPayoutTimer = Prefs::GetFloat("TripleWinPayoutTimer");
  tempBonusFrequency = Prefs::GetInt("TempBonusFrequency");
  moreBonusTimer = Prefs::GetFloat("MoreBonusTimer");
  isMoreScatter = GetBoolPrefs("IsMoreScatter");
  tempScatterFrequency = Prefs::GetInt("TempScatterFrequency");
  moreScatterTimer = Prefs::GetFloat("MoreScatterTimer");
  IsTripleX = GetBoolPrefs("IsTripleX");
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
