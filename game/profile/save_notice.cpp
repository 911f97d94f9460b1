/*
 * Draws a two-line notice while the store is in its memory-only state, until its time on screen is
 * used up. OnGUI both draws and advances that time, and the object outlives scene changes, so the
 * count carries on from one scene to the next.
 */
#include "game/profile/save_notice.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"

namespace zen {

bool SaveNotice::Showing() const {
  return Engine::Get().prefs().GetState() == PrefsStore::State::MemoryOnly && shownFor_ < kSeconds;
}

void SaveNotice::OnGUI() {
  if (!Showing()) return;
  shownFor_ += Time::DeltaTime();
  // The rectangles below are in units of a 480 by 800 screen; at 960 pixels wide, one unit across
  // is two pixels.
  GUI::matrix = Mat4::Scale({Screen::Width() / 480, Screen::Height() / 800, 1});
  // Fades out over its last second.
  GUI::color = {1, 1, 1, std::min(1.0f, kSeconds - shownFor_)};
  // A copy, so the skin's own label style stays unchanged.
  GUIStyle title(GUI::CurrentSkin().GetStyle("label"));
  title.alignment = TextAnchor::MiddleCenter;
  title.bold = true;
  title.fontSize = 17;
  title.normal.textColor = Color::FromBytes(255, 214, 90);
  GUIStyle line = title;
  line.bold = false;
  line.fontSize = 13;
  line.normal.textColor = Color::White();
  GUI::backgroundColor = Color::FromBytes(90, 10, 20);
  GUI::Box({30, 96, 420, 70}, "");
  GUI::Label({30, 102, 420, 28}, "Your progress is not being saved", title);
  GUI::Label({30, 130, 420, 26}, "The saved game is left as it was; this session will not be kept.", line);
}

void InstallSaveNotice() {
  GameObject* g = GameObject::Create("SaveNotice");
  g->AddComponent<SaveNotice>();
  DontDestroyOnLoad(g);
}

}  // namespace zen
