/*
 * Sizes and places a background once, in Awake, so later changes to the screen or camera are not
 * followed.
 */
#include "game/minigames/horse_race/fit_to_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace zen::horse_race {

void FitToCamera::Awake() {
  SpriteRenderer* bg = BgSprite.get();
  Camera* cam = Camera::Main();
  if (!bg || !bg->sprite || !cam || Screen::Height() <= 0) return;
  const Vec2 size = bg->sprite->WorldSize();
  if (size.x <= 0 || size.y <= 0) return;
  const float o = cam->orthographicSize;
  const float aspect = Screen::Width() / Screen::Height();
  // The larger ratio covers both directions. With o 5, aspect 0.6 and a 20 x 10 sprite, k is
  // max(0.3, 1) = 1.
  const float k = std::max(2 * o * aspect / size.x, 2 * o / size.y);
  transform.localScale = {k, k, 1};
  const Vec3 c = cam->transform.Position();
  transform.SetPosition({c.x + k * size.x * 0.5f - o * aspect, c.y, transform.Position().z});
}

}  // namespace zen::horse_race
