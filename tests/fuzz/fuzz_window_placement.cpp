// The window's stored placement (five ints from the store, any values a
// damaged or hand-edited file can hold) against any arrangement of
// displays: the window that opens always has a usable size, never smaller
// than the minimum when no display is known, and lies wholly on a display.
#include <cstring>
#include <vector>

#include "engine/sdl/window_placement.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
int32_t Take(const uint8_t*& data, size_t& size) {
  int32_t v = 0;
  const size_t n = size < sizeof v ? size : sizeof v;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using zen::fuzz::Require;
  zen::WindowPlacement stored;
  stored.x = Take(data, size);
  stored.y = Take(data, size);
  stored.width = Take(data, size);
  stored.height = Take(data, size);
  const int32_t flags = Take(data, size);
  stored.hasPosition = (flags & 1) != 0;
  stored.fullscreen = (flags & 2) != 0;
  // Displays as a desktop reports them: sizes of 1 to 16384, anywhere.
  std::vector<zen::ScreenArea> displays;
  while (size >= 16 && displays.size() < 8) {
    zen::ScreenArea d;
    d.x = Take(data, size) % (1 << 20);
    d.y = Take(data, size) % (1 << 20);
    d.width = 1 + static_cast<int>(static_cast<uint32_t>(Take(data, size)) % 16384);
    d.height = 1 + static_cast<int>(static_cast<uint32_t>(Take(data, size)) % 16384);
    displays.push_back(d);
  }
  const zen::WindowPlacement p = zen::PlaceWindow((flags & 4) ? std::nullopt : std::optional(stored), displays, 480, 800);
  Require(p.width > 0 && p.height > 0, "the window has a size");
  if (displays.empty()) {
    Require(p.width >= zen::kMinWindowWidth && p.height >= zen::kMinWindowHeight, "no smaller than the minimum");
    Require(!p.hasPosition, "no display: centred");
    return 0;
  }
  // The display it stands on (the first when centred) holds it whole.
  bool fits = false;
  for (const zen::ScreenArea& d : displays) {
    if (p.hasPosition ? (p.x >= d.x && p.y >= d.y && int64_t{p.x} + p.width <= int64_t{d.x} + d.width &&
                         int64_t{p.y} + p.height <= int64_t{d.y} + d.height)
                      : (&d == &displays[0] && p.width <= d.width && p.height <= d.height))
      fits = true;
  }
  Require(fits, "the window lies wholly on a display");
  return 0;
}
