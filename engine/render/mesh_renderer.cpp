/*
 * Chooses the material for each sub-mesh and computes the world box of a mesh that lives in the
 * object's MeshFilter. Without a filter or any vertices, the box shrinks to a point at the
 * object's position.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace zen {

MaterialPtr MeshRenderer::MaterialFor(int index) const {
  if (materials.empty()) return material;
  if (index < 0) index = 0;
  size_t i = std::min(static_cast<size_t>(index), materials.size() - 1);
  return materials[i] ? materials[i] : material;
}

void MeshRenderer::SetMaterials(std::vector<MaterialPtr> list) {
  materials = std::move(list);
  if (!materials.empty() && materials.front()) material = materials.front();
}

Mesh* MeshRenderer::GetMesh() const {
  auto* f = gameObject->GetComponent<MeshFilter>();
  return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  Mesh* m = GetMesh();
  if (!m || m->VertexCount() == 0) return {transform.Position(), {}};
  Mat4 w = transform.LocalToWorld();
  Bounds b = m->GetBounds();
  Vec3 lo = b.Min(), hi = b.Max();
  Vec3 corners[8];
  // Bits 0, 1 and 2 of i pick the high x, y and z: i = 5 gives (hi.x, lo.y, hi.z). All eight
  // corners are needed because a rotation can make any of them the outermost.
  for (int i = 0; i < 8; ++i)
    corners[i] = w.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  return Bounds::Around(corners, corners + 8);
}

}  // namespace zen
