// Sections: [layer] [drawing] [adapters]
#include "game/services/house_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "game/art/ad_art.h"

namespace zen {

namespace {

// The words of one promotion. Its index in kOffers also picks its pictures, "icon_2" and "offer_2"
// for the third entry, so reordering the entries means reordering the artwork too.
struct Offer {
  const char* title;
  const char* line;
};
// The house ads promote the game's own features.
constexpr Offer kOffers[] = {
    {"SPIN THE LUCKY WHEEL", "A free turn every half hour.\nLand the jackpot wedge!"},
    {"DOUBLE YOUR WIN", "Beat the dealer at the card table\nand take home twice the coins."},
    {"HORSE RACE DERBY", "Back your champion and watch\nthe coins pour in at the finish."},
    {"TREASURE MEMORY", "Match the chests, keep the treasure.\nHow sharp is your memory?"},
};
// A fifth offer without a matching kAdOffers stops the build here, instead of asking for an
// "icon_4" while the game runs.
static_assert(std::size(kOffers) == kAdOffers, "one picture per offer");

// These names double as state: the layer takes a non-empty source to mean that the ad is showing,
// so none of them may be empty. The tags print them in capitals.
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
    // With no ad open, the frame's input passes through untouched.
    if (!l || !l->IsActiveAndEnabled() || !l->OverlayOpen()) return;
    InputState& input = engine_.input();
    // The key has to be read before Swallow takes the input away. Swallow still runs when Back has
    // just closed the ad, so the same press does not reach the game as well.
    if (input.KeyDown(KeyCode::Escape)) l->Back();
    input.Swallow();
  }

 private:
  Engine& engine_;
};

}  // namespace

void HouseAdLayer::Awake() {
  Engine& engine = Engine::Get();
  // One module serves the layer that woke last: a module already in the engine is pointed at this
  // layer rather than joined by a second one.
  HouseAdInput* input = engine.GetModule<HouseAdInput>();
  if (!input) input = engine.AddModule(std::make_unique<HouseAdInput>(engine));
  input->layer = this;
  GameObject* speaker = GameObject::Create("HouseAdSound", gameObject);
  speaker_ = speaker->AddComponent<AudioSource>();
}

// At most one of the two is open, since ShowInterstitial gives way to a video and ShowRewarded
// clears an interstitial. On a video whose countdown is still running, this gives up the reward.
void HouseAdLayer::Back() {
  if (!interstitialSource.empty()) CloseInterstitial();
  else if (!rewardedSource.empty()) CloseRewarded();
}

// Storing the name is all it takes; OnGUI draws the strip from it whenever no larger ad is open.
void HouseAdLayer::ShowBanner(std::string source) { bannerSource = std::move(source); }

void HouseAdLayer::ShowInterstitial(std::string source) {
  // Returning this early leaves the counter and the current offer unchanged.
  if (!rewardedSource.empty()) return;  // never over a running video
  interstitialSource = std::move(source);
  ++shownInterstitials;
  // Steps round the list, 0, 1, 2, 3 and back to 0. Videos move the same index, and the banner's
  // icon and title follow it.
  offer_ = (offer_ + 1) % static_cast<int>(std::size(kOffers));
  Log::Info("Ads: interstitial from the " + interstitialSource);
}

// Takes the place of an open interstitial and starts the countdown afresh. The callback is kept
// until Update reaches zero or the ad is closed.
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
  // The collect button ends here too. By then Update has already run the callback, so only an
  // early close drops it.
  rewardedSource.clear();
  onReward_ = nullptr;
}

void HouseAdLayer::Update() {
  // After the grant the ad stays open, no longer counting, until the player closes it.
  if (rewardedSource.empty() || rewardGranted) return;
  // Whole seconds are compared before and after the step so that a tick sounds once per change:
  // going from 3.02 to 2.97 turns 4 into 3 and ticks, while 2.97 to 2.92 stays at 3 and is silent.
  // Reaching 0 takes the reward branch instead.
  const int shownBefore = static_cast<int>(std::ceil(rewardedLeft));
  rewardedLeft = std::max(0.0f, rewardedLeft - Time::DeltaTime());
  const int shown = static_cast<int>(std::ceil(rewardedLeft));
  AudioSource* speaker = speaker_.get();
  if (rewardedLeft <= 0) {
    rewardGranted = true;
    Log::Info("Ads: rewarded video watched to the end; reward granted");
    if (speaker) speaker->PlayOneShot(art::AdRewardClip());
    // Moved into a local so that the function stays alive while it runs, even if the reward code
    // closes this ad and clears onReward_. An empty callback is skipped, though the reward still
    // counts as granted.
    if (auto f = std::move(onReward_)) f();
    onReward_ = nullptr;
  } else if (shown != shownBefore && shown <= 3 && speaker) {
    speaker->PlayOneShot(art::AdTickClip());  // the last three seconds tick
  }
}

// ---- [drawing] -------------------------------------------------------------

namespace {

// Laid out on the 480-wide reference screen, `height` tall.
constexpr float kRefWidth = 480;

// Works on a copy of the skin's label, so the shared skin is not changed. With word wrap off, an
// offer's text breaks only at its own "\n", which is why the longer lines carry one.
GUIStyle TextStyleOf(float size, Color color, TextAnchor anchor, bool bold = true) {
  GUIStyle s = GUI::CurrentSkin().label;
  s.fontSize = size;
  s.bold = bold;
  s.alignment = anchor;
  s.wordWrap = false;
  s.normal.textColor = color;
  s.padding = {};
  return s;
}

// A button that is its picture, label and all.
GUIStyle PictureButton(const char* texture) {
  // Normal, hover and active share one picture, so the button looks the same whether or not it is
  // pointed at or pressed.
  GUIStyle s = GUI::CurrentSkin().button;
  s.border = {};
  s.padding = {};
  s.normal = {art::AdTexture(texture), Color::White()};
  s.hover = s.normal;
  s.active = s.normal;
  return s;
}

// The served-by tag: a dark pill, its text in small capitals.
void SourceTag(Rect r, const std::string& text) {
  GUIStyle tag = TextStyleOf(11, Color::FromBytes(255, 226, 150), TextAnchor::MiddleCenter);
  tag.normal.background = art::AdTexture("tag");
  tag.border = {11, 11, 11, 11};
  GUI::Box(r, GUIContent(text), tag);
}

std::string Upper(std::string s) {
  // The cast to unsigned char matters because toupper is undefined for negative values, which
  // bytes above 127 become where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void HouseAdLayer::OnGUI() {
  // Cleared before any early return, so a button not drawn in this pass does not leave its old
  // place behind.
  closeButton = skipButton = collectButton = Rect{};
  // Everything below is laid out 480 units wide and scaled by u. A screen of 960 by 1600 pixels
  // gives u = 2 and a height of 800 units, so only the height varies with the screen's shape.
  const float u = Screen::Width() / kRefWidth;
  if (u <= 0) return;
  const float height = Screen::Height() / u;
  GUI::matrix = Mat4::Scale({u, u, 1});
  const Offer& offer = kOffers[offer_];

  // The banner gives way to a larger ad but keeps its source, so it comes back by itself once that
  // ad closes.
  if (!bannerSource.empty() && !OverlayOpen()) {
    // A slim strip along the bottom edge, below the machine's buttons.
    const Rect r{(kRefWidth - kAdBannerSize.x) / 2, height - kAdBannerSize.y - 1, kAdBannerSize.x, kAdBannerSize.y};
    GUI::DrawTexture(r, art::AdTexture("banner"));
    GUI::DrawTexture({r.x + 6, r.y + 2, kAdIconSize.x, kAdIconSize.y}, art::AdTexture("icon_" + std::to_string(offer_)));
    GUI::Label({r.x + 42, r.y, 250, r.height}, GUIContent(offer.title),
               TextStyleOf(13, Color::FromBytes(255, 226, 120), TextAnchor::MiddleLeft));
    SourceTag({r.xMax() - 176, r.y + 6, 170, r.height - 12}, "AD \u00b7 " + Upper(bannerSource));
  }

  if (!OverlayOpen()) return;
  // Taken once, so the rest of this pass keeps one layout even if a button closes the ad on the
  // way.
  const bool rewarded = !rewardedSource.empty();
  // Darken the game behind the ad; an invisible button over the whole
  // screen takes a press beside the ad's own buttons, so no GUI control
  // underneath reacts to it.
  GUI::DrawTexture({0, 0, kRefWidth, height}, art::AdTexture("dim"));
  static const GUIStyle blocker{"adblocker"};
  GUI::Button({0, 0, kRefWidth, height}, GUIContent(""), blocker);

  // Centred, 6 units low, but never higher than 40. That leaves room on short screens for the
  // ribbon, which starts 24 above the panel, and the close button, which starts 16 above it.
  const Rect panel{(kRefWidth - kAdPanelSize.x) / 2, std::max(40.0f, (height - kAdPanelSize.y) / 2 + 6), kAdPanelSize.x,
                   kAdPanelSize.y};
  GUI::DrawTexture(panel, art::AdTexture("panel"));
  GUI::DrawTexture({(kRefWidth - kAdRibbonSize.x) / 2, panel.y - 24, kAdRibbonSize.x, kAdRibbonSize.y},
                   art::AdTexture(rewarded ? "ribbon_video" : "ribbon_ad"));
  SourceTag({(kRefWidth - kAdTagSize.x) / 2, panel.y + 46, kAdTagSize.x, kAdTagSize.y},
            (rewarded ? "REWARDED VIDEO \u00b7 " : "AD \u00b7 ") + Upper(rewarded ? rewardedSource : interstitialSource));

  // The "video screen" with the offer's picture.
  const Rect screen{(kRefWidth - kAdScreenSize.x) / 2, panel.y + 80, kAdScreenSize.x, kAdScreenSize.y};
  GUI::DrawTexture(screen, art::AdTexture("screen"));
  GUI::DrawTexture({screen.center().x - 85, screen.center().y - 85, 170, 170},
                   art::AdTexture("offer_" + std::to_string(offer_)));

  GUI::Label({panel.x + 20, screen.yMax() + 12, panel.width - 40, 36}, GUIContent(offer.title),
             TextStyleOf(25, Color::FromBytes(255, 214, 90), TextAnchor::MiddleCenter));
  GUI::Label({panel.x + 44, screen.yMax() + 50, panel.width - 88, 48}, GUIContent(offer.line),
             TextStyleOf(15, Color::FromBytes(236, 226, 255), TextAnchor::MiddleCenter, false));

  // Play, collect and skip all take their height from this line, so collect appears where skip
  // was.
  const float buttonY = panel.yMax() - 30 - kAdButtonSize.y;
  if (!rewarded) {
    // Records the close button's place in screen coordinates. The button below repeats the same
    // rectangle in layout units, so the two must change together.
    closeButton = GUI::GuiToScreenRect({panel.xMax() - kAdCloseSize.x + 8, panel.y - 16, kAdCloseSize.x, kAdCloseSize.y});
    if (GUI::Button({panel.xMax() - kAdCloseSize.x + 8, panel.y - 16, kAdCloseSize.x, kAdCloseSize.y}, GUIContent(""),
                    PictureButton("button_close")))
      CloseInterstitial();
    const Rect play{(kRefWidth - kAdButtonSize.x) / 2, buttonY, kAdButtonSize.x, kAdButtonSize.y};
    // Play closes the ad just as the close button does. An interstitial has no countdown, hence
    // the return before the bar is drawn.
    if (GUI::Button(play, GUIContent(""), PictureButton("button_play"))) CloseInterstitial();
    return;
  }

  // The countdown: a gold bar filling its groove, and the seconds left.
  const Rect groove{(kRefWidth - kAdGrooveSize.x) / 2, screen.yMax() + 108, kAdGrooveSize.x, kAdGrooveSize.y};
  GUI::DrawTexture(groove, art::AdTexture("groove"));
  // The share already watched: with a quarter of the time left, it is 0.75.
  const float done = std::clamp(1.0f - rewardedLeft / kRewardedSeconds, 0.0f, 1.0f);
  const Rect fill{groove.x + 7, groove.y + 7, kAdFillSize.x, kAdFillSize.y};
  if (done > 0.01f) {
    // The group cuts off what lies outside it, and the fill is drawn inside at full width. The bar
    // is therefore uncovered from the left, not squeezed; at 0.5 its left half shows.
    GUI::BeginGroup({fill.x, fill.y, fill.width * done, fill.height});
    GUI::DrawTexture({0, 0, fill.width, fill.height}, art::AdTexture("fill"));
    GUI::EndGroup();
  }
  // Rounded up, so 0.2 seconds left still reads 1 s. Zero is not shown, because the Update that
  // reaches it also sets rewardGranted.
  const std::string status = rewardGranted ? std::string("REWARD UNLOCKED!")
                                           : "REWARD IN " + std::to_string(static_cast<int>(std::ceil(rewardedLeft))) + " s";
  GUI::Label({panel.x, groove.yMax() + 4, panel.width, 28}, GUIContent(status),
             TextStyleOf(17, rewardGranted ? Color::FromBytes(140, 255, 150) : Color::White(), TextAnchor::MiddleCenter));

  // Both buttons call CloseRewarded; what differs is whether Update has already paid the reward.
  if (rewardGranted) {
    const Rect collect{(kRefWidth - kAdButtonSize.x) / 2, buttonY, kAdButtonSize.x, kAdButtonSize.y};
    collectButton = GUI::GuiToScreenRect(collect);
    if (GUI::Button(collect, GUIContent(""), PictureButton("button_collect"))) CloseRewarded();
  } else {
    // Half the difference in height centres the skip button on the spot where collect will appear.
    const Rect skip{(kRefWidth - kAdSkipSize.x) / 2, buttonY + (kAdButtonSize.y - kAdSkipSize.y) / 2, kAdSkipSize.x,
                    kAdSkipSize.y};
    skipButton = GUI::GuiToScreenRect(skip);
    if (GUI::Button(skip, GUIContent(""), PictureButton("button_skip"))) CloseRewarded();
  }
}

// ---- [adapters] ------------------------------------------------------------

namespace {

// Finds the object's layer or adds one. As all three adapters go through here with the same
// object, they share one layer, and the rule against covering a running video holds across
// sources.
HouseAdLayer& LayerOn(GameObject& g) {
  HouseAdLayer* l = g.GetComponent<HouseAdLayer>();
  return l ? *l : *g.AddComponent<HouseAdLayer>();
}

// Requesting an interstitial only marks it as loaded, and showing it uses the mark up, so each
// show needs a new request. A show without one does nothing.
class HouseBannerSdk : public BannerSdkAdapter {
 public:
  explicit HouseBannerSdk(GameObject& g) : g_(&g) {}
  void Initialize(const std::string& appId) override {
    // The flag only keeps repeated set-ups from logging again; the other methods do not look at
    // it.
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
  // Not owned: the game object has to outlive the adapter.
  GameObject* g_;
  bool initialized_ = false;
  bool loaded_ = false;
};

// Draws through the same layer under its own source name. Consent and key only affect the wording
// of the log line, as house ads have nothing to personalise.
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
    // The mark is set by Initialize for interstitials or by LoadInterstitial. Unlike in the banner
    // adapter, a show does not clear it, so one load serves later shows too.
    if (!loaded_) return false;
    LayerOn(*g_).ShowInterstitial(kMediationSourceName);
    return true;
  }
  void LoadInterstitial() override { loaded_ = true; }
  void ShowRewardedVideo(std::function<void()> onReward) override {
    LayerOn(*g_).ShowRewarded(kMediationSourceName, std::move(onReward));
  }
  void HideBanners() override { LayerOn(*g_).HideBanner(); }
  // House ads have no networks behind them to switch off.
  void DisableNetwork(const std::string&) override {}

 private:
  GameObject* g_;
  bool loaded_ = false;
};

// Counts as available from Initialize onwards. Play does not check this itself, so callers ask
// IsAdvertisementAvailable first.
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
  // Creates the layer up front, so its sound source and input module are not left to the first ad.
  LayerOn(g);
  AdAdapters a;
  a.banner = std::make_unique<HouseBannerSdk>(g);
  a.mediation = std::make_unique<HouseMediationSdk>(g);
  a.video = std::make_unique<HouseVideoSdk>(g);
  return a;
}

}  // namespace zen
