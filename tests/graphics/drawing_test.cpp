// What reaches the pixels: fills, gradients, paths, clips and pictures, read back through
// GetHBITMAP (premultiplied alpha; blended pixels may differ by one).
#include <windows.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/graphics_wrapper.h"
#include "tests/graphics/graphics_test_support.h"
#include "tests/support/gui.h"

namespace {

using namespace graphics;
using graphics_tests::Canvas;
using graphics_tests::ColourNear;

// Opaque ARGB constants. Untouched canvas pixels read 0, which is transparent black.
constexpr Argb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// A failed ASSERT here returns only from Fill, not from the calling test.
void Fill(Graphics& g, Argb colour, float x, float y, float w, float h) {
  SolidBrush brush;
  ASSERT_TRUE(brush.Create(colour));
  EXPECT_TRUE(g.FillRectangle(brush, x, y, w, h));
}

TEST(Drawing, ASolidFillStoresPremultipliedAlphaAndClearLeftOutIsTransparentBlack) {
  Canvas canvas(10, 10);
  Fill(canvas.G(), 0x80FF0000, 0, 0, 10, 10);
  // The 0x80FF0000 fill is stored premultiplied: red FF x 80 / FF = 80, giving 0x80800000.
  EXPECT_TRUE(ColourNear(canvas.Read().At(5, 5), 0x80800000));
  EXPECT_TRUE(canvas.G().Clear(kGreen));
  EXPECT_EQ(canvas.Read().At(0, 9), kGreen);
  EXPECT_TRUE(canvas.G().Clear());
  EXPECT_EQ(canvas.Read().At(0, 9), 0u);
}

TEST(Drawing, LinearGradients) {
  // The colour between a and b at fraction t.
  auto mix = [](Argb a, Argb b, double t) {
    Argb out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
      out |= static_cast<Argb>(v + 0.5) << shift;
    }
    return out;
  };
  // Pixel x's centre lies at (x + 0.5) / 100 along a 100-pixel line.
  auto at = [](int x) { return (x + 0.5) / 100; };
  {
    SCOPED_TRACE("two colours: red at the start, blue at the end");
    Canvas canvas(100, 4);
    LinearGradientBrush brush;
    ASSERT_TRUE(brush.Create({0, 0}, {100, 0}, kRed, kBlue));
    canvas.G().FillRectangle(brush, 0, 0, 100, 4);
    auto pixels = canvas.Read();
    for (int x : {0, 50, 99}) EXPECT_TRUE(ColourNear(pixels.At(x, 2), mix(kRed, kBlue, at(x)), 2)) << x;
  }
  {
    SCOPED_TRACE("three interpolation stops");
    Canvas canvas(100, 4);
    LinearGradientBrush brush;
    // The black start and end colours are replaced by the three stops set next.
    brush.Create({0, 0}, {100, 0}, kBlack, kBlack);
    Argb colours[] = {kRed, kGreen, kBlue};
    float positions[] = {0, 0.5f, 1};
    ASSERT_TRUE(brush.SetInterpolationColors(colours, positions));
    canvas.G().FillRectangle(brush, 0, 0, 100, 4);
    auto pixels = canvas.Read();
    // One pixel is a step of five between stops 50 pixels apart.
    EXPECT_TRUE(ColourNear(pixels.At(0, 2), mix(kRed, kGreen, at(0) * 2), 6));
    EXPECT_TRUE(ColourNear(pixels.At(25, 2), mix(kRed, kGreen, at(25) * 2), 6));
    EXPECT_TRUE(ColourNear(pixels.At(50, 2), mix(kGreen, kBlue, at(50) * 2 - 1), 6));
    EXPECT_TRUE(ColourNear(pixels.At(99, 2), mix(kGreen, kBlue, at(99) * 2 - 1), 6));
  }
  {
    SCOPED_TRACE("triangular blend: the end colour at the focus, the start colour at both ends");
    Canvas canvas(100, 4);
    LinearGradientBrush brush;
    brush.Create({0, 0}, {100, 0}, kRed, kBlue);
    // With focus 0.5 and scale 1 the blend reaches blue at the middle and falls back to red at
    // both ends. At x 99, t = 2 - 1.99 = 0.01, which is almost red.
    ASSERT_TRUE(brush.SetBlendTriangularShape(0.5f, 1.0f));
    canvas.G().FillRectangle(brush, 0, 0, 100, 4);
    auto pixels = canvas.Read();
    EXPECT_TRUE(ColourNear(pixels.At(0, 2), mix(kRed, kBlue, at(0) * 2), 6));
    EXPECT_TRUE(ColourNear(pixels.At(49, 2), mix(kRed, kBlue, at(49) * 2), 6));
    EXPECT_TRUE(ColourNear(pixels.At(99, 2), mix(kRed, kBlue, 2 - at(99) * 2), 6));
  }
}

TEST(Drawing, CountsGdiPlusWouldTrustAreRefused) {
  LinearGradientBrush line;
  line.Create({0, 0}, {10, 0}, kRed, kBlue);
  Argb colours[] = {kRed, kGreen, kBlue};
  float two[] = {0, 1};
  // The status is reset first, so the 2 read next can only come from this call.
  GdiplusLastStatus = 0;
  // Three colours with two positions are refused, with status 2.
  EXPECT_FALSE(line.SetInterpolationColors(colours, two));
  EXPECT_EQ(GdiplusLastStatus, 2);

  GraphicsPath ellipse;
  ellipse.Create();
  ellipse.AddEllipse(0, 0, 10, 10);
  PathGradientBrush glow;
  glow.FromPath(ellipse);
  Argb one[] = {kWhite};
  int count = 5;
  GdiplusLastStatus = 0;
  // A count of 5 with only one colour is refused. count is a variable the call receives, and with
  // 1 it stays 1.
  EXPECT_FALSE(glow.SetSurroundColors(one, count));
  EXPECT_EQ(GdiplusLastStatus, 2);
  count = 1;
  EXPECT_TRUE(glow.SetSurroundColors(one, count));
  EXPECT_EQ(count, 1);
}

TEST(Drawing, PathGradientIsItsCentreColourAtItsCentrePointAndTheSurroundAtTheEdge) {
  Canvas canvas(40, 40);
  GraphicsPath square;
  square.Create();
  square.AddRectangle(0, 0, 40, 40);
  PathGradientBrush brush;
  ASSERT_TRUE(brush.FromPath(square));
  ASSERT_TRUE(brush.SetCenterColor(kWhite));
  Argb surround[] = {kBlack};
  ASSERT_TRUE(brush.SetSurroundColors(surround));
  // The centre point is moved from the square's middle (20, 20) to (10, 20), so the white peak
  // must follow it.
  ASSERT_TRUE(brush.SetCenterPoint({10, 20}));
  canvas.G().FillPath(brush, square);
  auto pixels = canvas.Read();
  EXPECT_TRUE(ColourNear(pixels.At(10, 20), kWhite, 16));
  EXPECT_TRUE(ColourNear(pixels.At(39, 20), kBlack, 16));
  // Halfway from the centre point to either side is half way to black on both sides.
  EXPECT_TRUE(ColourNear(pixels.At(5, 20), pixels.At(24, 20), 16));
}

TEST(Drawing, FourArcsAndCloseFigureMakeARoundedShapeWithUntouchedCorners) {
  Canvas canvas(40, 40);
  GraphicsPath path;
  path.Create();
  // Each arc is a quarter circle in a 20 x 20 corner box. Together they make a circle-cornered 40
  // x 40 shape whose extreme corner pixels stay 0.
  EXPECT_TRUE(path.AddArc(20, 0, 20, 20, 270, 90));
  EXPECT_TRUE(path.AddArc(20, 20, 20, 20, 0, 90));
  EXPECT_TRUE(path.AddArc(0, 20, 20, 20, 90, 90));
  EXPECT_TRUE(path.AddArc(0, 0, 20, 20, 180, 90));
  EXPECT_TRUE(path.CloseFigure());
  SolidBrush red;
  red.Create(kRed);
  ASSERT_TRUE(canvas.G().FillPath(red, path));
  auto pixels = canvas.Read();
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}}) EXPECT_EQ(pixels.At(x, y), 0u) << x << "," << y;
  for (auto [x, y] : {std::pair{20, 1}, {1, 20}, {20, 20}, {38, 20}, {20, 38}}) EXPECT_EQ(pixels.At(x, y), kRed);

  // Reset empties the path for the next shape; strokes 3 pixels wide land on the pixels.
  EXPECT_TRUE(path.Reset());
  // A 3-wide stroke centred on y 1.5 covers rows 0 to 2. The rectangle at 10.5 covers columns 9 to
  // 11, so (10, 15) is blue while (15, 15) keeps the red fill.
  EXPECT_TRUE(path.AddLine(0, 1.5f, 40, 1.5f));
  Pen blue;
  blue.Create(kBlue, 1);
  EXPECT_TRUE(blue.SetWidth(3));
  EXPECT_TRUE(canvas.G().DrawPath(blue, path));
  EXPECT_TRUE(canvas.G().DrawLine(blue, 0, 37.5f, 40, 37.5f));
  EXPECT_TRUE(canvas.G().DrawRectangle(blue, 10.5f, 10.5f, 19, 19));
  pixels = canvas.Read();
  EXPECT_EQ(pixels.At(5, 1), kBlue);
  EXPECT_EQ(pixels.At(5, 37), kBlue);
  EXPECT_EQ(pixels.At(10, 15), kBlue);
  EXPECT_EQ(pixels.At(15, 15), kRed);
}

// Each case sets up a clip on a fresh canvas and then fills the whole canvas green. Only the
// clipped area may turn green.
TEST(Drawing, ClipsReplaceOrCombineAndResetRemovesThem) {
  struct Case {
    const char* name;
    std::function<void(Graphics&)> clip;
    std::vector<std::pair<int, int>> filled, untouched;
  } cases[] = {
      {"a second rectangle replaces the first",
       [](Graphics& g) {
         g.SetClipRect(0, 0, 10, 10);
         g.SetClipRect(20, 20, 10, 10);
       },
       {{25, 25}},
       {{5, 5}, {15, 15}}},
      {"xor of two rectangles",
       [](Graphics& g) {
         g.SetClipRect(0, 0, 20, 20);
         // The two rectangles overlap in 10 to 20, which XOR removes, so (15, 15) stays empty.
         // (35, 35) lies outside both.
         g.SetClipRect(10, 10, 20, 20, CombineModeXor);
       },
       {{5, 5}, {25, 25}},
       {{15, 15}, {35, 35}}},
      {"an ellipse path",
       [](Graphics& g) {
         GraphicsPath ellipse;
         ellipse.Create();
         ellipse.AddEllipse(0, 0, 40, 40);
         g.SetClipRect(0, 0, 5, 5);
         // The ellipse replaces the small rectangle, so (1, 20), near the circle's left edge, is
         // filled and the square's corners are not.
         g.SetClipPath(ellipse);
       },
       {{20, 20}, {1, 20}},
       {{1, 1}, {38, 38}}},
      {"reset after a clip",
       [](Graphics& g) {
         g.SetClipRect(0, 0, 5, 5);
         g.ResetClip();
       },
       {{1, 1}, {38, 38}},
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(40, 40);
    c.clip(canvas.G());
    Fill(canvas.G(), kGreen, 0, 0, 40, 40);
    auto pixels = canvas.Read();
    for (auto [x, y] : c.filled) EXPECT_EQ(pixels.At(x, y), kGreen) << x << "," << y;
    for (auto [x, y] : c.untouched) EXPECT_EQ(pixels.At(x, y), 0u) << x << "," << y;
  }
}

TEST(Drawing, PicturesAtTheirOwnSizeIntoARectangleAndFlipped) {
  // The picture is 4 x 2, with columns 0 and 1 red and 2 and 3 blue in both rows.
  Bitmap picture = graphics_tests::MakeBitmap(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
  Canvas canvas(40, 40);
  canvas.G().SetInterpolationMode(InterpolationModeNearestNeighbor);
  // Nearest neighbour with a half-pixel offset maps source pixels onto whole target pixels without
  // blending, so exact values can be compared.
  canvas.G().SetPixelOffsetMode(PixelOffsetModeHalf);
  EXPECT_TRUE(canvas.G().DrawImage(picture, 10, 10));
  // Drawn at double size into 8 x 4: columns 20 to 23 are red and 24 to 27 blue, and nothing lands
  // past x 27 or y 23.
  EXPECT_TRUE(canvas.G().DrawImageRect(picture, 20, 20, 8, 4));
  auto pixels = canvas.Read();
  EXPECT_EQ(pixels.At(10, 10), kRed);
  EXPECT_EQ(pixels.At(13, 11), kBlue);
  EXPECT_EQ(pixels.At(14, 10), 0u);
  EXPECT_EQ(pixels.At(10, 12), 0u);
  EXPECT_EQ(pixels.At(20, 20), kRed);
  EXPECT_EQ(pixels.At(23, 23), kRed);
  EXPECT_EQ(pixels.At(27, 23), kBlue);
  EXPECT_EQ(pixels.At(28, 20), 0u);
  EXPECT_EQ(pixels.At(20, 24), 0u);

  // FlipX mirrors the columns, so (0, 0) becomes blue. The 90-degree turn then swaps the size to 2
  // x 4.
  EXPECT_TRUE(picture.RotateFlip(RotateNoneFlipX));
  EXPECT_EQ(picture.GetPixel(0, 0), kBlue);
  EXPECT_EQ(picture.GetPixel(3, 1), kRed);
  EXPECT_TRUE(picture.RotateFlip(Rotate90FlipNone));
  EXPECT_EQ(picture.GetWidth(), 2);
  EXPECT_EQ(picture.GetHeight(), 4);
}

TEST(Drawing, AGraphicsOverADeviceContextWithAndWithoutADevice) {
  void* bits = nullptr;
  HBITMAP dib = testing_support::TopDownDib(8, 8, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  // FromHDC is called once with no device given and once with a null device.
  for (auto device : {std::optional<HANDLE>{}, std::optional<HANDLE>{nullptr}}) {
    Graphics g;
    ASSERT_TRUE(g.FromHDC(dc, device));
    Fill(g, 0xFF336699, 0, 0, 4, 8);
    // The Graphics is deleted and GDI flushed before the DIB memory is read, so the drawing is
    // there.
    g.Delete();
    GdiFlush();
    // The DIB is top-down, so pixels[3] is column 3 of row 0, the last filled column, and
    // pixels[4] lies just outside the fill. It is cleared for the next round.
    EXPECT_EQ(pixels[3] & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(pixels[4], 0u);
    pixels[3] = 0;
  }
  // The old bitmap is selected back before the DC and then the DIB are deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

}  // namespace
