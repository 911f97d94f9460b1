/*
 * Applies two fixed render settings on start, and does nothing where the mesh renderer or main
 * camera is absent.
 */
#include "game/effects/scene_tweaks.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace zen {

void ChangeSortingOrder::Start() {
  if (MeshRenderer* mr = GetComponent<MeshRenderer>()) mr->sortingOrder = kSortingOrder;
}

void camera::Start() {
  if (Camera* main = Camera::Main()) main->SetAspect(kAspect);
}

}  // namespace zen
