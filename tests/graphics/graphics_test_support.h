#pragma once
// Canvases and pixel readers for the graphics wrapper's suite. GDI+ runs for the whole suite.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/graphics.h"

namespace graphics_tests {

// A picture's pixels as GDI reads them through GetHBITMAP into a 32-bit DIB: 0xAARRGGBB with
// premultiplied alpha, top row first.
struct Pixels {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Data;
  std::uint32_t At(int x, int y) const { return Data[static_cast<size_t>(y) * Width + x]; }
};
Pixels ReadPixels(const graphics::Bitmap& bitmap);

// A transparent 32-bit ARGB bitmap with a graphics drawing on it.
class Canvas {
 public:
  Canvas(int width, int height);
  graphics::Graphics& G() { return graphics_; }
  graphics::Bitmap& Picture() { return bitmap_; }
  Pixels Read();

 private:
  graphics::Bitmap bitmap_;
  graphics::Graphics graphics_;
};

// Each channel within `tolerance`.
::testing::AssertionResult ColourNear(std::uint32_t got, std::uint32_t want, int tolerance = 1);

// A bitmap of the given opaque pixels (ARGB, top row first).
graphics::Bitmap MakeBitmap(int width, int height, const std::vector<std::uint32_t>& argb);

// The bytes of a small PNG made by GDI+'s own encoder.
std::vector<std::uint8_t> SamplePng();

std::string Hex(std::uint32_t value);

}  // namespace graphics_tests
