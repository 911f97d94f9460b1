// The horse race controller: the player's pick, the placings, the results
// with the player's win, the immediate-mode minimap and the way back to the
// slot machine. It sits on the race's "Game" object.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/text_label.h"
#include "game/minigames/horse_race/race_rules.h"
#include "game/slots/score_holders.h"

namespace zen::horse_race {

class Horse;
class CameraFollowHorse;

class Game : public Behaviour {
 public:
  struct HorseInfo {
    Ref<horse_race::Horse> HorseScripts;
  };

  // The stake of this visit.
  static inline float PlayerCredits = 0;
  float PlayerWins = 0;
  GUIStyle MinimapItem;
  std::vector<std::string> listtext;  // not read
  GUIStyle MinimapBox;
  Ref<AudioSource> StartRaceAudio, HorsesNoiseAudio, EndRaceAudio;
  std::vector<HorseInfo> HorsesInfo;
  Ref<GameObject> ButtonHorseOff;
  Ref<GameObject> TextOn;
  Ref<GameObject> Horse;  // shown when the race starts
  Ref<GameObject> youWinText;
  Ref<GameObject> youWinTextSix;  // not used by the race
  Ref<GameObject> buttoncollect;
  // [0]..[5] the result lines of places 1..6, [6] the player's win.
  std::array<Ref<TextLabel>, 7> FinishText;
  Ref<CameraFollowHorse> CameraFollowerScript;
  bool IsStarted = false;
  bool IsEnded = false;
  Ref<horse_race::Horse> playerHorse;
  int tmp = 1;
  BetScore betScore;
  float native_width = 480;
  float native_height = 800;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void StartRace(int i);
  void ButtonHorseBlue() { StartRace(0); }
  void ButtonHorseCyan() { StartRace(1); }
  void ButtonHorseGreen() { StartRace(2); }
  void ButtonHorsePink() { StartRace(3); }
  void ButtonHorseRed() { StartRace(4); }
  void ButtonHorseYellow() { StartRace(5); }
  int CheckMiltiplier(int place) const;
  std::string getOrdinalSuffix(int num) const { return horse_race::getOrdinalSuffix(num); }
  Routine endtext();
  void Back();

  // The six handlers in button order (0: blue ... 5: yellow).
  static const std::array<void (Game::*)(), kHorses> kButtonHandlers;

 private:
  bool PlayerPlaced() const;
  void SortHorsesInfo();
};

// The number as the results show it: whole numbers without a decimal point.
std::string FormatCoins(float value);

}  // namespace zen::horse_race
