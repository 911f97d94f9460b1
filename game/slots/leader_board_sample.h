// The leaderboard screen: shows the balance the slot machine left in
// `Score` as the player's total score, asks for a name once, submits the
// score under it and lists the best scores, all in the GUI pass on a
// 350 x 584 virtual screen. "X" and the back key return to the slot machine.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/texture.h"
#include "game/services/leaderboard_client.h"
#include "game/slots/score_holders.h"

namespace zen {

inline constexpr const char* kLeaderBoardScene = "LeaderBoardSampleScene";

// Longest name the screen lets the player type; the service refuses longer.
inline constexpr int kLeaderNameLength = 20;
inline constexpr int kLeaderRows = 18;

// Keeps the characters a board name may hold (letters, digits, space, '_',
// '-', '.'), at most kLeaderNameLength of them, without a leading space.
std::string CleanLeaderName(const std::string& typed);

class LeaderBoardSample : public Behaviour {
 public:
  enum class gameState { waiting = 0, running = 1, enterscore = 2, leaderboard = 3 };

  TexturePtr backGroundImage;
  // The screen's look; the default skin when null. The cell styles
  // "HeaderCell<W>", "RowCell<W>", "OwnCell<W>" (W the column width: 40, 190,
  // 110), "NameLabel" and "CloseButton" are used when the skin has them.
  GUISkinPtr skin;
  Score score;
  gameState gs = gameState::enterscore;
  // Buttons click; the board chimes when the player's own row first shows.
  Ref<AudioSource> speaker;
  AudioClipPtr clickSound, boardSound;
  // Room left at the top of the area for the title painted in the background.
  float titleSpace = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // For tests and tools.
  const std::string& PlayerName() const { return playerName; }
  int TotalScore() const { return totalScore; }
  bool Exist() const { return exist; }
  bool IsButtonSave() const { return isButtonSave; }
  LeaderBoardClient* Client() const { return dl.get(); }

 private:
  void SaveScore();
  void Play(const AudioClipPtr& clip);
  const GUIStyle& Style(const char* name, const GUIStyle& fallback) const;

  std::string playerName;
  int totalScore = 0;
  bool exist = false;
  bool isButtonSave = false;
  float native_width = 350, native_height = 584;
  Ref<LeaderBoardClient> dl;
  LeaderEntry currentScore;
  std::vector<LeaderEntry> scoreList;
  bool hasScoreList = false;
  bool chimed = false;
};

}  // namespace zen
