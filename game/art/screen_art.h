// Pictures of the screens around the slot machine (consent, loading bar,
// lobby, the main scene's backdrop), made by code and cached.
#pragma once

#include "engine/math.h"
#include "engine/texture.h"

namespace zen::art {

// A tall casino backdrop: deep violet with a warm glow and light rays.
SpritePtr BackdropSprite();
// A gold-rimmed violet panel, nine-sliced (borders in the sprite).
SpritePtr PanelSprite();
// A glossy pill button in the given colours, nine-sliced.
SpritePtr ButtonSprite(Color top, Color bottom);
// The loading bar's groove and its fill (the fill is cut, not squeezed).
SpritePtr LoadingGrooveSprite();
SpritePtr LoadingFillSprite();
// A big gold seven on a ring of light: the game's emblem.
SpritePtr EmblemSprite();
// Lobby art: a padlock, the slot machine's entry and a "coming soon" entry.
TexturePtr PadlockTexture();
TexturePtr SlotEntryTexture(const char* name, Color top, Color bottom);
TexturePtr ComingSoonTexture();
// The main scene's band behind the profile's top-bar displays.
SpritePtr TopBandSprite();

}  // namespace zen::art
