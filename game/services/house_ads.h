// Our own house ads: the desktop game's stand-in for the three ad sources.
// One layer on the profile object draws, over every scene, the bottom
// banner, a full-screen interstitial with a close button and the rewarded
// "video" panel, whose countdown must run out before the reward is granted.
// Each shows which source served it.
//
// While an interstitial or a rewarded panel is up it holds all input: at
// the start of every frame (after the GUI has taken the presses meant for
// its own buttons) the rest of the frame's presses, touches and keys are
// swallowed, so nothing reaches the game underneath. The back key closes
// the ad there and goes no further: a rewarded panel closed before its
// countdown has run out grants nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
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
  // Where the last GUI pass drew the ad's buttons (screen pixels, top-left
  // origin); empty when not shown. For tests and input scripts.
  Rect closeButton, skipButton, collectButton;

  void ShowBanner(std::string source);
  void HideBanner() { bannerSource.clear(); }
  void ShowInterstitial(std::string source);
  void CloseInterstitial() { interstitialSource.clear(); }
  void ShowRewarded(std::string source, std::function<void()> onReward);
  void CloseRewarded();
  bool OverlayOpen() const { return !interstitialSource.empty() || !rewardedSource.empty(); }
  // The back key while an ad is up: closes it (the interstitial first).
  void Back();

  void Awake() override;
  void Update() override;
  void OnGUI() override;

 private:
  std::function<void()> onReward_;
  int offer_ = 0;  // which of our offers the next ad shows
  Ref<AudioSource> speaker_;
};

// The adapters that show house ads through the layer on `g` (added there
// when missing).
AdAdapters MakeHouseAdAdapters(GameObject& g);

}  // namespace zen
