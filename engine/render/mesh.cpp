/*
 * Holds vertices, their attributes and the triangle lists, and refuses input that does not fit the
 * current vertices. The vertices therefore go in first, then the attributes and triangles that are
 * checked against their count. Changes to this data raise version_, while refused calls leave it
 * alone.
 */
#include "engine/render/mesh.h"

namespace zen {

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  uv_.resize(vertices_.size());
  colors_.resize(vertices_.size(), Color::White());
  // Normals are optional: an empty list stays empty rather than being filled with zero vectors.
  if (!normals_.empty()) normals_.resize(vertices_.size());
  RecalculateBounds();
  ++version_;
}

bool Mesh::SetUv(std::vector<Vec2> uv) {
  if (uv.size() != vertices_.size()) return false;
  uv_ = std::move(uv);
  ++version_;
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (colors.size() != vertices_.size()) return false;
  colors_ = std::move(colors);
  ++version_;
  return true;
}

bool Mesh::SetNormals(std::vector<Vec3> normals) {
  if (normals.size() != vertices_.size()) return false;
  normals_ = std::move(normals);
  ++version_;
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  // At least one sub-mesh remains, even for a count of zero or less.
  subMeshes_.resize(static_cast<size_t>(std::max(count, 1)));
  ++version_;
}

bool Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
  if (subMesh < 0 || indices.size() % 3 != 0) return false;
  // Every index is checked before anything is stored, so a refused list does not grow the sub-mesh
  // count either.
  for (int i : indices)
    if (i < 0 || i >= VertexCount()) return false;
  if (subMesh >= SubMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  ++version_;
  return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= SubMeshCount()) return kNone;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<int> Mesh::AllTriangles() const {
  std::vector<int> out;
  for (auto& s : subMeshes_) out.insert(out.end(), s.begin(), s.end());
  return out;
}

int Mesh::TriangleCount() const {
  size_t n = 0;
  for (auto& s : subMeshes_) n += s.size() / 3;
  return static_cast<int>(n);
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  subMeshes_.assign(1, {});
  bounds_ = {};
  // The version goes on counting instead of restarting, so a cleared mesh is not mistaken for an
  // earlier state.
  ++version_;
}

void Mesh::RecalculateBounds() { bounds_ = Bounds::Around(vertices_.begin(), vertices_.end()); }

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices_.size());
  for (auto& s : subMeshes_)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      Vec3 a = vertices_[s[i]], b = vertices_[s[i + 1]], c = vertices_[s[i + 2]];
      Vec3 f = Cross(b - a, c - a);  // length is twice the area: larger faces weigh more
      n[s[i]] += f;
      n[s[i + 1]] += f;
      n[s[i + 2]] += f;
    }
  // Normalising comes last, so that the face sizes still count in the sum: faces with cross
  // products (4, 0, 0) and (0, 0, 3) give (4, 0, 3), and so the normal (0.8, 0, 0.6).
  for (auto& v : n) v = v.Normalized();
  normals_ = std::move(n);
  ++version_;
}

}  // namespace zen
