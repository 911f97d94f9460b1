// The consent screen: asked once, until the player has answered. Either
// answer stores "result_gdpr" = 1 (and the answer itself under
// "result_gdpr_sdk") and hides the question; the close button then opens the
// loading bar.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"

namespace zen {

class GDPR : public Behaviour {
 public:
  static const std::string MainString;

  Ref<Image> mainPanel;
  Ref<Image> yesPanel;  // the answer buttons' pictures; the code leaves them be
  Ref<Image> noPanel;
  Ref<Text> mainText;
  // Shows the policy's address when no browser could open it.
  Ref<Text> policyAddress;
  std::string privacyPolicyUrl;

  void Start() override;
  void onYesClick();
  void onNoClick();
  void onPLClick();
  void onCloseClick();
};

// Where the privacy policy of our advertising partners is published.
inline constexpr const char* kAdsPrivacyPolicyUrl = "https://www.kelvaro.com/zenvarra/ads-privacy-policy.html";

}  // namespace zen
