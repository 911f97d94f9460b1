// The level lobby: an immediate-mode menu of entries, five to a page, that
// open their scene once the player's stored level is high enough. It also
// creates the profile shortly after it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui_skin.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace zen {

// One lobby entry. An icon named "ComingSoon Logo" marks an entry that
// cannot be opened.
struct LevelInfo {
  TexturePtr Icon;
  std::string sceneName;
  int levelToUnlock = 0;
  bool Locked = false;  // not read by the menu
};

inline constexpr const char* kComingSoonIcon = "ComingSoon Logo";
inline constexpr float kLobbyLastPage = 4;
// The skin's style for the page buttons; without it they use "button".
inline constexpr const char* kLobbyPageStyle = "PageButton";

// The menu's rules and geometry, in GUI pixels (origin top left).
namespace lobby {
bool IsComingSoon(const LevelInfo& entry);
bool Opens(int storedLevel, const LevelInfo& entry);
bool ShowsLock(int storedLevel, const LevelInfo& entry);
float GroupWidth(Vec2 buttonSize);
Rect GroupRect(float screenWidth, Vec2 buttonSize);
// Entry i's button inside the group on the given page.
Rect EntryRect(int index, float pageNumber, Vec2 buttonSize);
Rect PrevPageRect(Vec2 buttonSize);
Rect NextPageRect(float screenWidth, Vec2 buttonSize);
}  // namespace lobby

class Lobby : public Behaviour {
 public:
  GUISkinPtr menuSkin;
  TemplateRef userData;  // the profile template
  std::vector<LevelInfo> slotData;
  Vec2 buttonSize;
  TexturePtr lockTexture;
  Vec2 lockSize;
  Vec2 lockOffset;

  void Start() override;
  void OnGUI() override;

  float PageNumber() const { return pageNumber; }
  void PreviousPage();
  void NextPage();

 private:
  Routine CreateProfile();
  float pageNumber = 0;  // 0..4
};

}  // namespace zen
