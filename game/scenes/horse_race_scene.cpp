// The horse race scene "HorseRaceGame": a night meeting under the casino's
// grandstand. Six horses stand at the start of a turf track of nine tiles;
// the player picks one on the panel in the infield (or taps it, or presses
// 1-6), the camera follows it to the finish, and the results board pays.
//
// Layout (world units; the camera shows 9.6 x 16 around y 0):
//   y 8 .. 6.8       the minimap (immediate GUI)
//   y 6.6 .. 5.2     the grandstand on the track tiles, the signs
//   y 4.9 .. -2.0    six lanes of 1.15
//   y -2.3 .. -8     the infield: pick panel, banner, results board
#include "game/scenes/horse_race_scene.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/animation.h"
#include "game/art/race_art.h"
#include "game/art/screen_art.h"
#include "game/minigames/horse_race/camera_follow_horse.h"
#include "game/minigames/horse_race/fit_to_camera.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/horse.h"
#include "game/minigames/horse_race/race_sim.h"
#include "game/minigames/horse_race/race_widgets.h"
#include "game/minigames/horse_race/track_manager.h"
#include "game/slots/score_holders.h"

namespace zen {

namespace {

using namespace horse_race;

// The lines, the reach and the horses' first speed are the race
// simulation's, so that it replays this scene exactly.
const RaceSetup kLayout;
constexpr int kTiles = 9;            // 4 units each: the track ends at kLayout.trackEnd
constexpr float kTileCentreY = -0.7f;
constexpr float kLanesTop = 4.9f;
constexpr float kLaneHeight = 1.15f;
// Half of the six lanes below the top: 4.9 - 3.45 = 1.45, the height at which the start and finish
// lines are centred.
constexpr float kLanesCentreY = kLanesTop - 3 * kLaneHeight;
// Read from kLayout while the file's globals are being set up, in the order they are written, so
// kLayout must stay above these three.
const float kStartX = kLayout.startX;
const float kFinishX = kLayout.finishX;
const float kReach = kLayout.reach;  // nose ahead of the horse's centre
constexpr float kHoofDrop = 0.72f;   // centre above the lane's bottom
// Half of the 9.6 units the camera shows across, so the view opens with its left edge at x 0,
// where the track begins.
constexpr float kCameraStartX = 4.8f;
constexpr float kInfieldY = -5.15f;
constexpr float kHudZ = 10;          // in front of the camera

// Listed from the top lane down. The same index picks a horse's art, silk colour, pick button and
// entry in Game::HorsesInfo, so the order must agree in all of them.
const char* const kNames[kHorses] = {"Blue Thunder", "Cyan Breeze", "Lucky Clover",
                                     "Pink Flamingo", "Red Rocket", "Golden Star"};

// The gaps are used: horses take 20 to 25, one for each lane, the player's marker 30, and the HUD
// runs from 195 for the logo to 212 for the results text.
enum Order {
  kBackground = -100,
  kTrack = 0,
  kLines = 5,
  kSigns = 8,
  kHorsesOrder = 20,
  kHud = 200,
};

const Color kGoldText = Color::FromBytes(255, 214, 110);
const Color kOutline = Color::FromBytes(30, 6, 40);

// The position is local to the parent, or a world position when the parent is null.
GameObject* MakeSprite(const std::string& name, GameObject* parent, Vec3 at, SpritePtr sprite, int order) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return g;
}

// The outline grows with the text, at 7% of its size: 0.5 gives 0.035.
TextLabel* MakeText(const std::string& name, GameObject* parent, Vec3 at, const std::string& text, float size,
                    Color color, int order, TextAnchor anchor = TextAnchor::MiddleCenter) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* t = g->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->anchor = anchor;
  t->sortingOrder = order;
  t->outlineColor = kOutline;
  t->outlineWidth = size * 0.07f;
  t->shadowColor = Color(0, 0, 0, 0.55f);
  return t;
}

// Sets a source up on an object of its own without playing it; the sources for the race are handed
// to Game.
AudioSource* MakeAudio(const std::string& name, const std::string& clip, float volume, bool loop = false) {
  GameObject* g = GameObject::Create(name);
  auto* a = g->AddComponent<AudioSource>();
  a->clip = Resources::Load<AudioClip>(clip);
  a->volume = volume;
  a->loop = loop;
  return a;
}

// A button in the world rather than on a canvas: a sprite, a collider to be hit, and a RaceButton.
// The caller must still set onClick.
RaceButton* MakeButton(const std::string& name, GameObject* parent, Vec3 at, SpritePtr sprite, int order,
                       AudioSource* click) {
  GameObject* g = MakeSprite(name, parent, at, std::move(sprite), order);
  g->AddComponent<BoxCollider>();
  auto* b = g->AddComponent<RaceButton>();
  b->clickAudio = click;
  return b;
}

void BuildTrack(TrackManager*& manager) {
  GameObject* track = GameObject::Create("Track");
  // The tiles after the first are created at x 100, 200 and so on, places that hold only until the
  // manager closes them up. Code that needs a tile's position must not read it before then.
  manager = track->AddComponent<TrackManager>();
  // The tiles lie edge to edge from the first one (the manager lays them out).
  for (int i = 0; i < kTiles; ++i)
    MakeSprite("Tile " + std::to_string(i + 1), track, {i == 0 ? 0.0f : 100.0f * i, kTileCentreY, 0},
               art::RaceSprite("track_tile", art::kTrackTileSize), kTrack);

  // Scenery before the start and past the end, where the horses pull up, so
  // that a wide window shows turf there too: not tiles of the track.
  const float tileWidth = art::kTrackTileSize.x / 100;
  // Three tiles before the start and two past the end, spaced by the tile width; at 4 units a tile
  // that is x -12, -8, -4, then 36 and 40. They have no parent, so they are not among the children
  // of Track.
  for (float x : {-3 * tileWidth, -2 * tileWidth, -tileWidth, kLayout.trackEnd, kLayout.trackEnd + tileWidth})
    MakeSprite("Scenery", nullptr, {x, kTileCentreY, 0}, art::RaceSprite("track_tile", art::kTrackTileSize), kTrack);

  GameObject* start = MakeSprite("StartLine", nullptr, {kStartX, kLanesCentreY, -0.1f},
                                 art::RaceSprite("start_line", {40, 690}), kLines);
  start->tag = "StartLine";
  // The sign is a child of the line, whose centre is at 1.45, so the offset of 4.5 brings it to
  // world y 5.95, up by the grandstand.
  MakeSprite("StartSign", start, {0, 5.95f - kLanesCentreY, 0}, art::RaceSprite("sign_start", {150, 150}), kSigns);
  GameObject* finish = MakeSprite("FinishLine", nullptr, {kFinishX, kLanesCentreY, -0.1f},
                                  art::RaceSprite("finish_line", {40, 690}), kLines);
  finish->tag = "FinishLine";
  MakeSprite("FinishSign", finish, {0, 5.95f - kLanesCentreY, 0}, art::RaceSprite("sign_finish", {150, 150}), kSigns);
}

// Returns the horses from the top lane down. Their game pointer is still unset here, because Game
// is created after them; BuildHorseRaceScene fills it in.
std::vector<Horse*> BuildHorses(TrackManager* track) {
  GameObject* parent = GameObject::Create("Horses");
  std::vector<Horse*> horses;
  for (int i = 0; i < kHorses; ++i) {
    const std::string base = "horse_" + std::to_string(i + 1);
    // The first lane's bottom is 4.9 - 1.15 = 3.75, which puts that horse's centre at 4.47; the
    // sixth lane's bottom is -2.0 and its horse stands at -1.28.
    const float laneBottom = kLanesTop - kLaneHeight * static_cast<float>(i + 1);
    // Standing back by kReach puts the nose on the start line. Lower lanes get a higher order and
    // a nearer z, so a horse there passes in front of the one above it.
    GameObject* g = MakeSprite("Horse " + std::to_string(i + 1), parent,
                               {kStartX - kReach, laneBottom + kHoofDrop, -0.2f - 0.01f * static_cast<float>(i)},
                               art::RaceSprite(base + "_stand", art::kHorseFrameSize), kHorsesOrder + i);
    g->AddComponent<BoxCollider>();
    auto* run = g->AddComponent<RunAnimation>();
    for (int f = 0; f < art::kGallopFrames; ++f)
      run->frames.push_back(art::RaceSprite(base + "_" + std::to_string(f), art::kHorseFrameSize));
    run->standing = art::RaceSprite(base + "_stand", art::kHorseFrameSize);
    run->framesPerSecond = 12;
    Horse* horse = g->AddComponentWith<Horse>([&](Horse& h) {
      h.MinimapColor = art::RaceSilkColor(i);
      h.Velocity = kLayout.initialVelocity;
      h.Name = kNames[i];
      h.animator = run;
      // The same reach as in the starting place, so the front of the sphere just touches the start
      // line when the horse stands at rest.
      h.collisionSphere.Radius = kReach;
      h.trackManager = track;
    });
    horses.push_back(horse);
    // Turf puffs behind the hooves, drawn just behind the horse.
    GameObject* dust = GameObject::Create("Dust " + std::to_string(i + 1), parent);
    auto* kick = dust->AddComponent<HoofDust>();
    kick->horse = horse;
    // A fixed set of ten puffs for each horse, created hidden and handed to HoofDust to use.
    // Numbers 0, 3, 6 and 9 are turf green, the other six earth brown.
    for (int k = 0; k < 10; ++k) {
      GameObject* puff = MakeSprite("Puff", dust, {0, 0, 0}, art::RaceSprite("dust", {32, 32}), kHorsesOrder + i);
      auto* r = puff->GetComponent<SpriteRenderer>();
      r->color = k % 3 == 0 ? Color::FromBytes(170, 210, 120) : Color::FromBytes(214, 190, 140);
      r->enabled = false;
      kick->puffs.push_back(r);
    }
  }
  return horses;
}

// The infield panel with the six horse buttons.
GameObject* BuildPickPanel(GameObject* hud, Game* game, AudioSource* click) {
  GameObject* panel = MakeSprite("ButtonHorseOff", hud, {0, kInfieldY, 0}, art::RaceSprite("panel", {920, 560}), kHud);
  // Read once, while the scene is being built: the bet's coins in a bet game, otherwise the bonus
  // stake. The text is not updated here if the coins change later.
  const float stake = BetScore::isBetGame ? BetScore::coins : kBonusStake;
  MakeText("Title", panel, {0, 2.2f, 0}, "PICK YOUR HORSE", 0.5f, kGoldText, kHud + 2);
  MakeText("Stake", panel, {0, 1.72f, 0}, "STAKE " + FormatCoins(stake) + " COINS", 0.27f, Color::White(), kHud + 2);
  MakeText("Pays", panel, {0, 1.38f, 0}, "1ST x10   2ND x5   3RD x2   OTHERS x1", 0.23f,
           Color::FromBytes(220, 200, 255), kHud + 2);
  for (int i = 0; i < kHorses; ++i) {
    const float x = i % 2 == 0 ? -2.25f : 2.25f;
    // Two columns and three rows, the row coming from integer division: horse 0 is at (-2.25,
    // 0.55), horse 1 at (2.25, 0.55), horse 5 at (2.25, -1.95).
    const float y = 0.55f - 1.25f * static_cast<float>(i / 2);
    RaceButton* b = MakeButton("ButtonHorse " + std::to_string(i + 1), panel, {x, y, 0},
                               art::RaceSprite("pick_" + std::to_string(i + 1), {440, 115}), kHud + 1, click);
    // The click holds a Ref and checks it, so a press after the Game has gone does nothing. The
    // handler is copied out of the table, which must list its entries in the horses' order.
    Ref<Game> g = game;
    const auto handler = Game::kButtonHandlers[i];
    b->onClick = [g, handler] {
      if (Game* c = g.get()) (c->*handler)();
    };
  }
  return panel;
}

// Built complete but inactive, with name and rank empty; PlayerHorseBanner gets the game and both
// labels to fill them from. Game receives the object in its Horse field.
GameObject* BuildBanner(GameObject* hud, Game* game) {
  GameObject* banner = MakeSprite("Horse", hud, {0, kInfieldY + 0.4f, 0}, art::RaceSprite("go_banner", {600, 150}), kHud);
  MakeText("Caption", banner, {0, 0.36f, 0}, "YOUR HORSE", 0.24f, kGoldText, kHud + 2);
  TextLabel* name = MakeText("Name", banner, {0, 0.0f, 0}, "", 0.42f, Color::White(), kHud + 2);
  TextLabel* rank = MakeText("Position", banner, {0, -0.38f, 0}, "", 0.26f, Color::FromBytes(255, 240, 200), kHud + 2);
  banner->AddComponentWith<PlayerHorseBanner>([&](PlayerHorseBanner& b) {
    b.game = game;
    b.label = name;
    b.rank = rank;
  });
  auto* anim = banner->AddComponent<Animation>();
  anim->AddClip(AnimationClip::Pulse("pulse", 0.04f, 0.6f));
  anim->clip = "pulse";
  banner->SetActive(false);
  return banner;
}

struct ResultsObjects {
  GameObject* textOn = nullptr;
  GameObject* youWin = nullptr;
  GameObject* collect = nullptr;
  std::array<TextLabel*, 7> lines{};
};

ResultsObjects BuildResults(GameObject* hud, Game* game, AudioSource* click) {
  ResultsObjects out;
  GameObject* root = GameObject::Create("Results", hud);
  GameObject* board = MakeSprite("ResultsBoard", root, {0, kInfieldY + 0.12f, -0.5f},
                                 art::RaceSprite("results_panel", {920, 585}), kHud + 10);
  // ResultsBoard sits on the root, which stays active, and points at the board, which starts
  // inactive. On the board itself it would be switched off together with what it has to show.
  root->AddComponentWith<ResultsBoard>([&](ResultsBoard& r) {
    r.game = game;
    r.board = board;
  });
  // Text goes above the rows (kHud + 11), which go above the board (kHud + 10).
  const int o = kHud + 12;
  MakeText("Title", board, {0, 2.45f, 0}, "RACE RESULTS", 0.44f, kGoldText, o);
  TextLabel* coming = MakeText("TextOn", board, {0, 2.03f, 0}, "RESULTS COMING IN...", 0.22f, Color::White(), o);
  auto* blink = coming->gameObject->AddComponent<Animation>();
  blink->AddClip(AnimationClip::Pulse("pulse", 0.08f, 0.5f));
  blink->clip = "pulse";
  out.textOn = coming->gameObject;
  out.textOn->SetActive(false);
  // By finishing place, not by horse. The same figures are written out in the pick panel's "Pays"
  // line, and the two must be changed together.
  const char* pays[kHorses] = {"x10", "x5", "x2", "x1", "x1", "x1"};
  for (int i = 0; i < kHorses; ++i) {
    // Rows run from 1.6 down to -0.6 in steps of 0.44, which leaves room for the win caption at
    // -1.12.
    const float y = 1.6f - 0.44f * static_cast<float>(i);
    GameObject* row = MakeSprite("Row " + std::to_string(i + 1), board, {0, y, 0},
                                 art::RaceSprite("result_row", {760, 40}), kHud + 11);
    // The line's text, colour tag and all, lives in a hidden label; the
    // shown one draws it in the tag's colour.
    auto* source = row->AddComponent<TextLabel>();
    source->enabled = false;
    TextLabel* shown = MakeText("Line", row, {-3.55f, 0, 0}, "", 0.27f, Color::White(), o, TextAnchor::MiddleLeft);
    row->AddComponentWith<TaggedLabel>([&](TaggedLabel& t) {
      t.source = source;
      t.shown = shown;
    });
    MakeText("Pays", row, {3.45f, 0, 0}, pays[i], 0.27f, kGoldText, o, TextAnchor::MiddleRight);
    // Game is given the hidden source label, so its text must be written there; TaggedLabel then
    // feeds the shown one.
    out.lines[i] = source;
  }
  out.youWin = GameObject::Create("youWinText", board);
  MakeText("Caption", out.youWin, {0, -1.12f, 0}, "YOU WIN", 0.3f, kGoldText, o);
  out.youWin->SetActive(false);
  // Unlike the six placings, this line has no hidden source: the label Game writes to is the one
  // on screen.
  out.lines[6] = MakeText("Win", board, {0, -1.52f, 0}, "", 0.44f, Color::White(), o);
  RaceButton* collect = MakeButton("buttoncollect", board, {0, -2.3f, 0}, art::RaceSprite("button_collect", {240, 74}),
                                   o, click);
  Ref<Game> g = game;
  collect->onClick = [g] {
    if (Game* c = g.get()) c->Back();
  };
  out.collect = collect->gameObject;
  out.collect->SetActive(false);
  board->SetActive(false);
  return out;
}

}  // namespace

void BuildHorseRaceScene(Scene&) {
  // Comes first because the builders below ask for race sprites and textures by name.
  EnsureRaceArt(Engine::Get());
  GameObject* cam = GameObject::Create("RaceCamera");
  cam->tag = "MainCamera";
  // The camera starts at the left end of the track; its half height of 8 gives the 16 units that
  // the layout is drawn for.
  cam->transform.localPosition = {kCameraStartX, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 8;
  camera->backgroundColor = Color::FromBytes(18, 6, 32);
  auto* follower = cam->AddComponent<CameraFollowHorse>();

  // A child of the camera, so it stays in view along the whole track. Local z 30 puts it at world
  // z 20, behind the turf at 0.
  GameObject* bg = MakeSprite("Background", cam, {0, 0, 30}, art::ScreenSprite("backdrop"), kBackground);
  bg->AddComponentWith<FitToCamera>([&](FitToCamera& f) { f.BgSprite = bg->GetComponent<SpriteRenderer>(); });

  TrackManager* track = nullptr;
  // The track comes before the horses because each horse is given the manager when it is made.
  BuildTrack(track);
  std::vector<Horse*> horses = BuildHorses(track);

  AudioSource* startAudio = MakeAudio("StartRaceAudio", "Sounds/race_start", 0.8f);
  AudioSource* noise = MakeAudio("HorsesNoiseAudio", "Sounds/gallop_loop", 0.7f, true);
  AudioSource* endAudio = MakeAudio("EndRaceAudio", "Sounds/race_fanfare", 0.85f);
  AudioSource* click = MakeAudio("ClickAudio", "Sounds/click", 0.7f);

  // Created after the horses, so that each frame the horses move first and
  // the controller places them in the same frame.
  GameObject* controller = GameObject::Create("Game");
  Game* game = controller->AddComponentWith<Game>([&](Game& g) {
    // Filled in lane order, so entry i is the horse that pick button i stands for.
    for (Horse* h : horses) g.HorsesInfo.push_back({h});
    g.StartRaceAudio = startAudio;
    g.HorsesNoiseAudio = noise;
    g.EndRaceAudio = endAudio;
    g.CameraFollowerScript = follower;
    g.MinimapBox.normal.background = art::RaceTexture("minimap_box");
    g.MinimapItem.normal.background = art::RaceTexture("minimap_item");
  });
  // The other half of the link: Game already lists the horses, and now they learn of Game.
  for (Horse* h : horses) h->game = game;
  GameObject* marker = MakeSprite("YouMarker", nullptr, {0, 0, -0.5f}, art::RaceSprite("you_marker", {80, 56}),
                                  kHorsesOrder + 10);
  marker->AddComponentWith<PlayerMarker>([&](PlayerMarker& m) { m.game = game; });

  GameObject* hud = GameObject::Create("Hud", cam);
  // As a child of the camera the HUD travels with it. 10 units ahead of a camera at z -10 puts it
  // at world z 0.
  hud->transform.localPosition = {0, 0, kHudZ};
  MakeSprite("DerbyLogo", hud, {0, -7.05f, 0.5f}, art::RaceSprite("derby_logo", {600, 130}), kHud - 5);
  // The panel, banner and board need the Game pointer to be built, so these fields cannot be set
  // in the callback above and are filled in afterwards. They must be in place before the scene is
  // left to run.
  game->ButtonHorseOff = BuildPickPanel(hud, game, click);
  game->Horse = BuildBanner(hud, game);
  ResultsObjects results = BuildResults(hud, game, click);
  game->TextOn = results.textOn;
  game->youWinText = results.youWin;
  game->buttoncollect = results.collect;
  // Seven lines: the six placings in order, then the win amount at index 6, matching
  // ResultsObjects::lines.
  for (int i = 0; i < 7; ++i) game->FinishText[i] = results.lines[i];
}

}  // namespace zen
