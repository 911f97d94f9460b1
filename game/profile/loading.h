// The start-up scene's behaviour: the consent screen until the player has
// answered it, the loading bar afterwards.
#pragma once

#include "engine/core/behaviour.h"

namespace zen {

inline constexpr const char* kGdprScene = "GDPR";
inline constexpr const char* kLoadingBarScene = "Pellumar";

class loading : public Behaviour {
 public:
  void Start() override;
};

}  // namespace zen
