// The glyph pictures the program carries, pixel by pixel against their tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/graphics.h"
#include "skin/glyphs.h"
#include "skin/skin_state.h"

namespace {

using Pixel = std::uint32_t;  // 0xAARRGGBB

// Holds a decoded image as row-major pixels, so pixel (x, y) sits at index y * width + x. At does
// no bounds check, so each test asserts the size before reading.
struct Picture {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// When the bytes do not load, this returns an empty 0 by 0 picture. The size assertions then fail
// before any At call can read the empty vector.
Picture Decode(const qm::ByteBuffer& png) {
  Picture p;
  graphics::Bitmap bitmap;
  if (!bitmap.FromMemory(png)) return p;
  p.width = bitmap.GetWidth();
  p.height = bitmap.GetHeight();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.pixels.push_back(bitmap.GetPixel(x, y));
  return p;
}

class SkinGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    // GDI+ is started only when no token is held yet, so every fixture in the process shares one
    // startup.
    if (!skin::GdiPlusToken) skin::SkinStartup();
  }
};

// Check-box field colour by column + row, top-left to bottom-right.
constexpr std::uint32_t kField[21] = {0xDEDFD6, 0xE0E0D8, 0xE2E2DA, 0xE4E4DC, 0xE7E6DF, 0xE9E8E1, 0xEBE9E3,
                                      0xEDEBE5, 0xF0EDE8, 0xF2EFEA, 0xF4F1EC, 0xF7F3EF, 0xF7F4F0, 0xF8F5F1,
                                      0xF9F6F3, 0xF9F7F4, 0xFAF8F6, 0xFBF9F7, 0xFCFAF9, 0xFCFBFA, 0xFDFCFC};

// Each case decodes one check-box glyph and checks every one of its 13 by 13 pixels: the outer
// ring takes the case's frame value, the listed tick pixels take the tick value only in the ticked
// case, and every other inner pixel takes a kField entry with full alpha.
TEST_F(SkinGlyphs, CheckBoxesMatchTheirTables) {
  // Pairs are (x, y) and all lie inside the 1..11 interior, so no tick pixel can take the place of
  // a frame pixel.
  const std::set<std::pair<int, int>> tick = {{9, 3}, {8, 4}, {9, 4}, {3, 5}, {7, 5}, {8, 5}, {9, 5},
                                              {3, 6}, {4, 6}, {6, 6}, {7, 6}, {8, 6}, {3, 7}, {4, 7},
                                              {5, 7}, {6, 7}, {7, 7}, {4, 8}, {5, 8}, {6, 8}, {5, 9}};
  struct Case {
    const char* name;
    const qm::ByteBuffer& png;
    Pixel frame;
    bool ticked;
  } cases[] = {{"off", skin::CheckBoxOffGlyph(), 0xE6030303u, false},
               {"on", skin::CheckBoxOnGlyph(), 0xFF185184u, true}};
  for (const auto& c : cases) {
    Picture p = Decode(c.png);
    ASSERT_EQ(p.width, 13) << c.name;
    ASSERT_EQ(p.height, 13) << c.name;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) {
        Pixel want;
        // kField is indexed by (x - 1) + (y - 1), so each diagonal running from bottom-left to
        // top-right shares one value. For example, (1, 1) reads entry 0, and (11, 11) reads entry
        // 20, the last of the table's 21 entries.
        if (x == 0 || y == 0 || x == 12 || y == 12)
          want = c.frame;
        else if (c.ticked && tick.count({x, y}))
          want = 0xFF246E75u;
        else
          want = 0xFF000000u | kField[(x - 1) + (y - 1)];
        EXPECT_EQ(p.At(x, y), want) << c.name << " at " << x << "," << y;
      }
  }
}

TEST_F(SkinGlyphs, ArrowsMatchTheirTables) {
  using Rows = std::vector<std::pair<int, int>>;  // first and last opaque x of each row
  struct Case {
    const char* name;
    const qm::ByteBuffer& png;
    int width, height;
    Rows rows;
  } cases[] = {
      {"up", skin::UpArrowGlyph(), 7, 4, {{3, 3}, {2, 4}, {1, 5}, {0, 6}}},
      {"down", skin::DownArrowGlyph(), 7, 4, {{0, 6}, {1, 5}, {2, 4}, {3, 3}}},
      {"left", skin::LeftArrowGlyph(), 4, 7, {{3, 3}, {2, 3}, {1, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}},
      {"right", skin::RightArrowGlyph(), 4, 7, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}},
  };
  for (const auto& c : cases) {
    Picture p = Decode(c.png);
    ASSERT_EQ(p.width, c.width) << c.name;
    ASSERT_EQ(p.height, c.height) << c.name;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Each row's pair is an inclusive span of opaque columns. In "up", row 0 is {3, 3}, so
        // only x 3 is opaque, and row 3 is {0, 6}, so all seven pixels are opaque.
        bool opaque = x >= c.rows[static_cast<std::size_t>(y)].first && x <= c.rows[static_cast<std::size_t>(y)].second;
        Pixel got = p.At(x, y);
        if (opaque) {
          // Inside the span a pixel must have full alpha and each colour channel at most 3.
          // Outside the span only zero alpha is checked, so the colour of transparent pixels may
          // be anything.
          EXPECT_EQ(got >> 24, 0xFFu) << c.name << " at " << x << "," << y;
          EXPECT_LE((got >> 16) & 0xFF, 3u) << c.name << " at " << x << "," << y;
          EXPECT_LE((got >> 8) & 0xFF, 3u);
          EXPECT_LE(got & 0xFF, 3u);
        } else {
          EXPECT_EQ(got >> 24, 0u) << c.name << " at " << x << "," << y;
        }
      }
  }
}

TEST_F(SkinGlyphs, DialogCloseIsAWhiteCrossRingedInDarkGreyInsideItsSquare) {
  Picture p = Decode(skin::DialogCloseGlyph());
  ASSERT_EQ(p.width, 38);
  ASSERT_EQ(p.height, 18);
  // The starting bounds lie outside the 38 by 18 picture, so the first opaque pixel found sets all
  // four of them.
  int left = 99, right = -1, top = 99, bottom = -1, white = 0, grey = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 38; ++x) {
      Pixel px = p.At(x, y);
      if ((px >> 24) == 0) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      // A pixel whose three colour bytes are all 0xFF counts as white; any other opaque pixel with
      // blue below 0x80 counts as grey.
      if ((px & 0xFFFFFF) == 0xFFFFFF) ++white;
      else if ((px & 0xFF) < 0x80) ++grey;
    }
  // Bounds of 13..23 by 3..13 make the opaque part an 11 by 11 square.
  EXPECT_EQ(left, 13);
  EXPECT_EQ(right, 23);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(bottom, 13);
  EXPECT_EQ(p.At(18, 8), 0xFFFFFFFFu);  // the crossing
  EXPECT_EQ(p.At(14, 4), 0xFFFFFFFFu);  // the diagonals
  EXPECT_EQ(p.At(22, 4), 0xFFFFFFFFu);
  EXPECT_EQ(p.At(13, 3) >> 24, 0xFFu);  // the ring
  EXPECT_LT(p.At(13, 3) & 0xFF, 0x80u);
  EXPECT_GT(white, 10);
  EXPECT_GT(grey, white);
}

// Light strokes over a dark shadow, on a faint translucent white ground over the whole button.
TEST_F(SkinGlyphs, CaptionGlyphsAreLightStrokesOnAFaintGround) {
  struct Case {
    const char* name;
    const qm::ByteBuffer& png;
    int width;
    int strokeX, strokeY;  // a pixel of the stroke
  } cases[] = {
      {"help", skin::CaptionHelpGlyph(), 26, 9, 3},        {"main menu", skin::CaptionMainMenuGlyph(), 26, 7, 3},
      {"minimize", skin::CaptionMinimizeGlyph(), 26, 9, 11}, {"maximize", skin::CaptionMaximizeGlyph(), 26, 8, 4},
      {"restore", skin::CaptionRestoreGlyph(), 26, 7, 7},   {"close", skin::CaptionCloseGlyph(), 38, 18, 8},
  };
  std::set<std::vector<Pixel>> distinct;
  for (const auto& c : cases) {
    Picture p = Decode(c.png);
    ASSERT_EQ(p.width, c.width) << c.name;
    ASSERT_EQ(p.height, 18) << c.name;
    int strokes = 0, shadows = 0;
    // Full alpha with blue above 0xF0 counts as stroke, and blue below 0x40 counts as shadow.
    // Every other pixel is treated as ground and must have alpha under 0x40, while the check above
    // requires every pixel to have some alpha.
    for (Pixel px : p.pixels) {
      unsigned alpha = px >> 24, blue = px & 0xFF;
      EXPECT_GT(alpha, 0u) << c.name << ": the ground covers the whole button";
      if (alpha == 0xFF && blue > 0xF0) ++strokes;
      else if (blue < 0x40) ++shadows;
      else EXPECT_LT(alpha, 0x40u) << c.name << ": the ground is faint";
    }
    EXPECT_EQ(p.At(c.strokeX, c.strokeY) >> 24, 0xFFu) << c.name;
    EXPECT_EQ(p.At(0, 0) & 0xFFFFFF, 0xFFFFFFu) << c.name << ": a white ground";
    EXPECT_GT(strokes, 6) << c.name;
    EXPECT_GT(shadows, 4) << c.name;
    distinct.insert(p.pixels);
  }
  // Each glyph adds its whole pixel vector to the set, so two identical glyphs would collapse into
  // one entry and leave the count short.
  EXPECT_EQ(distinct.size(), std::size(cases));
}

TEST_F(SkinGlyphs, AreDrawnAtTheirNaturalSize) {
  graphics::Bitmap target;
  ASSERT_TRUE(target.Create(30, 30));
  graphics::Bitmap glyph;
  ASSERT_TRUE(glyph.FromMemory(skin::CheckBoxOffGlyph()));
  {
    // The Graphics object lives only in this block, so it is gone before the target's pixels are
    // read.
    graphics::Graphics g;
    g.FromImage(target);
    g.DrawImage(glyph, 2, 3);
  }
  // Drawn at (2, 3), the 13 by 13 glyph covers x 2..14 and y 3..15. (14, 15) is its last pixel,
  // while (15, 16) and (1, 2) lie just outside, so any scaling would change one of the three
  // results.
  EXPECT_NE(target.GetPixel(2 + 12, 3 + 12) >> 24, 0u);
  EXPECT_EQ(target.GetPixel(2 + 13, 3 + 13) >> 24, 0u);
  EXPECT_EQ(target.GetPixel(1, 2) >> 24, 0u);
}

}  // namespace
