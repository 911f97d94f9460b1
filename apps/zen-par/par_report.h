// zen-par's reports: the exact sheet and the simulation, as text and JSON.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/zen-par/par_memory.h"
#include "game/slots/machine_config.h"
#include "game/slots/par_exact.h"
#include "game/slots/par_sim.h"

namespace zen::par {

struct ReportContext {
  std::string machineName;   // as shown to the user
  const MachineConfig* config = nullptr;
  slots::MachineModel model;
  slots::PlayCase selected;
  const MemoryBoard* memory = nullptr;  // the memory game's board, when read
};

void PrintExact(std::ostream& out, const ReportContext& ctx, const slots::ExactReport& r, double millis);
nlohmann::json ExactJson(const ReportContext& ctx, const slots::ExactReport& r, double millis);

// `exact` is null where the exact model does not apply.
struct SimContext {
  const slots::SimRun* run = nullptr;
  slots::SimFigures figures;
  const slots::CaseFigures* exact = nullptr;
  const slots::FeatureFigures* features = nullptr;  // with `exact`
  const slots::FastSpinSource* fast = nullptr;   // for the sampler's own figures
  std::string why;                               // why the exact model does not apply
};

void PrintSimulation(std::ostream& out, const ReportContext& ctx, const SimContext& sim);
nlohmann::json SimulationJson(const ReportContext& ctx, const SimContext& sim);

}  // namespace zen::par
