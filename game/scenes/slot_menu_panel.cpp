// The slot scene's menu and information panel.
//
// Layout (world units; both panels stand in front of the machine at z -3):
//   MENU button  1.1 round, right of the spin button (x 3.95, y -6.95)
//   menu         8.6 x 10.4; its rows share the space between the banner
//                and CLOSE, evenly, at most 1.5 apart
//   information  8.8 x 13.2; one page at a time between the banner and the
//                arrows, "n / N" between the arrows, CLOSE below
#include "game/scenes/slot_menu_panel.h"

#include "game/profile/sound_settings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/run/platform.h"
#include "game/art/slot_art.h"
#include "game/effects/click_sounds.h"
#include "game/scenes/slot_comforts.h"
#include "game/scenes/slot_panels.h"
#include "game/scenes/world_build.h"
#include "game/slots/machine_config.h"
#include "game/slots/pay_rules.h"
#include "game/slots/play_settings.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

const Color kGold = Color::FromBytes(255, 214, 110);
const Color kSoft = Color::FromBytes(230, 215, 255);
// The size at which pill pictures are requested. ControlPill scales from it, so changing it leaves
// the pills' final size alone.
constexpr Vec2 kPillSize{3.8f, 1.2f};
constexpr Vec2 kSymbolSize{1.9f, 1.6f};

// Makes an outlined label whose position is its left edge, so texts of different lengths line up
// in a column.
TextLabel* LeftLabel(const std::string& name, GameObject* parent, Vec3 at, const std::string& text, float size, Color c,
                     int order) {
  TextLabel* t = MakeOutlinedLabel(name, parent, at, text, size, c, order);
  t->anchor = TextAnchor::MiddleLeft;
  return t;
}

// Gives a panel its own source with the click sound loaded, for the panel's component to play.
AudioSource* ClickSource(GameObject* panel) {
  auto* s = panel->AddComponent<AudioSource>();
  s->clip = Resources::Load<AudioClip>("Sounds/click");
  s->volume = 0.7f;
  return s;
}

// A pill of `size` that calls `press`; its label stands beside it, unscaled.
GameObject* ControlPill(GameObject* parent, Vec3 at, Vec2 size, const char* colour, const std::string& label, int order,
                        std::function<void(Vec3)> press) {
  GameObject* g = MakeWorldSprite("Pill", parent, at, art::SlotSprite(std::string("button_pill_") + colour, kPillSize), order);
  // Scales the shared picture to the wanted size: a pill of 1.9 x 0.8 gets 0.5 across and about
  // 0.67 up. The label hangs on the parent instead, as this uneven scale would distort it.
  g->transform.localScale = {size.x / kPillSize.x, size.y / kPillSize.y, 1};
  g->AddComponent<BoxCollider>();
  g->AddComponent<PanelControl>()->onPress = std::move(press);
  MakeOutlinedLabel("Label", parent, at + Vec3{0, 0.02f, -0.05f}, label, size.y * 0.4f, Color::White(), order + 1);
  return g;
}

// A collider over the whole plate, just behind its controls: a press on the
// plate stops there instead of reaching a machine button hidden behind it.
void CatchPresses(GameObject* panel, Vec2 size) {
  panel->AddComponentWith<BoxCollider>([size](BoxCollider& c) {
    // A thin slab from z 0.04 to 0.06. The controls sit at negative z, nearer the camera, so they
    // are reached before it.
    c.size = Vec3{size.x, size.y, 0.02f};
    c.center = Vec3{0, 0, 0.05f};
  });
}

// ---- the menu ---------------------------------------------------------------------------

}  // namespace

// Turns the list of rows into objects and wires each control to the SlotMenu component by row
// index. It also stores the panel in the machine, so building a second menu would replace the
// first one there.
GameObject* BuildSlotMenuPanel(VegasSlots& machine, const MenuRows& menuRows) {
  const int base = kMenuPanelBand;
  GameObject* panel = MakePanel("MenuPanel", "panel_tall", {8.6f, 10.4f}, "MENU", base);
  CatchPresses(panel, {8.6f, 10.4f});
  auto* menu = panel->AddComponent<SlotMenu>();
  menu->machine = &machine;
  menu->rows = menuRows.rows();
  menu->switchOn = art::SlotSprite("switch_on", {1.5f, 0.74f});
  menu->switchOff = art::SlotSprite("switch_off", {1.5f, 0.74f});
  menu->click = ClickSource(panel);

  // At least 1, so that an empty list does not divide by zero below.
  const int n = std::max<int>(1, static_cast<int>(menu->rows.size()));
  // Up to four rows stand 1.5 apart; more share 7.3 units. The eight rows of SlotMenuRows get
  // 0.9125 each.
  const float pitch = std::min(1.5f, 7.3f / static_cast<float>(n));
  // Leaves a gap of 0.18 between neighbours: eight rows are 0.7325 high.
  const float rowHeight = pitch - 0.18f;
  // Centres the block of rows on y 0.15. With eight rows the first stands at about 3.34 and the
  // last at about -3.04.
  const float top = 0.15f + pitch * static_cast<float>(n - 1) / 2;
  for (size_t i = 0; i < menu->rows.size(); ++i) {
    const MenuRow& r = menu->rows[i];
    const int index = static_cast<int>(i);
    SlotMenu::RowView view;
    GameObject* row = GameObject::Create("MenuRow " + r.label, panel);
    // The object's name, made from the label, matters too: BuildSlotMenu finds the sound row by
    // it.
    row->transform.localPosition = {0, top - pitch * static_cast<float>(i), -0.05f};
    view.row = row;
    GameObject* band = MakeWorldSprite("Band", row, {0, 0, 0.02f}, art::SlotSprite("menu_row", {7.8f, 1.1f}), base + 1);
    // The band picture is 1.1 high, so dividing by that gives exactly rowHeight.
    band->transform.localScale = {1, rowHeight / 1.1f, 1};
    band->AddComponent<BoxCollider>();
    auto* bandControl = band->AddComponent<PanelControl>();
    // The text shrinks with the row, to about 0.26 for eight rows, and stops growing at 0.36.
    LeftLabel("Label", row, {-3.5f, 0, -0.05f}, r.label, std::min(0.36f, rowHeight * 0.36f), kGold, base + 3);
    // The handlers below keep this plain pointer and the row's index. The menu component sits on
    // the panel that is the parent of all the rows, and the index must keep matching its row, so
    // rows are not to be reordered after this.
    SlotMenu* m = menu;
    // Each kind makes its own control and fills in only the parts of the view it has; the others
    // stay at their defaults.
    switch (r.kind) {
      case MenuRow::Kind::Switch: {
        // Band and switch picture do the same. The picture lies in front with a collider of its
        // own, so it needs its own handler to answer a press.
        bandControl->onPress = [m, index](Vec3) { m->Press(index); };
        GameObject* sw = MakeWorldSprite("Switch", row, {2.9f, 0, -0.1f}, menu->switchOn, base + 2);
        sw->AddComponent<BoxCollider>();
        sw->AddComponent<PanelControl>()->onPress = [m, index](Vec3) { m->Press(index); };
        view.switchImage = sw->GetComponent<SpriteRenderer>();
        view.valueText = MakeOutlinedLabel("Value", row, {1.55f, 0, -0.05f}, "ON", 0.3f, Color::White(), base + 3);
        break;
      }
      case MenuRow::Kind::Slider: {
        // A press on the band beside the track only selects the row, so the volume does not jump
        // when the player touches the label.
        bandControl->onPress = [m, index](Vec3) { m->Select(index); };
        constexpr float kTrack = 3.0f;
        const float centre = 0.9f;
        GameObject* track = MakeWorldSprite("Track", row, {centre, 0, -0.1f}, art::SlotSprite("slider_track", {kTrack, 0.3f}), base + 2);
        // The track's collider is taller than the picture, for fingers.
        track->AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = Vec3{kTrack, 0.7f, 0.2f}; });
        auto* control = track->AddComponent<PanelControl>();
        GameObject* t = track;
        // Turns a world point into a share of the track: local x -1.5 gives 0, the middle 0.5 and
        // 1.5 gives 1. The track itself is not scaled, so its local units match kTrack. A point
        // beyond an end gives a value outside 0 to 1, which is passed on as it is.
        auto set = [m, index, t](Vec3 world) {
          m->Select(index);
          m->SetSlider(index, t->transform.InverseTransformPoint(world).x / kTrack + 0.5f);
        };
        // Marks the control as held, then sets the value at once, so a single tap on the track
        // moves the slider without any drag.
        control->onPress = [set, control](Vec3 world) {
          control->held = true;
          set(world);
        };
        control->onDrag = set;
        // Fill and knob both start at the middle. The view also gets the track's left end, -0.6,
        // and its width, 3, so they can be placed from the slider's value.
        view.fill = MakeWorldSprite("Fill", row, {centre, 0, -0.12f}, art::SlotSprite("slider_fill", {kTrack, 0.3f}), base + 3);
        view.knob = MakeWorldSprite("Knob", row, {centre, 0, -0.15f}, art::SlotSprite("slider_knob", {0.64f, 0.64f}), base + 4);
        view.trackLeft = centre - kTrack / 2;
        view.trackWidth = kTrack;
        view.valueText = MakeOutlinedLabel("Value", row, {3.25f, 0, -0.05f}, "0%", 0.26f, Color::White(), base + 3);
        break;
      }
      case MenuRow::Kind::Choice: {
        bandControl->onPress = [m, index](Vec3) { m->Press(index); };
        // The pill carries the value; its own label stays empty.
        ControlPill(row, {2.75f, 0, -0.1f}, {1.9f, std::min(0.8f, rowHeight * 0.8f)}, "blue", "", base + 2,
                    [m, index](Vec3) { m->Press(index); });
        // A label of the view's own, in front of the pill at order base + 4, so the text can
        // change with the choice.
        view.valueText = MakeOutlinedLabel("Value", row, {2.75f, 0.02f, -0.15f}, "", std::min(0.3f, rowHeight * 0.3f),
                                           Color::White(), base + 4);
        break;
      }
      case MenuRow::Kind::Button: {
        // A button row has no value to show, so its view keeps no label; the pill always reads
        // OPEN.
        bandControl->onPress = [m, index](Vec3) { m->Press(index); };
        ControlPill(row, {2.75f, 0, -0.1f}, {1.9f, std::min(0.8f, rowHeight * 0.8f)}, "blue", "OPEN", base + 2,
                    [m, index](Vec3) { m->Press(index); });
        break;
      }
    }
    // Pushed once per row in the same order, so views[i] goes with rows[i]; the index in the
    // handlers relies on that.
    menu->views.push_back(view);
  }
  // Starts on the first row and gets the bands' vertical scale. Its picture is 1.3 high against
  // their 1.1, so it stands out a little above and below the row at any row height.
  GameObject* selector = MakeWorldSprite("Selector", panel, {0, top, -0.2f}, art::SlotSprite("menu_select", {8.0f, 1.3f}), base + 5);
  selector->transform.localScale = {1, rowHeight / 1.1f, 1};
  menu->selector = selector;
  MakePillButton(panel, {0, -4.3f, -0.1f}, {3.0f, 0.9f}, "CLOSE", "MenuQuit", "grey", base + 1);
  machine.MenuPanel = panel;
  return panel;
}

namespace {

// ---- the information panel ------------------------------------------------------------

struct PageContext {
  // What a page builder needs. Icons and configuration are references that serve only while the
  // page is built; no builder keeps them.
  GameObject* page;
  const std::vector<IconInfo>& icons;
  const MachineConfig& config;
  int order;
};

// Gives no sprite for an index outside the table, so a machine with fewer symbols does not read
// past the end.
SpritePtr Icon(const PageContext& c, int id) {
  return id >= 0 && id < static_cast<int>(c.icons.size()) ? c.icons[id].sprite : nullptr;
}

GameObject* SmallSymbol(const PageContext& c, GameObject* parent, Vec3 at, SpritePtr sprite, float scale) {
  GameObject* s = MakeWorldSprite("Symbol", parent, at, std::move(sprite), c.order + 1);
  s->transform.localScale = {scale, scale, 1};
  return s;
}

// The pay table, from the pay rules' own numbers.
void PayTablePage(const PageContext& c) {
  using namespace slots;
  // Three pictures and what they pay. The pay comes from the constants of the pay rules, so a
  // change there reaches this table without an edit here.
  struct Row {
    std::array<SpritePtr, 3> symbols;
    int pay;
  };
  const SpritePtr wild = Icon(c, kWild), any = art::SlotSprite("any", kSymbolSize),
                  anyBar = art::SlotSprite("any_bar", kSymbolSize);
  const Row rows[] = {
      {{wild, wild, wild}, kThreeWildsPay},
      {{Icon(c, kSeven), Icon(c, kSeven), Icon(c, kSeven)}, kSevensPay},
      {{Icon(c, kTripleBar), Icon(c, kTripleBar), Icon(c, kTripleBar)}, kTripleBarsPay},
      {{Icon(c, kDoubleBar), Icon(c, kDoubleBar), Icon(c, kDoubleBar)}, kDoubleBarsPay},
      {{Icon(c, kBar), Icon(c, kBar), Icon(c, kBar)}, kBarsPay},
      {{anyBar, anyBar, anyBar}, kAnyBarPay},
      {{wild, wild, any}, kTwoWildsPay},
      {{wild, any, any}, kOneWildPay},
  };
  MakeOutlinedLabel("PaysCaption", c.page, {2.75f, 4.75f, 0}, "PAYS PER COIN A LINE", 0.2f, kSoft, c.order + 1);
  float y = 4.1f;
  for (const Row& r : rows) {
    GameObject* row = GameObject::Create("PayRow", c.page);
    row->transform.localPosition = {0, y, 0};
    MakeWorldSprite("Band", row, {0, 0, 0.05f}, art::SlotSprite("paytable_row", {8.0f, 0.74f}), c.order)
        ->transform.localScale = {1, 1.22f, 1};
    // The three symbols stand at x -2.85, -1.63 and -0.41, clear of the pay at 2.75.
    for (int k = 0; k < 3; ++k) SmallSymbol(c, row, {-2.85f + 1.22f * static_cast<float>(k), 0, 0}, r.symbols[k], 0.56f);
    MakeOutlinedLabel("Pays", row, {2.75f, 0, -0.02f}, FormatGeneral(static_cast<float>(r.pay)), 0.44f, Color::White(),
                      c.order + 2);
    y -= 1.0f;
  }
  // Eight rows take y from 4.1 to -3.9; this lifts the notes to start at -3.7, so the third, at
  // -4.54, still ends above the page number.
  y += 0.2f;
  const std::string notes[] = {
      "3 WILDS AT 3 COINS A LINE: JACKPOT " + FormatGeneral(static_cast<float>(kJackpot)),
      "A WILD STANDS FOR A BAR OR A SEVEN AND",
      "TRIPLES THE WIN IT IS IN, FOR EACH WILD",
  };
  for (const std::string& line : notes) {
    // Only the jackpot note, the first one, is gold.
    MakeOutlinedLabel("Note", c.page, {0, y, 0}, line, 0.25f, line == notes[0] ? kGold : Color::White(), c.order + 1);
    y -= 0.42f;
  }
}

// Every symbol that can land, with what it does.
void SymbolsPage(const PageContext& c) {
  // The reel draw never picks the table's last entry.
  const int landing = static_cast<int>(c.icons.size()) - 1;
  // Up to nine symbols stand 1.05 apart; more share 9.6 units, so twelve get 0.8 each. With
  // nothing to list the pitch is just 1, which avoids a division by zero, and the loop does not
  // run.
  const float pitch = landing > 0 ? std::min(1.05f, 9.6f / static_cast<float>(landing)) : 1;
  float y = 4.85f - pitch / 2;
  for (int i = 0; i < landing; ++i) {
    GameObject* row = GameObject::Create("SymbolRow", c.page);
    row->transform.localPosition = {0, y, 0};
    SmallSymbol(c, row, {-3.3f, 0, 0}, c.icons[i].sprite, std::min(0.56f, pitch * 0.55f));
    // Works on a copy, so the machine's own symbol name keeps its case.
    std::string name = c.icons[i].Name;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    LeftLabel("Name", row, {-2.45f, 0.17f, 0}, name, 0.3f, kGold, c.order + 2);
    LeftLabel("Rule", row, {-2.45f, -0.2f, 0}, SymbolRuleText(i, c.icons[i].iconType), 0.2f, Color::White(), c.order + 2);
    y -= pitch;
  }
}

// The free spins the scatter symbols win, from the machine's table.
void FreeSpinsPage(const PageContext& c) {
  // Sorts a copy, as the configuration is read-only. Ascending by scatter count, the largest award
  // comes last, which the "OR MORE" text depends on.
  std::vector<std::pair<int, int>> awards = c.config.freeSpins;
  std::sort(awards.begin(), awards.end());
  // Looks for the first symbol of the scatter type. If there is none it stays -1, and the rows
  // appear with their texts but no pictures.
  int scatter = -1;
  for (size_t i = 0; i < c.icons.size(); ++i) {
    if (c.icons[i].iconType == IconType::Scatter) {
      scatter = static_cast<int>(i);
      break;
    }
  }
  float y = 3.9f;
  MakeOutlinedLabel("Heading", c.page, {0, 4.65f, 0}, "SCATTERS ANYWHERE ON THE REELS WIN", 0.26f, Color::White(), c.order + 1);
  for (size_t i = 0; i < awards.size(); ++i) {
    const auto [count, spins] = awards[i];
    GameObject* row = GameObject::Create("AwardRow", c.page);
    row->transform.localPosition = {0, y, 0};
    MakeWorldSprite("Band", row, {0, 0, 0.05f}, art::SlotSprite("paytable_row", {8.0f, 0.74f}), c.order)
        ->transform.localScale = {1, 1.5f, 1};
    // Draws at least one and at most five symbols. The fifth stands at x -0.82, so the row of
    // pictures stays clear of the count text at 0.7, which still gives the true number.
    const int shown = std::clamp(count, 1, 5);
    for (int k = 0; k < shown && scatter >= 0; ++k)
      SmallSymbol(c, row, {-3.3f + 0.62f * static_cast<float>(k), 0, -0.01f * static_cast<float>(k)}, Icon(c, scatter), 0.42f);
    // Only the highest award also covers larger counts, so it alone says "OR MORE".
    const bool last = i + 1 == awards.size();
    MakeOutlinedLabel("Count", row, {0.7f, 0, -0.02f}, std::to_string(count) + (last ? " OR MORE" : " SCATTERS"), 0.26f,
                      kSoft, c.order + 2);
    MakeOutlinedLabel("Spins", row, {2.75f, 0.13f, -0.02f}, std::to_string(spins), 0.5f, kGold, c.order + 2);
    MakeOutlinedLabel("SpinsCaption", row, {2.75f, -0.3f, -0.02f}, "FREE SPINS", 0.18f, Color::White(), c.order + 2);
    y -= 1.3f;
  }
  const char* notes[] = {"FREE SPINS START BY THEMSELVES,", "STAKE NOTHING AND PAY LIKE ANY SPIN",
                         "A REEL RESTING ON A BLANK SHOWS NO SCATTER", "",
                         "THE MORE SCATTER BOOST MAKES SCATTERS", "LAND MORE OFTEN FOR 2 MINUTES"};
  y -= 0.1f;
  for (const char* line : notes) {
    // The empty entry makes no label but still moves y down, which leaves a blank line between the
    // two groups of notes.
    if (*line) MakeOutlinedLabel("Note", c.page, {0, y, 0}, line, 0.24f, Color::White(), c.order + 1);
    y -= 0.42f;
  }
}

// These texts are written out by hand, prizes and times included, unlike the pay table and the
// free spins, so a change to one of the games has to be repeated here.
void BonusGamesPage(const PageContext& c) {
  struct Game {
    const char* name;
    const char* line1;
    const char* line2;
  };
  const Game games[] = {
      {"CHEST BONUS", "PICK 3 OF THE CHESTS: EACH HOLDS", "A PRIZE TIMES YOUR BET A LINE"},
      {"WHEEL OF FORTUNE", "SPIN THE WHEEL OF 16 PRIZES; A FREE", "TURN EVERY 30 MINUTES"},
      {"MEMORY", "TURN THE CARDS: THE FIRST PICTURE", "FOUND THREE TIMES PAYS ITS VALUE"},
      {"DICE", "ONE THROW OF TWO DICE:", "1000 COINS TIMES THE SUM"},
      {"HORSE RACE", "PICK ONE OF SIX HORSES: IT PAYS", "BY THE PLACE IT FINISHES IN"},
      {"DOUBLE OR NOTHING", "AFTER A WIN: GUESS THE NEXT CARD'S", "COLOUR (x2) OR SUIT (x4)"},
  };
  // Six entries 1.42 apart run from 3.65 to -3.45, and the last rule line ends at -4.23; a seventh
  // would run into the page number and arrows.
  float y = 3.65f;
  for (const Game& g : games) {
    MakeOutlinedLabel("Game", c.page, {0, y, 0}, g.name, 0.34f, kGold, c.order + 1);
    MakeOutlinedLabel("Rule", c.page, {0, y - 0.42f, 0}, g.line1, 0.22f, Color::White(), c.order + 1);
    MakeOutlinedLabel("Rule", c.page, {0, y - 0.78f, 0}, g.line2, 0.22f, Color::White(), c.order + 1);
    y -= 1.42f;
  }
  MakeOutlinedLabel("Rotation", c.page, {0, 4.75f, 0}, "3 CHESTS ON A LINE IN PLAY START THE NEXT OF", 0.22f, kSoft,
                    c.order + 1);
  MakeOutlinedLabel("Rotation", c.page, {0, 4.4f, 0}, "THE FIVE BONUS GAMES, WHICH TAKE TURNS", 0.22f, kSoft, c.order + 1);
}

// Fits the statistics builder, which lives with the slot comforts, to the signature the page list
// expects.
void StatsPage(const PageContext& c) { BuildStatsPage(c.page, c.order); }

// The builder is a plain function pointer, so a page gets everything it needs through the
// PageContext.
struct InfoPage {
  const char* title;
  void (*build)(const PageContext&);
};

// The pages, in order; the arrows and the "n / N" count follow the list. A
// page of the player's statistics is one more entry here: its builder makes
// the labels under `c.page` and adds a behaviour there that refreshes them
// (a page's behaviours run only while it shows).
const InfoPage kInfoPages[] = {
    {"PAY TABLE", &PayTablePage},
    {"SYMBOLS", &SymbolsPage},
    {"FREE SPINS", &FreeSpinsPage},
    {"BONUS GAMES", &BonusGamesPage},
    {"STATISTICS", &StatsPage},
};

// Builds all the pages at once and leaves the turning to InfoPages. The machine's iconInfo must be
// filled before this, because the symbol pages read it while they are built and do not follow
// later changes.
void BuildInfo(VegasSlots& machine, const MachineConfig& config) {
  const int base = kInfoPanelBand;
  GameObject* panel = MakePanel("InfoPanel", "panel_info", {8.8f, 13.2f}, "INFORMATION", base);
  CatchPresses(panel, {8.8f, 13.2f});
  auto* pages = panel->AddComponent<InfoPages>();
  pages->click = ClickSource(panel);
  // Reuses the heading that the panel already has, so InfoPages can put the page's title there. If
  // no such child is found, the reference stays unset.
  if (GameObject* title = panel->FindChild("Title")) pages->title = title->GetComponent<TextLabel>();
  for (const InfoPage& p : kInfoPages) {
    GameObject* page = GameObject::Create(std::string("Page ") + p.title, panel);
    page->transform.localPosition = {0, 0, -0.05f};
    p.build({page, machine.iconInfo, config, base + 1});
    // Pages and titles are pushed together, so the same index serves both lists.
    pages->pages.push_back(page);
    pages->titles.push_back(p.title);
  }
  InfoPages* info = pages;
  GameObject* prev = MakeWorldSprite("PreviousPage", panel, {-3.0f, -5.75f, -0.1f},
                                     art::SlotSprite("button_arrow_left", {0.96f, 0.96f}), base + 1);
  GameObject* next = MakeWorldSprite("NextPage", panel, {3.0f, -5.75f, -0.1f},
                                     art::SlotSprite("button_arrow_right", {0.96f, 0.96f}), base + 1);
  prev->AddComponent<BoxCollider>();
  next->AddComponent<BoxCollider>();
  // Steps back by one page, and the other arrow steps forward; what happens at the ends is left to
  // Turn.
  prev->AddComponent<PanelControl>()->onPress = [info](Vec3) { info->Turn(-1); };
  next->AddComponent<PanelControl>()->onPress = [info](Vec3) { info->Turn(1); };
  pages->pageNumber = MakeOutlinedLabel("PageNumber", panel, {0, -5.12f, -0.1f}, "1 / 1", 0.24f, kSoft, base + 2);
  MakePillButton(panel, {0, -5.8f, -0.1f}, {2.8f, 0.85f}, "CLOSE", "InfoQuit", "grey", base + 1);
  // Comes last, once the pages, their titles and the page number label exist, so that the panel
  // opens on the first page with its number shown.
  pages->ShowPage(0);
  machine.InfoPanel = panel;
}

}  // namespace

// Lists the menu's rows from top to bottom. Each value row carries one function that reads the
// live setting and one that writes it, so the list holds no copy of a value that could go out of
// date.
MenuRows SlotMenuRows(VegasSlots&) {
  MenuRows rows;
  // BuildSlotMenu looks this row up as "MenuRow SOUND", so a new label here has to be changed
  // there too.
  rows.AddSwitch("SOUND", [] { return SoundOn(); }, [](bool on) { SetSoundOn(on); });
  rows.AddSlider("MUSIC", [] { return AudioListener::GroupVolume(AudioGroup::Music); },
                 [](float v) { SetStoredVolume(AudioGroup::Music, v); });
  rows.AddSlider("EFFECTS", [] { return AudioListener::GroupVolume(AudioGroup::Effects); },
                 [](float v) { SetStoredVolume(AudioGroup::Effects, v); });
  // The window's full screen (F11 / Alt+Enter), for the mouse too.
  rows.AddSwitch("FULL SCREEN", [] { return Platform::Fullscreen(); }, [](bool on) { Platform::SetFullscreen(on); });
  rows.AddButton("INFORMATION", "InfoOn");
  rows.AddButton("PRIVACY POLICY", "PrivacyPolicy");
  rows.AddSwitch("QUICK STOP", [] { return play_settings::QuickStop(); }, [](bool on) { play_settings::SetQuickStop(on); });
  rows.AddChoice("PLAY REMINDER", [] { return play_settings::ReminderText(play_settings::ReminderMinutes()); },
                 [](int by) { play_settings::SetReminderMinutes(play_settings::StepReminderChoice(play_settings::ReminderMinutes(), by)); });
  return rows;
}

// Puts together the menu, the information panel and the button that opens the menu. The rows come
// from the caller, so it can add to or change the list from SlotMenuRows before it is built.
void BuildSlotMenu(VegasSlots& machine, GameObject* machineRoot, const MenuRows& rows, const MachineConfig& config) {
  ApplyStoredSoundSwitch();
  GameObject* menu = BuildSlotMenuPanel(machine, rows);
  // The sound row is the machine's own sound switch: its text and picture.
  if (GameObject* row = menu->FindChild("MenuRow SOUND")) {
    // These names are the ones the Switch case gave its objects. If either is not found, the
    // machine's sound fields are left as they were.
    GameObject* sw = row->FindChild("Switch");
    GameObject* value = row->FindChild("Value");
    if (sw && value) {
      machine.ONOFF = sw->GetComponent<SpriteRenderer>();
      machine.OnOffText = value->GetComponent<TextLabel>();
      // The on picture comes first and the off picture second, the same two that the menu uses for
      // its switches.
      machine.OnOff = {art::SlotSprite("switch_on", {1.5f, 0.74f}), art::SlotSprite("switch_off", {1.5f, 0.74f})};
    }
  }
  BuildInfo(machine, config);
  GameObject* button = MakeWorldSprite("MenuButton", machineRoot, {3.95f, -6.95f, 0}, art::SlotSprite("button_menu", {1.1f, 1.1f}),
                                       kControlSortingOrder);
  button->AddComponent<BoxCollider>();
  // Only names the action; it calls nothing here, unlike the panel controls, which carry their own
  // handler.
  button->AddComponent<PanelButton>()->action = "MenuButton";
  button->AddComponentWith<PressedPicture>([](PressedPicture& p) {
    p.up = art::SlotSprite("button_menu", {1.1f, 1.1f});
    p.down = art::SlotSprite("button_menu_down", {1.1f, 1.1f});
  });
  // The click is attached only when the scene already has an object of this name, so that object
  // has to be made before this call.
  if (GameObject* click = GameObject::Find("ButtonClickSound")) button->AddComponent<ButtonClick>()->SoundSource = click;
}

}  // namespace zen
