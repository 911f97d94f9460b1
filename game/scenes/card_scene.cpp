// The card game's scene "Blackjack": a felt table under the profile's top
// bar, the deck at its lower left, the dealt row across it, and the guess
// buttons below: red and black (x2), the four suits (x4), the joker and
// collect. The camera frames the plane z = 0 exactly as the slot camera
// does, but in perspective, so that a card rising from the deck grows
// towards the viewer and turns over in depth.
//
// Layout (world units on z = 0; the screen shows about x -4.69 .. 4.69,
// y -8 .. 8; painted pictures have 100 pixels a unit at scale 2):
//   y 6.4 .. 7.8     the profile's top bar
//   y 4.4 .. 6.2     title and stake plate
//   y -2.2 .. 4.2    the felt: dealt row at y 2.5, deck at (-3.2, -0.55)
//   y -2.5 .. -7.6   red / black, the four suits, joker and collect
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/art/card_art.h"
#include "game/minigames/cards/card.h"
#include "game/minigames/cards/card_def.h"
#include "game/minigames/cards/card_game.h"
#include "game/minigames/cards/stake_pulse.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_build.h"

namespace zen {

namespace {

constexpr float kArtScale = 2;  // painted pixels to world units on this screen
const Color kGoldText = Color::FromBytes(255, 214, 110);

GameObject* MakeSprite(const char* name, GameObject* parent, Vec3 at, SpritePtr sprite, int order) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  g->transform.localScale = {kArtScale, kArtScale, 1};
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return g;
}

TextLabel* MakeText(const char* name, GameObject* parent, Vec3 at, const std::string& text, float size, Color color,
                    int order = 5) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* t = g->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = order;
  t->outlineColor = Color::FromBytes(30, 6, 40);
  t->outlineWidth = size * 0.07f;
  t->shadowColor = Color(0, 0, 0, 0.55f);
  return t;
}

void MakeGameButton(const char* name, GameObject* game, Vec3 at, const std::string& art, Vec2 size,
                    const std::string& message) {
  GameObject* g = MakeSprite(name, game, at, art::CardSprite(art, size), 2);
  g->AddComponent<BoxCollider>();
  g->AddComponent<GameButton>()->Message = message;
}

}  // namespace

void BuildBlackjackScene(Scene&) {
  // The camera: at (0, 0, -10) a vertical field of 2 atan(8 / 10) shows the
  // plane z = 0 from y -8 to 8, as the slot camera does.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 2 * std::atan(0.8f) * 180 / kPi;
  camera->nearClipPlane = 0.3f;
  camera->backgroundColor = Color::FromBytes(12, 3, 30);
  cam->AddComponent<DepthSort>();
  if (!GameObject::Find("UserData(Clone)")) Instantiate(UserDataTemplate(), {0, 0, -10});

  MakeSprite("Table", nullptr, {0, 0, 0}, art::CardSprite("table", {4.8f, 8}), -100);

  // The atlas and the stock every card shares.
  GameObject* atlasObject = GameObject::Create("CardAtlas");
  auto* atlas = atlasObject->AddComponent<CardAtlas>();
  atlas->ShapeList = art::CardAtlasShapes(art::CardAtlasTexture());
  auto* stock = atlasObject->AddComponent<CardStock>();
  stock->Smooth = 2;
  stock->Paper = art::kCardPaper;
  stock->Back = art::kCardBack;
  stock->Size = {2.5f, 3.5f};
  stock->CornerSize = 0.2f;
  stock->Border = {0.2f, 0.2f};
  stock->DefaultMaterial = MakeMaterial("Cards/Flat");
  stock->DefaultMaterial->SetFloat("_Cull", 2);
  stock->DefaultMaterial->SetFloat("_Flat", 1);

  GameObject* deckObject = GameObject::Create("Deck");
  auto* deck = deckObject->AddComponent<DeckStandard>();
  deck->Atlas = atlas;
  deck->Stock = stock;

  // The controller and the parts it finds by name.
  GameObject* game = GameObject::Create("CardGame");
  auto* deal = game->AddComponent<AudioSource>();
  deal->clip = art::CardDealClip();
  deal->volume = 0.8f;
  const Vec3 deckAt{-3.2f, -0.55f, 0};
  GameObject* plane = GameObject::Create("Deck-Plane", game);
  plane->transform.localPosition = deckAt;
  plane->transform.localScale = {0.72f, 0.72f, 1};
  GameObject* frame = GameObject::Create("DefOkvir", game);
  auto* frameRenderer = frame->AddComponent<SpriteRenderer>();
  frameRenderer->sprite = art::CardSprite("frame", {2.7f, 3.7f});
  frameRenderer->enabled = false;  // only its picture is used, by every dealt card

  TextLabel* wins = MakeText("MessagePlayerWins", game, {1.0f, -1.2f, 0}, "YOU WIN: ", 0.42f, kGoldText);
  wins->gameObject->AddComponent<AudioSource>()->clip = art::CardCoinsClip();
  GameObject* dealerWins = GameObject::Create("MessageDealerWins", game);
  dealerWins->AddComponent<AudioSource>()->clip = art::CardLoseClip();
  MakeText("MessageTie", game, {1.0f, -1.2f, 0}, "PUSH", 0.42f, Color::White());

  // The pile: a few cards face down, slightly offset.
  GameObject* pile = GameObject::Create("DeckPile");
  auto pileCard = std::make_shared<CardDef>(atlas, stock, "A", "Spade", 1);
  for (int k = 0; k < 5; ++k) {
    GameObject* c = GameObject::Create("PileCard", pile);
    c->transform.localPosition = deckAt + Vec3{-0.025f * k, 0.03f * k, 0.02f - 0.004f * k};
    c->transform.localScale = {0.72f, 0.72f, 1};
    c->transform.localRotation = Quat::Euler(0, 180, 0);
    c->AddComponent<Card>()->Definition = pileCard;
    GameObject* f = GameObject::Create("Okvir", c);
    f->transform.localPosition = {0, 0, 0.005f};
    f->AddComponent<SpriteRenderer>()->sprite = frameRenderer->sprite;
  }

  // Title, stake and the loss notice on the plate.
  TextLabel* stake = MakeText("WinCoins", game, {0.35f, 4.86f, 0}, "0", 0.5f, Color::White());
  stake->gameObject->AddComponent<StakePulse>();
  MakeText("StakeCaption", stake->gameObject, {-1.97f, 0, 0}, "STAKE", 0.24f, Color::FromBytes(220, 200, 255));
  TextLabel* lost = MakeText("WinDealer", game, {0, 4.86f, 0}, "YOU LOSE", 0.46f, Color::FromBytes(255, 90, 90));
  MakeText("Hint", game, {1.25f, 0.05f, 0}, "GUESS THE NEXT CARD", 0.3f, kGoldText);
  MakeText("Hint2", game, {1.25f, -0.5f, 0}, "ITS COLOUR OR ITS SUIT", 0.22f, Color::FromBytes(220, 235, 220));

  // The guess buttons.
  MakeGameButton("RedButton", game, {-2.17f, -3.16f, 0}, "button_red", {2.1f, 0.78f}, "red");
  MakeGameButton("BlackButton", game, {2.17f, -3.16f, 0}, "button_black", {2.1f, 0.78f}, "black");
  const char* suitMessages[4] = {"herc", "pik", "karon", "tref"};
  const float suitX[4] = {-3.24f, -1.07f, 1.09f, 3.26f};
  for (int s = 0; s < 4; ++s) {
    const std::string name = std::string(kCardSuits[s]) + "Button";
    MakeGameButton(name.c_str(), game, {suitX[s], -5.0f, 0}, "button_" + std::string(kCardSuits[s]), {1.0f, 0.8f},
                   suitMessages[s]);
  }
  MakeGameButton("CollectButton", game, {2.17f, -6.84f, 0}, "button_collect", {2.1f, 0.78f}, "collect");

  // The joker button, its count and the notice of the joker limit.
  GameObject* canvas = ui::MakeCanvas("Canvas", 10);
  GameObject* jokerObject = ui::Place("JokerButton", canvas, {24, 703, 210, 78});
  ui::AddImage(*jokerObject, art::CardSprite("button_joker", {2.1f, 0.78f}));
  auto* jokerButton = jokerObject->AddComponent<Button>();
  Text* jokerCount = ui::AddText(*ui::Place("JokerBr", jokerObject, {155, 20, 34, 34}), "0", 18, kGoldText,
                                 TextAnchor::MiddleCenter, true);
  GameObject* notice = ui::Place("MessageJokerPanel", canvas, {60, 330, 360, 120});
  ui::AddImage(*notice, art::CardSprite("notice", {3.6f, 1.2f}));
  ui::AddText(*ui::Place("Title", notice, {20, 18, 320, 40}), "FIVE JOKERS A VISIT", 24, kGoldText,
              TextAnchor::MiddleCenter, true);
  ui::AddText(*ui::Place("Text", notice, {20, 58, 320, 40}), "The joker rests until your next game.", 16,
              Color::White(), TextAnchor::MiddleCenter);
  notice->SetActive(false);

  auto* winSound = cam->AddComponent<AudioSource>();
  winSound->clip = art::CardWinClip();
  winSound->volume = 0.9f;

  auto* controller = game->AddComponentWith<CardGame>([&](CardGame& g) {
    g.Deck = deck;
    g.JokerBr = jokerCount;
    g.JokerButton = jokerButton;
    g.MessageJokerPanel = notice;
    g.WinCoinsText = stake;
    g.WinDealerText = lost;
    g.winSound = winSound;
  });
  jokerButton->onClick.AddListener(controller, [controller] { controller->OnButton("joker"); });
}

}  // namespace zen
