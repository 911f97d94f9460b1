#include "game/services/consent.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gui/gui.h"
#include "engine/web/web.h"
#include "game/profile/user_data.h"
#include "game/services/ads.h"

namespace zen {

ConsentAnswer ReadConsentAnswer(const std::vector<std::string>& values) {
  if (values.size() < 2) return ConsentAnswer::Unreadable;
  std::string_view e = values[1];
  while (!e.empty() && (e.back() == '\n' || e.back() == '\r')) e.remove_suffix(1);
  return e == "1" ? ConsentAnswer::MustAsk : ConsentAnswer::NeedNotAsk;
}

void Consent::Awake() { windowClosed = false; }

void Consent::Start() {
  userData = FindUserData();
  URL = CurrentAdsSettings().consentUrl;
  AgreeBool = Prefs::GetInt(kAgreeBoolKey, 0) == 1;
  StartRoutine(SetEU());
}

Routine Consent::SetEU() { co_await LoadWebSetings(); }

Routine Consent::LoadWebSetings() {
  if (!AgreeBool) {
    if (URL.empty()) {
      // With no ad-source address either, the advertising controller says
      // so for both.
      if (!CurrentAdsSettings().sourceUrl.empty())
        Log::Info("Consent: no country-code address set; ads start without personalisation");
    } else {
      WebResponse r = co_await Web::Get(URL);
      Log::Info("Consent: answer: " + r.body.substr(0, 200));
      if (!r.error.empty()) {
        state = State::ERROR;
        Log::Info("Consent: the country code could not be fetched (" + r.error +
                  "); asked again next run, ads start without personalisation");
      } else {
        if (r.body.find('|') != std::string::npos) values = SplitElements(r.body);
        switch (ReadConsentAnswer(values)) {
          case ConsentAnswer::MustAsk:
            panelShown = true;
            break;
          case ConsentAnswer::NeedNotAsk:
            Agree();
            break;
          case ConsentAnswer::Unreadable:
            Log::Info("Consent: the country-code answer could not be read; asked again next run");
            break;
        }
      }
    }
  }
  if (!panelShown) PanelClose();
}

void Consent::Agree() {
  AgreeBool = true;
  Prefs::SetInt(kAgreeBoolKey, 1);
  Log::Info(std::string("AgreeBool=") + (Prefs::GetInt(kAgreeBoolKey, 0) == 1 ? "True" : "False"));
  PanelClose();
}

void Consent::DisAgree() {
  changeText = kConsentRefusedText;
  changeTextYellow = true;
}

void Consent::PanelClose() {
  windowClosed = true;
  panelShown = false;
}

// The terms panel: a strip across the top third of the screen, so the reels
// and the spin button below stay playable while it is open.
void Consent::OnGUI() {
  if (!panelShown) return;
  const float w = Screen::Width(), h = Screen::Height();
  const float unit = w / 480.0f;
  const Rect panel{w * 0.05f, h * 0.1f, w * 0.9f, 250 * unit};
  GUIStyle box = GUI::CurrentSkin().box;
  GUI::Box(panel, GUIContent("Privacy and advertising"), box);
  GUIStyle text = GUI::CurrentSkin().label;
  text.fontSize = 15 * unit;
  text.wordWrap = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.normal.textColor = changeTextYellow ? Color(1, 0.92f, 0.016f, 1) : Color::White();
  GUI::Label({panel.x + 24 * unit, panel.y + 40 * unit, panel.width - 48 * unit, 110 * unit}, GUIContent(changeText),
             text);
  GUIStyle button = GUI::CurrentSkin().button;
  button.fontSize = 18 * unit;
  const float bw = 170 * unit, bh = 44 * unit, by = panel.y + panel.height - bh - 18 * unit;
  if (GUI::Button({panel.x + panel.width / 2 - bw - 14 * unit, by, bw, bh}, GUIContent("I agree"), button)) Agree();
  if (GUI::Button({panel.x + panel.width / 2 + 14 * unit, by, bw, bh}, GUIContent("No, thanks"), button)) DisAgree();
}

}  // namespace zen
