// Geometry built by code (card faces, wheel segments): vertices with
// texture coordinates and colours, split into sub-meshes. Each sub-mesh is a
// list of triangles (three indices into the shared vertex lists) and is
// drawn with the renderer's material of the same index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace zen {

class Mesh {
 public:
  std::string name;

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Vec2>& Uv() const { return uv_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting the vertices resizes the other per-vertex lists when they do not
  // match (missing uvs become (0, 0), missing colours white).
  void SetVertices(std::vector<Vec3> v);
  // Lists of another length than the vertices are refused (false).
  bool SetUv(std::vector<Vec2> uv);
  bool SetColors(std::vector<Color> colors);
  bool SetNormals(std::vector<Vec3> normals);

  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Grows with empty sub-meshes or drops the last ones.
  void SetSubMeshCount(int count);
  // Indices must come in threes and stay below the vertex count; a bad list
  // is refused (false) and the sub-mesh keeps what it had. Grows the
  // sub-mesh count when `subMesh` is past the end.
  bool SetTriangles(std::vector<int> indices, int subMesh = 0);
  const std::vector<int>& GetTriangles(int subMesh = 0) const;
  // Every sub-mesh's triangles, in sub-mesh order.
  std::vector<int> AllTriangles() const;
  int TriangleCount() const;

  void Clear();
  void RecalculateBounds();
  // Per-vertex normals as the area-weighted average of the adjacent faces.
  void RecalculateNormals();
  // Local-space box around the vertices (after RecalculateBounds or any
  // SetVertices).
  const Bounds& GetBounds() const { return bounds_; }
  // Bumped on every change, so backends know to rebuild their buffers.
  uint64_t Version() const { return version_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<Vec3> normals_;
  std::vector<std::vector<int>> subMeshes_{1};
  Bounds bounds_;
  uint64_t version_ = 1;
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace zen
