// Spins played by the game itself: a headless engine with the "Marlowen"
// scene of a machine file, where every spin is the machine's own
// GenerateNewReels and CalculatePayout. Each block starts from a freshly
// loaded scene with the engine's generator seeded for that block, so the
// draws are exactly those of the reel-strip source.
//
// The engine is one per process and not thread-safe: the source plays one
// block at a time.
#pragma once

#include <memory>

#include "game/slots/machine_config.h"
#include "game/slots/par_sim.h"

namespace zen {
class Engine;
}

namespace zen::slots {

class EngineSpinSource : public SpinSource {
 public:
  EngineSpinSource(const MachineConfig& config, const PlayCase& c);
  ~EngineSpinSource() override;
  std::string Name() const override { return "engine"; }
  void PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const override;
  int MaxThreads() const override { return 1; }
  bool Dependent() const override;
  bool CountsScatters() const override { return true; }

 private:
  MachineConfig config_;
  PlayCase case_;
  MachineModel model_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zen::slots
