// The level lobby. The start-up flow does not pass through it; it opens
// with --scene Lobby.
#include "engine/camera.h"
#include "engine/game_object.h"
#include "game/profile/lobby.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/scene_builders.h"

namespace zen {

void BuildLobbyScene(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 8;
  cam->AddComponentWith<Lobby>([](Lobby& l) {
    l.userData = UserDataTemplate();
    l.buttonSize = {72, 96};
    l.lockSize = {32, 32};
    l.lockOffset = {36, 60};
  });
}

}  // namespace zen
