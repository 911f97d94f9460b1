/*
 * Handles the clicks of the consent screen. An answer writes two preferences and hides the panel
 * but stays in the scene; the close click is what loads the next one.
 */
#include "game/services/gdpr.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/run/platform.h"
#include "game/profile/loading.h"

namespace zen {

const std::string GDPR::MainString =
    "Zenvarra personalizes your advertising experience with our ad mediation partner. The partner and its "
    "own partners may collect and process personal data such as device identifiers, location data and other "
    "demographic and interest data to tailor the advertising you see. If you consent, you will see ads that "
    "they believe are more relevant to you. Learn more.\n\n"
    "By agreeing, you confirm that you are over the age of 16 and would like a personalized ad experience.";

void GDPR::Start() {
  // Replaces whatever text the scene gave the label; an unset label is skipped.
  if (mainText) mainText->text = MainString;
}

void GDPR::onYesClick() {
  Prefs::SetInt("result_gdpr", 1);
  Prefs::SetInt("result_gdpr_sdk", 1);
  // Hides the whole object that carries the panel image. The preferences are written first, so the
  // answer is set even when no panel is assigned.
  if (mainPanel) mainPanel->gameObject->SetActive(false);
}

void GDPR::onNoClick() {
  Prefs::SetInt("result_gdpr", 1);
  Prefs::SetInt("result_gdpr_sdk", 0);
  if (mainPanel) mainPanel->gameObject->SetActive(false);
}

void GDPR::onPLClick() {
  if (Platform::OpenURL(privacyPolicyUrl)) return;
  // No browser opened it: the player can still read the address.
  Log::Info("Privacy policy at " + privacyPolicyUrl);
  if (policyAddress) policyAddress->text = privacyPolicyUrl;
}

void GDPR::onCloseClick() { SceneManager::LoadScene(kLoadingBarScene); }

}  // namespace zen
