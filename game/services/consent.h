// The consent controller: asks the country-code endpoint whether this
// visitor must consent to personalised advertising, shows the terms panel if
// so, records the answer under "AgreeBool" and says when the question is
// settled for this run (`windowClosed`), which the advertising set-up waits
// for.
//
// A request that fails, or an answer that cannot be read, settles nothing:
// the panel closes for this run without storing consent (ads start without
// personalisation) and the question is asked again on the next run. The
// panel sits over the top of the screen and never blocks play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace zen {

class UserData;

inline constexpr const char* kAgreeBoolKey = "AgreeBool";
inline constexpr const char* kConsentRefusedText =
    "In order to play the game you must agree to this privacy policy and give an explicit and informed consent to "
    "the processing of your personal data in accordance with this privacy policy.";
inline constexpr const char* kConsentQuestionText =
    "We and our advertising partners would like to show you ads that suit you. Do you agree to our privacy policy "
    "and to the processing of your personal data for personalised advertising?";

// What one country-code answer says.
enum class ConsentAnswer { MustAsk, NeedNotAsk, Unreadable };
ConsentAnswer ReadConsentAnswer(const std::vector<std::string>& values);

class Consent : public Behaviour {
 public:
  enum class State { None = 0, WaitingForResponse = 1, ERROR = 2, OK = 3 };

  static inline bool AgreeBool = false;
  static inline bool windowClosed = false;

  UserData* userData = nullptr;
  std::string URL;
  State state = State::None;
  std::vector<std::string> values;

  // The panel: its message and colour, and whether it is showing.
  std::string changeText = kConsentQuestionText;
  bool changeTextYellow = false;
  bool panelShown = false;

  void Awake() override;
  void Start() override;
  void OnGUI() override;

  void Agree();
  void DisAgree();
  void PanelClose();
  bool GetValue() const { return AgreeBool; }
  virtual Routine SetEU();
  virtual Routine LoadWebSetings();
};

}  // namespace zen
