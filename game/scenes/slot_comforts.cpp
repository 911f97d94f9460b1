// Layout (world units): the level-up banner, 8.6 x 3.0, stands over the
// marquee's logo at y 4.4, in front of the machine and behind its panels;
// the level sits in its star at x -2.3, what it grants on the plate below
// the title.
#include "game/scenes/slot_comforts.h"

#include "engine/ui/animation.h"
#include "game/art/slot_art.h"
#include "game/effects/lifetime.h"
#include "game/scenes/main_slot_scene.h"
#include "game/scenes/world_build.h"
#include "game/slots/auto_spin.h"
#include "game/slots/level_up.h"
#include "game/slots/vegas_slots.h"
#include "game/slots/win_presentation.h"

namespace zen {

namespace {

constexpr int kLevelUpSortingOrder = kBigWinSortingOrder + 40;

GameObject* BuildLevelUpBanner(GameObject* machine, LevelUpBanner& b) {
  GameObject* banner =
      MakeWorldSprite("LevelUpBanner", machine, {0, 4.4f, -1.2f}, art::SlotSprite("level_up", {8.6f, 3.0f}), kLevelUpSortingOrder);
  b.levelText = MakeOutlinedLabel("Level", banner, {-2.3f, -0.1f, -0.05f}, "2", 0.72f, Color::White(), kLevelUpSortingOrder + 2);
  b.grantText = MakeOutlinedLabel("Grant", banner, {0.75f, -0.41f, -0.05f}, LevelUpGrantText(1), 0.25f,
                                  Color::FromBytes(255, 226, 130), kLevelUpSortingOrder + 2);
  auto* anim = banner->AddComponent<Animation>();
  AnimationClip pop = AnimationClip::Scale("pop", Vec3::One() * 0.4f, Vec3::One(), 0.45f, Ease::OutBack);
  pop.tracks.push_back({AnimProperty::Alpha, {0, 0, 0}, {1, 0, 0}});
  pop.onEnd = [](GameObject& g) {
    if (auto* a = g.GetComponent<Animation>()) a->Play("pulse");
  };
  anim->AddClip(std::move(pop));
  anim->AddClip(AnimationClip::Pulse("pulse", 0.04f, 0.6f));
  AnimationClip out = AnimationClip::Scale("out", Vec3::One(), Vec3::One() * 0.9f, LevelUpBanner::kFadeSeconds, Ease::InQuad);
  out.tracks.push_back({AnimProperty::Alpha, {1, 0, 0}, {0, 0, 0}});
  anim->AddClip(std::move(out));
  anim->clip = "pop";
  auto* audio = banner->AddComponent<AudioSource>();
  audio->clip = art::LevelUpClip();
  audio->volume = 0.75f;
  banner->AddComponent<PlayOnShow>();
  banner->AddComponentWith<BurstOnShow>([](BurstOnShow& burst) {
    burst.burst = SparkBurstTemplate(1, Color::FromBytes(220, 240, 255), Color::FromBytes(90, 160, 255));
    burst.offsets = {{-2.3f, 0, -0.5f}, {3.6f, 0.3f, -0.5f}};
  });
  banner->SetActive(false);
  return banner;
}

}  // namespace

void BuildSlotComforts(GameObject* cam, GameObject* machine, VegasSlots* slots) {
  cam->AddComponentWith<LevelUpBanner>([&](LevelUpBanner& b) {
    b.slots = slots;
    b.banner = BuildLevelUpBanner(machine, b);
  });

  GameObject* sounds = GameObject::Create("ComfortSounds", machine);
  auto* source = sounds->AddComponent<AudioSource>();
  source->volume = 0.6f;
  if (auto* a = cam->GetComponent<AutoSpin>()) {
    a->sound = source;
    a->startClip = art::AutoSpinStartClip();
    a->stopClip = art::AutoSpinStopClip();
  }
  GameObject* lines = GameObject::Create("WinLineSound", machine);
  auto* lineSource = lines->AddComponent<AudioSource>();
  lineSource->volume = 0.5f;
  if (auto* w = cam->GetComponent<WinPresentation>()) {
    w->sound = lineSource;
    w->lineClip = art::WinLineClip();
  }
}

}  // namespace zen
