// The win presentation: after a winning spin that is not a big win (the big
// win blinks its lines itself), the paying lines are drawn one after another,
// each with "LINE n PAYS x" in the win box, then all together with the total
// until the next spin. Only lines that pay are drawn, so a line of three
// symbols that pay nothing without a wild shows nothing.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace zen {

class VegasSlots;

class WinPresentation : public Behaviour {
 public:
  // How long each paying line is shown alone.
  static constexpr float kLineSeconds = 1.0f;

  Ref<VegasSlots> slots;
  // A soft bell as each paying line is shown alone, a step higher each line.
  Ref<AudioSource> sound;
  AudioClipPtr lineClip;

  // The paying lines of the last spin, in the order they are shown (indices).
  const std::vector<int>& PayingLines() const { return paying_; }
  // The line shown alone now, or -1 (none, or all together).
  int CurrentLine() const;
  bool Presenting() const { return presenting_; }
  bool AllTogether() const { return presenting_ && step_ >= static_cast<int>(paying_.size()); }

  void Update() override;

 private:
  void BeginFor();
  void Show();
  void PlayLineStep();
  void End();

  std::vector<int> paying_;
  bool presenting_ = false;
  bool wasSpinning_ = false;
  int step_ = 0;
  float timer_ = 0;
  int lineCount_ = 0;
};

}  // namespace zen
