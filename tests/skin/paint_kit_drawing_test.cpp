// The painters' shared drawing services, checked on real GDI+ pictures.
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/font_family.h"
#include "graphics/generic_font_family.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/solid_brush.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_state.h"

namespace {

class PaintKitDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // GDI+ is started only while no token is held, so repeated SetUp calls do not start it again.
    if (!skin::GdiPlusToken) skin::SkinStartup();
  }
};

// Pixels of a fresh 32-bit ARGB picture after `draw`.
template <class Draw>
std::vector<std::uint32_t> Paint(int w, int h, Draw draw) {
  // The picture is w by h pixels, and its pixels are returned row by row, so pixel x,y is at index
  // y * w + x.
  graphics::Bitmap picture;
  EXPECT_TRUE(picture.Create(w, h));
  {
    // The Graphics object lives in its own block so it is destroyed before the pixels are read.
    graphics::Graphics g;
    g.FromImage(picture);
    draw(g);
  }
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(picture.GetPixel(x, y));
  return pixels;
}

int Painted(const std::vector<std::uint32_t>& pixels) {
  int n = 0;
  // A pixel counts as painted when its alpha byte, the top 8 bits, is nonzero.
  for (auto p : pixels) n += (p >> 24) != 0;
  return n;
}

std::vector<std::uint32_t> RoundRect(int corner) {
  // A 120 x 120 rectangle is placed at 10,10 on a 140 x 140 picture and filled in opaque black
  // with the given corner.
  return Paint(140, 140, [&](graphics::Graphics& g) {
    graphics::GraphicsPath path;
    path.Create();
    skin::AddRoundRectPath(path, 10, 10, 120, 120, corner);
    graphics::SolidBrush brush;
    brush.Create(0xFF000000);
    g.FillPath(brush, path);
  });
}

TEST_F(PaintKitDrawing, ColorRefToArgbPutsRedThirdAndTakesTheLowAlphaByte) {
  struct Case {
    COLORREF colour;
    std::optional<int> alpha;
    graphics::Argb want;
  } cases[] = {{RGB(0x11, 0x22, 0x33), std::nullopt, 0xFF112233u},
               {RGB(0x11, 0x22, 0x33), 0x80, 0x80112233u},
               {0xFF000000u | RGB(0x11, 0x22, 0x33), 0, 0x00112233u},  // the COLORREF's top byte is ignored
               {~RGB(0x11, 0x22, 0x33), std::nullopt, 0xFFEEDDCCu},      // the complement is the complementary colour
               {RGB(1, 2, 3), 0x1FF, 0xFF010203u}};                      // the alpha wraps
  for (const auto& c : cases)
    EXPECT_EQ(skin::ColorRefToArgb(c.colour, c.alpha), c.want) << std::hex << c.colour;
}

TEST_F(PaintKitDrawing, RoundRectCornersAreClampedTo1And100) {
  // A corner of 0 draws the same picture as 1, and 250 draws the same as 100, which shows the
  // clamping.
  EXPECT_EQ(RoundRect(0), RoundRect(1));
  EXPECT_EQ(RoundRect(250), RoundRect(100));
  EXPECT_NE(RoundRect(1), RoundRect(20));
  // Corner 20: the corner pixel is left out, the middle of each edge is in.
  auto pixels = RoundRect(20);
  // Index 10*140+10 is pixel 10,10, the rectangle's own top-left corner, which a corner of 20 cuts
  // away.
  EXPECT_EQ(pixels[10 * 140 + 10] >> 24, 0u);
  // Index 10*140+70 is the middle of the top edge, and 70*140+10 on the next line is the middle of
  // the left edge.
  EXPECT_NE(pixels[10 * 140 + 70] >> 24, 0u);
  EXPECT_NE(pixels[70 * 140 + 10] >> 24, 0u);
}

TEST_F(PaintKitDrawing, TopGlossPathFillsTheUpperRoundedBody) {
  auto pixels = Paint(60, 40, [](graphics::Graphics& g) {
    graphics::GraphicsPath path;
    path.Create();
    // The body is 59 wide and 20 high with a corner of 10. Row 30 lies below it.
    skin::AddTopGlossPath(path, 0, 0, 59, 20, 10);
    graphics::SolidBrush brush;
    brush.Create(0xFF000000);
    g.FillPath(brush, path);
  });
  EXPECT_EQ(pixels[0] >> 24, 0u);               // rounded corner
  EXPECT_NE(pixels[10 * 60 + 30] >> 24, 0u);   // inside
  EXPECT_EQ(pixels[30 * 60 + 30] >> 24, 0u);   // below the body
}

TEST_F(PaintKitDrawing, StrokeGlowDrawsOnlyWhenAskedToAndWidensWithTheCount) {
  auto glow = [](int count) {
    return Painted(Paint(60, 60, [&](graphics::Graphics& g) {
      graphics::GraphicsPath path;
      path.Create();
      path.AddRectangle(20, 20, 20, 20);
      skin::StrokeGlow(g, path, count, RGB(0, 0, 255), 80);
    }));
  };
  // A count of 0 paints nothing. The larger count of 4 paints more pixels than 1, which shows the
  // glow widening.
  EXPECT_EQ(glow(0), 0);
  int one = glow(1), four = glow(4);
  EXPECT_GT(one, 0);
  EXPECT_GT(four, one);
}

TEST_F(PaintKitDrawing, MeasureTextWidth) {
  // Even an empty string measures 1, so every check below compares against 1.
  EXPECT_EQ(skin::MeasureTextWidth("", "宋体", 12), 1);
  int one = skin::MeasureTextWidth("W", "宋体", 12);
  int two = skin::MeasureTextWidth("WW", "宋体", 12);
  EXPECT_GT(one, 1);
  EXPECT_GT(two, one);
  // A face GDI+ cannot find is measured in the fallback face, not as nothing.
  EXPECT_GT(skin::MeasureTextWidth("WW", "No Such Face 9", 12), 1);
}

TEST_F(PaintKitDrawing, HaloTextShowsInTheTextColourEvenInAFaceGdiPlusCannotFind) {
  for (const char* face : {"宋体", "No Such Face 9"}) {
    skin::HaloTextOptions options;
    options.Face = face;
    auto pixels = Paint(120, 40, [&](graphics::Graphics& g) {
      // The text is drawn in red with a blue halo of size 4 inside 10,10,100,20.
      skin::DrawHaloText(g, "Halo 文字", skin::MakeRect(10, 10, 100, 20), RGB(255, 0, 0), RGB(0, 0, 255), 4, options);
    });
    int red = 0, blue = 0;
    for (auto p : pixels) {
      int a = p >> 24, r = (p >> 16) & 0xFF, b = p & 0xFF;
      // A nearly opaque, strongly red pixel counts as text. Any visible pixel with more blue than
      // red counts as halo.
      if (a > 200 && r > 200 && b < 60) ++red;
      if (a > 0 && b > r) ++blue;
    }
    EXPECT_GT(red, 10) << face;
    EXPECT_GT(blue, 10) << face << ": the halo";
  }
}

TEST_F(PaintKitDrawing, AMissingFaceFallsBackToTheControlsFaceThenToTheGenericSansSerif) {
  // The generic family name is the last fallback, so it must not be empty for the rows that expect
  // it.
  qm::Text generic = graphics::GenericSansSerifFamilyName();
  ASSERT_FALSE(generic.empty());
  struct Case {
    const char* face;
    const char* controlFace;
    qm::Text family;
  } cases[] = {{"Tahoma", "", "Tahoma"},
               {"No Such Face 9", "Tahoma", "Tahoma"},
               {"No Such Face 9", "No Such Face 8", generic},
               {"No Such Face 9", "", generic}};
  for (const auto& c : cases) {
    graphics::Font font;
    ASSERT_TRUE(skin::MakeSkinFont(font, c.face, 12, 1, 0, c.controlFace)) << c.face << "/" << c.controlFace;
    graphics::FontFamily family;
    font.GetFamily(family);
    EXPECT_EQ(family.GetFamilyName(), c.family) << c.face << "/" << c.controlFace;
    // Whatever face is chosen, the style 1 and size 12 passed in are kept.
    EXPECT_EQ(font.GetStyle(), 1);
    EXPECT_EQ(font.GetSize(), 12.0f);
  }
}

TEST_F(PaintKitDrawing, PaintersLeaveNoGdiPlusObjectsBehind) {
  graphics::Bitmap target;
  ASSERT_TRUE(target.Create(120, 40));
  graphics::Graphics g;
  ASSERT_TRUE(g.FromImage(target));
  // The count is taken after the target and Graphics exist, so only objects made by the painters
  // can change it.
  int before = graphics::LiveObjectCount();
  skin::DrawHaloText(g, "Halo", skin::MakeRect(10, 10, 100, 20), 0, 0xFFFFFF, 4);
  skin::MeasureTextWidth("Halo", "宋体", 12);
  graphics::GraphicsPath path;
  path.Create();
  skin::AddRoundRectPath(path, 1, 1, 50, 20, 6);
  skin::StrokeGlow(g, path, 3, 0, 40);
  // The path is deleted before counting, since it was created after the first count was taken.
  path.Delete();
  EXPECT_EQ(graphics::LiveObjectCount(), before);
}

}  // namespace
