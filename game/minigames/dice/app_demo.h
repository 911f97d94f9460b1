// The dice game's screen: one tap on the table throws two dice; once they
// rest, the win (1000 x the sum) shows with the collect button, which hands
// it to the slot machine through MemoryScore and goes back there.
//
// Keys: Space or Enter throws; once the dice have settled Enter or Escape
// collects, as the button does.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gui/gui_skin.h"
#include "engine/ui/ui_text.h"
#include "game/slots/score_holders.h"

namespace zen {

class GameObject;

class AppDemo : public Behaviour {
 public:
  std::string DieType = "d6-red-dots";
  Rect GameAreaRect;
  GUISkinPtr MainGUISkin;
  Ref<GameObject> endText;
  Ref<GameObject> startText;
  Ref<Text> scoreText;
  Ref<GameObject> TapHereText;
  TexturePtr ScoreMultiplierTexture;  // kept for the scene; not shown
  Ref<AudioSource> WinAudio;
  Ref<AudioSource> RollAudio;
  bool diceRolledFlag = false;
  bool canPlayWinAudio = false;
  MemoryScore memoryScore;
  float native_width = 480;
  float native_height = 800;
  Ref<GameObject> spawnPoint;
  // The line under the win that spells it out ("4 + 3"); optional.
  Ref<Text> sumText;

  Vec3 Force();
  void UpdateRoll();
  Vec2 GuiMousePosition();
  static bool PointInRect(Vec2 p, Rect r);
  void Back();
  // The dice have been thrown this visit and have all come to rest.
  bool Settled() const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void Throw();
  bool leaving_ = false;
  bool resultKept_ = false;
};

}  // namespace zen
