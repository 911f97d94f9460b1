// The main slot scene's own pieces beside the machine: where its machine
// file is read from, and the pay-table panel's controls.
#pragma once

#include <filesystem>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace zen {

class Paytable;

// The machine file the "Marlowen" builder reads (data/machine.json unless
// set otherwise, as tests and tools do).
void SetMachineConfigPath(std::filesystem::path path);
const std::filesystem::path& MachineConfigPath();

class PaytableButton : public Behaviour {
 public:
  Ref<Paytable> paytable;
  TexturePtr icon;
  Rect rect;  // in the 480 x 800 reference frame

  void OnGUI() override;
};

}  // namespace zen
