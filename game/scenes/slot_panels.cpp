// The slot scene's panels.
//
// Layout (world units; panels stand in front of the machine at z -3):
//   dialogs     8.2 x 5.6 centred on the reel window, title in the banner,
//               message lines in the middle, one to three buttons below
//   boost panel 8.6 x 10.4: four rows (double payout, more bonus, more
//               scatter, triple payout), each with its button, and CLOSE
//   marquee     the running boosts' plates at y 5.45; the collect-bonus
//               countdown where its button shows when the bonus is ready
#include "game/scenes/world_build.h"
#include "game/scenes/slot_panels.h"
#include "game/scenes/main_slot_scene.h"

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/animation.h"
#include "game/art/slot_art.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

// The drawing order of the panel being built. Several panels can be up at
// once; each has its own band, the one the back key closes first in front.
int gBase = kPanelSortingOrder;
enum PanelBand { kQuitBand = 260, kNoInternetBand = 270, kOutOfMoneyBand = 280, kBoostBand = 310, kRateUsBand = 320,
                 kDoubleWinBand = 330, kReminderBand = 340 };
static_assert(kOutOfMoneyBand < kMenuPanelBand && kInfoPanelBand < kBoostBand);

const Color kGold = Color::FromBytes(255, 214, 110);
const Color kSoft = Color::FromBytes(230, 215, 255);

struct ButtonSpec {
  const char* label;
  const char* action;
  const char* colour;  // button_pill_<colour>
};

// The pill pictures are drawn 3.8 x 1.2; a button of another size scales
// its picture, and its label stands beside it, unscaled.
constexpr Vec2 kPillSize{3.8f, 1.2f};

GameObject* PillButton(GameObject* parent, Vec3 at, Vec2 size, const ButtonSpec& b, int order) {
  GameObject* g = MakeWorldSprite(b.action, parent, at, art::SlotSprite(std::string("button_pill_") + b.colour, kPillSize), order);
  g->transform.localScale = {size.x / kPillSize.x, size.y / kPillSize.y, 1};
  g->AddComponent<BoxCollider>();
  g->AddComponent<PanelButton>()->action = b.action;
  MakeOutlinedLabel("Label", parent, at + Vec3{0, 0.02f, -0.05f}, b.label, size.y * 0.4f, Color::White(), order + 1);
  return g;
}

// A panel: darkened screen behind, the framed plate, its title in the banner,
// and the opening and closing animations.
GameObject* Panel(const char* name, const char* art, Vec2 size, const char* title) {
  GameObject* panel = MakeWorldSprite(name, nullptr, {0, -1.1f, -3}, art::SlotSprite(art, size), gBase);
  GameObject* dim = MakeWorldSprite("Dim", panel, {0, 1.1f, 0.5f}, art::SlotSprite("dim", {0.1f, 0.1f}), gBase - 1);
  dim->transform.localScale = {100, 170, 1};
  const float bannerY = size.y / 2 - 0.55f;  // the banner's middle, 0.55 below the top
  MakeOutlinedLabel("Title", panel, {0, bannerY, -0.1f}, title, 0.46f, Color::FromBytes(255, 242, 184), gBase + 2);
  auto* animator = panel->AddComponent<Animator>();
  animator->AddClip(AnimationClip::PanelOpen());
  animator->AddClip(AnimationClip::PanelClose());
  animator->UsePanelClips();
  panel->SetActive(false);
  return panel;
}

struct Dialog {
  GameObject* panel;
  std::vector<TextLabel*> lines;
};

Dialog MakeDialog(const char* name, const char* title, const std::vector<std::string>& lines,
                  const std::vector<ButtonSpec>& buttons) {
  Dialog d{Panel(name, "panel_dialog", {8.2f, 5.6f}, title), {}};
  float y = 1.0f;
  for (size_t i = 0; i < lines.size(); ++i) {
    d.lines.push_back(MakeOutlinedLabel("Line", d.panel, {0, y, -0.1f}, lines[i], i == 0 ? 0.36f : 0.26f,
                            i == 0 ? kGold : Color::White(), gBase + 2));
    y -= i == 0 ? 0.6f : 0.45f;
  }
  const float width = buttons.size() >= 3 ? 2.35f : 3.3f;
  const float gap = width + 0.2f;
  float x = -gap * static_cast<float>(buttons.size() - 1) / 2;
  for (const ButtonSpec& b : buttons) {
    PillButton(d.panel, {x, -1.55f, -0.1f}, {width, 0.95f}, b, gBase + 1);
    x += gap;
  }
  return d;
}

// A plate on the marquee with a caption and a countdown.
GameObject* Indicator(GameObject* machine, const char* name, Vec3 at, const char* caption, Color colour,
                      Ref<TextLabel>* timer) {
  GameObject* g = MakeWorldSprite(name, machine, at, art::SlotSprite("boost_plate", {2.85f, 0.62f}), kControlSortingOrder + 6);
  MakeOutlinedLabel("Caption", g, {-0.55f, 0, -0.05f}, caption, 0.26f, colour, kDisplaySortingOrder + 6);
  *timer = MakeOutlinedLabel("Timer", g, {0.85f, 0, -0.05f}, "00:00", 0.3f, Color::White(), kDisplaySortingOrder + 6);
  g->SetActive(false);
  return g;
}

}  // namespace

GameObject* MakePanel(const char* name, const char* art, Vec2 size, const char* title, int band) {
  gBase = band;
  return Panel(name, art, size, title);
}

GameObject* MakePillButton(GameObject* parent, Vec3 at, Vec2 size, const char* label, const char* action,
                           const char* colour, int order) {
  return PillButton(parent, at, size, {label, action, colour}, order);
}

SlotPanels BuildSlotPanels(GameObject* machine) {
  SlotPanels p;
  gBase = kQuitBand;
  p.quit = MakeDialog("QuitPanel", "QUIT", {"LEAVE THE CASINO?", "YOUR COINS AND BOOSTS ARE KEPT"},
                      {{"YES", "YesQuit", "orange"}, {"NO", "NoQuit", "green"}})
               .panel;
  gBase = kOutOfMoneyBand;
  Dialog money = MakeDialog("OutOfMoneyPanel", "FREE COINS", {"YOU ARE OUT OF COINS", "TAKE 1000 FREE COINS AND PLAY ON"},
                            {{"GET 1000", "GetCoin", "green"}, {"LATER", "HideOutOfMoney", "grey"}});
  p.outOfMoney = money.panel;
  p.outOfMoneyText = money.lines[0];
  gBase = kDoubleWinBand;
  p.doubleWin = MakeDialog("DoubleWinPanel", "DOUBLE PAYOUT", {"ALL WINS x2 FOR 5 MINUTES", "WATCH A SHORT VIDEO TO START"},
                           {{"WATCH", "watchnow", "green"}, {"NOT NOW", "notnow", "grey"}, {"NEVER", "dontofferagain", "pink"}})
                    .panel;
  gBase = kRateUsBand;
  p.rateUs = MakeDialog("RateUsPanel", "RATE US", {"ENJOYING ZENVARRA?", "TELL US WITH A RATING IN THE STORE"},
                        {{"RATE NOW", "rateuson", "orange"}, {"LATER", "rateusoff", "grey"}})
                 .panel;
  gBase = kNoInternetBand;
  p.noInternet = MakeDialog("NoInternetPanel", "NO CONNECTION", {"NO INTERNET CONNECTION", "CONNECT AND TRY AGAIN"},
                            {{"OK", "CloseInternetPanel", "blue"}})
                     .panel;

  // The play-time reminder, in front of everything, with a soft chime.
  gBase = kReminderBand;
  Dialog reminder = MakeDialog("PlayReminderPanel", "TIME CHECK",
                               {"YOU HAVE PLAYED FOR 1 HOUR", "BALANCE 500 \u2192 500 (NO CHANGE)", "TAKE A BREAK, OR PLAY ON"},
                               {{"KEEP PLAYING", "KeepPlaying", "green"}, {"QUIT", "ReminderQuit", "orange"}});
  p.playReminder = reminder.panel;
  p.reminderTime = reminder.lines[0];
  p.reminderBalance = reminder.lines[1];
  auto* chime = reminder.panel->AddComponent<AudioSource>();
  chime->clip = art::ReminderClip();
  chime->volume = 0.7f;
  reminder.panel->AddComponent<PlayOnShow>();

  // The boost panel.
  const Vec2 size{8.6f, 10.4f};
  gBase = kBoostBand;
  GameObject* boost = Panel("BoostPanel", "panel_tall", size, "BOOSTS");
  struct Row {
    const char* title;
    const char* caption;
    ButtonSpec button;
  };
  const Row rows[] = {
      {"DOUBLE PAYOUT", "EVERY WIN x2 FOR 5 MINUTES", {"START", "Doublepayout", "green"}},
      {"MORE BONUS", "MORE CHESTS FOR 2 MINUTES", {"START", "Morebonus", "orange"}},
      {"MORE SCATTER", "MORE SCATTERS FOR 2 MINUTES", {"START", "MoreScater", "blue"}},
      {"TRIPLE PAYOUT", "EVERY WIN x3 FOR 1 MINUTE", {"USE", "TriplexButton", "pink"}},
  };
  float y = 2.95f;
  for (const Row& r : rows) {
    GameObject* row = MakeWorldSprite("Row", boost, {0, y, -0.05f}, art::SlotSprite("boost_row", {7.8f, 1.7f}), gBase + 1);
    const bool triple = std::string_view(r.button.action) == "TriplexButton";
    MakeOutlinedLabel("Title", row, {-1.2f, 0.3f, -0.05f}, r.title, 0.38f, kGold, gBase + 3);
    MakeOutlinedLabel("Caption", row, {-1.2f, -0.3f, -0.05f}, r.caption, 0.22f, kSoft, gBase + 3);
    GameObject* button =
        PillButton(row, {2.5f, triple ? 0.15f : 0, -0.1f}, {2.3f, 0.9f}, r.button, gBase + 2);
    if (triple) {
      // The triple boosts held; one is earned with every level.
      p.tripleButton = button;
      p.tripleImage = button->GetComponent<SpriteRenderer>();
      MakeOutlinedLabel("HeldCaption", row, {2.25f, -0.58f, -0.05f}, "HELD", 0.2f, kSoft, gBase + 3);
      p.tripleCount = MakeOutlinedLabel("Held", row, {2.85f, -0.58f, -0.05f}, "0", 0.24f, Color::White(), gBase + 3);
    }
    y -= 1.85f;
  }
  PillButton(boost, {0, -4.3f, -0.1f}, {3.0f, 0.9f}, {"CLOSE", "quitboostpanel", "grey"}, gBase + 1);
  p.boost = boost;

  // The running boosts on the marquee.
  p.doubleIndicator = Indicator(machine, "DoubleWinIndicator", {-3.0f, 5.45f, -0.5f}, "x2 WINS",
                                Color::FromBytes(140, 255, 150), &p.doubleTimer);
  p.tripleIndicator = Indicator(machine, "TripleWinIndicator", {0, 5.45f, -0.5f}, "x3 WINS",
                                Color::FromBytes(255, 140, 230), &p.tripleTimer);
  p.bonusIndicator = Indicator(machine, "MoreBonusIndicator", {3.0f, 5.45f, -0.5f}, "BONUS+", kGold, &p.bonusTimer);
  // Where the collect-bonus button shows once the bonus is ready.
  p.collectCountdown = MakeWorldSprite("CollectCountdown", machine, {3.25f, 2.15f, 0.1f}, art::SlotSprite("collect_plate", {1.8f, 0.8f}),
                               kControlSortingOrder);
  MakeOutlinedLabel("Caption", p.collectCountdown.get(), {0, 0.18f, -0.05f}, "BONUS IN", 0.17f, kGold, kDisplaySortingOrder);
  p.collectTimer = MakeOutlinedLabel("Timer", p.collectCountdown.get(), {0, -0.12f, -0.05f}, "3:00:00", 0.26f, Color::White(),
                         kDisplaySortingOrder);
  return p;
}

void AttachSlotPanels(VegasSlots& v, const SlotPanels& p) {
  v.QuitPanel = p.quit;
  v.isOutofMoney = p.outOfMoney;
  v.outOfMoneyText = p.outOfMoneyText;
  v.DoubleWinPanel = p.doubleWin;
  v.RateUsPanel = p.rateUs;
  v.NoInternetPanel = p.noInternet;
  v.boostPanel = p.boost;
  v.doubleWinIdicator = p.doubleIndicator;
  v.tripleWinIdicator = p.tripleIndicator;
  v.bonusTimerObject = p.bonusIndicator;
  v.doubleWinTimerText = p.doubleTimer;
  v.TripleTimerText = p.tripleTimer;
  v.bonusTimerText = p.bonusTimer;
  v.TripleXButton = p.tripleButton;
  v.TripleX = p.tripleButton;
  v.TripleButtonImage = p.tripleImage;
  v.TriplexTimer = {art::SlotSprite("button_pill_pink", kPillSize), art::SlotSprite("button_pill_grey", kPillSize)};
  v.TripleBrText = p.tripleCount;
  v.collectCountdownText = p.collectTimer;
  v.PlayReminderPanel = p.playReminder;
  v.reminderTimeText = p.reminderTime;
  v.reminderBalanceText = p.reminderBalance;
}

}  // namespace zen
