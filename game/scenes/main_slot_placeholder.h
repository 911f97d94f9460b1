// Stands on "SlotCamera" in the main slot scene until the slot machine does:
// creates the profile on creation when none exists and picks up its display
// objects on start, as the machine will.
#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace zen {

class UserData;

class SlotPlaceholder : public Behaviour {
 public:
  TemplateRef userDataTemplate;
  Ref<UserData> userData;

  void Awake() override;
  void Start() override;
};

}  // namespace zen
