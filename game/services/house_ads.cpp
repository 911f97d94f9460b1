// Sections: [layer] [drawing] [adapters]
#include "game/services/house_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"

namespace zen {

namespace {

struct Offer {
  const char* title;
  const char* line;
};
// The house ads promote the game's own features.
constexpr Offer kOffers[] = {
    {"SPIN THE LUCKY WHEEL", "Free wheel spins every few hours - land the jackpot wedge!"},
    {"DOUBLE YOUR WIN", "Beat the dealer at the card table and take home twice the coins."},
    {"HORSE RACE DERBY", "Back your champion and watch the coins pour in at the finish."},
    {"TREASURE MEMORY", "Match the chests, keep the treasure. How sharp is your memory?"},
};

const char* kBannerSourceName = "banner network";
const char* kMediationSourceName = "mediation network";
const char* kVideoSourceName = "video network";

}  // namespace

// ---- [layer] ---------------------------------------------------------------

namespace {

// Runs first thing every frame, after the GUI has claimed the presses on
// the ad's own buttons: an open ad takes the back key and swallows the rest.
class HouseAdInput : public EngineModule {
 public:
  explicit HouseAdInput(Engine& engine) : engine_(engine) {}
  Ref<HouseAdLayer> layer;
  void BeginFrame() override {
    HouseAdLayer* l = layer.get();
    if (!l || !l->IsActiveAndEnabled() || !l->OverlayOpen()) return;
    InputState& input = engine_.input();
    if (input.KeyDown(KeyCode::Escape)) l->Back();
    input.Swallow();
  }

 private:
  Engine& engine_;
};

}  // namespace

void HouseAdLayer::Awake() {
  Engine& engine = Engine::Get();
  HouseAdInput* input = engine.GetModule<HouseAdInput>();
  if (!input) input = engine.AddModule(std::make_unique<HouseAdInput>(engine));
  input->layer = this;
  GameObject* speaker = GameObject::Create("HouseAdSound", gameObject);
  speaker_ = speaker->AddComponent<AudioSource>();
}

void HouseAdLayer::Back() {
  if (!interstitialSource.empty()) CloseInterstitial();
  else if (!rewardedSource.empty()) CloseRewarded();
}

void HouseAdLayer::ShowBanner(std::string source) { bannerSource = std::move(source); }

void HouseAdLayer::ShowInterstitial(std::string source) {
  if (!rewardedSource.empty()) return;  // never over a running video
  interstitialSource = std::move(source);
  ++shownInterstitials;
  offer_ = (offer_ + 1) % static_cast<int>(std::size(kOffers));
  Log::Info("Ads: interstitial from the " + interstitialSource);
}

void HouseAdLayer::ShowRewarded(std::string source, std::function<void()> onReward) {
  interstitialSource.clear();
  rewardedSource = std::move(source);
  rewardedLeft = kRewardedSeconds;
  rewardGranted = false;
  onReward_ = std::move(onReward);
  ++shownVideos;
  offer_ = (offer_ + 1) % static_cast<int>(std::size(kOffers));
  Log::Info("Ads: rewarded video from the " + rewardedSource);
}

// Closing before the countdown has run out forfeits the reward.
void HouseAdLayer::CloseRewarded() {
  rewardedSource.clear();
  onReward_ = nullptr;
}

void HouseAdLayer::Update() {
  if (!rewardedSource.empty() && !rewardGranted) {
    rewardedLeft = std::max(0.0f, rewardedLeft - Time::DeltaTime());
    if (rewardedLeft <= 0) {
      rewardGranted = true;
      Log::Info("Ads: rewarded video watched to the end; reward granted");
      if (auto f = std::move(onReward_)) f();
      onReward_ = nullptr;
    }
  }
}

// ---- [drawing] -------------------------------------------------------------

void HouseAdLayer::OnGUI() {
  closeButton = skipButton = collectButton = Rect{};
  const float w = Screen::Width(), h = Screen::Height();
  const float u = w / 480.0f;  // laid out on the game's 480-wide screen
  const GUISkin& skin = GUI::CurrentSkin();
  const Offer& offer = kOffers[offer_];

  GUIStyle title = skin.label;
  title.bold = true;
  title.alignment = TextAnchor::MiddleCenter;
  title.normal.textColor = Color::FromBytes(255, 214, 90);
  GUIStyle body = skin.label;
  body.alignment = TextAnchor::MiddleCenter;
  body.wordWrap = true;
  GUIStyle tag = skin.label;
  tag.alignment = TextAnchor::MiddleRight;
  tag.fontSize = 12 * u;
  tag.normal.textColor = Color(1, 1, 1, 0.7f);
  GUIStyle button = skin.button;
  button.fontSize = 20 * u;
  button.bold = true;

  if (!bannerSource.empty() && !OverlayOpen()) {
    // A slim strip along the bottom edge, below the machine's buttons.
    const Rect r{4 * u, h - 30 * u, w - 8 * u, 28 * u};
    GUI::Box(r, GUIContent(""));
    title.fontSize = 14 * u;
    title.alignment = TextAnchor::MiddleLeft;
    GUI::Label({r.x + 12 * u, r.y, r.width * 0.7f, r.height}, GUIContent(offer.title), title);
    tag.fontSize = 10 * u;
    GUI::Label({r.x, r.y, r.width - 12 * u, r.height}, GUIContent("AD - " + bannerSource), tag);
  }

  if (!interstitialSource.empty() || !rewardedSource.empty()) {
    // Darken the game behind the ad.
    GUI::color = Color(0, 0, 0, 0.72f);
    GUI::Box({0, 0, w, h}, GUIContent(""));
    GUI::color = Color::White();
    // An invisible button over the whole screen: a press beside the ad's
    // own buttons lands on it, not on another GUI control underneath.
    static const GUIStyle blocker{"adblocker"};
    GUI::Button({0, 0, w, h}, GUIContent(""), blocker);
    const Rect r{w * 0.06f, h * 0.14f, w * 0.88f, h * 0.7f};
    GUI::Box(r, GUIContent(""));
    GUI::Box(r, GUIContent(""));  // a second pass deepens the panel
    const bool rewarded = !rewardedSource.empty();
    GUI::Label({r.x, r.y + 8 * u, r.width - 70 * u, 18 * u},
               GUIContent(std::string(rewarded ? "REWARDED VIDEO - " : "AD - ") +
                          (rewarded ? rewardedSource : interstitialSource)),
               tag);
    title.fontSize = 30 * u;
    GUI::Label({r.x, r.y + r.height * 0.14f, r.width, 60 * u}, GUIContent(offer.title), title);
    body.fontSize = 19 * u;
    GUI::Label({r.x + 30 * u, r.y + r.height * 0.3f, r.width - 60 * u, 110 * u}, GUIContent(offer.line), body);

    if (!rewarded) {
      closeButton = {r.xMax() - 62 * u, r.y + 14 * u, 48 * u, 48 * u};
      if (GUI::Button(closeButton, GUIContent("X"), button)) CloseInterstitial();
      if (GUI::Button({r.center().x - 120 * u, r.yMax() - 100 * u, 240 * u, 64 * u}, GUIContent("PLAY NOW"), button))
        CloseInterstitial();
    } else {
      // The countdown: a gold bar filling up, and the seconds left.
      const Rect track{r.x + 40 * u, r.y + r.height * 0.6f, r.width - 80 * u, 26 * u};
      GUI::Box(track, GUIContent(""));
      const float done = 1.0f - rewardedLeft / kRewardedSeconds;
      if (done > 0.02f) {
        GUI::backgroundColor = Color::FromBytes(255, 200, 60);
        GUI::Box({track.x, track.y, track.width * done, track.height}, GUIContent(""), skin.button);
        GUI::backgroundColor = Color::White();
      }
      body.fontSize = 22 * u;
      const std::string status = rewardGranted
                                     ? std::string("Reward granted!")
                                     : "Reward in " + std::to_string(static_cast<int>(std::ceil(rewardedLeft))) + " s";
      GUI::Label({r.x, track.yMax() + 10 * u, r.width, 40 * u}, GUIContent(status), body);
      if (rewardGranted) {
        collectButton = {r.center().x - 120 * u, r.yMax() - 100 * u, 240 * u, 64 * u};
        if (GUI::Button(collectButton, GUIContent("COLLECT"), button)) CloseRewarded();
      } else {
        skipButton = {r.xMax() - 96 * u, r.y + 30 * u, 80 * u, 36 * u};
        if (GUI::Button(skipButton, GUIContent("Skip"), skin.button)) CloseRewarded();
      }
    }
  }
}

// ---- [adapters] ------------------------------------------------------------

namespace {

HouseAdLayer& LayerOn(GameObject& g) {
  HouseAdLayer* l = g.GetComponent<HouseAdLayer>();
  return l ? *l : *g.AddComponent<HouseAdLayer>();
}

class HouseBannerSdk : public BannerSdkAdapter {
 public:
  explicit HouseBannerSdk(GameObject& g) : g_(&g) {}
  void Initialize(const std::string& appId) override {
    if (!initialized_) Log::Info("Ads: banner network ready (app id " + MaskedKey(appId) + ")");
    initialized_ = true;
  }
  void RequestBanner(const std::string&) override { LayerOn(*g_).ShowBanner(kBannerSourceName); }
  void HideBanner() override { LayerOn(*g_).HideBanner(); }
  void RequestInterstitial(const std::string&) override { loaded_ = true; }
  void ShowInterstitial() override {
    if (!loaded_) return;
    loaded_ = false;
    LayerOn(*g_).ShowInterstitial(kBannerSourceName);
  }

 private:
  GameObject* g_;
  bool initialized_ = false;
  bool loaded_ = false;
};

class HouseMediationSdk : public MediationSdkAdapter {
 public:
  explicit HouseMediationSdk(GameObject& g) : g_(&g) {}
  void Initialize(AdKind kind, const std::string& appKey, bool consent) override {
    if (kind == AdKind::Interstitial) loaded_ = true;
    Log::Info(std::string("Ads: mediation network ready for ") +
              (kind == AdKind::Banner ? "banners" : kind == AdKind::Interstitial ? "interstitials" : "videos") +
              " (key " + MaskedKey(appKey) + ", " + (consent ? "personalised" : "not personalised") + ")");
  }
  void ShowBanner() override { LayerOn(*g_).ShowBanner(kMediationSourceName); }
  bool ShowInterstitial() override {
    if (!loaded_) return false;
    LayerOn(*g_).ShowInterstitial(kMediationSourceName);
    return true;
  }
  void LoadInterstitial() override { loaded_ = true; }
  void ShowRewardedVideo(std::function<void()> onReward) override {
    LayerOn(*g_).ShowRewarded(kMediationSourceName, std::move(onReward));
  }
  void HideBanners() override { LayerOn(*g_).HideBanner(); }
  void DisableNetwork(const std::string&) override {}

 private:
  GameObject* g_;
  bool loaded_ = false;
};

class HouseVideoSdk : public VideoSdkAdapter {
 public:
  explicit HouseVideoSdk(GameObject& g) : g_(&g) {}
  void Initialize(const std::string& androidId, const std::string&) override {
    Log::Info("Ads: video network ready (key " + MaskedKey(androidId) + ")");
    ready_ = true;
  }
  bool IsAdvertisementAvailable() override { return ready_; }
  void Play(std::function<void()> onReward) override { LayerOn(*g_).ShowRewarded(kVideoSourceName, std::move(onReward)); }

 private:
  GameObject* g_;
  bool ready_ = false;
};

}  // namespace

AdAdapters MakeHouseAdAdapters(GameObject& g) {
  LayerOn(g);
  AdAdapters a;
  a.banner = std::make_unique<HouseBannerSdk>(g);
  a.mediation = std::make_unique<HouseMediationSdk>(g);
  a.video = std::make_unique<HouseVideoSdk>(g);
  return a;
}

}  // namespace zen
