// Pictures and sounds of the profile's top-bar displays. The pictures are
// painted with Cairo into the art library ("art/profile/<name>"), so they
// are rasterised at the window's pixel scale; every profile object shares
// them. Sounds are synthesised once.
#pragma once

#include "engine/art/art_library.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

// Paints the top bar's pictures into `art` and registers them.
void InstallProfileArt(ArtLibrary& art, ResourceRegistry& registry);

namespace art {

SpritePtr CoinPlateSprite();   // the coin counter's pill-shaped plate
SpritePtr CoinIconSprite();    // a gold coin
SpritePtr LevelBadgeSprite();  // the star behind the level number
SpritePtr ExpTrackSprite();    // the groove the experience bar runs in
// The experience bar: pivot at its left edge, sized so that a horizontal
// scale of `fullScale` spans `fullWidth` world units. It is a vertical
// gradient only, stretched sideways, so it is painted once with more pixels
// in height than any window shows.
SpritePtr ExpBarSprite(float fullScale, float fullWidth);

AudioClipPtr CoinCountLoopClip();  // ticking coins, seamless loop
AudioClipPtr CoinCountEndClip();   // a short bright chime

}  // namespace art
}  // namespace zen
