/*
 * Builds canvas widgets in code: an object is created under its parent, given a rectangle, then
 * given its image or text. MakeButton combines these steps, and the pointers returned let callers
 * adjust the result afterwards.
 */
#include "game/scenes/ui_build.h"

#include "engine/ui/rect_transform.h"

namespace zen::ui {

GameObject* MakeCanvas(const char* name, int sortingOrder) {
  GameObject* g = GameObject::Create(name);
  g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return g;
}

namespace {
RectTransform* RectOf(GameObject& g) {
  // Reuses a rectangle the object already has, so that it never gets a second one.
  if (auto* r = g.GetComponent<RectTransform>()) return r;
  return g.AddComponent<RectTransform>();
}
}  // namespace

GameObject* Place(const char* name, GameObject* parent, Rect r) {
  GameObject* g = GameObject::Create(name, parent);
  RectOf(*g)->Place(r);
  return g;
}

GameObject* FillParent(const char* name, GameObject* parent, float inset) {
  GameObject* g = GameObject::Create(name, parent);
  RectOf(*g)->Fill(inset);
  return g;
}

Image* AddImage(GameObject& g, SpritePtr sprite, Color color) {
  auto* img = g.AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  // Tests img->sprite because the parameter has been moved from. A null sprite or one without
  // these borders keeps the default type.
  if (img->sprite && (img->sprite->border.x > 0 || img->sprite->border.y > 0)) img->type = ImageType::Sliced;
  return img;
}

Text* AddText(GameObject& g, std::string text, float size, Color color, TextAnchor alignment, bool bold) {
  auto* t = g.AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->bold = bold;
  return t;
}

Button* MakeButton(const char* name, GameObject* parent, Rect r, SpritePtr sprite, const std::string& label,
                   float labelSize) {
  GameObject* g = Place(name, parent, r);
  AddImage(*g, std::move(sprite));
  auto* b = g->AddComponent<Button>();
  // The label has its own child object, inset by 4, leaving the button's object with the picture
  // and the Button.
  GameObject* l = FillParent("Text", g, 4);
  Text* t = AddText(*l, label, labelSize, Color::White(), TextAnchor::MiddleCenter, true);
  t->outlineColor = Color(0, 0, 0, 0.45f);
  t->outlineWidth = 1.5f;
  return b;
}

}  // namespace zen::ui
