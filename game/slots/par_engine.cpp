#include "game/slots/par_engine.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/profile/user_data.h"
#include "game/scenes/main_slot_scene.h"
#include "game/scenes/register_scenes.h"
#include "game/slots/bonus_rules.h"
#include "game/slots/vegas_slots.h"

namespace zen::slots {

namespace {

constexpr const char* kScene = "Marlowen";

// The machine with the lines in play settable, as the line buttons would.
class SimulatedSlots : public VegasSlots {
 public:
  using VegasSlots::lineCount;
};

}  // namespace

EngineSpinSource::EngineSpinSource(const MachineConfig& config, const PlayCase& c)
    : config_(config), case_(c), model_(MachineModel::From(config)) {
  // The more-bonus boost as the scene starts with it: the bonus symbol in
  // the most common class from the first build on.
  if (c.moreBonus) {
    const int bonus = config_.BonusIconID();
    if (bonus >= 0 && bonus < static_cast<int>(config_.symbols.size())) config_.symbols[bonus].frequency = Frequency::MostCommon;
  }
  EngineOptions o;
  o.seed = 0;
  o.logToStderr = false;
  o.logToFile = false;
  engine_ = std::make_unique<Engine>(o);
  InstallGame(*engine_);
  // The scene of this machine file, whatever file the game would read.
  engine_->scenes().Register(kScene, [this](Scene&) {
    BuildSlotScene(config_, [](GameObject& cam, const std::function<void(VegasSlots&)>& init) -> VegasSlots* {
      return cam.AddComponentWith<SimulatedSlots>([&](SimulatedSlots& s) { init(s); });
    });
  });
}

EngineSpinSource::~EngineSpinSource() = default;

bool EngineSpinSource::Dependent() const { return !ExactModelApplies(model_); }

void EngineSpinSource::PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const {
  engine_->rng().Seed(BlockSeed(seed, block));
  engine_->LoadSceneNow(kScene);
  // One frame: the machine's start sequence finds the bonus symbol.
  engine_->Step();
  auto* machine = FindObjectOfType<SimulatedSlots>();
  UserData* profile = FindUserData();
  if (!machine || !profile) return;
  machine->lineCount = case_.lines;
  profile->currentBet = static_cast<float>(case_.betLevel);
  profile->doubleWinPayout = case_.doublePayout;
  profile->tripleWinPayout = case_.triplePayout;
  TallyWriter writer(tally, case_.Stake());
  for (uint64_t i = 0; i < count; ++i) {
    machine->GenerateNewReels();
    machine->CalculatePayout();
    float total = 0;
    for (const LineInfo& line : machine->linesInfo.lineInfo) {
      if (line.winningValue > 0) total += line.winningValue;
    }
    writer.Add(std::llround(total), machine->tempBonusState == 3, machine->LongSpin(),
               CountScatters(machine->FaceIcons(), machine->BlankReel(), model_.scatterIconID));
    machine->tempScatter = 0;
  }
}

}  // namespace zen::slots
