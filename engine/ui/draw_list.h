// Screen-space drawing for the widget UI and the immediate GUI: textured,
// vertex-coloured triangles and text runs, in screen pixels with the origin
// at the top left. The GUI and the widgets fill draw lists; a backend draws
// them after the world, in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace zen {

class Engine;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct DrawVertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;  // 0..1 over the texture
};

struct DrawCommand {
  enum class Kind { Triangles, Text };
  Kind kind = Kind::Triangles;
  std::optional<Rect> clip;  // scissor rectangle in screen pixels
  bool additive = false;
  // A widget's material (a shine effect reads its float properties); null
  // for plain drawing.
  std::shared_ptr<const Material> material;

  // Triangles: `texture` may be null for plain colour.
  TexturePtr texture;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;

  // Text: laid out inside `rect`.
  std::string text;
  std::string font = "DejaVuSans";
  float fontSize = 16;  // pixels
  Color color = Color::White();
  Rect rect;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = false;
  bool bold = false;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;
};

class DrawList {
 public:
  void Clear() { commands_.clear(); }
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  std::vector<DrawCommand>& Commands() { return commands_; }

  void PushClip(Rect r);
  void PopClip();

  void AddRect(Rect r, Color c);
  // A rectangle with a vertical gradient from `top` to `bottom`.
  void AddGradient(Rect r, Color top, Color bottom);
  void AddRectOutline(Rect r, Color c, float thickness);
  // The sprite (or the whole texture when the sprite is null) stretched over r.
  void AddImage(Rect r, const TexturePtr& texture, Rect uv, Color tint = Color::White());
  void AddSprite(Rect r, const Sprite& sprite, Color tint = Color::White());
  void AddTriangles(const TexturePtr& texture, std::vector<DrawVertex> vertices, std::vector<int> indices,
                    bool additive = false);
  void AddText(const std::string& text, Rect r, float fontSize, Color color, HAlign h = HAlign::Left,
               VAlign v = VAlign::Top, bool bold = false, bool wrap = false);
  DrawCommand& AddTextCommand(DrawCommand text);

 private:
  std::optional<Rect> CurrentClip() const;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clips_;
};

// Text measuring. The backend installs the real font metrics in an engine;
// without them an estimate keeps headless layout stable.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual Vec2 Measure(const std::string& font, float fontSize, bool bold, const std::string& text) const;
  // The current engine's metrics.
  static const FontMetrics& Current();
  // Null restores the estimate.
  static void Install(Engine& engine, std::shared_ptr<FontMetrics> metrics);
};

}  // namespace zen
