/*
 * Test helpers for drawing and pixel checks. The file registers a gtest environment that starts
 * GDI+ before the first test and shuts it down after the last. ReadPixels turns a bitmap into
 * plain 32-bit values through a temporary GDI handle, and Canvas uses it to read back what its
 * graphics drew. MakeBitmap paints given colours one pixel at a time, and SamplePng encodes such a
 * bitmap to PNG bytes. ColourNear and Hex compare and print those values.
 */
#include "tests/graphics/graphics_test_support.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/gdiplus_startup.h"
#include "graphics/gdiplus_values.h"
#include "graphics/solid_brush.h"
#include "tests/support/gui.h"

namespace graphics_tests {

namespace {
class GdiPlusSession : public ::testing::Environment {
 public:
  void SetUp() override { token_ = graphics::GdiPlusStart(); }
  void TearDown() override { graphics::ShutdownGdiPlus(token_); }

 private:
  ULONG_PTR token_ = 0;
};
[[maybe_unused]] auto* session = ::testing::AddGlobalTestEnvironment(new GdiPlusSession);
}  // namespace

// A bitmap with no GDI handle gives 0 x 0 pixels with no data. Otherwise the handle lives only for
// this call and is deleted once its size and pixels are copied out.
Pixels ReadPixels(const graphics::Bitmap& bitmap) {
  Pixels pixels;
  HBITMAP handle = bitmap.GetHBITMAP();
  if (!handle) return pixels;
  BITMAP info{};
  GetObjectA(handle, sizeof info, &info);
  pixels.Width = info.bmWidth;
  pixels.Height = info.bmHeight;
  pixels.Data = testing_support::BitmapPixels(handle);
  DeleteObject(handle);
  return pixels;
}

Canvas::Canvas(int width, int height) {
  bitmap_.Create(width, height);
  graphics_.FromImage(bitmap_);
}

Pixels Canvas::Read() { return ReadPixels(bitmap_); }

::testing::AssertionResult ColourNear(std::uint32_t got, std::uint32_t want, int tolerance) {
  // Compares the four 8-bit channels from the lowest byte up and fails at the first that is off by
  // more than the tolerance: 0xFF7F0000 against 0xFF800000 passes with the default tolerance of 1.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance)
      return ::testing::AssertionFailure() << "got " << Hex(got) << ", want " << Hex(want);
  }
  return ::testing::AssertionSuccess();
}

// `argb` must hold width x height entries row by row, because pixel (x, y) is read at y * width +
// x.
graphics::Bitmap MakeBitmap(int width, int height, const std::vector<std::uint32_t>& argb) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  // One-pixel rectangles of opaque colours: each pixel exactly as given.
  graphics::Graphics g;
  g.FromImage(bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      graphics::SolidBrush brush;
      brush.Create(argb[static_cast<size_t>(y) * width + x]);
      g.FillRectangle(brush, static_cast<float>(x), static_cast<float>(y), 1, 1);
    }
  return bitmap;
}

std::vector<std::uint8_t> SamplePng() {
  graphics::Bitmap bitmap = MakeBitmap(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080});
  return bitmap.SaveToMemory(std::string(graphics::ImageFormatPNG));
}

std::string Hex(std::uint32_t value) {
  char text[16];
  // Always eight upper-case digits after "0x", so ten characters and the terminator fit in the
  // 16-byte buffer.
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace graphics_tests
