// The immediate-mode GUI used in OnGUI: each call draws one control now and
// answers at once (a button returns true on the frame it is clicked).
//
//   void OnGUI() override {
//     GUI::matrix = Mat4::Scale({Screen::Width() / 480, Screen::Height() / 800, 1});
//     GUI::Box({20, 20, 200, 120}, "Bonus");
//     if (GUI::Button({40, 60, 160, 40}, "Collect")) Collect();
//     name = GUI::TextField({40, 110, 160, 30}, name, 12);
//   }
//
// Rectangles are in GUI units with the origin at the top left; `matrix`
// maps them to screen pixels (its scale and translation; rotation is
// ignored), and hit areas scale with it. Groups offset and clip what is
// inside them. `color` tints everything, `backgroundColor` the control
// backgrounds, `contentColor` texts and pictures; `enabled` false draws
// controls faded and inert. Before each behaviour's OnGUI these are reset
// (colours white, identity matrix, enabled, the default skin), so one
// behaviour's settings never leak into another's.
//
// Input: the GUI sees the press of a frame before the world does. At the
// start of every frame the presentation module takes (consumes) a pointer
// press that lands on a control drawn in the previous frame, so Update and
// the world's hit tests of that frame do not see it; the GUI pass later in
// the frame acts on it. While a text field has keyboard focus, the editing
// keys and typed text are taken from the world the same way. A control
// that appears for the first time in a frame cannot take that frame's press
// from the world (it had no rectangle yet), but still reacts to it. Where
// controls overlap, the one drawn last (on top) takes the press. A control
// is known from frame to frame by its kind and screen rectangle, so one that
// moves while held loses its press.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/gui/gui_skin.h"
#include "engine/core/math.h"

namespace zen {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class GUI {
 public:
  static inline Color color = Color::White();
  static inline Color backgroundColor = Color::White();
  static inline Color contentColor = Color::White();
  static inline bool enabled = true;
  static inline Mat4 matrix = Mat4::Identity();
  static inline GUISkinPtr skin;  // null: the default skin

  static void Label(Rect r, const GUIContent& content);
  static void Label(Rect r, const GUIContent& content, const GUIStyle& style);
  static void Box(Rect r, const GUIContent& content);
  static void Box(Rect r, const GUIContent& content, const GUIStyle& style);
  static bool Button(Rect r, const GUIContent& content);
  static bool Button(Rect r, const GUIContent& content, const GUIStyle& style);
  // Returns the edited text. `maxLength` counts characters; negative: no limit.
  static std::string TextField(Rect r, const std::string& text, int maxLength = -1);
  static std::string TextField(Rect r, const std::string& text, int maxLength, const GUIStyle& style);
  // Returns the value, dragged between `left` and `right` (either may be larger).
  static float HorizontalSlider(Rect r, float value, float left, float right);
  static float HorizontalSlider(Rect r, float value, float left, float right, const GUIStyle& slider,
                                const GUIStyle& thumb);
  static void DrawTexture(Rect r, const TexturePtr& texture, ScaleMode mode = ScaleMode::StretchToFill);

  // Everything until the matching EndGroup is placed relative to `r` and
  // clipped to it. The group's own background is drawn when a style is given.
  static void BeginGroup(Rect r);
  static void BeginGroup(Rect r, const GUIContent& content, const GUIStyle& style);
  static void EndGroup();

  static GUISkin& CurrentSkin();
  // The pointer in the current GUI space (matrix and groups undone).
  static Vec2 MousePosition();
  // True while a text field has keyboard focus.
  static bool HasKeyboardFocus();
  // Drops keyboard focus (and the active control).
  static void ClearFocus();
  // Maps a GUI rectangle of the current group to screen pixels.
  static Rect GuiToScreenRect(Rect r);
};

struct GUILayoutOption {
  enum class Kind { Width, Height } kind = Kind::Width;
  float value = 0;
};
using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

// A simple automatic layout on top of GUI: inside an area, controls stack
// top to bottom at the area's width; inside a horizontal row they line up
// left to right at their content width or a fixed `Width`, each at least
// one row high (the tallest one-line control of the skin), so a centred
// label lines up with the field beside it. Each control keeps its style's
// margin around it. One pass: there is no flexible space.
class GUILayout {
 public:
  static GUILayoutOption Width(float w) { return {GUILayoutOption::Kind::Width, w}; }
  static GUILayoutOption Height(float h) { return {GUILayoutOption::Kind::Height, h}; }

  static void BeginArea(Rect r);
  static void EndArea();
  static void BeginHorizontal();
  static void EndHorizontal();
  static void Space(float pixels);

  static void Label(const GUIContent& content, GUILayoutOptions options = {});
  static void Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
  static void Box(const GUIContent& content, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
  static std::string TextField(const std::string& text, GUILayoutOptions options = {});
  static std::string TextField(const std::string& text, int maxLength, GUILayoutOptions options = {});
  static float HorizontalSlider(float value, float left, float right, GUILayoutOptions options = {});

  // Reserves the next rectangle for a control of this content and style.
  static Rect GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
};

}  // namespace zen
