// Sections: [settings] [response] [adapters] [controller]
#include "game/services/ads.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/web/web.h"
#include "game/profile/user_data.h"
#include "game/services/consent.h"
#include "game/services/house_ads.h"
#include "game/services/services_file.h"

namespace zen {

using nlohmann::json;

// ---- [settings] ------------------------------------------------------------

namespace {

// Loads the advertising settings, lets a web answer pick the ad sources, and routes show and hide
// requests to the matching SDK adapter. The settings go into static key holders, which Ads reads
// in Awake and again when it sets up the SDKs. Start runs SetAds, which fetches and applies the
// answer and then waits for the consent window to close before Initialize, so sources and ids are
// settled before an ad is requested. Source 1 means the banner SDK for banners and interstitials,
// but a reward without a video for videos.
struct SettingField {
  const char* name;
  std::string AdsSettings::*field;
};
// One row serves both inputs: the name is the key in the file's "ads" object and, in capitals, the
// end of the environment variable. A setting without a row is read from neither.
constexpr SettingField kSettingFields[] = {
    {"sourceUrl", &AdsSettings::sourceUrl},
    {"consentUrl", &AdsSettings::consentUrl},
    {"bundle", &AdsSettings::bundle},
    {"videoKey", &AdsSettings::videoKey},
    {"mediationKey", &AdsSettings::mediationKey},
    {"bannerAppId", &AdsSettings::bannerAppId},
    {"bannerUnit", &AdsSettings::bannerUnit},
    {"interstitialUnit", &AdsSettings::interstitialUnit},
    {"attributionKey", &AdsSettings::attributionKey},
};

// Empty until the settings are first asked for or set, which is how CurrentAdsSettings knows that
// it still has to load them.
std::optional<AdsSettings>& SettingsSlot() {
  static std::optional<AdsSettings> s;
  return s;
}

AdAdapterFactory& FactorySlot() {
  static AdAdapterFactory f;
  return f;
}

}  // namespace

// Later steps override earlier ones: the file, then the environment, then the address check. Bad
// input is logged and skipped, so the caller gets a usable object, at worst with empty strings.
AdsSettings LoadAdsSettings(const std::filesystem::path& configDir) {
  AdsSettings s;
  std::filesystem::path file;
  if (auto j = ReadServicesFile(configDir, file)) {
    if (j->is_discarded() || !j->is_object()) {
      Log::Error(file.string() + ": not a JSON object; the advertising settings are left empty");
    } else if (j->contains("ads")) {
      const json& a = (*j)["ads"];
      if (!a.is_object()) {
        Log::Error(file.string() + ": ads: not an object; the advertising settings are left empty");
      } else {
        for (const auto& f : kSettingFields) {
          // The lookup on a const json object needs a key that exists, so a missing setting is
          // skipped before it is read.
          if (!a.contains(f.name)) continue;
          if (a[f.name].is_string()) s.*f.field = a[f.name].get<std::string>();
          else Log::Error(file.string() + ": ads." + f.name + ": not a string; ignored");
        }
      }
    }
  }
  for (const auto& f : kSettingFields) {
    // sourceUrl becomes ZEN_ADS_SOURCEURL. The cast to unsigned char is there because toupper is
    // undefined for negative values.
    std::string env = "ZEN_ADS_";
    for (const char* c = f.name; *c; ++c) env += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    // A variable set to nothing counts as unset, so it cannot blank a value from the file.
    if (const char* v = std::getenv(env.c_str()); v && *v) s.*f.field = v;
  }
  // Runs after the environment step so that addresses from either input are checked. A cleared
  // sourceUrl makes LoadWebSetings skip the request.
  for (std::string* url : {&s.sourceUrl, &s.consentUrl}) {
    if (url->empty() || UsableServiceUrl(*url)) continue;
    Log::Error("ads: " + *url + ": plain http is used only to this machine; the address is ignored");
    url->clear();
  }
  return s;
}

AdsSettings& CurrentAdsSettings() {
  auto& slot = SettingsSlot();
  // The file and the environment are read once; later changes to them are not seen unless
  // SetAdsSettings replaces the stored copy.
  if (!slot) slot = LoadAdsSettings(Engine::Get().options().configDir);
  return *slot;
}

void SetAdsSettings(AdsSettings s) {
  SettingsSlot() = std::move(s);
  // Keeps the static holders in step with the new settings. An Ads object that is already awake
  // keeps its own copies of the URL, bundle and video key.
  FillAdsKeyHolders();
}

bool UsableServiceUrl(std::string_view url) { return Web::UsableUrl(url); }

std::string MaskedKey(std::string_view key) {
  if (key.empty()) return "(none)";
  // With four characters or fewer the visible tail would be the whole key, so only the dots are
  // shown.
  if (key.size() <= 4) return "…";
  return "…" + std::string(key.substr(key.size() - 4));
}

std::string AdsKey::URL;
std::string AdsKey::bundle;
std::string AdsKey::androidVideoKey;
std::string MediationKey::appKey;
std::string BannerSdkKeys::androidAppID;
std::string BannerSdkKeys::androidBannerKey;
std::string BannerSdkKeys::androidInterstitialKey;

// Overwrites the banner ids too, including any that KeyFromServer has put there, so it belongs
// before the web answer is applied.
void FillAdsKeyHolders() {
  const AdsSettings& s = CurrentAdsSettings();
  AdsKey::URL = s.sourceUrl;
  AdsKey::bundle = s.bundle;
  AdsKey::androidVideoKey = s.videoKey;
  MediationKey::appKey = s.mediationKey;
  BannerSdkKeys::androidAppID = s.bannerAppId;
  BannerSdkKeys::androidBannerKey = s.bannerUnit;
  BannerSdkKeys::androidInterstitialKey = s.interstitialUnit;
}

// ---- [response] ------------------------------------------------------------

std::vector<std::string> SplitElements(std::string_view body) {
  std::vector<std::string> out;
  // Text without a bar gives an empty list, not a single element, so an ordinary page is not taken
  // for an answer.
  if (body.find('|') == std::string_view::npos) return out;
  size_t from = 0;
  for (;;) {
    const size_t bar = body.find('|', from);
    // Empty elements are kept because the answer is read by position: "ad|2||1" gives four
    // elements, the third of them empty.
    out.emplace_back(body.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  return out;
}

std::optional<int> ParseDecimal(std::string_view text) {
  // A trailing line end is part of how a web page ends its one line.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be a number that fits an int: "3" with a line end gives 3, while "2x"
  // and "99999999999" give nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

AdsSourceReading ReadAdsSources(const std::vector<std::string>& values, int numberOfSource) {
  AdsSourceReading r;
  // For example "ad|1|3|2|2|net|2|A|B" gives the sources 1, 3, 2, 2, netPosition 5 and the
  // disabled networks A and B. Without "ad" in front nothing is read.
  if (values.empty() || values[0] != "ad") return r;
  r.recognised = true;
  for (size_t i = 0; i < 4; ++i) {
    if (i + 1 >= values.size()) break;
    const auto v = ParseDecimal(values[i + 1]);
    // A value that is unreadable or out of range leaves its slot empty, and SetAdsSource then
    // keeps the stored source for it.
    if (v && *v >= 1 && *v <= numberOfSource) r.sources[i] = *v;
  }
  // No early exit, so with several "net" elements the last one counts.
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == "net") r.netPosition = static_cast<int>(i);
  if (r.netPosition && *r.netPosition >= 1) {
    const size_t at = static_cast<size_t>(*r.netPosition);
    const auto count = at + 1 < values.size() ? ParseDecimal(values[at + 1]) : std::nullopt;
    if (count && *count >= 1) {
      // Only the names that are really there: a count larger than the rest
      // of the line reads what there is.
      const size_t available = values.size() - (at + 2);
      const size_t n = std::min(static_cast<size_t>(*count), available);
      for (size_t k = 0; k < n; ++k) r.disabledNetworks.push_back(values[at + 2 + k]);
    }
  }
  // The named ids may stand anywhere, each followed by its value. Stopping one short of the end
  // keeps values[i + 1] in range, and a repeated name takes the last value.
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    const std::string& e = values[i];
    if (e == "keyFromServer") r.keyFromServer = values[i + 1];
    else if (e == "orvaneAppId") r.orvaneAppId = values[i + 1];
    else if (e == "orvaneBanner") r.orvaneBanner = values[i + 1];
    else if (e == "orvaneInterstitial") r.orvaneInterstitial = values[i + 1];
  }
  return r;
}

// ---- [adapters] ------------------------------------------------------------

void SetAdAdapterFactory(AdAdapterFactory factory) { FactorySlot() = std::move(factory); }

// ---- [controller] ----------------------------------------------------------

namespace {

// Zero stands for "never stored". The default is written back at once, so later starts read it
// from Prefs.
int StoredSource(const char* key, int def) {
  int v = Prefs::GetInt(key, 0);
  if (v == 0) {
    v = def;
    Prefs::SetInt(key, v);
  }
  return v;
}

}  // namespace

void Ads::Awake() {
  FillAdsKeyHolders();
  const AdAdapterFactory& f = FactorySlot();
  // Without a factory set beforehand the house-ad adapters are used, so a replacement has to be
  // installed before Awake.
  adapters = f ? f(*gameObject) : MakeHouseAdAdapters(*gameObject);

  URL = AdsKey::URL;
  bundle = AdsKey::bundle;
  androidVideoKey = AdsKey::androidVideoKey;
  userData = gameObject->GetComponent<UserData>();
  numberOfSource = 3;
  // The query is added only to a real address, so an empty URL still means that there is nothing
  // to fetch. The address itself must not carry a query already.
  if (!URL.empty()) URL += "?bundle=" + Web::Escape(bundle);
  state = State::None;

  bannerSource = StoredSource(kBannerSourceKey, 1);
  interstitialSource = StoredSource(kInterstitialSourceKey, 1);
  videoSource = StoredSource(kVideoSourceKey, 2);
  videoSource2 = StoredSource(kVideoSource2Key, 2);

  // KeyFromServer writes this key together with the other three, so one check covers them all.
  if (Prefs::HasKey(kKeyFromServerKey)) {
    keyFromServer = Prefs::GetString(kKeyFromServerKey);
    orvaneAppId = Prefs::GetString(kOrvaneAppIdKey);
    orvaneBanner = Prefs::GetString(kOrvaneBannerKey);
    orvaneInterstitial = Prefs::GetString(kOrvaneInterstitialKey);
  } else {
    keyFromServer = "no";
    orvaneAppId = BannerSdkKeys::androidAppID;
    orvaneBanner = BannerSdkKeys::androidBannerKey;
    orvaneInterstitial = BannerSdkKeys::androidInterstitialKey;
  }
}

void Ads::Start() { StartRoutine(SetAds()); }

Routine Ads::SetAds() {
  // The answer comes first because it may change sources and ids that Initialize uses. The consent
  // wait follows, since the mediation SDK is given the player's answer when it is set up; while
  // the window stays open, no SDK is started.
  co_await LoadWebSetings();
  webPageLoaded = true;
  SetDefaultSource();
  while (!Consent::windowClosed) co_await Seconds(0.1f);
  Log::Info("reklama inicializacija");
  Initialize();
}

Routine Ads::LoadWebSetings() {
  if (URL.empty()) {
    // A fresh machine has neither address: one line says so for both.
    if (CurrentAdsSettings().consentUrl.empty())
      Log::Info("Services: no ad-source or country-code address set; the stored ad sources are used and ads start "
                "without personalisation");
    else
      Log::Info("Ads: no ad-source address set; the stored sources are used");
    co_return;
  }
  WebResponse r = co_await Web::Get(URL);
  if (!r.error.empty()) {
    // This state also matters later: InitVideo and ShowVideo do not use the video SDK after a
    // failed request.
    state = State::ERROR;
    Log::Info("Ads: the ad sources could not be fetched (" + r.error + "); the stored sources are used");
    co_return;
  }
  if (r.body.find('|') != std::string::npos) values = SplitElements(r.body);
  if (!values.empty() && values[0] == "ad") {
    SetAdsSource();
    KeyFromServer();
  }
}

void Ads::SetAdsSource() {
  const AdsSourceReading r = ReadAdsSources(values, numberOfSource);
  struct Target {
    int* field;
    const char* key;
  };
  const Target targets[4] = {{&bannerSource, kBannerSourceKey},
                             {&interstitialSource, kInterstitialSourceKey},
                             {&videoSource, kVideoSourceKey},
                             {&videoSource2, kVideoSource2Key}};
  for (size_t i = 0; i < 4; ++i) {
    if (!r.sources[i]) continue;
    *targets[i].field = *r.sources[i];
    // Stored as well as applied, so the next start keeps this source even if its own request
    // fails.
    Prefs::SetInt(targets[i].key, *r.sources[i]);
  }
  if (r.netPosition) netPosition = *r.netPosition;
  if (netPosition >= 1) {
    numOfNet = static_cast<int>(r.disabledNetworks.size());
    for (const std::string& name : r.disabledNetworks) {
      // Happens while SetAds is still loading the answer, before Initialize sets up the mediation
      // SDK.
      mediationSdk().DisableNetwork(name);
      Log::Info("Ads: network disabled: " + name);
    }
  }
}

void Ads::KeyFromServer() {
  const AdsSourceReading r = ReadAdsSources(values, numberOfSource);
  // Ids the answer does not name keep the values from Awake, and all four are stored either way.
  if (r.keyFromServer) keyFromServer = *r.keyFromServer;
  if (r.orvaneAppId) orvaneAppId = *r.orvaneAppId;
  if (r.orvaneBanner) orvaneBanner = *r.orvaneBanner;
  if (r.orvaneInterstitial) orvaneInterstitial = *r.orvaneInterstitial;
  Prefs::SetString(kKeyFromServerKey, keyFromServer);
  Prefs::SetString(kOrvaneAppIdKey, orvaneAppId);
  Prefs::SetString(kOrvaneBannerKey, orvaneBanner);
  Prefs::SetString(kOrvaneInterstitialKey, orvaneInterstitial);
  // Only "yes" puts the server's ids in force for this run; otherwise the holders keep the ids
  // from the settings.
  if (keyFromServer == "yes") {
    BannerSdkKeys::androidAppID = orvaneAppId;
    BannerSdkKeys::androidBannerKey = orvaneBanner;
    BannerSdkKeys::androidInterstitialKey = orvaneInterstitial;
    Log::Info("Ads: the server's banner ids are used (app id " + MaskedKey(orvaneAppId) + ")");
  }
}

// Without a UserData component on the same object, ads are not blocked.
bool Ads::AdsBlocked() const { return userData && userData->BlockAllAds; }

void Ads::Initialize() {
  initialized = true;
  InitBanner(bannerSource);
  InitInterstitial(interstitialSource);
  InitVideo(videoSource, videoSource2);
}

// Sources 2 and 3 both go to the mediation SDK. HideBanner makes the same test, so the two have to
// change together.
void Ads::InitBanner(int source) {
  if (AdsBlocked()) return;
  if (source == 1) {
    bannerSdk().Initialize(BannerSdkKeys::androidAppID);
    bannerSdk().RequestBanner(BannerSdkKeys::androidBannerKey);
  } else {
    mediationSdk().Initialize(AdKind::Banner, MediationKey::appKey, Consent::AgreeBool);
    mediationSdk().ShowBanner();
  }
}

void Ads::InitInterstitial(int source) {
  if (AdsBlocked()) return;
  if (source == 1) {
    bannerSdk().Initialize(BannerSdkKeys::androidAppID);
    // Requested ahead of time, so that an interstitial can be ready when ShowInterstitial is
    // called.
    bannerSdk().RequestInterstitial(BannerSdkKeys::androidInterstitialKey);
  } else {
    mediationSdk().Initialize(AdKind::Interstitial, MediationKey::appKey, Consent::AgreeBool);
  }
}

void Ads::InitVideo(int source, int source2) {
  // There is no AdsBlocked check here or in ShowVideo, so rewarded videos stay available to
  // players whose other ads are blocked.
  if (source == 3) {
    // The video source is set up wherever the game runs (the house-ad
    // adapter stands in for it on the desktop), unless its request failed.
    if (state != State::ERROR) {
      videoSdk().Initialize(androidVideoKey, androidVideoKey);
      videoInitialized = true;
    }
  } else if (source != 1) {
    mediationSdk().Initialize(AdKind::RewardedVideo, MediationKey::appKey, Consent::AgreeBool);
  }
  if (source2 != 1) mediationSdk().Initialize(AdKind::RewardedVideo, MediationKey::appKey, Consent::AgreeBool);
}

void Ads::ShowInterstitial() {
  if (AdsBlocked()) return;
  if (interstitialSource == 1) {
    bannerSdk().ShowInterstitial();
    // Asks for the next interstitial as soon as this one has been shown.
    bannerSdk().RequestInterstitial(BannerSdkKeys::androidInterstitialKey);
  } else if (!mediationSdk().ShowInterstitial()) {
    // Nothing was ready, so this call shows no ad and only loads one for a later call.
    mediationSdk().LoadInterstitial();
  }
}

void Ads::ShowVideo(std::function<void()> onReward) {
  auto grantNow = [&] {
    if (onReward) onReward();
  };
  // Source 1 has no video behind it; the player gets the reward at once.
  if (videoSource == 1) return grantNow();
  if (videoSource == 3) {
    if (videoInitialized && state != State::ERROR && videoSdk().IsAdvertisementAvailable())
      return videoSdk().Play(std::move(onReward));
    // With source 3 and no video ready, a second source of 2 goes to the mediation SDK; with 1 or
    // 3 the reward is granted straight away, so the player is not left empty-handed.
    if (videoSource2 == 2) return mediationSdk().ShowRewardedVideo(std::move(onReward));
    return grantNow();
  }
  mediationSdk().ShowRewardedVideo(std::move(onReward));
}

void Ads::HideBanner() {
  if (bannerSource == 1) bannerSdk().HideBanner();
  else mediationSdk().HideBanners();
}

}  // namespace zen
