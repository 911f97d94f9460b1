/*
 * Records triangles and text as commands for a backend to draw later. The shape and image helpers
 * end in AddTriangles and text ends in AddTextCommand; these two stamp each command with the clip
 * in force at that moment. Each PushClip needs its PopClip, since Clear empties only the commands.
 * The file also supplies the text measuring used when an engine has no installed metrics.
 */
#include "engine/ui/draw_list.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <memory>

namespace zen {

std::optional<Rect> DrawList::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

// The stored clip is already cut by the ones outside it, so comparing with the top entry is
// enough. Spans 0..100 and 80..150 leave 80..100, a width of 20. Rectangles that do not meet give
// a size of zero rather than a negative one.
void DrawList::PushClip(Rect r) {
  if (!clips_.empty()) {
    Rect o = clips_.back();
    float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
    float x1 = std::min(o.xMax(), r.xMax()), y1 = std::min(o.yMax(), r.yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList::AddTriangles(const TexturePtr& texture, std::vector<DrawVertex> vertices, std::vector<int> indices,
                            bool additive) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = texture;
  c.vertices = std::move(vertices);
  c.indices = std::move(indices);
  c.clip = CurrentClip();
  c.additive = additive;
  commands_.push_back(std::move(c));
}

// Corners run clockwise from the top left, and the two triangles share the diagonal from corner 0
// to corner 2. The colour blend comes from the differing vertex colours.
void DrawList::AddGradient(Rect r, Color top, Color bottom) {
  AddTriangles(nullptr,
               {{{r.x, r.y}, top, {0, 0}},
                {{r.xMax(), r.y}, top, {1, 0}},
                {{r.xMax(), r.yMax()}, bottom, {1, 1}},
                {{r.x, r.yMax()}, bottom, {0, 1}}},
               {0, 1, 2, 0, 2, 3});
}

void DrawList::AddRect(Rect r, Color c) { AddGradient(r, c, c); }

void DrawList::AddRectOutline(Rect r, Color c, float t) {
  AddRect({r.x, r.y, r.width, t}, c);
  AddRect({r.x, r.yMax() - t, r.width, t}, c);
  // The sides leave out the strips already covered by the top and bottom, so a translucent colour
  // is not laid twice at the corners. A 50 pixel high box with t = 2 gets sides 46 high.
  AddRect({r.x, r.y + t, t, r.height - 2 * t}, c);
  AddRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, c);
}

void DrawList::AddImage(Rect r, const TexturePtr& texture, Rect uv, Color tint) {
  AddTriangles(texture,
               {{{r.x, r.y}, tint, {uv.x, uv.y}},
                {{r.xMax(), r.y}, tint, {uv.xMax(), uv.y}},
                {{r.xMax(), r.yMax()}, tint, {uv.xMax(), uv.yMax()}},
                {{r.x, r.yMax()}, tint, {uv.x, uv.yMax()}}},
               {0, 1, 2, 0, 2, 3});
}

void DrawList::AddSprite(Rect r, const Sprite& s, Color tint) {
  // An empty texture is skipped because its size is the divisor below. In a texture 256 wide, a
  // sprite at x 128 and 64 wide gets u = 0.5 and a uv width of 0.25.
  if (!s.texture || s.texture->width == 0 || s.texture->height == 0) return;
  float w = static_cast<float>(s.texture->width), h = static_cast<float>(s.texture->height);
  AddImage(r, s.texture, {s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h}, tint);
}

void DrawList::AddText(const std::string& text, Rect r, float fontSize, Color color, HAlign h, VAlign v, bool bold,
                       bool wrap) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = text;
  c.rect = r;
  c.fontSize = fontSize;
  c.color = color;
  c.halign = h;
  c.valign = v;
  c.bold = bold;
  c.wrap = wrap;
  AddTextCommand(std::move(c));
}

// Kind and clip are overwritten whatever the caller put in them. The returned reference lets the
// caller adjust the command, but adding another command may move the storage and invalidate it.
DrawCommand& DrawList::AddTextCommand(DrawCommand text) {
  text.kind = DrawCommand::Kind::Text;
  text.clip = CurrentClip();
  commands_.push_back(std::move(text));
  return commands_.back();
}

namespace {
struct InstalledMetrics {
  std::shared_ptr<FontMetrics> metrics;
};
const FontMetrics kEstimate;
}  // namespace

// Each character gets the same advance and the widest line counts. "AB\nC" at size 10, not bold,
// measures 11.6 x 23.4. Empty text still has the height of one line.
Vec2 FontMetrics::Measure(const std::string&, float fontSize, bool bold, const std::string& text) const {
  float width = 0, line = 0;
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '\n') {
      width = std::max(width, line);
      line = 0;
      ++lines;
      continue;
    }
    // UTF-8 continuation bytes add no width, so a multi-byte character counts once.
    if ((ch & 0xC0) == 0x80) continue;
    line += fontSize * (bold ? 0.62f : 0.58f);
  }
  width = std::max(width, line);
  return {width, lines * fontSize * 1.17f};
}

const FontMetrics& FontMetrics::Current() {
  Engine* e = Engine::Current();
  auto* installed = e ? e->FindState<InstalledMetrics>() : nullptr;
  // The estimate serves when there is no engine, nothing was installed, or null was installed. It
  // is a static object, so the returned reference stays valid in that case.
  return installed && installed->metrics ? *installed->metrics : kEstimate;
}

void FontMetrics::Install(Engine& engine, std::shared_ptr<FontMetrics> metrics) {
  engine.State<InstalledMetrics>().metrics = std::move(metrics);
}

}  // namespace zen
