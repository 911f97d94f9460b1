// A playing card on the table: a flat mesh built at run time from its
// definition — a paper with elliptically rounded corners, the suit pips by
// a bit-pattern table, the rank index and a small suit sign in two opposite
// corners, a court picture as a mirrored pair of halves (or one full
// picture), and for two-sided stock a back. Elements that share a texture go
// into one sub-mesh with one material, so with a one-texture atlas a card is
// one draw. The card also flies from the deck to its place on the table,
// rising towards the viewer and turning face up.
//
// Sections of card.cpp: [tables] [primitives] [build] [flight].
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/minigames/cards/card_def.h"

namespace zen {

// The geometry that uses one texture; indices are into its own vertices.
struct SubMesh {
  std::vector<Vec3> VertexList;
  std::vector<int> IndexList;
  std::vector<Vec2> TexCoords;
  std::vector<Color> Colors;

  int VertexCount() const { return static_cast<int>(VertexList.size()); }
  void AddVertex(Vec3 position, Vec2 uv, Color color);
  void AddTriangle(int a, int b, int c);
};

// A build in progress: sub-mesh k is drawn with material k.
struct CardMesh {
  std::vector<MaterialPtr> Materials;
  std::deque<SubMesh> MeshList;  // a deque, so a returned sub-mesh stays put

  SubMesh& NewSubMesh(MaterialPtr material);
  std::vector<Vec3> GetCombinedVertices() const;
  std::vector<Vec2> GetCombinedTexCoords() const;
  std::vector<Color> GetCombinedColors() const;
};

class Card : public Behaviour {
 public:
  CardDefPtr Definition;
  bool m_built = false;
  bool m_flying = false;
  double m_flyTime = 0;
  float m_flyDuration = 0;
  Vec3 m_flySource;
  Vec3 m_flyTarget;

  // Half-extents of the corner index and of a pip.
  static constexpr Vec2 kIndexSize{0.175f, 0.175f};
  static constexpr Vec2 kPipSize{0.25f, 0.25f};

  // Bit i of patternBits[Pattern]: a pip at patternPos[i] (x left to right,
  // y top to bottom over the face area).
  static const int patternBits[11];
  static const Vec2 patternPos[17];
  // The material made last by any card; cards of a one-texture atlas share it.
  static MaterialPtr LastMat;

  CardAtlas* Atlas() const { return Definition ? Definition->Atlas.get() : nullptr; }
  CardStock* Stock() const { return Definition ? Definition->Stock.get() : nullptr; }

  // Builds the mesh from the definition and installs it on the object.
  void Rebuild();
  // Rebuild once; a failed build is not retried.
  void TryBuild();
  void SetFlyTarget(Vec3 source, Vec3 target, float duration);
  bool IsValid() const;
  static Color GetSymbolColor(std::string_view symbol);
  static Vec2 UV(const CardShape& shape, float tu, float tv);

  void Update() override;

 private:
  using Table = std::map<const Texture*, SubMesh*>;
  SubMesh* GetMesh(CardMesh& card, Table& table, const CardShape* shape);
  Mesh* SetupMesh();
  void Square(SubMesh& m, const CardShape& s, Vec3 centre, Vec2 half, Color color);
  void Square4(SubMesh& m, const CardShape& s, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Color color, bool vflip,
               bool hflip);
  void Square5(SubMesh& m, const CardShape& s, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Color color, bool flip);
  void BuildCorner3(SubMesh& m, const CardShape& s, Vec3 centre, Vec3 a0, Vec3 a1);
  void VertexUV(SubMesh& m, const CardShape& s, Vec3 position, Vec2 uv);
  void AdvanceFlight();

  int smooth_ = 0;  // the stock's Smooth during a build
};

}  // namespace zen
