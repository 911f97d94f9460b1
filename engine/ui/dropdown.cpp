/*
 * Holds a dropdown's value and open state, draws its box and list, and picks rows. On each canvas
 * rebuild ApplyState registers an open list as an overlay, which PopulateOverlay then draws above
 * the other widgets. ItemRects is the single source of row geometry for drawing and hit testing,
 * so the two agree. A choice needs press and release on the same row, with pressedItem_ carrying
 * the row between the two events.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_paint.h"
#include "engine/ui/ui_text.h"

namespace zen {

void Dropdown::SetValueWithoutNotify(int v) {
  // With three options, 7 becomes 2 and -1 becomes 0. An empty list gives 0, which is then not a
  // valid index, so readers of value_ check it against the size.
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  int before = value_;
  SetValueWithoutNotify(v);
  // The comparison uses the clamped value: asking for 9 while the last option is already chosen
  // notifies nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

// The value goes back to 0 without calling the handlers.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get())
    t->text = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? options[value_].text : "";
}

void Dropdown::Show() {
  if (IsInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::Hide() {
  expanded_ = false;
  // Forgetting the pressed row keeps a release after closing from choosing anything.
  pressedItem_ = -1;
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // Closing here means the list does not come back open when the dropdown is enabled again.
  Hide();
}

void Dropdown::OnPointerUp(bool inside) {
  if (!inside || !IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

// Rows go below the box, or above it when they would pass the screen bottom and there is room. At
// scale 1, a box at y 700 and 40 high with five options needs 200: it would span 744..944 on an
// 800 high screen, so it starts at 700 - 4 - 200 = 496. If neither side fits, it stays below.
std::vector<Rect> Dropdown::ItemRects() const {
  std::vector<Rect> out;
  if (!expanded_ || !GetRectTransform()) return out;
  Canvas* c = GetRectTransform()->GetCanvas();
  float k = c ? c->ScaleFactor() : 1;
  Rect r = GetRectTransform()->ScreenRect();
  float h = itemHeight > 0 ? itemHeight * k : r.height;
  float total = h * static_cast<float>(options.size());
  float gap = 4 * k;
  float y = r.yMax() + gap;
  float screenH = Engine::Current() ? Engine::Get().ScreenSize().y : 800;
  if (y + total > screenH && r.y - gap - total >= 0) y = r.y - gap - total;  // open upwards when it does not fit
  for (size_t i = 0; i < options.size(); ++i) out.push_back({r.x, y + h * static_cast<float>(i), r.width, h});
  return out;
}

int Dropdown::ItemAt(Vec2 screen) const {
  auto rows = ItemRects();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Contains(screen)) return static_cast<int>(i);
  return -1;
}

bool Dropdown::OverlayContains(Vec2 screen) const { return ItemAt(screen) >= 0; }

void Dropdown::OnOverlayPointerDown(Vec2 screen) { pressedItem_ = ItemAt(screen); }

void Dropdown::OnOverlayPointerUp(Vec2 screen) {
  int item = ItemAt(screen);
  // A press that missed the rows left -1, which cannot match because the item must be at least 0.
  bool chosen = item >= 0 && item == pressedItem_;
  pressedItem_ = -1;
  if (!chosen) return;
  // The list closes before the handlers run, so they see it closed, and one that calls Show is not
  // undone.
  Hide();
  SetValue(item);
}

void Dropdown::ApplyState() {
  Selectable::ApplyState();
  // The options are public, so the caption is refreshed on each rebuild to pick up direct edits.
  RefreshShownValue();
  // A dropdown that becomes inert while open is closed before it can register its overlay. The
  // canvas empties its overlays on each rebuild, so an open list has to register every time.
  if (expanded_ && !IsInteractable()) Hide();
  if (expanded_)
    if (Canvas* c = GetRectTransform()->GetCanvas()) c->AddOverlay(this);
}

void Dropdown::Populate(DrawList& list, const WidgetDraw& d) {
  const UiLook& look = DefaultUiLook();
  Rect r = d.screen;
  float k = d.scale;
  // A graphic on the same object serves as the box, so only the arrow and caption are added over
  // it.
  bool ownBox = gameObject->GetComponent<Graphic>() != nullptr;
  SelectionState st = CurrentState();
  float a = d.alpha * (st == SelectionState::Disabled ? 0.5f : 1.0f);
  if (!ownBox) {
    const TexturePtr& tex = st == SelectionState::Pressed       ? look.buttonActive
                            : st == SelectionState::Highlighted ? look.buttonHover
                                                                : look.button;
    SliceBorder b = look.buttonBorder;
    AddNineSlice(list, r, tex, {0, 0, 1, 1}, b, {b.left * k, b.top * k, b.right * k, b.bottom * k},
                 Color::White().WithAlpha(a));
  }
  // The arrow takes 60% of the height, at most 24 units, and sits 10 units from the right edge.
  // The caption's 26 units of margin are 12 on the left, those 10, and a gap of 4 before the
  // arrow.
  float arrow = std::min(r.height * 0.6f, 24 * k);
  list.AddImage({r.xMax() - arrow - 10 * k, r.y + (r.height - arrow) * 0.5f, arrow, arrow}, look.arrow, {0, 0, 1, 1},
                textColor.WithAlpha(textColor.a * a));
  if (!captionText && value_ >= 0 && value_ < static_cast<int>(options.size())) {
    DrawCommand t;
    t.text = options[value_].text;
    t.fontSize = fontSize * k;
    t.color = textColor.WithAlpha(textColor.a * a);
    t.rect = {r.x + 12 * k, r.y, r.width - arrow - 26 * k, r.height};
    t.valign = VAlign::Middle;
    t.bold = true;
    list.AddTextCommand(std::move(t));
  }
}

void Dropdown::PopulateOverlay(DrawList& list, const Canvas& canvas) {
  auto rows = ItemRects();
  if (rows.empty()) return;
  const UiLook& look = DefaultUiLook();
  // The list uses the canvas scale, as ItemRects does, whereas Populate uses the widget's own
  // scale.
  float k = canvas.ScaleFactor();
  Rect all{rows.front().x, std::min(rows.front().y, rows.back().y), rows.front().width,
           rows.back().yMax() - rows.front().y};
  Rect panel{all.x - 4 * k, all.y - 4 * k, all.width + 8 * k, all.height + 8 * k};
  SliceBorder pb = look.panelBorder;
  AddNineSlice(list, panel, look.panel, {0, 0, 1, 1}, pb, {pb.left * k * 0.75f, pb.top * k * 0.75f,
                                                          pb.right * k * 0.75f, pb.bottom * k * 0.75f},
               Color::White());
  Vec2 pointer = Engine::Current() ? Engine::Get().input().PointerPosition() : Vec2{-1, -1};
  for (size_t i = 0; i < rows.size(); ++i) {
    Rect row{rows[i].x + 2 * k, rows[i].y + 1 * k, rows[i].width - 4 * k, rows[i].height - 2 * k};
    bool chosen = static_cast<int>(i) == value_;
    // Hover tests the full row, not the slightly smaller painted one, so the highlight matches
    // what ItemAt would pick.
    if (rows[i].Contains(pointer)) AddNineSlice(list, row, look.row, {0, 0, 1, 1}, {6, 6, 6, 6}, {4 * k, 4 * k, 4 * k, 4 * k}, look.rowHover);
    if (chosen) list.AddRect({row.x + 6 * k, row.y + row.height * 0.25f, 4 * k, row.height * 0.5f}, look.accent);
    DrawCommand t;
    t.text = options[i].text;
    t.fontSize = fontSize * k;
    t.color = chosen ? look.accent : look.text;
    t.rect = {row.x + 18 * k, row.y, row.width - 24 * k, row.height};
    t.valign = VAlign::Middle;
    t.bold = chosen;
    list.AddTextCommand(std::move(t));
  }
}

}  // namespace zen
