// The wheel of fortune scene "demo": the wheel with its 16 segments, rim dots,
// ring and hub, the pointer with its trigger and its stop, the title, the
// wheel's coin balance and the theme chooser, the invitation and the result
// ribbon, the spin, collect and countdown controls.
//
// Layout (480 x 800 reference frame, origin top left; the camera shows
// world x -2.4 .. 2.4, y -4 .. 4 at 100 reference pixels a unit):
//   y   8 .. 94    title
//   y  96 .. 140   balance (left) and theme chooser (right)
//   y 150 .. 590   the wheel, centre at y 372, pointer at the top
//   y 590 .. 660   invitation, or the result ribbon after a spin
//   y 664 .. 740   spin button (centred; at the left once collect shows)
//   y 746 .. 780   free-turn countdown
#include "game/scenes/wheel_scene.h"

#include <cmath>

#include "engine/art/art_module.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/animation.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "game/art/wheel_art.h"
#include "game/minigames/wheel/chunk_slice.h"
#include "game/minigames/wheel/spin_turn_timer.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/minigames/wheel/ui_manager.h"
#include "game/scenes/ui_build.h"

namespace zen {

namespace {

using namespace Vantrel;

// Builds the wheel scene from code and wires its behaviours together. The helpers convert
// reference pixels to world units, look up pictures, and make sprites, captions, buttons and one
// segment at a time. BuildWheelScene installs the art and the setup first, then makes the camera,
// wheel, pointer, coin burst and widgets. Last it hands references to those objects to UIManager,
// WheelControls and SpinWheel, so an object has to exist before the behaviour that uses it. The
// radii below are world units; the wheel's centre and the widget rectangles are reference pixels.
constexpr Vec2 kWheelCentre{240, 372};
constexpr float kFaceRadius = 1.96f;     // segment pictures reach this far
constexpr float kDotRadius = 2.05f;      // the rim dots, on the ring
constexpr float kTriggerRadius = 1.88f;  // where the pointer's trigger meets the segments
// Neighbouring dots are about 0.268 apart along the rim (2.05 x 7.5 degrees in radians). A dot
// touches the stop, which is 0.1 wide, over 0.05 + 0.06 on either side, 0.22 in all, so one
// contact ends before the next begins. A larger dot or a wider stop eats up that gap.
constexpr float kDotSize = 0.06f;        // a dot collider's radius
// Dots sit 7.5 degrees apart: one on each segment border, two inside.
constexpr float kDotOffsets[3] = {11.25f, 3.75f, -3.75f};
// The theme's integer value is the index, so the order has to match the theme enum.
// kWheelThemeCount must not exceed the five names, because the dropdown is filled from a pointer
// range over this array.
const char* const kThemeNames[] = {"Ruby", "Sapphire", "Emerald", "Amethyst", "Onyx"};

// Reference y grows downwards and world y upwards, hence the reversed subtraction. The wheel's
// centre (240, 372) becomes (0, 0.28) and the frame's corner (0, 0) becomes (-2.4, 4).
Vec3 ToWorld(Vec2 r, float z = 0) { return {(r.x - 240) / 100.0f, (400 - r.y) / 100.0f, z}; }

// A path the registry does not know gives a null sprite and never reaches Load, so the scene can
// still be built without that picture.
SpritePtr Art(const std::string& path) {
  return Resources::Registry().Has(path) ? Resources::Load<Sprite>(path) : nullptr;
}

// Position and scale are local, so they are world values only where the parent is null, as for the
// backdrop, halo and hub. The segment parts, ring and arrow pass a null sprite and get no picture
// here; their renderers are handed on to the behaviours.
SpriteRenderer* AddSprite(const char* name, GameObject* parent, Vec3 at, SpritePtr sprite, int order, float scale = 1) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  g->transform.localScale = {scale, scale, 1};
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

void SetUpLayers() {
  // Among the four wheel layers this leaves segment with pointer and dot with stop, plus pointer
  // and stop each against its own layer, which holds a single object. Dropping a line would add
  // foreign contacts, such as dots meeting the pointer's trigger.
  Physics::IgnoreLayerCollision(kWheelSegmentLayer, kWheelSegmentLayer);
  Physics::IgnoreLayerCollision(kWheelSegmentLayer, kWheelDotLayer);
  Physics::IgnoreLayerCollision(kWheelSegmentLayer, kWheelStopLayer);
  Physics::IgnoreLayerCollision(kWheelDotLayer, kWheelDotLayer);
  Physics::IgnoreLayerCollision(kWheelDotLayer, kWheelPointerLayer);
  Physics::IgnoreLayerCollision(kWheelPointerLayer, kWheelStopLayer);
}

AnimationCurve SpinCurve() {
  // An ease-out quartic, 1 - (1 - t)^4, as keys with its own slopes: fast
  // from the start, then a long slow crawl onto the prize.
  AnimationCurve c;
  // Value and slope come from the same formula. At t 0.35, u is 0.65, the value is 1 - 0.65^4,
  // about 0.82, and the slope 4 x 0.65^3, about 1.10. At t 1 the value is exactly 1 and the slope
  // 0, so the wheel has no speed left at the end.
  for (float t : {0.0f, 0.15f, 0.35f, 0.6f, 0.8f, 1.0f}) {
    const float u = 1 - t;
    const float slope = 4 * u * u * u;
    c.AddKey({t, 1 - u * u * u * u, slope, slope});
  }
  return c;
}

// One segment below the chunks parent: face, second colour, reward picture,
// amount, a trigger for the pointer and three rim dots.
ChunkSlice* BuildSegment(GameObject* parent, int i) {
  GameObject* seg = GameObject::Create("Chunk " + std::to_string(i), parent);
  seg->layer = kWheelSegmentLayer;
  // Everything below is placed as if the segment pointed straight up, and this rotation carries it
  // to its place: segment 4 lies at -90 degrees. The 22.5 is 360 / 16 and has to change with the
  // segment count.
  seg->transform.localRotation = Quat::Euler(0, 0, -22.5f * i);
  seg->AddComponentWith<BoxCollider>([](BoxCollider& b) {
    // The segment's width at the trigger radius is 2 x 1.88 x tan(11.25 degrees), about 0.748.
    // Cutting 2 % leaves 0.733, a small gap between neighbouring boxes at mid-height.
    b.size = Vec3{2 * kTriggerRadius * std::tan(kPi / 16) * 0.98f, 0.3f, 0.2f};
    b.center = {0, kTriggerRadius, 0};
    b.isTrigger = true;
  });
  // The scale is 1 while kFaceRadius is 1.96; another radius resizes the face and the second
  // colour alike.
  SpriteRenderer* face = AddSprite("Face", seg, {}, nullptr, 3, kFaceRadius / 1.96f);
  // Even segments have no second colour, so both alt and the slice's reference to it are null for
  // them.
  SpriteRenderer* alt = i % 2 ? AddSprite("Colour", seg, {}, nullptr, 4, kFaceRadius / 1.96f) : nullptr;
  SpriteRenderer* icon = AddSprite("Icon", seg, {0, 1.6f, -0.01f}, nullptr, 6);
  GameObject* value = GameObject::Create("Value", seg);
  value->transform.localPosition = {0, 1.17f, -0.01f};
  auto* label = value->AddComponent<TextLabel>();
  label->fontSize = 0.18f;
  label->color = Color::White();
  label->outlineColor = Color::FromBytes(40, 8, 30);
  label->outlineWidth = 0.028f;
  label->shadowColor = Color(0, 0, 0, 0.5f);
  label->sortingOrder = 7;

  std::vector<Ref<PointCollider>> dots;
  // Each segment brings only one of its two border dots. Segment 0 has dots at 11.25, 3.75 and
  // -3.75 degrees, and segment 1, turned by -22.5, goes on at -11.25, so no border gets two.
  for (int k = 0; k < 3; ++k) {
    const float a = kDotOffsets[k] * kPi / 180;
    GameObject* d = GameObject::Create("Dot " + std::to_string(k), seg);
    d->layer = kWheelDotLayer;
    d->transform.localPosition = {-std::sin(a) * kDotRadius, std::cos(a) * kDotRadius, -0.02f};
    auto* r = d->AddComponent<SpriteRenderer>();
    r->sortingOrder = 9;
    d->AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = kDotSize; });
    dots.emplace_back(d->AddComponent<PointCollider>());
  }
  return seg->AddComponentWith<ChunkSlice>([&](ChunkSlice& c) {
    c.spRend = Ref<SpriteRenderer>(face);
    c.altSpRend = Ref<SpriteRenderer>(alt);
    c.iconSpRend = Ref<SpriteRenderer>(icon);
    c.valueText = Ref<TextLabel>(label);
    c.pointCollider = dots;
    c.iconSize = 0.5f;
  });
}

Text* Label(GameObject* parent, const char* name, Rect r, const std::string& text, float size, Color color,
            TextAnchor anchor = TextAnchor::MiddleCenter) {
  GameObject* g = ui::Place(name, parent, r);
  Text* t = ui::AddText(*g, text, size, color, anchor, true);
  t->outlineColor = Color::FromBytes(40, 6, 30);
  // The outline is 8 % of the text size: 1.92 for size 24, 1.12 for size 14.
  t->outlineWidth = size * 0.08f;
  return t;
}

Button* SpinButton(GameObject* canvas, const char* name, const char* sprite, const std::string& label, Rect r) {
  Button* b = ui::MakeButton(name, canvas, r, Art(sprite), label, 26);
  if (Text* t = b->gameObject->GetComponentInChildren<Text>()) {
    t->outlineColor = Color(0, 0, 0, 0.5f);
    t->outlineWidth = 2;
  }
  return b;
}

}  // namespace

void BuildWheelScene(Scene&) {
  Engine& engine = Engine::Get();
  // Both installs come before the first Art call and before the setup is read. A picture that is
  // not registered yet would come back null, and the theme choice and prize line below are taken
  // from the setup.
  InstallWheelArt(ArtModule::Of(engine), engine.resources());
  InstallWheelSetup(engine.resources(), WheelSetupPath());
  const SpinWheelSetup& setup = SpinWheelSetup::Instance();
  SetUpLayers();

  GameObject* cam = GameObject::Create("WheelCamera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponentWith<Camera>([](Camera& c) {
    c.orthographic = true;
    // Half the height of the view: 800 reference pixels at 100 a unit are 8 units. ToWorld relies
    // on it, and another value would pull the wheel out of line with the widgets.
    c.orthographicSize = 4;
    c.backgroundColor = Color::FromBytes(18, 6, 32);
  });

  AddSprite("Backdrop", nullptr, {0, 0, 5}, Art("art/wheel/backdrop"), -100);
  SpriteRenderer* halo = AddSprite("Halo", nullptr, ToWorld(kWheelCentre, 4), Art("art/wheel/halo"), -50);
  auto* haloPulse = halo->gameObject->AddComponent<Animation>();
  haloPulse->AddClip(AnimationClip::Pulse("pulse", 0.035f, 1.6f));
  haloPulse->clip = "pulse";

  // --- the wheel: the object that turns, with the segments and the ring
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform.localPosition = ToWorld(kWheelCentre);
  GameObject* chunks = GameObject::Create("Chunks", wheel);
  for (int i = 0; i < kWheelSegmentCount; ++i) BuildSegment(chunks, i);
  // As a child of the wheel the ring turns with it, while the hub is a root object and stays
  // still.
  SpriteRenderer* ring = AddSprite("Ring", wheel, {0, 0, -0.01f}, nullptr, 8);
  AddSprite("Hub", nullptr, ToWorld(kWheelCentre, -0.05f), Art("art/wheel/hub"), 12);

  // --- the pointer: its picture flicks, its trigger and stop stay put
  const Vec3 top = ToWorld(kWheelCentre);
  GameObject* pointer = GameObject::Create("Pointer");
  pointer->transform.localPosition = top + Vec3{0, 2.4f, -0.1f};
  SpriteRenderer* arrow = AddSprite("Arrow", pointer, {}, nullptr, 14, 0.9f);
  // The trigger and the stop are not children of the pointer, so moving its picture cannot shift
  // the contact points.
  GameObject* trigger = GameObject::Create("PointerTrigger");
  trigger->layer = kWheelPointerLayer;
  trigger->transform.localPosition = top + Vec3{0, kTriggerRadius, 0};
  trigger->AddComponentWith<BoxCollider>([](BoxCollider& b) {
    // At 0.04 against a segment box of 0.733, the trigger overlaps two neighbours only briefly
    // around a border.
    b.size = Vec3{0.04f, 0.2f, 0.2f};
    b.isTrigger = true;
  });
  GameObject* stop = GameObject::Create("PointerStop");
  stop->layer = kWheelStopLayer;
  stop->transform.localPosition = top + Vec3{0, kDotRadius, 0};
  // The depth of 0.2 spans z -0.1 to 0.1 and so takes in the dots, which pass at z -0.02.
  stop->AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3{0.1f, 0.16f, 0.2f}; });

  GameObject* burst = GameObject::Create("CoinBurst");
  burst->transform.localPosition = ToWorld(kWheelCentre, -0.5f);
  auto* coins = burst->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.sprite = Art("art/wheel/coin_icon");
    // The system does not play on awake, loop or emit over time, so no coins appear until a burst
    // is asked for through coinBurst.
    p.playOnAwake = false;
    p.looping = false;
    p.emissionEnabled = false;
    p.shape = EmitterShape::Cone;
    p.coneAngle = 70;
    p.startSpeed = {3.5f, 6.5f};
    p.startLifetime = {1.4f, 2.0f};
    p.startSize = {0.22f, 0.36f};
    p.startRotation = {0, 360};
    p.angularVelocity = {-300, 300};
    // Thrown straight up at the top speed of 6.5, a coin climbs 6.5^2 / (2 x 7), about 3 units.
    // From the wheel's centre at y 0.28 it stays below the view's upper edge at 4.
    p.gravity = {0, -7, 0};
    p.endColor = Color(1, 1, 1, 0.85f);
    p.maxParticles = 120;
    p.sortingOrder = 40;
  });

  // --- widgets
  GameObject* canvas = ui::MakeCanvas("WheelCanvas", 10);
  ui::AddImage(*ui::Place("Title", canvas, {20, 8, 440, 86}), Art("art/wheel/title"));

  GameObject* plate = ui::Place("Balance", canvas, {16, 98, 200, 44});
  ui::AddImage(*plate, Art("art/wheel/plate_wide"));
  ui::AddImage(*ui::Place("Coin", plate, {6, 3, 36, 36}), Art("art/wheel/coin_icon"));
  Text* coinsText = Label(plate, "Coins", {44, 0, 146, 40}, "", 22, Color::White());

  GameObject* animCost = ui::Place("CoinAnimation", canvas, {40, 146, 170, 30});
  ui::AddImage(*ui::Place("Coin", animCost, {0, 2, 26, 26}), Art("art/wheel/coin_icon"));
  Text* animText = Label(animCost, "Figure", {30, 0, 140, 30}, "", 20, Color::FromBytes(255, 226, 110),
                         TextAnchor::MiddleLeft);
  auto* rise = animCost->AddComponent<Animation>();
  // The object starts hidden and the clip does not start by itself, so whoever shows the cost line
  // also has to play the clip. The alpha track ends at 0, which leaves the line invisible but
  // still active.
  rise->playAutomatically = false;
  AnimationClip riseClip = AnimationClip::Slide("rise", {0, 18, 0}, {0, -10, 0}, 1.6f, Ease::OutCubic);
  riseClip.With({AnimProperty::Alpha, {1, 0, 0}, {0, 0, 0}});
  rise->AddClip(riseClip);
  animCost->SetActive(false);

  GameObject* dd = ui::Place("Theme", canvas, {300, 102, 164, 36});
  auto* dropdown = dd->AddComponent<Dropdown>();
  dropdown->fontSize = 15;
  dropdown->AddOptions({kThemeNames, kThemeNames + kWheelThemeCount});
  // Set without notifying, so the theme from the setup does not count as a choice by the player.
  dropdown->SetValueWithoutNotify(static_cast<int>(setup.theme));

  // With coin rewards of 50 and 1000 the line announces 1000. Other reward types are passed over,
  // and without a coin reward the figure stays 0.
  int top_prize = 0;
  for (const RewardItem& r : setup.rewarItem)
    if (r.rewardType == RewardType::Coin) top_prize = std::max(top_prize, r.rewardQuantity);
  GameObject* start = ui::Place("StartText", canvas, {10, 598, 460, 52});
  Label(start, "Line", {0, 0, 460, 26}, "SPIN THE WHEEL!", 24, Color::FromBytes(255, 226, 110));
  Label(start, "Prize", {0, 26, 460, 24}, "WIN UP TO " + std::to_string(top_prize) + " COINS", 17, Color::White());

  // The ribbon (y 588 to 660) and the score text cover the start text (598 to 650), so the start
  // text has to be hidden while they show. They are separate objects and must be switched
  // together.
  GameObject* ribbon = ui::Place("ScoreImage", canvas, {20, 588, 440, 72});
  ui::AddImage(*ribbon, Art("art/wheel/ribbon"));
  ribbon->SetActive(false);
  GameObject* scoreText = ui::Place("ScoreText", canvas, {60, 594, 360, 52});
  Text* caption = Label(scoreText, "Caption", {0, 0, 360, 18}, "YOU WIN", 14, Color::FromBytes(255, 236, 180));
  Text* collectText = Label(scoreText, "Amount", {0, 16, 360, 34}, CollectText(0), 28, Color::FromBytes(255, 230, 120));
  scoreText->SetActive(false);

  // The free and the paid button share one rectangle, centred at 125 + 115 = 240, so one has to be
  // hidden while the other shows.
  Button* free = SpinButton(canvas, "FreeSpinButton", "art/wheel/button_green", "FREE SPIN", {125, 664, 230, 76});
  Button* paid = SpinButton(canvas, "PaidSpinButton", "art/wheel/button_blue", "", {125, 664, 230, 76});
  // The paid button gets its own two lines in place of the built-in label. Switch that label off
  // before they are added, while it is still the only Text under the button.
  if (Text* t = paid->gameObject->GetComponentInChildren<Text>()) t->gameObject->SetActive(false);
  Label(paid->gameObject, "Spin", {0, 6, 230, 34}, "SPIN", 28, Color::White());
  ui::AddImage(*ui::Place("Coin", paid->gameObject, {74, 40, 22, 22}), Art("art/wheel/coin_icon"));
  Text* cost = Label(paid->gameObject, "Cost", {98, 38, 80, 26}, "", 17, Color::FromBytes(255, 226, 110),
                     TextAnchor::MiddleLeft);
  Button* collect = SpinButton(canvas, "CollectButton", "art/wheel/button_gold", "COLLECT", {248, 670, 210, 64});
  // Collect begins at x 248 and the spin buttons reach 355, so a spin button has to move left
  // before collect can show beside it.
  collect->gameObject->SetActive(false);

  GameObject* countdown = ui::Place("Countdown", canvas, {90, 746, 300, 34});
  ui::AddImage(*countdown, Art("art/wheel/plate_long"));
  Text* timerText = Label(countdown, "Text", {0, 0, 300, 30}, "", 16, Color::FromBytes(220, 236, 255));
  auto* turnTimer = countdown->AddComponentWith<SpinTurnTimer>([&](SpinTurnTimer& t) { t.timerText = Ref<Text>(timerText); });

  // --- behaviours: the turn controller first, so the skins are loaded
  // before the wheel starts
  GameObject* manager = GameObject::Create("UIManager");
  manager->AddComponentWith<UIManager>([&](UIManager& u) {
    u.spinTimer = Ref<SpinTurnTimer>(turnTimer);
    u.collectText = Ref<Text>(collectText);
    u.coinsText = Ref<Text>(coinsText);
    u.paidTurnCostText = Ref<Text>(cost);
    u.animTextCost = Ref<Text>(animText);
    u._animCost = Ref<GameObject>(animCost);
    u.spinBtnFree = Ref<Button>(free);
    u.spinBtnPaid = Ref<Button>(paid);
  });
  manager->AddComponentWith<WheelControls>([&](WheelControls& w) {
    w.spinBtnFree = Ref<Button>(free);
    w.spinBtnPaid = Ref<Button>(paid);
    w.collect = Ref<Button>(collect);
  });

  auto* effects = wheel->AddComponent<AudioSource>();
  auto* spin = wheel->AddComponentWith<SpinWheel>([&](SpinWheel& w) {
    w.dropDown = Ref<Dropdown>(dropdown);
    w.circleBorderSpRend = Ref<SpriteRenderer>(ring);
    w.arrowBgSpRend = Ref<SpriteRenderer>(arrow);
    w.pointHitSound = Resources::Load<AudioClip>("Sounds/click");
    w.chunksParent = Ref<GameObject>(chunks);
    // Only slot 1 of chunkSp and pointSp is filled here, with the glowing segment and the lit dot.
    w.chunkSp[1] = Art("art/wheel/chunk_glow");
    w.pointSp[1] = Art("art/wheel/dot_lit");
    w.animationCurve = SpinCurve();
    w.buttoncollect = Ref<Button>(collect);
    w.scoreimage = Ref<GameObject>(ribbon);
    w.starttext = Ref<GameObject>(start);
    w.scoretext = Ref<GameObject>(scoreText);
    w.pointerFlap = Ref<GameObject>(arrow->gameObject);
    w.effects = Ref<AudioSource>(effects);
    w.spinSound = Resources::Load<AudioClip>("Sounds/whoosh");
    w.winSound = Resources::Load<AudioClip>("Sounds/jingle");
    w.bigWinSound = Resources::Load<AudioClip>("Sounds/win_fanfare");
    w.noWinSound = Resources::Load<AudioClip>("Sounds/reel_stop");
    w.coinBurst = Ref<ParticleSystem>(coins);
    w.resultCaption = Ref<Text>(caption);
  });
  // Connected last because it needs the SpinWheel made just above; the button is still inactive at
  // this point.
  collect->onClick.AddListener(spin, [spin] { spin->Collectbutton(); });
}

}  // namespace zen
