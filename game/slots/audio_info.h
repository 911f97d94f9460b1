// One sound of a behaviour's sound table: a label for the scene author, the
// volume it plays at and the clip. Tables are read by position.
#pragma once

#include <string>

#include "engine/audio/audio.h"

namespace zen {

struct AudioInfo {
  std::string clipName;
  float audioVolume = 1;  // 0..1
  AudioClipPtr audioClip;
};

}  // namespace zen
