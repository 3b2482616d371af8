/*
 * Loads a picture from a file or from bytes, then either averages sampled pixels into one opaque
 * colour or draws it onto a new canvas with gradient bands fading its side and bottom edges into a
 * colour, returned as PNG bytes. Sample places come from a hash of the sample index, so the same
 * picture size and count always give the same places. Each routine opens and drops its own bitmap,
 * and nothing is kept between calls.
 */
#include "skin/frame/frame_pictures.h"

#include <algorithm>
#include <cmath>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "skin/skin_drawing.h"

namespace skin {
namespace {

// An empty file name counts as not given, so the bytes are used instead.
bool Given(const std::optional<qm::Text>& fileName) { return fileName && !fileName->empty(); }

// A well-mixed value of a number, so that neighbouring numbers land far apart.
std::uint32_t MixedValue(std::uint32_t n) {
  // Xor-shifts and multiplies spread the bits, so indices 1, 2 and 3 land on unrelated places.
  std::uint32_t x = n + 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// A place from `low` to `high`, both inclusive, picked by the number `n`. When the range is empty
// (a picture one pixel wide, or a margin past the edge) the place clamps into 0..size - 1.
int SamplePlace(std::uint32_t n, int low, int high, int size) {
  // For a picture one pixel wide both ends clamp to 0, giving span 1 and place 0. For width 10
  // with right margin 20, low -10 clamps to 0.
  low = std::clamp(low, 0, size - 1);
  high = std::clamp(high, 0, size - 1);
  if (high < low) low = high;
  auto span = static_cast<std::uint32_t>(high - low + 1);
  return low + static_cast<int>(MixedValue(n) % span);
}

}  // namespace

qm::Colour ArgbToColorRef(std::uint32_t argb, int& alpha) {
  alpha = static_cast<int>(argb >> 24);
  // Example: 0x80112233 gives alpha 0x80 and 0x332211, since green stays and red and blue swap
  // bytes.
  return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

qm::Colour AverageColour(const qm::ByteBuffer& picture, int samples, std::optional<int> rightMargin,
                         std::optional<int> bottomMargin, std::optional<qm::Text> fileName) {
  graphics::Bitmap bitmap;
  bool loaded = Given(fileName) ? bitmap.FromFile(*fileName) : bitmap.FromMemory(picture);
  int width = loaded ? bitmap.GetWidth() : 0;
  int height = loaded ? bitmap.GetHeight() : 0;
  if (samples <= 0 || width <= 0 || height <= 0) return 0xFF000000u;

  // Without a margin, sampling starts at column 1. With margin 5 on width 100, it covers columns
  // 95 to 99.
  int xmin = rightMargin && *rightMargin > 0 ? width - *rightMargin : 1;
  int ymin = bottomMargin && *bottomMargin > 0 ? height - *bottomMargin : 1;
  std::uint64_t red = 0, green = 0, blue = 0;
  for (int i = 1; i <= samples; ++i) {
    // Columns hash 3*i and rows hash i, so a sample's column and row are not drawn from the same
    // value.
    int x = SamplePlace(3u * static_cast<std::uint32_t>(i), xmin, width - 1, width);
    int y = SamplePlace(static_cast<std::uint32_t>(i), ymin, height - 1, height);
    int alpha = 0;
    qm::Colour c = ArgbToColorRef(bitmap.GetPixel(x, y), alpha);
    // The sums are 64-bit, so a large sample count cannot overflow them.
    blue += c >> 16;
    green += (c >> 8) & 0xFF;
    red += c & 0xFF;
  }
  bitmap.Dispose();
  auto n = static_cast<std::uint64_t>(samples);
  // Integer division truncates each channel's average before it is packed back in COLORREF order.
  return 0xFF000000u | static_cast<qm::Colour>((blue / n) << 16 | (green / n) << 8 | (red / n));
}

qm::ByteBuffer PrepareBackground(const qm::ByteBuffer& picture, std::optional<int> fadeWidth, qm::Colour colour,
                                 std::optional<int> fadeRight, std::optional<qm::Text> fileName) {
  graphics::Image image;
  bool loaded = Given(fileName) ? image.FromFile(*fileName) : image.FromMemory(picture);
  int width = loaded ? image.GetWidth() : 0;
  int height = loaded ? image.GetHeight() : 0;
  if (width <= 0 || height <= 0) return {};

  graphics::Bitmap canvas;
  if (!canvas.Create(width, height, 0x0026200A)) return {};
  {
    graphics::Graphics g;
    if (!g.FromImage(canvas)) return {};
    g.SetCompositingQuality(3);  // gamma corrected
    g.DrawImageRect(image, 0, 0, static_cast<float>(width), static_cast<float>(height));

    auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Example: a 200-pixel-wide picture with no fade width gets f = floor(60.0) = 60.
    auto f = static_cast<float>(fadeWidth ? *fadeWidth : static_cast<int>(std::floor(width * 0.3)));
    graphics::LinearGradientBrush side;
    if (fadeRight.value_or(1)) {
      side.Create({w - f, 0}, {w, 0}, ColorRefToArgb(0xFFFFFF, 0), ColorRefToArgb(colour, 255));
      g.FillRectangle(side, w - f + 1, 0, f, h);
    } else {
      side.Create({0, 0}, {f, 0}, ColorRefToArgb(colour, 255), ColorRefToArgb(0xFFFFFF, 0));
      g.FillRectangle(side, 0, 0, f, h);
    }
    graphics::LinearGradientBrush bottom;
    // The bottom band uses the same f, running from the colour at alpha 0 to alpha 255.
    bottom.Create({0, h - f}, {0, h}, ColorRefToArgb(colour, 0), ColorRefToArgb(colour, 255));
    g.FillRectangle(bottom, 0, h - f + 1, w, f);
  }
  return canvas.SaveToMemory(qm::Text(graphics::ImageFormatPNG));
}

}  // namespace skin
