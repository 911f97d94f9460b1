// The slot machine's menu and information panel as a player meets them: the
// MENU button and Tab, the sound switch kept across a restart, the privacy
// page through the platform, rows added by other features (a slider here),
// the information pages and their keys, and the texts they are painted from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/run/platform.h"
#include "engine/ui/animation.h"
#include "game/scenes/slot_menu_panel.h"
#include "game/slots/pay_rules.h"
#include "game/slots/slot_menu.h"
#include "game/slots/sound_toast.h"
#include "tests/engine/test_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

// The URLs the game asks the platform to open.
struct RecordedUrls {
  std::vector<std::string> urls;
  RecordedUrls() {
    Platform::SetUrlOpener([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  ~RecordedUrls() { Platform::SetUrlOpener(nullptr); }
};

SlotMenu* Menu(TestSlots* m) { return m->MenuPanel->GetComponent<SlotMenu>(); }

// The place of a row on the menu (rows come from several features).
int RowOf(TestSlots* m, std::string_view label) {
  const std::vector<MenuRow>& rows = Menu(m)->rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].label == label) return static_cast<int>(i);
  ADD_FAILURE() << "no menu row " << label;
  return 0;
}

// Down from the first row to the row of `label`.
void KeysDownTo(SlotRun& run, TestSlots* m, std::string_view label) {
  for (int i = 0; i < RowOf(m, label); ++i) run.Key(KeyCode::Down);
}

std::vector<std::string> Texts(GameObject* under, std::string_view name) {
  std::vector<std::string> out;
  for (TextLabel* t : under->GetComponentsInChildren<TextLabel>(true)) {
    if (t->gameObject->name == name) out.push_back(t->text);
  }
  return out;
}

TEST(SlotMenu, OpensFromItsButtonAndTabAndClosesWithItsAnimation) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m->MenuPanel);
  EXPECT_FALSE(m->MenuPanel->ActiveSelf());
  run.Tap(run.ScreenPointOf(*GameObject::Find("MenuButton")));
  ASSERT_TRUE(m->MenuPanel->ActiveSelf());
  std::vector<std::string> labels;
  for (const MenuRow& r : Menu(m)->rows) labels.push_back(r.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"SOUND", "MUSIC", "EFFECTS", "FULL SCREEN", "INFORMATION", "PRIVACY POLICY",
                                              "QUICK STOP", "PLAY REMINDER"}));
  // Tab closes it: the closing animation first, hidden half a second later.
  run.Key(KeyCode::Tab);
  Animator* animator = m->MenuPanel->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_TRUE(animator->GetBool("close"));
  EXPECT_TRUE(m->MenuPanel->ActiveSelf());
  run.Seconds(0.6f);
  EXPECT_FALSE(m->MenuPanel->ActiveSelf());
  run.Key(KeyCode::Tab);
  EXPECT_TRUE(m->MenuPanel->ActiveSelf());
  // The arrows and Space are the menu's while it shows: no bet change, no spin.
  const int bet = m->BetLevel();
  run.Key(KeyCode::Right);
  run.Key(KeyCode::Space);
  EXPECT_EQ(m->BetLevel(), bet);
  EXPECT_FALSE(m->spinning);
  // A press on the plate stays there, over the lines button hidden behind it.
  const int lines = m->LineCount();
  run.TapButton(F::DecreaseLines);
  EXPECT_EQ(m->LineCount(), lines);
  EXPECT_TRUE(m->MenuPanel->ActiveSelf());
  EXPECT_FALSE(Menu(m)->rows.empty());
}

TEST(SlotMenu, WaitsBehindAPanelThatHoldsTheMachine) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->QuitPanel->SetActive(true);
  run.Key(KeyCode::Tab);
  run.Tap(run.ScreenPointOf(*GameObject::Find("MenuButton")));
  EXPECT_FALSE(m->MenuPanel->ActiveSelf());
  m->QuitPanel->SetActive(false);
  run.profile->inBonusGame = true;
  run.Key(KeyCode::Tab);
  run.Key(KeyCode::I);
  EXPECT_FALSE(m->MenuPanel->ActiveSelf());
  EXPECT_FALSE(m->InfoPanel->ActiveSelf());
}

TEST(SlotMenu, TheSoundSwitchMutesTheGameAndIsKeptAcrossARestart) {
  TempDir dir;
  {
    SlotRun run(dir.path());
    TestSlots* m = run.Load();
    EXPECT_FALSE(AudioListener::Paused());
    m->MenuOn();
    GameObject* sw = m->MenuPanel->FindChild("MenuRow SOUND/Switch");
    ASSERT_TRUE(sw);
    run.Tap(run.ScreenPointOf(*sw));
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_EQ(Texts(m->MenuPanel.get(), "Value").front(), "OFF");
    EXPECT_EQ(m->OnOffText->text, "OFF");  // the machine's own sound label is the row's
    EXPECT_EQ(m->ONOFF->sprite, m->OnOff[1]);
    EXPECT_EQ(run.store().GetInt(kSoundOnKey, -1), 0);
    // The switch shows it; the notice over the reels would hide the rows.
    EXPECT_FALSE(FindObjectOfType<SoundToast>()->Showing());
    run.engine->Quit();
  }
  SlotRun run(dir.path());
  TestSlots* m = run.Load();
  EXPECT_TRUE(AudioListener::Paused());
  // Keys: the first row is chosen; Right turns it on, Left off, Enter over.
  m->MenuOn();
  run.Frames(1);
  run.Key(KeyCode::Right);
  EXPECT_FALSE(AudioListener::Paused());
  EXPECT_EQ(run.store().GetInt(kSoundOnKey, -1), 1);
  run.Key(KeyCode::Return);
  EXPECT_TRUE(AudioListener::Paused());
  m->Mute();  // the machine's own operation goes the same way
  EXPECT_FALSE(AudioListener::Paused());
  EXPECT_EQ(run.store().GetInt(kSoundOnKey, -1), 1);
}

TEST(SlotMenu, ThePrivacyRowOpensThePolicyPageThroughThePlatform) {
  SlotRun run;
  RecordedUrls opened;  // the opener is the running engine's
  TestSlots* m = run.Load();
  m->MenuOn();
  run.Frames(1);
  KeysDownTo(run, m, "PRIVACY POLICY");
  EXPECT_EQ(Menu(m)->Selected(), RowOf(m, "PRIVACY POLICY"));
  run.Key(KeyCode::Return);
  ASSERT_EQ(opened.urls.size(), 1u);
  EXPECT_EQ(opened.urls[0], VegasSlots::PrivacyPolicyUrl());
  EXPECT_TRUE(opened.urls[0].ends_with("privacy-policy.html"));
  // The row's button does the same by pointer.
  GameObject* pill = m->MenuPanel->FindChild("MenuRow PRIVACY POLICY/Pill");
  ASSERT_TRUE(pill);
  run.Tap(run.ScreenPointOf(*pill));
  EXPECT_EQ(opened.urls.size(), 2u);
}

TEST(SlotMenu, AnAddedSliderFollowsTapsDragsAndKeys) {
  SlotRun run;
  TestSlots* m = run.Load();
  float volume = 0.5f;
  MenuRows rows;
  rows.AddSwitch("SOUND", [] { return SoundOn(); }, [](bool on) { SetSoundOn(on); });
  rows.AddSlider("MUSIC", [&] { return volume; }, [&](float v) { volume = v; });
  BuildSlotMenuPanel(*m, rows);
  m->MenuOn();
  run.Frames(1);
  GameObject* track = m->MenuPanel->FindChild("MenuRow MUSIC/Track");
  ASSERT_TRUE(track);
  Camera* cam = GameObject::Find("SlotCamera")->GetComponent<Camera>();
  auto screenAt = [&](float fraction) {  // a point on the track, 0 left end .. 1 right end
    const Vec3 w = track->transform.TransformPoint({(fraction - 0.5f) * 3.0f, 0, 0});
    const Vec3 s = cam->WorldToScreenPoint(w);
    return Vec2{s.x, static_cast<float>(Screen::Height()) - s.y};
  };
  run.Tap(screenAt(0.75f));
  EXPECT_NEAR(volume, 0.75f, 0.02f);
  EXPECT_EQ(Menu(m)->Selected(), 1);
  EXPECT_EQ(Texts(m->MenuPanel.get(), "Value").back(), "75%");
  // A drag: pressed at a quarter, moved to the far right and past it.
  run.engine->input().Push({InputEvent::Type::PointerDown, screenAt(0.25f)});
  run.Frames(1);
  EXPECT_NEAR(volume, 0.25f, 0.02f);
  run.engine->input().Push({InputEvent::Type::PointerMove, screenAt(1.4f)});
  run.Frames(1);
  EXPECT_FLOAT_EQ(volume, 1.0f);
  run.engine->input().Push({InputEvent::Type::PointerUp, screenAt(1.4f)});
  run.Frames(1);
  run.engine->input().Push({InputEvent::Type::PointerMove, screenAt(0.1f)});
  run.Frames(1);
  EXPECT_FLOAT_EQ(volume, 1.0f);  // let go: no more dragging
  // Keys: a tenth a press, held within 0 .. 1.
  run.Key(KeyCode::Right);
  EXPECT_FLOAT_EQ(volume, 1.0f);
  run.Key(KeyCode::Left);
  EXPECT_NEAR(volume, 0.9f, 1e-5);
  for (int i = 0; i < 12; ++i) run.Key(KeyCode::Left);
  EXPECT_FLOAT_EQ(volume, 0.0f);
  EXPECT_EQ(Texts(m->MenuPanel.get(), "Value").back(), "0%");
}

TEST(InfoPanel, OpensOverTheMenuAndTurnsItsPagesRound) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->MenuOn();
  run.Frames(1);
  KeysDownTo(run, m, "INFORMATION");
  run.Key(KeyCode::Return);
  ASSERT_TRUE(m->InfoPanel->ActiveSelf());
  EXPECT_TRUE(m->MenuPanel->ActiveSelf());
  InfoPages* pages = m->InfoPanel->GetComponent<InfoPages>();
  ASSERT_TRUE(pages);
  const std::vector<std::string> titles{"PAY TABLE", "SYMBOLS", "FREE SPINS", "BONUS GAMES", "STATISTICS"};
  EXPECT_EQ(pages->titles, titles);
  EXPECT_EQ(pages->title->text, "PAY TABLE");
  EXPECT_EQ(pages->pageNumber->text, "1 / 5");
  // The arrows are the pages' now, not the menu's.
  run.Key(KeyCode::Right);
  run.Key(KeyCode::Down);
  EXPECT_EQ(pages->Page(), 1);
  EXPECT_EQ(Menu(m)->Selected(), RowOf(m, "INFORMATION"));
  EXPECT_EQ(pages->title->text, "SYMBOLS");
  EXPECT_TRUE(pages->pages[1]->ActiveSelf());
  EXPECT_FALSE(pages->pages[0]->ActiveSelf());
  run.Tap(run.ScreenPointOf(*m->InfoPanel->FindChild("PreviousPage")));
  run.Tap(run.ScreenPointOf(*m->InfoPanel->FindChild("PreviousPage")));
  EXPECT_EQ(pages->Page(), 4);  // round from the first to the last
  EXPECT_EQ(pages->pageNumber->text, "5 / 5");
  // Escape closes the information first, then the menu.
  run.Key(KeyCode::Escape);
  run.Seconds(0.6f);
  EXPECT_FALSE(m->InfoPanel->ActiveSelf());
  EXPECT_TRUE(m->MenuPanel->ActiveSelf());
  run.Key(KeyCode::Escape);
  run.Seconds(0.6f);
  EXPECT_FALSE(m->MenuPanel->ActiveSelf());
  // I opens it straight from the machine, at its first page again.
  run.Key(KeyCode::I);
  ASSERT_TRUE(m->InfoPanel->ActiveSelf());
  EXPECT_EQ(pages->Page(), 0);
}

TEST(InfoPanel, IsPaintedFromThePayRulesAndListsEverySymbolThatLands) {
  SlotRun run;
  TestSlots* m = run.Load();
  using slots::PayRule;
  std::vector<std::string> pays;
  for (PayRule r : {PayRule::ThreeWilds, PayRule::Sevens, PayRule::TripleBars, PayRule::DoubleBars, PayRule::Bars,
                    PayRule::AnyBar, PayRule::TwoWilds, PayRule::OneWild})
    pays.push_back(FormatGeneral(static_cast<float>(slots::BasePay(r))));
  EXPECT_EQ(Texts(m->InfoPanel->FindChild("Page PAY TABLE"), "Pays"), pays);
  // Every symbol but the table's last, which the reels never draw.
  const std::vector<std::string> names = Texts(m->InfoPanel->FindChild("Page SYMBOLS"), "Name");
  ASSERT_EQ(names.size(), m->iconInfo.size() - 1);
  EXPECT_EQ(names.front(), "CHERRY");
  EXPECT_EQ(Texts(m->InfoPanel->FindChild("Page FREE SPINS"), "Spins"), (std::vector<std::string>{"5", "8", "12"}));
}

TEST(InfoPanel, SymbolRuleTexts) {
  using slots::kBar, slots::kSeven, slots::kTripleBar;
  const struct {
    int index;
    IconType type;
    const char* text;
  } cases[] = {
      {0, IconType::Normal, "PAYS ONLY WITH WILDS: 2 OR 10"},
      {kBar, IconType::Normal, "3 PAY 10; ANY 3 BARS PAY 5"},
      {kTripleBar, IconType::Normal, "3 PAY 40; ANY 3 BARS PAY 5"},
      {kSeven, IconType::Normal, "3 PAY 100"},
      {5, IconType::Wild, "STANDS FOR BARS AND SEVENS; x3 FOR EACH WILD"},
      {6, IconType::Bonus, "3 ON A LINE IN PLAY START A BONUS GAME"},
      {8, IconType::Scatter, "3 OR MORE ANYWHERE WIN FREE SPINS"},
      {7, IconType::Normal, "PAYS ONLY WITH WILDS: 2 OR 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(SymbolRuleText(c.index, c.type), c.text) << c.index;
}

TEST(SlotMenu, AddressSettingsTakeOnlyPlainWebAddresses) {
  const std::string fallback = "https://zenvarra.example.org/privacy-policy.html";
  const struct {
    const char* value;
    bool taken;
  } cases[] = {
      {"https://kelvaro.example.com/privacy-policy.html", true},
      {"http://localhost:8080/privacy-policy.html", true},
      {nullptr, false},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a.example/x\" --new-window", false},
      {"https://a.example/ x", false},
      {"https://a.example/\nx", false},
  };
  for (const auto& c : cases) {
    const std::string got = AddressSetting(c.value, fallback);
    EXPECT_EQ(got, c.taken ? std::string(c.value) : fallback) << (c.value ? c.value : "(null)");
  }
}

}  // namespace
}  // namespace zen::test
