// Draws a mesh at the object's transform: `MeshFilter` holds the mesh,
// `MeshRenderer` the materials, one per sub-mesh (sub-mesh k uses
// materials[k]; extra sub-meshes reuse the last material).
#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace zen {

class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

class MeshRenderer : public Renderer {
 public:
  // Empty: the base `material` is used for every sub-mesh.
  std::vector<MaterialPtr> materials;

  // The material that draws sub-mesh `index`.
  MaterialPtr MaterialFor(int index) const;
  // Sets the list and makes the first one the base material too.
  void SetMaterials(std::vector<MaterialPtr> list);
  // The mesh of the object's filter, or null.
  Mesh* GetMesh() const;
  Bounds WorldBounds() const override;
};

}  // namespace zen
