// The main slot scene "Marlowen": the slot camera with the machine, the
// cabinet with its framed reel window, the payline boxes at the sides, the
// buttons and displays below, the big-win banner, the coin shower, the
// long-spin glow and the pay-table panel. The tunable numbers come from
// data/machine.json; a bad file stops the start with the loader's message.
//
// Layout (world units; the camera shows x -4.69 .. 4.69, y -8 .. 8):
//   y 6.4 .. 7.8     the profile's top bar (coins, level, experience)
//   y 1.6 .. 6.3     the marquee: logo and jackpot sign
//   y -3.6 .. 1.4    the reel window; rows at 0.5, -1.1 and -2.7
//   y -3.9 .. -7.9   displays, line and bet controls, max bet and spin
#include <cctype>
#include <mutex>

#include "engine/ui/animation.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/art/game_art.h"
#include "game/art/slot_art.h"
#include "game/effects/click_sounds.h"
#include "game/effects/lifetime.h"
#include "game/effects/shining_item.h"
#include "game/effects/strobe_light.h"
#include "game/profile/user_data.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/main_slot_scene.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/slot_bonus_room.h"
#include "game/scenes/slot_comforts.h"
#include "game/scenes/slot_menu_panel.h"
#include "game/scenes/slot_panels.h"
#include "game/slots/auto_spin.h"
#include "game/slots/machine_config.h"
#include "game/slots/pay_rules.h"
#include "game/slots/paytable.h"
#include "game/slots/vegas_slots.h"
#include "game/effects/hover_highlight.h"
#include "game/slots/slot_menu.h"
#include "game/slots/sound_toast.h"
#include "game/slots/win_presentation.h"

namespace zen {

namespace {

using F = ButtonInfo::FunctionType;
using D = DisplayInfo::FunctionType;

// Symbol pictures: 1.9 x 1.6 world units, so that with reelSpace 0.4 and
// reelOffset 0.15 the middle reel stands at x = 0.
constexpr Vec2 kSymbolSize{1.9f, 1.6f};
// The window runs from 1.4 down to -3.6 around this centre. The three rows stand 1.6 apart, one
// symbol height, at 0.5, -1.1 and -2.7, so the middle row lies exactly on it.
constexpr float kWindowCentreY = -1.1f;
// Leaves a rim of 0.1 on all sides of the symbols: three reels of 1.9 with two gaps of 0.4 make
// 6.5 of the 6.7 width, and three rows of 1.6 make 4.8 of the 5.0 height. A change to kSymbolSize
// or to the reel spacing has to be carried over here.
constexpr Vec2 kWindowSize{6.7f, 5.0f};
constexpr float kLineWidth = 0.09f;
constexpr float kAnimationFrameSeconds = 0.14f;

// Kept in the engine's state under its own type, so the path can be set before the scene is built.
// An empty path means the default file.
struct MachineFile {
  std::filesystem::path path;
};

// Turns a symbol's name from the machine file into the name of its picture: "Double Bar" becomes
// "double_bar". Renaming a symbol in the file therefore also changes which picture is asked for.
std::string ArtName(const std::string& symbolName) {
  std::string out;
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values, which a plain char can hold for bytes outside ASCII.
  for (char c : symbolName) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Color ToColor(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }

// The position is local to the parent. Overlap is set through the sorting order, so callers stack
// pictures by passing an order relative to one of the shared constants, such as +1 for a rim over
// its box.
GameObject* MakeSprite(const char* name, GameObject* parent, Vec3 at, SpritePtr sprite, int order,
                       Color tint = Color::White()) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  r->color = tint;
  return g;
}

// Outline and shadow are the same for all labels made here, and callers change the returned label
// where they need another look, as the line boxes do.
TextLabel* MakeText(const char* name, GameObject* parent, Vec3 at, const std::string& text, float size, Color color,
                    int order, TextAnchor anchor = TextAnchor::MiddleCenter) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* t = g->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->anchor = anchor;
  t->sortingOrder = order;
  t->outlineColor = Color::FromBytes(30, 6, 40);
  // The outline grows with the text: a size of 0.62 gets about 0.043 and a size of 0.2 gets 0.014,
  // so small captions are not swallowed by it.
  t->outlineWidth = size * 0.07f;
  t->shadowColor = Color(0, 0, 0, 0.55f);
  return t;
}

// A machine button: its released picture, a collider from the sprite, and
// its pressed picture for the machine to show.
ButtonInfo MakeButton(const char* name, GameObject* parent, Vec3 at, const char* art, Vec2 size, F type) {
  // Both pictures are asked for at the same size, so swapping them on a press neither moves nor
  // resizes the button. The sprite is set before the collider is added, since the collider takes
  // its size from it.
  GameObject* g = MakeSprite(name, parent, at, art::SlotSprite(std::string(art) + "_up", size), kControlSortingOrder);
  g->AddComponent<BoxCollider>();
  ButtonInfo b;
  b.sprite = g;
  b.buttonDown = art::SlotSprite(std::string(art) + "_down", size);
  b.functionType = type;
  return b;
}

// The caption is fixed and not handed out. The value label starts empty and goes into the
// DisplayInfo, through which the machine reaches it.
DisplayInfo MakeDisplay(const char* name, GameObject* parent, Vec3 at, float width, const char* caption, D type) {
  // The width picks the plate: the 1.2 wide line and bet displays get the small one, the 4.3 wide
  // totals the wide one.
  GameObject* g = MakeSprite(name, parent, at, art::SlotSprite(width > 2 ? "plate_wide" : "plate_small", {width, 0.86f}),
                             kControlSortingOrder);
  MakeText("Caption", g, {0, 0.25f, 0}, caption, 0.2f, Color::FromBytes(255, 214, 120), kDisplaySortingOrder);
  DisplayInfo d;
  d.textObject = MakeText("Value", g, {0, -0.1f, 0}, "", 0.42f, Color::White(), kDisplaySortingOrder);
  d.functionType = type;
  return d;
}

void BuildCabinet(GameObject* root) {
  MakeSprite("Cabinet", root, {0, 0, 1}, art::SlotSprite("cabinet", {9.6f, 16.4f}), kCabinetSortingOrder);
  MakeSprite("ReelWindow", root, {0, kWindowCentreY, 2}, art::SlotSprite("reel_window", kWindowSize),
             kReelWindowSortingOrder);
  // Sorted five above the payline order, so the glass covers the drawn lines as well as the reels.
  MakeSprite("Glass", root, {0, kWindowCentreY, -0.2f}, art::SlotSprite("reel_glass", kWindowSize),
             kLineSortingOrder + 5);
}

// The numbered boxes at the sides of the reels, in the lines' colours.
void BuildLineBoxes(GameObject* root, const MachineConfig& config) {
  // This object and the machine above it stay at the origin, so the box coordinates from the file
  // are world coordinates too. BuildSlotScene copies the same numbers into lineBoxPosition; moving
  // either parent would part the boxes from those positions.
  GameObject* boxes = GameObject::Create("LineBoxes", root);
  for (size_t i = 0; i < config.lines.size(); ++i) {
    const MachineLine& line = config.lines[i];
    const Vec3 at{line.box[0], line.box[1], line.box[2]};
    const std::string name = "LineBox " + std::to_string(i + 1);
    GameObject* box = MakeSprite(name.c_str(), boxes, at, art::SlotSprite("line_box", {0.5f, 0.42f}),
                                 kControlSortingOrder);
    // Base, rim and number take three successive sorting orders, because they lie at nearly the
    // same spot and would otherwise have no fixed order among themselves.
    MakeSprite("Rim", box, {0, 0, 0}, art::SlotSprite("line_box_rim", {0.5f, 0.42f}), kControlSortingOrder + 1,
               ToColor(line.color));
    TextLabel* n = MakeText("Number", box, {0, -0.01f, 0}, std::to_string(i + 1), 0.28f, ToColor(line.color),
                            kControlSortingOrder + 2);
    n->outlineColor = Color::FromBytes(10, 4, 20);
    n->outlineWidth = 0.03f;
  }
}

// One line object per configured line: a connector and one segment per reel.
GameObject* BuildLineObject(GameObject* lines, size_t index) {
  // The parent carries the connector's renderer itself and the segments are its children, numbered
  // from 0 while the line's own name counts from 1. No points are set here. The result becomes the
  // line's lineParent, so the machine reaches all the renderers through one object.
  GameObject* line = GameObject::Create("Line " + std::to_string(index + 1), lines);
  line->AddComponent<LineRenderer>()->sortingOrder = kLineSortingOrder;
  for (int k = 0; k < VegasSlots::kNumOfReels; ++k) {
    GameObject::Create("Segment " + std::to_string(k), line)->AddComponent<LineRenderer>()->sortingOrder =
        kLineSortingOrder;
  }
  return line;
}

// Everything the banner does when it appears hangs on its being activated: PlayOnShow restarts the
// fanfare and BurstOnShow throws the sparks. Showing it again therefore needs it to be switched
// off in between.
GameObject* BuildBigWin(GameObject* root) {
  GameObject* banner = MakeSprite("BigWin", root, {0, kWindowCentreY, -1}, art::SlotSprite("big_win", {8.2f, 3.2f}),
                                  kBigWinSortingOrder);
  auto* anim = banner->AddComponent<Animation>();
  anim->AddClip(AnimationClip::Pulse("pulse", 0.06f, 0.5f));
  anim->clip = "pulse";
  auto* audio = banner->AddComponent<AudioSource>();
  audio->clip = Resources::Load<AudioClip>("Sounds/win_fanfare");
  audio->volume = 0.8f;
  banner->AddComponent<PlayOnShow>();
  // Strobing lights round the banner and sparks from its ends each time it shows.
  AddStrobeRing(banner, {7.4f, 2.3f}, 16, {Color(1, 0.85f, 0.3f, 1), Color(1, 0.3f, 0.7f, 1), Color(0.4f, 0.8f, 1, 1)},
                0.85f);
  banner->AddComponentWith<BurstOnShow>([](BurstOnShow& b) {
    b.burst = SparkBurstTemplate();
    // The banner is 8.2 wide, so its ends are at 4.1 on either side; the sparks start 0.4 inside
    // them.
    b.offsets = {{-3.7f, 0.2f, -0.5f}, {3.7f, 0.2f, -0.5f}};
  });
  // Switched off last, when all its parts are in place, so the scene starts without the banner.
  banner->SetActive(false);
  return banner;
}

GameObject* BuildAnticipation(GameObject* root, float reelX) {
  GameObject* glow = MakeSprite("BonusSpinGlow", root, {reelX, kWindowCentreY, -0.3f},
                                art::SlotSprite("anticipation", {2.5f, 5.3f}), kCabinetSortingOrder + 2);
  auto* anim = glow->AddComponent<Animation>();
  anim->AddClip(AnimationClip::Pulse("pulse", 0.05f, 0.35f));
  anim->clip = "pulse";
  auto* audio = glow->AddComponent<AudioSource>();
  audio->clip = art::AnticipationClip();
  audio->volume = 0.6f;
  glow->AddComponent<PlayOnShow>();
  glow->SetActive(false);
  return glow;
}

// Sets up the emitter and returns it for the machine's coinShower field. Its sorting order is ten
// above the banner's, so coins fall in front of the big-win picture.
ParticleSystem* BuildCoinShower(GameObject* root) {
  GameObject* g = GameObject::Create("CoinShower", root);
  g->transform.localPosition = {0, -3.4f, -1.5f};
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->sprite = art::SlotSprite("coin", {0.5f, 0.5f});
  ps->sortingOrder = kBigWinSortingOrder + 10;
  ps->shape = EmitterShape::Cone;
  ps->coneAngle = 32;
  ps->radius = 2.6f;
  ps->rateOverTime = 28;
  ps->startSpeed = {9, 14};
  ps->startLifetime = {2.2f, 2.8f};
  ps->startSize = {0.38f, 0.55f};
  ps->startRotation = {0, 360};
  ps->angularVelocity = {-360, 360};
  ps->gravity = {0, -11, 0};
  ps->endColor = Color(1, 1, 1, 0.85f);
  // Enough room for the rate above: 28 coins a second living at most 2.8 s come to about 78 at
  // once. Raising the rate or the lifetime past 200 together would make this limit bite.
  ps->maxParticles = 200;
  return ps;
}

// The pay-table panel's picture, made from the very constants the pay
// rules pay by.
void BuildPaytable(GameObject* cam, const std::vector<IconInfo>& icons, GameObject* root) {
  // Rows, captions and the dimming picture are all children of this panel, so showing or hiding
  // this one object takes them along.
  GameObject* back = MakeSprite("PaytableBack", root, {0, -0.4f, -2}, art::SlotSprite("paytable_panel", {8.8f, 12.4f}),
                                kPanelSortingOrder);
  // The rest of the screen darkens behind the panel.
  GameObject* dim = MakeSprite("Dim", back, {0, 0.4f, 0.5f}, art::SlotSprite("dim", {0.1f, 0.1f}), kPanelSortingOrder - 1);
  // Stretches the 0.1 square to 10 by 17 units, more than the 16 unit high view. Its local y of
  // 0.4 cancels the panel's -0.4, which keeps it centred on the screen.
  dim->transform.localScale = {100, 170, 1};
  // An id outside the symbol table gives an empty sprite instead of reading past the end, so a
  // machine with fewer symbols still gets its panel, with blanks in those places.
  auto icon = [&](int id) { return id >= 0 && id < static_cast<int>(icons.size()) ? icons[id].sprite : nullptr; };
  const SpritePtr any = art::SlotSprite("any", kSymbolSize);
  const SpritePtr anyBar = art::SlotSprite("any_bar", kSymbolSize);
  const int order = kPanelSortingOrder + 1;
  const Color gold = Color::FromBytes(255, 214, 110);
  MakeText("Title", back, {0, 5.35f, 0}, "PAYTABLE", 0.62f, gold, order + 1);
  MakeText("PaysCaption", back, {1.55f, 4.55f, 0}, "PAYS", 0.22f, Color::FromBytes(220, 200, 255), order + 1);
  TextLabel* betCaption = MakeText("BetCaption", back, {3.15f, 4.55f, 0}, "", 0.22f, Color::FromBytes(220, 200, 255),
                                   order + 1);
  // One line of the table: the three pictures, the pay they stand for, and whether the Paytable is
  // to treat the figure as the jackpot row.
  struct Row {
    std::array<SpritePtr, 3> symbols;
    int pay;
    bool jackpot;
  };
  using namespace slots;
  const SpritePtr wild = icon(kWild);
  // Pictures are looked up by the ids the pay rules use, so the order of the symbols in the
  // machine file must agree with those ids or the rows show the wrong pictures. A new pay rule
  // needs its own row here.
  const std::vector<Row> rows = {
      {{wild, wild, wild}, kThreeWildsPay, true},
      {{icon(kSeven), icon(kSeven), icon(kSeven)}, kSevensPay, false},
      {{icon(kTripleBar), icon(kTripleBar), icon(kTripleBar)}, kTripleBarsPay, false},
      {{icon(kDoubleBar), icon(kDoubleBar), icon(kDoubleBar)}, kDoubleBarsPay, false},
      {{icon(kBar), icon(kBar), icon(kBar)}, kBarsPay, false},
      {{anyBar, anyBar, anyBar}, kAnyBarPay, false},
      {{wild, wild, any}, kTwoWildsPay, false},
      {{wild, any, any}, kOneWildPay, false},
  };
  // Needs the Paytable to be on the camera already. Without it the panel is still built, but its
  // bet figures are not registered and stay blank.
  auto* table = cam->GetComponent<Paytable>();
  // Symbols at half size, so the bars' letters stay readable.
  const float top = 3.85f, step = 0.9f;
  for (size_t i = 0; i < rows.size(); ++i) {
    const float y = top - step * static_cast<float>(i);
    const std::string rowName = "Row " + std::to_string(i + 1);
    GameObject* row = GameObject::Create(rowName, back);
    row->transform.localPosition = {0, y, 0};
    // The scale makes the 0.74 high band about 0.84, just under the row step of 0.9, so a thin gap
    // remains between neighbours.
    MakeSprite("Band", row, {0, 0, 0.05f}, art::SlotSprite("paytable_row", {8.0f, 0.74f}), order)->transform.localScale =
        {1, 1.14f, 1};
    for (int k = 0; k < 3; ++k) {
      // At half size a symbol is 0.95 wide and the centres are 1.0 apart, at -3.1, -2.1 and -1.1,
      // so the three stand side by side without touching.
      GameObject* s = MakeSprite("Symbol", row, {-3.1f + 1.0f * static_cast<float>(k), 0, 0}, rows[i].symbols[k],
                                 order + 1);
      s->transform.localScale = {0.5f, 0.5f, 1};
    }
    MakeText("Pays", row, {1.55f, 0, 0}, FormatGeneral(static_cast<float>(rows[i].pay)), 0.36f, Color::White(), order + 2);
    // Left blank here and handed to the Paytable with the row's pay and jackpot flag, from which
    // it can work out the figure for the current bet.
    TextLabel* atBet = MakeText("AtBet", row, {3.15f, 0, 0}, "", 0.36f, gold, order + 2);
    if (table) table->betFigures.push_back({atBet, rows[i].pay, rows[i].jackpot});
  }
  MakeText("Jackpot", back, {0, -3.35f, 0},
           "3 WILDS AT 3 COINS A LINE: JACKPOT " + FormatGeneral(static_cast<float>(kJackpot)), 0.26f, gold, order + 1);
  MakeText("WildRule", back, {0, -3.8f, 0}, "EACH WILD IN A WIN OF THREE PAYS x3", 0.24f, Color::White(), order + 1);
  MakeText("Bonus", back, {0, -4.22f, 0}, "3 CHESTS ON A LINE START A BONUS GAME", 0.24f, Color::White(), order + 1);
  MakeText("Scatter", back, {0, -4.64f, 0}, "3 OR MORE SCATTERS ANYWHERE WIN FREE SPINS", 0.24f, Color::White(), order + 1);
  MakeText("Close", back, {0, -5.3f, 0}, "TAP TO CLOSE", 0.26f, Color::FromBytes(200, 180, 240), order + 1);
  if (table) {
    table->paytableBack = back;
    table->betCaption = betCaption;
  }
}

}  // namespace

// The pay table's own controls: a "PAYS" button on the marquee, and while the
// panel shows, the whole screen closes it. GUI controls take their presses,
// so neither reaches the machine's buttons.
void PaytableButton::OnGUI() {
  // Reads the state afresh on every GUI pass and draws at most one control: the closing area while
  // the panel shows, otherwise the PAYS button. During a bonus game or over a machine panel it
  // draws neither.
  Paytable* table = paytable.get();
  if (!table) return;
  // Not over the chest room, nor while a bonus game takes the screen.
  if (const UserData* u = FindUserData(); u && u->inBonusGame) return;
  // Nor over the machine's own panels.
  if (const GameObject* cam = GameObject::Find("SlotCamera")) {
    if (const auto* machine = cam->GetComponent<VegasSlots>(); machine && machine->PanelShown()) return;
  }
  // Lets the rectangles below be given on a 480 by 800 screen whatever the real size. On a 960 by
  // 1600 screen both factors are 2, so the button at 372, 234 is drawn at 744, 468.
  GUI::matrix = Mat4::Scale({Screen::Width() / 480.0f, Screen::Height() / 800.0f, 1});
  GUIStyle plain;
  if (table->Showing()) {
    // The plain style has no picture, so this button is invisible. The return below also holds
    // when it is not pressed, which keeps the PAYS button from being drawn under the open panel.
    if (GUI::Button({0, 0, 480, 800}, GUIContent(""), plain)) table->Hide();
    return;
  }
  // Tested after the open panel is dealt with, so a missing picture removes the opening button but
  // does not stop an open panel from being closed.
  if (!icon) return;
  if (GUI::Button(rect, GUIContent(""), ImageButtonStyle(icon, iconHover))) table->Show();
}

void PlayOnShow::OnEnable() {
  // Without an AudioSource on the same object nothing happens.
  if (auto* audio = GetComponent<AudioSource>()) audio->Play();
}

void SetMachineConfigPath(Engine& engine, std::filesystem::path path) {
  // Takes effect on the next build of the main slot scene; a machine already standing keeps the
  // numbers it was built with.
  engine.State<MachineFile>().path = std::move(path);
}

// Falls back to machine.json in the game's data folder when no path, or an empty one, was set.
std::filesystem::path MachineConfigPath(Engine& engine) {
  const MachineFile& file = engine.State<MachineFile>();
  return file.path.empty() ? GameDataDir() / "machine.json" : file.path;
}

void BuildMainSlotScene(Scene&) {
  MachineConfigResult loaded = LoadMachineConfig(MachineConfigPath(Engine::Get()));
  // Warnings are logged even when the file is good, and do not stop the start.
  for (const std::string& w : loaded.warnings) Log::Info(Str("Machine file: warning: ", w));
  if (!loaded.ok()) {
    // All errors are logged, not just the first, so a bad file can be corrected in one go. The
    // return after the exit request matters: it keeps the empty config from being dereferenced
    // below.
    for (const std::string& e : loaded.errors) Log::Error(e);
    Log::Error("The slot machine cannot start without a valid machine file.");
    Application::QuitWithError(2);
    return;
  }
  BuildSlotScene(*loaded.config);
}

// Builds the objects first and the machine component last, because the init function hands the
// machine the finished parts. AutoSpin and WinPresentation follow, since they need the pointer to
// it.
void BuildSlotScene(const MachineConfig& config, const MachineAdder& add) {
  GameObject* cam = GameObject::Create("SlotCamera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 8;
  camera->backgroundColor = Color::FromBytes(18, 6, 32);
  // The bonus camera behind it clears the screen: while the pick bonus fades
  // the machine out, its chest room shows through.
  camera->clearColor = false;
  cam->AddComponent<AudioSource>();
  // Must be added before BuildPaytable and the PAYS button below, which both look it up on the
  // camera.
  cam->AddComponent<Paytable>();

  GameObject* machine = GameObject::Create("Machine");
  BuildCabinet(machine);
  BuildLineBoxes(machine, config);

  // The symbol table, with its pictures and win animations.
  std::vector<IconInfo> icons;
  // Keeps the file's order, so a symbol's index here is the id by which the pay table looks up its
  // picture.
  for (const MachineSymbol& s : config.symbols) {
    IconInfo icon;
    icon.Name = s.name;
    icon.iconType = s.type;
    icon.frequency = s.frequency;
    icon.sprite = art::SlotSprite(ArtName(s.name), kSymbolSize);
    const SpritePtr lit = art::LitFrame(icon.sprite);
    // Seven frames alternate between plain and lit and both begin and end plain, so the symbol
    // flashes three times and finishes on its normal picture.
    icon.spriteAnimation = {icon.sprite, lit, icon.sprite, lit, icon.sprite, lit, icon.sprite};
    icon.animatedFramesPerSecond = kAnimationFrameSeconds;
    icons.push_back(std::move(icon));
  }

  GameObject* lineManager = GameObject::Create("Lines");
  std::vector<LineInfo> lineInfo;
  // Uses the same index as BuildLineBoxes, so entry i, the object "Line i+1" and the box numbered
  // i+1 all belong to one payline and share its colour.
  for (size_t i = 0; i < config.lines.size(); ++i) {
    const MachineLine& m = config.lines[i];
    LineInfo line;
    // The file's row numbers are cast directly, so they have to follow the numbering of SlotRow.
    line.LineNumbers.firstReel = static_cast<SlotRow>(m.rows[0]);
    line.LineNumbers.secondReel = static_cast<SlotRow>(m.rows[1]);
    line.LineNumbers.thirdReel = static_cast<SlotRow>(m.rows[2]);
    line.lineBoxPosition = {m.box[0], m.box[1], m.box[2]};
    line.thisColor = ToColor(m.color);
    line.lineParent = BuildLineObject(lineManager, i);
    lineInfo.push_back(std::move(line));
  }

  // Controls: entry 5 is the pay-table button that turns into the
  // double-your-win button after a win; entry 8 the collect-bonus button.
  GameObject* panel = GameObject::Create("Controls", machine);
  // Positions in this list matter: 0 is spin, 6 max bet and 8 collect bonus, and the code below
  // picks them by index. Append new buttons at the end, or adjust those indices too.
  std::vector<ButtonInfo> buttons;
  buttons.push_back(MakeButton("SpinButton", panel, {1.45f, -6.95f, 0}, "button_spin", {3.7f, 1.35f}, F::Spin));
  buttons.push_back(MakeButton("LinesDown", panel, {-4.12f, -5.45f, 0}, "button_minus", {0.86f, 0.76f}, F::DecreaseLines));
  buttons.push_back(MakeButton("LinesUp", panel, {-2.08f, -5.45f, 0}, "button_plus", {0.86f, 0.76f}, F::IncreaseLines));
  buttons.push_back(MakeButton("BetDown", panel, {-1.02f, -5.45f, 0}, "button_minus", {0.86f, 0.76f}, F::DecreaseBet));
  buttons.push_back(MakeButton("BetUp", panel, {1.02f, -5.45f, 0}, "button_plus", {0.86f, 0.76f}, F::IncreaseBet));
  buttons.push_back(MakeButton("PayTableButton", panel, {3.1f, -5.45f, 0}, "button_leaders", {2.9f, 0.86f}, F::PayTable));
  buttons.push_back(MakeButton("MaxBetButton", panel, {-2.8f, -6.95f, 0}, "button_max", {2.9f, 1.2f}, F::MaxBet));
  buttons.push_back(MakeButton("BoostButton", panel, {-3.25f, 2.15f, 0}, "button_boost", {1.8f, 0.8f}, F::Boost));
  buttons.push_back(MakeButton("CollectBonusButton", panel, {3.25f, 2.15f, 0}, "button_collect", {1.8f, 0.8f},
                               F::CollectBonus));
  // Every button clicks; the spin, max-bet and collect-bonus buttons shine now and then.
  GameObject* click = GameObject::Create("ButtonClickSound", panel);
  auto* clickSource = click->AddComponent<AudioSource>();
  clickSource->clip = Resources::Load<AudioClip>("Sounds/click");
  clickSource->volume = 0.7f;
  // ButtonClick is also what the hover highlights at the end of this function look for, so a
  // button without it would lose its highlight as well as its sound.
  for (ButtonInfo& b : buttons) b.sprite->AddComponent<ButtonClick>()->SoundSource = click;
  for (size_t i : {0u, 6u, 8u}) buttons[i].sprite->AddComponent<ShiningItem>();
  // The collect-bonus button shows only while a bonus is ready.
  buttons[8].sprite->SetActive(false);

  std::vector<DisplayInfo> displays;
  displays.push_back(MakeDisplay("LinesDisplay", panel, {-3.1f, -5.45f, 0.05f}, 1.2f, "LINES", D::LineCount));
  displays.push_back(MakeDisplay("BetDisplay", panel, {0, -5.45f, 0.05f}, 1.2f, "BET", D::BetAmount));
  displays.push_back(MakeDisplay("TotalBetDisplay", panel, {-2.3f, -4.3f, 0}, 4.3f, "TOTAL BET", D::TotalBet));
  displays.push_back(MakeDisplay("TotalWinDisplay", panel, {2.3f, -4.3f, 0}, 4.3f, "WIN", D::TotalWin));

  GameObject* bigWin = BuildBigWin(machine);
  // Reel 2 stands at reelOffset + 3 (w + reelSpace) - 2.5 w.
  GameObject* anticipation = BuildAnticipation(machine, 0.15f + 3 * (kSymbolSize.x + 0.4f) - 2.5f * kSymbolSize.x);
  ParticleSystem* shower = BuildCoinShower(machine);

  GameObject* bonusAudio = GameObject::Create("BonusSymbolAudio", machine);
  auto* bonusSource = bonusAudio->AddComponent<AudioSource>();
  bonusSource->clip = art::BonusSymbolClip();
  bonusSource->volume = 0.8f;
  GameObject* special = GameObject::Create("SpecialAudio", machine);
  // Gets no clip here, unlike the bonus symbol's source above; the machine receives it as
  // specialAudio.
  auto* specialSource = special->AddComponent<AudioSource>();

  const BonusSceneParts bonusParts = BuildBonusSceneParts(machine);
  const SlotPanels panels = BuildSlotPanels(machine);

  // Has to come before the machine is added, because the init function moves the icons away and
  // the panel would then find an empty table.
  BuildPaytable(cam, icons, machine);
  GameObject* paysButton = GameObject::Create("PaysButton", machine);
  paysButton->AddComponentWith<PaytableButton>([&](PaytableButton& b) {
    b.paytable = cam->GetComponent<Paytable>();
    const SpritePtr icon = art::SlotSprite("button_pays", {1.1f, 0.62f});
    b.icon = icon->texture;
    b.iconHover = art::LitFrame(icon)->texture;
    b.rect = {372, 234, 70, 40};
  });

  // Captures this function's locals by reference and moves the icons, lines, buttons and displays
  // out of them. It must therefore run before the function returns, and just once: a second run
  // would give the machine empty lists.
  const std::function<void(VegasSlots&)> init = [&](VegasSlots& v) {
    v.userDataTemplate = UserDataTemplate();
    v.coinShower = shower;
    v.specialAudio = specialSource;
    v.bonusSymbolAudio = bonusSource;
    v.payoutOrder = config.payoutOrder;
    v.iconsPerReel = config.iconsPerReel;
    v.iconsPerReelDifference = config.iconsPerReelDifference;
    v.iconSize = config.iconSize;
    v.reboundAmount = config.reboundAmount;
    v.reboundSpeed = config.reboundSpeed;
    v.maxBet = config.maxBet;
    v.iconInfo = std::move(icons);
    // Entries are a name, a volume and a clip. SpinStart has no clip in this list; the spin sound
    // is supplied through spinsAudio further down.
    v.audioInfo = {{"SpinStart", 0.7f, nullptr},
                   {"ReelStop", 0.9f, Resources::Load<AudioClip>("Sounds/reel_stop")},
                   {"FreeSpins", 0.8f, art::FreeSpinsClip()},
                   {"BonusIntro", 0.8f, art::BonusIntroClip()},
                   {"BonusStart", 0.8f, art::BonusStartClip()},
                   {"BonusMusic", 0.5f, art::BonusMusicClip()},
                   {"ChestOpened", 0.9f, art::ChestOpenClip()},
                   {"BonusEnd", 0.8f, art::BonusEndClip()}};
    v.linesInfo.lineWidth = kLineWidth;
    v.linesInfo.lineInfo = std::move(lineInfo);
    v.buttonInfo = std::move(buttons);
    v.displayInfo = std::move(displays);
    v.bonusInfo.winningAmounts = config.winningAmounts;
    v.freeSpinsTable = config.freeSpins;
    AttachBonusSceneParts(v, bonusParts, machine);
    AttachSlotPanels(v, panels);
    v.collectBonusButtonUpLight = art::SlotSprite("button_collect_light", {1.8f, 0.8f});
    v.lines = lineManager;
    v.spinsAudio = {art::SpinStartClip()};
    v.animacijaBonusSpin = anticipation;
    v.bigWin = bigWin;
    v.winBetButtonUpLight = art::SlotSprite("button_double_light", {2.9f, 0.86f});
    v.winBetButtonUp = art::SlotSprite("button_double_up", {2.9f, 0.86f});
    v.winBetButtonDown = art::SlotSprite("button_double_down", {2.9f, 0.86f});
  };
  // A caller's adder gets the same camera and init function, so it can put its own kind of machine
  // in place while the rest of the scene stays the same. From here on the moved lists are empty,
  // and their contents are reached through the machine.
  VegasSlots* slots = add ? add(*cam, init) : cam->AddComponentWith<VegasSlots>(init);
  cam->AddComponentWith<AutoSpin>([&](AutoSpin& a) {
    a.slots = slots;
    const SpritePtr button = art::SlotSprite("button_auto", {1.1f, 0.62f});
    const SpritePtr stop = art::SlotSprite("button_auto_run", {1.1f, 0.62f});
    const SpritePtr choice = art::SlotSprite("auto_choice", {2.0f, 0.96f});
    // The GUI pass draws textures rather than sprites, so the texture is taken out of each sprite
    // here. The hover pictures are lit copies of the same art.
    a.buttonArt = button->texture;
    a.buttonStopArt = stop->texture;
    a.panelArt = art::SlotSprite("auto_panel", {5.3f, 4.7f})->texture;
    a.choiceArt = choice->texture;
    a.buttonHoverArt = art::LitFrame(button)->texture;
    a.buttonStopHoverArt = art::LitFrame(stop)->texture;
    a.choiceHoverArt = art::LitFrame(choice)->texture;
    a.dimArt = art::SlotSprite("dim", {0.1f, 0.1f})->texture;
  });
  cam->AddComponentWith<WinPresentation>([&](WinPresentation& w) { w.slots = slots; });
  if (slots) BuildSoundToast(machine, *slots);
  BuildSlotComforts(cam, machine, slots);
  BuildSlotMenu(*slots, machine, SlotMenuRows(*slots), config);

  // Every button shows a highlight under the mouse: the machine's own while
  // they take presses (no panel, offer or bonus game holding them), the
  // panels' whenever their panel shows.
  const Ref<VegasSlots> machineRef(slots);
  const Ref<GameObject> camRef(cam);
  AddHoverHighlights([](const GameObject& g) { return g.GetComponent<ButtonClick>() != nullptr; },
                     [machineRef, camRef] {
                       const VegasSlots* v = machineRef.get();
                       // The camera is tested before it is dereferenced for the auto-spin check,
                       // and a machine that no longer exists counts as not taking presses.
                       if (!v || v->PanelShown() || !camRef || AutoSpinPanelOpen(*camRef)) return false;
                       if (v->BonusSpinPanel && v->BonusSpinPanel->ActiveInHierarchy()) return false;
                       // A missing profile does not block the highlight; in the same way a missing
                       // pay table counts as not showing in the last test.
                       if (const UserData* u = v->Profile(); u && u->inBonusGame) return false;
                       const Paytable* table = v->PaytablePanel();
                       return !(table && table->Showing());
                     });
  AddHoverHighlights(
      [machineRef](const GameObject& g) {
        // The back button and the bonus-spin button are recognised by address, as the machine's
        // own references to them, in addition to objects carrying one of the two panel components.
        // Once the machine is gone, the component test still works.
        const VegasSlots* v = machineRef.get();
        return g.GetComponent<PanelButton>() != nullptr || g.GetComponent<PanelControl>() != nullptr ||
               (v && (&g == v->charyBackButton.get() || &g == v->bonusSpinButton.get()));
      },
      nullptr);
}

}  // namespace zen
