// UserData: the stored form. The saved set is written at every pause and
// quit and read at creation and every resume; coins, experience, level and
// the prompt counters are also written the moment they change.
#include <charconv>
#include <cmath>
#include <optional>
#include <variant>

#include "engine/core/engine.h"
#include "game/profile/user_data.h"

namespace zen {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The saved set: one row a stored value, walked by both SavePrefs and
// LoadPrefs in this order. Flags are stored as ints (see SetBoolPrefs); the
// balance (the one double) as described at WriteBalance.
struct SavedField {
  std::string_view key;
  std::variant<float UserData::*, int UserData::*, bool UserData::*, double UserData::*> member;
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

// The all-time play record: counts as ints, amounts as the exact text of
// their double (as the balance).
struct SavedStat {
  std::string_view key;
  std::variant<int PlayStats::*, double PlayStats::*> member;
};
const SavedStat kSavedStats[] = {
    {stats_keys::kSpins, &PlayStats::spins},
    {stats_keys::kStaked, &PlayStats::staked},
    {stats_keys::kWon, &PlayStats::won},
    {stats_keys::kBiggestWin, &PlayStats::biggestWin},
    {stats_keys::kBonusGames, &PlayStats::bonusGames},
};
}  // namespace

void UserData::SavePrefs() {
  for (const SavedField& f : kSavedSet) {
    if (auto* m = std::get_if<float UserData::*>(&f.member)) Prefs::SetFloat(f.key, this->*(*m));
    else if (auto* i = std::get_if<int UserData::*>(&f.member)) Prefs::SetInt(f.key, this->*(*i));
    else if (auto* d = std::get_if<double UserData::*>(&f.member)) WriteBalance(this->*(*d));
    else SetBoolPrefs(f.key, this->*std::get<bool UserData::*>(f.member));
  }
  WriteStats();
  Prefs::Save();
  Log::Info("User prefs saved");
}

void UserData::LoadPrefs() {
  for (const SavedField& f : kSavedSet) {
    if (auto* m = std::get_if<float UserData::*>(&f.member)) this->*(*m) = Prefs::GetFloat(f.key);
    else if (auto* i = std::get_if<int UserData::*>(&f.member)) this->*(*i) = Prefs::GetInt(f.key);
    else if (auto* d = std::get_if<double UserData::*>(&f.member)) this->*(*d) = ReadBalance();
    else this->*std::get<bool UserData::*>(f.member) = GetBoolPrefs(f.key);
  }
  ReadStats();
  Log::Info("User prefs loaded");
}

// The balance goes to "CoinsExact" as the shortest text of the double (exact
// for whole coins up to 2^53) and, rounded, to the float "Coins" that older
// builds and tools read.
void UserData::WriteBalance(double balance) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, balance);
  Prefs::SetString(profile_keys::kCoinsExact, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  Prefs::SetFloat(profile_keys::kCoins, static_cast<float>(balance));
}

namespace {
std::optional<double> ParseNumber(std::string_view text) {
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}
}  // namespace

// "CoinsExact" first; else "Coins" as whatever number it holds (an int or a
// number as text, from a hand-edited or older store, is read as that number
// and said so). A balance that is not a finite, non-negative number would be
// free play: it is refused and the balance starts at 0.
double UserData::ReadBalance() {
  using profile_keys::kCoins;
  std::optional<double> balance;
  if (auto exact = Engine::Get().prefs().Get(profile_keys::kCoinsExact)) {
    if (auto* text = std::get_if<std::string>(&*exact)) balance = ParseNumber(*text);
    if (!balance) Log::Error("Stored \"CoinsExact\" is not a number; reading \"Coins\" instead.");
  }
  if (!balance) {
    auto stored = Engine::Get().prefs().Get(kCoins);
    if (!stored) return 0;
    if (auto* f = std::get_if<float>(&*stored)) {
      balance = *f;
    } else if (auto* i = std::get_if<int32_t>(&*stored)) {
      balance = *i;
      Log::Info(Str("Stored \"Coins\" is a whole number (", *i, "); read as the balance."));
    } else {
      const std::string& text = std::get<std::string>(*stored);
      balance = ParseNumber(text);
      if (balance) Log::Info(Str("Stored \"Coins\" is the text \"", text, "\"; read as the balance."));
      else Log::Error(Str("Stored \"Coins\" is the text \"", text, "\", not a number; the balance starts at 0."));
    }
  }
  if (!balance) return 0;
  if (!std::isfinite(*balance) || *balance < 0) {
    Log::Error(Str("Stored balance ", *balance, " is not a usable number of coins; the balance starts at 0."));
    return 0;
  }
  return *balance;
}

void UserData::RecordSpin(double stake) {
  sessionStats.AddSpin(stake);
  overallStats.AddSpin(stake);
  WriteStats();
}

void UserData::RecordStake(double stake) {
  sessionStats.AddStake(stake);
  overallStats.AddStake(stake);
  WriteStats();
}

void UserData::RecordWin(double amount) {
  sessionStats.AddWin(amount);
  overallStats.AddWin(amount);
  WriteStats();
}

void UserData::RecordBonusGame() {
  sessionStats.AddBonusGame();
  overallStats.AddBonusGame();
  WriteStats();
}

void UserData::WriteStats() {
  for (const SavedStat& f : kSavedStats) {
    if (auto* i = std::get_if<int PlayStats::*>(&f.member)) Prefs::SetInt(f.key, overallStats.*(*i));
    else Prefs::SetString(f.key, FormatStoredAmount(overallStats.*std::get<double PlayStats::*>(f.member)));
  }
}

// Absent figures start at 0. A damaged one (not a count or an amount of at
// least 0) starts at 0 too, and says so: the rest of the record stands.
void UserData::ReadStats() {
  for (const SavedStat& f : kSavedStats) {
    const std::optional<PrefsStore::Value> stored = Engine::Get().prefs().Get(f.key);
    if (auto* i = std::get_if<int PlayStats::*>(&f.member)) {
      const int32_t* count = stored ? std::get_if<int32_t>(&*stored) : nullptr;
      overallStats.*(*i) = count && *count >= 0 ? *count : 0;
      if (stored && !(count && *count >= 0)) Log::Error(Str("Stored \"", f.key, "\" is not a count; it starts at 0."));
      continue;
    }
    std::optional<double> amount;
    if (stored) {
      if (auto* text = std::get_if<std::string>(&*stored)) amount = ParseStoredAmount(*text);
      else if (auto* fl = std::get_if<float>(&*stored)) amount = ParseStoredAmount(FormatStoredAmount(*fl));
      else if (auto* in = std::get_if<int32_t>(&*stored)) amount = ParseStoredAmount(std::to_string(*in));
      if (!amount) Log::Error(Str("Stored \"", f.key, "\" is not an amount of coins; it starts at 0."));
    }
    overallStats.*std::get<double PlayStats::*>(f.member) = amount.value_or(0);
  }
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
