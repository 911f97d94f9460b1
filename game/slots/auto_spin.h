// Auto-spin: a run of 10, 25, 50 or 100 spins, chosen on a small panel that
// the AUTO button opens (holding Space or the SPIN button for half a second
// opens it too). Each spin is requested exactly as a tap on SPIN requests
// it, so a run pays what the same presses would. The run ends at once on a
// bonus game or free spins, a big win, a balance below the stake, an open
// panel or offer, or any press; the button counts the spins left.
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/render/texture.h"

namespace zen {

class VegasSlots;

class AutoSpin : public Behaviour {
 public:
  enum class StopReason { None, Finished, BonusGame, BigWin, Balance, Panel, Press, Refused };
  static constexpr std::array<int, 4> kRunLengths{10, 25, 50, 100};
  // How long SPIN or Space is held before the panel opens.
  static constexpr float kHoldSeconds = 0.5f;
  // The pause after the reels stop, so a win is seen before the next spin.
  static constexpr float kGapSeconds = 0.6f;

  Ref<VegasSlots> slots;
  TexturePtr buttonArt, buttonStopArt, panelArt, choiceArt, dimArt;
  // The button and choice pictures under the mouse.
  TexturePtr buttonHoverArt, buttonStopHoverArt, choiceHoverArt;
  // Played as a run begins and as it ends (finished or stopped).
  Ref<AudioSource> sound;
  AudioClipPtr startClip, stopClip;

  // Starts a run of `spins` (closing the panel).
  void Begin(int spins);
  void Stop(StopReason why);
  void OpenPanel();
  void ClosePanel() { panelOpen_ = false; }

  int SpinsLeft() const { return left_; }
  bool Running() const { return left_ > 0; }
  bool PanelOpen() const { return panelOpen_; }
  StopReason LastStop() const { return lastStop_; }
  static const char* ReasonName(StopReason why);

  void Update() override;
  void OnGUI() override;

 private:
  void HoldStep();
  StopReason StopCondition() const;
  bool PressedThisFrame() const;
  bool HoldingSpin() const;
  void Play(const AudioClipPtr& clip);

  int left_ = 0;
  bool panelOpen_ = false;
  float held_ = 0;
  bool needRelease_ = false;
  float gap_ = 0;
  bool wasSpinning_ = false;
  StopReason lastStop_ = StopReason::None;
};

}  // namespace zen

namespace zen {
// Whether the auto-spin panel on this slot camera is open (the machine's
// keys wait while it is).
bool AutoSpinPanelOpen(const GameObject& slotCamera);
}  // namespace zen
