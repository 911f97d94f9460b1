// The dice game's resources: the die meshes and their face pictures, the
// materials under "Materials/" ("Materials/d6/d6-red-dots", ...), the die
// templates "Prefabs/d6" and "Prefabs/d10", the felt and the rails of the
// table, the contact shadow, the screen's pictures and the GUI skin with
// its "startBtn" style, and the sounds of a throw.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace zen::dice {

// Paints and registers everything above (once per engine).
void InstallDiceArt(Engine& engine);

// A unit cube with bevelled edges, side k's face pictured from cell k - 1
// of a 4 x 2 atlas (cell 6 is the plain body), faces numbered as
// D6HitVector says.
MeshPtr MakeD6Mesh();
// A pentagonal trapezohedron one unit high whose kite faces point along
// D10HitVector's directions, face k pictured from cell k - 1 of a 5 x 2 atlas.
MeshPtr MakeD10Mesh();
// A flat grid of `cols` x `rows` quads, `size` wide (x) and deep (z), at y 0,
// so a perspective camera maps its picture without visible warping.
MeshPtr MakeGridMesh(Vec2 size, int cols, int rows);
// A box of `size` with one colour per face direction (top, sides, front).
MeshPtr MakeBoxMesh(Vec3 size, Color top, Color side, Color front);
// A box with its edges and corners cut at `bevel`: padded rails. Vertices
// on the top take `top`, the others `side`, so the bevels shade between.
MeshPtr MakeBevelBox(Vec3 size, float bevel, Color top, Color side);

GUISkinPtr DiceSkin();
SpritePtr DiceSprite(const char* name);  // "art/dice/<name>"

}  // namespace zen::dice
