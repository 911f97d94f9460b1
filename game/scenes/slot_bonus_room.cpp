// The slot scene's bonus pieces.
//
// Chest room layout (world units from kBonusRoomOrigin; the bonus camera
// shows x -4.69 .. 4.69, y -8 .. 8 like the slot camera):
//   y 5.6 .. 7.1     the "PICK A CHEST" banner (in the room's picture)
//   y 2.2, -1.8      two shelves of three chests at x -2.9, 0, 2.9
//   y -4.6           picks left and the win so far, during the picks
//   y -5.2           the result panel with its COLLECT button, at the end
#include "game/scenes/world_build.h"
#include "game/scenes/slot_bonus_room.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animation.h"
#include "game/art/slot_art.h"
#include "game/slots/machine_config.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

// Shared by the closed and the open picture, so a chest keeps its size when its sprite is swapped.
constexpr Vec2 kChestSize{2.4f, 2.25f};
constexpr float kChestRows[2] = {2.2f, -1.8f};
constexpr float kChestColumns[3] = {-2.9f, 0, 2.9f};
constexpr int kRoomOrder = 0;
// Within the room the selector draws at 19 and the piles at 18, both behind the chests, while the
// result panel starts at 50 to cover them all.
constexpr int kChestOrder = 20;
constexpr int kRoomTextOrder = 40;

const Color kGold = Color::FromBytes(255, 214, 110);

// Fills in the room's half of the parts. Everything except the camera hangs under the room object,
// so positions below are relative to the room and the whole set moves with it.
void BuildChestRoom(BonusSceneParts& p) {
  GameObject* camObject = GameObject::Create("BonusCamera");
  camObject->transform.localPosition = kBonusRoomOrigin + Vec3{0, 0, -10};
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  // This is half the height: 16 units tall, and with the aspect 0.5859375 set below 9.375 wide,
  // which gives the x range of -4.69 to 4.69.
  cam->orthographicSize = 8;
  // Behind the slot camera, which draws over it without clearing: while the
  // machine fades out, the room shows through.
  cam->depth = -1;
  cam->backgroundColor = Color::FromBytes(18, 6, 32);
  cam->SetAspect(0.5859375f);
  camObject->AddComponent<AudioSource>();  // the chest sound
  p.camera = cam;

  // At 9.6 x 16.4 the picture is slightly larger than the 9.375 x 16 view, so no strip of
  // background colour shows at the edges once the scale is back at 1.
  GameObject* room = MakeWorldSprite("BonusRoom", nullptr, kBonusRoomOrigin + Vec3{0, 0, 2}, art::SlotSprite("bonus_room", {9.6f, 16.4f}),
                            kRoomOrder);
  auto* anim = room->AddComponent<Animation>();
  anim->playAutomatically = false;
  // Fades in while settling from 1.08 times its size to full size. Neither this clip nor the
  // closing one starts by itself; whoever runs the bonus plays them by name.
  anim->AddClip(AnimationClip::Fade("BonusStart", 0, 1, 0.45f, Ease::OutQuad)
                    .With({AnimProperty::Scale, Vec3{1.08f, 1.08f, 1}, Vec3::One()}));
  anim->AddClip(AnimationClip::Fade("BonusEnd", 1, 0, 0.6f));
  room->AddComponent<AudioSource>()->group = AudioGroup::Music;  // the bonus music
  p.room = room;

  // Goes through the upper shelf from left to right, then the lower one. The name uses the count
  // before the push, so the chests run from "Chest 1" to "Chest 6" and chests[i] is "Chest i+1".
  for (float y : kChestRows) {
    for (float x : kChestColumns) {
      const std::string name = "Chest " + std::to_string(p.chests.size() + 1);
      GameObject* chest = MakeWorldSprite(name.c_str(), room, {x, y, -0.5f}, art::SlotSprite("bonus_chest_closed", kChestSize),
                                 kChestOrder);
      chest->tag = "Item";
      chest->AddComponent<BoxCollider>();
      chest->AddComponent<BonusObjectValue>();
      auto* pop = chest->AddComponent<Animation>();
      pop->playAutomatically = false;
      pop->AddClip(AnimationClip::Scale("ChestOpen", {1.25f, 1.25f, 1}, Vec3::One(), 0.35f, Ease::OutBack));
      // Picture and collider start off separately while the object stays active, so a chest is
      // neither drawn nor hit until both are enabled.
      chest->GetComponent<SpriteRenderer>()->enabled = false;
      chest->GetComponent<BoxCollider>()->enabled = false;
      // Stands 0.35 lower than its chest and two orders behind it, so that a chest still drawn
      // covers the pile.
      GameObject* pile = MakeWorldSprite("PrizePile", room, {x, y - 0.35f, -0.45f}, art::SlotSprite("coin_pile", {2.2f, 1.5f}),
                                     kChestOrder - 2);
      pile->GetComponent<SpriteRenderer>()->enabled = false;
      // Each pile watches its own chest's renderer, so nothing has to tell the piles when the
      // prizes are revealed.
      pile->AddComponentWith<ChestPrizePile>([&](ChestPrizePile& c) {
        c.chest = chest->GetComponent<SpriteRenderer>();
        c.pile = pile->GetComponent<SpriteRenderer>();
        c.openChest = art::SlotSprite("bonus_chest_open", kChestSize);
      });
      p.chests.push_back(chest);
    }
  }

  // Starts at the first chest. It is 3.0 x 2.8 behind a chest of 2.4 x 2.25, so a rim of about 0.3
  // stays visible around the chest.
  GameObject* selector = MakeWorldSprite("ChestSelector", room, {kChestColumns[0], kChestRows[0], -0.4f},
                                art::SlotSprite("chest_select", {3.0f, 2.8f}), kChestOrder - 1);
  auto* glow = selector->AddComponent<Animation>();
  glow->AddClip(AnimationClip::Pulse("pulse", 0.06f, 0.8f));
  glow->clip = "pulse";
  selector->SetActive(false);
  p.selector = selector;

  GameObject* picks = MakeWorldSprite("PicksLeft", room, {0, -4.7f, -0.5f}, art::SlotSprite("picks_plate", {8.2f, 2.0f}),
                             kChestOrder);
  MakeOutlinedLabel("Caption", picks, {-2.0f, 0.38f, -0.1f}, "PICKS LEFT", 0.26f, kGold, kRoomTextOrder);
  // The figures here and in the win label are only starting texts; both labels are handed out in
  // the parts so the machine can rewrite them.
  p.picksText = MakeOutlinedLabel("Picks", picks, {-2.0f, -0.18f, -0.1f}, "3", 0.62f, Color::White(), kRoomTextOrder);
  MakeOutlinedLabel("WinCaption", picks, {2.0f, 0.38f, -0.1f}, "BONUS WIN", 0.26f, kGold, kRoomTextOrder);
  p.winText = MakeOutlinedLabel("Win", picks, {2.0f, -0.18f, -0.1f}, "0", 0.56f, Color::White(), kRoomTextOrder);
  picks->SetActive(false);
  p.picksDisplay = picks;

  // Sorted 30 above the chests, with its button at 51 and its text at 70, so that it covers the
  // chests and the picks plate at the end.
  GameObject* result = MakeWorldSprite("BonusResult", room, {0, -5.0f, -1}, art::SlotSprite("bonus_result", {8.2f, 4.7f}),
                              kChestOrder + 30);
  auto* open = result->AddComponent<Animation>();
  open->AddClip(AnimationClip::PanelOpen());
  open->clip = "open";
  p.resultText = MakeOutlinedLabel("Score", result, {0, 0.65f, -0.1f}, "", 0.6f, Color::FromBytes(255, 236, 150), kRoomTextOrder + 30);
  GameObject* button = MakeWorldSprite("CollectButton", result, {0, -1.05f, -0.1f},
                              art::SlotSprite("button_collect_win_up", {3.8f, 1.2f}), kChestOrder + 31);
  button->AddComponent<BoxCollider>();
  result->SetActive(false);
  p.result = result;
  p.resultButton = button;
}

}  // namespace

// Works out the pile's state each frame from the chest alone: it shows when the chest's renderer
// is off and its BonusObjectValue says to display the value. A chest that is still drawn hides its
// pile.
void ChestPrizePile::LateUpdate() {
  SpriteRenderer* c = chest.get();
  SpriteRenderer* p = pile.get();
  // With either renderer gone the pile is left as it was.
  if (!c || !p) return;
  const auto* value = c->gameObject->GetComponent<BonusObjectValue>();
  const bool shown = !c->enabled && value && value->displayValue;
  p->enabled = shown;
  if (!shown) return;
  // A disabled renderer still holds its last sprite, which is how a vanished chest tells whether
  // it was opened. This needs the machine's openChest to compare equal to this one, so both ask
  // for the same picture name and size.
  const bool opened = c->sprite == openChest;
  p->color = opened ? Color::White() : Color(0.55f, 0.5f, 0.6f, 0.55f);
}

// Makes the objects in their hidden starting state and returns references to them; nothing reaches
// the machine until AttachBonusSceneParts. Title and offer have no parent, while the free-spin
// display hangs under the machine, which is why the fade lists must leave it out.
BonusSceneParts BuildBonusSceneParts(GameObject* machine) {
  BonusSceneParts p;
  BuildChestRoom(p);

  // Over the reels, seen by the slot camera during the intro.
  GameObject* title = MakeWorldSprite("BonusTitle", nullptr, {0, -1.1f, -1.2f}, art::SlotSprite("bonus_title", {8.2f, 3.0f}),
                             kBigWinSortingOrder + 20);
  auto* show = title->AddComponent<Animation>();
  show->playAutomatically = false;
  show->AddClip(AnimationClip::Scale("ShowBonusWord", {0.2f, 0.2f, 1}, Vec3::One(), 0.6f, Ease::OutBack));
  title->SetActive(false);
  p.title = title;

  // The free bonus offer after 30 spins.
  GameObject* offer = MakeWorldSprite("FreeBonusPanel", nullptr, {0, -1.1f, -3}, art::SlotSprite("bonus_offer", {8.2f, 4.7f}),
                             kPanelSortingOrder);
  GameObject* dim = MakeWorldSprite("Dim", offer, {0, 1.1f, 0.5f}, art::SlotSprite("dim", {0.1f, 0.1f}), kPanelSortingOrder - 1);
  // The picture is 0.1 x 0.1, so this makes it 10 x 17 units, larger than the 9.375 x 16 view. Its
  // local y of 1.1 cancels the panel's -1.1 and centres it on the screen.
  dim->transform.localScale = {100, 170, 1};
  MakeOutlinedLabel("Line1", offer, {0, 0.85f, -0.1f}, "30 SPINS PLAYED!", 0.42f, Color::FromBytes(255, 236, 150),
       kPanelSortingOrder + 2);
  MakeOutlinedLabel("Line2", offer, {0, 0.3f, -0.1f}, "A BONUS GAME IS ON THE HOUSE", 0.26f, Color::White(), kPanelSortingOrder + 2);
  GameObject* play = MakeWorldSprite("PlayBonusButton", offer, {0, -1.05f, -0.1f},
                            art::SlotSprite("button_play_bonus_up", {3.8f, 1.2f}), kPanelSortingOrder + 1);
  play->AddComponent<BoxCollider>();
  // The offer has a closing clip as well as an opening one, so it uses an Animator with both panel
  // clips, where the result panel has a plain Animation that only opens.
  auto* animator = offer->AddComponent<Animator>();
  animator->AddClip(AnimationClip::PanelOpen());
  animator->AddClip(AnimationClip::PanelClose());
  animator->UsePanelClips();
  offer->SetActive(false);
  p.offerPanel = offer;
  p.offerButton = play;

  // The free-spin display on the marquee, above the reel window.
  GameObject* spins = MakeWorldSprite("FreeSpins", machine, {0, 2.95f, -0.5f}, art::SlotSprite("free_spins_plate", {4.8f, 1.16f}),
                             kControlSortingOrder + 5);
  MakeOutlinedLabel("Caption", spins, {-0.6f, 0.0f, -0.1f}, "FREE SPINS", 0.42f, Color::White(), kDisplaySortingOrder + 5);
  p.freeSpinsCount = MakeOutlinedLabel("Count", spins, {1.53f, -0.02f, -0.1f}, "0", 0.5f, Color::FromBytes(255, 236, 150),
                          kDisplaySortingOrder + 5);
  auto* pulse = spins->AddComponent<Animation>();
  pulse->AddClip(AnimationClip::Pulse("pulse", 0.04f, 0.9f));
  pulse->clip = "pulse";
  spins->SetActive(false);
  p.freeSpins = spins;
  return p;
}

// Call it once, after all the machine's own pictures and labels are built: the fade lists are
// gathered from what hangs under the machine at this moment, and a second call would append
// chests, pictures and labels again.
void AttachBonusSceneParts(VegasSlots& v, const BonusSceneParts& p, GameObject* machine) {
  v.bonusInfo.bonusText = p.title;
  v.bonusInfo.bonusBackground = p.room;
  v.bonusInfo.bonusInfoParent = p.picksDisplay;
  v.bonusInfo.bonusAmountText = p.picksText;
  v.bonusInfo.bonusCamera = p.camera;
  // Keeps the build order, so item i is p.chests[i], each with a starting value of 0.
  for (const Ref<GameObject>& chest : p.chests) v.bonusInfo.bonusItemInfo.push_back({chest, 0});
  v.openChest = art::SlotSprite("bonus_chest_open", kChestSize);
  v.closedChest = art::SlotSprite("bonus_chest_closed", kChestSize);
  v.endTextForChary = p.result;
  v.CharyScoreText = p.resultText;
  v.charyBackButton = p.resultButton;
  v.chestSelector = p.selector;
  v.bonusWinText = p.winText;
  v.BonusSpinPanel = p.offerPanel;
  v.bonusSpinButton = p.offerButton;
  v.scatterObject = p.freeSpins;
  v.scatterCountObject = p.freeSpinsCount;
  // Everything the machine draws fades while the pick bonus runs, except
  // the free-spin display, which the bonus hides itself.
  for (SpriteRenderer* r : machine->GetComponentsInChildren<SpriteRenderer>(true)) {
    if (r->gameObject->transform.IsChildOf(p.freeSpins->transform)) continue;
    v.bonusInfo.fadeObjects.push_back(r);
  }
  // Labels go into a list of their own on the machine, since fadeObjects takes the sprite
  // renderers. The free-spin labels are skipped for the same reason as its pictures.
  for (TextLabel* t : machine->GetComponentsInChildren<TextLabel>(true)) {
    if (t->gameObject->transform.IsChildOf(p.freeSpins->transform)) continue;
    v.fadeLabels.push_back(t);
  }
}

}  // namespace zen
