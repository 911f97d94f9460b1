// Gallery sections, top to bottom: title, button set, items, the wheel's
// painted skins, a card and a gradient label, sorting order, text styles,
// then the engine's primitives.
#include "game/scenes/gallery.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/sprite_renderer.h"
#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "game/art/game_art.h"

namespace zen {

Vec3 GalleryWorld(Vec2 r, float z) { return {(r.x - 240) / 100.0f, (400 - r.y) / 100.0f, z}; }

void GalleryShow::Start() {
  if (!sounds.empty()) StartRoutine(PlaySounds(1.4f));
}

void GalleryShow::Update() {
  if (GameObject* w = wheel.get()) w->transform.Rotate({0, 0, -wheelSpeed * Time::DeltaTime()});
  if (GameObject* s = star.get()) {
    pulse_ += Time::DeltaTime();
    float k = 1 + 0.08f * std::sin(pulse_ * 4);
    s->transform.localScale = {k, k, 1};
  }
}

Routine GalleryShow::PlaySounds(float gap) {
  for (size_t i = 0;; i = (i + 1) % sounds.size()) {
    AudioSource* src = speaker.get();
    auto clip = Resources::Load<AudioClip>(sounds[i]);
    if (src && clip) src->PlayOneShot(clip, 0.7f);
    if (TextLabel* l = soundLabel.get()) l->text = "\u266A " + sounds[i].substr(sounds[i].find('/') + 1);
    co_await Seconds(gap);
  }
}

namespace {

SpriteRenderer* AddSprite(const std::string& name, const std::string& path, Vec2 at, float scale = 1,
                          int order = 0, GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = parent ? Vec3{} : GalleryWorld(at);
  g->transform.localScale = {scale, scale, 1};
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Resources::Registry().Has(path) ? Resources::Load<Sprite>(path) : nullptr;
  sr->sortingOrder = order;
  return sr;
}

TextLabel* AddLabel(const std::string& name, const std::string& text, Vec2 at, float size, Color color,
                    int order = 10) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = GalleryWorld(at);
  auto* t = g->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = order;
  return t;
}

// A heading for a row of the gallery, in small caps on the left.
void AddHeading(const std::string& text, float y) {
  TextLabel* t = AddLabel("Heading " + text, text, {16, y}, 0.14f, Color::FromBytes(230, 200, 255, 200));
  t->anchor = TextAnchor::MiddleLeft;
  t->font = "DejaVuSans-Bold";
}

}  // namespace

void BuildGallery() {
  Engine& engine = Engine::Get();
  ArtLibrary& art = ArtModule::Of(engine);
  // The backdrop: a deep purple gradient with a soft spotlight at the top.
  if (!engine.resources().Has("art/gallery/backdrop")) {
    art.AddPainted("art/gallery/backdrop", {480, 800}, [](cairo_t* cr) {
      cairo_rectangle(cr, 0, 0, 480, 800);
      FillWith(cr, LinearGradient(0, 0, 0, 800, {{0, Color::FromBytes(58, 16, 92)}, {0.55, Color::FromBytes(28, 8, 52)},
                                                 {1, Color::FromBytes(12, 4, 24)}}));
      cairo_rectangle(cr, 0, 0, 480, 800);
      FillWith(cr, RadialGradient(240, 60, 10, 420, {{0, {1, 0.6f, 0.9f, 0.28f}}, {1, {1, 0.6f, 0.9f, 0}}}));
      // Thin gold rules between the rows.
      for (double y : {66.0, 150.0, 262.0, 540.0}) {
        cairo_rectangle(cr, 24, y, 432, 1.2);
        FillWith(cr, LinearGradient(24, 0, 456, 0, {{0, {1, 0.8f, 0.3f, 0}}, {0.5, {1, 0.8f, 0.3f, 0.6f}}, {1, {1, 0.8f, 0.3f, 0}}}));
      }
    }, engine.resources());
  }

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponentWith<Camera>([](Camera& c) {
    c.orthographic = true;
    c.orthographicSize = 4;
    c.backgroundColor = Color::FromBytes(20, 6, 36);
  });

  AddSprite("Backdrop", "art/gallery/backdrop", {240, 400}, 1, -100);

  // --- title
  TextLabel* title = AddLabel("Title", "Zenvarra Gallery", {240, GalleryLayout::kTitleY}, 0.36f,
                              Color::FromBytes(255, 226, 120));
  title->outlineColor = Color::FromBytes(110, 30, 10);
  title->outlineWidth = 0.025f;
  title->shadowColor = {0, 0, 0, 0.6f};

  // --- buttons
  AddHeading("BUTTONS", 76);
  const char* buttons[] = {"art/ui/button_spin", "art/ui/button_bet", "art/ui/button_max"};
  for (int i = 0; i < 3; ++i) AddSprite(std::string("Button ") + buttons[i], buttons[i], {88.0f + 152 * i, 110}, 0.8f);

  // --- items
  AddHeading("ART", 160);
  AddSprite("Coin", "art/items/coin", {60, GalleryLayout::kItemsY + 5});
  AddSprite("Chest closed", "art/items/chest_closed", {160, GalleryLayout::kItemsY}, 0.75f);
  AddSprite("Chest open", "art/items/chest_open", {275, GalleryLayout::kItemsY}, 0.75f);
  SpriteRenderer* glow = AddSprite("Star glow", "art/fx/glow", {400, GalleryLayout::kItemsY}, 0.9f, 1);
  glow->material->additive = true;
  glow->color = {1, 0.85f, 0.5f, 0.9f};
  SpriteRenderer* star = AddSprite("Star", "art/fx/star", {400, GalleryLayout::kItemsY}, 1, 2);

  // --- wheel skins: 16 segments in alternating theme colours, ring, pointer
  AddHeading("WHEEL SKINS", 276);
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform.localPosition = GalleryWorld(GalleryLayout::kWheelCenter);
  const float wheelScale = GalleryLayout::kWheelRadius / 220.0f;
  wheel->transform.localScale = {wheelScale, wheelScale, 1};
  for (int i = 0; i < kWheelSegments; ++i) {
    std::string path = i == 0 ? "art/wheel/chunk_lit" : (i % 2 ? "Skins/Chunk/Chunk1" : "art/wheel/chunk_alt1");
    SpriteRenderer* seg = AddSprite("Segment " + std::to_string(i), path, {}, 1, 3, wheel);
    seg->transform.SetLocalEulerAngles({0, 0, -360.0f / kWheelSegments * i});
    // Rim dots between the segments.
    GameObject* dotHolder = GameObject::Create("Dot holder " + std::to_string(i), wheel);
    dotHolder->transform.SetLocalEulerAngles({0, 0, -360.0f / kWheelSegments * (i + 0.5f)});
    SpriteRenderer* dot = AddSprite("Dot " + std::to_string(i), i % 4 == 0 ? "art/wheel/dot_lit" : "Skins/Dot/Dot1",
                                    {}, 1, 5, dotHolder);
    dot->transform.localPosition = {0, 2.05f, 0};
  }
  SpriteRenderer* ring = AddSprite("Ring", "Skins/Border/Border1", {}, 1, 4, wheel);
  (void)ring;
  AddSprite("Pointer", "Skins/BgArrow/BgArrow1",
            {GalleryLayout::kWheelCenter.x, GalleryLayout::kWheelCenter.y - GalleryLayout::kWheelRadius - 14}, 0.6f, 8);
  SpriteRenderer* hub = AddSprite("Hub", "art/items/coin", GalleryLayout::kWheelCenter, 0.9f, 7);
  (void)hub;

  // --- a card and a label painted by code
  AddSprite("Card", "art/cards/sample", GalleryLayout::kCard, 0.9f, 2);
  AddSprite("Jackpot label", "art/ui/label_jackpot", {380, 262 + 150}, 0.7f, 2);

  // --- sorting order: the later square has the lower order, so it is under
  auto square = [&](const char* name, Vec2 at, Color c, int order) {
    if (!engine.resources().Has("art/gallery/square")) {
      art.AddPainted("art/gallery/square", {40, 40}, [](cairo_t* cr) {
        RoundedRectPath(cr, 1, 1, 38, 38, 7);
        SetSourceColor(cr, Color::White());
        cairo_fill(cr);
      }, engine.resources());
    }
    SpriteRenderer* s = AddSprite(name, "art/gallery/square", at, 1, order);
    s->color = c;
  };
  square("Square red", {GalleryLayout::kSortingDemo.x - 24, GalleryLayout::kSortingDemo.y}, Color::FromBytes(235, 60, 70), 3);
  square("Square green", {GalleryLayout::kSortingDemo.x, GalleryLayout::kSortingDemo.y + 14}, Color::FromBytes(70, 210, 110), 2);
  square("Square blue", {GalleryLayout::kSortingDemo.x + 24, GalleryLayout::kSortingDemo.y}, Color::FromBytes(70, 130, 240), 4);

  // --- text styles
  TextLabel* sound = AddLabel("Sound label", "\u266A", {380, 516}, 0.2f, Color::FromBytes(180, 240, 255));
  sound->shadowColor = {0, 0, 0, 0.7f};

  AddHeading("PRIMITIVES", 556);

  GameObject* show = GameObject::Create("Gallery show");
  auto* speaker = show->AddComponent<AudioSource>();
  show->AddComponentWith<GalleryShow>([&](GalleryShow& g) {
    g.wheel = Ref<GameObject>(wheel);
    g.star = Ref<GameObject>(star->gameObject);
    g.soundLabel = Ref<TextLabel>(sound);
    g.speaker = Ref<AudioSource>(speaker);
    g.sounds = {"Sounds/jingle", "Sounds/click", "Sounds/whoosh", "Sounds/reel_stop", "Sounds/coin_loop",
                "Sounds/win_fanfare"};
  });
}

}  // namespace zen
