// Small helpers for scene builders that lay out widgets in the 480 x 800
// reference frame (origin top left).
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"

namespace zen::ui {

// A canvas object covering the screen.
GameObject* MakeCanvas(const char* name, int sortingOrder = 0);
// A widget object covering `r` of its parent (the canvas at the root).
GameObject* Place(const char* name, GameObject* parent, Rect r);
// A widget object filling its parent.
GameObject* FillParent(const char* name, GameObject* parent, float inset = 0);

Image* AddImage(GameObject& g, SpritePtr sprite, Color color = Color::White());
Text* AddText(GameObject& g, std::string text, float size, Color color, TextAnchor alignment, bool bold = false);
// A button with a picture and a centred label; the picture is the object's image.
Button* MakeButton(const char* name, GameObject* parent, Rect r, SpritePtr sprite, const std::string& label,
                   float labelSize = 24);

}  // namespace zen::ui
