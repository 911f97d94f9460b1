#include "game/minigames/dice/app_demo.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/minigames/dice/dice.h"
#include "game/minigames/dice/dice_scene.h"

namespace zen {

namespace {
constexpr Vec3 kDiceGravity{0, -60, 0};
}

void AppDemo::Start() {
  GameAreaRect = {30, 30, Screen::Width() - 60, Screen::Height() - 60};
  Physics::SetGravity(kDiceGravity);
}

void AppDemo::Update() {
  UpdateRoll();
  // The win goes into the holder as soon as the dice rest, so that it is
  // kept with the balance even if the game is closed on the win screen;
  // Back writes it again on the way out.
  if (Settled() && !resultKept_) {
    resultKept_ = true;
    memoryScore.setCoins(static_cast<float>(Dice::Value("")));
  }
  if (Settled() && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))) Back();
}

bool AppDemo::Settled() const { return diceRolledFlag && !Dice::rolling; }

Vec3 AppDemo::Force() {
  const Vec3 s = spawnPoint ? spawnPoint->transform.Position() : Vec3{};
  const float a = Random::Value(), b = Random::Value();
  const float c = Random::Value();
  return dice::ThrowForce(s, a, b, c);
}

void AppDemo::UpdateRoll() {
  if (canPlayWinAudio && !Dice::rolling && WinAudio) {
    canPlayWinAudio = false;
    WinAudio->Play();
    if (TapHereText) TapHereText->SetActive(false);
  }
  if (diceRolledFlag) return;
  spawnPoint = GameObject::Find("spawnPoint");
  if (Input::GetMouseButtonDown(Dice::MOUSE_LEFT_BUTTON)) {
    const Vec2 p = GuiMousePosition();
    if (PointInRect(p, GameAreaRect) && !Dice::rolling) Throw();
  } else if ((Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) && !Dice::rolling) {
    if (TapHereText) TapHereText->SetActive(false);
    Throw();
  }
}

void AppDemo::Throw() {
  diceRolledFlag = true;
  canPlayWinAudio = true;
  Dice::Clear();
  const Vec3 at = spawnPoint ? spawnPoint->transform.Position() : Vec3{};
  Dice::Roll("2d6", DieType, at, Force());
  if (RollAudio) RollAudio->Play();
}

Vec2 AppDemo::GuiMousePosition() {
  if (TapHereText) TapHereText->SetActive(false);
  const Vec3 mouse = Input::MousePosition();
  const Camera* cam = Camera::Main();
  if (!cam) return {mouse.x, Screen::Height() - mouse.y};
  const Vec3 v = cam->ScreenToViewportPoint(mouse);
  return {v.x * cam->PixelWidth(), (1 - v.y) * cam->PixelHeight()};
}

bool AppDemo::PointInRect(Vec2 p, Rect r) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void AppDemo::Back() {
  if (leaving_) return;
  leaving_ = true;
  // Only this visit's settled dice pay: before they rest, the roller still
  // holds the previous visit's dice, and paying those would pay them twice.
  memoryScore.setCoins(Settled() ? static_cast<float>(Dice::Value("")) : 0.0f);
  Physics::SetGravity(Physics::kDefaultGravity);
  SceneManager::LoadScene(DefData::mainScene);
}

void AppDemo::OnGUI() {
  GUI::matrix = Mat4::Scale({Screen::Width() / native_width, Screen::Height() / native_height, 1});
  if (MainGUISkin) GUI::skin = MainGUISkin;
  if (!Dice::rolling && !diceRolledFlag) {
    const GUIStyle& style = GUI::CurrentSkin().GetStyle("startBtn");
    // A style's fixed height wins over the rectangle's, as for every box.
    const float h = style.fixedHeight > 0 ? style.fixedHeight : 0;
    GUI::Box({60, 400 - style.fixedHeight / 2, 360, h}, GUIContent(""), style);
  }
  if (Settled()) {
    const int total = Dice::Value("");
    if (scoreText) scoreText->text = std::to_string(total);
    if (sumText) {
      std::string s;
      for (const RollingDiePtr& d : Dice::allDice) s += (s.empty() ? "" : " + ") + std::to_string(d->value());
      sumText->text = s.empty() ? "" : s + "  \u00D7 " + std::to_string(Dice::valueMultiplier);
    }
    if (endText) endText->SetActive(true);
    if (startText) startText->SetActive(false);
    if (GUI::Button(dice::kCollectButton, GUIContent("COLLECT"))) Back();
  }
}

}  // namespace zen
