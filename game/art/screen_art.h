// Pictures of the screens around the slot machine (consent, loading bar,
// lobby): painted with Cairo into the art library, each at the size it is
// shown at, so they are rasterised sharp at the window's pixel scale and
// never stretched. Sprites are "art/screens/<name>", their textures
// "textures/art/screens/<name>".
#pragma once

#include <string_view>

#include "engine/art/art_library.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

// Paints every screen picture into `art` and registers it.
void InstallScreenArt(ArtLibrary& art, ResourceRegistry& registry);

// The lobby's layout at the 480-wide reference screen. The group is centred
// and the page buttons stand at x 75 and width - 115, so five entries of 44
// leave a gap of five on each side of them.
inline constexpr Vec2 kLobbyButtonSize{44, 80};
inline constexpr Vec2 kLobbyLockSize{22, 26};
inline constexpr Vec2 kLobbyLockOffset{11, 47};

namespace art {

// The screen picture `name` ("backdrop", "panel_consent", ...). Without the
// art library (a bare engine) the error is logged and a flat violet tile
// stands in, so the layout stays as it is.
SpritePtr ScreenSprite(std::string_view name);
TexturePtr ScreenTexture(std::string_view name);

}  // namespace art
}  // namespace zen
