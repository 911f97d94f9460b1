// The Gallery's effects page, top to bottom: the light control (its three
// GUI sliders at their fixed places, top left) driving a stage spot on the
// title; the shine on a sprite and on a widget image; strobes round a
// banner; random looks; objects that end themselves (a delayed coin, spark
// bursts, a popup ended by its animation, pick-ups taken by a walking
// collector); a mesh lifted above a card, the camera's aspect, and the
// two kinds of click sound.
#include "game/scenes/gallery_effects.h"

#include <cmath>
#include <cstdio>

#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/effects/click_sounds.h"
#include "game/effects/lifetime.h"
#include "game/effects/light_control.h"
#include "game/effects/random_look.h"
#include "game/effects/scene_tweaks.h"
#include "game/effects/strobe_light.h"
#include "game/scenes/gallery.h"
#include "game/scenes/ui_build.h"

namespace zen {

namespace {

using L = EffectsLayout;

// The page's camera shows 0.625 x 8 world units across 480 pixels.
constexpr float kStretch = camera::kAspect / (480.0f / 800.0f);

const Color kCaption = Color::FromBytes(220, 200, 255);
const Color kGold = Color::FromBytes(255, 214, 110);

// The registry is asked first, so a path with no art gives a null sprite and no load is tried. The
// null goes on to the renderer as it is.
SpritePtr Art(const std::string& path) {
  return Resources::Registry().Has(path) ? Resources::Load<Sprite>(path) : nullptr;
}
// Textures are registered under a prefix of their own: "art/slots/bell" is looked up as
// "textures/art/slots/bell". A missing one comes back null, which RollChips leaves out of its list
// of symbols.
TexturePtr ArtTexture(const std::string& path) {
  const std::string key = "textures/" + path;
  return Resources::Registry().Has(key) ? Resources::Load<Texture>(key) : nullptr;
}

// Places a sprite by reference pixels, at world z 0. With a parent, the point is ignored and the
// sprite sits at the parent's origin. The component is returned; callers reach the object through
// its gameObject.
SpriteRenderer* AddSprite(const std::string& name, SpritePtr sprite, Vec2 at, float scale = 1, int order = 0,
                          GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = parent ? Vec3{} : EffectsWorld(at);
  g->transform.localScale = {scale, scale, 1};
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = std::move(sprite);
  sr->sortingOrder = order;
  return sr;
}

// The default order of 30 keeps labels above the page's sprites (10 at most), the lifted hexagon
// (16) and the popup (20).
TextLabel* AddLabel(const std::string& name, const std::string& text, Vec2 at, float size, Color color,
                    int order = 30, TextAnchor anchor = TextAnchor::MiddleCenter) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = EffectsWorld(at);
  auto* t = g->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = order;
  t->anchor = anchor;
  return t;
}

// The object is named after its text, so captions created empty, to be filled later, share one
// name. Keep the returned pointer rather than looking such a caption up by name.
TextLabel* Caption(const std::string& text, Vec2 at) {
  TextLabel* t = AddLabel("Caption " + text, text, at, 0.105f, kCaption);
  t->font = "DejaVuSans";
  return t;
}

// An effect's label: its behaviour's name, and what it does below (returned).
TextLabel* Label(const std::string& name, const std::string& what, Vec2 at) {
  // Reference y runs downwards, so the caption at y + 14 stands below the gold name. It is the
  // caption that is returned, since that is the part EffectsShow rewrites while the page runs.
  AddLabel("Label " + name, name, at, 0.115f, kGold);
  return Caption(what, {at.x, at.y + 14});
}

// The anchor is the middle of the left edge, so headings of different lengths all begin at x 16.
void Heading(const std::string& text, float y) {
  TextLabel* t = AddLabel("Heading " + text, text, {16, y}, 0.14f, Color::FromBytes(230, 200, 255, 200), 30,
                          TextAnchor::MiddleLeft);
  t->font = "DejaVuSans-Bold";
}

// A flat quad of w x h world units with the whole texture on it.
MeshPtr Quad(float w, float h) {
  // The corners run from bottom left round to top left, and the texture coordinates follow the
  // same order with (0, 0) at the bottom left. The two triangles share the diagonal from corner 0
  // to corner 2.
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "quad";
  mesh->SetVertices({{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

// The backdrop's key stands for all three pictures, which are registered together. When the page
// is built again in the same run, the pictures are kept and nothing is repainted.
void PaintArt(ArtLibrary& art, ResourceRegistry& res) {
  if (res.Has("art/effects/backdrop")) return;
  art.AddPainted("art/effects/backdrop", {480, 800}, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 480, 800);
    FillWith(cr, LinearGradient(0, 0, 0, 800, {{0, Color::FromBytes(58, 16, 92)}, {0.55, Color::FromBytes(28, 8, 52)},
                                               {1, Color::FromBytes(12, 4, 24)}}));
    cairo_rectangle(cr, 0, 0, 480, 800);
    // A pink glow centred at (325, 30), just behind the title at (325, 40). The numbers are
    // written out here, so moving EffectsLayout::kTitle does not move the glow.
    FillWith(cr, RadialGradient(325, 30, 10, 300, {{0, {1, 0.6f, 0.9f, 0.22f}}, {1, {1, 0.6f, 0.9f, 0}}}));
    // Hairlines between the page's sections, each 14 pixels above a heading: 166 for SHINE at 180,
    // 288 for STROBE at 302, and so on to 654 for the last row at 668. A heading that moves needs
    // its line moved too.
    for (double y : {166.0, 288.0, 420.0, 538.0, 654.0}) {
      cairo_rectangle(cr, 24, y, 432, 1.2);
      FillWith(cr, LinearGradient(24, 0, 456, 0, {{0, {1, 0.8f, 0.3f, 0}}, {0.5, {1, 0.8f, 0.3f, 0.6f}}, {1, {1, 0.8f, 0.3f, 0}}}));
    }
  }, res);
  // A white chip with a soft top light, for tints to colour.
  art.AddPainted("art/effects/chip", {64, 64}, [](cairo_t* cr) {
    // The path is inset by 2 pixels on each side; the outline below is 2 wide and so reaches 1
    // pixel past it, which leaves a clear pixel at the picture's edge.
    RoundedRectPath(cr, 2, 2, 60, 60, 14);
    FillWith(cr, LinearGradient(0, 2, 0, 62, {{0, Color::White()}, {1, Color::FromBytes(200, 200, 210)}}));
    RoundedRectPath(cr, 2, 2, 60, 60, 14);
    SetSourceColor(cr, Color(1, 1, 1, 0.9f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRectPath(cr, 8, 6, 48, 20, 9);
    SetSourceColor(cr, Color(1, 1, 1, 0.45f));
    cairo_fill(cr);
  }, res);
  // A portrait frame of the camera's aspect, 50 x 80.
  art.AddPainted("art/effects/frame", {54, 84}, [](cairo_t* cr) {
    // 50 / 80 = 0.625, the aspect that the page's camera is given; the extra 4 pixels each way are
    // margin for the outline.
    RoundedRectPath(cr, 2, 2, 50, 80, 8);
    SetSourceColor(cr, Color::FromBytes(30, 10, 54));
    // The path is kept for the stroke that follows; a plain cairo_fill would clear it and the gold
    // outline would have nothing to draw.
    cairo_fill_preserve(cr);
    SetSourceColor(cr, Color::FromBytes(255, 214, 110));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }, res);
}

// A hexagon whose corners carry the colours of the rainbow, drawn at order 0
// until ChangeSortingOrder lifts it.
GameObject* AddRainbowHexagon(Vec2 at) {
  GameObject* g = GameObject::Create("Sorting hexagon");
  // The camera stands at z -10 and looks along +z, so z -0.1 is a little nearer to it than the
  // card at 0.
  g->transform.localPosition = EffectsWorld(at, -0.1f);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "rainbow hexagon";
  std::vector<Vec3> v{{0, 0, 0}};
  std::vector<Color> c{Color::White()};
  std::vector<int> tris;
  for (int i = 0; i < 6; ++i) {
    // Corners are 60 degrees apart, starting at 30: i = 0 gives 30 degrees, i = 1 gives 90, so one
    // corner points straight up.
    const float a = static_cast<float>(i) * kPi / 3 + kPi / 6;
    v.push_back({std::cos(a) * 0.26f, std::sin(a) * 0.26f, 0});
    // The corners take LightColor at 0 to 5 while the centre vertex is white, so the colours pale
    // towards the middle.
    c.push_back(LightColor(static_cast<float>(i)));
    // A fan round vertex 0, with the corners at 1 to 6. The modulo closes it: i = 5 gives {0, 1,
    // 6}, joining the last corner to the first.
    tris.insert(tris.end(), {0, 1 + (i + 1) % 6, 1 + i});
  }
  mesh->SetVertices(v);
  mesh->SetColors(c);
  mesh->SetTriangles(tris);
  g->AddComponent<MeshFilter>()->mesh = mesh;
  g->AddComponent<MeshRenderer>()->sortingOrder = 0;
  g->AddComponent<ChangeSortingOrder>();
  return g;
}

}  // namespace

// The centre of the frame (240, 400) maps to the origin, and y is flipped because the frame counts
// downwards. The stretch is 0.625 / 0.6, about 1.042, so the left edge x = 0 lands on -2.5, half
// of the 5 units the camera shows across. The title at (325, 40) lands near (0.885, 3.6).
Vec3 EffectsWorld(Vec2 r, float z) { return {(r.x - 240) / 100.0f * kStretch, (400 - r.y) / 100.0f, z}; }

// --- the show -------------------------------------------------------------------

void EffectsShow::Start() {
  // Phases chosen so that a picture taken at two seconds catches each effect in the act.
  burstClock_ = 0.6f;
  // Starting part-way, the burst clock reaches its 1.2 s after 0.6 s and again at about 1.8 s; the
  // popup clock reaches 2 s at about 1.6 s. Both effects are then under way at two seconds.
  popupClock_ = 0.4f;
  RollChips();
  SpawnDelayCoin();
  LayPickups();
}

// Four independent clocks drive the repeating effects, then the collector moves, then the live
// labels are written. Objects are reached through Refs and tested first, so one that has gone is
// skipped.
void EffectsShow::Update() {
  const float dt = Time::DeltaTime();
  // The clock goes back to zero rather than losing 2.5, so a long frame causes one new roll, not
  // several in a row.
  if ((rollClock_ += dt) >= 2.5f) {
    rollClock_ = 0;
    RollChips();
  }
  // A coin lasts 2.5 s and the next comes after 3.5 s, so the place stays empty for about a second
  // and two coins do not overlap.
  if ((coinClock_ += dt) >= 3.5f) {
    coinClock_ = 0;
    SpawnDelayCoin();
  }
  if ((burstClock_ += dt) >= 1.2f) {
    burstClock_ = 0;
    // The template is built at the first burst and reused by the later ones; being a function
    // static, it outlives the page and serves the next visit too. Its argument of 0.45 is well
    // under the 1.2 s between bursts.
    static const TemplateRef kBurst = SparkBurstTemplate(0.45f);
    Instantiate(kBurst, EffectsWorld(L::kBursts, -0.5f));
  }
  if ((popupClock_ += dt) >= 2.0f) {
    popupClock_ = 0;
    // There is one popup, woken again rather than made anew: AnimExit hides it at the end of its
    // clip, and this turns it back on. If it is still showing, it is left alone until the clock
    // next comes round.
    if (GameObject* p = popup.get(); p && !p->ActiveSelf()) p->SetActive(true);
  }
  // The collector walks right, taking the coins on its way, then starts over.
  if (GameObject* w = walker.get()) {
    // The pointer is used without a test, so whatever is set as the walker must carry a
    // CharacterController, as the page's collector does.
    auto* cc = w->GetComponent<CharacterController>();
    const float x = w->transform.Position().x, end = EffectsWorld({L::kTrackTo, 0}).x;
    if (x >= end) {
      // Moves back by the exact distance from where the walker stands, which also takes out any
      // overshoot past the end. The coins are laid after this, so the jump back is made before the
      // new ones exist.
      cc->Move({EffectsWorld({L::kTrackFrom, 0}).x - x, 0, 0});
      LayPickups();
    } else {
      // 0.4 stretched units a second is 40 reference pixels a second, so the 120 pixels from 345
      // to 465 take about three seconds.
      cc->Move({0.4f * kStretch * dt, 0, 0});
    }
  }

  if (TextLabel* l = shineLabel.get(); l && shine) {
    // The timer counts up to the interval, and rounding up keeps the countdown from showing 0
    // while time remains. With the label's 10 s, a timer of 8.5 leaves 1.5 and shows 2.
    const int next = static_cast<int>(std::ceil(ShiningItem::kInterval - shine->timer));
    l->text = shine->isShining ? "sweeping" : "every 10 s: next in " + std::to_string(next) + " s";
  }
  if (TextLabel* l = burstLabel.get()) l->text = "bursts alive: " + std::to_string(BurstsAlive());
  if (TextLabel* l = aspectLabel.get()) {
    char buf[32];
    // With no main camera the label reads 0.000.
    std::snprintf(buf, sizeof buf, "%.3f", Camera::Main() ? Camera::Main()->Aspect() : 0.0f);
    l->text = buf;
  }
  if (TextLabel* l = clickLabel.get()) {
    const bool playing = clickSpeaker && clickSpeaker->IsPlaying();
    l->text = playing ? "\u266A click" : "collider press";
  }
}

// Counts by component type across the scene, so a DestroyParticle put on something else would be
// counted as a burst too.
int EffectsShow::BurstsAlive() const { return static_cast<int>(FindObjectsOfType<DestroyParticle>().size()); }

// Rolls by replacement: the old chips are destroyed and four new ones made, each with a fresh
// RandomLook. The captions below belong to the page and stay.
void EffectsShow::RollChips() {
  for (const Ref<GameObject>& c : chips)
    if (GameObject* g = c.get()) Destroy(g);
  chips.clear();
  const SpritePtr chip = Art("art/effects/chip");
  std::vector<TexturePtr> symbols;
  for (const char* s : {"seven", "bell", "cherry", "wild", "bar", "chest"})
    if (TexturePtr t = ArtTexture(std::string("art/slots/") + s)) symbols.push_back(t);
  std::vector<MaterialPtr> looks;
  // Three materials that differ in texture, and the star also in being additive. They are made
  // afresh for each roll.
  for (auto [path, additive] : {std::pair{"art/items/coin", false}, {"art/fx/star", true}, {"art/items/chest_open", false}}) {
    MaterialPtr m = MakeMaterial();
    m->texture = ArtTexture(path);
    m->additive = additive;
    looks.push_back(m);
  }
  for (int i = 0; i < 4; ++i) {
    const Vec2 at{L::kChipX[i], L::kChipsY};
    GameObject* g = nullptr;
    // The two colour chips are sprites, tinted from white art. The texture and material chips are
    // plain quads with a mesh renderer, which have no sprite of their own.
    if (i < 2) {
      g = AddSprite("Chip " + std::to_string(i + 1), chip, at, 1, 5)->gameObject;
    } else {
      g = GameObject::Create("Chip " + std::to_string(i + 1));
      g->transform.localPosition = EffectsWorld(at);
      g->AddComponent<MeshFilter>()->mesh = Quad(0.66f, 0.66f);
      g->AddComponent<MeshRenderer>()->sortingOrder = 5;
    }
    // One callback serves the four chips; the index picks the single switch that is turned on and
    // the list it draws from. The order must match chipCaptions in BuildGalleryEffects.
    g->AddComponentWith<RandomLook>([&](RandomLook& r) {
      if (i == 0) r.randomcolor = true;  // nothing listed: any colour at all
      if (i == 1) {
        r.randomcolor = true;
        r.colors = {Color::FromBytes(235, 60, 70), Color::FromBytes(70, 210, 110), Color::FromBytes(70, 130, 240),
                    Color::FromBytes(255, 200, 60), Color::FromBytes(200, 90, 255)};
      }
      if (i == 2) {
        r.randomtexture = true;
        r.textures = symbols;
      }
      if (i == 3) {
        r.randommaterial = true;
        r.materials = looks;
      }
    });
    chips.emplace_back(g);
  }
}

void EffectsShow::SpawnDelayCoin() {
  SpriteRenderer* coin = AddSprite("Delayed coin", Art("art/items/coin"), L::kDelayCoin, 0.6f, 5);
  coin->gameObject->AddComponent<DelayDestroy>()->delay = 2.5f;
}

// Clears away what is left of the last row before laying three new coins, so calling it again does
// not pile them up. Their x places must lie between kTrackFrom (345) and kTrackTo (465), or the
// collector would not pass them.
void EffectsShow::LayPickups() {
  for (const Ref<GameObject>& p : pickups)
    if (GameObject* g = p.get()) Destroy(g);
  pickups.clear();
  for (float x : {375.0f, 408.0f, 448.0f}) {
    SpriteRenderer* coin = AddSprite("Pickup coin", Art("art/items/coin"), {x, L::kCleanUpY}, 0.32f, 5);
    coin->gameObject->AddComponent<BoxCollider>();
    coin->gameObject->AddComponent<Pickup>();
    pickups.emplace_back(coin->gameObject);
  }
}

// --- the page -------------------------------------------------------------------

void BuildGalleryEffects() {
  Engine& engine = Engine::Get();
  ResourceRegistry& res = engine.resources();
  // Must come before the first lookup of an "art/effects" picture below, as Art gives null for a
  // key that is not registered yet.
  PaintArt(ArtModule::Of(engine), res);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponentWith<Camera>([](Camera& c) {
    c.orthographic = true;
    // Half the height: the view is 8 units tall, so 100 reference pixels make one unit.
    c.orthographicSize = 4;
    c.backgroundColor = Color::FromBytes(20, 6, 36);
  });
  cam->AddComponent<camera>();
  // The picture is 480 pixels wide for a view 5 units across, so it is widened by kStretch in x
  // alone.
  AddSprite("Backdrop", Art("art/effects/backdrop"), {240, 400}, 1, -100)->transform.localScale = {kStretch, 1, 1};

  // --- light control: the sliders stand top left; the spot lights the title
  TextLabel* title = AddLabel("Title", "Effects", L::kTitle, 0.44f, Color::FromBytes(255, 226, 120));
  title->outlineColor = Color::FromBytes(110, 30, 10);
  title->outlineWidth = 0.025f;
  title->shadowColor = {0, 0, 0, 0.6f};
  AddSprite("Stage chest", Art("art/items/chest_open"), {L::kTitle.x, 112}, 0.5f, 4);
  Label("LightControl", "drag the sliders", {L::kTitle.x, 142});
  Heading("LIGHT CONTROL", 12);
  struct SliderCaption {
    const char* text;
    Rect slider;
  } sliders[] = {{"light", LightControl::kIntensitySlider},
                 {"colour", LightControl::kColorSlider},
                 {"cone", LightControl::kSpotAngleSlider}};
  for (const SliderCaption& s : sliders) {
    // Placed from LightControl's own slider rectangles, so the captions follow if those move. The
    // right anchor makes the text end 6 pixels before the slider, whatever its length.
    TextLabel* t = Caption(s.text, {s.slider.x - 6, s.slider.center().y});
    t->anchor = TextAnchor::MiddleRight;
  }
  GameObject* spot = GameObject::Create("Stage spot");
  // At reference y -60 the lamp hangs at world y 4.6, above the top edge at 4. Its range of 2.2
  // reaches down to 2.4, which is y 160 in the frame, past the title and the chest.
  spot->transform.localPosition = EffectsWorld(L::kSpotLight);
  spot->transform.SetLocalEulerAngles({90, 0, 0});  // forward (+z) turned to point down
  spot->AddComponentWith<Light>([](Light& l) {
    l.type = LightType::Spot;
    l.range = 2.2f;
  });
  spot->AddComponentWith<LightControl>([](LightControl& c) {
    c.light_intensity = 0.6f;
    c.light_color = 0.6f;
    c.light_spotangle = 36;
  });

  // --- shine: a world sprite and a widget image; the first sweeps come soon
  Heading("SHINE", 180);
  SpriteRenderer* spin = AddSprite("Shining sprite", Art("art/ui/button_spin"), L::kShineSprite, 0.9f, 5);
  auto* spriteShine = spin->gameObject->AddComponent<ShiningItem>();
  // By the 10 s the label names, this leaves 1.5 s before the first sweep; the widget's 8.3 leaves
  // 1.7 s, so the two do not start together.
  spriteShine->timer = 8.5f;
  // One canvas holds the shining image and the two widget buttons further down.
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* widget = ui::Place("Shining image", canvasObject, L::kShineWidget);
  ui::AddImage(*widget, Art("art/ui/button_collect"));
  auto* widgetShine = widget->AddComponent<ShiningItem>();
  widgetShine->timer = 8.3f;
  Label("ShiningItem", "on a world sprite", {L::kShineSprite.x, 258});
  Label("ShiningItem", "on a widget image", {L::kShineWidget.center().x, 258});
  TextLabel* shineLabel = Caption("", {240, 238});

  // --- strobe
  Heading("STROBE", 302);
  SpriteRenderer* banner = AddSprite("Strobe banner", Art("art/slots/big_win"), L::kStrobeBanner, 0.42f, 5);
  banner->transform.localScale = {0.42f, 0.42f, 1};
  GameObject* ring = GameObject::Create("Strobe ring");
  ring->transform.localPosition = EffectsWorld(L::kStrobeBanner);
  AddStrobeRing(ring, {3.7f, 1.25f}, 14, {Color(1, 0.85f, 0.3f, 0.9f), Color(1, 0.3f, 0.7f, 0.9f), Color(0.4f, 0.8f, 1, 0.9f)},
                0.2f);
  Label("StrobeLight", "off 0.5 s, on 0.5 s; every other light twice as fast", {240, 398});

  // --- random look: the show rolls them again every 2.5 s
  Heading("RANDOM LOOK", 434);
  const char* chipCaptions[4] = {"any colour", "a listed colour", "a listed texture", "a listed material"};
  // These labels are made once and must keep the index order in which RollChips makes its chips.
  for (int i = 0; i < 4; ++i) Label("RandomLook", chipCaptions[i], {L::kChipX[i], L::kChipsY + 40});

  // --- objects that end themselves
  Heading("CLEAN-UP", 552);
  Label("DelayDestroy", "gone after 2.5 s", {L::kDelayCoin.x, L::kCleanUpY + 34});
  TextLabel* burstLabel = Label("DestroyParticle", "", {L::kBursts.x, L::kCleanUpY + 34});
  GameObject* popup = GameObject::Create("Popup");
  popup->transform.localPosition = EffectsWorld(L::kPopup);
  TextLabel* plus = popup->AddComponent<TextLabel>();
  plus->text = "+500";
  plus->fontSize = 0.3f;
  plus->color = kGold;
  plus->outlineColor = Color::FromBytes(110, 30, 10);
  plus->outlineWidth = 0.02f;
  plus->sortingOrder = 20;
  popup->AddComponent<AnimExit>();
  popup->AddComponentWith<Animation>([](Animation& a) {
    AnimationClip pop{"pop", 1.0f, Ease::Linear};
    pop.With({AnimProperty::Scale, {0.4f, 0.4f, 1}, {1.25f, 1.25f, 1}})
        .With({AnimProperty::Position, {0, -0.1f, 0}, {0, 0.25f, 0}})
        .With({AnimProperty::Alpha, {1, 0, 0}, {0, 0, 0}});
    // Bound before the clip is added and named as the one to play, so the clip that goes into the
    // Animation already carries its exit.
    BindAnimExit(pop);
    a.AddClip(pop);
    a.clip = "pop";
  });
  Label("AnimExit", "hides at clip end", {L::kPopup.x, L::kCleanUpY + 34});
  GameObject* walker = AddSprite("Collector", Art("art/fx/star"), {L::kTrackFrom, L::kCleanUpY}, 0.45f, 6)->gameObject;
  walker->AddComponentWith<CharacterController>([](CharacterController& c) {
    c.radius = 0.12f;
    c.height = 0.3f;
  });
  Label("Pickup", "taken by a character", {(L::kTrackFrom + L::kTrackTo) / 2 + 6, L::kCleanUpY + 34});

  // --- sorting order, the camera's aspect, click sounds
  Heading("ORDER  \u00B7  CAMERA  \u00B7  CLICKS", 668);
  SpriteRenderer* card = AddSprite("Card", Art("art/cards/sample"), L::kSorting, 0.5f, 10);
  // Card and hexagon are shifted towards each other's place so that they overlap; with the card at
  // order 10, a hexagon left at order 0 would be hidden where they meet.
  card->transform.localPosition = EffectsWorld({L::kSorting.x - 10, L::kSorting.y});
  AddRainbowHexagon({L::kSorting.x + 14, L::kSorting.y + 8});
  Label("ChangeSortingOrder", "mesh order 16", {L::kSorting.x + 10, L::kLastRowY + 40});
  AddSprite("Aspect frame", Art("art/effects/frame"), L::kAspect, 0.8f, 5);
  TextLabel* aspect = AddLabel("Aspect", "", {L::kAspect.x, L::kAspect.y}, 0.13f, kGold);
  Label("camera", "aspect set", {L::kAspect.x, L::kLastRowY + 40});

  GameObject* speaker = GameObject::Create("ClickSpeaker");
  auto* speakerSource = speaker->AddComponent<AudioSource>();
  // Without the sound the clip stays null and the page is still built.
  speakerSource->clip = Resources::Registry().Has("Sounds/click") ? Resources::Load<AudioClip>("Sounds/click") : nullptr;
  SpriteRenderer* clickButton = AddSprite("Click button", Art("art/ui/button_plain"), L::kClickSprite, 0.62f, 5);
  clickButton->gameObject->AddComponent<BoxCollider>();
  clickButton->gameObject->AddComponent<ButtonClick>()->SoundSource = speaker;
  // Order 6 sets the text just above its button at 5, instead of the labels' usual 30.
  AddLabel("Click text", "CLICK", L::kClickSprite, 0.13f, Color::White(), 6);
  TextLabel* clickLabel = Label("ButtonClick", "", {L::kClickSprite.x, L::kLastRowY + 40});
  ui::MakeButton("Audio button", canvasObject, L::kAudioButton, Art("art/ui/button_plain"), "TAP", 14);
  Label("Audio", "widget button click", {L::kAudioButton.center().x, L::kLastRowY + 40});

  Button* back = ui::MakeButton("Back button", canvasObject, L::kBackButton, Art("art/ui/button_plain"),
                                "\u2039 GALLERY", 12);
  back->onClick.AddListener([] { SceneManager::LoadScene(kGalleryScene); });

  // Made last, once everything it refers to exists. The chips and pick-ups are not handed over:
  // Start creates them and the show owns their lists.
  GameObject::Create("Effects show")->AddComponentWith<EffectsShow>([&](EffectsShow& s) {
    s.shine = spriteShine;
    s.shineLabel = shineLabel;
    s.burstLabel = burstLabel;
    s.aspectLabel = aspect;
    s.clickLabel = clickLabel;
    s.popup = popup;
    s.walker = walker;
    s.clickSpeaker = speakerSource;
  });
}

}  // namespace zen
