// VegasSlots: the paylines, made once per scene load from the resting
// symbols: the face index of each line's symbol per reel (what the pay rules
// read) and a coloured poly-line from the line's numbered box through one
// anchor per reel (what the player sees).
#include "engine/render/line_renderer.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

LineRenderer* LineOf(GameObject* g) { return g ? g->GetComponent<LineRenderer>() : nullptr; }

void Lay(LineRenderer* line, Vec3 from, Vec3 to, float width) {
  if (!line) return;
  line->useWorldSpace = true;
  line->SetPositionCount(2);
  line->SetPosition(0, from);
  line->SetPosition(1, to);
  line->startWidth = width;
  line->endWidth = width;
}

GameObject* Segment(GameObject& lineObject, int k) {
  Transform* t = lineObject.transform.GetChild(k);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

void VegasSlots::GenerateLineInfo() {
  for (int j = 0; j < static_cast<int>(reelInfo.size()) && j < 5; ++j) {
    const std::vector<SlotInfo>& strip = reelInfo[j].slotOrder;
    const int length = static_cast<int>(strip.size());
    for (int r = 0; r < 3; ++r) {
      const int s = length - 1 - r;
      if (s < 0 || !strip[s].sprite) continue;
      // A reel that came to rest on a blank stands lower by the blank depth;
      // the rows the lines cross do not, so the anchors leave it out.
      const float blankDepth = 2 * blankReel[j] * static_cast<float>(blankOffset);
      linePositions[3 * j + r] = strip[s].sprite->transform.Position() + Vec3{strip[s].size.x / 2, blankDepth, -0.5f};
    }
  }

  for (int i = 0; i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
    LineInfo& line = linesInfo.lineInfo[i];
    if (!line.lineParent) continue;
    line.lineParent->SetActive(false);
    if (LineRenderer* r = LineOf(line.lineParent.get())) {
      r->material = MakeMaterial(linesInfo.lineShader, line.thisColor);
      r->sortingOrder = kLineSortingOrder;
    }
    line.lineNumbers.assign(static_cast<size_t>(numOfReels), 0);
    line.lineNumbers[0] = static_cast<int>(line.LineNumbers.firstReel);
    line.lineNumbers[1] = static_cast<int>(line.LineNumbers.secondReel) + 3;
    line.lineNumbers[2] = static_cast<int>(line.LineNumbers.thirdReel) + 6;
    if (line.lineBoxPosition.x > 0) ReverseLineVisuals(i);
    else LineVisuals(i);
  }
}

void VegasSlots::LineVisuals(int ID) {
  LineInfo& line = linesInfo.lineInfo[ID];
  GameObject* parent = line.lineParent.get();
  if (!parent) return;
  const float width = linesInfo.lineWidth;
  auto anchor = [&](int k) { return linePositions[line.lineNumbers[k]]; };
  Lay(LineOf(parent), line.lineBoxPosition + Vec3{0.5f, 0, -0.5f}, anchor(0), width);
  GameObject* previous = parent;
  for (int k = 0; k < numOfReels; ++k) {
    GameObject* child = Segment(*parent, k);
    LineRenderer* segment = LineOf(child);
    if (!segment) continue;
    if (LineRenderer* p = LineOf(previous)) segment->material = p->material;
    segment->sortingOrder = kLineSortingOrder;
    const Vec3 end = k + 1 < numOfReels ? anchor(k + 1) : anchor(numOfReels - 1) + Vec3{5, 0, 0};
    Lay(segment, anchor(k), end, width);
    previous = child;
  }
}

void VegasSlots::ReverseLineVisuals(int ID) {
  LineInfo& line = linesInfo.lineInfo[ID];
  GameObject* parent = line.lineParent.get();
  if (!parent) return;
  const float width = linesInfo.lineWidth;
  auto anchor = [&](int k) { return linePositions[line.lineNumbers[k]]; };
  // The connector runs from the box to the last reel's anchor, as a
  // left-hand line's runs to the first reel's.
  Lay(LineOf(parent), line.lineBoxPosition - Vec3{0.5f, 0, 0.5f}, anchor(numOfReels - 1), width);
  GameObject* previous = parent;
  for (int k = numOfReels - 1; k >= 0; --k) {
    GameObject* child = Segment(*parent, k);
    LineRenderer* segment = LineOf(child);
    if (!segment) continue;
    if (LineRenderer* p = LineOf(previous)) segment->material = p->material;
    segment->sortingOrder = kLineSortingOrder;
    const Vec3 end = k > 0 ? anchor(k - 1) : anchor(0) - Vec3{static_cast<float>(numOfReels), 0, 0};
    Lay(segment, anchor(k), end, width);
    previous = child;
  }
}

void VegasSlots::CreateLine() { generatingLine = true; }

void VegasSlots::GenerateNewLine() {
  if (!lines) lines = GameObject::Create("LineManager");
  GameObject* line = GameObject::Create("NewLine");
  line->AddComponent<LineRenderer>();
  for (int k = 0; k < numOfReels; ++k) {
    GameObject::Create("Segment " + std::to_string(k), line)->AddComponent<LineRenderer>();
  }
  line->transform.SetParent(&lines->transform, true);
  line->SetActive(false);
  generatingLine = false;
}

void VegasSlots::SetVisuals() {
  displayWinningEffects = false;
  // The coin shower belongs to the effects just stopped.
  coinShowerEmission.SetEnabled(false);
  for (int i = 0; i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
    if (GameObject* g = linesInfo.lineInfo[i].lineParent.get()) g->SetActive(i < lineCount);
  }
}

}  // namespace zen
