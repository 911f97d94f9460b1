// Our own house ads: the desktop game's stand-in for the three ad sources.
// One layer on the profile object draws, over every scene, the bottom
// banner, a full-screen interstitial with a close button and the rewarded
// "video" panel, whose countdown must run out before the reward is granted.
// Each shows which source served it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "game/services/ads.h"

namespace zen {

inline constexpr float kRewardedSeconds = 5.0f;

class HouseAdLayer : public Behaviour {
 public:
  // What is on screen; the source that served each, empty when it is not.
  std::string bannerSource;
  std::string interstitialSource;
  std::string rewardedSource;
  float rewardedLeft = 0;  // seconds of the countdown still to run
  bool rewardGranted = false;
  int shownInterstitials = 0;
  int shownVideos = 0;

  void ShowBanner(std::string source);
  void HideBanner() { bannerSource.clear(); }
  void ShowInterstitial(std::string source);
  void CloseInterstitial() { interstitialSource.clear(); }
  void ShowRewarded(std::string source, std::function<void()> onReward);
  void CloseRewarded();
  bool OverlayOpen() const { return !interstitialSource.empty() || !rewardedSource.empty(); }

  void Update() override;
  void OnGUI() override;

 private:
  std::function<void()> onReward_;
  int offer_ = 0;  // which of our offers the next ad shows
};

// The adapters that show house ads through the layer on `g` (added there
// when missing).
AdAdapters MakeHouseAdAdapters(GameObject& g);

}  // namespace zen
