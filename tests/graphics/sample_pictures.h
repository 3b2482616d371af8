#pragma once
// Small pictures made on the spot for the image and bitmap rows.
#include <cstdint>

#include "graphics/bitmap.h"
#include "tests/graphics/graphics_test_support.h"

namespace graphics_tests {

constexpr graphics::Argb kRed = 0xFFFF0000;
constexpr graphics::Argb kBlue = 0xFF0000FF;
constexpr graphics::Argb kWhite = 0xFFFFFFFF;

// Format and frame-dimension GUIDs, as the wrapper takes them.
constexpr const char* kFrameDimensionTime = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
constexpr const char* kFrameDimensionPage = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";

// A 32-bit ARGB picture whose left `split` columns are `left` and the rest `right`.
inline void FillHalves(graphics::Bitmap& bitmap, int width, int height, int split, graphics::Argb left,
                       graphics::Argb right) {
  bitmap.Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, x < split ? left : right);
}

inline void FillSolid(graphics::Bitmap& bitmap, int width, int height, graphics::Argb colour) {
  FillHalves(bitmap, width, height, width, colour, colour);
}

}  // namespace graphics_tests
