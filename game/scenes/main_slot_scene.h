// The main slot scene's own pieces beside the machine: where its machine
// file is read from, and the pay-table panel's controls.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace zen {

class GameObject;
class Paytable;
class VegasSlots;
struct MachineConfig;

// Puts the machine on the slot camera with its scene values set by `init`
// before it wakes (tests put a subclass there).
using MachineAdder = std::function<VegasSlots*(GameObject& camera, const std::function<void(VegasSlots&)>& init)>;

// Builds every object of the slot scene for a machine file's contents.
void BuildSlotScene(const MachineConfig& config, const MachineAdder& add = {});

// The machine file the engine's "Marlowen" builder reads: machine.json in
// the game's data folder unless set otherwise (tests and tools do).
void SetMachineConfigPath(Engine& engine, std::filesystem::path path);
std::filesystem::path MachineConfigPath(Engine& engine);

// Plays the object's sound whenever the object is shown (the big-win
// fanfare, the long-spin shimmer).
class PlayOnShow : public Behaviour {
 public:
  void OnEnable() override;
};

class PaytableButton : public Behaviour {
 public:
  Ref<Paytable> paytable;
  TexturePtr icon, iconHover;  // the picture, and the one under the mouse
  Rect rect;  // in the 480 x 800 reference frame

  void OnGUI() override;
};

}  // namespace zen
