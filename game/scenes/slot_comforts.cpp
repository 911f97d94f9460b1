// Layout (world units): the statistics page has its column heads at y 4.55,
// five rows from y 3.75 a row every 1.05 (label at x -3.6, this session at
// 0.75, all time at 2.85), and the session's time and balance below. The level-up banner, 8.6 x 3.0, stands over the
// marquee's logo at y 4.4, in front of the machine and behind its panels;
// the level sits in its star at x -2.3, what it grants on the plate below
// the title.
#include "game/scenes/slot_comforts.h"

#include <array>

#include "engine/ui/animation.h"
#include "game/art/slot_art.h"
#include "game/effects/lifetime.h"
#include "game/profile/play_session.h"
#include "game/profile/user_data.h"
#include "game/scenes/main_slot_scene.h"
#include "game/scenes/world_build.h"
#include "game/slots/auto_spin.h"
#include "game/slots/level_up.h"
#include "game/slots/play_settings.h"
#include "game/slots/vegas_slots.h"
#include "game/slots/win_presentation.h"

namespace zen {

namespace {

constexpr int kLevelUpSortingOrder = kBigWinSortingOrder + 40;

// Builds the banner hidden under the machine and stores its two labels in `b`, so the component
// can write the new level and grant before showing it. The texts given here are only starting
// values.
GameObject* BuildLevelUpBanner(GameObject* machine, LevelUpBanner& b) {
  GameObject* banner =
      MakeWorldSprite("LevelUpBanner", machine, {0, 4.4f, -1.2f}, art::SlotSprite("level_up", {8.6f, 3.0f}), kLevelUpSortingOrder);
  b.levelText = MakeOutlinedLabel("Level", banner, {-2.3f, -0.1f, -0.05f}, "2", 0.72f, Color::White(), kLevelUpSortingOrder + 2);
  b.grantText = MakeOutlinedLabel("Grant", banner, {0.75f, -0.41f, -0.05f}, LevelUpGrantText(1), 0.25f,
                                  Color::FromBytes(255, 226, 130), kLevelUpSortingOrder + 2);
  auto* anim = banner->AddComponent<Animation>();
  AnimationClip pop = AnimationClip::Scale("pop", Vec3::One() * 0.4f, Vec3::One(), 0.45f, Ease::OutBack);
  // An alpha track uses just the x of its vectors: this one runs from 0 to 1 beside the scale, so
  // the banner grows and fades in together.
  pop.tracks.push_back({AnimProperty::Alpha, {0, 0, 0}, {1, 0, 0}});
  // Chains the entrance into the steady pulse. The animation is looked up on the object passed in,
  // so the clip holds no pointer to the component that owns it.
  pop.onEnd = [](GameObject& g) {
    if (auto* a = g.GetComponent<Animation>()) a->Play("pulse");
  };
  anim->AddClip(std::move(pop));
  anim->AddClip(AnimationClip::Pulse("pulse", 0.04f, 0.6f));
  // Takes its length from the banner's own constant, so changing the fade time there keeps the
  // picture's fade in step.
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
    // One burst comes from the star that holds the level, at x -2.3, the other from the banner's
    // right end.
    burst.offsets = {{-2.3f, 0, -0.5f}, {3.6f, 0.3f, -0.5f}};
  });
  banner->SetActive(false);
  return banner;
}

const Color kGold = Color::FromBytes(255, 214, 110);
const Color kSoft = Color::FromBytes(230, 215, 255);

// Keeps the statistics page's figures up with the profile while it shows.
class StatsPageView : public Behaviour {
 public:
  // Entry i belongs to row i of StatsRows. Refresh and BuildStatsPage index these by the row
  // count, so a sixth row needs larger arrays first.
  std::array<Ref<TextLabel>, 5> session, overall;
  Ref<TextLabel> playedText, balanceText, reminderText;

  // Fills the page as it appears, so the starting zeros are not what the player sees before the
  // first update.
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh() {
    const UserData* u = FindUserData();
    // Without a profile the labels keep their last text.
    if (!u) return;
    const auto rows = StatsRows(u->sessionStats, u->overallStats);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (session[i]) session[i]->text = rows[i].session;
      if (overall[i]) overall[i]->text = rows[i].overall;
    }
    const PlaySession* s = FindPlaySession();
    // With no play session yet the time counts as 0.
    if (playedText) playedText->text = "PLAYED FOR " + PlayTimeText(s ? s->clock.played : 0) + " THIS SESSION";
    if (balanceText) balanceText->text = BalanceMoveText(u->sessionStartCoins, u->coins);
    const int minutes = play_settings::ReminderMinutes();
    if (reminderText) {
      reminderText->text = minutes > 0 ? "A PLAY-TIME REMINDER COMES EVERY " + std::to_string(minutes) + " MINUTES"
                                       : "THE PLAY-TIME REMINDER IS OFF";
    }
  }
};

}  // namespace

// Lays out the labels once and hands the changing ones to the view. The view is added first, when
// it has no labels yet, which is why Refresh tests each reference before writing.
void BuildStatsPage(GameObject* page, int order) {
  auto* view = page->AddComponent<StatsPageView>();
  MakeOutlinedLabel("SessionHead", page, {0.75f, 4.55f, 0}, "THIS SESSION", 0.22f, kSoft, order + 1);
  MakeOutlinedLabel("OverallHead", page, {2.85f, 4.55f, 0}, "ALL TIME", 0.22f, kSoft, order + 1);
  // Empty statistics are enough here: only the row count and the labels are used, and the view
  // writes the real figures.
  const auto rows = StatsRows({}, {});
  float y = 3.75f;
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* row = GameObject::Create("StatsRow", page);
    row->transform.localPosition = {0, y, 0};
    // Stretches the band to about 0.9 high (0.74 x 1.22), which leaves a gap of about 0.15 between
    // rows 1.05 apart.
    MakeWorldSprite("Band", row, {0, 0, 0.05f}, art::SlotSprite("paytable_row", {8.0f, 0.74f}), order)->transform.localScale = {
        1, 1.22f, 1};
    TextLabel* label = MakeOutlinedLabel("Label", row, {-3.6f, 0, -0.02f}, rows[i].label, 0.27f, kGold, order + 2);
    label->anchor = TextAnchor::MiddleLeft;
    view->session[i] = MakeOutlinedLabel("Session", row, {0.75f, 0, -0.02f}, "0", 0.36f, Color::White(), order + 2);
    view->overall[i] = MakeOutlinedLabel("Overall", row, {2.85f, 0, -0.02f}, "0", 0.36f, Color::White(), order + 2);
    y -= 1.05f;
  }
  view->playedText = MakeOutlinedLabel("Played", page, {0, -1.55f, 0}, "", 0.27f, kGold, order + 1);
  view->balanceText = MakeOutlinedLabel("Balance", page, {0, -2.05f, 0}, "", 0.27f, Color::White(), order + 1);
  MakeOutlinedLabel("Kept", page, {0, -2.9f, 0}, "THE ALL-TIME FIGURES ARE KEPT WITH YOUR PROGRESS", 0.2f, kSoft, order + 1);
  view->reminderText = MakeOutlinedLabel("Reminder", page, {0, -3.3f, 0}, "", 0.2f, kSoft, order + 1);
}

// Call it after AutoSpin and WinPresentation have been added to the camera: each is looked up once
// here, and one that is absent simply gets no sound.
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
  // The win lines have their own source beside the auto-spin one, so each keeps its own volume and
  // neither has to share a clip slot.
  GameObject* lines = GameObject::Create("WinLineSound", machine);
  auto* lineSource = lines->AddComponent<AudioSource>();
  lineSource->volume = 0.5f;
  if (auto* w = cam->GetComponent<WinPresentation>()) {
    w->sound = lineSource;
    w->lineClip = art::WinLineClip();
  }
}

}  // namespace zen
