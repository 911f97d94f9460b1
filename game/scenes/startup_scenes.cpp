// The scenes before the slot machine: start-up, consent, loading bar.
#include "engine/camera.h"
#include "engine/game_object.h"
#include "game/profile/loading.h"
#include "game/profile/lobby_x.h"
#include "game/scenes/scene_builders.h"

namespace zen {

void BuildStartupScene(Scene&) { GameObject::Create("Startup")->AddComponent<loading>(); }

void BuildGdprScene(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
}

void BuildLoadingBarScene(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
  GameObject::Create("LoadingBar")->AddComponentWith<LobbyX>([](LobbyX& bar) {
    bar.speed = 50;  // full in two seconds
    bar.currentAmount = 0;
  });
}

}  // namespace zen
