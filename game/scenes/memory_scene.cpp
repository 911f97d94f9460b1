// The memory game's scene. The board lies on the table plane (y = 0) and the
// "Main Camera" looks straight down on it, so the board's rows run up the
// screen; the widgets of "UI Root" frame it: the title and the back button
// above, the prizes below, and at the end the win panel in their place.
//
// Screen layout (480 x 800 reference; a window of another shape shows this
// frame in its middle, the backdrop around it):
//   y   8 ..  88   back button, title
//   y  88 .. 112   the hint
//   y 116 .. 668   the board, fitted to its rows
//   y 676 .. 796   the prizes; at the end the win panel and COLLECT
#include "game/scenes/memory_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/art/art_module.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animation.h"
#include "engine/ui/rect_transform.h"
#include "game/art/game_art.h"
#include "game/art/memory_art.h"
#include "game/art/screen_art.h"
#include "game/art/slot_art.h"
#include "game/minigames/memory/click_controller.h"
#include "game/minigames/memory/load_level_button.h"
#include "game/minigames/memory/logic.h"
#include "game/minigames/memory/memory_card.h"
#include "game/minigames/memory/memory_rules.h"
#include "game/minigames/memory/memory_score_info.h"
#include "game/minigames/memory/shuffle.h"
#include "game/scenes/ui_build.h"
#include "game/slots/score_holders.h"

namespace zen {

namespace {

constexpr float kCardSize = 1.0f;
constexpr float kCardHalfThickness = 0.012f;
constexpr float kFieldOfView = 30;
// The board's place on the reference screen.
constexpr float kBoardTop = 116, kBoardBottom = 668, kBoardWidth = 460;
const Color kGoldText = Color::FromBytes(255, 222, 120);

struct BoardFile {
  std::filesystem::path path;
};

// The lighting of a card lying flat under the camera (see the scene draw),
// undone in the vertex colours so that the pictures show at their own
// brightness; a turning card still shades as it tilts.
float FlatLightCompensation() {
  const Vec3 toLight = Vec3{-0.35f, 0.6f, -0.72f}.Normalized();
  return 1.0f / (0.55f + 0.45f * std::fabs(toLight.y));
}

// One card in its own x-y plane: the back on the -z side (towards the camera
// at rest), the face on the +z side laid mirrored so that it reads right
// once the card has turned half round its y axis; a dark core between them,
// and gold edges that show while it turns.
MeshPtr CardMesh() {
  return PerEngine<MeshPtr>([] {
    auto m = std::make_shared<Mesh>();
    m->name = "memory card";
    // The edges stand just inside the card's rim and along its straight
    // sides only, so that a card at rest hides them behind its opaque back.
    const float h = kCardSize / 2, t = kCardHalfThickness, e = h * 0.94f, ey = h * 0.72f;
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
      const int base = static_cast<int>(v.size());
      v.insert(v.end(), {a, b, c, d});
      uv.insert(uv.end(), {ua, ub, uc, ud});
      return std::vector<int>{base, base + 1, base + 2, base, base + 2, base + 3};
    };
    const std::vector<int> back = quad({-h, -h, -t}, {h, -h, -t}, {h, h, -t}, {-h, h, -t}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    const std::vector<int> face = quad({-h, -h, t}, {h, -h, t}, {h, h, t}, {-h, h, t}, {1, 0}, {0, 0}, {0, 1}, {1, 1});
    const std::vector<int> core = quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    std::vector<int> edges = quad({e, -ey, -t}, {e, -ey, t}, {e, ey, t}, {e, ey, -t}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    const std::vector<int> left =
        quad({-e, -ey, t}, {-e, -ey, -t}, {-e, ey, -t}, {-e, ey, t}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    edges.insert(edges.end(), left.begin(), left.end());
    m->SetVertices(v);
    m->SetUv(uv);
    const float k = FlatLightCompensation();
    m->SetColors(std::vector<Color>(v.size(), Color{k, k, k, 1}));
    m->SetTriangles(back, 0);
    m->SetTriangles(face, 1);
    m->SetTriangles(core, 2);
    m->SetTriangles(edges, 3);
    return m;
  });
}

TemplateRef CardTemplate() {
  auto t = std::make_shared<Template>();
  t->name = "MemoryCard";
  t->build = [](GameObject& root) {
    // The card lies flat: its own y axis runs up the screen, so "Flip_show"
    // turns it like a page.
    GameObject* card = GameObject::Create("Card", &root);
    card->transform.SetLocalEulerAngles({90, 0, 0});
    card->AddComponent<MeshFilter>()->mesh = CardMesh();
    auto* r = card->AddComponent<MeshRenderer>();
    auto back = MakeMaterial();
    back->texture = art::MemoryTexture("back");
    auto face = MakeMaterial();
    auto core = MakeMaterial();
    core->texture = art::MemoryTexture("core");
    auto edge = MakeMaterial("Sprites/Default", Color::FromBytes(206, 150, 40));
    r->SetMaterials({back, face, core, edge});
    auto* box = card->AddComponent<BoxCollider>();
    box->size = Vec3{kCardSize, kCardSize, 4 * kCardHalfThickness};
    auto* anim = card->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(AnimationClip::Flip("Flip_show", 0.42f));
    AnimationClip hide = AnimationClip::Flip("Flip_hide", 0.42f);
    hide.tracks[0].from = {180, 0, 0};
    hide.tracks[0].to = {0, 0, 0};
    anim->AddClip(hide);
    auto* audio = card->AddComponent<AudioSource>();
    audio->clip = art::CardFlipClip();
    audio->volume = 0.8f;
    card->AddComponent<Memory::MemoryCard>();
  };
  return t;
}

GameObject* FlatSprite(const char* name, Vec3 at, SpritePtr sprite, int order, float scale = 1) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = at;
  g->transform.SetLocalEulerAngles({90, 0, 0});
  g->transform.localScale = {scale, scale, 1};
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return g;
}

Text* Label(GameObject* parent, const char* name, Rect r, const std::string& text, float size, Color color,
            bool bold = true, TextAnchor anchor = TextAnchor::MiddleCenter) {
  Text* t = ui::AddText(*ui::Place(name, parent, r), text, size, color, anchor, bold);
  t->outlineColor = Color::FromBytes(40, 6, 30);
  t->outlineWidth = size * 0.07f;
  return t;
}

// The prizes under the board: every face with what three of it pay.
void BuildPrizes(GameObject* root, const std::vector<memory::MemoryFace>& faces) {
  GameObject* prizes = ui::Place("Prizes", root, {12, 676, 456, 120});
  ui::AddImage(*prizes, art::MemorySprite("panel"));
  Label(prizes, "Caption", {0, 8, 456, 22}, "THREE OF A KIND PAYS", 15, kGoldText);
  const int n = static_cast<int>(faces.size());
  if (n == 0) return;
  const float slot = std::min(84.0f, 420.0f / static_cast<float>(n));
  const float left = (456 - slot * static_cast<float>(n)) / 2;
  for (int i = 0; i < n; ++i) {
    const float x = left + slot * static_cast<float>(i);
    const float icon = std::min(52.0f, slot - 8);
    GameObject* entry = ui::Place("Prize", prizes, {x, 32, slot, 82});
    ui::AddImage(*ui::Place("Face", entry, {(slot - icon) / 2, 0, icon, icon}),
                 art::MemorySprite("face_" + faces[i].art));
    Label(entry, "Value", {0, icon + 2, slot, 22}, std::to_string(faces[i].value), 17, Color::White());
  }
}

// The win panel over the prizes, with the collect button.
GameObject* BuildEndScreen(GameObject* root, Memory::MemoryScoreInfo*& info, GameObject*& collect) {
  GameObject* end = ui::Place("EndScreen", root, {0, 0, 480, 800});
  GameObject* shown = ui::Place("EndText", end, {12, 664, 456, 132});
  auto* anim = shown->AddComponent<Animation>();
  anim->AddClip(AnimationClip::PanelOpen("open"));
  anim->clip = "open";
  ui::AddImage(*shown, art::MemorySprite("panel"));
  ui::AddImage(*ui::Place("Burst", shown, {-6, -22, 120, 120}), art::MemorySprite("burst"));
  ui::AddImage(*ui::Place("Coin", shown, {24, 18, 46, 46}), art::SlotSprite("coin", {0.46f, 0.46f}));
  Label(shown, "YouWin", {72, 16, 156, 30}, "YOU WIN!", 26, kGoldText);
  Text* amount = Label(shown, "Amount", {14, 62, 214, 48}, "", 32, Color::White());
  Button* button = ui::MakeButton("CollectButton", shown, {232, 30, 214, 68}, art::MemorySprite("button_collect"),
                                  "COLLECT", 26);
  collect = button->gameObject;
  info = end->AddComponentWith<Memory::MemoryScoreInfo>([&](Memory::MemoryScoreInfo& m) {
    m.youWinText = amount;
    m.endtexton = shown;
  });
  auto* audio = end->AddComponent<AudioSource>();
  audio->clip = art::MemoryWinClip();
  audio->volume = 0.9f;
  shown->SetActive(false);
  return end;
}

// Keeps the board and its widgets in one portrait frame of the reference
// shape, centred in any window: the board camera draws inside the frame, the
// backdrop camera fills the whole window behind it.
class BoardFraming : public Behaviour {
 public:
  Ref<Camera> board;
  Ref<GameObject> backdrop;
  float backdropFit = 1;  // the backdrop's scale that fills a reference frame

  void Start() override { Frame(); }
  void Update() override { Frame(); }

 private:
  void Frame() {
    const Vec2 s = Engine::Get().ScreenSize();
    if (s.x <= 0 || s.y <= 0) return;
    const float k = std::min(s.x / 480, s.y / 800);
    const float w = 480 * k, h = 800 * k;
    if (Camera* c = board.get()) c->rect = {(s.x - w) / 2 / s.x, (s.y - h) / 2 / s.y, w / s.x, h / s.y};
    if (GameObject* b = backdrop.get()) {
      const float grow = std::max(1.0f, (s.x / s.y) / (480.0f / 800.0f));
      b->transform.localScale = Vec3{backdropFit * grow, backdropFit * grow, 1};
    }
  }
};

}  // namespace

void SetMemoryConfigPath(Engine& engine, std::filesystem::path path) {
  engine.State<BoardFile>().path = std::move(path);
}

std::filesystem::path MemoryConfigPath(Engine& engine) {
  const BoardFile& file = engine.State<BoardFile>();
  return file.path.empty() ? GameDataDir() / "memory.json" : file.path;
}

void BuildMemoryGameScene(Scene&) {
  std::vector<memory::MemoryFace> faces;
  memory::MemoryConfigResult loaded = memory::LoadMemoryConfig(MemoryConfigPath(Engine::Get()));
  if (loaded.ok()) {
    faces = loaded.config->faces;
  } else {
    // Nothing is dealt; the back button still leads home.
    for (const std::string& e : loaded.errors) Log::Error(e);
    Log::Error("The memory game has no valid board; nothing is dealt.");
  }
  Engine& engine = Engine::Get();
  ArtLibrary& art = ArtModule::Of(engine);
  for (const memory::MemoryFace& f : faces) EnsureMemoryFace(art, engine.resources(), GameDataDir(), f.art);
  const int cards = static_cast<int>(faces.size()) * memory::kCopiesPerFace;
  const int rows = std::max(1, memory::Rows(cards));
  EnsureMemoryBoard(art, engine.resources(), rows);

  // The board's middle on the table, and the camera's height that fits it
  // into its place on the screen.
  const Vec3 first = memory::CardPlace(0, std::max(cards, 1));
  const float midX = first.x + memory::kColumns / 2 * 1.17f;
  const float midZ = first.z + 0.5f * 1.17f * static_cast<float>(rows - 1);
  const Vec2 boardSize{3 * 1.17f + 0.36f, static_cast<float>(rows) * 1.17f + 0.44f};
  const float pixelsPerUnit = std::min((kBoardBottom - kBoardTop) / boardSize.y, kBoardWidth / boardSize.x);
  const float viewHeight = 800 / pixelsPerUnit;
  const float height = viewHeight / (2 * std::tan(kFieldOfView * 0.5f * kDeg2Rad));
  const float centreOffset = ((kBoardTop + kBoardBottom) / 2 - 400) / pixelsPerUnit;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {midX, height, midZ + centreOffset};
  cam->transform.SetLocalEulerAngles({90, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = false;
  camera->fieldOfView = kFieldOfView;
  camera->nearClipPlane = 0.5f;
  camera->clearColor = false;

  // The backdrop, far off the table, seen by a camera of its own that fills
  // the window; over it the board, the cards and the cursor.
  const Vec3 backdropAt{0, 500, 0};
  GameObject* backdropCam = GameObject::Create("Backdrop Camera");
  backdropCam->transform.localPosition = backdropAt + Vec3{0, 0, -10};
  auto* backCamera = backdropCam->AddComponent<Camera>();
  backCamera->orthographic = true;
  backCamera->orthographicSize = 4;
  backCamera->depth = -1;
  backCamera->backgroundColor = Color::FromBytes(18, 6, 32);
  SpritePtr backdrop = art::ScreenSprite("backdrop");
  GameObject* backdropSprite = GameObject::Create("Backdrop");
  backdropSprite->transform.localPosition = backdropAt;
  auto* backRenderer = backdropSprite->AddComponent<SpriteRenderer>();
  backRenderer->sprite = backdrop;
  backRenderer->sortingOrder = -100;
  FlatSprite("Board", {midX, -0.05f, midZ}, art::MemorySprite("board_" + std::to_string(rows)), -10);
  GameObject* cursor = FlatSprite("Cursor", {0, 0.04f, 0}, art::MemorySprite("cursor"), 10, 1.2f * 100 / 240);
  auto* pulse = cursor->AddComponent<Animation>();
  pulse->AddClip(AnimationClip::Pulse("pulse", 0.06f, 0.8f));
  pulse->clip = "pulse";
  cursor->SetActive(false);

  cam->AddComponent<Memory::Logic>();
  cam->AddComponentWith<Memory::Shuffle>([&](Memory::Shuffle& s) {
    s.memorycard = CardTemplate();
    for (const memory::MemoryFace& f : faces) {
      s.cards.push_back(art::MemoryTexture("face_" + f.art));
      s.value.push_back(f.value);
    }
  });
  cam->AddComponentWith<Memory::ClickController>([&](Memory::ClickController& c) { c.cursor = cursor; });

  cam->AddComponentWith<BoardFraming>([&](BoardFraming& f) {
    f.board = camera;
    f.backdrop = backdropSprite;
    f.backdropFit = 8 / std::max(0.01f, backdrop->WorldSize().y);
  });

  // "UI Root": the widgets over the board, in the frame the board is in.
  GameObject* canvas = ui::MakeCanvas("UI Root");
  GameObject* root = GameObject::Create("Frame", canvas);
  root->AddComponent<RectTransform>()->Center({480, 800}, {0.5f, 0.5f}, {0, 0});
  ui::AddImage(*ui::Place("Title", root, {96, 8, 288, 74}), art::MemorySprite("title"));
  Button* back = ui::MakeButton("BackButton", root, {10, 20, 84, 44}, art::MemorySprite("button_back"), "BACK", 17);
  auto* level = back->gameObject->AddComponentWith<Memory::LoadLevelButton>(
      [](Memory::LoadLevelButton& b) { b.LevelName = DefData::mainScene; });
  Ref<Memory::LoadLevelButton> levelRef(level);
  back->onClick.AddListener(level, [levelRef] {
    if (Memory::LoadLevelButton* b = levelRef.get()) b->Back();
  });
  Label(root, "Hint", {20, 86, 440, 26}, "Turn the cards: the first face up three times wins!", 15,
        Color(1, 1, 1, 0.9f), false);
  BuildPrizes(root, faces);
  Memory::MemoryScoreInfo* info = nullptr;
  GameObject* collect = nullptr;
  BuildEndScreen(root, info, collect);
  auto* collectLevel = collect->AddComponentWith<Memory::LoadLevelButton>(
      [](Memory::LoadLevelButton& b) { b.LevelName = DefData::mainScene; });
  Ref<Memory::LoadLevelButton> collectRef(collectLevel);
  collect->GetComponent<Button>()->onClick.AddListener(collectLevel, [collectRef] {
    if (Memory::LoadLevelButton* b = collectRef.get()) b->Back();
  });
  cam->AddComponentWith<Memory::MemoryKeys>([&](Memory::MemoryKeys& k) {
    k.backButton = back->gameObject;
    k.collectButton = collect;
  });
}

}  // namespace zen
