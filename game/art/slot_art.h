// The slot machine's pictures and sounds. Pictures are the SVG files of
// data/art/slots, rasterised by the art library and found in Resources as
// "art/slots/<name>"; sounds are synthesised here.
#pragma once

#include <string_view>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace zen::art {

// The picture "art/slots/<name>". When the art set is not loaded (a build
// without the art library, or a missing file) the error is logged once and
// a flat tile of `worldSize` stands in, so the machine keeps its layout.
SpritePtr SlotSprite(std::string_view name, Vec2 worldSize, Vec2 pivot = {0.5f, 0.5f});

// A symbol's lit frame for the win animation: brighter, with a warm glow
// around the picture. Made once per still picture.
SpritePtr LitFrame(const SpritePtr& still);

AudioClipPtr SpinStartClip();     // a rising whirr as the reels set off
AudioClipPtr ReelStopClip();      // a wooden clack with a low thump
AudioClipPtr BonusSymbolClip();   // a bright two-note chime
AudioClipPtr BigWinClip();        // a short major fanfare
AudioClipPtr AnticipationClip();  // a rising shimmer while the last reel runs slowly

}  // namespace zen::art
