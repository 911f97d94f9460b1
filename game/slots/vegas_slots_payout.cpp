// VegasSlots: every line in play evaluated on the freshly built face, before
// the reels move. The rules themselves are the free functions of pay_rules.h.
#include "game/profile/user_data.h"
#include "game/slots/pay_rules.h"
#include "game/slots/vegas_slots.h"

namespace zen {

std::array<float, 3> VegasSlots::LineValues(int a) const {
  std::array<float, 3> v{};
  if (a < 0 || a >= static_cast<int>(linesInfo.lineInfo.size())) return v;
  const std::vector<int>& numbers = linesInfo.lineInfo[a].lineNumbers;
  if (numbers.size() < 3 || faceIcons.size() < 9) return v;
  for (int j = 0; j < 3; ++j) {
    if (numbers[j] < 0 || numbers[j] >= static_cast<int>(faceIcons.size())) return {};
  }
  return slots::ValuesOnFace(faceIcons, blankReel, numbers);
}

void VegasSlots::CalculatePayout() {
  tempBonusState = 0;
  longSpin = false;
  for (LineInfo& line : linesInfo.lineInfo) {
    if (line.lineParent) line.lineParent->SetActive(false);
    line.winningValue = 0;
    line.winner = false;
  }

  const UserData* u = userData.get();
  slots::LineInput in;
  in.bonusIconID = bonusIconID;
  in.betAmount = betAmounts[BetLevel()];
  in.doubleWinPayout = u && u->doubleWinPayout;
  in.tripleWinPayout = u && u->tripleWinPayout;

  for (int i = 0; i < lineCount && i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
    LineInfo& line = linesInfo.lineInfo[i];
    // A line without its line object never got its face indices.
    if (line.lineNumbers.size() < 3) continue;
    in.values = LineValues(i);
    for (int j = 0; j < 3; ++j) in.rows[j] = line.lineNumbers[j] - 3 * j;
    const slots::LineOutcome o = slots::EvaluateLine(in);
    curSymbol = in.values[2];
    if (o.bonus) tempBonusState = 3;
    if (o.longSpin) longSpin = true;
    line.winningValue = o.winningValue;
    line.winner = o.winner;
    if (o.winner) line.winningIconIDs.assign(o.winningIconIDs.begin(), o.winningIconIDs.end());
  }

  // Scatters pay in free spins, wherever they stand.
  if (const int award = ScatterAward(); award > 0) tempScatter = award;
}

int VegasSlots::numOfSymbols(int a, int symbol) { return slots::numOfSymbols(LineValues(a), symbol); }
int VegasSlots::strictNumOfSymbols(int a, int symbol) { return slots::strictNumOfSymbols(LineValues(a), symbol); }
bool VegasSlots::checkLongSpin(int a, int symbol) { return slots::checkLongSpin(LineValues(a), symbol); }
int VegasSlots::anyBar(int a) { return slots::anyBar(LineValues(a)); }
int VegasSlots::position(int a) { return slots::position(LineValues(a)); }

}  // namespace zen
