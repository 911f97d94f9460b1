/*
 * Runs the menu afresh on every GUI pass: it reads the stored level, draws the entry buttons
 * inside a group, then the two page buttons. The functions in the inner namespace hold the rules
 * and rectangles and keep no state. Paging changes only pageNumber, which EntryRect turns into a
 * shift to the left, so entries of other pages land outside the group's width.
 */
#include "game/profile/lobby.h"

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "game/profile/user_data.h"

namespace zen {

namespace lobby {

bool IsComingSoon(const LevelInfo& entry) { return entry.Icon && entry.Icon->name == kComingSoonIcon; }

// An entry without an icon passes the icon test here; OnGUI skips such entries before asking.
bool Opens(int storedLevel, const LevelInfo& entry) {
  return storedLevel >= entry.levelToUnlock && !IsComingSoon(entry);
}

// Not the opposite of Opens: a coming-soon entry neither opens nor shows a lock, whatever the
// level.
bool ShowsLock(int storedLevel, const LevelInfo& entry) {
  return storedLevel < entry.levelToUnlock && !IsComingSoon(entry);
}

// Five buttons, four gaps of 5 between them and a margin of 5 at each end, 30 in all.
float GroupWidth(Vec2 buttonSize) { return 5 * buttonSize.x + 30; }

Rect GroupRect(float screenWidth, Vec2 buttonSize) {
  float w = GroupWidth(buttonSize);
  // Halved as an integer, so a width of 1025 gives 512 and not 512.5.
  float half = static_cast<float>(static_cast<int>(screenWidth) / 2);
  return {half - w / 2, 90, w, buttonSize.y + 10};
}

Rect EntryRect(int index, float pageNumber, Vec2 buttonSize) {
  // One page is five steps of button plus gap. With buttons 100 wide the shift is 525, and entry
  // 5, at 530 unshifted, lands at 5 on page 1, where entry 0 sits on page 0.
  float shift = pageNumber * (GroupWidth(buttonSize) - 5);
  float x = index * (buttonSize.x + 5) + 5;
  return {x - shift, 5, buttonSize.x, buttonSize.y};
}

Rect PrevPageRect(Vec2 buttonSize) { return {75, 90, 40, buttonSize.y + 10}; }

Rect NextPageRect(float screenWidth, Vec2 buttonSize) { return {screenWidth - 115, 90, 40, buttonSize.y + 10}; }

}  // namespace lobby

void Lobby::Start() { StartRoutine(CreateProfile()); }

Routine Lobby::CreateProfile() {
  co_await Seconds(0.1f);
  // A profile object already present under this name is kept, so no second one is made.
  if (!GameObject::Find("UserData(Clone)")) Instantiate(userData, transform.Position(), transform.Rotation());
}

void Lobby::PreviousPage() {
  if (pageNumber > 0) pageNumber -= 1;
}

void Lobby::NextPage() {
  if (pageNumber < kLobbyLastPage) pageNumber += 1;
}

void Lobby::OnGUI() {
  if (menuSkin) GUI::skin = menuSkin;
  if (slotData.empty()) return;
  const float screenWidth = Screen::Width();
  const int storedLevel = Prefs::GetInt(profile_keys::kLevel);
  GUI::BeginGroup(lobby::GroupRect(screenWidth, buttonSize), GUIContent(), GUI::CurrentSkin().GetStyle("Box"));
  for (size_t i = 0; i < slotData.size(); ++i) {
    const LevelInfo& entry = slotData[i];
    if (!entry.Icon) continue;  // its slot stays empty
    Rect r = lobby::EntryRect(static_cast<int>(i), pageNumber, buttonSize);
    // The button call comes first because it also draws; with the operands swapped, entries that
    // cannot open would vanish.
    if (GUI::Button(r, GUIContent(entry.Icon)) && lobby::Opens(storedLevel, entry))
      SceneManager::LoadScene(entry.sceneName);
    if (lobby::ShowsLock(storedLevel, entry)) {
      GUI::DrawTexture({r.x + lockOffset.x, r.y + lockOffset.y, lockSize.x, lockSize.y}, lockTexture);
      if (r.Contains(GUI::MousePosition()))
        GUI::Label({r.x, r.y, buttonSize.x, buttonSize.y * 0.5f}, "Level " + std::to_string(entry.levelToUnlock));
    }
  }
  GUI::EndGroup();
  const GUIStyle* pageStyle = GUI::CurrentSkin().FindStyle(kLobbyPageStyle);
  const GUIStyle& pageButton = pageStyle ? *pageStyle : GUI::CurrentSkin().button;
  if (GUI::Button(lobby::PrevPageRect(buttonSize), "<", pageButton)) PreviousPage();
  if (GUI::Button(lobby::NextPageRect(screenWidth, buttonSize), ">", pageButton)) NextPage();
}

}  // namespace zen
