// The level lobby. The start-up flow does not pass through it; it opens
// with --scene Lobby. Its one playable entry is the main slot machine; the
// others wait for machines to come. The profile it creates shows its top
// bar above the menu.
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/sprite_renderer.h"
#include "game/art/screen_art.h"
#include "game/profile/lobby.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_build.h"
#include "game/slots/score_holders.h"

namespace zen {

namespace {

const Color kGoldText = Color::FromBytes(255, 222, 120);

// Every picture is painted at the size the menu draws it, so nothing is
// stretched and no border needs slicing.
GUISkinPtr MakeLobbySkin() {
  auto skin = GUISkin::MakeDefault();
  skin->name = "lobby";
  skin->box = GUIStyle("box");
  skin->box.normal.background = art::ScreenTexture("lobby_box");

  // Entry buttons: the icon fills the button; its margin shows the rim.
  skin->button = GUIStyle("button");
  skin->button.hover.background = art::ScreenTexture("lobby_entry_hover");
  skin->button.active.background = art::ScreenTexture("lobby_entry_active");
  skin->button.alignment = TextAnchor::MiddleCenter;

  // The "Level N" label over a locked entry's upper half.
  skin->label = GUIStyle("label");
  skin->label.normal = {art::ScreenTexture("lobby_lock_label"), Color::FromBytes(255, 230, 140)};
  skin->label.fontSize = 11;
  skin->label.bold = true;
  skin->label.wordWrap = true;
  skin->label.alignment = TextAnchor::MiddleCenter;
  skin->label.padding = {3, 3, 4, 4};

  GUIStyle page(kLobbyPageStyle);
  page.normal = {art::ScreenTexture("lobby_page"), kGoldText};
  page.hover = {art::ScreenTexture("lobby_page_hover"), Color::FromBytes(255, 246, 200)};
  page.active = {art::ScreenTexture("lobby_page_active"), kGoldText};
  page.fontSize = 26;
  page.bold = true;
  page.alignment = TextAnchor::MiddleCenter;
  skin->customStyles.push_back(page);
  return skin;
}

}  // namespace

void BuildLobbyScene(Scene&) {
  GameObject* cam = AddScreenCamera();

  // The backdrop lies in the world, under the profile's top bar.
  GameObject* backdrop = GameObject::Create("Backdrop");
  SpritePtr back = art::ScreenSprite("backdrop");
  float fit = 16.0f / std::max(0.01f, back->WorldSize().y);
  backdrop->transform.localScale = {fit, fit, 1};
  auto* backRenderer = backdrop->AddComponent<SpriteRenderer>();
  backRenderer->sprite = back;
  backRenderer->sortingOrder = -100;

  GameObject* canvas = ui::MakeCanvas("Canvas");
  Text* caption = ui::AddText(*ui::Place("Caption", canvas, {0, 192, 480, 30}), "CHOOSE A MACHINE", 18, kGoldText,
                              TextAnchor::MiddleCenter, true);
  caption->outlineColor = Color::FromBytes(60, 10, 40);
  caption->outlineWidth = 1.5f;
  ui::AddImage(*ui::Place("Emblem", canvas, {140, 290, 200, 200}), art::ScreenSprite("emblem_lobby"));
  Text* title = ui::AddText(*ui::Place("Title", canvas, {0, 500, 480, 64}), "ZENVARRA", 46, kGoldText,
                            TextAnchor::MiddleCenter, true);
  title->outlineColor = Color::FromBytes(60, 10, 40);
  title->outlineWidth = 2.8f;
  ui::AddText(*ui::Place("Hint", canvas, {60, 580, 360, 60}),
              "Tap a machine to play. More machines are on their way.", 16,
              Color(1, 1, 1, 0.8f), TextAnchor::MiddleCenter);

  cam->AddComponentWith<Lobby>([](Lobby& l) {
    l.menuSkin = MakeLobbySkin();
    l.userData = UserDataTemplate();
    l.buttonSize = kLobbyButtonSize;
    l.lockTexture = art::ScreenTexture("lobby_padlock");
    l.lockSize = kLobbyLockSize;
    l.lockOffset = kLobbyLockOffset;
    l.slotData.push_back({art::ScreenTexture("lobby_machine"), DefData::mainScene, 1, false});
    for (int i = 0; i < 9; ++i) l.slotData.push_back({art::ScreenTexture("lobby_coming_soon"), "", 0, true});
  });
}

}  // namespace zen
