// WinPresentation: follows the machine from spin to spin, and draws its
// paying lines and the win box's text while a win is presented.
#include "game/slots/win_presentation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/paytable.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

TextLabel* WinBox(VegasSlots& slots) {
  for (DisplayInfo& d : slots.displayInfo) {
    if (d.functionType == DisplayInfo::FunctionType::TotalWin && d.textObject) return d.textObject.get();
  }
  return nullptr;
}

}  // namespace

int WinPresentation::CurrentLine() const {
  if (!presenting_ || step_ >= static_cast<int>(paying_.size())) return -1;
  return paying_[step_];
}

void WinPresentation::BeginFor() {
  paying_.clear();
  presenting_ = false;
  if (slots->DisplayWinningEffects() || slots->TotalPayout() <= 0) return;
  const std::vector<LineInfo>& lines = slots->linesInfo.lineInfo;
  for (int i = 0; i < slots->LineCount() && i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].winningValue > 0) paying_.push_back(i);
  }
  if (paying_.empty()) return;
  presenting_ = true;
  Log::Info(Str("Win presentation: ", paying_.size(), " paying lines"));
  step_ = 0;
  timer_ = 0;
  lineCount_ = slots->LineCount();
  Show();
  PlayLineStep();
}

void WinPresentation::PlayLineStep() {
  if (!sound || !lineClip || CurrentLine() < 0) return;
  // A whole tone a line: the run of lines climbs, then the total rests.
  sound->pitch = std::pow(2.0f, static_cast<float>(std::min(step_, 8)) / 6.0f);
  sound->PlayOneShot(lineClip);
}

void WinPresentation::Show() {
  std::vector<LineInfo>& lines = slots->linesInfo.lineInfo;
  const int current = CurrentLine();
  for (int i : paying_) {
    if (lines[i].lineParent) lines[i].lineParent->SetActive(current < 0 || current == i);
  }
  if (TextLabel* box = WinBox(*slots)) {
    box->text = current < 0 ? FormatGeneral(slots->TotalPayout())
                            : "LINE " + std::to_string(current + 1) + " PAYS " + FormatGeneral(lines[current].winningValue);
  }
}

void WinPresentation::End() {
  if (!presenting_) return;
  presenting_ = false;
  if (TextLabel* box = WinBox(*slots)) slots->UpdateTotalWin(*box);
}

void WinPresentation::Update() {
  if (!slots) return;
  if (slots->spinning) {
    // The presented lines go with the press, not when the reels start.
    if (presenting_) {
      for (int i : paying_) {
        if (slots->linesInfo.lineInfo[i].lineParent) slots->linesInfo.lineInfo[i].lineParent->SetActive(false);
      }
    }
    presenting_ = false;
    wasSpinning_ = true;
    return;
  }
  if (wasSpinning_) {
    wasSpinning_ = false;
    BeginFor();
    return;
  }
  if (!presenting_) return;
  const UserData* u = slots->Profile();
  const Paytable* table = slots->PaytablePanel();
  // A change of lines shows the lines in play instead; a bonus game or a big
  // win takes the screen.
  if (slots->LineCount() != lineCount_ || (u && u->inBonusGame) || slots->DisplayWinningEffects() ||
      (table && table->Showing())) {
    End();
    return;
  }
  if (AllTogether()) {
    Show();  // the win box keeps the total even after a display refresh
    return;
  }
  timer_ += Time::DeltaTime();
  if (timer_ >= kLineSeconds - 1e-4f) {  // sixty steps of 1/60 s make a second
    timer_ = 0;
    ++step_;
    PlayLineStep();
  }
  Show();
}

}  // namespace zen
