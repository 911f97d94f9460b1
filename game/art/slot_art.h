// The slot machine's pictures and its own sounds. Pictures are the SVG
// files of data/art/slots, rasterised by the art library and found in
// Resources as "art/slots/<name>"; the sounds below are synthesised here,
// the reel stop and the fanfare are the game's shared "Sounds/..." clips.
#pragma once

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace zen::art {

// The slot scene's camera shows 50 pixels a world unit (16 units over the
// 800-pixel height), half the art library's reference: its pictures are
// rasterised at that density.
inline constexpr float kSlotArtDensity = 0.5f;

// The picture "art/slots/<name>". When the art set is not loaded (a build
// without the art library, or a missing file) the error is logged once and
// a flat tile of `worldSize` stands in, so the machine keeps its layout.
SpritePtr SlotSprite(std::string_view name, Vec2 worldSize, Vec2 pivot = {0.5f, 0.5f});

// A symbol's lit frame for the win animation: brighter, with a warm glow
// around the picture. Made once per still picture.
SpritePtr LitFrame(const SpritePtr& still);

AudioClipPtr SpinStartClip();     // a rising whirr as the reels set off
AudioClipPtr BonusSymbolClip();   // a bright two-note chime
AudioClipPtr AnticipationClip();  // a rising shimmer while the last reel runs slowly
AudioClipPtr FreeSpinsClip();     // a bright rising run of bells: free spins won
AudioClipPtr BonusIntroClip();    // a brass-like call as the bonus title shows
AudioClipPtr BonusStartClip();    // a sweep and a chord as the chest room opens
AudioClipPtr BonusMusicClip();    // a light four-bar tune, seamless when looped
AudioClipPtr ChestOpenClip();     // a wooden creak and a sparkle of coins
AudioClipPtr BonusEndClip();      // a closing cadence as the bonus pays
AudioClipPtr LevelUpClip();       // a bright rising fanfare of bells for a new level
AudioClipPtr AutoSpinStartClip(); // two soft rising blips: a run of spins begins
AudioClipPtr AutoSpinStopClip();  // the same two blips falling: the run is over
AudioClipPtr WinLineClip();       // a soft, short bell for each paying line shown
AudioClipPtr ReminderClip();      // a gentle two-note chime as the play-time panel shows

}  // namespace zen::art
