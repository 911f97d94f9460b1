// VegasSlots: the reel strips. Every spin builds each reel anew from the
// symbol table, with the face the player saw carried to the bottom, so the
// result is known before the reels move.
#include "engine/core/engine.h"
#include "game/slots/reel_draw.h"
#include "game/slots/vegas_slots.h"

namespace zen {

// Rebuilds the reels in a fixed order: the old face is copied, the old objects are destroyed,
// empty reels are created, their strips are filled, and the new face is read back from those
// strips. The copy has to come first because the strip builder puts it into the first three slots
// of each reel. The spin calls this before CalculatePayout, which depends on the face and blank
// offsets set here. Reel motion afterwards only changes heights through SetReelY, never the
// symbols.
void VegasSlots::GenerateNewReels() {
  StorePreviousFaceIcons();
  RemovePreviousReels();
  UpdateAmountOfReels();
  UpdateIconsPerReel();
  PopulateFaceIcons();
}

void VegasSlots::StorePreviousFaceIcons() {
  prevFaceIcons.resize(3 * reelInfo.size());
  // The face is about to be rebuilt; its values are read by the strip
  // builder before PopulateFaceIcons overwrites them.
  if (iconsSet) prevFaceIcons = faceIcons;
}

void VegasSlots::RemovePreviousReels() {
  for (ReelInfo& r : reelInfo) {
    for (SlotInfo& s : r.slotOrder) {
      if (s.sprite) DestroyImmediate(s.sprite.get());
    }
    if (r.reel) DestroyImmediate(r.reel.get());
  }
}

void VegasSlots::UpdateAmountOfReels() {
  reelInfo.assign(static_cast<size_t>(numOfReels), ReelInfo{});
  // Heights restart at zero, so slots are laid out around a reel at y 0 and then move with it as
  // its children.
  reelY_.assign(static_cast<size_t>(numOfReels), 0.0f);
  for (int j = 0; j < numOfReels; ++j) {
    GameObject* reel = GameObject::Create("Reel " + std::to_string(j));
    reel->transform.SetParent(&transform, true);
    auto* audio = reel->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    reelInfo[j].reel = reel;
  }
}

void VegasSlots::UpdateIconsPerReel() {
  const int symbolCount = static_cast<int>(iconInfo.size());
  // The weight is read at every draw: a boost that changes it applies to
  // the next build.
  auto frequencyOf = [this](int g) { return iconInfo[g].frequency; };
  Rng& rng = Random::Generator();
  for (int j = 0; j < numOfReels; ++j) {
    ReelInfo& reel = reelInfo[j];
    blankReel[j] = slots::DrawBlankOffset(rng);
    const int length = slots::StripLength(j, iconsPerReel, iconsPerReelDifference);
    reel.slotOrder.assign(static_cast<size_t>(length), SlotInfo{});
    const float y0 = reelY_[j];
    for (int i = 0; i < length; ++i) {
      SlotInfo& slot = reel.slotOrder[i];
      GameObject* g = GameObject::Create("Slot " + std::to_string(i));
      g->transform.localScale = {iconSize, iconSize, 1};
      auto* renderer = g->AddComponent<SpriteRenderer>();
      renderer->sortingOrder = kSymbolSortingOrder;
      slot.sprite = g;
      if (symbolCount > 0) {
        // Drawn even when the slot is carried and the result discarded, so carrying a face does
        // not skip a draw.
        const int drawn = slots::DrawSymbol(symbolCount, frequencyOf, rng);
        const bool carried = iconsSet && i < 3 && slots::CarriedFaceIndex(j, i) < static_cast<int>(prevFaceIcons.size());
        slot.ID = carried ? prevFaceIcons[slots::CarriedFaceIndex(j, i)] : drawn;
        renderer->sprite = iconInfo[slot.ID].sprite;
        const Bounds b = renderer->WorldBounds();
        slot.size = {2 * b.extents.x, 2 * b.extents.y};
        const float w = slot.size.x, h = slot.size.y;
        // Neighbouring reels stand w + reelSpace apart. With w = 2, reelOffset = 0.15 and
        // reelSpace = 0.4, x is -2.45, -0.05 and 2.35.
        g->transform.SetPosition({reelOffset + static_cast<float>(j + 1) * (w + reelSpace) - 2.5f * w,
                                  y0 + static_cast<float>(i) * h, 0});
      }
      g->transform.SetParent(&reel.reel->transform, true);
    }
    // The first slot's height stands for the whole strip, so the stop position relies on symbols
    // of equal height.
    const float h0 = reel.slotOrder.empty() ? 0.0f : reel.slotOrder[0].size.y;
    RepositionReel(j, slots::StartPosition(h0));
    reel.targetPosition = slots::RestPosition(length, h0, reelOffsetY, blankReel[j], static_cast<float>(blankOffset));
  }
  // FrameUpdate rebuilds while this differs from iconsPerReel.
  prevIconCount = iconsPerReel;
}

void VegasSlots::PopulateFaceIcons() {
  faceIcons.resize(3 * reelInfo.size());
  faceSprites.resize(3 * reelInfo.size());
  for (size_t j = 0; j < reelInfo.size(); ++j) {
    const int length = static_cast<int>(reelInfo[j].slotOrder.size());
    for (int r = 0; r < slots::kRowCount; ++r) {
      const int p = slots::FaceIndex(static_cast<int>(j), r);
      const int s = slots::FaceStripPosition(length, r);
      // A missing position gives ID 0, which is also a real icon index; only the negative
      // faceSprites entry tells them apart.
      faceIcons[p] = s >= 0 ? reelInfo[j].slotOrder[s].ID : 0;
      faceSprites[p] = s;
    }
  }
}

void VegasSlots::RepositionReel(int ID, float yPos) {
  if (ID < 0 || ID >= static_cast<int>(reelInfo.size())) return;
  SetReelY(ID, yPos);
}

// Does no range check, unlike RepositionReel. MoveReels compares the stored height with the stop
// exactly, so it must be kept here rather than read back from the transform.
void VegasSlots::SetReelY(int reel, float y) {
  reelY_[reel] = y;
  if (GameObject* g = reelInfo[reel].reel.get()) {
    Vec3 p = g->transform.Position();
    p.y = y;
    g->transform.SetPosition(p);
  }
}

}  // namespace zen
