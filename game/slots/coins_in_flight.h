// Coins in flight: coins that have left the balance or have been decided but
// are not credited yet (a spin whose reels still turn, the stake carried
// into the card game, a mini-game's result, the pick bonus's chests). Each
// is stored beside the balance in the same commit, so quitting or a crash
// in between loses nothing: the next start of the slot scene settles what
// it finds, exactly once.
#pragma once

#include <array>
#include <string_view>

namespace zen::in_flight {

// One key per carrier; each holds the coins to credit if the carrier never
// comes back.
inline constexpr std::string_view kSpinWin = "InFlightSpinWin";        // a decided spin's win
inline constexpr std::string_view kPickBonus = "InFlightPickBonus";    // chests opened so far
inline constexpr std::string_view kWheelScore = "InFlightWheelScore";  // the wheel's reward
inline constexpr std::string_view kMemoryScore = "InFlightMemoryScore";  // memory or dice
inline constexpr std::string_view kBetScore = "InFlightBetScore";      // card game or horse race
inline constexpr std::array<std::string_view, 5> kAllKeys{kSpinWin, kPickBonus, kWheelScore, kMemoryScore, kBetScore};

// Opens (or updates) a carrier with the coins it would pay. Not committed:
// the caller commits it together with the balance.
void Set(std::string_view key, float coins);
// The carrier has paid (or been paid): forget it. Not committed either.
void Clear(std::string_view key);
bool Open(std::string_view key);
// Commits the store now (one transaction for everything set since).
void Commit();
// A holder's new amount, when its carrier is open: stored and committed at
// once. Does nothing without an engine or an open carrier.
void UpdateFromHolder(std::string_view key, float coins);

// Every open carrier's coins, summed, and the carriers cleared (not
// committed: the caller credits the sum and commits both together).
float TakeAll();

}  // namespace zen::in_flight
