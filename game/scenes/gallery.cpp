// Gallery sections, top to bottom: title, button set, items, the wheel's
// painted skins, a card and a gradient label, sorting order, text styles,
// then the engine's primitives (meshes, a cube in perspective, lines,
// particles, lights) beside the widget UI and the immediate GUI.
#include "game/scenes/gallery.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/gui/gui.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "engine/core/scene_manager.h"
#include "game/art/game_art.h"
#include "game/scenes/gallery_effects.h"

namespace zen {

// Maps page pixels, counted from the top left with y down, to world units with y up, at 100 pixels
// a unit. The page centre (240, 400) becomes the origin, so (380, 516) gives x 1.4 and y -1.16.
Vec3 GalleryWorld(Vec2 r, float z) { return {(r.x - 240) / 100.0f, (400 - r.y) / 100.0f, z}; }

void GalleryShow::Start() {
  // PlaySounds indexes the list at once and takes a remainder by its size, so it must not start on
  // an empty list.
  if (!sounds.empty()) StartRoutine(PlaySounds(1.4f));
}

void GalleryShow::Update() {
  float dt = Time::DeltaTime();
  clock_ += dt;
  // wheelSpeed is in degrees a second, and the minus sign turns the wheel clockwise for the
  // camera. Each target is tested before use, so a part that is gone simply stops being animated.
  if (GameObject* w = wheel.get()) w->transform.Rotate({0, 0, -wheelSpeed * dt});
  if (GameObject* s = star.get()) {
    // The scale is worked out from the clock rather than accumulated, so it cannot drift. It
    // swings between 0.92 and 1.08, once in about 1.57 seconds (2 pi / 4).
    float k = 1 + 0.08f * std::sin(clock_ * 4);
    s->transform.localScale = {k, k, 1};
  }
  if (GameObject* c = cube.get()) c->transform.Rotate({35 * dt, 50 * dt, 0});
  if (GameObject* m = mesh.get()) m->transform.Rotate({0, 0, 40 * dt});
  // The bar fills over four seconds, then starts again.
  float fill = std::fmod(clock_, 4.0f) / 4.0f;
  // At clock 5 the remainder is 1 and the fill 0.25, so the caption reads 25%. The cast drops the
  // fraction of a percent.
  if (Image* f = loadingFill.get()) f->fillAmount = fill;
  if (Text* t = loadingText.get()) t->text = "LOADING " + std::to_string(static_cast<int>(fill * 100)) + "%";
}

// Drawing and input happen in the same calls, so the text field and the slider return their new
// value and it has to be assigned back, or an edit would be lost. The widths follow from the
// margins: 76 is the 64 to the left of a field plus 12 on its right, and 24 is 12 on both sides of
// the button.
void GalleryShow::OnGUI() {
  const Rect box = GalleryLayout::kGuiBox;
  GUI::Box(box, "Immediate GUI");
  GUI::Label({box.x + 12, box.y + 28, 56, 24}, "Name");
  playerName = GUI::TextField({box.x + 64, box.y + 28, box.width - 76, 24}, playerName, 14);
  GUI::Label({box.x + 12, box.y + 60, 56, 24}, "Speed");
  // Update reads this value on its next pass, so dragging the slider to 0 stops the wheel.
  wheelSpeed = GUI::HorizontalSlider({box.x + 64, box.y + 64, box.width - 76, 18}, wheelSpeed, 0, 120);
  if (GUI::Button({box.x + 12, box.y + 92, box.width - 24, 32}, "Fanfare for " + playerName))
    Play("Sounds/win_fanfare", 0.8f);
}

// Swaps the pictures on the existing wheel objects instead of rebuilding them, so the rotation
// carries on undisturbed. The index is clamped first, and the skin names count from 1: index 2
// loads Chunk3, Dot3, Border3 and BgArrow3.
void GalleryShow::SetTheme(int index) {
  theme = std::clamp(index, 0, kWheelThemes - 1);
  std::string n = std::to_string(theme + 1);
  auto load = [](const std::string& path) { return Resources::Load<Sprite>(path); };
  // Segment 0 is left out because it keeps the lit chunk BuildGallery gave it. Odd segments take
  // the theme's chunk and even ones the alternate, the same split as when the wheel is built; the
  // two places must agree.
  for (size_t i = 1; i < segments.size(); ++i)
    if (SpriteRenderer* s = segments[i].get()) s->sprite = load(i % 2 ? "Skins/Chunk/Chunk" + n : "art/wheel/chunk_alt" + n);
  // Dots 0, 4, 8 and so on keep their lit picture, matching the choice made in BuildGallery.
  for (size_t i = 0; i < dots.size(); ++i)
    if (SpriteRenderer* d = dots[i].get(); d && i % 4 != 0) d->sprite = load("Skins/Dot/Dot" + n);
  if (SpriteRenderer* r = ring.get()) r->sprite = load("Skins/Border/Border" + n);
  if (SpriteRenderer* p = pointer.get()) p->sprite = load("Skins/BgArrow/BgArrow" + n);
}

void GalleryShow::OnTap() {
  ++taps;
  if (Text* t = tapsText.get()) t->text = "taps: " + std::to_string(taps);
  // The button's own click sound plays (every widget button has one); name it.
  if (TextLabel* l = soundLabel.get()) l->text = "\u266A click";
}

// The label changes even if the speaker or the clip is missing, so it shows what was asked for,
// not what was heard. "Sounds/win_fanfare" is shown as "win_fanfare"; without a slash, find
// returns npos, adding 1 wraps it to 0, and the whole name is kept.
void GalleryShow::Play(const std::string& sound, float volume) {
  AudioSource* src = speaker.get();
  auto clip = Resources::Load<AudioClip>(sound);
  if (src && clip) src->PlayOneShot(clip, volume);
  if (TextLabel* l = soundLabel.get()) l->text = "\u266A " + sound.substr(sound.find('/') + 1);
}

// Loops through the list without end, going back to the first sound after the last. The gap runs
// from one call of Play to the next and is not added to a clip's length.
Routine GalleryShow::PlaySounds(float gap) {
  for (size_t i = 0;; i = (i + 1) % sounds.size()) {
    Play(sounds[i], 0.7f);
    co_await Seconds(gap);
  }
}

namespace {

// With a parent, `at` is ignored and the sprite sits at the parent's origin; a caller that wants
// an offset sets it afterwards, as the wheel's dots do. Without one, `at` is in page pixels.
SpriteRenderer* AddSprite(const std::string& name, const std::string& path, Vec2 at, float scale = 1,
                          int order = 0, GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = parent ? Vec3{} : GalleryWorld(at);
  g->transform.localScale = {scale, scale, 1};
  auto* sr = g->AddComponent<SpriteRenderer>();
  // An unregistered path leaves the sprite null but still creates the object, so callers can go on
  // using the returned renderer without a test.
  sr->sprite = Resources::Registry().Has(path) ? Resources::Load<Sprite>(path) : nullptr;
  sr->sortingOrder = order;
  return sr;
}

TextLabel* AddLabel(const std::string& name, const std::string& text, Vec2 at, float size, Color color,
                    int order = 10) {
  // Labels are placed in page pixels. The default order of 10 puts them over the wheel, whose
  // parts use 3 to 8.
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
  // Anchored at its left edge, the text starts at x 16 whatever its length, so the headings line
  // up.
  t->anchor = TextAnchor::MiddleLeft;
  t->font = "DejaVuSans-Bold";
}

// A hexagon fan whose corners carry the colours of the rainbow.
void AddColourFan() {
  // BuildGallery finds this object by its name to make it spin, so a new name has to be changed
  // there too.
  GameObject* g = GameObject::Create("Colour fan");
  g->transform.localPosition = GalleryWorld(GalleryLayout::kMesh);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "colour fan";
  std::vector<Vec3> v{{0, 0, 0}};
  std::vector<Color> c{Color::White()};
  const Color rainbow[6] = {{1, 0.2f, 0.3f, 1}, {1, 0.7f, 0.1f, 1}, {0.95f, 1, 0.2f, 1},
                            {0.2f, 0.9f, 0.4f, 1}, {0.2f, 0.6f, 1, 1},  {0.7f, 0.3f, 1, 1}};
  std::vector<int> tris;
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3;
    v.push_back({std::cos(a) * 0.34f, std::sin(a) * 0.34f, 0});
    c.push_back(rainbow[i]);
    // Vertex 0 is the white centre and 1 to 6 are the corners, 60 degrees apart. The remainder
    // closes the fan: the last triangle, i = 5, is 0, 1, 6. Naming the later corner first makes
    // the triangles run clockwise as the camera sees them.
    tris.insert(tris.end(), {0, 1 + (i + 1) % 6, 1 + i});
  }
  mesh->SetVertices(v);
  mesh->SetColors(c);
  mesh->SetTriangles(tris);
  g->AddComponent<MeshFilter>()->mesh = mesh;
  g->AddComponent<MeshRenderer>()->sortingOrder = 2;
}

// A die far to the side of the gallery, seen by a perspective camera of its
// own in a small viewport: 3D shapes (the dice) drawn with projection.
void PaintDieFaces(cairo_t* cr) {
  // Six 64 x 64 faces side by side: ivory, rounded, with pips 1 to 6.
  const double pips[6][6][2] = {
      {{32, 32}},
      {{18, 18}, {46, 46}},
      {{18, 18}, {32, 32}, {46, 46}},
      {{18, 18}, {46, 18}, {18, 46}, {46, 46}},
      {{18, 18}, {46, 18}, {32, 32}, {18, 46}, {46, 46}},
      {{18, 16}, {46, 16}, {18, 32}, {46, 32}, {18, 48}, {46, 48}}};
  for (int f = 0; f < 6; ++f) {
    // Saving and restoring keeps each shift separate. Without it the shifts would add up, and the
    // third face would land at x 192 instead of 128.
    cairo_save(cr);
    cairo_translate(cr, 64.0 * f, 0);
    // The full square is painted under the rounded face so that the corners outside the curve are
    // opaque on the cube.
    cairo_rectangle(cr, 0, 0, 64, 64);
    SetSourceColor(cr, Color::FromBytes(232, 222, 200));
    cairo_fill(cr);
    RoundedRectPath(cr, 2, 2, 60, 60, 12);
    FillWith(cr, RadialGradient(26, 24, 4, 48, {{0, Color::FromBytes(255, 253, 246)}, {1, Color::FromBytes(240, 232, 214)}}));
    // Face f shows f + 1 pips, hence the inclusive bound: face 3, starting at x 192, gets four.
    // The single pip of face 0 is larger and red.
    for (int p = 0; p <= f; ++p) {
      cairo_arc(cr, pips[f][p][0], pips[f][p][1], f == 0 ? 8 : 6, 0, 2 * kPi);
      SetSourceColor(cr, f == 0 ? Color::FromBytes(200, 20, 40) : Color::FromBytes(30, 20, 40));
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

void AddPerspectiveCube(ArtLibrary& art) {
  // At 100 units to the side the cube is far outside the main camera's view, which is centred on x
  // 0 and 8 units high, so only the camera made below shows it.
  const Vec3 at{100, 0, 0};
  ResourceRegistry& res = Engine::Get().resources();
  // The picture is painted once and reused if the gallery is built again. It has to be registered
  // before the texture is loaded further down.
  if (!res.Has("art/gallery/die")) art.AddPainted("art/gallery/die", {384, 64}, PaintDieFaces, res);
  GameObject* g = GameObject::Create("Cube");
  g->transform.localPosition = at;
  g->transform.SetLocalEulerAngles({25, 35, 0});
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "die";
  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<int> tris;
  // Opposite faces add up to seven, as on a real die.
  const Vec3 normals[6] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    Vec3 n = normals[f];
    // u must be at right angles to the normal, or the cross product would be zero and the face
    // would collapse to a line. So the top and bottom faces use x and the others y.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 w = Cross(n, u);
    // Taken before the corners are added, this offsets the face's indices. Face 1 starts at 4 and
    // gives the triangles 4, 5, 6 and 4, 6, 7. Corners are not shared between faces because each
    // face needs its own texture coordinates.
    int base = static_cast<int>(v.size());
    for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      // Halving n, u and w together gives a unit cube around the origin. For face 0, u is +y and w
      // is +x, so its first corner is (-0.5, -0.5, -0.5).
      v.push_back((n + u * static_cast<float>(a) + w * static_cast<float>(b)) * 0.5f);
      // Each face takes one sixth of the strip's width: face 2 runs from 2/6 to 3/6.
      uv.push_back({(f + (a + 1) * 0.5f) / 6.0f, (b + 1) * 0.5f});
    }
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh->SetVertices(v);
  mesh->SetUv(uv);
  mesh->SetTriangles(tris);
  g->AddComponent<MeshFilter>()->mesh = mesh;
  auto* mr = g->AddComponent<MeshRenderer>();
  mr->material->texture = Resources::Load<Texture>("textures/art/gallery/die");

  GameObject* camObject = GameObject::Create("Cube camera");
  // From 2.6 units away the cube's corners, 0.866 from its centre, reach at most about 19.5
  // degrees off the axis. That is just inside half of the 40 degree field, so turning does not cut
  // them off at the top or bottom. A closer camera needs a wider field.
  camObject->transform.localPosition = at + Vec3{0, 0, -2.6f};
  camObject->AddComponentWith<Camera>([](Camera& cam) {
    const Rect r = GalleryLayout::kCubeView;
    cam.orthographic = false;
    cam.fieldOfView = 40;
    cam.depth = 1;
    // The viewport is a fraction of the 480 x 800 page with y counted from the bottom, while the
    // layout counts from the top. A view at y 600 with height 100 therefore starts at (800 - 600 -
    // 100) / 800 = 0.125.
    cam.rect = {r.x / 480, (800 - r.y - r.height) / 800, r.width / 480, r.height / 800};
    cam.backgroundColor = Color::FromBytes(34, 14, 58);
  });
}

void AddPaylines() {
  struct Line {
    float ys[5];
    Color from, to;
  } lines[] = {{{-20, -20, -20, -20, -20}, Color::FromBytes(255, 80, 90), Color::FromBytes(255, 220, 90)},
               {{-30, 0, 30, 0, -30}, Color::FromBytes(80, 230, 140), Color::FromBytes(80, 220, 255)},
               {{30, 10, -20, 10, 30}, Color::FromBytes(120, 140, 255), Color::FromBytes(240, 110, 255)}};
  int k = 0;
  for (const Line& l : lines) {
    auto* lr = GameObject::Create("Payline " + std::to_string(k++))->AddComponent<LineRenderer>();
    std::vector<Vec3> pts;
    // The offsets in ys are page pixels with y down, so -30 lifts a point by 0.3 units. The five
    // points stand 48 pixels apart, from x 24 to 216.
    for (int i = 0; i < 5; ++i) pts.push_back(GalleryWorld({24.0f + 48 * i, GalleryLayout::kLinesY + l.ys[i]}));
    lr->SetPositions(pts);
    lr->startWidth = 0.05f;
    lr->endWidth = 0.03f;
    lr->startColor = l.from;
    lr->endColor = l.to;
    lr->sortingOrder = 6;
  }
}

void AddCoinFountain() {
  GameObject* g = GameObject::Create("Coin fountain");
  g->transform.localPosition = GalleryWorld(GalleryLayout::kFountain);
  g->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.sprite = Resources::Registry().Has("art/items/coin") ? Resources::Load<Sprite>("art/items/coin") : nullptr;
    // At 14 coins a second, each living about 1.15 seconds, some 16 are in the air at a time. A
    // coin thrown straight up at 4.2 against a gravity of 7 climbs 1.26 units and is back after
    // 1.2 seconds, so speed, gravity and lifetime should be tuned together.
    p.rateOverTime = 14;
    p.startLifetime = {1.0f, 1.3f};
    p.startSpeed = {3.4f, 4.2f};
    p.startSize = {0.12f, 0.2f};
    p.startRotation = {0, 360};
    p.angularVelocity = {-180, 180};
    p.coneAngle = 14;
    p.gravity = {0, -7, 0};
    p.endColor = {1, 1, 1, 0.2f};
    p.sortingOrder = 20;
  });
  // Warm it up, so the first frame already shows a fountain.
  if (auto* ps = g->GetComponent<ParticleSystem>()) {
    ps->Play();
    // Ninety steps of 1/60 make 1.5 seconds, longer than the longest lifetime of 1.3, so the
    // number of coins has settled by then.
    for (int i = 0; i < 90; ++i) ps->Simulate(1.0f / 60);
  }
}

void AddLights() {
  // A warm glow out of the open chest and a stage spot on the title.
  GameObject* glow = GameObject::Create("Chest light");
  // The x matches the open chest placed in BuildGallery, and the light sits 0.06 units above the
  // chest's centre; move the two together.
  glow->transform.localPosition = GalleryWorld({275, GalleryLayout::kItemsY - 6});
  glow->AddComponentWith<Light>([](Light& l) {
    l.color = {1, 0.75f, 0.3f, 0.55f};
    l.range = 0.55f;
  });
  GameObject* spot = GameObject::Create("Title spot");
  // Page y -30 is above the visible top edge, at world y 4.3. With a range of 1.05 the beam
  // reaches down to 3.25, which is page y 75.
  spot->transform.localPosition = GalleryWorld({240, -30});
  spot->transform.SetLocalEulerAngles({90, 0, 0});  // forward (+z) turned to point down
  spot->AddComponentWith<Light>([](Light& l) {
    l.type = LightType::Spot;
    l.color = {1, 0.55f, 0.85f, 0.5f};
    l.range = 1.05f;
    l.spotAngle = 70;
  });
}

void AddPrimitives(ArtLibrary& art) {
  AddColourFan();
  AddPerspectiveCube(art);
  AddPaylines();
  AddCoinFountain();
  AddLights();
}

// The rectangle is relative to the parent: widgets directly on the canvas use page pixels, while a
// button's label starts near (0, 0) and takes the button's size.
GameObject* Widget(GameObject* parent, const std::string& name, Rect r) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>()->Place(r);
  return g;
}

Text* AddText(GameObject* parent, const std::string& name, Rect r, const std::string& s, float size, TextAnchor a,
              Color c = Color::White(), bool bold = true) {
  auto* t = Widget(parent, name, r)->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = a;
  t->color = c;
  t->bold = bold;
  return t;
}

void AddWidgets(ArtLibrary& art, GalleryShow& show) {
  ResourceRegistry& res = Engine::Get().resources();
  // One test stands for both bar pictures, so they have to stay registered together in this block.
  if (!res.Has("art/gallery/bar")) {
    art.AddPainted("art/gallery/bar", {220, 18}, [](cairo_t* cr) {
      RoundedRectPath(cr, 0, 0, 220, 18, 9);
      FillWith(cr, LinearGradient(0, 0, 0, 18, {{0, Color::FromBytes(255, 236, 140)}, {0.5, Color::FromBytes(240, 170, 30)},
                                                {1, Color::FromBytes(170, 90, 10)}}));
    }, res);
    art.AddPainted("art/gallery/bar_back", {220, 18}, [](cairo_t* cr) {
      // The half-pixel inset leaves room for the one-pixel outline, which then reaches exactly
      // from 0 to 220 instead of being cut at the edge.
      RoundedRectPath(cr, 0.5, 0.5, 219, 17, 8.5);
      SetSourceColor(cr, Color::FromBytes(20, 6, 34));
      // Filling with preserve keeps the path for the stroke below; a plain fill would clear it and
      // no outline would appear.
      cairo_fill_preserve(cr);
      SetSourceColor(cr, Color::FromBytes(200, 150, 255, 120));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }, res);
  }
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();

  GameObject* tap = Widget(canvasObject, "Tap button", GalleryLayout::kTapButton);
  tap->AddComponent<Image>()->sprite = Resources::Load<Sprite>("art/ui/button_plain");
  auto* button = tap->AddComponent<Button>();
  // The handler holds a reference to show, so the show component has to exist before the widgets
  // are built.
  button->onClick.AddListener(&show, [&show] { show.OnTap(); });
  AddText(tap, "Tap label", {0, -2, GalleryLayout::kTapButton.width, GalleryLayout::kTapButton.height}, "TAP ME", 15,
          TextAnchor::MiddleCenter);
  show.tapsText = Ref<Text>(AddText(canvasObject, "Taps", {250, 612, 98, 16}, "taps: 0", 12, TextAnchor::MiddleCenter,
                                    Color::FromBytes(220, 200, 255), false));

  // The second page: the visual effects.
  GameObject* fx = Widget(canvasObject, "Effects button", GalleryLayout::kEffectsButton);
  fx->AddComponent<Image>()->sprite = Resources::Load<Sprite>("art/ui/button_plain");
  fx->AddComponent<Button>()->onClick.AddListener([] { SceneManager::LoadScene(kGalleryEffectsScene); });
  AddText(fx, "Effects label", {0, -1, GalleryLayout::kEffectsButton.width, GalleryLayout::kEffectsButton.height},
          "EFFECTS \u203A", 9, TextAnchor::MiddleCenter);

  GameObject* dd = Widget(canvasObject, "Theme dropdown", GalleryLayout::kThemeDropdown);
  auto* dropdown = dd->AddComponent<Dropdown>();
  dropdown->fontSize = 13;
  // The order sets the theme number: the first name is index 0 and skin 1, the last index 4 and
  // skin 5. The wheel is built with skin 1, which agrees with the first option.
  dropdown->AddOptions({"Ruby", "Sapphire", "Emerald", "Amethyst", "Onyx"});
  dropdown->onValueChanged.AddListener(&show, [&show](int v) { show.SetTheme(v); });

  Widget(canvasObject, "Loading back", GalleryLayout::kLoadingBar)->AddComponent<Image>()->sprite =
      Resources::Load<Sprite>("art/gallery/bar_back");
  // The fill covers the same rectangle as the back, and its fillAmount decides how much of it
  // shows. It starts empty, and GalleryShow::Update moves it through the reference stored below.
  auto* fill = Widget(canvasObject, "Loading fill", GalleryLayout::kLoadingBar)->AddComponent<Image>();
  fill->sprite = Resources::Load<Sprite>("art/gallery/bar");
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  show.loadingFill = Ref<Image>(fill);
  Text* loading = AddText(canvasObject, "Loading text", GalleryLayout::kLoadingBar, "LOADING 0%", 11,
                          TextAnchor::MiddleCenter, Color::FromBytes(255, 250, 235));
  loading->outlineColor = Color::FromBytes(70, 30, 0);
  loading->outlineWidth = 1;
  show.loadingText = Ref<Text>(loading);
}

}  // namespace

// Builds the scene from back to front of its dependencies: the pictures and objects come first,
// then the show component that keeps references to them, and last the widgets, whose handlers call
// the show.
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
    // This is half the visible height: 8 units at 100 pixels each cover the page's 800 pixels, as
    // GalleryWorld assumes.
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
  // Additive blending brightens the backdrop instead of covering it; the star is drawn over the
  // glow by its higher order.
  glow->material->additive = true;
  glow->color = {1, 0.85f, 0.5f, 0.9f};
  SpriteRenderer* star = AddSprite("Star", "art/fx/star", {400, GalleryLayout::kItemsY}, 1, 2);

  // --- wheel skins: 16 segments in alternating theme colours, ring, pointer
  AddHeading("WHEEL SKINS", 276);
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform.localPosition = GalleryWorld(GalleryLayout::kWheelCenter);
  // The parts are placed for a wheel with a radius of 220 pixels, and the parent's scale shrinks
  // them together. A radius of 110 would give 0.5 and bring the dots from 2.05 units to 1.025.
  const float wheelScale = GalleryLayout::kWheelRadius / 220.0f;
  wheel->transform.localScale = {wheelScale, wheelScale, 1};
  std::vector<Ref<SpriteRenderer>> segments, dots;
  for (int i = 0; i < kWheelSegments; ++i) {
    std::string path = i == 0 ? "art/wheel/chunk_lit" : (i % 2 ? "Skins/Chunk/Chunk1" : "art/wheel/chunk_alt1");
    SpriteRenderer* seg = AddSprite("Segment " + std::to_string(i), path, {}, 1, 3, wheel);
    // Negative angles place the segments clockwise. With 16 of them a step is 22.5 degrees, so
    // segment 4 is a quarter turn from segment 0.
    seg->transform.SetLocalEulerAngles({0, 0, -360.0f / kWheelSegments * i});
    segments.emplace_back(seg);
    // Rim dots between the segments.
    GameObject* dotHolder = GameObject::Create("Dot holder " + std::to_string(i), wheel);
    // The holder sits at the wheel's centre, turned half a step further, so that the dot's plain
    // upward offset below comes out between two segments.
    dotHolder->transform.SetLocalEulerAngles({0, 0, -360.0f / kWheelSegments * (i + 0.5f)});
    SpriteRenderer* dot = AddSprite("Dot " + std::to_string(i), i % 4 == 0 ? "art/wheel/dot_lit" : "Skins/Dot/Dot1",
                                    {}, 1, 5, dotHolder);
    // This has to follow AddSprite, which puts a sprite with a parent at the origin.
    dot->transform.localPosition = {0, 2.05f, 0};
    dots.emplace_back(dot);
  }
  SpriteRenderer* ring = AddSprite("Ring", "Skins/Border/Border1", {}, 1, 4, wheel);
  // The pointer and the hub are not children of the wheel, so they stay still while it turns.
  // Subtracting from y moves the pointer up the page, 14 pixels beyond the rim.
  SpriteRenderer* pointer = AddSprite("Pointer", "Skins/BgArrow/BgArrow1",
            {GalleryLayout::kWheelCenter.x, GalleryLayout::kWheelCenter.y - GalleryLayout::kWheelRadius - 14}, 0.6f, 8);
  SpriteRenderer* hub = AddSprite("Hub", "art/items/coin", GalleryLayout::kWheelCenter, 0.9f, 7);
  (void)hub;

  // --- a card and a label painted by code
  AddSprite("Card", "art/cards/sample", GalleryLayout::kCard, 0.9f, 2);
  AddSprite("Jackpot label", "art/ui/label_jackpot", {380, 262 + 150}, 0.7f, 2);

  // --- sorting order: the later square has the lower order, so it is under
  auto square = [&](const char* name, Vec2 at, Color c, int order) {
    // The first call paints one white square and later calls reuse it; the renderer's colour then
    // tints each copy.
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
  // The painted squares are 38 pixels wide with centres 24 apart, so green overlaps both
  // neighbours by 14 across while red and blue do not touch. Green, with order 2, lies beneath
  // both.
  square("Square red", {GalleryLayout::kSortingDemo.x - 24, GalleryLayout::kSortingDemo.y}, Color::FromBytes(235, 60, 70), 3);
  square("Square green", {GalleryLayout::kSortingDemo.x, GalleryLayout::kSortingDemo.y + 14}, Color::FromBytes(70, 210, 110), 2);
  square("Square blue", {GalleryLayout::kSortingDemo.x + 24, GalleryLayout::kSortingDemo.y}, Color::FromBytes(70, 130, 240), 4);

  // --- text styles
  TextLabel* sound = AddLabel("Sound label", "\u266A", {380, 516}, 0.2f, Color::FromBytes(180, 240, 255));
  sound->shadowColor = {0, 0, 0, 0.7f};

  AddHeading("PRIMITIVES", GalleryLayout::kPrimitivesY);
  // This has to run before the show is set up, because the cube and the colour fan are looked up
  // by name there.
  AddPrimitives(art);
  TextLabel* widgets = AddLabel("Heading widgets", "WIDGETS  \u00B7  GUI", {250, GalleryLayout::kPrimitivesY}, 0.14f,
                                Color::FromBytes(230, 200, 255, 200));
  widgets->anchor = TextAnchor::MiddleLeft;

  GameObject* showObject = GameObject::Create("Gallery show");
  auto* speaker = showObject->AddComponent<AudioSource>();
  GalleryShow* show = showObject->AddComponentWith<GalleryShow>([&](GalleryShow& g) {
    g.wheel = Ref<GameObject>(wheel);
    g.star = Ref<GameObject>(star->gameObject);
    g.cube = Ref<GameObject>(GameObject::Find("Cube"));
    g.mesh = Ref<GameObject>(GameObject::Find("Colour fan"));
    g.soundLabel = Ref<TextLabel>(sound);
    g.speaker = Ref<AudioSource>(speaker);
    // The positions in these lists matter: SetTheme tells lit, odd and even parts apart by index
    // alone, so the lists must stay in building order.
    g.segments = segments;
    g.dots = dots;
    g.ring = Ref<SpriteRenderer>(ring);
    g.pointer = Ref<SpriteRenderer>(pointer);
    g.sounds = {"Sounds/jingle", "Sounds/click", "Sounds/whoosh", "Sounds/reel_stop", "Sounds/coin_loop",
                "Sounds/win_fanfare"};
  });
  // This also fills in the show's references to the tap counter, the loading bar and its caption.
  // Until then they are empty, which Update and OnTap allow for.
  AddWidgets(art, *show);
}

}  // namespace zen
