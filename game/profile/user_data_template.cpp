/*
 * Builds the profile object and its top-bar displays. UserDataTemplate hands out one shared
 * template, whose build function assembles the coin, level and experience groups as children of
 * the root. UserData is added last, because it takes references to the labels and the bar made
 * before it.
 */
#include "game/profile/user_data_template.h"

#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/art/profile_art.h"
#include "game/profile/user_data.h"

namespace zen {

namespace {

// The order is an offset from kProfileSortingOrder, so 2 becomes 202; backings take 0, the badge
// and experience bar 1, the coin 2 and text 3.
SpriteRenderer* AddSprite(GameObject& parent, const char* name, SpritePtr sprite, Vec3 local, int order) {
  GameObject* g = GameObject::Create(name, &parent);
  g->transform.localPosition = local;
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = kProfileSortingOrder + order;
  return r;
}

TextLabel* AddText(GameObject& g, float size, Color color, int order) {
  auto* t = g.AddComponent<TextLabel>();
  t->fontSize = size;
  t->color = color;
  t->outlineColor = Color::FromBytes(40, 12, 60);
  t->outlineWidth = size * 0.08f;
  t->shadowColor = Color(0, 0, 0, 0.5f);
  t->sortingOrder = kProfileSortingOrder + order;
  return t;
}

void BuildUserData(GameObject& root) {
  root.tag = "Player";
  // CountUp and AddCoins look for this source on the same object; without it the coin count runs
  // silently.
  root.AddComponent<AudioSource>();

  // Coins: a plate on the left with a coin and the count.
  GameObject* coinInfo = GameObject::Create("CoinInfo", &root);
  coinInfo->transform.localPosition = {-2.15f, kTopBarY, kTopBarZ};
  AddSprite(*coinInfo, "CoinPlate", art::CoinPlateSprite(), {-0.35f, 0, 0}, 0);
  AddSprite(*coinInfo, "CoinIcon", art::CoinIconSprite(), {-1.58f, 0, 0}, 2);
  TextLabel* coinText = AddText(*coinInfo, 0.42f, Color::FromBytes(255, 236, 150), 3);

  // Level: a star badge with the number on it.
  GameObject* levelInfo = GameObject::Create("LevelInfo", &root);
  levelInfo->transform.localPosition = {-0.02f, kTopBarY, kTopBarZ};
  AddSprite(*levelInfo, "LevelBadge", art::LevelBadgeSprite(), {0, 0, 0}, 1);
  TextLabel* levelText = AddText(*levelInfo, 0.4f, Color::White(), 3);

  // Experience: a groove, the bar growing from its left end, and the figures.
  GameObject* expInfo = GameObject::Create("ExpInfo", &root);
  expInfo->transform.localPosition = {2.5f, kTopBarY, kTopBarZ};
  AddSprite(*expInfo, "ExpTrack", art::ExpTrackSprite(), {0, 0.02f, 0}, 0);
  SpriteRenderer* expBar =
      AddSprite(*expInfo, "ExpBar", art::ExpBarSprite(kExpBarFullScale, kExpBarWidth), {-kExpBarWidth / 2, 0, 0}, 1);
  // Empty until SetExpBar sets the x scale: 500 points between thresholds 0 and 1000 give 74.25,
  // half of kExpBarFullScale.
  expBar->transform.localScale = {0, 1, 1};
  TextLabel* expText = AddText(*expInfo, 0.26f, Color::White(), 3);

  // Awake already writes to these displays and skips null ones, so the references must be set
  // before it runs.
  root.AddComponentWith<UserData>([&](UserData& u) {
    u.coinText = coinText;
    u.levelText = levelText;
    u.expText = expText;
    u.expBar = expBar;
    u.objCoinInfo = coinInfo;
    u.objExpInfo = expInfo;
    u.objLevelInfo = levelInfo;
    // The order matters: CountUp loops entry 0 and PlayCountEnd plays entry 1.
    u.audioInfo = {{"CoinCountLoop", 0.5f, art::CoinCountLoopClip()}, {"CoinCountEnd", 0.7f, art::CoinCountEndClip()}};
  });
}

}  // namespace

const TemplateRef& UserDataTemplate() {
  // Made on the first call; later calls return the same template.
  static const TemplateRef t = std::make_shared<const Template>(Template{"UserData", BuildUserData});
  return t;
}

}  // namespace zen
