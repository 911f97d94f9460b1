// Sections: stake and start, choosing a horse, placing, results, minimap,
// return.
#include "game/minigames/horse_race/game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/gui/gui.h"
#include "game/minigames/horse_race/camera_follow_horse.h"
#include "game/minigames/horse_race/horse.h"

namespace zen::horse_race {

// The order ties number keys 1 to 6 to blue, cyan, green, pink, red and yellow.
const std::array<void (Game::*)(), kHorses> Game::kButtonHandlers = {
    &Game::ButtonHorseBlue, &Game::ButtonHorseCyan, &Game::ButtonHorseGreen,
    &Game::ButtonHorsePink, &Game::ButtonHorseRed,  &Game::ButtonHorseYellow};

std::string FormatCoins(float value) {
  // Infinity and NaN are shown as "0". Whole values below 1e15 are printed in full, as %g would
  // turn 1234567 into 1.23457e+06; fractions such as 2.5 go through %g.
  if (!std::isfinite(value)) return "0";
  char buf[64];
  if (value == std::floor(value) && std::fabs(value) < 1e15f) std::snprintf(buf, sizeof buf, "%.0f", value);
  else std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

// --- stake and start ----------------------------------------------------------

void Game::Start() {
  // A bet race takes its stake from BetScore, read before getCoins() is called; a bonus race plays
  // for the fixed kBonusStake.
  if (BetScore::isBetGame) {
    PlayerCredits = BetScore::coins;
    betScore.getCoins();
  } else {
    PlayerCredits = kBonusStake;
  }
}

// --- choosing a horse ---------------------------------------------------------

void Game::StartRace(int i) {
  // A second pick during a race is ignored. The index is good for picking only before the start,
  // because placings re-sort HorsesInfo.
  if (IsStarted || i < 0 || i >= static_cast<int>(HorsesInfo.size())) return;
  // Game has a member called Horse that hides the class, so the type is written with its
  // namespace.
  horse_race::Horse* chosen = HorsesInfo[i].HorseScripts.get();
  if (!chosen) return;
  if (AudioSource* a = StartRaceAudio.get()) a->Play();
  if (GameObject* g = Horse.get()) g->SetActive(true);
  if (AudioSource* a = HorsesNoiseAudio.get()) a->Play();
  IsStarted = true;
  if (CameraFollowHorse* c = CameraFollowerScript.get()) c->HorseTransform = chosen->gameObject;
  playerHorse = chosen;
  if (GameObject* g = ButtonHorseOff.get()) g->SetActive(false);
}

void Game::Update() {
  if (!IsStarted) {
    // The number keys pick a horse as its button does.
    for (int k = 0; k < kHorses && k < static_cast<int>(HorsesInfo.size()); ++k) {
      // Counts on the key codes for the digits following one another from Alpha1. The break allows
      // one pick a frame.
      if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + k))) {
        (this->*kButtonHandlers[k])();
        break;
      }
    }
  } else if (GameObject* collect = buttoncollect.get(); collect && collect->ActiveInHierarchy()) {
    // These keys leave the race only while the collect button is showing.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Escape))
      Back();
  }

  // --- placing --------------------------------------------------------------
  // By index: each placing re-sorts the array (in endtext's first step)
  // before the visit goes on.
  for (size_t i = 0; i < HorsesInfo.size(); ++i) {
    horse_race::Horse* h = HorsesInfo[i].HorseScripts.get();
    // A horse is handled once: as soon as it has a Place, later frames pass it over.
    if (!h || h->TrackCompletionPercentage() < 1 || h->Place != kNotPlaced) continue;
    // tmp is the next place to give out, so horses that finish in the same frame still get
    // different places.
    h->Place = tmp;
    tmp += 1;
    if (GameObject* t = TextOn.get()) t->SetActive(true);
    IsEnded = true;
    if (h == playerHorse.get()) {
      // Must be set before endtext() starts, which writes it into the win label. A stake of 100
      // with a multiplier of 3 would give 300.
      PlayerWins = PlayerCredits * static_cast<float>(CheckMiltiplier(h->Place));
      if (AudioSource* a = EndRaceAudio.get()) a->Play();
      if (AudioSource* a = HorsesNoiseAudio.get()) a->Stop();
      // Through the holder's setter, the way every scene hands its result over.
      betScore.setCoins(PlayerWins);
      betScore.getCoins();
      Log::Info(FormatCoins(PlayerWins));
    }
    StartRoutine(endtext());
  }
}

// The qualified name is needed because this member hides the free function of the same name.
int Game::CheckMiltiplier(int place) const { return horse_race::CheckMiltiplier(place, BetScore::isBetGame); }

// --- results ------------------------------------------------------------------

void Game::SortHorsesInfo() {
  // The stable sort keeps horses of equal rank, such as those still running, in their present
  // order, so their minimap rows do not swap among themselves.
  std::stable_sort(HorsesInfo.begin(), HorsesInfo.end(), [](const HorseInfo& a, const HorseInfo& b) {
    const int pa = a.HorseScripts ? a.HorseScripts->Place : kNotPlaced;
    const int pb = b.HorseScripts ? b.HorseScripts->Place : kNotPlaced;
    return pa < pb;
  });
}

bool Game::PlayerPlaced() const {
  const horse_race::Horse* p = playerHorse.get();
  // With no player horse this is true, so the wait in endtext() cannot hang.
  return !p || p->Place != kNotPlaced;
}

Routine Game::endtext() {
  // Each placing starts its own run of this routine, which rewrites the lines of all finishers so
  // far.
  SortHorsesInfo();
  for (const HorseInfo& info : HorsesInfo) {
    horse_race::Horse* h = info.HorseScripts.get();
    if (!h || h->TrackCompletionPercentage() < 1) continue;
    const std::string line = ResultLine(h->Place, h->Name);
    const bool mine = h == playerHorse.get();
    // Labels 0 to 5 hold places 1 to 6, and label 6 holds the player's win, so FinishText needs at
    // least seven entries.
    if (h->Place >= 1 && h->Place <= kHorses)
      if (TextLabel* t = FinishText[h->Place - 1].get()) t->text = mine ? "<color=lime>" + line + "</color>" : line;
    if (mine)
      if (TextLabel* t = FinishText[6].get()) t->text = FormatCoins(PlayerWins) + " COINS ";
  }
  // From the second-to-last finisher on, the results close 3 s later; the
  // last horse is not waited for unless it is the player's.
  if (tmp == static_cast<int>(HorsesInfo.size())) {
    co_await Seconds(3);
    // If the player's horse is still running after the pause, the results stay up until it is
    // placed.
    co_await Until([this] { return PlayerPlaced(); });
    if (GameObject* g = TextOn.get()) g->SetActive(false);
    if (GameObject* g = youWinText.get()) g->SetActive(true);
    if (GameObject* g = buttoncollect.get()) g->SetActive(true);
  }
}

// --- minimap ------------------------------------------------------------------

void Game::OnGUI() {
  // Scales the layout from native units to the real screen, so all sizes below are in native
  // units.
  GUI::matrix = Mat4::Scale({Screen::Width() / native_width, Screen::Height() / native_height, 1});
  // Leaving before BeginGroup keeps it paired with EndGroup.
  if (!IsStarted) return;
  GUI::BeginGroup({2, 2, native_width - 4, native_height * 0.075f}, GUIContent(""), MinimapBox);
  const float n = static_cast<float>(std::max<size_t>(1, HorsesInfo.size()));
  // The height left for markers is shared among the horses. For six, the 20 is the five gaps of 4
  // between rows; at a native height of 800, s is (60 - 26) / 6, about 5.7.
  const float s = (native_height * 0.075f - 6 - 20) / n;
  float y = native_height * 0.005f;
  const Color keepColor = GUI::color, keepBack = GUI::backgroundColor, keepContent = GUI::contentColor;
  for (const HorseInfo& info : HorsesInfo) {
    const horse_race::Horse* h = info.HorseScripts.get();
    if (!h) continue;
    // Progress 0 puts the marker at the left margin and 1 stops it short of the right one by its
    // own width and 6 more, so it stays inside the box.
    const float x = native_width * 0.005f +
                    (native_width - 2 * native_width * 0.005f - s - 6) * h->TrackCompletionPercentage();
    GUI::color = GUI::backgroundColor = GUI::contentColor = h->MinimapColor;
    GUI::Box({x, y, s, s}, GUIContent(""), MinimapItem);
    // The colours are shared by all GUI drawing, so they are put back after each marker to keep
    // the tint from spreading.
    GUI::color = keepColor;
    GUI::backgroundColor = keepBack;
    GUI::contentColor = keepContent;
    y += s + 4;
  }
  GUI::EndGroup();
}

// --- return -------------------------------------------------------------------

void Game::Back() { SceneManager::LoadScene(DefData::mainScene); }

}  // namespace zen::horse_race
