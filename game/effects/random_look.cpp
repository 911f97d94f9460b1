/*
 * Draws the material first and writes the drawn texture and colour into it afterwards, so both
 * land on the material this object ends up with.
 */
#include "game/effects/random_look.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace zen {

namespace {
// The list must not be empty; Start checks that before each call.
template <class T>
const T& Pick(const std::vector<T>& list) {
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void RandomLook::Start() {
  Renderer* r = GetComponent<Renderer>();
  if (!r) return;
  if (randommaterial && !materials.empty()) {
    const MaterialPtr& drawn = Pick(materials);
    r->material = drawn ? std::make_shared<Material>(*drawn) : MakeMaterial();
  }
  // Without a drawn or existing material, the texture and colour below would have nothing to go
  // on.
  if (!r->material) r->material = MakeMaterial();
  if (randomtexture && !textures.empty()) r->material->texture = Pick(textures);
  if (randomcolor) {
    if (!colors.empty()) {
      r->material->color = Pick(colors);
    } else {
      const float red = Random::Value(), green = Random::Value(), blue = Random::Value();
      r->material->color = {red, green, blue, 1};
    }
  }
}

}  // namespace zen
