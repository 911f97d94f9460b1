// The race track: its child objects are the track tiles, laid edge to edge
// in a row from where the first one stands.
#pragma once

#include "engine/core/behaviour.h"

namespace zen::horse_race {

class TrackManager : public Behaviour {
 public:
  float TrackWidth() const { return trackWidth; }
  void Start() override;

 private:
  float trackWidth = 0;
};

}  // namespace zen::horse_race
