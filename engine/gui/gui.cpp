// Immediate GUI. Sections:
//   [context]   frame input, claiming presses, ids, passes
//   [drawing]   matrix, groups, drawing a styled control, UTF-8
//   [controls]  Label, Box, Button, TextField, HorizontalSlider, DrawTexture, groups
//   [layout]    GUILayout
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/gui/gui_context.h"
#include "engine/ui/ui_text.h"

namespace zen {

// ---------------------------------------------------------------- [context]

namespace {
// Draws controls and answers input in the same call, while GuiContext carries press, focus and
// caret state between frames. ClaimInput comes first and tests a press against the rectangles of
// the last pass. BeginPass then makes the context current, behaviours draw between BeforeBehaviour
// and AfterBehaviour, and EndPass settles the active and focused controls and keeps the new
// rectangles. A clickable control maps its rectangle to pixels, registers an id, tries to take the
// press and appends draw commands. GUILayout only works out rectangles and passes them to GUI.
// Outside a pass gCurrent is null and controls draw nothing.
GuiContext* gCurrent = nullptr;

// The value goes into the top four bits of a control's id, so it must stay below 16. Controls of
// different kinds on the same rectangle thereby get different ids.
enum ControlKind { kButton = 1, kTextField = 2, kSlider = 3 };

// Lists what a focused text field keeps from the world, which is more than the field acts on:
// letters are here so that typing a name does not also trigger key bindings. The range test needs
// A to Z to be contiguous in KeyCode.
bool IsEditingKey(KeyCode k) {
  switch (k) {
    case KeyCode::Backspace: case KeyCode::Delete: case KeyCode::Left: case KeyCode::Right:
    case KeyCode::Home: case KeyCode::End: case KeyCode::Space: case KeyCode::Return: case KeyCode::Up:
    case KeyCode::Down: return true;
    default: return k >= KeyCode::A && k <= KeyCode::Z;
  }
}
}  // namespace

GuiContext::GuiContext() : defaultSkin_(GUISkin::MakeDefault()) {}

GuiContext* GuiContext::Current() { return gCurrent; }

bool GuiContext::ClaimInput(InputState& input) {
  // The whole frame input is read before the Consume calls below, because the GUI pass later in
  // the frame works from `in_`, not from `input`.
  in_ = {};
  in_.down = input.MouseButtonDown();
  in_.up = input.MouseButtonUp();
  in_.held = input.MouseButton();
  in_.pointer = input.PointerPosition();
  in_.hovering = input.PointerHovering();
  in_.keys = input.KeysDownThisFrame();
  in_.text = input.Text();
  widgetTookPress_ = false;
  claimed_ = false;
  pressTarget_ = 0;
  // Controls drawn later lie on top: the last one under the press gets it.
  if (in_.down)
    for (size_t i = previousRects_.size(); i-- > 0;)
      if (previousRects_[i].Contains(in_.pointer)) {
        claimed_ = true;
        pressTarget_ = previousIds_[i];
        break;
      }
  if (claimed_) input.ConsumePointer();
  // Focus still stems from the previous pass here. Keys that arrive together with the press that
  // first focuses a field therefore also reach the world, though the field handles them too.
  if (focus_ != 0) {
    for (KeyCode k : in_.keys)
      if (IsEditingKey(k)) input.ConsumeKey(k);
    input.ConsumeText();
  }
  // Reports the pointer only; consumed keys or text do not make it true.
  return claimed_;
}

void GuiContext::BeginPass(double now) {
  list_.Clear();
  rects_.clear();
  ids_.clear();
  groups_.clear();
  layouts_.clear();
  occurrences_.clear();
  seen_.clear();
  in_.now = now;
  // A press that hit no known control is still offered to the pass, so that a control appearing
  // this frame can react, unless a widget has already taken it.
  in_.pressForGui = in_.down && (claimed_ || !widgetTookPress_);
  in_.pressUsed = false;
  // Zero means that no particular control is expected, and TakePress then lets the first control
  // drawn under the pointer have the press.
  in_.pressTarget = in_.pressForGui ? pressTarget_ : 0;
  textFieldTookPress_ = false;
  inPass_ = true;
  gCurrent = this;
}

void GuiContext::EndPass() {
  // A press outside every text field ends the typing; a vanished or
  // released active control lets go.
  if (in_.pressForGui && !textFieldTookPress_) focus_ = 0;
  // A field that was not drawn in this pass loses the keyboard; otherwise ClaimInput would go on
  // withholding keys for a control that is gone.
  if (focus_ != 0 && !SeenThisPass(focus_)) focus_ = 0;
  // This must run after the controls: on the release frame `held` is already false, and a button
  // still needs Hot() to recognise its click.
  if (hot_ != 0 && (!SeenThisPass(hot_) || !in_.held)) hot_ = 0;
  previousRects_ = rects_;
  previousIds_ = ids_;
  inPass_ = false;
  if (gCurrent == this) gCurrent = nullptr;
}

void GuiContext::BeforeBehaviour() {
  GUI::color = GUI::backgroundColor = GUI::contentColor = Color::White();
  GUI::enabled = true;
  GUI::matrix = Mat4::Identity();
  GUI::skin = nullptr;
}

void GuiContext::AfterBehaviour() {
  // Groups left open by a behaviour are closed for it.
  while (!groups_.empty()) {
    // A group entry and its clip on the draw list are pushed together, so both are popped
    // together; a leftover clip would cut off what the next behaviour draws.
    groups_.pop_back();
    list_.PopClip();
  }
  layouts_.clear();
}

void GuiContext::Reset() {
  hot_ = focus_ = 0;
  cursor_ = 0;
  scroll_ = 0;
  // Forgetting the old rectangles keeps the next press from being claimed for controls that are no
  // longer there.
  previousRects_.clear();
  previousIds_.clear();
  rects_.clear();
  ids_.clear();
  pressTarget_ = 0;
}

// Builds an id from kind and screen rectangle rounded to whole pixels: x of 10.3 and 10.4 both
// give 10 and the same id, while 10.6 gives 11 and a new one. Negative coordinates wrap into 16
// bits.
uint64_t GuiContext::NextId(int kind, Rect s) {
  auto q = [](float v) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v)) & 0xffff); };
  uint64_t key = static_cast<uint64_t>(kind) << 60 | q(s.x) << 44 | q(s.y) << 28 | q(s.width) << 14 | q(s.height);
  // Equal rectangles of one kind are told apart by drawing order: the first has n = 0 and keeps
  // the plain key, the second has n = 1 and is mixed with the constant. If the first is not drawn
  // in a later pass, the second inherits its id.
  int n = occurrences_[key]++;
  uint64_t id = key ^ (static_cast<uint64_t>(n) * 0x9e3779b97f4a7c15ull);
  // Zero stands for "no control" in hot, focus and press target, so it is never handed out.
  return id == 0 ? 1 : id;
}

bool GuiContext::SeenThisPass(uint64_t id) const { return std::find(seen_.begin(), seen_.end(), id) != seen_.end(); }

// ---------------------------------------------------------------- [drawing]

namespace {

GuiContext* Ctx() { return GuiContext::Current(); }

// Transforms a point with z = 0, so the third column drops out; column 3 holds the translation.
Vec2 Apply(const Mat4& m, Vec2 p) {
  return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][3], m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][3]};
}
// Sizes such as padding, borders and fonts need a positive factor, so the sign of a mirrored
// matrix is dropped and a zero entry counts as 1.
float ScaleX() { return std::fabs(GUI::matrix.m[0][0]) > 0 ? std::fabs(GUI::matrix.m[0][0]) : 1; }
float ScaleY() { return std::fabs(GUI::matrix.m[1][1]) > 0 ? std::fabs(GUI::matrix.m[1][1]) : 1; }

Vec2 GroupOffset() {
  GuiContext* c = Ctx();
  return (c && !c->Groups().empty()) ? c->Groups().back().offset : Vec2{};
}

// The group offset is in GUI units and is added before the matrix. With scale 2 and offset (10,
// 20), {5, 5, 100, 30} has corners (30, 50) and (230, 110) and becomes {30, 50, 200, 60}. Taking
// the minimum and the absolute difference keeps the size positive under a mirroring matrix.
Rect ToScreen(Rect r) {
  Vec2 o = GroupOffset();
  Vec2 a = Apply(GUI::matrix, {r.x + o.x, r.y + o.y});
  Vec2 b = Apply(GUI::matrix, {r.xMax() + o.x, r.yMax() + o.y});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give zero width or height, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of a screen rectangle that the open groups leave visible.
Rect Visible(Rect s) {
  GuiContext* c = Ctx();
  // The innermost clip is enough, since BeginGroup has already cut it to the groups around it.
  if (c && !c->Groups().empty()) return Intersect(s, c->Groups().back().clip);
  return s;
}

// A control's place on screen and its identity, recorded so that a press on
// it next frame is kept from the world.
struct Control {
  Rect screen;
  // Presses and hovering are tested against this part, while drawing and the id use the full
  // `screen`. Scrolling a control partly out of its group thus shrinks what can be hit.
  Rect visible;
  uint64_t id;
};
Control RegisterControl(GuiContext& c, ControlKind kind, Rect r) {
  Control k{ToScreen(r), {}, 0};
  k.visible = Visible(k.screen);
  k.id = c.NextId(kind, k.screen);
  // A disabled control is marked too, so disabling it for a while does not make EndPass drop its
  // focus.
  c.MarkSeen(k.id);
  // A disabled control is not recorded, so the next press on it goes to an enabled control beneath
  // or to the world.
  if (GUI::enabled) c.RecordControl(k.id, k.visible);
  return k;
}

Color Faded(Color c) { return GUI::enabled ? c : c.WithAlpha(c.a * 0.5f); }

void DrawBackground(Rect s, const GUIStyle& st, const GUIStyleState& state) {
  if (!state.background) return;
  Color tint = Faded(GUI::color * GUI::backgroundColor);
  float sx = ScaleX(), sy = ScaleY();
  // The border is passed twice: as the style gives it, and scaled by the matrix for the screen, so
  // corners grow with the control.
  SliceBorder sb{st.border.left * sx, st.border.top * sy, st.border.right * sx, st.border.bottom * sy};
  AddNineSlice(Ctx()->List(), s, state.background, {0, 0, 1, 1}, st.border, sb, tint);
}

// Keeps the picture's aspect, centred in r. A 64 x 64 texture in a 200 x 100 rectangle is "wider"
// (2 > 1): ScaleToFit takes the height and gives 100 x 100, moved 50 right. ScaleAndCrop takes the
// width and gives 200 x 200, moved 50 up, which covers r. A texture without size returns r, since
// its aspect would divide by zero.
Rect FitTexture(Rect r, const Texture& t, ScaleMode mode) {
  if (mode == ScaleMode::StretchToFill || t.width <= 0 || t.height <= 0) return r;
  float aspect = static_cast<float>(t.width) / t.height;
  bool wider = r.width / std::max(r.height, 1e-6f) > aspect;
  if ((mode == ScaleMode::ScaleToFit) == wider) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Draws the content (picture, then text) inside the style's padding.
void DrawContent(Rect s, const GUIStyle& st, const GUIContent& c, const GUIStyleState& state) {
  GuiContext* ctx = Ctx();
  float sx = ScaleX(), sy = ScaleY();
  Rect inner{s.x + (st.padding.left + st.contentOffset.x) * sx, s.y + (st.padding.top + st.contentOffset.y) * sy,
             s.width - st.padding.Horizontal() * sx, s.height - st.padding.Vertical() * sy};
  // Padding can use up a small control entirely; then neither picture nor text is drawn.
  if (inner.width <= 0 || inner.height <= 0) return;
  Color tint = Faded(GUI::color * GUI::contentColor);
  if (c.image) {
    Rect ir = FitTexture(inner, *c.image, ScaleMode::ScaleToFit);
    if (!c.text.empty()) {
      // Beside text the picture gets a square about one line high. With font size 20, scale 1 and
      // 40 pixels of inner height, h is 28 and the square starts 6 pixels down; a square picture
      // then moves the text 28 + 4 = 32 pixels right.
      float h = std::min(inner.height, GUI::CurrentSkin().fontSize * 1.4f * sy);
      ir = FitTexture({inner.x, inner.y + (inner.height - h) * 0.5f, h, h}, *c.image, ScaleMode::ScaleToFit);
      inner.x += ir.width + 4 * sx;
      inner.width -= ir.width + 4 * sx;
    }
    ctx->List().AddImage(ir, c.image, {0, 0, 1, 1}, tint);
  }
  if (c.text.empty()) return;
  DrawCommand t;
  t.text = c.text;
  t.font = st.font.empty() ? GUI::CurrentSkin().font : st.font;
  t.fontSize = st.EffectiveFontSize(GUI::CurrentSkin().fontSize) * sy;
  if (!st.wordWrap) {
    // A line a little too long for its control shrinks to fit (down to 70 %)
    // rather than losing its ends.
    float w = FontMetrics::Current().Measure(t.font, t.fontSize, st.bold, c.text).x;
    // Text measuring 125 in a width of 100 is scaled by 0.8. At 200 the ratio would be 0.5, so the
    // floor of 0.7 applies and the text still runs over.
    if (w > inner.width && w > 0) t.fontSize *= std::max(0.7f, inner.width / w);
  }
  t.color = Faded(state.textColor * tint);
  t.rect = inner;
  t.halign = HAlignOf(st.alignment);
  t.valign = VAlignOf(st.alignment);
  t.bold = st.bold;
  t.wrap = st.wordWrap;
  DrawCommand& added = ctx->List().AddTextCommand(std::move(t));
  // The command may already carry a clip from an open group; intersecting narrows that one, where
  // overwriting it would let text show outside the group.
  if (st.clipping) added.clip = added.clip ? Intersect(*added.clip, s) : s;
}

void DrawStyled(Rect s, const GUIStyle& st, const GUIContent& c, const GUIStyleState& state) {
  DrawBackground(s, st, state);
  DrawContent(s, st, c, state);
}

// A state that a style leaves unset (no picture, default text colour) looks
// like the normal state; a picture left out falls back to the normal one.
GUIStyleState Pick(const GUIStyle& st, const GUIStyleState& wanted) {
  // White counts as "not set". A state that wants white text over a differently coloured normal
  // state must therefore also bring a picture.
  bool set = wanted.background || wanted.textColor != Color::White();
  if (!set) return st.normal;
  return {wanted.background ? wanted.background : st.normal.background, wanted.textColor};
}

// Reacts to the press for a clickable control; true when it took it.
bool TakePress(uint64_t id, Rect visible) {
  GuiContext::Frame& in = Ctx()->In();
  // `pressUsed` lets one control at most take the press in a pass.
  if (!GUI::enabled || !in.pressForGui || in.pressUsed || !visible.Contains(in.pointer)) return false;
  // The control the player saw on top under the press takes it; a control
  // new this frame competes only when no known control was there.
  if (in.pressTarget != 0 && in.pressTarget != id) return false;
  in.pressUsed = true;
  // Hot() outlives this frame: it marks the control as held until its release, which is how a
  // button knows that the press began on it.
  Ctx()->Hot() = id;
  return true;
}

// UTF-8 steps for the text field.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Positions are byte offsets. In "aé", three bytes long, stepping back from 3 passes the
// continuation byte at 2 and stops at 1; NextBoundary goes from 1 to 3. Deleting between two such
// positions never splits a character in valid UTF-8.
int PrevBoundary(const std::string& s, int i) {
  if (i <= 0) return 0;
  --i;
  while (i > 0 && IsContinuation(s[i])) --i;
  return i;
}
int NextBoundary(const std::string& s, int i) {
  int n = static_cast<int>(s.size());
  if (i >= n) return n;
  ++i;
  while (i < n && IsContinuation(s[i])) ++i;
  return i;
}
int CountChars(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

}  // namespace

// --------------------------------------------------------------- [controls]

GUISkin& GUI::CurrentSkin() {
  // The behaviour's own choice wins, then the context's skin; the shared default serves calls made
  // outside a pass.
  if (skin) return *skin;
  if (GuiContext* c = Ctx()) return c->DefaultSkin();
  return *GUISkin::Default();
}

Rect GUI::GuiToScreenRect(Rect r) { return ToScreen(r); }

Vec2 GUI::MousePosition() {
  GuiContext* c = Ctx();
  if (!c) return {};
  // Undoes ToScreen in reverse order, first the matrix and then the group offset: with scale 2 and
  // offset 10, pointer x 230 becomes 115 and then 105.
  Mat4 inv = matrix.Inverse();
  Vec2 p = Apply(inv, c->In().pointer);
  return p - GroupOffset();
}

bool GUI::HasKeyboardFocus() {
  GuiContext* c = Ctx();
  return c && c->FocusedControl() != 0;
}

void GUI::ClearFocus() {
  if (GuiContext* c = Ctx()) c->Focus() = c->Hot() = 0;
}

void GUI::Label(Rect r, const GUIContent& content) { Label(r, content, CurrentSkin().label); }
// Takes no id and records no rectangle, so a press on a label is not kept from the world. Box
// works the same way.
void GUI::Label(Rect r, const GUIContent& content, const GUIStyle& style) {
  if (!Ctx()) return;
  DrawStyled(ToScreen(r), style, content, style.normal);
}

void GUI::Box(Rect r, const GUIContent& content) { Box(r, content, CurrentSkin().box); }
void GUI::Box(Rect r, const GUIContent& content, const GUIStyle& style) {
  if (!Ctx()) return;
  DrawStyled(ToScreen(r), style, content, style.normal);
}

void GUI::DrawTexture(Rect r, const TexturePtr& texture, ScaleMode mode) {
  if (!Ctx() || !texture) return;
  Rect s = ToScreen(r);
  Ctx()->List().AddImage(FitTexture(s, *texture, mode), texture, {0, 0, 1, 1}, Faded(color * contentColor));
}

bool GUI::Button(Rect r, const GUIContent& content) { return Button(r, content, CurrentSkin().button); }
bool GUI::Button(Rect r, const GUIContent& content, const GUIStyle& style) {
  GuiContext* c = Ctx();
  if (!c) return false;
  const Control ctl = RegisterControl(*c, kButton, r);
  const Rect s = ctl.screen, vis = ctl.visible;
  const uint64_t id = ctl.id;
  GuiContext::Frame& in = c->In();
  // Comes before the release test, so a tap whose press and release fall into one frame still
  // counts as a click.
  TakePress(id, vis);
  bool clicked = false;
  if (c->Hot() == id && in.up) {
    // The click needs a release over the visible part; sliding off before letting go cancels it.
    // Hot() is cleared either way.
    clicked = enabled && vis.Contains(in.pointer);
    c->Hot() = 0;
  }
  bool over = vis.Contains(in.pointer);
  GUIStyleState st = style.normal;
  // A held button looks active only while the pointer is over it, showing whether a release would
  // click. While another control is held, this one shows no hover.
  if (enabled && c->Hot() == id && over)
    st = Pick(style, style.active);
  else if (enabled && over && c->Hot() == 0 && in.hovering)
    st = Pick(style, style.hover);
  DrawStyled(s, style, content, st);
  return clicked;
}

std::string GUI::TextField(Rect r, const std::string& text, int maxLength) {
  return TextField(r, text, maxLength, CurrentSkin().textField);
}

// Keeps no text of its own: the caller must store the result and pass it in again next frame.
// Caret and scroll live in the context as one pair that belongs to the focused field.
std::string GUI::TextField(Rect r, const std::string& text, int maxLength, const GUIStyle& style) {
  GuiContext* c = Ctx();
  if (!c) return text;
  const Control ctl = RegisterControl(*c, kTextField, r);
  const Rect s = ctl.screen, vis = ctl.visible;
  const uint64_t id = ctl.id;
  GuiContext::Frame& in = c->In();
  std::string out = text;
  const GUISkin& sk = CurrentSkin();
  const std::string font = style.font.empty() ? sk.font : style.font;
  const float fs = style.EffectiveFontSize(sk.fontSize) * ScaleY();
  const float padL = style.padding.left * ScaleX();
  const float innerW = s.width - style.padding.Horizontal() * ScaleX();
  // Measures the first `bytes` bytes of `out` as edited so far. The factor makes the width at
  // offset 0 exactly 0, whatever Measure gives for an empty string.
  auto widthTo = [&](int bytes) {
    return FontMetrics::Current().Measure(font, fs, style.bold, out.substr(0, static_cast<size_t>(bytes))).x *
           (bytes > 0 ? 1.0f : 0.0f);
  };

  if (TakePress(id, vis)) {
    // Tells EndPass that this press landed in a text field; without it the new focus would be
    // cleared at the end of the same pass.
    c->TextFieldTookPress() = true;
    // The stored scroll belongs to the field that had focus before, and must be reset before it
    // enters the caret position below.
    if (c->Focus() != id) c->Scroll() = 0;
    c->Focus() = id;
    // The caret goes to the character boundary nearest the press.
    float x = in.pointer.x - (s.x + padL) + c->Scroll();
    int best = 0;
    float bestD = 1e30f;
    // Tries each character boundary, the end included. With characters 10 wide and x = 26, the
    // distances are 26, 16, 6 and 4, so the caret lands after the third. On a tie the earlier
    // boundary stays.
    for (int i = 0;; i = NextBoundary(out, i)) {
      float d = std::fabs(widthTo(i) - x);
      if (d < bestD) {
        bestD = d;
        best = i;
      }
      if (i >= static_cast<int>(out.size())) break;
    }
    c->Cursor() = best;
  }

  bool focused = c->Focus() == id && enabled;
  if (focused) {
    int& cur = c->Cursor();
    // The caller may pass a shorter text than last frame, which would leave the caret past its
    // end.
    cur = std::clamp(cur, 0, static_cast<int>(out.size()));
    // Typed characters first, then the editing keys of the frame.
    for (size_t i = 0; i < in.text.size();) {
      size_t len = 1;
      unsigned char ch = static_cast<unsigned char>(in.text[i]);
      // The lead byte tells the length of the character, so it is inserted whole and counts as one
      // towards `maxLength`.
      if (ch >= 0xF0) len = 4; else if (ch >= 0xE0) len = 3; else if (ch >= 0xC0) len = 2;
      std::string g = in.text.substr(i, len);
      i += len;
      if (g.size() == 1 && (ch < 0x20 || ch == 0x7f)) continue;  // control characters never enter the text
      // At the limit the rest of this frame's input is dropped. Text that arrives longer than the
      // limit is not cut.
      if (maxLength >= 0 && CountChars(out) >= maxLength) break;
      out.insert(static_cast<size_t>(cur), g);
      cur += static_cast<int>(g.size());
    }
    for (KeyCode k : in.keys) {
      switch (k) {
        case KeyCode::Backspace:
          if (cur > 0) {
            int p = PrevBoundary(out, cur);
            out.erase(static_cast<size_t>(p), static_cast<size_t>(cur - p));
            cur = p;
          }
          break;
        case KeyCode::Delete:
          if (cur < static_cast<int>(out.size())) out.erase(static_cast<size_t>(cur), static_cast<size_t>(NextBoundary(out, cur) - cur));
          break;
        case KeyCode::Left: cur = PrevBoundary(out, cur); break;
        case KeyCode::Right: cur = NextBoundary(out, cur); break;
        case KeyCode::Home: cur = 0; break;
        case KeyCode::End: cur = static_cast<int>(out.size()); break;
        // Letters and Space come in through `in.text`, so their key codes do nothing here.
        default: break;
      }
    }
    // Keep the caret in view.
    float cx = widthTo(cur);
    float& scroll = c->Scroll();
    // Leaves 2 pixels for the caret: with innerW 100 and the caret at 130, scroll becomes 32 and
    // the caret shows at 98. Pressing Home then gives 0 - 32 < 0, and the next line scrolls back
    // to 0.
    if (cx - scroll > innerW - 2) scroll = cx - innerW + 2;
    if (cx - scroll < 0) scroll = cx;
    scroll = std::max(0.0f, scroll);
  }

  bool over = vis.Contains(in.pointer);
  const GUIStyleState st = focused ? Pick(style, style.focused) : (over && enabled ? Pick(style, style.hover) : style.normal);
  DrawBackground(s, style, st);
  Rect inner{s.x + padL, s.y + style.padding.top * ScaleY(), innerW, s.height - style.padding.Vertical() * ScaleY()};
  if (inner.width > 0 && inner.height > 0) {
    float scroll = focused ? c->Scroll() : 0;
    DrawCommand t;
    t.text = out;
    t.font = font;
    t.fontSize = fs;
    t.color = Faded(st.textColor * color * contentColor);
    // Shifted left by the scroll and widened to hold the full text. With inner.x 10, width 100,
    // scroll 32 and text 130 wide, it runs from -22 for 132 pixels and so ends at 110, the field's
    // right edge.
    t.rect = {inner.x - scroll, inner.y, std::max(inner.width + scroll, widthTo(static_cast<int>(out.size())) + 2), inner.height};
    t.halign = HAlign::Left;
    t.valign = VAlignOf(style.alignment);
    t.bold = style.bold;
    DrawCommand& added = c->List().AddTextCommand(std::move(t));
    // The text rectangle may reach beyond the field, so this clip is what keeps scrolled text
    // inside the padding and the open groups.
    Rect clip = Visible(inner);
    added.clip = added.clip ? Intersect(*added.clip, clip) : clip;
    // A blinking caret while focused.
    if (focused && std::fmod(in.now, 1.0) < 0.6) {
      float x = inner.x + widthTo(c->Cursor()) - scroll;
      float h = std::min(inner.height, fs * 1.2f);
      Rect caret{x, inner.y + (inner.height - h) * 0.5f, std::max(1.5f, ScaleX() * 1.5f), h};
      // One point on the caret's left edge decides: it is drawn whole or left out.
      if (clip.Contains({caret.x, caret.center().y})) c->List().AddRect(caret, DefaultUiLook().accent);
    }
  }
  return out;
}

float GUI::HorizontalSlider(Rect r, float value, float left, float right) {
  return HorizontalSlider(r, value, left, right, CurrentSkin().horizontalSlider, CurrentSkin().horizontalSliderThumb);
}

float GUI::HorizontalSlider(Rect r, float value, float left, float right, const GUIStyle& slider,
                            const GUIStyle& thumb) {
  GuiContext* c = Ctx();
  float lo = std::min(left, right), hi = std::max(left, right);
  // The result is within range even without a context, and a stored value outside the range is
  // corrected without a drag.
  value = Clamp(value, lo, hi);
  if (!c) return value;
  const Control ctl = RegisterControl(*c, kSlider, r);
  const Rect s = ctl.screen, vis = ctl.visible;
  const uint64_t id = ctl.id;
  GuiContext::Frame& in = c->In();
  float tw = (thumb.fixedWidth > 0 ? thumb.fixedWidth : r.height) * ScaleX();
  tw = std::min(tw, s.width);
  // The way the knob's left edge can move. The lower bound avoids dividing by zero when the thumb
  // fills the slider.
  float travel = std::max(1e-6f, s.width - tw);
  TakePress(id, vis);
  // The visible area is not tested, so a drag goes on when the pointer leaves the slider. The
  // release frame still updates the value.
  if (c->Hot() == id && enabled && (in.held || in.down || in.up)) {
    // Puts the knob's centre under the pointer. With s.x 0, width 220 and thumb 20, travel is 200
    // and pointer 60 gives t = 0.25. From left 10 to right 0 the value is 7.5, and the knob is
    // drawn at 50 with its centre at 60.
    float t = Clamp01((in.pointer.x - s.x - tw * 0.5f) / travel);
    value = left + (right - left) * t;
    if (in.up) c->Hot() = 0;
  }
  // The groove, centred vertically.
  float gh = (slider.fixedHeight > 0 ? slider.fixedHeight : r.height) * ScaleY();
  gh = std::min(gh, s.height);
  DrawBackground({s.x, s.y + (s.height - gh) * 0.5f, s.width, gh}, slider, slider.normal);
  // Equal ends would divide by zero, so the knob rests at the left.
  float t = (right == left) ? 0 : Clamp01((value - left) / (right - left));
  float th = std::min(s.height, (thumb.fixedHeight > 0 ? thumb.fixedHeight : r.height) * ScaleY());
  Rect knob{s.x + travel * t, s.y + (s.height - th) * 0.5f, tw, th};
  const GUIStyleState ks = c->Hot() == id ? Pick(thumb, thumb.active)
                                          : (vis.Contains(in.pointer) ? Pick(thumb, thumb.hover) : thumb.normal);
  DrawBackground(knob, thumb, ks);
  return value;
}

void GUI::BeginGroup(Rect r) { BeginGroup(r, GUIContent{}, GUIStyle{}); }

void GUI::BeginGroup(Rect r, const GUIContent& content, const GUIStyle& style) {
  GuiContext* c = Ctx();
  if (!c) return;
  Rect s = ToScreen(r);
  // Drawn before the group is pushed, so the background is placed and clipped by the surrounding
  // groups.
  if (style.normal.background || !content.text.empty() || content.image) DrawStyled(s, style, content, style.normal);
  Vec2 o = GroupOffset();
  Rect clip = Visible(s);
  // Offsets of nested groups add up in GUI units, while the clip is fixed in screen pixels now.
  // Changing GUI::matrix inside the group moves its controls but not its clip.
  c->Groups().push_back({{o.x + r.x, o.y + r.y}, clip, false});
  c->List().PushClip(clip);
}

void GUI::EndGroup() {
  GuiContext* c = Ctx();
  // A call without an open group is ignored, which keeps the group stack and the draw list's clips
  // in step.
  if (!c || c->Groups().empty()) return;
  c->Groups().pop_back();
  c->List().PopClip();
}

// ----------------------------------------------------------------- [layout]

namespace {
// The first option of the wanted kind counts; later ones of that kind are ignored.
float OptionOr(GUILayoutOptions options, GUILayoutOption::Kind kind, float fallback) {
  for (auto& o : options)
    if (o.kind == kind) return o.value;
  return fallback;
}
}  // namespace

void GUILayout::BeginArea(Rect r) {
  GuiContext* c = Ctx();
  if (!c) return;
  GUI::BeginGroup(r);
  c->Groups().back().layoutArea = true;
  // Starts at 0, 0 because the group just opened already shifts everything to the area's corner.
  c->Layouts().push_back({{0, 0, r.width, r.height}, false, 0, 0, 0});
}

void GUILayout::EndArea() {
  GuiContext* c = Ctx();
  if (!c) return;
  // Rows left open inside the area close with it.
  while (!c->Layouts().empty() && c->Layouts().back().horizontal) c->Layouts().pop_back();
  if (!c->Layouts().empty()) c->Layouts().pop_back();
  GUI::EndGroup();
}

void GUILayout::BeginHorizontal() {
  GuiContext* c = Ctx();
  if (!c) return;
  // Outside any area a column the size of the screen is opened. It stays until AfterBehaviour
  // clears the layouts, so later controls continue below this row.
  if (c->Layouts().empty()) c->Layouts().push_back({{0, 0, Screen::Width(), Screen::Height()}, false, 0, 0, 0});
  GuiContext::Layout& parent = c->Layouts().back();
  // The row is completed before it is pushed, as growing the container may invalidate `parent`.
  GuiContext::Layout row;
  row.horizontal = true;
  row.rect = {parent.rect.x + (parent.horizontal ? parent.x : 0), parent.rect.y + (parent.horizontal ? 0 : parent.y),
              parent.rect.width, 0};
  c->Layouts().push_back(row);
}

void GUILayout::EndHorizontal() {
  GuiContext* c = Ctx();
  if (!c || c->Layouts().empty() || !c->Layouts().back().horizontal) return;
  GuiContext::Layout row = c->Layouts().back();
  c->Layouts().pop_back();
  if (c->Layouts().empty()) return;
  GuiContext::Layout& parent = c->Layouts().back();
  if (parent.horizontal) {
    // A row inside a row uses up its width there and may raise the outer height. In a column, the
    // branch below moves down by the tallest control: heights of 30 and 42 advance y by 42.
    parent.x += row.x;
    parent.rowHeight = std::max(parent.rowHeight, row.rowHeight);
  } else {
    parent.y += row.rowHeight;
  }
}

void GUILayout::Space(float pixels) {
  GuiContext* c = Ctx();
  if (!c || c->Layouts().empty()) return;
  GuiContext::Layout& l = c->Layouts().back();
  if (l.horizontal)
    l.x += pixels;
  else
    l.y += pixels;
}

// Each call moves the layout on, so it must be called once per control.
Rect GUILayout::GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  GuiContext* c = Ctx();
  if (!c) return {};
  if (c->Layouts().empty()) c->Layouts().push_back({{0, 0, Screen::Width(), Screen::Height()}, false, 0, 0, 0});
  GuiContext::Layout& l = c->Layouts().back();
  const float fs = GUI::CurrentSkin().fontSize;
  const RectOffset& m = style.margin;
  Rect out;
  if (l.horizontal) {
    Vec2 need = style.CalcSize(content, fs);
    float w = OptionOr(options, GUILayoutOption::Kind::Width, need.x);
    // Controls of one row share at least one line height (that of the
    // tallest one-line control), so labels centre beside fields and buttons.
    const GUISkin& sk = GUI::CurrentSkin();
    float line = std::max({sk.label.CalcHeight(" ", 100, fs), sk.button.CalcHeight(" ", 100, fs),
                           sk.textField.CalcHeight(" ", 100, fs)});
    float natural = style.CalcHeight(content, w, fs);
    // A style with a fixed height is exempt from the shared line height, and a Height option
    // overrides both.
    if (style.fixedHeight <= 0) natural = std::max(natural, line);
    float h = OptionOr(options, GUILayoutOption::Kind::Height, natural);
    out = {l.rect.x + l.x + m.left, l.rect.y + m.top, w, h};
    // With margins of 4 on each side, a control 80 wide starts 4 to the right and advances x by
    // 88.
    l.x += w + m.Horizontal();
    l.rowHeight = std::max(l.rowHeight, h + m.Vertical());
  } else {
    // The width comes from the option, else the style's fixed width, else the layout's width less
    // the margins.
    float w = OptionOr(options, GUILayoutOption::Kind::Width,
                       style.fixedWidth > 0 ? style.fixedWidth : l.rect.width - m.Horizontal());
    float h = OptionOr(options, GUILayoutOption::Kind::Height, style.CalcHeight(content, w, fs));
    out = {l.rect.x + m.left, l.rect.y + l.y + m.top, w, h};
    // Margins of neighbours add up: 4 below one control and 4 above the next leave a gap of 8.
    l.y += h + m.Vertical();
  }
  return out;
}

void GUILayout::Label(const GUIContent& content, GUILayoutOptions options) {
  Label(content, GUI::CurrentSkin().label, options);
}
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  GUI::Label(GetRect(content, style, options), content, style);
}
void GUILayout::Box(const GUIContent& content, GUILayoutOptions options) {
  const GUIStyle& st = GUI::CurrentSkin().box;
  GUI::Box(GetRect(content, st, options), content, st);
}
bool GUILayout::Button(const GUIContent& content, GUILayoutOptions options) {
  return Button(content, GUI::CurrentSkin().button, options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  return GUI::Button(GetRect(content, style, options), content, style);
}
std::string GUILayout::TextField(const std::string& text, GUILayoutOptions options) {
  return TextField(text, -1, options);
}
std::string GUILayout::TextField(const std::string& text, int maxLength, GUILayoutOptions options) {
  const GUIStyle& st = GUI::CurrentSkin().textField;
  // An empty field is measured with a space, so it gets its size from a line of text as a filled
  // one does. The real text still goes to the control.
  return GUI::TextField(GetRect(text.empty() ? GUIContent(" ") : GUIContent(text), st, options), text, maxLength, st);
}
float GUILayout::HorizontalSlider(float value, float left, float right, GUILayoutOptions options) {
  const GUIStyle& st = GUI::CurrentSkin().horizontalSlider;
  Rect r = GetRect(GUIContent{}, st, options);
  // HorizontalSlider limits the thumb to the height of its rectangle, so a thin groove would
  // otherwise flatten the thumb.
  r.height = std::max(r.height, GUI::CurrentSkin().horizontalSliderThumb.fixedHeight);
  return GUI::HorizontalSlider(r, value, left, right);
}

}  // namespace zen
