// The frame's own picture stretch against GDI+ drawing the same picture into the same
// rectangle: the frame stretches on every new window size and must show what GDI+ shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/graphics.h"
#include "skin/frame/picture_stretch.h"
#include "skin/skin_state.h"

namespace {

// Passed as the pixel format to both FromScan0 calls, so the source, the target and
// StretchPicture's output all use the same 32-bit layout.
constexpr int kArgb = 0x0026200A;  // 32-bit ARGB
// Handed to SetCompositingMode so that GDI+ replaces target pixels rather than blending into them,
// which keeps the colour of fully transparent source pixels in the expected result.
constexpr int kSourceCopy = 1;

// Pixels with every kind of alpha: opaque stretches, transparent ones that still carry a
// colour, and partly transparent ones.
std::vector<std::uint32_t> Picture(int w, int h, std::uint32_t seed) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Each pixel advances the seed, so the same seed always gives the same picture.
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t colour = seed >> 8 & 0xFFFFFFu;
    // The kind changes every 7 pixels along the buffer and shifts by one every 5 rows: with i
    // below 5 * w, i = 0..13 are opaque, 14..20 transparent and 21..27 get an alpha taken from the
    // seed.
    const std::uint32_t kind = (i / 7 + i / static_cast<std::size_t>(w) / 5) % 4;
    const std::uint32_t alpha = kind < 2 ? 0xFF : kind == 2 ? 0x00 : (seed >> 3 & 0xFF);
    pixels[i] = alpha << 24 | colour;
  }
  return pixels;
}

// The result is read from out, the buffer the target bitmap was built on.
std::vector<std::uint32_t> GdiPlusStretch(std::vector<std::uint32_t> source, int sw, int sh, int dw, int dh) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh), 0);
  graphics::Bitmap from, to;
  from.FromScan0(sw, sh, sw * 4, kArgb, source.data());
  to.FromScan0(dw, dh, dw * 4, kArgb, out.data());
  graphics::Graphics g;
  g.FromImage(to);
  g.SetCompositingMode(kSourceCopy);
  g.DrawImageRect(from, 0, 0, static_cast<float>(dw), static_cast<float>(dh));
  return out;
}

class PictureStretch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skin start-up runs only while no GDI+ token is held, so later tests reuse the first
    // start-up.
    if (!skin::GdiPlusToken) skin::SkinStartup();
  }
};

TEST_F(PictureStretch, GivesThePixelsGdiPlusDraws) {
  struct Row {
    int sw, sh, dw, dh;
  } rows[] = {
      {1021, 770, 755, 450},  // the main window's picture
      {1021, 770, 757, 452},  {1021, 770, 1366, 738}, {64, 48, 64, 48},  // same size
      {3, 2, 7, 5},           {7, 5, 3, 2},           {1, 1, 5, 4},      {5, 1, 1, 9},
      {9, 1, 40, 3},          {333, 77, 410, 230},    {2, 2, 1, 1},      {100, 3, 17, 200},
  };
  std::vector<std::uint32_t> out;  // one buffer for every row: what a larger row left must not show
  for (const Row& row : rows) {
    const std::string name = std::to_string(row.sw) + "x" + std::to_string(row.sh) + " to " +
                             std::to_string(row.dw) + "x" + std::to_string(row.dh);
    // The seed depends on the sizes: for example, 1021 * 31 + 450 = 32101 for the main window's
    // row.
    const auto source = Picture(row.sw, row.sh, static_cast<std::uint32_t>(row.sw * 31 + row.dh));
    const auto wanted = GdiPlusStretch(source, row.sw, row.sh, row.dw, row.dh);
    // StretchPicture must resize out itself, because the buffer still holds the previous row's
    // pixels.
    ASSERT_TRUE(skin::StretchPicture(source.data(), row.sw, row.sh, row.dw, row.dh, out)) << name;
    ASSERT_EQ(out.size(), wanted.size()) << name;
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i)
      if (out[i] != wanted[i] && differ++ == 0) first = i;
    // The index is split by the target width into x and y.
    EXPECT_EQ(differ, 0u) << name << ", first at " << first % static_cast<std::size_t>(row.dw) << ","
                          << first / static_cast<std::size_t>(row.dw) << std::hex << ": " << out[first] << " for "
                          << wanted[first];
  }
}

TEST_F(PictureStretch, RefusesSizesItCannotMake) {
  const auto source = Picture(4, 4, 1);
  struct Row {
    const char* name;
    const std::uint32_t* source;
    int sw, sh, dw, dh;
  } rows[] = {
      {"no source", nullptr, 4, 4, 8, 8},      {"empty source", source.data(), 0, 4, 8, 8},
      {"negative target", source.data(), 4, 4, -8, 8}, {"empty target", source.data(), 4, 4, 8, 0},
      {"beyond any screen", source.data(), 4, 4, 1 << 20, 1 << 20},
  };
  for (const Row& row : rows) {
    // The buffer starts filled, so the empty check proves that a refused call clears it.
    std::vector<std::uint32_t> out(16, 0xFFFFFFFFu);
    EXPECT_FALSE(skin::StretchPicture(row.source, row.sw, row.sh, row.dw, row.dh, out)) << row.name;
    EXPECT_TRUE(out.empty()) << row.name;
  }
}

}  // namespace
