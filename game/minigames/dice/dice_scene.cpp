/*
 * Builds the dice table entirely in code: camera, light, table, spawn point, roller, sounds and
 * screen. RegisterDiceGame installs the art before it registers the scene, because BuildDiceScene
 * looks up textures, materials and sprites by name. What is seen and what the dice strike are
 * separate objects: the meshes get no colliders and the collider boxes get no renderers. Both are
 * laid out from the same table constants, so a change of size belongs there rather than in one of
 * the two sets.
 */
#include "game/minigames/dice/dice_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animation.h"
#include "game/minigames/dice/app_demo.h"
#include "game/minigames/dice/dice.h"
#include "game/minigames/dice/dice_art.h"
#include "game/minigames/dice/die_effects.h"
#include "game/scenes/ui_build.h"

namespace zen {

namespace {

using namespace dice;

const Color kGoldLight = Color::FromBytes(255, 236, 150);

// Makes a drawn object without a collider. A null material leaves the renderer's own in place.
GameObject* MeshObject(const char* name, Vec3 at, MeshPtr mesh, MaterialPtr material, int order) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = at;
  g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  if (material) r->material = std::move(material);
  r->sortingOrder = order;
  return g;
}

// Makes an unseen box that dice can strike. It gets no Rigidbody, so it is scenery rather than a
// moving body.
void StaticBox(const char* name, Vec3 at, Vec3 size, float friction, float bounciness) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = at;
  auto* c = g->AddComponent<BoxCollider>();
  c->size = size;
  c->friction = friction;
  c->bounciness = bounciness;
}

// Draw orders rise from back to front: floor -30, body -25, felt -20, rails -10. DieShadow draws
// at -5 and counts on these staying below it.
void BuildTable() {
  const Vec2 half = kTableHalf;
  // The room around the table, dark, so the lit felt stands out.
  auto floor = MakeMaterial("Dice/Lit");
  floor->texture = Resources::Load<Texture>("textures/art/dice/floor");
  // The floor lies one rail height below the felt, level with the foot of the table's body.
  MeshObject("Floor", {0, -kRailHeight, 0}, MakeGridMesh({90, 110}, 12, 14), floor, -30);
  auto felt = MakeMaterial("Dice/Lit");
  felt->texture = Resources::Load<Texture>("textures/art/dice/felt");
  MeshObject("Felt", {0, 0, 0}, MakeGridMesh({half.x * 2, half.y * 2}, 10, 16), felt, -20);

  // The table's body under the felt, in dark polished wood.
  const float w = kRailWidth, h = kRailHeight;
  // Outer half sizes, rails included: 11 + 2.6 = 13.6 in x and 17 + 2.6 = 19.6 in z.
  const float outX = half.x + w, outZ = half.y + w;
  // The extra 0.05 puts the body's top just under the felt, so the two surfaces do not share a
  // plane and flicker. The extra 0.4 lets the body stand out 0.2 past the rails on each side.
  MeshObject("TableBody", {0, -h / 2 - 0.05f, 0},
             MakeBevelBox({outX * 2 + 0.4f, h, outZ * 2 + 0.4f}, 0.3f, Color::FromBytes(92, 46, 30),
                          Color::FromBytes(58, 26, 16)),
             MakeMaterial("Dice/Lit"), -25);
  // Padded rails in violet leather, the long ones running between the end
  // ones.
  const Color top = Color::FromBytes(138, 56, 178), side = Color::FromBytes(70, 20, 100);
  struct Rail {
    const char* name;
    // Each rail's centre lies half a rail width outside the felt, so its inner face falls on the
    // felt's edge: 12.3 - 1.3 = 11 in x. The end rails span the corners and the side rails stop at
    // the felt's length, so they meet without overlapping.
    Vec3 at, size;
  } rails[] = {{"RailFar", {0, h / 2, half.y + w / 2}, {outX * 2, h, w}},
               {"RailNear", {0, h / 2, -half.y - w / 2}, {outX * 2, h, w}},
               {"RailLeft", {-half.x - w / 2, h / 2, 0}, {w, h, half.y * 2}},
               {"RailRight", {half.x + w / 2, h / 2, 0}, {w, h, half.y * 2}}};
  for (const Rail& r : rails) {
    MeshObject(r.name, r.at, MakeBevelBox(r.size, 0.7f, top, side), MakeMaterial("Dice/Lit"), -10);
  }

  // Colliders: the felt, tall walls at the rails' inner faces and a lid, so
  // nothing thrown can leave; a die that somehow does is thrown again.
  const float wall = 6, tall = 60;
  // Four deep and centred at -2, so the top face is at y 0, level with the drawn felt. It reaches
  // 10 past the felt on each side, which carries it under the walls and leaves no gap at their
  // feet.
  StaticBox("FeltCollider", {0, -2, 0}, {half.x * 2 + 20, 4, half.y * 2 + 20}, 1.0f, 0.25f);
  // The centre is half a wall's thickness out, which puts the inner face at z 17. The extra 2 *
  // wall makes neighbouring walls overlap at the corners, so a die finds no slit there.
  StaticBox("WallFar", {0, tall / 2, half.y + wall / 2}, {half.x * 2 + 2 * wall, tall, wall}, 0.0f, 0.45f);
  StaticBox("WallNear", {0, tall / 2, -half.y - wall / 2}, {half.x * 2 + 2 * wall, tall, wall}, 0.0f, 0.45f);
  StaticBox("WallLeft", {-half.x - wall / 2, tall / 2, 0}, {wall, tall, half.y * 2 + 2 * wall}, 0.0f, 0.45f);
  StaticBox("WallRight", {half.x + wall / 2, tall / 2, 0}, {wall, tall, half.y * 2 + 2 * wall}, 0.0f, 0.45f);
  // The lid's underside is at y 60, exactly where the walls end.
  StaticBox("Lid", {0, tall + wall / 2, 0}, {half.x * 2 + 2 * wall, wall, half.y * 2 + 2 * wall}, 0.2f, 0.3f);
}

// Builds the two states of the screen and hands the parts that change later to `app`: the title
// and hint for the start, the end group with its two texts for the result.
void BuildScreen(AppDemo& app) {
  GameObject* canvas = ui::MakeCanvas("DiceCanvas");
  GameObject* title = ui::Place("startText", canvas, {20, 14, 440, 130});
  ui::AddImage(*title, DiceSprite("title"));

  GameObject* hint = ui::Place("TapHereText", canvas, {150, 470, 180, 124});
  ui::AddImage(*hint, DiceSprite("tap_hint"));
  auto* pulse = hint->AddComponent<Animation>();
  pulse->AddClip(AnimationClip::Pulse("pulse", 0.08f, 0.9f));
  // The clip is chosen by name, so this string must match the one given to Pulse.
  pulse->clip = "pulse";

  // The settled screen: the game's name stays on top, the win below.
  GameObject* end = ui::FillParent("endText", canvas);
  ui::AddImage(*ui::Place("Title", end, {20, 14, 440, 130}), DiceSprite("title"));
  // The panel's texts are placed relative to the panel. The sum text ends at 594 + 92 + 24 = 710,
  // just above kCollectButton at 716, so moving the texts down would run them into the button.
  GameObject* panel = ui::Place("Panel", end, kWinPanel);
  ui::AddImage(*panel, DiceSprite("win_panel"));
  GameObject* caption = ui::Place("Caption", panel, {0, 12, kWinPanel.width, 30});
  Text* c = ui::AddText(*caption, "YOU WIN", 26, kGoldLight, TextAnchor::MiddleCenter, true);
  c->outlineColor = Color::FromBytes(60, 12, 70);
  c->outlineWidth = 2;
  GameObject* score = ui::Place("scoreText", panel, {0, 38, kWinPanel.width, 56});
  Text* s = ui::AddText(*score, "0", 52, Color::White(), TextAnchor::MiddleCenter, true);
  s->outlineColor = Color::FromBytes(150, 92, 6);
  s->outlineWidth = 3;
  GameObject* sum = ui::Place("sumText", panel, {0, 92, kWinPanel.width, 24});
  Text* t = ui::AddText(*sum, "", 19, Color::FromBytes(230, 210, 255), TextAnchor::MiddleCenter, true);
  // Hiding the parent hides the title and the panel together, so one switch brings up the whole
  // result.
  end->SetActive(false);

  app.startText = title;
  app.TapHereText = hint;
  app.endText = end;
  app.scoreText = s;
  app.sumText = t;
}

}  // namespace

void BuildDiceScene(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 64, -45};
  // The position must be set first, since the aim is worked out from it. The camera looks down at
  // about 56 degrees from some 77 units away, well within the clip planes.
  cam->transform.LookAt({0, 0, -1.5f});
  cam->AddComponentWith<Camera>([](Camera& c) {
    c.orthographic = false;
    c.fieldOfView = 40;
    c.nearClipPlane = 1;
    c.farClipPlane = 300;
    c.backgroundColor = Color::FromBytes(24, 8, 38);
  });

  // The light over the table: shading of the dice and the rails, and the
  // direction their shadows fall in.
  GameObject* sun = GameObject::Create("Light");
  // The light stays at the origin, so aiming at this direction as if it were a point gives the
  // direction itself. Moving the light first would change the angle.
  sun->transform.LookAt(DieShadow::kLightDirection);
  sun->AddComponentWith<Light>([](Light& l) {
    l.type = LightType::Directional;
    l.color = Color::FromBytes(255, 246, 230);
  });

  BuildTable();

  GameObject* spawn = GameObject::Create("spawnPoint");
  spawn->transform.localPosition = kSpawnPoint;

  GameObject* roller = GameObject::Create("Dice");
  roller->AddComponentWith<Dice>([](Dice& d) {
    // Taken as a centre and half sizes, this covers the felt in x and z and y 0 to 60, the space
    // between felt and lid.
    d.tableArea = {{0, 30, 0}, {kTableHalf.x, 30, kTableHalf.y}};
  });

  GameObject* app = GameObject::Create("AppDemo");
  auto* roll = GameObject::Create("RollAudio", app)->AddComponent<AudioSource>();
  // A sound that is not registered leaves the clip null, so the scene still builds without it.
  roll->clip = Resources::Registry().Has("Sounds/dice_roll") ? Resources::Load<AudioClip>("Sounds/dice_roll") : nullptr;
  roll->volume = 0.9f;
  auto* win = GameObject::Create("WinAudio", app)->AddComponent<AudioSource>();
  win->clip = Resources::Registry().Has("Sounds/win_fanfare") ? Resources::Load<AudioClip>("Sounds/win_fanfare") : nullptr;
  win->volume = 0.8f;
  // The lambda refers to the locals `roll` and `win`, so it has to run before this function
  // returns.
  app->AddComponentWith<AppDemo>([&](AppDemo& a) {
    a.MainGUISkin = DiceSkin();
    a.RollAudio = roll;
    a.WinAudio = win;
    BuildScreen(a);
  });
}

void RegisterDiceGame(Engine& engine) {
  InstallDiceArt(engine);
  engine.scenes().Register(kDiceScene, BuildDiceScene);
}

}  // namespace zen
