// The level lobby. The start-up flow does not pass through it; it opens
// with --scene Lobby. Its one playable entry is the main slot machine; the
// others wait for machines to come.
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/gui_skin.h"
#include "game/art/screen_art.h"
#include "game/profile/lobby.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_build.h"
#include "game/slots/score_holders.h"

namespace zen {

void BuildLobbyScene(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 8;

  GameObject* canvas = ui::MakeCanvas("Canvas", -1);
  ui::AddImage(*ui::FillParent("Backdrop", canvas), art::BackdropSprite());

  cam->AddComponentWith<Lobby>([](Lobby& l) {
    l.menuSkin = GUISkin::MakeDefault();
    l.userData = UserDataTemplate();
    l.buttonSize = {72, 96};
    l.lockTexture = art::PadlockTexture();
    l.lockSize = {30, 30};
    l.lockOffset = {21, 56};
    l.slotData.push_back({art::SlotEntryTexture("Marlowen", Color::FromBytes(210, 40, 100), Color::FromBytes(90, 10, 50)),
                          DefData::mainScene, 1, false});
    for (int i = 0; i < 9; ++i) l.slotData.push_back({art::ComingSoonTexture(), "", 0, true});
  });
}

}  // namespace zen
