// The immediate GUI's per-engine state, owned by the presentation module:
// the GUI draw list, the control under the pointer press, keyboard focus,
// and the control rectangles of the previous frame that claim presses
// before the world sees them (see gui.h).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/gui/gui_skin.h"
#include "engine/core/input.h"

namespace zen {

class GuiContext {
 public:
  GuiContext();

  // Frame start, before any behaviour: takes the press when it lands on a
  // control of the previous frame, keeps this frame's input for the GUI and
  // takes the editing keys while a text field has focus. True when the
  // press was taken.
  bool ClaimInput(InputState& input);
  // The widget UI took this frame's press (the GUI then ignores it unless
  // it claimed it first).
  void NoteWidgetPress() { widgetTookPress_ = true; }
  void BeginPass(double now);
  void EndPass();
  void BeforeBehaviour();
  void AfterBehaviour();
  // A scene change: focus, the active control and the claiming rectangles go.
  void Reset();

  const DrawList& GetDrawList() const { return list_; }
  bool InPass() const { return inPass_; }
  // Screen rectangles of this (or, between passes, the last) frame's controls.
  const std::vector<Rect>& ControlRects() const { return inPass_ ? rects_ : previousRects_; }
  uint64_t FocusedControl() const { return focus_; }
  uint64_t ActiveControl() const { return hot_; }
  GUISkin& DefaultSkin() { return *defaultSkin_; }

  static GuiContext* Current();

  // ---- used by the GUI functions ----
  struct Frame {
    bool down = false, up = false, held = false;
    bool pressForGui = false;  // the press may be used by a GUI control
    bool pressUsed = false;    // a control of this pass took it already
    uint64_t pressTarget = 0;  // the topmost control under the press last frame (0: none known)
    Vec2 pointer;
    bool hovering = false;  // a mouse pointer rests there (no hover look for touches)
    std::vector<KeyCode> keys;
    std::string text;
    double now = 0;
  };
  struct Group {
    Vec2 offset;     // GUI units, cumulative
    Rect clip;       // screen pixels
    bool layoutArea = false;
  };
  struct Layout {
    Rect rect;       // GUI units, in the group's space
    bool horizontal = false;
    float x = 0, y = 0, rowHeight = 0;
  };
  Frame& In() { return in_; }
  DrawList& List() { return list_; }
  std::vector<Group>& Groups() { return groups_; }
  std::vector<Layout>& Layouts() { return layouts_; }
  uint64_t& Hot() { return hot_; }
  uint64_t& Focus() { return focus_; }
  int& Cursor() { return cursor_; }
  float& Scroll() { return scroll_; }
  bool& TextFieldTookPress() { return textFieldTookPress_; }
  uint64_t NextId(int kind, Rect screen);
  void RecordControl(uint64_t id, Rect visibleScreen) {
    rects_.push_back(visibleScreen);
    ids_.push_back(id);
  }
  bool SeenThisPass(uint64_t id) const;
  void MarkSeen(uint64_t id) { seen_.push_back(id); }

 private:
  GUISkinPtr defaultSkin_;
  DrawList list_;
  Frame in_;
  std::vector<Rect> rects_, previousRects_;
  std::vector<uint64_t> ids_, previousIds_;
  uint64_t pressTarget_ = 0;
  std::vector<Group> groups_;
  std::vector<Layout> layouts_;
  std::unordered_map<uint64_t, int> occurrences_;
  std::vector<uint64_t> seen_;
  uint64_t hot_ = 0, focus_ = 0;
  int cursor_ = 0;
  float scroll_ = 0;
  bool inPass_ = false;
  bool claimed_ = false;
  bool widgetTookPress_ = false;
  bool textFieldTookPress_ = false;
};

}  // namespace zen
