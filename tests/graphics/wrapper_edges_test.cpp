// The drawing surface, paths, regions, pens and brushes where the wrapper itself decides
// something: transforms about a centre, rounded rectangles, array getters, defaults that differ
// from a given 0, counts GDI+ would trust, measured character ranges.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/region.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "tests/graphics/graphics_test_support.h"
#include "tests/graphics/memory_dc_canvas.h"

using namespace graphics;
using graphics_tests::Hex;
using graphics_tests::Matrix;
using graphics_tests::MemoryDcCanvas;

namespace {

// Status code that GdiplusLastStatus must hold after Wine turns down a rotation of a linear
// gradient, as checked in the middle-step failure test.
constexpr int kNotImplemented = 6;

// Maps a point through a 2 x 3 affine matrix held as six floats in GDI+ element order (m11, m12,
// m21, m22, dx, dy), so x' = m0*x + m2*y + m4. Example: a translation by (5, 7) is {1, 0, 0, 1, 5,
// 7} and takes (10, 20) to (15, 27).
PointF Apply(const std::array<float, 6>& m, PointF p) {
  return {m[0] * p.X + m[2] * p.Y + m[4], m[1] * p.X + m[3] * p.Y + m[5]};
}

// The transform of a pen or brush, read into a fresh matrix.
template <class Receiver>
std::array<float, 6> TransformOf(const Receiver& receiver) {
  // The receiver's getter writes into this matrix's handle, and Elements then reads back the six
  // values. Each call starts from a new matrix, so nothing carries over between reads.
  Matrix out;
  receiver.GetTransform(out.Handle());
  return out.Elements();
}

// Full specialization for the drawing surface. Its steps are the same as the primary template's.
template <>
std::array<float, 6> TransformOf(const Graphics& g) {
  Matrix out;
  g.GetTransform(out.Handle());
  return out.Elements();
}

// One case for ExpectCentreFixed. `order` goes straight to the *TransformAt call: 0 prepends the
// scale or turn before the existing transform, 1 appends it after.
struct AboutCentre {
  const char* name;
  bool scale;  // else rotate
  int order;
};

// Starting from a translation by (5, 7): prepended, the centre keeps its image; appended, the
// point that went to the centre still goes there.
template <class Receiver>
void ExpectCentreFixed(Receiver& receiver, const char* kind, bool expectOk = true) {
  // Worked through for the prepend case: the scale or turn keeps (10, 20) where it is, and the
  // translation then moves it to (15, 27). For append, (5, 13) is first translated to (10, 20),
  // and the scale or turn about that point leaves it there.
  const PointF centre{10, 20};
  const AboutCentre cases[] = {
      {"scale, prepend", true, 0}, {"scale, append", true, 1}, {"rotate, prepend", false, 0}, {"rotate, append", false, 1}};
  for (const auto& c : cases) {
    // The transform is reset and set to the translation on every pass, so no case builds on the
    // one before.
    receiver.ResetTransform();
    receiver.TranslateTransform(5, 7);
    bool ok = c.scale ? receiver.ScaleTransformAt(2, 3, centre, c.order)
                      : receiver.RotateTransformAt(90, centre, c.order);
    std::string what = std::string(kind) + ", " + c.name;
    // The status is added to the message so that a failed step shows which GDI+ code it left.
    ASSERT_EQ(ok, expectOk) << what << " status " << GdiplusLastStatus;
    if (!expectOk) continue;
    // `from` is the point that should land on `want`: the centre itself when prepending, and the
    // centre less the translation when appending.
    PointF from = c.order == 0 ? centre : PointF{centre.X - 5, centre.Y - 7};
    PointF want = c.order == 0 ? PointF{centre.X + 5, centre.Y + 7} : centre;
    PointF got = Apply(TransformOf(receiver), from);
    EXPECT_NEAR(got.X, want.X, 0.01) << what;
    EXPECT_NEAR(got.Y, want.Y, 0.01) << what;
    // And the transform really scaled or turned something.
    PointF beside = Apply(TransformOf(receiver), {from.X + 1, from.Y});
    // Under a pure translation, a point one unit to the right stays one unit to the right, so this
    // distance would be 0. Scaling by 2 gives (2, 0), a distance of 1. Turning by 90 degrees gives
    // (0, 1), a distance of about 1.41. Both are above 0.5.
    EXPECT_GT(std::hypot(beside.X - got.X - 1, beside.Y - got.Y), 0.5) << what;
  }
}

// The drawing surface, a pen and a path gradient each run all four cases. The linear gradient is
// checked only for an appended scale, because the next test shows that Wine turns down its
// rotation.
TEST(WrapperEdges, ScalingAndRotationAboutACentreKeepTheCentreOnEveryReceiver) {
  MemoryDcCanvas canvas;
  ExpectCentreFixed(canvas.G(), "graphics");
  Pen pen;
  pen.Create(0xFF000000, 1);
  ExpectCentreFixed(pen, "pen");
  PathGradientBrush radial;
  const PointF outline[] = {{0, 0}, {40, 0}, {20, 40}};
  radial.Create(outline);
  ExpectCentreFixed(radial, "path gradient");
  LinearGradientBrush linear;
  linear.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
  // Starting from identity, a scale about (10, 20) must map (10, 20) to itself, whichever order is
  // used.
  linear.ResetTransform();
  ASSERT_TRUE(linear.ScaleTransformAt(2, 3, {10, 20}, 1));
  PointF got = Apply(TransformOf(linear), {10, 20});
  EXPECT_NEAR(got.X, 10, 0.01);
  EXPECT_NEAR(got.Y, 20, 0.01);
}

TEST(WrapperEdges, AStepThatFailsInTheMiddleOfATransformAboutACentreFailsTheWhole) {
  // Wine cannot rotate a linear gradient; the translations around it succeed.
  LinearGradientBrush linear;
  linear.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
  // The call reports failure as a whole even though the translations before and after the rotation
  // succeed. Both orders are checked.
  EXPECT_FALSE(linear.RotateTransformAt(90, {10, 20}));
  EXPECT_EQ(GdiplusLastStatus, kNotImplemented);
  EXPECT_FALSE(linear.RotateTransformAt(90, {10, 20}, 1));
  EXPECT_EQ(GdiplusLastStatus, kNotImplemented);
  // An empty receiver fails at the first step.
  Pen empty;
  // The pen was never created, so the first step fails and reports status 2.
  EXPECT_FALSE(empty.ScaleTransformAt(2, 2, {1, 1}));
  EXPECT_EQ(GdiplusLastStatus, 2);
}

// Builds a round rectangle at the origin and returns its points. If the points can't be read, the
// vector stays empty, because it starts empty. The EXPECT tags any failure with the roundness.
std::vector<PointF> RoundRectanglePoints(float w, float h, int roundness) {
  GraphicsPath path;
  path.Create();
  EXPECT_TRUE(path.AddRoundRectangle(0, 0, w, h, roundness)) << roundness;
  std::vector<PointF> points;
  path.GetPathPoints(points);
  return points;
}

TEST(WrapperEdges, RoundRectangleCornersAreQuarterArcsOfTheRoundnessShare) {
  // (0, 0, 50, 30) at 20 %: corner arcs of 10 x 6, each a single Bezier of four points.
  std::vector<PointF> points = RoundRectanglePoints(50, 30, 20);
  // Sixteen points means four corners of one four-point Bezier each, with no extra points for the
  // sides. The index picks each Bezier's first and last point: i = 0, 1, 2, 3 gives points 0, 3,
  // 4, 7, and so on.
  ASSERT_EQ(points.size(), 16u);
  const PointF arcEnds[] = {{45, 0}, {50, 3}, {50, 27}, {45, 30}, {5, 30}, {0, 27}, {0, 3}, {5, 0}};
  for (int i = 0; i < 8; ++i) {
    const PointF& p = points[(i / 2) * 4 + (i % 2) * 3];
    EXPECT_NEAR(p.X, arcEnds[i].X, 0.01) << i;
    EXPECT_NEAR(p.Y, arcEnds[i].Y, 0.01) << i;
  }

  // Below 1 counts as 1, above 100 as 100 (an ellipse: the arcs meet at the mid-sides).
  auto same = [](const std::vector<PointF>& a, const std::vector<PointF>& b) {
    // The vectors must be non-empty, so two builds that both returned no points never count as the
    // same.
    if (a.size() != b.size() || a.empty()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i].X - b[i].X) > 0.01 || std::fabs(a[i].Y - b[i].Y) > 0.01) return false;
    return true;
  };
  // A roundness of 0, and of -5, both give exactly the points of roundness 1.
  EXPECT_TRUE(same(RoundRectanglePoints(200, 300, 0), RoundRectanglePoints(200, 300, 1)));
  EXPECT_TRUE(same(RoundRectanglePoints(200, 300, -5), RoundRectanglePoints(200, 300, 1)));
  // With a roundness of 100 or more, each arc spans half the width and half the height, so the
  // corner arcs end at the mid-sides (25, 0), (50, 15), (25, 30) and (0, 15). The loop below only
  // checks that each mid-side appears somewhere in the points.
  std::vector<PointF> ellipse = RoundRectanglePoints(50, 30, 250);
  EXPECT_TRUE(same(ellipse, RoundRectanglePoints(50, 30, 100)));
  for (PointF mid : {PointF{25, 0}, PointF{50, 15}, PointF{25, 30}, PointF{0, 15}}) {
    bool found = false;
    for (const PointF& p : ellipse) found = found || (std::fabs(p.X - mid.X) < 0.01 && std::fabs(p.Y - mid.Y) < 0.01);
    EXPECT_TRUE(found) << mid.X << "," << mid.Y;
  }
}

TEST(WrapperEdges, AFilledRoundRectangleLeavesItsCornersAndFillsItsSides) {
  MemoryDcCanvas canvas;
  GraphicsPath path;
  path.Create();
  // A roundness of 40 on 50 x 30 gives corner arcs 20 x 12. The outermost corner pixels, such as
  // (4, 4) or (53, 4) = 4 + 50 - 1, fall outside the arcs and keep the canvas's white.
  ASSERT_TRUE(path.AddRoundRectangle(4, 4, 50, 30, 40));
  SolidBrush red;
  red.Create(0xFFFF0000);
  ASSERT_TRUE(canvas.G().FillPath(red, path));
  for (auto [x, y] : {std::pair{4, 4}, {53, 4}, {4, 33}, {53, 33}})
    EXPECT_EQ(canvas.Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  for (auto [x, y] : {std::pair{29, 4}, {53, 19}, {29, 33}, {4, 19}, {29, 19}})
    EXPECT_EQ(canvas.Pixel(x, y), 0xFFFF0000u) << x << "," << y;
}

// The getters behave differently on an empty path. GetPathData resets Count and clears both
// vectors, while GetPathPoints and GetPathTypes fail and leave the caller's vectors exactly as
// they were.
TEST(WrapperEdges, ArrayGettersOnAnEmptyPathOrRegion) {
  GraphicsPath path;
  path.Create();
  PathData data;
  data.Count = 3;
  data.Points.resize(3);
  data.Types.resize(3);
  EXPECT_FALSE(path.GetPathData(data));
  EXPECT_EQ(data.Count, 0);
  EXPECT_TRUE(data.Points.empty());
  EXPECT_TRUE(data.Types.empty());

  std::vector<PointF> points(2, PointF{7, 7});
  EXPECT_FALSE(path.GetPathPoints(points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].X, 7);
  std::vector<std::uint8_t> types(1, 9);
  EXPECT_FALSE(path.GetPathTypes(types));
  EXPECT_EQ(types, std::vector<std::uint8_t>{9});

  Region region;
  region.Create();
  region.MakeEmpty();
  Matrix identity;
  std::vector<RectF> scans(2);
  // The scan count is 0 and the caller's vector is cleared.
  EXPECT_EQ(region.GetRegionScans(identity.Handle(), scans), 0);
  EXPECT_TRUE(scans.empty());

  // Region data: an empty buffer for size 0; a negative size is refused without a call.
  region.MakeInfinite();
  EXPECT_TRUE(region.GetData(0).empty());
  // Set to 0 first, so that the 2 seen afterwards must come from the refusal of the negative size.
  GdiplusLastStatus = 0;
  EXPECT_TRUE(region.GetData(-1).empty());
  EXPECT_EQ(GdiplusLastStatus, 2);
}

// These overloads fold each record into one float, so a single table can test rectangles and
// points against 0. The working objects use positive coordinates, so their sums can't come to 0 by
// cancelling out.
float Sum(const RectF& r) { return r.X + r.Y + r.Width + r.Height; }
float Sum(const RectI& r) { return static_cast<float>(r.X + r.Y + r.Width + r.Height); }
float Sum(const PointF& p) { return p.X + p.Y; }

TEST(WrapperEdges, RecordsAreZeroWhenGdiPlusFails) {
  // Each record read from a working object first (not zero), then from an empty one: zero, with
  // GDI+'s own status (the wrapper asked GDI+, it did not answer by itself).
  MemoryDcCanvas canvas;
  // A clip rectangle gives the clip bounds non-zero values to read back.
  canvas.G().SetClipRect(1, 2, 3, 4);
  GraphicsPath path, none;
  path.Create();
  path.AddRectangle(1, 2, 3, 4);
  Region region, noRegion;
  region.FromRect({1, 2, 3, 4});
  LinearGradientBrush linear, noLinear;
  linear.Create({1, 1}, {10, 1}, 0xFF000000, 0xFFFFFFFF);
  PathGradientBrush radial, noRadial;
  const PointF outline[] = {{1, 1}, {40, 1}, {20, 40}};
  radial.Create(outline);
  Graphics noGraphics;
  struct Case {
    const char* name;
    std::function<float(bool working)> read;
  };
  const Case cases[] = {
      {"Graphics.GetClipBounds", [&](bool w) { return Sum((w ? canvas.G() : noGraphics).GetClipBounds()); }},
      {"Graphics.GetVisibleClipBoundsI", [&](bool w) { return Sum((w ? canvas.G() : noGraphics).GetVisibleClipBoundsI()); }},
      {"GraphicsPath.GetLastPoint", [&](bool w) { return Sum((w ? path : none).GetLastPoint()); }},
      {"GraphicsPath.GetBounds", [&](bool w) { return Sum((w ? path : none).GetBounds()); }},
      {"Region.GetBounds", [&](bool w) { return Sum((w ? region : noRegion).GetBounds(canvas.G())); }},
      {"LinearGradientBrush.GetRectangle", [&](bool w) { return Sum((w ? linear : noLinear).GetRectangle()); }},
      {"PathGradientBrush.GetCenterPoint", [&](bool w) { return Sum((w ? radial : noRadial).GetCenterPoint()); }},
      {"PathGradientBrush.GetRectangle", [&](bool w) {
         // The rectangle starts with non-zero values, so a sum of 0 from the empty brush shows the
         // call cleared it. The -1 marks a success flag that differs from what was expected.
         RectF rect{1, 2, 3, 4};  // the caller's record is overwritten either way
         bool ok = (w ? radial : noRadial).GetRectangle(rect);
         return ok == w ? Sum(rect) : -1.0f;
       }},
  };
  for (const Case& c : cases) {
    // Set to -1 before each read, so the 0 or 2 that follows must have been written by that read.
    GdiplusLastStatus = -1;
    EXPECT_NE(c.read(true), 0) << c.name;
    EXPECT_EQ(GdiplusLastStatus, 0) << c.name;
    GdiplusLastStatus = -1;
    EXPECT_EQ(c.read(false), 0) << c.name;
    EXPECT_EQ(GdiplusLastStatus, 2) << c.name;
  }
}

// Returns the point count after flattening a 200 x 100 ellipse. On failure it returns the negated
// status instead, so a refused flatness reported as status 2 comes back as -2.
int PointsAfterFlatten(std::optional<float> flatness) {
  GraphicsPath path;
  path.Create();
  path.AddEllipse(0, 0, 200, 100);
  bool ok = flatness ? path.Flatten({}, *flatness) : path.Flatten();
  return ok ? path.GetPointCount() : -GdiplusLastStatus;
}

TEST(WrapperEdges, DefaultsLeftOutDifferFromAGivenZero) {
  // Flatness left out is 0.25; a given one goes through (coarser: fewer points); a given 0
  // would make GDI+ recurse without end, so it is refused.
  int byDefault = PointsAfterFlatten(std::nullopt);
  EXPECT_EQ(byDefault, PointsAfterFlatten(0.25f));
  // Before flattening, an ellipse is four Beziers, or 13 points, so more than 13 shows that curves
  // were split into lines.
  EXPECT_GT(byDefault, 13);
  EXPECT_LT(PointsAfterFlatten(4.0f), byDefault);
  EXPECT_EQ(PointsAfterFlatten(0.0f), -2);

  // Region combine mode left out intersects, a given 0 replaces.
  MemoryDcCanvas canvas;
  Region a, b;
  a.FromRect({0, 0, 10, 10});
  b.FromRect({0, 0, 10, 10});
  // (0, 0, 10, 10) intersected with (5, 5, 20, 20) leaves x from 5 to 10, a width of 5. Replacing
  // with the second rectangle leaves its width of 20.
  ASSERT_TRUE(a.CombineRect({5, 5, 20, 20}));
  ASSERT_TRUE(b.CombineRect({5, 5, 20, 20}, 0));
  RectF intersected = a.GetBounds(canvas.G()), replaced = b.GetBounds(canvas.G());
  EXPECT_EQ(intersected.Width, 5);
  EXPECT_EQ(replaced.Width, 20);
}

TEST(WrapperEdges, AFlatnessOfZeroOrBelowIsRefusedAndLeavesThePath) {
  struct Case {
    const char* name;
    float flatness;
    bool widen;
  };
  // NaN is included along with 0 and negative values. Each case gets a fresh ellipse, so the point
  // count before the call can be compared with the count after it.
  const Case cases[] = {{"flatten 0", 0.0f, false},   {"flatten -1", -1.0f, false}, {"flatten NaN", std::nanf(""), false},
                        {"widen 0", 0.0f, true},      {"widen -0.5", -0.5f, true}};
  Pen pen;
  pen.Create(0xFF000000, 4);
  for (const Case& c : cases) {
    GraphicsPath path;
    path.Create();
    path.AddEllipse(0, 0, 200, 100);
    int before = path.GetPointCount();
    GdiplusLastStatus = 0;
    bool ok = c.widen ? path.Widen(pen, {}, c.flatness) : path.Flatten({}, c.flatness);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(GdiplusLastStatus, 2) << c.name;
    EXPECT_EQ(path.GetPointCount(), before) << c.name;
  }
  // The same path widened with the default flatness works.
  GraphicsPath path;
  path.Create();
  path.AddLine(10, 10, 40, 10);
  EXPECT_TRUE(path.Widen(pen));
}

TEST(WrapperEdges, ABrushOfAnotherTypeIsRefusedByClonesAndPenFills) {
  // A brush object holds only its own kind: a solid brush object with a gradient inside would
  // read and write the gradient as a solid fill.
  int liveAtStart = LiveObjectCount();
  SolidBrush solid;
  solid.Create(0xFF102030);
  LinearGradientBrush linear;
  linear.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
  const PointF outline[] = {{0, 0}, {40, 0}, {20, 40}};
  PathGradientBrush radial;
  radial.Create(outline);
  Pen solidPen, gradientPen;
  solidPen.Create(0xFF405060, 1);
  gradientPen.CreateFromBrush(linear, 1);

  struct Case {
    const char* name;
    std::function<bool(SolidBrush&, LinearGradientBrush&)> call;  // into the two held targets
    bool ok;
  };
  const Case cases[] = {
      {"linear cloned into a solid", [&](SolidBrush& s, LinearGradientBrush&) { return linear.Clone(s); }, false},
      {"path gradient cloned into a solid", [&](SolidBrush& s, LinearGradientBrush&) { return radial.Clone(s); }, false},
      {"solid cloned into a linear", [&](SolidBrush&, LinearGradientBrush& l) { return solid.Clone(l); }, false},
      {"gradient pen's fill into a solid", [&](SolidBrush& s, LinearGradientBrush&) { return gradientPen.GetBrush(s); },
       false},
      {"solid pen's fill into a linear", [&](SolidBrush&, LinearGradientBrush& l) { return solidPen.GetBrush(l); }, false},
      {"solid cloned into a solid", [&](SolidBrush& s, LinearGradientBrush&) { return solid.Clone(s); }, true},
      {"gradient pen's fill into a linear", [&](SolidBrush&, LinearGradientBrush& l) { return gradientPen.GetBrush(l); },
       true},
  };
  for (const Case& c : cases) {
    SolidBrush heldSolid;
    heldSolid.Create(0xFFABCDEF);
    LinearGradientBrush heldLinear;
    heldLinear.Create({0, 0}, {5, 5}, 0xFF111111, 0xFF222222);
    // The native handles are kept so that a refused call can be shown to leave the same object in
    // place, not just an object with the same values.
    void* solidBefore = heldSolid.GetNativeHandle();
    void* linearBefore = heldLinear.GetNativeHandle();
    // Both held targets are created before this count is taken, so any extra object left by the
    // call shows up as a difference.
    int live = LiveObjectCount();
    GdiplusLastStatus = -1;
    EXPECT_EQ(c.call(heldSolid, heldLinear), c.ok) << c.name;
    EXPECT_EQ(GdiplusLastStatus, c.ok ? 0 : 2) << c.name;
    EXPECT_EQ(LiveObjectCount(), live) << c.name;  // a refused brush is not left behind
    if (c.ok) continue;
    EXPECT_EQ(heldSolid.GetNativeHandle(), solidBefore) << c.name;
    EXPECT_EQ(heldLinear.GetNativeHandle(), linearBefore) << c.name;
    EXPECT_EQ(Hex(heldSolid.GetColor()), Hex(0xFFABCDEF)) << c.name;
    // Type 0 is GDI+'s solid-colour brush type, so the held solid brush still holds a solid fill.
    EXPECT_EQ(heldSolid.GetType(), 0) << c.name;
    Argb start = 0, end = 0;
    EXPECT_TRUE(heldLinear.GetLinearColors(start, end) && start == 0xFF111111 && end == 0xFF222222) << c.name;
  }
  // An empty target takes only its own type too.
  SolidBrush empty;
  // A gradient cloned into an empty solid brush is refused, and the target stays empty. A solid
  // brush is taken.
  EXPECT_FALSE(linear.Clone(empty));
  EXPECT_TRUE(empty.Empty());
  EXPECT_TRUE(solid.Clone(empty));
  EXPECT_EQ(Hex(empty.GetColor()), Hex(0xFF102030));
  // Deleted so that it is not counted in the final total.
  empty.Delete();
  EXPECT_EQ(LiveObjectCount(), liveAtStart + 5);
}

TEST(WrapperEdges, DriverStringFlagsLeftOutMeanCharacterCodes) {
  Font font;
  ASSERT_TRUE(font.FromName("Tahoma", 14));
  SolidBrush black;
  black.Create(0xFF000000);
  const PointF at[] = {{4, 20}, {16, 20}};
  // Each drawing goes onto a fresh canvas, and the 32 x 32 block that holds both glyph positions
  // is read back for comparison.
  auto draw = [&](std::optional<int> flags) {
    MemoryDcCanvas canvas;
    bool ok = flags ? canvas.G().DrawDriverString("AB", font, black, at, *flags)
                    : canvas.G().DrawDriverString("AB", font, black, at);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pixels.push_back(canvas.Pixel(x, y));
    return std::pair{ok, pixels};
  };
  auto [leftOutOk, leftOut] = draw(std::nullopt);
  auto [oneOk, one] = draw(1);
  ASSERT_TRUE(leftOutOk && oneOk);
  // Leaving the flags out must draw exactly what flags 1 draws: GDI+'s option to look up character
  // codes in the font's map.
  EXPECT_EQ(leftOut, one);
  auto [zeroOk, zero] = draw(0);
  // Flags 0 read the text as glyph indices, so the drawing must either fail or differ from the
  // character-code drawing.
  EXPECT_TRUE(!zeroOk || zero != one) << "flags 0 drew the same glyphs as character codes";

  // GDI+ reads a position per character: too few positions are refused before the call.
  MemoryDcCanvas canvas;
  GdiplusLastStatus = 0;
  // Three characters but only two positions.
  EXPECT_FALSE(canvas.G().DrawDriverString("ABC", font, black, at));
  EXPECT_EQ(GdiplusLastStatus, 2);
  EXPECT_EQ(canvas.Painted(), 0);
}

TEST(WrapperEdges, DrawImagePointsMapsTheThreeCorners) {
  // A 2 x 2 picture into the 20 x 20 square at (10, 10): upper-left, upper-right and
  // lower-left corners in that order (swapping the last two would transpose the picture).
  Bitmap picture = graphics_tests::MakeBitmap(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000});
  MemoryDcCanvas canvas;
  canvas.G().SetInterpolationMode(InterpolationModeNearestNeighbor);
  // Each source pixel becomes a 10 x 10 block. Red lands near (12, 12), green to its right, blue
  // below it and black at the lower right. Nearest-neighbour interpolation keeps every block a
  // single solid colour.
  ASSERT_TRUE(canvas.G().DrawImagePoints(picture, 10, 10, 30, 10, 10, 30));
  EXPECT_EQ(Hex(canvas.Pixel(12, 12)), Hex(0xFFFF0000));
  EXPECT_EQ(Hex(canvas.Pixel(20, 12)), Hex(0xFF00FF00));
  EXPECT_EQ(Hex(canvas.Pixel(12, 20)), Hex(0xFF0000FF));
  EXPECT_EQ(Hex(canvas.Pixel(20, 20)), Hex(0xFF000000));
  EXPECT_EQ(Hex(canvas.Pixel(35, 15)), Hex(0xFFFFFFFF));
  ASSERT_TRUE(canvas.G().DrawImagePointsI(picture, 40, 10, 60, 10, 40, 30));
  EXPECT_EQ(Hex(canvas.Pixel(42, 12)), Hex(0xFFFF0000));
  EXPECT_EQ(Hex(canvas.Pixel(50, 12)), Hex(0xFF00FF00));
  EXPECT_EQ(Hex(canvas.Pixel(50, 20)), Hex(0xFF000000));
}

TEST(WrapperEdges, MeasureCharacterRangesGivesOneRegionPerRangeInTextOrder) {
  MemoryDcCanvas canvas;
  Font font;
  ASSERT_TRUE(font.FromName("Tahoma", 12));
  StringFormat format;
  format.Create();
  // The ranges cover "abc" (start 0, length 3) and "def" (start 4, length 3).
  const CharacterRange ranges[] = {{0, 3}, {4, 3}};
  ASSERT_TRUE(format.SetMeasurableCharacterRanges(ranges));
  std::vector<Region> regions(1);
  regions[0].FromRect({0, 0, 1, 1});
  int live = LiveObjectCount();
  ASSERT_TRUE(canvas.G().MeasureCharacterRanges("abc def", font, {0, 0, 200, 40}, format, 2, regions));
  // The old region went, two new ones came.
  EXPECT_EQ(LiveObjectCount(), live + 1);
  ASSERT_EQ(regions.size(), 2u);
  RectF first = regions[0].GetBounds(canvas.G()), second = regions[1].GetBounds(canvas.G());
  EXPECT_GT(first.Width, 5);
  EXPECT_GT(second.Width, 5);
  // The second range's region starts at or after the first one's right edge, allowing one pixel of
  // slack.
  EXPECT_GE(second.X, first.X + first.Width - 1);

  std::vector<Region> wide;
  // An empty vector is grown to one region per range.
  EXPECT_TRUE(canvas.G().MeasureCharacterRangesW(L"abc def", font, {0, 0, 200, 40}, format, 2, wide));
  EXPECT_EQ(wide.size(), 2u);
}

TEST(WrapperEdges, AFailedMeasureCharacterRangesLeavesTheArrayAndNoRegionBehind) {
  MemoryDcCanvas canvas;
  Font font;
  ASSERT_TRUE(font.FromName("Tahoma", 12));
  StringFormat format;
  format.Create();
  const CharacterRange ranges[] = {{0, 1}};
  format.SetMeasurableCharacterRanges(ranges);
  std::vector<Region> regions(1);
  regions[0].FromRect({0, 0, 1, 1});
  void* held = regions[0].GetNativeHandle();
  int live = LiveObjectCount();

  struct Case {
    const char* name;
    int count;
    bool emptyFont;
    int status;
  };
  // Every case fails with status 2, and leaves the object count, the vector's size and the held
  // region's handle unchanged.
  for (const Case& c : {Case{"count 0", 0, false, 2}, Case{"count -1", -1, false, 2},
                        Case{"no font", 1, true, 2}}) {
    Font none;
    EXPECT_FALSE(canvas.G().MeasureCharacterRanges("a", c.emptyFont ? none : font, {0, 0, 50, 20}, format, c.count,
                                                   regions))
        << c.name;
    EXPECT_EQ(GdiplusLastStatus, c.status) << c.name;
    EXPECT_EQ(LiveObjectCount(), live) << c.name;
    ASSERT_EQ(regions.size(), 1u) << c.name;
    EXPECT_EQ(regions[0].GetNativeHandle(), held) << c.name;
  }
}

TEST(WrapperEdges, CountsGdiPlusWouldTrustAreRefusedWithoutACall) {
  GdiplusLastStatus = 0;
  // Surround colours: a capacity above the caller's array.
  PathGradientBrush radial;
  const PointF outline[] = {{0, 0}, {40, 0}, {20, 40}};
  radial.Create(outline);
  const Argb colours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  radial.SetSurroundColors(colours);
  Argb back[2] = {1, 1};
  int capacity = 3;
  // GDI+ would write `capacity` colours into a two-element array, so the wrapper refuses the call.
  // Both the array and the capacity stay untouched.
  EXPECT_FALSE(radial.GetSurroundColors(back, capacity));
  EXPECT_EQ(GdiplusLastStatus, 2);
  EXPECT_EQ(back[0], 1u);
  EXPECT_EQ(capacity, 3);

  // Path data with fewer types than points.
  GraphicsPath path;
  const std::uint8_t types[] = {0, 1};
  // Three points with only two types: the path is not created.
  EXPECT_FALSE(path.CreateFromData(outline, types));
  EXPECT_EQ(GdiplusLastStatus, 2);
  EXPECT_TRUE(path.Empty());

  // Blends and presets of unequal length, on either gradient.
  const float three[] = {0, 0.5f, 1}, two[] = {0, 1};
  LinearGradientBrush linear;
  linear.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
  GdiplusLastStatus = 0;
  EXPECT_FALSE(linear.SetBlend(three, two));
  EXPECT_EQ(GdiplusLastStatus, 2);
  // After the refusal, the linear gradient keeps its single default blend factor.
  EXPECT_EQ(linear.GetBlendCount(), 1);
  GdiplusLastStatus = 0;
  EXPECT_FALSE(radial.SetBlend(two, three));
  EXPECT_EQ(GdiplusLastStatus, 2);
  GdiplusLastStatus = 0;
  EXPECT_FALSE(radial.SetInterpolationColors(colours, two));
  EXPECT_EQ(GdiplusLastStatus, 2);
  EXPECT_EQ(radial.GetInterpolationColorCount(), 0);

  // Region data: a size above the buffer.
  Region rect;
  rect.FromRect({0, 0, 5, 5});
  // Reading back exactly GetDataSize bytes gives the region's own data. One byte more than that
  // buffer is then refused.
  std::vector<std::uint8_t> data = rect.GetData(static_cast<int>(rect.GetDataSize()));
  Region copy;
  GdiplusLastStatus = 0;
  EXPECT_FALSE(copy.FromRegionData(data, static_cast<int>(data.size()) + 1));
  EXPECT_EQ(GdiplusLastStatus, 2);
  EXPECT_TRUE(copy.Empty());
}

TEST(WrapperEdges, ObjectsYieldedIntoHeldObjectsReplaceThemWithoutLeaks) {
  int live = LiveObjectCount();
  {
    Pen pen, other;
    pen.Create(0xFF000000, 3);
    other.Create(0xFFFFFFFF, 1);
    EXPECT_TRUE(pen.Clone(other));
    EXPECT_EQ(other.GetWidth(), 3);
    EXPECT_TRUE(pen.Clone(pen));  // into itself: the copy replaces the original
    EXPECT_EQ(pen.GetWidth(), 3);

    SolidBrush brush, held;
    brush.Create(0xFF102030);
    held.Create(0xFF000000);
    EXPECT_TRUE(brush.Clone(held));
    EXPECT_EQ(held.GetColor(), 0xFF102030u);
    EXPECT_TRUE(pen.GetBrush(held));
    // The pen's fill is its own black, so it replaces the colour cloned in just before.
    EXPECT_EQ(held.GetColor(), 0xFF000000u);

    GraphicsPath path;
    path.Create();
    path.AddRectangle(0, 0, 5, 5);
    EXPECT_TRUE(path.Clone(path));
    EXPECT_EQ(path.GetPointCount(), 4);
    Region region;
    region.FromRect({0, 0, 5, 5});
    EXPECT_TRUE(region.Clone(region));
    // The count covers the pen, other, brush, held, path and region. Each clone or GetBrush
    // swapped a held object for a new one without raising the count.
    EXPECT_EQ(LiveObjectCount(), live + 6);
  }
  // Leaving the scope releases all six objects.
  EXPECT_EQ(LiveObjectCount(), live);
}

TEST(WrapperEdges, PenArraysAndUnitsReadBack) {
  Pen pen;
  pen.Create(0xFF000000, 2);
  std::vector<float> dashes = {5};
  // A solid pen has no dash pattern, so the count is 0 and the caller's vector is cleared.
  EXPECT_EQ(pen.GetDashPattern(dashes), 0);
  EXPECT_TRUE(dashes.empty());
  // SetUnit is not called here: Wine aborts the process in GdipSetPenUnit.
  Pen pixels;
  // The colour 0 has an alpha of 0, so the pen draws nothing. Creating it still succeeds and keeps
  // the pixel unit.
  ASSERT_TRUE(pixels.Create(0, 1, UnitPixel));  // alpha 0: invisible, not a failure
  EXPECT_EQ(pixels.GetUnit(), UnitPixel);
}

}  // namespace
