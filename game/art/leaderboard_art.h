// Pictures of the leaderboard screen, painted with Cairo at the size they
// are shown: the backdrop with its title and board panel, the name field and
// "Save Score", the cells of the header, the rows and the player's own row,
// and the close button. Sprites
// are "art/leaderboard/<name>", their textures "textures/art/leaderboard/<name>".
#pragma once

#include <string_view>

#include "engine/art/art_library.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

// The screen's cell sizes in its 350 x 584 GUI units: the three columns and
// the height of one row.
inline constexpr float kLeaderRankWidth = 40, kLeaderNameWidth = 190, kLeaderScoreWidth = 110;
inline constexpr float kLeaderRowHeight = 20;
// The name field and "Save Score".
inline constexpr float kLeaderControlHeight = 20;
// Room at the top of the screen for the painted title.
inline constexpr float kLeaderTitleSpace = 62;

void InstallLeaderboardArt(ArtLibrary& art, ResourceRegistry& registry);

namespace art {
TexturePtr LeaderboardTexture(std::string_view name);
}  // namespace art

}  // namespace zen
