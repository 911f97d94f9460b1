/*
 * Estimates a label's world box from its line count and longest line, without consulting the font.
 */
#include "engine/render/text_label.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace zen {

Bounds TextLabel::WorldBounds() const {
  size_t lines = 1, longest = 0, cur = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      longest = std::max(longest, cur);
      cur = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++cur;  // count code points, not bytes
    }
  }
  longest = std::max(longest, cur);
  Vec3 s = transform.LossyScale();
  // Extents are half sizes: ten characters at fontSize 0.5 and scale 1 give 0.3 * 0.5 * 10 = 1.5.
  Vec3 ext{0.3f * fontSize * longest * s.x, 0.5f * fontSize * lines * s.y, 0};
  return {transform.Position(), ext};
}

}  // namespace zen
