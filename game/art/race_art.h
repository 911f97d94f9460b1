// Pictures and sounds of the horse race, painted and synthesised the first
// time the race needs them (not at start-up: most runs never race): six horses in their riders' silks with a gallop cycle and a
// standing pose, the turf track tile under a casino grandstand, the start
// and finish lines, the pick panel and its buttons, the results board, the
// minimap's frame and markers; the start bell, the hoof noise and the
// finish fanfare. Sprites are "art/race/<name>".
#pragma once

#include <string_view>

#include "engine/art/art_library.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

void InstallRaceArt(ArtLibrary& art, ResourceRegistry& registry);
// Installs the race's art into the engine's library once, at the density
// the race camera shows it.
void EnsureRaceArt(Engine& engine);

namespace art {

inline constexpr int kRaceHorses = 6;
inline constexpr int kGallopFrames = 8;
// Reference pixels of one horse frame (world units x 100).
inline constexpr Vec2 kHorseFrameSize{180, 135};
// The track tile: one tile of turf between the grandstand and the infield.
inline constexpr Vec2 kTrackTileSize{400, 1460};

// The silks and minimap colour of each horse (blue, cyan, green, pink,
// red, yellow).
Color RaceSilkColor(int horse);

// The race picture `name`; a flat tile of `fallbackSize` reference pixels
// stands in (with one error line) when the art is not loaded.
SpritePtr RaceSprite(std::string_view name, Vec2 fallbackSize = {16, 16});
TexturePtr RaceTexture(std::string_view name);

AudioClipPtr RaceStartClip();    // the starting bell and the gates
AudioClipPtr GallopLoopClip();   // hooves and the crowd, seamless loop
AudioClipPtr RaceFanfareClip();  // the finish fanfare

}  // namespace art
}  // namespace zen
