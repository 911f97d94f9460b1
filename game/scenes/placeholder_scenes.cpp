/*
 * Gives mini-game scenes a placeholder screen that leads back to the slot machine. Registration
 * walks one constant table and adds a builder for each scene name not yet taken; the same rows can
 * also be built directly by name. A builder lays out the panel, its texts and a back button, then
 * hands the button and the row's holder to a component. That component waits for a key or a click,
 * settles the holder's score and loads the main scene.
 */
#include "game/scenes/placeholder_scenes.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/animation.h"
#include "game/scenes/world_build.h"
#include "game/art/screen_art.h"
#include "game/art/slot_art.h"
#include "game/scenes/scene_builders.h"
#include "game/slots/score_holders.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

struct Stand {
  const char* scene;
  const char* title;
  const char* line;
  // Chooses the score that Return settles, and with None also the coin line on the panel. Rows may
  // share one: the dice row uses Memory just as the card row does.
  MiniGamePlaceholder::Holder holder;
};

constexpr Stand kStands[] = {
    {"demo", "WHEEL OF FORTUNE", "Spin the wheel for a coin reward.", MiniGamePlaceholder::Holder::Wheel},
    {"memorygame_vel", "MEMORY CARDS", "Turn the cards and find three alike.", MiniGamePlaceholder::Holder::Memory},
    {"demoDice", "LUCKY DICE", "Throw two dice: 1000 coins a point.", MiniGamePlaceholder::Holder::Memory},
    {"HorseRaceGame", "HORSE RACE", "Pick a horse and cheer it home.", MiniGamePlaceholder::Holder::Bet},
    {"Blackjack", "DOUBLE YOUR WIN", "Guess the colour or the suit of a card.", MiniGamePlaceholder::Holder::Bet},
    {"LeaderBoardSampleScene", "LEADERBOARD", "See where your coins rank.", MiniGamePlaceholder::Holder::None},
};

void BuildStand(const Stand& s) {
  AddScreenCamera();
  MakeWorldSprite("Backdrop", nullptr, {0, 0, 5}, art::ScreenSprite("backdrop"), -10);
  GameObject* panel = MakeWorldSprite("Panel", nullptr, {0, -0.4f, 0}, art::SlotSprite("paytable_panel", {8.8f, 12.4f}), 0);
  auto* pop = panel->AddComponent<Animation>();
  pop->AddClip(AnimationClip::PanelOpen());
  pop->clip = "open";
  const Color gold = Color::FromBytes(255, 214, 110);
  MakeOutlinedLabel("Title", panel, {0, 5.35f, -0.1f}, s.title, 0.56f, gold, 2);
  MakeWorldSprite("Chest", panel, {0, 2.3f, -0.1f}, art::SlotSprite("bonus_chest_closed", {2.4f, 2.25f}), 1);
  MakeOutlinedLabel("Soon", panel, {0, 0.2f, -0.1f}, "COMING SOON", 0.62f, Color::White(), 2);
  MakeOutlinedLabel("Line", panel, {0, -0.75f, -0.1f}, s.line, 0.3f, Color::FromBytes(220, 200, 255), 2);
  // Blackjack is told apart by scene name because the horse race has the same Bet holder. The
  // string_view makes this a comparison of text; two plain char pointers would compare addresses.
  MakeOutlinedLabel("Back", panel, {0, -1.5f, -0.1f},
        s.holder == MiniGamePlaceholder::Holder::None ? "The machine is waiting for you."
        : std::string_view(s.scene) == "Blackjack" ? "Your stake goes back to your coins."
                                                   : "Your bonus game will play here soon.",
        0.3f, Color::FromBytes(220, 200, 255), 2);
  // The total is read once, while the scene is built, so the label keeps that number.
  if (s.holder == MiniGamePlaceholder::Holder::None) {
    MakeOutlinedLabel("Coins", panel, {0, -2.6f, -0.1f}, "YOUR COINS: " + std::to_string(Score().getCoins()), 0.4f, gold, 2);
  }
  GameObject* button = MakeWorldSprite("BackButton", panel, {0, -4.3f, -0.1f}, art::SlotSprite("button_back_up", {5.0f, 1.2f}), 2);
  // The click ray in Update finds the button through this collider.
  button->AddComponent<BoxCollider>();
  GameObject::Create("Placeholder")->AddComponentWith<MiniGamePlaceholder>([&](MiniGamePlaceholder& p) {
    p.holder = s.holder;
    p.backButton = button;
  });
}

}  // namespace

// The score is settled before the scene change: Wheel and Memory are set to zero, while None
// touches no score.
void MiniGamePlaceholder::Return() {
  switch (holder) {
    case Holder::Wheel: WheelScore().setCoins(0); break;
    case Holder::Memory: MemoryScore().setCoins(0); break;
    case Holder::Bet: {
      // The card game's stake, untouched; the horse race wins nothing.
      BetScore score;
      score.setCoins(score.getCoins());
      break;
    }
    case Holder::None: break;
  }
  SceneManager::LoadScene(DefData::mainScene);
}

void MiniGamePlaceholder::Update() {
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
    // Returning here keeps a key and a click in the same frame from settling the score twice.
    Return();
    return;
  }
  if (!Input::GetMouseButtonDown(0) || !backButton) return;
  Camera* cam = Camera::Main();
  if (!cam) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(cam->ScreenPointToRay(Input::MousePosition()), 100);
  if (hit && hit->gameObject == backButton.get()) Return();
}

// An unknown name builds nothing and gives false.
bool BuildPlaceholderScene(std::string_view scene) {
  for (const Stand& s : kStands) {
    if (scene != s.scene) continue;
    BuildStand(s);
    return true;
  }
  return false;
}

void RegisterPlaceholderScenes(SceneRegistry& scenes) {
  for (const Stand& s : kStands) {
    // Names already registered keep their builder, so a game's own scene must be registered before
    // this runs.
    if (scenes.Has(s.scene)) continue;
    // Capturing the row by reference is sound because kStands lives as long as the program.
    scenes.Register(s.scene, [&s](Scene&) { BuildStand(s); });
  }
}

}  // namespace zen
