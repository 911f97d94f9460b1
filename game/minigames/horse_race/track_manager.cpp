/*
 * Lays the child tiles in a row and sums their widths, which the horses use to find where to stop.
 */
#include "game/minigames/horse_race/track_manager.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace zen::horse_race {

void TrackManager::Start() {
  trackWidth = 0;
  const auto& tiles = transform.Children();
  if (tiles.empty()) return;
  float x = tiles[0]->localPosition.x;
  const float y = tiles[0]->localPosition.y;
  for (Transform* tile : tiles) {
    tile->localPosition = {x, y, 0};
    auto* r = tile->gameObject().GetComponent<SpriteRenderer>();
    // A tile without a sprite adds no width, so the next one takes the same spot.
    const float w = r ? r->WorldBounds().Size().x : 0;
    x += w;
    trackWidth += w;
  }
}

}  // namespace zen::horse_race
