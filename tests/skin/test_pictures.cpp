/*
 * Builds small image files in memory for tests. SolidPng and GradientPng set every pixel of a
 * graphics::Bitmap and encode it as PNG through SaveToMemory. SolidIcon instead writes a .ico by
 * hand with the little-endian helpers Put16 and Put32: one directory entry pointing at a 40-byte
 * BITMAPINFOHEADER, then 32-bit BGRA pixels, then an all-zero AND mask.
 */
#include "tests/skin/test_pictures.h"

#include <cstdint>
#include <string>

#include "common/colour.h"
#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"

namespace skin_tests {
namespace {

// Low byte first, so 0x0120 is appended as 0x20, 0x01.
void Put16(qm::ByteBuffer& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half then high half, so 22 (0x16) is appended as 16 00 00 00.
void Put32(qm::ByteBuffer& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(b, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

// Every pixel gets the same colour, converted to ARGB by qm::ArgbOf; unlike GradientPng no
// resolution is set before encoding.
qm::ByteBuffer SolidPng(int width, int height, COLORREF colour) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, qm::ArgbOf(colour));
  return bitmap.SaveToMemory(std::string(graphics::ImageFormatPNG));
}

qm::ByteBuffer GradientPng(int width, int height, COLORREF from, COLORREF to) {
  graphics::Bitmap bitmap;
  bitmap.Create(width, height);
  bitmap.SetResolution(96, 96);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // t grows along the diagonal from 0 at the top-left, but x + y never reaches width + height:
      // for 10×10 the last pixel gets 255 * 18 / 20 = 229, so the to colour itself is never drawn.
      const int t = 255 * (x + y) / (width + height);
      // Integer interpolation that truncates, e.g. a 0, b 200, t 229 gives 200 * 229 / 255 = 179.
      auto mix = [t](int a, int b) { return a + (b - a) * t / 255; };
      bitmap.SetPixel(x, y,
                      qm::ArgbOf(RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                                     mix(GetBValue(from), GetBValue(to)))));
    }
  return bitmap.SaveToMemory(std::string(graphics::ImageFormatPNG));
}

qm::ByteBuffer SolidIcon(int width, int height, COLORREF colour) {
  // The mask has one bit per pixel with rows padded to 32 bits: width 16 gives 4 bytes a row,
  // width 33 gives 8.
  const std::uint32_t maskStride = ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
  // Four bytes a pixel leaves colour rows already 4-byte aligned, so they need no padding.
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(width * height * 4);
  // For 16×16: 40 + 1024 + 16 * 4 = 1128 bytes after the directory.
  const std::uint32_t imageBytes = 40 + pixelBytes + maskStride * static_cast<std::uint32_t>(height);
  qm::ByteBuffer b;
  // ICONDIR and its one entry.
  Put16(b, 0);
  // Resource type 1, an icon.
  Put16(b, 1);
  // The number of images in the directory.
  Put16(b, 1);
  b.push_back(static_cast<std::uint8_t>(width & 0xFF));  // 0 stands for 256
  b.push_back(static_cast<std::uint8_t>(height & 0xFF));
  // No palette, then the reserved byte.
  b.push_back(0);
  b.push_back(0);
  Put16(b, 1);
  Put16(b, 32);
  // The entry's size covers header, colour rows and mask.
  Put32(b, imageBytes);
  // The image starts right after the 6-byte directory header and its single 16-byte entry.
  Put32(b, 6 + 16);
  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height * 2));
  Put16(b, 1);
  Put16(b, 32);
  // Compression 0, uncompressed RGB.
  Put32(b, 0);
  // Size of the pixel data alone, without the 40-byte header.
  Put32(b, pixelBytes + maskStride * static_cast<std::uint32_t>(height));
  // Resolutions and colour counts are left at 0.
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  // All pixels are equal, so bottom-up row order does not matter; bytes go blue, green, red, then
  // alpha 0xFF for full opacity.
  for (int i = 0; i < width * height; ++i) {
    b.push_back(GetBValue(colour));
    b.push_back(GetGValue(colour));
    b.push_back(GetRValue(colour));
    b.push_back(0xFF);
  }
  // One zero-filled mask row of maskStride bytes for each of the height rows.
  b.insert(b.end(), maskStride * static_cast<std::uint32_t>(height), 0);  // every pixel shown
  return b;
}

}  // namespace skin_tests
