// The advertising controller on the profile object: which of the three ad
// sources serves banners, interstitials and rewarded videos. The choice is
// kept in the store, refreshed once per run from the ad-source endpoint, and
// the three kinds are set up once the consent question is settled.
//
// The sources are reached through three small adapters (banner, mediation,
// video). In the game they draw our own house ads (see house_ads.h); tests
// swap in recording ones. Keys and ids are settings, never built in, and are
// only ever logged by their last four characters.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace zen {

class UserData;

// ---- settings --------------------------------------------------------------

// "services.json" in the settings folder, object "ads":
//   {"sourceUrl", "consentUrl", "bundle", "videoKey", "mediationKey",
//    "bannerAppId", "bannerUnit", "interstitialUnit", "attributionKey"}
// each overridden by ZEN_ADS_<NAME in upper case> (ZEN_ADS_SOURCEURL, ...).
// Missing values stay empty; an empty address means "ask nobody".
struct AdsSettings {
  std::string sourceUrl;
  std::string consentUrl;
  std::string bundle = "com.kelvaro.zenvarraV6";
  std::string videoKey;
  std::string mediationKey;
  std::string bannerAppId;
  std::string bannerUnit;
  std::string interstitialUnit;
  std::string attributionKey;
};
AdsSettings LoadAdsSettings(const std::filesystem::path& configDir);
// The settings the game uses; loaded from the engine's settings folder on
// first use. Tests replace them.
AdsSettings& CurrentAdsSettings();
void SetAdsSettings(AdsSettings s);
// An address the game may ask: https (or no scheme, which means https), or
// plain http only to this machine (127.0.0.1, ::1, localhost).
bool UsableServiceUrl(std::string_view url);
// A key as it may appear in the log: "…" and its last four characters.
std::string MaskedKey(std::string_view key);

// The holders the adapters read, filled from the settings when first used.
struct AdsKey {
  static std::string URL;
  static std::string bundle;
  static std::string androidVideoKey;
};
struct MediationKey {
  static std::string appKey;
};
struct BannerSdkKeys {
  static std::string androidAppID;
  static std::string androidBannerKey;
  static std::string androidInterstitialKey;
};
void FillAdsKeyHolders();

// ---- the response ----------------------------------------------------------

// What one ad-source answer says. Every element is optional: a position that
// is missing, empty, not a whole decimal number or out of range is left out,
// and so the stored value stays.
struct AdsSourceReading {
  bool recognised = false;               // first element is exactly "ad"
  std::array<std::optional<int>, 4> sources;  // banner, interstitial, video, video2
  std::optional<int> netPosition;        // index of the last "net"
  std::vector<std::string> disabledNetworks;
  std::optional<std::string> keyFromServer, orvaneAppId, orvaneBanner, orvaneInterstitial;
};
// Splits at every "|" (empty elements kept); empty when there is no "|".
std::vector<std::string> SplitElements(std::string_view body);
AdsSourceReading ReadAdsSources(const std::vector<std::string>& values, int numberOfSource = 3);
// A whole decimal number (optional sign) that fits an int; nothing else.
std::optional<int> ParseDecimal(std::string_view text);

// ---- adapters --------------------------------------------------------------

enum class AdKind { Banner, Interstitial, RewardedVideo };

class BannerSdkAdapter {
 public:
  virtual ~BannerSdkAdapter() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void RequestBanner(const std::string& unitId) = 0;  // and show it at the bottom
  virtual void HideBanner() = 0;
  virtual void RequestInterstitial(const std::string& unitId) = 0;
  virtual void ShowInterstitial() = 0;
};

class MediationSdkAdapter {
 public:
  virtual ~MediationSdkAdapter() = default;
  virtual void Initialize(AdKind kind, const std::string& appKey, bool consent) = 0;
  virtual void ShowBanner() = 0;
  // Shows a loaded, non-pre-cached interstitial; false when there is none.
  virtual bool ShowInterstitial() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowRewardedVideo(std::function<void()> onReward) = 0;
  virtual void HideBanners() = 0;
  virtual void DisableNetwork(const std::string& name) = 0;
};

class VideoSdkAdapter {
 public:
  virtual ~VideoSdkAdapter() = default;
  virtual void Initialize(const std::string& androidId, const std::string& otherId) = 0;
  virtual bool IsAdvertisementAvailable() = 0;
  virtual void Play(std::function<void()> onReward) = 0;
};

struct AdAdapters {
  std::unique_ptr<BannerSdkAdapter> banner;
  std::unique_ptr<MediationSdkAdapter> mediation;
  std::unique_ptr<VideoSdkAdapter> video;
};
// Makes the adapters every new `Ads` gets; the game installs the house-ad
// ones, tests install recording ones.
using AdAdapterFactory = std::function<AdAdapters(GameObject&)>;
void SetAdAdapterFactory(AdAdapterFactory factory);

// ---- the controller --------------------------------------------------------

inline constexpr const char* kBannerSourceKey = "BannerSource";
inline constexpr const char* kInterstitialSourceKey = "InterstitialSource";
inline constexpr const char* kVideoSourceKey = "VideoSource";
inline constexpr const char* kVideoSource2Key = "VideoSource2";
inline constexpr const char* kKeyFromServerKey = "KeyFromServer";
inline constexpr const char* kOrvaneAppIdKey = "OrvaneAppId";
inline constexpr const char* kOrvaneBannerKey = "OrvaneBanner";
inline constexpr const char* kOrvaneInterstitialKey = "OrvaneInterstitial";

class Ads : public Behaviour {
 public:
  enum class State { None = 0, WaitingForResponse = 1, ERROR = 2, OK = 3 };

  UserData* userData = nullptr;
  int bannerSource = 1;
  int interstitialSource = 1;
  int videoSource = 2;
  int videoSource2 = 2;
  int numberOfSource = 3;
  int netPosition = 0;
  int numOfNet = 0;
  std::string URL;
  std::string bundle;
  std::string androidVideoKey;
  std::string keyFromServer = "no";
  std::string orvaneAppId, orvaneBanner, orvaneInterstitial;
  State state = State::None;
  std::vector<std::string> values;
  bool webPageLoaded = false;
  bool initialized = false;  // Initialize has run this run

  void Awake() override;
  void Start() override;

  Routine LoadWebSetings();
  void SetAdsSource();
  void SavePrefs() {}
  void LoadPrefs() {}
  void OnApplicationPause(bool) override {}
  void InitVideo(int source, int source2);
  void InitBanner(int source);
  void InitInterstitial(int source);
  void Initialize();
  void ShowBanner() {}
  void ShowInterstitial();
  // The reward is handed to the adapter that plays the video and granted
  // when it has run to its end; with no video to show it is granted at once.
  void ShowVideo(std::function<void()> onReward = {});
  void SetDefaultSource() {}
  Routine SetAds();
  void KeyFromServer();
  void HideBanner();

  BannerSdkAdapter& bannerSdk() { return *adapters.banner; }
  MediationSdkAdapter& mediationSdk() { return *adapters.mediation; }
  VideoSdkAdapter& videoSdk() { return *adapters.video; }

 private:
  bool AdsBlocked() const;
  AdAdapters adapters;
  bool videoInitialized = false;
};

}  // namespace zen
