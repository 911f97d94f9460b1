// Pictures and sounds of the profile's top-bar displays, made by code.
// Sprites are cached: every profile object shares the same textures.
#pragma once

#include "engine/audio.h"
#include "engine/texture.h"

namespace zen::art {

SpritePtr CoinPlateSprite();   // the coin counter's pill-shaped plate
SpritePtr CoinIconSprite();    // a gold coin
SpritePtr LevelBadgeSprite();  // the star behind the level number
SpritePtr ExpTrackSprite();    // the groove the experience bar runs in
// The experience bar: pivot at its left edge, sized so that a horizontal
// scale of `fullScale` spans `fullWidth` world units.
SpritePtr ExpBarSprite(float fullScale, float fullWidth);

AudioClipPtr CoinCountLoopClip();  // ticking coins, seamless loop
AudioClipPtr CoinCountEndClip();   // a short bright chime

}  // namespace zen::art
