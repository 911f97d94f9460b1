// VegasSlots: the panels around the reels (quit question, out-of-money
// offer, double-payout offer, rate-us prompt, no-connection notice, boost
// panel), their buttons and keys, the back key, the sound switch, the
// advertising requests and pause handling.
//
// Keys: Escape is the back key (closes the top panel, or asks whether to
// quit); Y accepts and N declines the panel in front (on the play-time
// reminder Y keeps playing and N quits); on the boost panel
// 1..4 pick double payout, more bonus, more scatter and triple payout.
#include <cstdlib>
#include <map>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/run/platform.h"
#include "game/profile/play_session.h"
#include "game/profile/user_data.h"
#include "game/services/ads.h"
#include "game/slots/slot_menu.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kRayLength = 100;
constexpr float kGetCoinAmount = 1000;
constexpr const char* kPackage = "com.kelvaro.zenvarra";

bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }
void Hide(const Ref<GameObject>& g) {
  if (g) g->SetActive(false);
}

// The addresses are settings: the store's web host and the policy page,
// each replaced by its variable (ZEN_STORE_URL, ZEN_PRIVACY_POLICY_URL) when
// that holds a web address.
struct LinkSettings {
  std::string storeHost = AddressSetting(std::getenv("ZEN_STORE_URL"), "https://store.example.org");
  std::string privacyPolicy =
      AddressSetting(std::getenv("ZEN_PRIVACY_POLICY_URL"), "https://zenvarra.example.org/privacy-policy.html");
};

using Operation = void (VegasSlots::*)();
const std::map<std::string_view, Operation>& PanelOperations() {
  static const std::map<std::string_view, Operation> table = {
      {"YesQuit", &VegasSlots::YesQuit},
      {"NoQuit", &VegasSlots::NoQuit},
      {"GetCoin", &VegasSlots::GetCoin},
      {"watchnow", &VegasSlots::watchnow},
      {"notnow", &VegasSlots::notnow},
      {"dontofferagain", &VegasSlots::dontofferagain},
      {"rateuson", &VegasSlots::rateuson},
      {"rateusoff", &VegasSlots::rateusoff},
      {"CloseInternetPanel", &VegasSlots::CloseInternetPanel},
      {"Doublepayout", &VegasSlots::Doublepayout},
      {"Morebonus", &VegasSlots::Morebonus},
      {"MoreScater", &VegasSlots::MoreScater},
      {"quitboostpanel", &VegasSlots::quitboostpanel},
      {"TriplexButton", &VegasSlots::TriplexButton},
      {"TriplePayoutOn", &VegasSlots::TriplePayoutOn},
      {"TriplePayoutQuit", &VegasSlots::TriplePayoutQuit},
      {"MenuOn", &VegasSlots::MenuOn},
      {"MenuQuit", &VegasSlots::MenuQuit},
      {"InfoOn", &VegasSlots::InfoOn},
      {"InfoQuit", &VegasSlots::InfoQuit},
      {"Mute", &VegasSlots::Mute},
      {"PrivacyPolicy", &VegasSlots::PrivacyPolicy},
      {"MenuButton", &VegasSlots::MenuButton},
      {"KeepPlaying", &VegasSlots::KeepPlaying},
      {"ReminderQuit", &VegasSlots::ReminderQuit},
      {"HideOutOfMoney", nullptr},
  };
  return table;
}
}  // namespace

void VegasSlots::SetInternetReachable(bool reachable) { Platform::SetInternetReachable(reachable); }
bool VegasSlots::InternetReachable() { return Platform::InternetReachable(); }

std::string VegasSlots::StorePageUrl() {
  return Engine::Get().State<LinkSettings>().storeHost + "/store/apps/details?id=" + kPackage;
}
std::string VegasSlots::PrivacyPolicyUrl() { return Engine::Get().State<LinkSettings>().privacyPolicy; }

bool VegasSlots::PanelAction(std::string_view name) {
  const auto& table = PanelOperations();
  auto it = table.find(name);
  if (it == table.end()) return false;
  if (it->second) (this->*(it->second))();
  else Hide(isOutofMoney);
  return true;
}

bool VegasSlots::PanelShown() const {
  return Showing(QuitPanel) || Showing(isOutofMoney) || Showing(DoubleWinPanel) || Showing(RateUsPanel) ||
         Showing(NoInternetPanel) || Showing(boostPanel) || Showing(TriplePayoutPanel) || Showing(MenuPanel) ||
         Showing(InfoPanel) || Showing(PlayReminderPanel);
}

void VegasSlots::PressPanels(Vec3 at) {
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0}), kRayLength);
  if (!hit || !hit->gameObject || !hit->gameObject->ActiveInHierarchy()) return;
  if (auto* b = hit->gameObject->GetComponent<PanelButton>()) PanelAction(b->action);
  if (auto* c = hit->gameObject->GetComponent<PanelControl>(); c && c->onPress) c->onPress(hit->point);
}

// ---- the panels' operations ---------------------------------------------------------

void VegasSlots::YesQuit() {
  Log::Info("Quit from the quit question");
  Application::Quit();
}
void VegasSlots::NoQuit() { StartRoutine(ClosePanel(QuitPanel)); }

// ---- the play-time reminder ------------------------------------------------------------

void VegasSlots::PlayReminderStep() {
  if (!PlayReminderPanel || Showing(PlayReminderPanel) || !userData) return;
  PlaySession* session = FindPlaySession();
  if (!session || !session->clock.due) return;
  // Not over a spin or a bonus game: it waits for the reels to stand.
  if (spinning || userData->inBonusGame || tempBonusState > 0) return;
  session->clock.Shown();
  if (reminderTimeText) reminderTimeText->text = "YOU HAVE PLAYED FOR " + PlayTimeText(session->clock.played);
  if (reminderBalanceText) reminderBalanceText->text = BalanceMoveText(userData->sessionStartCoins, userData->coins);
  Log::Info(Str("Play-time reminder: ", PlayTimeText(session->clock.played)));
  PlayReminderPanel->SetActive(true);
}

void VegasSlots::KeepPlaying() { StartRoutine(ClosePanel(PlayReminderPanel)); }

// The same quit as the quit question's: the profile saves on the way out.
void VegasSlots::ReminderQuit() {
  Log::Info("Quit from the play-time reminder");
  Application::Quit();
}
void VegasSlots::MenuOn() {
  if (MenuPanel) MenuPanel->SetActive(true);
}
void VegasSlots::MenuButton() {
  if (ClickGateOpen()) MenuOn();
}
void VegasSlots::InfoButton() {
  if (ClickGateOpen()) InfoOn();
}
void VegasSlots::MenuQuit() { StartRoutine(ClosePanel(MenuPanel)); }
void VegasSlots::InfoOn() {
  if (InfoPanel) InfoPanel->SetActive(true);
}
void VegasSlots::InfoQuit() { StartRoutine(ClosePanel(InfoPanel)); }
void VegasSlots::CloseInternetPanel() { StartRoutine(ClosePanel(NoInternetPanel)); }

void VegasSlots::GetCoin() {
  Hide(isOutofMoney);
  VideoAds([profile = Ref<UserData>(userData)] {
    if (UserData* u = profile.get()) u->AddCoins(kGetCoinAmount, false, 1);
  });
}

void VegasSlots::watchnow() {
  if (!InternetReachable()) {
    if (NoInternetPanel) NoInternetPanel->SetActive(true);
    Hide(DoubleWinPanel);
    return;
  }
  Hide(DoubleWinPanel);
  VideoAds([profile = Ref<UserData>(userData)] {
    if (UserData* u = profile.get(); u && !u->tripleWinPayout) u->SetDoubleWinPayout();
  });
}
void VegasSlots::notnow() { Hide(DoubleWinPanel); }
void VegasSlots::dontofferagain() {
  Hide(DoubleWinPanel);
  if (userData) userData->doubleWinEnabled = false;
}

void VegasSlots::rateusoff() {
  if (userData) userData->review = false;
  StartRoutine(ClosePanel(RateUsPanel));
}

void VegasSlots::rateuson() {
  rateusoff();
  if (userData) {
    userData->counterrateUs += 10;
    userData->rateusactive = true;
    Prefs::SetInt(profile_keys::kRateUsCounter, userData->counterrateUs);
  }
  Platform::OpenURL(StorePageUrl());
}

void VegasSlots::PrivacyPolicy() { Platform::OpenURL(PrivacyPolicyUrl()); }

// The switch is kept in the store, so a muted game starts muted.
void VegasSlots::Mute() { SetSoundOn(!SoundOn()); }

// The requests are counted and logged and go to the profile's advertising
// controller, which grants what they come with (a boost, coins) when the
// video has run to its end. With no controller there is no video to wait
// for, and the reward comes at once.
void VegasSlots::VideoAds(std::function<void()> reward) {
  videoAdsShown += 1;
  Log::Info("Video advertisement requested");
  if (Ads* a = userData ? userData->ads.get() : nullptr) a->ShowVideo(std::move(reward));
  else if (reward) reward();
}
void VegasSlots::InterstitialAds() {
  if (userData && userData->BlockAllAds) return;
  interstitialsShown += 1;
  Log::Info("Interstitial advertisement requested");
  if (Ads* a = userData ? userData->ads.get() : nullptr) a->ShowInterstitial();
}
void VegasSlots::BlockAds() {
  if (!userData || userData->BlockAllAds) return;
  if (Ads* a = userData->ads.get()) a->HideBanner();
  userData->BlockAllAds = true;
  Prefs::SetInt(profile_keys::kBlockAllAds, 1);
}

void VegasSlots::PausedOrResumed(bool paused) {
  Log::Info(Str("Vegas on pause ", paused ? "True" : "False", paused ? " save prefs" : " load prefs"));
}
Routine VegasSlots::Wait() { co_return; }

// ---- back key and panel keys ------------------------------------------------------------

void VegasSlots::BackKeyStep() {
  PanelKeys();
  // Tab opens the menu and closes it again; I the same for the information panel.
  if (Input::GetKeyDown(KeyCode::Tab)) {
    if (Showing(MenuPanel)) MenuQuit();
    else MenuButton();
  }
  if (Input::GetKeyDown(KeyCode::I)) {
    if (Showing(InfoPanel)) InfoQuit();
    else InfoButton();
  }
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (Showing(PlayReminderPanel)) KeepPlaying();
  else if (Showing(DoubleWinPanel)) Hide(DoubleWinPanel);
  else if (Showing(RateUsPanel)) rateusoff();
  else if (Showing(boostPanel)) quitboostpanel();
  else if (Showing(InfoPanel)) InfoQuit();
  else if (Showing(MenuPanel)) MenuQuit();
  else if (Showing(TriplePayoutPanel)) TriplePayoutQuit();
  else if (Showing(isOutofMoney)) Hide(isOutofMoney);
  else if (Showing(NoInternetPanel)) CloseInternetPanel();
  else if (Showing(BonusSpinPanel)) BonusSpinWin();
  else if (userData && userData->inBonusGame) return;
  else if (QuitPanel && !QuitPanel->ActiveSelf()) QuitPanel->SetActive(true);
  else if (QuitPanel) NoQuit();
}

void VegasSlots::PanelKeys() {
  struct PanelKeysRow {
    Ref<GameObject> VegasSlots::*panel;
    const char* yes;
    const char* no;
  };
  static const PanelKeysRow kRows[] = {
      {&VegasSlots::PlayReminderPanel, "KeepPlaying", "ReminderQuit"},
      {&VegasSlots::DoubleWinPanel, "watchnow", "notnow"},
      {&VegasSlots::RateUsPanel, "rateuson", "rateusoff"},
      {&VegasSlots::boostPanel, nullptr, "quitboostpanel"},
      {&VegasSlots::isOutofMoney, "GetCoin", "HideOutOfMoney"},
      {&VegasSlots::NoInternetPanel, "CloseInternetPanel", "CloseInternetPanel"},
      {&VegasSlots::QuitPanel, "YesQuit", "NoQuit"},
  };
  const bool yes = Input::GetKeyDown(KeyCode::Y), no = Input::GetKeyDown(KeyCode::N);
  for (const PanelKeysRow& row : kRows) {
    if (!Showing(this->*row.panel)) continue;
    if (yes && row.yes) PanelAction(row.yes);
    else if (no) PanelAction(row.no);
    else if (row.panel == &VegasSlots::boostPanel) {
      static constexpr std::pair<KeyCode, const char*> kBoostKeys[] = {{KeyCode::Alpha1, "Doublepayout"},
                                                                       {KeyCode::Alpha2, "Morebonus"},
                                                                       {KeyCode::Alpha3, "MoreScater"},
                                                                       {KeyCode::Alpha4, "TriplexButton"}};
      for (const auto& [key, action] : kBoostKeys) {
        if (Input::GetKeyDown(key)) PanelAction(action);
      }
    }
    return;  // only the panel in front (the first here) takes keys
  }
}

}  // namespace zen
