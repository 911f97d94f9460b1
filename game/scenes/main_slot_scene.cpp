// The main slot scene as it stands until the machine itself arrives: the
// slot camera, which creates the profile as the machine will, and the
// profile's top-bar displays over a backdrop.
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_label.h"
#include "game/profile/user_data.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/main_slot_placeholder.h"
#include "game/scenes/scene_builders.h"

namespace zen {

void SlotPlaceholder::Awake() {
  if (!GameObject::Find("UserData(Clone)")) Instantiate(userDataTemplate, transform.Position(), transform.Rotation());
  userData = FindUserData();
}

void SlotPlaceholder::Start() {
  if (!userData) return;
  if (!userData->objCoinInfo) userData->objCoinInfo = GameObject::Find("CoinInfo");
  if (!userData->objExpInfo) userData->objExpInfo = GameObject::Find("ExpInfo");
  if (!userData->objLevelInfo) userData->objLevelInfo = GameObject::Find("LevelInfo");
}

void BuildMainSlotScene(Scene&) {
  GameObject* cam = GameObject::Create("SlotCamera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 8;
  camera->SetAspect(0.5859375f);
  cam->AddComponentWith<SlotPlaceholder>([](SlotPlaceholder& s) { s.userDataTemplate = UserDataTemplate(); });

  GameObject* title = GameObject::Create("Title");
  title->transform.localPosition = {0, -1, 0};
  auto* t = title->AddComponent<TextLabel>();
  t->text = "Zenvarra";
  t->fontSize = 1.1f;
  t->color = Color::FromBytes(255, 220, 120);
}

}  // namespace zen
