// Reading the game's PNG screenshots in tests.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/math.h"

namespace zen::test {

// Width and height from a PNG's header; zero when it is not a PNG.
inline std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(sig, sig + 8, h)) return {0, 0};
  auto be = [&](int o) { return h[o] << 24 | h[o + 1] << 16 | h[o + 2] << 8 | h[o + 3]; };
  return {be(16), be(20)};
}

// The mean colour of a pixel rectangle of a PNG; clear when the file is missing.
inline Color PngMean(const std::filesystem::path& file, Rect r) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  Color m = Color::Clear();
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = static_cast<int>(r.y); y < r.yMax(); ++y)
      for (int x = static_cast<int>(r.x); x < r.xMax(); ++x, ++n) {
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        sum[0] += ((p >> 16) & 0xff) / 255.0;
        sum[1] += ((p >> 8) & 0xff) / 255.0;
        sum[2] += (p & 0xff) / 255.0;
      }
    if (n) m = {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
  }
  cairo_surface_destroy(s);
  return m;
}

}  // namespace zen::test
