/*
 * Settles the consent question once per start. Start reads the stored answer and runs the routine,
 * which skips the request when consent is already stored or no address is set, and otherwise
 * fetches an answer and sorts it. Paths that do not raise the panel end in PanelClose; with the
 * panel up, its agree button leads there. AgreeBool and windowClosed are static, so other code can
 * read them without holding an instance.
 */
#include "game/services/consent.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gui/gui.h"
#include "engine/web/web.h"
#include "game/art/ad_art.h"
#include "game/profile/user_data.h"
#include "game/services/ads.h"

namespace zen {

// Only the second element counts, and only "1" means ask: "x|1\r\n" loses its line end and gives
// MustAsk, while "x|0" and "x|" give NeedNotAsk.
ConsentAnswer ReadConsentAnswer(const std::vector<std::string>& values) {
  if (values.size() < 2) return ConsentAnswer::Unreadable;
  std::string_view e = values[1];
  while (!e.empty() && (e.back() == '\n' || e.back() == '\r')) e.remove_suffix(1);
  return e == "1" ? ConsentAnswer::MustAsk : ConsentAnswer::NeedNotAsk;
}

// The flag is static, so it would keep the true of an earlier instance and let a waiter pass
// before this one has settled anything.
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
        // A body without "|" leaves `values` as it was, empty on a first run, and so reads as
        // Unreadable.
        if (r.body.find('|') != std::string::npos) values = SplitElements(r.body);
        switch (ReadConsentAnswer(values)) {
          case ConsentAnswer::MustAsk:
            panelShown = true;
            break;
          // Stored as agreement as well, so later runs skip the request.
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
  // After Agree this is a second call, which only sets the same two flags again. MustAsk alone
  // leaves the window open here.
  if (!panelShown) PanelClose();
}

void Consent::Agree() {
  AgreeBool = true;
  Prefs::SetInt(kAgreeBoolKey, 1);
  Log::Info(std::string("AgreeBool=") + (Prefs::GetInt(kAgreeBoolKey, 0) == 1 ? "True" : "False"));
  PanelClose();
}

// Neither stores nor closes anything: windowClosed stays false and the panel stays up with both
// buttons.
void Consent::DisAgree() {
  changeText = kConsentRefusedText;
  changeTextYellow = true;
}

void Consent::PanelClose() {
  windowClosed = true;
  panelShown = false;
}

// The terms panel: the game's gold-rimmed plate across the top third of the
// screen, so the reels and the spin button below stay playable while it is
// open.
void Consent::OnGUI() {
  if (!panelShown) return;
  // Layout is in units of a 480-wide screen; 960 pixels give u = 2.
  const float u = Screen::Width() / 480.0f;
  if (u <= 0) return;
  GUI::matrix = Mat4::Scale({u, u, 1});
  const Rect panel{(480 - kConsentPlateSize.x) / 2, 84, kConsentPlateSize.x, kConsentPlateSize.y};
  GUI::DrawTexture(panel, art::AdTexture("consent_plate"));
  // A press on the plate beside its buttons stays on it, off the machine.
  static const GUIStyle blocker{"consentblocker"};
  GUI::Button(panel, GUIContent(""), blocker);
  GUI::DrawTexture({(480 - kAdRibbonSize.x) / 2, panel.y - 26, kAdRibbonSize.x, kAdRibbonSize.y},
                   art::AdTexture("ribbon_privacy"));
  GUIStyle text = GUI::CurrentSkin().label;
  text.fontSize = 15;  // whole pixel sizes: glyphs are drawn at those, and lines break right
  text.bold = true;
  text.wordWrap = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.normal.textColor = changeTextYellow ? Color(1, 0.92f, 0.016f, 1) : Color::FromBytes(240, 232, 255);
  GUI::Label({panel.x + 36, panel.y + 44, panel.width - 72, 120}, GUIContent(changeText), text);
  auto button = [](const char* picture) {
    GUIStyle s = GUI::CurrentSkin().button;
    s.border = {};
    s.padding = {};
    s.normal = s.hover = s.active = {art::AdTexture(picture), Color::White()};
    return s;
  };
  const float gap = 12, by = panel.yMax() - kConsentButtonSize.y - 26;
  // Half the gap lies on each side of the middle: this button ends at 234 and the other starts at
  // 246.
  const Rect agree{480 / 2.0f - gap / 2 - kConsentButtonSize.x, by, kConsentButtonSize.x, kConsentButtonSize.y};
  const Rect decline{480 / 2.0f + gap / 2, by, kConsentButtonSize.x, kConsentButtonSize.y};
  if (GUI::Button(agree, GUIContent(""), button("button_agree"))) Agree();
  if (GUI::Button(decline, GUIContent(""), button("button_decline"))) DisAgree();
}

}  // namespace zen
