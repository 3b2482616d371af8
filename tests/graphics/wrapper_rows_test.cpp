// One row per wrapper operation of the drawing surface, paths, regions, pens and brushes:
// make the receiver, call, read the effect back through a getter, GDI+'s answer or pixels.
// The whole table runs in one test and names every failing row.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/font_family.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/region.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "tests/graphics/memory_dc_canvas.h"

using namespace graphics;
using graphics_tests::MemoryDcCanvas;
using graphics_tests::MetafilePlayback;
using graphics_tests::PlayMetafileRecord;
using graphics_tests::Matrix;
using graphics_tests::Near;

namespace {

using Elements = std::array<float, 6>;
// Identity matrix elements, in the order Elements() returns them; the reset rows compare a
// transform read back after ResetTransform against this array.
constexpr Elements kIdentity = {1, 0, 0, 1, 0, 0};
// Status the rows expect where Wine answers that an operation is not implemented; these rows check
// that the receiver comes out unchanged.
constexpr int kNotImplemented = 6;

// One entry of the table: a name used only in the failure report, and a check run once by the test
// loop.
struct Row {
  // Printed at the start of each failure line and in the "reached no GDI+ call" and "leaks" lines,
  // so it names the wrapper operation under test.
  std::string name;
  // Returns true when the row passes. It runs with GdiplusLastStatus preset to -1, so it must make
  // at least one wrapper call that sets the status, or the loop reports it.
  std::function<bool()> check;
};

// Rows never run: these exports abort the process under Wine.
const char* const kSkipped[] = {
    "Pen.SetUnit",
    "Graphics.EnumerateMetafileDestPoints",
    "Graphics.EnumerateMetafileDestPointsI",
    "Graphics.EnumerateMetafileSrcRectDestPoint",
    "Graphics.EnumerateMetafileSrcRectDestPointI",
    "Graphics.EnumerateMetafileSrcRectDestPointsI",
};

// What a row saw, for its failure message.
std::string note;
// Records the values a check saw into `note` and passes `ok` through unchanged. For example,
// Saw(false, 3, 5) leaves note as "3 5 " and returns false. Every value goes through
// std::to_string, so only arithmetic types can be passed.
template <class... T>
bool Saw(bool ok, T... values) {
  // The note is cleared first so that only the latest Saw call shows up in a failure line; a later
  // Saw replaces any note that DrawsAt wrote earlier.
  note.clear();
  ((note += std::to_string(values) + " "), ...);
  return ok;
}

// GdiplusLastStatus holds the status left by the latest wrapper call. Rows use this to check calls
// that return a value instead of a success flag, and to check refusals by their code.
bool Status(int expected) { return GdiplusLastStatus == expected; }
// Absolute difference within `tolerance`, 0.01 by default. This absorbs float rounding in
// transformed points and bounds; a row with an exact answer, such as GetWidth, compares with ==
// instead.
bool Close(float a, float b, float tolerance = 0.01f) { return std::fabs(a - b) <= tolerance; }
// Rectangles match when all four fields are within Close's tolerance. This lets bounds that come
// back through float arithmetic, such as scaled or intersected clips, compare equal to the exact
// values written in the rows.
bool Same(const RectF& a, const RectF& b) {
  return Close(a.X, b.X) && Close(a.Y, b.Y) && Close(a.Width, b.Width) && Close(a.Height, b.Height);
}
bool Same(const RectI& a, const RectI& b) {
  return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Clears the canvas, draws, and tells whether the call succeeded and changed pixels.
bool Draws(MemoryDcCanvas& canvas, const std::function<bool()>& draw) {
  // Clearing first means Painted() counts only what this draw produced, not what earlier rows left
  // on the shared canvas.
  canvas.Whiten();
  // The draw runs before Painted() is counted, and the && stops on a failed call. A call that
  // fails yet paints still fails the row, and so does one that succeeds without painting.
  return draw() && canvas.Painted() > 0;
}

// The alpha byte is masked off, so a pixel counts as white whatever its alpha. For example,
// 0x00FFFFFF and 0xFFFFFFFF are both white.
bool IsWhite(std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

// Clears the canvas and draws; then every `lit` point must have a painted pixel within one
// pixel of it, and every `clear` point (placed where only wrong arguments would draw) must
// still be white. The first point that fails goes into the row's note.
bool DrawsAt(MemoryDcCanvas& canvas, const std::function<bool()>& draw, std::initializer_list<PointF> lit,
             std::initializer_list<PointF> clear = {}) {
  // Each DrawsAt call starts from white, so a clear point only sees this draw. Rows that call
  // DrawsAt twice in a row get two separate canvases.
  canvas.Whiten();
  // A failed draw returns without writing a note; the failure line then shows only the status the
  // call left behind.
  if (!draw()) return false;
  // Lit points are checked before clear points, so the note names the first missing stroke before
  // any stray paint.
  for (PointF p : lit) {
    // Points are rounded to the nearest pixel. For example, (22.5, 6.5) rounds to (23, 7), since
    // std::lround rounds halves away from zero; the 3 x 3 search below then covers (22..24, 6..8).
    int x = static_cast<int>(std::lround(p.X)), y = static_cast<int>(std::lround(p.Y));
    // The search stops at the first painted neighbour. Contains() guards the edges, so a lit point
    // on the canvas border only looks at its neighbours inside the canvas.
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      for (int dx = -1; dx <= 1 && !found; ++dx)
        found = canvas.Contains(x + dx, y + dy) && !IsWhite(canvas.Pixel(x + dx, y + dy));
    if (!found) {
      note = "nothing at " + std::to_string(x) + "," + std::to_string(y);
      return false;
    }
  }
  // Clear points get no one-pixel slack: the exact pixel must be white. The shape constants place
  // these points at least 3 pixels from the right stroke, which leaves room for pen width and
  // anti-aliasing.
  for (PointF p : clear) {
    int x = static_cast<int>(std::lround(p.X)), y = static_cast<int>(std::lround(p.Y));
    // A clear point off the canvas fails as well: Contains() returning false is reported as
    // "painted at", so every clear point must lie inside the canvas.
    if (!canvas.Contains(x, y) || !IsWhite(canvas.Pixel(x, y))) {
      note = "painted at " + std::to_string(x) + "," + std::to_string(y);
      return false;
    }
  }
  return true;
}

// Whether any pixel of the box (right and bottom edges excluded) is painted.
bool AnyPainted(MemoryDcCanvas& canvas, int left, int top, int right, int bottom) {
  // Rows run from top up to bottom - 1 and columns from left up to right - 1. For example,
  // AnyPainted(c, 3, 16, 16, 31) scans columns 3..15 and rows 16..30. There is no Contains()
  // check, so callers keep the box on the canvas.
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (!IsWhite(canvas.Pixel(x, y))) return true;
  return false;
}

// Records a fresh metafile, runs `enumerate` on it with a playback, and checks the canvas as
// DrawsAt does; the playback must have seen the fill among its records.
bool Enumerates(MemoryDcCanvas& canvas,
                const std::function<bool(MetafileHandle&, graphics_tests::MetafilePlayback&)>& enumerate,
                std::initializer_list<PointF> lit, std::initializer_list<PointF> clear) {
  // A new recording for each call, so every Enumerate row plays the same square-in-a-frame
  // picture, described above the first of those rows.
  graphics_tests::RecordedMetafile metafile;
  // Without a recorded metafile there is nothing to enumerate. The row fails with note "-1 ",
  // which tells this case apart from a playback that saw no records.
  if (metafile.Handle().Empty()) return Saw(false, -1);
  graphics_tests::MetafilePlayback play;
  // The playback gets the raw metafile handle, which PlayMetafileRecord uses to play each record
  // it is given; `types` fills up with the record types the callback saw.
  play.metafile = metafile.Handle().GetNativeHandle();
  constexpr int kFillRects = 0x400A;  // EmfPlusRecordTypeFillRects
  // The pixel checks come first: if DrawsAt fails, its note stays. Only when the pixels pass does
  // Saw replace the note with the record count and decide on whether a fill-rects record came
  // through the callback.
  return DrawsAt(canvas, [&] { return enumerate(metafile.Handle(), play); }, lit, clear) &&
         Saw(std::find(play.types.begin(), play.types.end(), kFillRects) != play.types.end(),
             static_cast<int>(play.types.size()));
}

// Opaque black pen, 2 units wide by default. Rows that need a 1-pixel outline, as in
// DrawRectangleI, or a wide stroke, as in Widen, pass their own width.
Pen BlackPen(float width = 2) {
  Pen pen;
  pen.Create(0xFF000000, width);
  return pen;
}

// Opaque red by default. The fill rows compare pixels against 0xFFFF0000, so a different default
// colour would fail them.
SolidBrush Solid(Argb colour = 0xFFFF0000) {
  SolidBrush brush;
  brush.Create(colour);
  return brush;
}

// A 4 x 4 picture of one colour.
Bitmap Picture(Argb colour) {
  // 32-bit ARGB, 4 x 4. DrawImageI therefore expects exactly 16 painted pixels, and the scaled
  // image rows work from this 4-pixel side.
  Bitmap bitmap;
  bitmap.Create(4, 4, Format32bppArgb);
  Graphics g;
  // A Graphics on the bitmap itself. Clear fills all 16 pixels before the Graphics goes out of
  // scope and the bitmap is returned.
  g.FromImage(bitmap);
  g.Clear(colour);
  return bitmap;
}

// An empty path created through the wrapper. Most path rows start from this and then add figures,
// so point counts start at 0, as GetPointCount checks.
GraphicsPath Path() {
  GraphicsPath path;
  path.Create();
  return path;
}

// A one-rectangle path: 4 points with bounds (x, y, w, h). The Clone, AddPath, Outline and Warp
// rows check their counts and bounds against these.
GraphicsPath RectPath(float x, float y, float w, float h) {
  GraphicsPath path = Path();
  path.AddRectangle(x, y, w, h);
  return path;
}

// A region that is exactly the given rectangle. The Region rows rely on this to compute expected
// bounds, scans and hit tests by hand.
Region RectRegion(float x, float y, float w, float h) {
  Region region;
  region.FromRect({x, y, w, h});
  return region;
}

// Maps one point through the Graphics' current transform, with the same space arguments as the
// TransformPoints row. The transform rows use it to test an operation by where a known point
// lands.
PointF Through(Graphics& g, PointF point) {
  g.TransformPoints(2, 0, std::span<PointF>(&point, 1));
  return point;
}

// Three corners used as polyline, polygon, path and gradient input. Its bounds, x 5..40 and y
// 5..40, give the {5, 5, 35, 35} the path gradient rectangle rows expect.
const PointF kTriangle[] = {{5, 5}, {40, 8}, {20, 40}};
const PointI kTriangleI[] = {{5, 5}, {40, 8}, {20, 40}};
// Four points make one cubic Bezier: start (5, 5), control points (20, 40) and (40, 5), end (50,
// 40). As a curve through points they give the counts in the AddCurve rows.
const PointF kFour[] = {{5, 5}, {20, 40}, {40, 5}, {50, 40}};
const PointI kFourI[] = {{5, 5}, {20, 40}, {40, 5}, {50, 40}};
// Two 10 x 10 squares that do not touch. Filled, they cover 200 pixels; as a path, they give 8
// points with bounds {2, 2, 28, 28}.
const RectF kRects[] = {{2, 2, 10, 10}, {20, 20, 10, 10}};
const RectI kRectsI[] = {{2, 2, 10, 10}, {20, 20, 10, 10}};

// Shapes for the curve and fill rows, with points worked out by hand from Wine's cardinal
// splines (each control point 0.3 x tension x the neighbours' difference from its point; the
// default tension is 1). A cleared point lies at least 3 pixels from the right curve.
const PointF kVee[] = {{4, 4}, {32, 60}, {60, 4}};
const PointI kVeeI[] = {{4, 4}, {32, 60}, {60, 4}};
// Midpoints of the two straight chords: (4, 4)-(32, 60) gives (18, 32), and (32, 60)-(60, 4) gives
// (46, 32).
constexpr PointF kVeeChordMids[] = {{18, 32}, {46, 32}};      // tension 0
constexpr PointF kVeeDefaultMids[] = {{14.7f, 38.4f}, {49.3f, 38.4f}};
constexpr PointF kVeeTension2Mids[] = {{11.8f, 44.8f}, {52.2f, 44.8f}};
// Alternating points for the DrawCurve3 rows; at tension 0 its segments are straight with
// midpoints (12, 32), (30, 32) and (50, 32).
const PointF kZigzag[] = {{4, 4}, {20, 60}, {40, 4}, {60, 60}};
const PointI kZigzagI[] = {{4, 4}, {20, 60}, {40, 4}, {60, 60}};
const PointF kWide[] = {{16, 16}, {48, 18}, {30, 48}};
const PointI kWideI[] = {{16, 16}, {48, 18}, {30, 48}};
// Edge midpoints of the triangle: (16, 16)-(48, 18) gives (32, 17), (48, 18)-(30, 48) gives (39,
// 33), and (30, 48)-(16, 16) gives (23, 32).
constexpr PointF kWideEdgeMids[] = {{32, 17}, {39, 33}, {23, 32}};  // tension 0: the triangle
constexpr PointF kWideDefaultMids[] = {{32.4f, 10}, {44.2f, 36.8f}, {17.4f, 35.1f}};
constexpr PointF kWideHalfMids[] = {{32.2f, 13.5f}, {41.6f, 34.9f}, {20.2f, 33.6f}};
// A five-pointed star drawn in one stroke: its inner pentagon (round the centre) is filled
// only in winding mode; its tips in both.
const PointF kStar[] = {{32, 4}, {48, 55}, {5, 23}, {59, 23}, {16, 55}};
const PointI kStarI[] = {{32, 4}, {48, 55}, {5, 23}, {59, 23}, {16, 55}};
// The centre (32, 32) sits in the inner pentagon, (32, 14) in the top tip below its apex (32, 4),
// and (10, 10) is outside the star altogether.
constexpr PointF kStarCentre{32, 32}, kStarTip{32, 14}, kStarOutside{10, 10};

// All rows here share the canvas's one Graphics. A row that changes a transform, clip, mode or
// scale puts it back before returning, so later rows and the pixel checks start from the defaults.
std::vector<Row> GraphicsRows(MemoryDcCanvas& c) {
  // Every lambda captures `g` and `c` by reference, so they act on the canvas that lives in the
  // test body, not on copies.
  Graphics& g = c.G();
  return {
      {"Graphics.Flush", [&] {
         // The row sets the status to 77 itself. Flush must leave it there: 77 after both calls
         // means neither wrote a status, and since it is not -1 the loop does not count the row as
         // untouched.
         GdiplusLastStatus = 77;
         g.Flush();
         g.Flush(1);
         return Status(77);
       }},
      {"Graphics.FromHWND", [&] {
         // A throwaway 20 x 20 popup of the system "STATIC" class gives FromHWND a real window to
         // attach to.
         HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
         Graphics plain, icm;
         // Both overloads are tried, plain and with the second argument true. GetDpiX on the first
         // confirms it holds a live Graphics.
         bool ok = plain.FromHWND(window) && icm.FromHWND(window, true) && plain.GetDpiX() > 0;
         // Both Graphics are deleted before DestroyWindow so that none outlives its window; the
         // loop's LiveObjectCount check would also report them.
         plain.Delete();
         icm.Delete();
         DestroyWindow(window);
         return ok;
       }},
      {"Graphics.GetHDC/ReleaseHDC", [&] {
         // Starting from white makes the single pixel written through GDI the only colour that can
         // be seen.
         c.Whiten();
         HDC dc = g.GetHDC();
         if (!dc) return false;
         // RGB(0, 0, 255) is a COLORREF, which puts blue in the third byte. The canvas reads ARGB,
         // where blue is the low byte, hence the check for 0x0000FF.
         SetPixelV(dc, 3, 4, RGB(0, 0, 255));
         // The pixel is read only after ReleaseHDC, once the GDI drawing is handed back to the
         // surface. The alpha byte is masked off because GDI leaves it unspecified.
         return g.ReleaseHDC(dc) && (c.Pixel(3, 4) & 0xFFFFFF) == 0x0000FF;
       }},
      {"Graphics.Get/SetRenderingOrigin", [&] {
         // The outputs start at 0, so a getter that writes nothing fails the comparison with (3,
         // 4).
         int x = 0, y = 0;
         return g.SetRenderingOrigin(3, 4) && g.GetRenderingOrigin(x, y) && x == 3 && y == 4;
       }},
      {"Graphics.Get/SetCompositingMode", [&] {
         // Mode 1 is set, read back, and then 0 is restored. Later drawing rows depend on the
         // default compositing.
         bool ok = g.SetCompositingMode(1) && g.GetCompositingMode() == 1;
         g.SetCompositingMode(0);
         return ok;
       }},
      {"Graphics.GetCompositingQuality", [&] {
         // The value is read back and not restored; no later row depends on compositing quality.
         return g.SetCompositingQuality(CompositingQualityHighSpeed) &&
                g.GetCompositingQuality() == CompositingQualityHighSpeed;
       }},
      {"Graphics.Get/SetTextRenderingHint", [&] { return g.SetTextRenderingHint(4) && g.GetTextRenderingHint() == 4; }},
      {"Graphics.Get/SetTextContrast", [&] { return g.SetTextContrast(5) && g.GetTextContrast() == 5; }},
      {"Graphics.GetInterpolationMode", [&] {
         return g.SetInterpolationMode(InterpolationModeNearestNeighbor) &&
                g.GetInterpolationMode() == InterpolationModeNearestNeighbor;
       }},
      {"Graphics.GetSmoothingMode", [&] {
         // Anti-aliasing is switched back off afterwards. Exact pixel counts such as 25 or 36 in
         // the fill rows hold only without it.
         bool ok = g.SetSmoothingMode(SmoothingModeAntiAlias) && g.GetSmoothingMode() == SmoothingModeAntiAlias;
         g.SetSmoothingMode(SmoothingModeNone);
         return ok;
       }},
      {"Graphics.GetPixelOffsetMode", [&] {
         // The default is restored because a half-pixel offset would shift the filled rectangles
         // that the pixel-count rows measure.
         bool ok = g.SetPixelOffsetMode(PixelOffsetModeHalf) && g.GetPixelOffsetMode() == PixelOffsetModeHalf;
         g.SetPixelOffsetMode(PixelOffsetModeDefault);
         return ok;
       }},
      {"Graphics.SetTransform/GetTransform", [&] {
         // Scale 2 with translation (5, 6), written into the graphics and read into a separate
         // matrix. Near compares all six elements.
         Matrix m(2, 0, 0, 2, 5, 6), out;
         bool ok = g.SetTransform(m.Handle()) && g.GetTransform(out.Handle()) && Near(out.Elements(), m.Elements());
         g.ResetTransform();
         return ok;
       }},
      {"Graphics.ResetTransform", [&] {
         Matrix out;
         // A translation is set first, so a ResetTransform that did nothing would leave dx and dy
         // at 5 and show up against kIdentity.
         g.TranslateTransform(5, 5);
         return g.ResetTransform() && g.GetTransform(out.Handle()) && Near(out.Elements(), kIdentity);
       }},
      {"Graphics.MultiplyTransform", [&] {
         // A pure translation, so either order argument gives the same result on the identity: (1,
         // 1) lands on (1 + 7, 1 + 8) = (8, 9).
         Matrix m(1, 0, 0, 1, 7, 8);
         bool ok = g.MultiplyTransform(m.Handle(), 1);
         // The point is mapped before the reset; after ResetTransform it would come back as (1,
         // 1).
         PointF p = Through(g, {1, 1});
         g.ResetTransform();
         return ok && Close(p.X, 8) && Close(p.Y, 9);
       }},
      {"Graphics.TranslateTransform", [&] {
         // (0, 0) moved by (3, 4) lands on (3, 4); the transform is reset before the comparison so
         // a failed check still leaves the identity behind.
         bool ok = g.TranslateTransform(3, 4);
         PointF p = Through(g, {0, 0});
         g.ResetTransform();
         return ok && Close(p.X, 3) && Close(p.Y, 4);
       }},
      {"Graphics.ScaleTransform", [&] {
         // (1, 1) scaled by (2, 3) lands on (2, 3).
         bool ok = g.ScaleTransform(2, 3);
         PointF p = Through(g, {1, 1});
         g.ResetTransform();
         return ok && Close(p.X, 2) && Close(p.Y, 3);
       }},
      {"Graphics.RotateTransform", [&] {
         // In y-down coordinates a 90-degree turn maps (1, 0) to (cos 90, sin 90) = (0, 1); Close
         // absorbs the tiny cosine left by float arithmetic.
         bool ok = g.RotateTransform(90);
         PointF p = Through(g, {1, 0});
         g.ResetTransform();
         return ok && Close(p.X, 0) && Close(p.Y, 1);
       }},
      {"Graphics.ScaleTransformAt", [&] {
         // Scaling by 2 about (10, 10) doubles the offset from that point: (11, 10) is 1 to the
         // right, so it lands 2 to the right at (12, 10).
         bool ok = g.ScaleTransformAt(2, 2, {10, 10});
         PointF p = Through(g, {11, 10});
         g.ResetTransform();
         return ok && Close(p.X, 12) && Close(p.Y, 10);
       }},
      {"Graphics.RotateTransformAt", [&] {
         // Turning (11, 10) by 90 degrees about (10, 10) turns the offset (1, 0) into (0, 1), so
         // the point lands on (10, 11).
         bool ok = g.RotateTransformAt(90, {10, 10});
         PointF p = Through(g, {11, 10});
         g.ResetTransform();
         return ok && Close(p.X, 10) && Close(p.Y, 11);
       }},
      {"Graphics.Get/SetPageUnit", [&] {
         // The unit goes back to pixels afterwards, because every pixel check in the later rows
         // assumes one unit per pixel.
         bool ok = g.SetPageUnit(UnitPoint) && g.GetPageUnit() == UnitPoint;
         g.SetPageUnit(UnitPixel);
         return ok;
       }},
      {"Graphics.Get/SetPageScale", [&] {
         // Scale 1 is restored for the same reason: a page scale of 2 would double every later
         // shape.
         bool ok = g.SetPageScale(2) && Close(g.GetPageScale(), 2);
         g.SetPageScale(1);
         return ok;
       }},
      {"Graphics.GetDpiX/GetDpiY", [&] { return g.GetDpiX() > 0 && g.GetDpiY() > 0; }},
      {"Graphics.TransformPoints", [&] {
         // Both points move by (3, 4): (1, 1) becomes (4, 5) and (2, 2) becomes (5, 6). The row
         // checks the first x and the second y.
         g.TranslateTransform(3, 4);
         PointF points[] = {{1, 1}, {2, 2}};
         bool ok = g.TransformPoints(2, 0, points);
         g.ResetTransform();
         return ok && Close(points[0].X, 4) && Close(points[1].Y, 6);
       }},
      {"Graphics.TransformPointsI", [&] {
         g.TranslateTransform(3, 4);
         PointI points[] = {{1, 1}, {2, 2}};
         // The integer variant must give the same whole-number results, 4 and 6, with no
         // tolerance.
         bool ok = g.TransformPointsI(2, 0, points);
         g.ResetTransform();
         return ok && points[0].X == 4 && points[1].Y == 6;
       }},
      // A 32-bit surface shows every colour as it is; Wine passes every colour through unchanged
      // (even for indexed surfaces), so only the value's way in and out can be seen here.
      {"Graphics.GetNearestColor", [&] {
         Argb colour = 0xFF123456;
         // Asked of the live surface, the colour must come back as it went in.
         Argb nearest = g.GetNearestColor(colour);
         // A Graphics that was never created, used to see the wrapper's refusal.
         Graphics none;
         Argb refused = 0xFF654321;
         // Its answer is ignored. The row checks that the status is 2 and that `refused` keeps its
         // value.
         none.GetNearestColor(refused);
         return Saw(nearest == 0xFF123456 && colour == 0xFF123456, nearest, colour) && Status(2) &&
                refused == 0xFF654321;
       }},
      {"Graphics.DrawLineI", [&] {
         // A horizontal line at y 10 from x 2 to 50; (20, 10) lies on it. Alpha is not masked
         // here, so the pixel must differ from opaque white.
         Pen pen = BlackPen();
         return Draws(c, [&] { return g.DrawLineI(pen, 2, 10, 50, 10); }) && c.Pixel(20, 10) != 0xFFFFFFFF;
       }},
      // The open triangle: two edges, no closing one, nothing inside.
      {"Graphics.DrawLines", [&] {
         // The lit points are the midpoints of the two drawn edges, (5, 5)-(40, 8) and (40,
         // 8)-(20, 40). The clear points are the midpoint of the missing edge (20, 40)-(5, 5) and
         // a point inside.
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawLines(p, kTriangle); }, {{22.5f, 6.5f}, {30, 24}}, {{12.5f, 22.5f}, {22, 17}});
       }},
      {"Graphics.DrawLinesI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawLinesI(p, kTriangleI); }, {{22.5f, 6.5f}, {30, 24}},
                        {{12.5f, 22.5f}, {22, 17}});
       }},
      // The lower half of a 50 x 30 ellipse centred on (30, 20): 0 to 180 degrees runs clockwise.
      {"Graphics.DrawArc", [&] {
         Pen p = BlackPen();
         // The ellipse has radii 25 and 15, so its bottom, right and left extremes are (30, 35),
         // (55, 20) and (5, 20). The top (30, 5) and the centre must stay white.
         return DrawsAt(c, [&] { return g.DrawArc(p, 5, 5, 50, 30, 0, 180); }, {{30, 35}, {55, 20}, {5, 20}},
                        {{30, 5}, {30, 20}});
       }},
      {"Graphics.DrawArcI", [&] {
         Pen p = BlackPen();
         // The integer variant must draw the same half-ellipse, so it uses the same lit and clear
         // points.
         return DrawsAt(c, [&] { return g.DrawArcI(p, 5, 5, 50, 30, 0, 180); }, {{30, 35}, {55, 20}, {5, 20}},
                        {{30, 5}, {30, 20}});
       }},
      // From (5, 5) to (50, 40) pulled towards (20, 40) and (40, 5): the curve passes (17, 20.3) and
      // (29.4, 22.5) (t = 1/4 and 1/2) and touches neither control point.
      {"Graphics.DrawBezier", [&] {
         // At t = 1/4 the weights are 27/64, 27/64, 9/64 and 1/64. That gives x = (135 + 540 + 360
         // + 50) / 64, about 17.0, and y = (135 + 1080 + 45 + 40) / 64, about 20.3.
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawBezier(p, 5, 5, 20, 40, 40, 5, 50, 40); },
                        {{5, 5}, {17, 20.3f}, {29.4f, 22.5f}, {50, 40}}, {{20, 40}, {40, 5}});
       }},
      {"Graphics.DrawBezierI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawBezierI(p, 5, 5, 20, 40, 40, 5, 50, 40); },
                        {{5, 5}, {17, 20.3f}, {29.4f, 22.5f}, {50, 40}}, {{20, 40}, {40, 5}});
       }},
      {"Graphics.DrawBeziers", [&] {
         Pen p = BlackPen();
         // Four points make one Bezier segment, so DrawBeziers must draw the same curve as
         // DrawBezier and is checked against the same points.
         return DrawsAt(c, [&] { return g.DrawBeziers(p, kFour); }, {{5, 5}, {17, 20.3f}, {29.4f, 22.5f}, {50, 40}},
                        {{20, 40}, {40, 5}});
       }},
      {"Graphics.DrawBeziersI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawBeziersI(p, kFourI); }, {{5, 5}, {17, 20.3f}, {29.4f, 22.5f}, {50, 40}},
                        {{20, 40}, {40, 5}});
       }},
      {"Graphics.DrawRectangleI", [&] {
         // A 1-pixel pen round the square from (10, 10) to (30, 30). (20, 10) is on the top edge
         // and (20, 20) is the centre, which an outline leaves white.
         Pen p = BlackPen(1);
         return Draws(c, [&] { return g.DrawRectangleI(p, 10, 10, 20, 20); }) && c.Pixel(20, 10) != 0xFFFFFFFF &&
                c.Pixel(20, 20) == 0xFFFFFFFF;
       }},
      {"Graphics.DrawRectangles", [&] {
         // The lit points are on the edges of both squares: the top and left of the first, the
         // bottom and right of the second. Both centres and the gap at (16, 16) must stay white.
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawRectangles(p, kRects); }, {{7, 2}, {2, 7}, {25, 30}, {30, 25}},
                        {{7, 7}, {25, 25}, {16, 16}});
       }},
      {"Graphics.DrawRectanglesI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawRectanglesI(p, kRectsI); }, {{7, 2}, {2, 7}, {25, 30}, {30, 25}},
                        {{7, 7}, {25, 25}, {16, 16}});
       }},
      // 40 wide, 30 high, centred on (25, 20).
      {"Graphics.DrawEllipse", [&] {
         // The lit points are the right, bottom, left and top extremes of the 40 x 30 ellipse;
         // (25, 45) is below it and (25, 20) is its unpainted centre.
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawEllipse(p, 5, 5, 40, 30); }, {{45, 20}, {25, 35}, {5, 20}, {25, 5}},
                        {{25, 20}, {25, 45}});
       }},
      {"Graphics.DrawEllipseI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawEllipseI(p, 5, 5, 40, 30); }, {{45, 20}, {25, 35}, {5, 20}, {25, 5}},
                        {{25, 20}, {25, 45}});
       }},
      // The lower right quarter of the circle round (25, 25): both radii and the arc between.
      {"Graphics.DrawPie", [&] {
         // The radius at 0 degrees passes (35, 25) and the one at 90 degrees passes (25, 35). The
         // arc at 45 degrees is at 25 + 20 cos 45, about 39.1, on both axes.
         Pen p = BlackPen();
         // The clear points are where other angles would draw: the top and left of the circle,
         // (15, 25) on a 180-degree radius, and (32, 32) inside the wedge, which only a fill would
         // paint.
         return DrawsAt(c, [&] { return g.DrawPie(p, 5, 5, 40, 40, 0, 90); }, {{35, 25}, {25, 35}, {39.1f, 39.1f}},
                        {{25, 5}, {5, 25}, {15, 25}, {32, 32}});
       }},
      {"Graphics.DrawPieI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawPieI(p, 5, 5, 40, 40, 0, 90); }, {{35, 25}, {25, 35}, {39.1f, 39.1f}},
                        {{25, 5}, {5, 25}, {15, 25}, {32, 32}});
       }},
      // The triangle with its closing edge.
      {"Graphics.DrawPolygon", [&] {
         Pen p = BlackPen();
         // Unlike DrawLines, the closing edge's midpoint (12.5, 22.5) must now be lit, while the
         // inside point (22, 17) stays clear.
         return DrawsAt(c, [&] { return g.DrawPolygon(p, kTriangle); }, {{22.5f, 6.5f}, {30, 24}, {12.5f, 22.5f}},
                        {{22, 17}});
       }},
      {"Graphics.DrawPolygonI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawPolygonI(p, kTriangleI); }, {{22.5f, 6.5f}, {30, 24}, {12.5f, 22.5f}},
                        {{22, 17}});
       }},
      // A curve through the three points of a V bends outside its chords; tension 0 draws the chords.
      {"Graphics.DrawCurve", [&] {
         Pen p = BlackPen();
         // The apex kVee[1] is on every curve. The curve must pass the bowed midpoints and avoid
         // the chords, which the default tension does not reach.
         return DrawsAt(c, [&] { return g.DrawCurve(p, kVee); },
                        {kVee[1], kVeeDefaultMids[0], kVeeDefaultMids[1]}, {kVeeChordMids[0], kVeeChordMids[1]});
       }},
      {"Graphics.DrawCurveI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawCurveI(p, kVeeI); },
                        {kVee[1], kVeeDefaultMids[0], kVeeDefaultMids[1]}, {kVeeChordMids[0], kVeeChordMids[1]});
       }},
      {"Graphics.DrawCurve2", [&] {
         Pen p = BlackPen();
         // At tension 0 the segments are the chords themselves: the chord midpoints are lit and
         // the bowed default midpoints must stay clear.
         return DrawsAt(c, [&] { return g.DrawCurve2(p, kVee, 0); }, {kVeeChordMids[0], kVeeChordMids[1]},
                        {kVeeDefaultMids[0], kVeeDefaultMids[1]});
       }},
      {"Graphics.DrawCurve2I", [&] {
         Pen p = BlackPen();
         // Tension 2 bows further than the default, out to kVeeTension2Mids. Both the default
         // midpoints and a chord midpoint must then stay clear.
         return DrawsAt(c, [&] { return g.DrawCurve2I(p, kVeeI, 2); }, {kVeeTension2Mids[0], kVeeTension2Mids[1]},
                        {kVeeDefaultMids[0], kVeeDefaultMids[1], kVeeChordMids[0]});
       }},
      // Straight (tension 0) segments of a zigzag, from the point at the offset on: the first
      // segment is left out; with one segment from point 2 only the last is drawn.
      {"Graphics.DrawCurve3", [&] {
         // Offset 1 and 2 segments draw (20, 60)-(40, 4) and (40, 4)-(60, 60), with midpoints (30,
         // 32) and (50, 32). The skipped first segment's midpoint (12, 32) and its start (4, 4)
         // stay clear.
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawCurve3(p, kZigzag, 1, 2, 0); }, {{30, 32}, {50, 32}}, {{12, 32}, {4, 4}});
       }},
      {"Graphics.DrawCurve3I", [&] {
         Pen p = BlackPen();
         // Offset 2 with a single segment draws only (40, 4)-(60, 60); the two earlier segments'
         // midpoints stay clear.
         return DrawsAt(c, [&] { return g.DrawCurve3I(p, kZigzagI, 2, 1, 0); }, {{50, 32}}, {{30, 32}, {12, 32}});
       }},
      // A closed curve through a triangle's corners bows out of its edges, less so at tension 0.5,
      // not at all at 0.
      {"Graphics.DrawClosedCurve", [&] {
         Pen p = BlackPen();
         // At the default tension each edge bows out to the kWideDefaultMids points. The straight
         // edge midpoints must stay white, which only a curve that leaves them by at least 3
         // pixels allows.
         return DrawsAt(c, [&] { return g.DrawClosedCurve(p, kWide); },
                        {kWideDefaultMids[0], kWideDefaultMids[1], kWideDefaultMids[2]},
                        {kWideEdgeMids[0], kWideEdgeMids[1], kWideEdgeMids[2]});
       }},
      {"Graphics.DrawClosedCurveI", [&] {
         Pen p = BlackPen();
         return DrawsAt(c, [&] { return g.DrawClosedCurveI(p, kWideI); },
                        {kWideDefaultMids[0], kWideDefaultMids[1], kWideDefaultMids[2]},
                        {kWideEdgeMids[0], kWideEdgeMids[1], kWideEdgeMids[2]});
       }},
      {"Graphics.DrawClosedCurve2", [&] {
         Pen p = BlackPen();
         // At tension 0 the closed curve is the triangle itself: edge midpoints are lit, bowed
         // midpoints clear.
         return DrawsAt(c, [&] { return g.DrawClosedCurve2(p, kWide, 0); },
                        {kWideEdgeMids[0], kWideEdgeMids[1], kWideEdgeMids[2]},
                        {kWideDefaultMids[0], kWideDefaultMids[1]});
       }},
      {"Graphics.DrawClosedCurve2I", [&] {
         Pen p = BlackPen();
         // Tension 0.5 falls between the two: the half-tension midpoints are lit, while one
         // straight edge midpoint and one full-tension midpoint stay clear.
         return DrawsAt(c, [&] { return g.DrawClosedCurve2I(p, kWideI, 0.5f); },
                        {kWideHalfMids[0], kWideHalfMids[1], kWideHalfMids[2]},
                        {kWideEdgeMids[0], kWideDefaultMids[0]});
       }},
      {"Graphics.FillRectangleRect", [&] {
         // A 5 x 5 fill from (10, 10) covers x 10..14. (12, 12) is red, (16, 12) is past the right
         // edge, and the count is 5 x 5 = 25.
         SolidBrush b = Solid();
         return Draws(c, [&] { return g.FillRectangleRect(b, {10, 10, 5, 5}); }) && c.Pixel(12, 12) == 0xFFFF0000 &&
                c.Pixel(16, 12) == 0xFFFFFFFF && c.Painted() == 25;
       }},
      {"Graphics.FillRectangleI", [&] {
         SolidBrush b = Solid();
         return Draws(c, [&] { return g.FillRectangleI(b, 10, 10, 5, 5); }) && c.Painted() == 25;
       }},
      {"Graphics.FillRectangles", [&] {
         // Two 10 x 10 squares that do not overlap, so 2 x 100 = 200 pixels.
         SolidBrush b = Solid();
         return Draws(c, [&] { return g.FillRectangles(b, kRects); }) && c.Painted() == 200;
       }},
      {"Graphics.FillRectanglesI", [&] {
         SolidBrush b = Solid();
         return Draws(c, [&] { return g.FillRectanglesI(b, kRectsI); }) && c.Painted() == 200;
       }},
      {"Graphics.FillPolygon", [&] {
         SolidBrush b = Solid();
         // Under the winding rule the inner pentagon is filled, so both the centre and a tip are
         // painted, and nothing outside the star.
         return DrawsAt(c, [&] { return g.FillPolygon(b, kStar, FillModeWinding); }, {kStarCentre, kStarTip},
                        {kStarOutside});
       }},
      {"Graphics.FillPolygonI", [&] {
         SolidBrush b = Solid();
         // With no fill mode given, the centre must stay white while the tip is filled: the
         // default behaves as the non-winding rule.
         return DrawsAt(c, [&] { return g.FillPolygonI(b, kStarI); }, {kStarTip}, {kStarCentre, kStarOutside});
       }},
      {"Graphics.FillEllipse", [&] {
         SolidBrush b = Solid();
         // The circle spans (10, 10) to (30, 30): its centre (20, 20) is red, and the corner of
         // its bounding box (10, 10) lies outside the circle.
         return Draws(c, [&] { return g.FillEllipse(b, 10, 10, 20, 20); }) && c.Pixel(20, 20) == 0xFFFF0000 &&
                c.Pixel(10, 10) == 0xFFFFFFFF;
       }},
      {"Graphics.FillEllipseI", [&] {
         SolidBrush b = Solid();
         return Draws(c, [&] { return g.FillEllipseI(b, 10, 10, 20, 20); }) && c.Pixel(20, 20) == 0xFFFF0000;
       }},
      {"Graphics.FillPie", [&] {
         SolidBrush b = Solid();
         // A quarter from 0 to 90 degrees: the lower right quarter of the circle.
         return Draws(c, [&] { return g.FillPie(b, 10, 10, 40, 40, 0, 90); }) && c.Pixel(35, 35) == 0xFFFF0000 &&
                c.Pixel(25, 25) == 0xFFFFFFFF;
       }},
      {"Graphics.FillPieI", [&] {
         SolidBrush b = Solid();
         return Draws(c, [&] { return g.FillPieI(b, 10, 10, 40, 40, 0, 90); }) && c.Pixel(35, 35) == 0xFFFF0000;
       }},
      // Filled out to the bowed edge above (32, 17) (Wine fills with tension 0.5 when none is
      // given: the edge at y 13.5); at tension 0 the star's and the triangle's own outlines.
      {"Graphics.FillClosedCurve", [&] {
         SolidBrush b = Solid();
         // (32, 14) lies between the straight edge at y 17 and the bowed one at 13.5, so it is
         // filled only if the curve bows. (32, 10) is beyond the bow.
         return DrawsAt(c, [&] { return g.FillClosedCurve(b, kWide); }, {{32, 14}, {32, 30}}, {{32, 10}});
       }},
      {"Graphics.FillClosedCurve2", [&] {
         SolidBrush b = Solid();
         // The first call fills the star by the winding rule. The second fills the triangle at
         // tension 0, so (32, 14), above the straight edge at y 17, must stay white.
         return DrawsAt(c, [&] { return g.FillClosedCurve2(b, kStar, 0, FillModeWinding); }, {kStarCentre, kStarTip},
                        {kStarOutside}) &&
                DrawsAt(c, [&] { return g.FillClosedCurve2(b, kWide, 0); }, {{32, 20}, {32, 30}}, {{32, 14}});
       }},
      {"Graphics.FillClosedCurveI", [&] {
         SolidBrush b = Solid();
         return DrawsAt(c, [&] { return g.FillClosedCurveI(b, kWideI); }, {{32, 14}, {32, 30}}, {{32, 10}});
       }},
      {"Graphics.FillClosedCurve2I", [&] {
         SolidBrush b = Solid();
         // Without a fill mode the star's centre stays clear; the triangle check then repeats the
         // float row's tension-0 test on integer points.
         return DrawsAt(c, [&] { return g.FillClosedCurve2I(b, kStarI, 0); }, {kStarTip}, {kStarCentre, kStarOutside}) &&
                DrawsAt(c, [&] { return g.FillClosedCurve2I(b, kWideI, 0); }, {{32, 20}, {32, 30}}, {{32, 14}});
       }},
      {"Graphics.FillRegion", [&] {
         SolidBrush b = Solid();
         // A 6 x 6 region at (4, 4): exactly 36 pixels, the first of them at (4, 4).
         Region r = RectRegion(4, 4, 6, 6);
         return Draws(c, [&] { return g.FillRegion(b, r); }) && c.Painted() == 36 && c.Pixel(4, 4) == 0xFFFF0000;
       }},
      {"Graphics.DrawStringW/MeasureStringW", [&] {
         Font font;
         SolidBrush b = Solid(0xFF000000);
         RectF box;
         // The font is created by name. Measuring "Wide" at 12 must give a box wider than 10
         // before the draw into a 64 x 30 layout box is attempted.
         return font.FromName("Tahoma", 12) && g.MeasureStringW(L"Wide", font, {}, nullptr, box) && box.Width > 10 &&
                Draws(c, [&] { return g.DrawStringW(L"Wide", font, b, {0, 0, 64, 30}); });
       }},
      // A at x 4 and B at x 40 on the baseline y 30: glyphs in both places, nothing between them
      // (realized advance would set B right after A) nor below the baseline.
      {"Graphics.DrawDriverString", [&] {
         Font font;
         SolidBrush b = Solid(0xFF000000);
         // Each glyph gets its own origin on the baseline y 30. The boxes checked below cover rows
         // 16..30 around each origin and columns 18..37 between them.
         const PointF at[] = {{4, 30}, {40, 30}};
         return font.FromName("Tahoma", 12) && Draws(c, [&] { return g.DrawDriverString("AB", font, b, at); }) &&
                AnyPainted(c, 3, 16, 16, 31) && AnyPainted(c, 39, 16, 52, 31) && !AnyPainted(c, 18, 0, 38, 64) &&
                !AnyPainted(c, 0, 33, 64, 64);
       }},
      {"Graphics.DrawDriverStringW", [&] {
         Font font;
         SolidBrush b = Solid(0xFF000000);
         const PointF at[] = {{4, 30}, {40, 30}};
         return font.FromName("Tahoma", 12) && Draws(c, [&] { return g.DrawDriverStringW(L"AB", font, b, at); }) &&
                AnyPainted(c, 3, 16, 16, 31) && AnyPainted(c, 39, 16, 52, 31) && !AnyPainted(c, 18, 0, 38, 64) &&
                !AnyPainted(c, 0, 33, 64, 64);
       }},
      {"Graphics.DrawImageI", [&] {
         // The 4 x 4 picture drawn at (7, 8) covers 16 pixels, from (7, 8) to (10, 11).
         Bitmap picture = Picture(0xFF00FF00);
         return Draws(c, [&] { return g.DrawImageI(picture, 7, 8); }) && c.Pixel(7, 8) == 0xFF00FF00 &&
                c.Painted() == 16;
       }},
      {"Graphics.DrawCachedBitmap", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         void* cached = nullptr;
         // The cached bitmap is made with the raw GDI+ call for this graphics, and then handed to
         // the wrapper as a handle.
         GdipCreateCachedBitmap(picture.GetNativeHandle(), g.GetNativeHandle(), &cached);
         // The fractional position must be truncated to (7, 8). Rounding would start at column 8
         // and leave (7, 8) white, and (11, 8) is just past the 4-pixel width.
         bool ok = Draws(c, [&] { return g.DrawCachedBitmap(CachedBitmapHandle(cached), 7.9f, 8.2f); }) &&
                   c.Pixel(7, 8) == 0xFF00FF00 && c.Pixel(11, 8) == 0xFFFFFFFF;
         // The cached bitmap is deleted whatever the result, so the row's live object count comes
         // back to where it started.
         GdipDeleteCachedBitmap(cached);
         return ok;
       }},
      {"Graphics.DrawImageRectI", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         // The 4 x 4 picture stretched into 8 x 8 at (2, 2) covers x and y 2..9: (8, 8) is inside
         // and (10, 10) is past it.
         return Draws(c, [&] { return g.DrawImageRectI(picture, 2, 2, 8, 8); }) && c.Pixel(2, 2) == 0xFF00FF00 &&
                c.Pixel(8, 8) == 0xFF00FF00 && c.Pixel(10, 10) == 0xFFFFFFFF;
       }},
      {"Graphics.DrawImagePoints", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         // The three points are the upper-left (2, 2), upper-right (10, 2) and lower-left (2, 10)
         // corners, which give the same 8 x 8 square as DrawImageRectI.
         return Draws(c, [&] { return g.DrawImagePoints(picture, 2, 2, 10, 2, 2, 10); }) &&
                c.Pixel(2, 2) == 0xFF00FF00 && c.Pixel(8, 8) == 0xFF00FF00 && c.Pixel(10, 10) == 0xFFFFFFFF;
       }},
      {"Graphics.DrawImagePointsI", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         return Draws(c, [&] { return g.DrawImagePointsI(picture, 2, 2, 10, 2, 2, 10); }) &&
                c.Pixel(2, 2) == 0xFF00FF00 && c.Pixel(8, 8) == 0xFF00FF00 && c.Pixel(10, 10) == 0xFFFFFFFF;
       }},
      {"Graphics.DrawImagePointRect", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         // A 2 x 3 part of the source is drawn unscaled at (5, 5), so exactly 2 x 3 = 6 pixels
         // change.
         return Draws(c, [&] { return g.DrawImagePointRect(picture, 5, 5, 0, 0, 2, 3); }) && c.Painted() == 6;
       }},
      {"Graphics.DrawImagePointRectI", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         return Draws(c, [&] { return g.DrawImagePointRectI(picture, 5, 5, 0, 0, 2, 3); }) && c.Painted() == 6;
       }},
      {"Graphics.DrawImageRectRect", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         void* attributes = nullptr;
         GdipCreateImageAttributes(&attributes);
         bool ok = Draws(c, [&] {
                     // A 2 x 2 source part stretched to 6 x 6 paints 36 pixels. Default image
                     // attributes are passed so the overload that takes them is the one tested.
                     return g.DrawImageRectRect(picture, 0, 0, 6, 6, 0, 0, 2, 2, UnitPixel,
                                                ImageAttributesHandle(attributes));
                   }) && c.Painted() == 36;
         GdipDisposeImageAttributes(attributes);
         return ok;
       }},
      {"Graphics.DrawImageRectRectI", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         return Draws(c, [&] { return g.DrawImageRectRectI(picture, 0, 0, 6, 6, 0, 0, 2, 2); }) && c.Painted() == 36;
       }},
      {"Graphics.DrawImagePointsRect", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         return Draws(c, [&] { return g.DrawImagePointsRect(picture, 0, 0, 6, 0, 0, 6, 0, 0, 2, 2); }) &&
                c.Painted() == 36;
       }},
      {"Graphics.DrawImagePointsRectI", [&] {
         Bitmap picture = Picture(0xFF00FF00);
         return Draws(c, [&] { return g.DrawImagePointsRectI(picture, 0, 0, 6, 0, 0, 6, 0, 0, 2, 2); }) &&
                c.Painted() == 36;
       }},
      // A recorded metafile (its 8 x 8 red square in a 16 x 16 frame) enumerated with a callback
      // that plays each record: the square lands where the destination and source put it.
      {"Graphics.EnumerateMetafileDestPoint", [&] {
         // The destination point (20, 30) places the 16 x 16 frame unscaled. The square covers
         // 20..27 by 30..37, so (30, 33) to its right and (23, 40) below it stay clear.
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileDestPoint(m, {20, 30}, PlayMetafileRecord, &play);
         }, {{21, 31}, {27, 37}}, {{30, 33}, {23, 40}, {4, 4}});
       }},
      {"Graphics.EnumerateMetafileDestPointI", [&] {
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileDestPointI(m, {20, 30}, PlayMetafileRecord, &play);
         }, {{21, 31}, {27, 37}}, {{30, 33}, {23, 40}, {4, 4}});
       }},
      // Frame 16 x 16 onto 32 x 32: the square doubles.
      {"Graphics.EnumerateMetafileDestRect", [&] {
         // With the square doubled to 16 x 16 it covers 20..35 by 30..45, so (35, 45) is lit while
         // (38, 33) and (23, 48) are just outside it.
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileDestRect(m, {20, 30, 32, 32}, PlayMetafileRecord, &play);
         }, {{21, 31}, {35, 45}}, {{38, 33}, {23, 48}, {4, 4}});
       }},
      {"Graphics.EnumerateMetafileDestRectI", [&] {
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileDestRectI(m, {20, 30, 32, 32}, PlayMetafileRecord, &play);
         }, {{21, 31}, {35, 45}}, {{38, 33}, {23, 48}, {4, 4}});
       }},
      {"Graphics.EnumerateMetafileSrcRectDestPoints", [&] {
         // These corners describe the same 32 x 32 rectangle at (20, 30) as the DestRect rows, and
         // the source is the whole frame, so the expected points are the same.
         const PointF corners[] = {{20, 30}, {52, 30}, {20, 62}};
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileSrcRectDestPoints(m, corners, {0, 0, 16, 16}, UnitPixel, PlayMetafileRecord, &play);
         }, {{21, 31}, {35, 45}}, {{38, 33}, {23, 48}, {4, 4}});
       }},
      // Source: the square alone, 8 x 8, onto 32 x 32: it fills the whole destination.
      {"Graphics.EnumerateMetafileSrcRectDestRect", [&] {
         // An 8 x 8 source scaled to 32 x 32 covers 20..51 by 30..61. (50, 60) is inside; (18, 33)
         // is to the left and (54, 60) to the right.
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileSrcRectDestRect(m, {20, 30, 32, 32}, {0, 0, 8, 8}, UnitPixel, PlayMetafileRecord,
                                                     &play);
         }, {{21, 31}, {50, 60}}, {{18, 33}, {54, 60}, {4, 4}});
       }},
      {"Graphics.EnumerateMetafileSrcRectDestRectI", [&] {
         return Enumerates(c, [&](MetafileHandle& m, MetafilePlayback& play) {
           return g.EnumerateMetafileSrcRectDestRectI(m, {20, 30, 32, 32}, {0, 0, 8, 8}, UnitPixel, PlayMetafileRecord,
                                                      &play);
         }, {{21, 31}, {50, 60}}, {{18, 33}, {54, 60}, {4, 4}});
       }},
      {"Graphics.SetClipGraphics", [&] {
         Graphics other;
         // A second Graphics on the same device context with its own clip. SetClipGraphics must
         // copy that clip into `g`.
         other.FromHDC(c.Dc());
         other.SetClipRect(1, 2, 3, 4);
         bool ok = g.SetClipGraphics(other) && Same(g.GetClipBounds(), {1, 2, 3, 4});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.SetClipRectI/GetClipBoundsI", [&] {
         bool ok = g.SetClipRectI(1, 2, 3, 4) && Same(g.GetClipBoundsI(), RectI{1, 2, 3, 4});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.SetClipRegion", [&] {
         Region r = RectRegion(0, 0, 10, 10);
         // The clip 5..25 intersected with the region 0..10 leaves 5..10, so the bounds are {5, 5,
         // 5, 5}.
         bool ok = g.SetClipRect(5, 5, 20, 20) && g.SetClipRegion(r, CombineModeIntersect) &&
                   Same(g.GetClipBounds(), {5, 5, 5, 5});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.SetClipHrgn", [&] {
         // GDI region corners exclude the right and bottom edges, so (2, 3)-(12, 13) is 10 x 10,
         // as the bounds check expects.
         HRGN rgn = CreateRectRgn(2, 3, 12, 13);
         bool ok = g.SetClipHrgn(rgn) && Same(g.GetClipBounds(), {2, 3, 10, 10});
         DeleteObject(rgn);
         g.ResetClip();
         return ok;
       }},
      {"Graphics.TranslateClip", [&] {
         // The clip at (1, 1) moved by (2, 3) lands at (3, 4) with its size unchanged.
         bool ok = g.SetClipRect(1, 1, 5, 5) && g.TranslateClip(2, 3) && Same(g.GetClipBounds(), {3, 4, 5, 5});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.TranslateClipI", [&] {
         bool ok = g.SetClipRect(1, 1, 5, 5) && g.TranslateClipI(2, 3) && Same(g.GetClipBounds(), {3, 4, 5, 5});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.GetClip", [&] {
         Region r;
         r.Create();
         // The region must be created before GetClip can copy the clip into it; its bounds are
         // measured against `g`.
         bool ok = g.SetClipRect(1, 2, 3, 4) && g.GetClip(r) && Same(r.GetBounds(g), {1, 2, 3, 4});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.GetVisibleClipBounds", [&] {
         // The visible clip is the clip cut to the surface: -5..15 becomes 0..15. The same cut in
         // the integer row implies a 64-pixel surface.
         bool ok = g.SetClipRect(-5, -5, 20, 20) && Same(g.GetVisibleClipBounds(), {0, 0, 15, 15});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.GetVisibleClipBoundsI", [&] {
         // 50..90 cut at the surface edge 64 leaves 14 pixels each way.
         bool ok = g.SetClipRect(50, 50, 40, 40) && Same(g.GetVisibleClipBoundsI(), RectI{50, 50, 14, 14});
         g.ResetClip();
         return ok;
       }},
      {"Graphics.IsClipEmpty", [&] {
         bool before = g.IsClipEmpty();
         // The clip is sampled first: with the default clip it must not be empty, and a zero-sized
         // rectangle must make it empty.
         bool ok = g.SetClipRect(0, 0, 0, 0) && g.IsClipEmpty() && !before;
         g.ResetClip();
         return ok;
       }},
      {"Graphics.IsVisibleClipEmpty", [&] {
         bool before = g.IsVisibleClipEmpty();
         // A clip at (100, 100) lies wholly off the surface, so the clip itself is not empty but
         // its visible part is.
         bool ok = g.SetClipRect(100, 100, 5, 5) && g.IsVisibleClipEmpty() && !before;
         g.ResetClip();
         return ok;
       }},
      {"Graphics.IsVisiblePoint(+I)", [&] {
         // The clip covers 10..20. (12, 12) is inside; (5, 5) and (25, 12) are outside in the
         // float and integer forms.
         bool ok = g.SetClipRect(10, 10, 10, 10) && g.IsVisiblePoint(12, 12) && !g.IsVisiblePoint(5, 5) &&
                   g.IsVisiblePointI(12, 12) && !g.IsVisiblePointI(25, 12);
         g.ResetClip();
         return ok;
       }},
      {"Graphics.IsVisibleRect(+I)", [&] {
         // A rectangle counts as visible if any part of it overlaps the clip: (15, 15, 20, 20)
         // overlaps only partly and still passes.
         bool ok = g.SetClipRect(10, 10, 10, 10) && g.IsVisibleRect(15, 15, 20, 20) && !g.IsVisibleRect(0, 0, 5, 5) &&
                   g.IsVisibleRectI(15, 15, 2, 2) && !g.IsVisibleRectI(30, 30, 5, 5);
         g.ResetClip();
         return ok;
       }},
      {"Graphics.Save/Restore", [&] {
         g.SetSmoothingMode(SmoothingModeNone);
         // Save returns a state number rather than a success flag, so its success is read from the
         // status.
         unsigned state = g.Save();
         g.SetSmoothingMode(SmoothingModeAntiAlias);
         // Anti-aliasing set after the save must be undone by Restore, which puts smoothing back
         // to none.
         return Status(0) && g.Restore(state) && g.GetSmoothingMode() == SmoothingModeNone;
       }},
      {"Graphics.BeginContainer2/EndContainer", [&] {
         // The translation inside the container must be dropped at EndContainer; afterwards (0, 0)
         // has to map to itself.
         unsigned container = g.BeginContainer2();
         g.TranslateTransform(5, 5);
         bool ok = g.EndContainer(container);
         return ok && Close(Through(g, {0, 0}).X, 0);
       }},
      {"Graphics.BeginContainer", [&] {
         // Source 10 x 10 onto destination 20 x 20 at (5, 5): doubled and moved.
         unsigned container = g.BeginContainer({5, 5, 20, 20}, {0, 0, 10, 10}, UnitPixel);
         // The point is mapped while the container is open: (1, 1) scaled by 2 and moved by (5, 5)
         // lands on (7, 7).
         PointF p = Through(g, {1, 1});
         return Status(0) && g.EndContainer(container) && Close(p.X, 7) && Close(p.Y, 7);
       }},
      {"Graphics.BeginContainerI", [&] {
         // The integer variant uses the same rectangles and must give the same mapping, (1, 1) to
         // (7, 7).
         unsigned container = g.BeginContainerI({5, 5, 20, 20}, {0, 0, 10, 10}, UnitPixel);
         PointF p = Through(g, {1, 1});
         return Status(0) && g.EndContainer(container) && Close(p.X, 7) && Close(p.Y, 7);
       }},
      // Wine keeps no comments (NotImplemented on every surface), and a wrapper Graphics cannot
      // draw into a metafile (metafiles have no wrapper class): only the answer and an untouched
      // surface can be seen.
      {"Graphics.AddMetafileComment", [&] {
         const std::uint8_t data[] = {1, 2, 3};
         c.Whiten();
         // The call must fail with the not-implemented status and leave the white canvas
         // unpainted.
         return !g.AddMetafileComment(data) && Status(kNotImplemented) && c.Painted() == 0;
       }},
  };
}

std::vector<Row> PathRows(MemoryDcCanvas& c) {
  // Only the graphics-bound IsVisible and IsOutlineVisible rows use `g`; the other path rows work
  // on paths alone.
  Graphics& g = c.G();
  return {
      {"GraphicsPath.CreateFromData", [&] {
         // A start point followed by two line points, the same type codes GetPathData reports for
         // a line; the fill mode passed in must be kept.
         const std::uint8_t types[] = {0, 1, 1};
         GraphicsPath path;
         return path.CreateFromData(kTriangle, types, FillModeWinding) && path.GetPointCount() == 3 &&
                path.GetFillMode() == FillModeWinding;
       }},
      {"GraphicsPath.CreateFromDataI", [&] {
         const std::uint8_t types[] = {0, 1, 1};
         GraphicsPath path;
         // Without a fill mode the path keeps mode 0, the default that FillPolygonI shows leaving
         // the star's centre empty.
         return path.CreateFromDataI(kTriangleI, types) && path.GetPointCount() == 3 && path.GetFillMode() == 0;
       }},
      {"GraphicsPath.Clone", [&] {
         GraphicsPath path = RectPath(1, 1, 5, 5), copy = Path();
         // The copy must hold the rectangle's 4 points in a separate native object, so changing
         // one path cannot change the other.
         return path.Clone(copy) && copy.GetPointCount() == 4 && copy.GetNativeHandle() != path.GetNativeHandle();
       }},
      {"GraphicsPath.Get/SetFillMode", [&] {
         GraphicsPath path = Path();
         return path.SetFillMode(FillModeWinding) && path.GetFillMode() == FillModeWinding;
       }},
      {"GraphicsPath.GetPathData", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 2, 3, 4);
         PathData data;
         // A single line gives one start point, type 0, and one line point, type 1, ending at (3,
         // 4).
         return path.GetPathData(data) && data.Count == 2 && data.Points[1].X == 3 && data.Points[1].Y == 4 &&
                data.Types[0] == 0 && data.Types[1] == 1;
       }},
      {"GraphicsPath.GetPathTypes", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 2, 3, 4);
         std::vector<std::uint8_t> types;
         return path.GetPathTypes(types) && types == std::vector<std::uint8_t>{0, 1};
       }},
      {"GraphicsPath.GetPathPoints(+I)", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 2, 3, 4);
         std::vector<PointF> points;
         std::vector<PointI> pointsI;
         // The integer read asks for 2 points, and its second y must be 4, the same as the float
         // points.
         return path.GetPathPoints(points) && points.size() == 2 && points[0].X == 1 && path.GetPathPointsI(pointsI, 2) &&
                pointsI.size() == 2 && pointsI[1].Y == 4;
       }},
      {"GraphicsPath.StartFigure", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 1, 2, 2);
         path.StartFigure();
         path.AddLine(5, 5, 6, 6);
         std::vector<std::uint8_t> types;
         // StartFigure returns no flag here, so its success is read from the status. The third
         // point, the first of the new line, must be a start point (type 0).
         return Status(0) && path.GetPathTypes(types) && types[2] == 0;
       }},
      {"GraphicsPath.CloseAllFigures", [&] {
         GraphicsPath path = Path();
         // Wine closes every figure but the last.
         path.AddLine(1, 1, 2, 2);
         path.StartFigure();
         path.AddLine(5, 5, 2, 8);
         std::vector<std::uint8_t> types;
         // The first figure ends at types[1], which must show 0x81: the line type 1 with the high
         // bit added by closing.
         return path.CloseAllFigures() && path.GetPathTypes(types) && types[1] == 0x81;
       }},
      {"GraphicsPath.SetMarker/ClearMarkers", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 1, 2, 2);
         std::vector<std::uint8_t> marked;
         // Wine keeps the marker bit through ClearMarkers: only its answer is checked.
         return path.SetMarker() && path.GetPathTypes(marked) && (marked.back() & 0x20) && path.ClearMarkers();
       }},
      {"GraphicsPath.Reverse", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 2, 3, 4);
         std::vector<PointF> points;
         // Reversing swaps the order of the two points, so x 3 comes first and x 1 last.
         return path.Reverse() && path.GetPathPoints(points) && points[0].X == 3 && points[1].X == 1;
       }},
      {"GraphicsPath.GetLastPoint", [&] {
         GraphicsPath path = Path();
         path.AddLine(1, 2, 3, 4);
         PointF last = path.GetLastPoint();
         // GetLastPoint returns a point rather than a flag, so the status is checked alongside the
         // value.
         return Status(0) && last.X == 3 && last.Y == 4;
       }},
      {"GraphicsPath.AddLineI", [&] {
         GraphicsPath path = Path();
         return path.AddLineI(1, 2, 3, 4) && path.GetLastPoint().Y == 4;
       }},
      {"GraphicsPath.AddLines(+I)", [&] {
         GraphicsPath path = Path();
         return path.AddLines(kTriangle) && path.AddLinesI(kTriangleI) && path.GetPointCount() == 6;
       }},
      {"GraphicsPath.AddArcI", [&] {
         GraphicsPath path = Path();
         // A quarter arc is one Bezier segment: 4 points.
         return path.AddArcI(0, 0, 10, 10, 0, 90) && path.GetPointCount() == 4;
       }},
      {"GraphicsPath.AddBezier(+I)", [&] {
         GraphicsPath path = Path();
         // With StartFigure between them, each Bezier adds its own 4 points, 8 in all.
         return path.AddBezier(0, 0, 1, 1, 2, 2, 3, 3) && path.StartFigure() && path.AddBezierI(0, 0, 1, 1, 2, 2, 3, 3) &&
                path.GetPointCount() == 8;
       }},
      {"GraphicsPath.AddBeziers(+I)", [&] {
         GraphicsPath path = Path();
         // kFour is one Bezier segment of 4 points; both forms together give 8.
         return path.AddBeziers(kFour) && path.StartFigure() && path.AddBeziersI(kFourI) && path.GetPointCount() == 8;
       }},
      {"GraphicsPath.AddCurve/2/3", [&] {
         // kFour gives 3 x 4 - 2 = 10 points for the whole curve. With offset 1 and 2 segments the
         // path gets 3 x 2 + 1 = 7; the tension does not change the count.
         GraphicsPath a = Path(), b = Path(), d = Path();
         // A curve through n points has 3n - 2 Bezier points.
         return a.AddCurve(kFour) && a.GetPointCount() == 10 && b.AddCurve2(kFour, 0.2f) && b.GetPointCount() == 10 &&
                d.AddCurve3(kFour, 1, 2, 0.5f) && d.GetPointCount() == 7;
       }},
      {"GraphicsPath.AddCurveI/2I/3I", [&] {
         GraphicsPath a = Path(), b = Path(), d = Path();
         return a.AddCurveI(kFourI) && a.GetPointCount() == 10 && b.AddCurve2I(kFourI, 0.2f) &&
                b.GetPointCount() == 10 && d.AddCurve3I(kFourI, 1, 2, 0.5f) && d.GetPointCount() == 7;
       }},
      {"GraphicsPath.AddClosedCurve/2", [&] {
         // kTriangle gives 3 x 3 + 1 = 10 points, at the default tension and at 0.2 alike.
         GraphicsPath a = Path(), b = Path();
         // A closed curve through n points has 3n + 1 Bezier points.
         return a.AddClosedCurve(kTriangle) && a.GetPointCount() == 10 && b.AddClosedCurve2(kTriangle, 0.2f) &&
                b.GetPointCount() == 10;
       }},
      {"GraphicsPath.AddClosedCurveI/2I", [&] {
         GraphicsPath a = Path(), b = Path();
         return a.AddClosedCurveI(kTriangleI) && a.GetPointCount() == 10 && b.AddClosedCurve2I(kTriangleI, 0.2f) &&
                b.GetPointCount() == 10;
       }},
      {"GraphicsPath.AddRectangles", [&] {
         GraphicsPath path = Path();
         // The squares span 2..30 in each direction, hence bounds {2, 2, 28, 28}.
         return path.AddRectangles(kRects) && path.GetPointCount() == 8 && Same(path.GetBounds(), {2, 2, 28, 28});
       }},
      {"GraphicsPath.AddRectangleI", [&] {
         GraphicsPath path = Path();
         return path.AddRectangleI(1, 2, 3, 4) && Same(path.GetBoundsI(), RectI{1, 2, 3, 4});
       }},
      {"GraphicsPath.AddRectanglesI", [&] {
         GraphicsPath path = Path();
         return path.AddRectanglesI(kRectsI) && path.GetPointCount() == 8;
       }},
      {"GraphicsPath.AddEllipseI", [&] {
         GraphicsPath path = Path();
         return path.AddEllipseI(0, 0, 10, 20) && Same(path.GetBounds(), {0, 0, 10, 20});
       }},
      {"GraphicsPath.AddPie(+I)", [&] {
         GraphicsPath a = Path(), b = Path();
         // A quarter pie of the 10 x 10 circle covers its lower right quarter: (7, 7) is inside
         // and (2, 2) is not.
         return a.AddPie(0, 0, 10, 10, 0, 90) && a.IsVisible(7, 7) && !a.IsVisible(2, 2) &&
                b.AddPieI(0, 0, 10, 10, 0, 90) && b.IsVisibleI(7, 7);
       }},
      {"GraphicsPath.AddPolygon(+I)", [&] {
         GraphicsPath a = Path(), b = Path();
         return a.AddPolygon(kTriangle) && a.GetPointCount() == 3 && b.AddPolygonI(kTriangleI) &&
                b.GetPointCount() == 3;
       }},
      {"GraphicsPath.AddPath", [&] {
         GraphicsPath a = RectPath(0, 0, 5, 5), b = RectPath(10, 10, 5, 5);
         // Appending b's 4 points to a's 4 gives 8, with bounds from 0 to 10 + 5 = 15.
         return a.AddPath(b) && a.GetPointCount() == 8 && Same(a.GetBounds(), {0, 0, 15, 15});
       }},
      {"GraphicsPath.AddStringW/AddStringI/AddStringIW", [&] {
         // Wine refuses a text outline without a format (status 2).
         FontFamily family;
         StringFormat format;
         format.Create();
         GraphicsPath a = Path(), b = Path(), d = Path();
         // The three overloads must outline "Ab" the same way: the integer and empty-layout forms
         // must give the float form's point count.
         return family.FromName("Tahoma") && a.AddStringW(L"Ab", family, 12, {0, 0, 60, 30}, 0, &format) &&
                a.GetPointCount() > 4 && b.AddStringI("Ab", family, 12, RectI{0, 0, 60, 30}, 0, &format) &&
                b.GetPointCount() == a.GetPointCount() && d.AddStringIW(L"Ab", family, 12, {}, 0, &format) &&
                d.GetPointCount() == a.GetPointCount();
       }},
      {"GraphicsPath.Transform", [&] {
         GraphicsPath path = RectPath(0, 0, 5, 5);
         Matrix m(1, 0, 0, 1, 10, 20);
         return path.Transform(m.Handle()) && Same(path.GetBounds(), {10, 20, 5, 5});
       }},
      {"GraphicsPath.GetBounds(+I) with matrix and pen", [&] {
         GraphicsPath path = RectPath(10, 10, 10, 10);
         Matrix m(2, 0, 0, 2, 0, 0);
         Pen pen = BlackPen(4);
         // The matrix doubles the 10..20 rectangle to 20..40. The pen-widened bounds must reach
         // past the left edge at 10 and be wider than 10.
         RectF scaled = path.GetBounds(m.Handle());
         RectI widened = path.GetBoundsI({}, &pen);
         return Same(scaled, {20, 20, 20, 20}) && widened.Width > 10 && widened.X < 10;
       }},
      {"GraphicsPath.Flatten", [&] {
         GraphicsPath path = Path();
         path.AddBezier(0, 0, 10, 30, 30, 30, 40, 0);
         std::vector<std::uint8_t> types;
         // Flattening turns curves into lines, so there must be more points than the Bezier's 4.
         bool ok = path.Flatten() && path.GetPathTypes(types) && types.size() > 4;
         // The mask keeps the low three bits. Every point after the start must read 1, the line
         // type GetPathTypes gave for AddLine.
         for (std::size_t i = 1; i < types.size(); ++i) ok = ok && (types[i] & 0x7) == 1;
         return ok;
       }},
      {"GraphicsPath.Widen", [&] {
         GraphicsPath path = Path();
         path.AddLine(10, 10, 40, 10);
         Pen pen = BlackPen(6);
         RectF bounds;
         // A 6-wide pen round a horizontal line gives a band about 6 high; the range 5 to 7 allows
         // for caps and rounding.
         return path.Widen(pen) && (bounds = path.GetBounds()).Height > 5 && bounds.Height < 7;
       }},
      // Wine outlines and warps no path (NotImplemented for any path): the path must come out
      // unchanged, and a flatness of 0 is refused before GDI+ is asked (2, not 6).
      {"GraphicsPath.Outline", [&] {
         GraphicsPath path = RectPath(0, 0, 5, 5);
         // The second call passes flatness 0, which must be turned down with status 2, not 6.
         return !path.Outline() && Status(kNotImplemented) && path.GetPointCount() == 4 &&
                Same(path.GetBounds(), {0, 0, 5, 5}) && !path.Outline({}, 0) && Status(2);
       }},
      {"GraphicsPath.Warp", [&] {
         GraphicsPath path = RectPath(0, 0, 5, 5);
         return !path.Warp(kTriangle, {0, 0, 5, 5}) && Status(kNotImplemented) && path.GetPointCount() == 4 &&
                Same(path.GetBounds(), {0, 0, 5, 5}) && !path.Warp(kTriangle, {0, 0, 5, 5}, {}, 0, 0) && Status(2);
       }},
      {"GraphicsPath.GetPointCount", [&] {
         GraphicsPath path = Path();
         // An empty path has 0 points and reports success. The count must then rise to 2 after one
         // line.
         return path.GetPointCount() == 0 && Status(0) && path.AddLine(0, 0, 1, 1) && path.GetPointCount() == 2;
       }},
      {"GraphicsPath.IsVisible(+I) with graphics", [&] {
         GraphicsPath path = RectPath(10, 10, 10, 10);
         // The rectangle covers 10..20. The checks use both forms, with and without the graphics:
         // (15, 15) is inside, (5, 5) and (25, 15) are outside.
         return path.IsVisible(15, 15, &g) && !path.IsVisible(5, 5, &g) && path.IsVisibleI(15, 15) &&
                !path.IsVisibleI(25, 15, &g);
       }},
      {"GraphicsPath.IsOutlineVisible(+I)", [&] {
         GraphicsPath path = RectPath(10, 10, 10, 10);
         Pen pen = BlackPen(2);
         // A 2-wide pen makes the edges at x 10 and x 20 hit points, while the rectangle's centre
         // (15, 15) is not on the outline.
         return path.IsOutlineVisible(10, 15, pen) && !path.IsOutlineVisible(15, 15, pen, &g) &&
                path.IsOutlineVisibleI(20, 15, pen, &g) && !path.IsOutlineVisibleI(15, 15, pen);
       }},
  };
}

std::vector<Row> RegionRows(MemoryDcCanvas& c) {
  // The region rows pass `g` to the getters that need a graphics; the hit tests run both with and
  // without it.
  Graphics& g = c.G();
  return {
      {"Region.Create", [&] {
         Region r;
         // A newly created region is infinite, not empty.
         return r.Create() && r.IsInfinite(g);
       }},
      {"Region.FromRect/GetBounds", [&] {
         Region r;
         return r.FromRect({1, 2, 3, 4}) && Same(r.GetBounds(g), {1, 2, 3, 4});
       }},
      {"Region.FromRectI/GetBoundsI", [&] {
         Region r;
         return r.FromRectI({1, 2, 3, 4}) && Same(r.GetBoundsI(g), RectI{1, 2, 3, 4});
       }},
      {"Region.FromPath", [&] {
         GraphicsPath path = RectPath(2, 3, 4, 5);
         Region r;
         return r.FromPath(path) && Same(r.GetBounds(g), {2, 3, 4, 5});
       }},
      {"Region.FromHRGN", [&] {
         HRGN rgn = CreateRectRgn(2, 3, 12, 13);
         Region r;
         // GDI's right and bottom edges are exclusive, so (2, 3)-(12, 13) becomes 10 x 10 bounds.
         bool ok = r.FromHRGN(rgn) && Same(r.GetBounds(g), {2, 3, 10, 10});
         DeleteObject(rgn);
         return ok;
       }},
      {"Region.GetDataSize/GetData/FromRegionData", [&] {
         Region r = RectRegion(1, 2, 3, 4), back;
         unsigned size = r.GetDataSize();
         unsigned filled = 0;
         // The size reported by GetDataSize is used as the buffer size; the bytes written must
         // match it, and the copy rebuilt from them must equal the original.
         auto data = r.GetData(static_cast<int>(size), &filled);
         return size > 0 && filled == size && data.size() == size &&
                back.FromRegionData(data, static_cast<int>(size)) && back.Equals(r, g);
       }},
      {"Region.Clone", [&] {
         Region r = RectRegion(1, 2, 3, 4), copy;
         // The copy must equal the original region yet live in a separate native object.
         return r.Clone(copy) && copy.Equals(r, g) && copy.GetNativeHandle() != r.GetNativeHandle();
       }},
      {"Region.MakeInfinite/MakeEmpty", [&] {
         Region r = RectRegion(1, 2, 3, 4);
         // The row goes from empty to infinite on one region. It checks that an infinite region is
         // not also reported as empty.
         return r.MakeEmpty() && r.IsEmpty(g) && r.MakeInfinite() && r.IsInfinite(g) && !r.IsEmpty(g);
       }},
      {"Region.CombineRect", [&] {
         Region r = RectRegion(0, 0, 10, 10);
         // The union of 0..10 and 5..15 has bounds 0..15.
         return r.CombineRect({5, 5, 10, 10}, CombineModeUnion) && Same(r.GetBounds(g), {0, 0, 15, 15});
       }},
      {"Region.CombineRectI", [&] {
         Region r = RectRegion(0, 0, 10, 10);
         // With no mode given, the result bounds are the overlap 5..10, so the default combine
         // mode intersects.
         return r.CombineRectI({5, 5, 10, 10}) && Same(r.GetBounds(g), {5, 5, 5, 5});
       }},
      {"Region.CombineRegion", [&] {
         Region r = RectRegion(0, 0, 10, 10), other = RectRegion(5, 5, 10, 10);
         // XOR keeps what lies in only one square: (2, 2) is only in the first, (12, 12) only in
         // the second, and (7, 7), in both, drops out.
         return r.CombineRegion(other, CombineModeXor) && r.IsVisiblePoint({2, 2}) && !r.IsVisiblePoint({7, 7}) &&
                r.IsVisiblePoint({12, 12});
       }},
      {"Region.CombinePath", [&] {
         Region r = RectRegion(0, 0, 10, 10);
         GraphicsPath path = RectPath(5, 5, 10, 10);
         // The path form also intersects by default and leaves the overlap {5, 5, 5, 5}.
         return r.CombinePath(path) && Same(r.GetBounds(g), {5, 5, 5, 5});
       }},
      {"Region.Translate(+I)", [&] {
         Region r = RectRegion(0, 0, 10, 10);
         // The moves add up: (1, 2) then (1, 1) takes the origin to (2, 3), and the size stays the
         // same.
         return r.Translate(1, 2) && r.TranslateI(1, 1) && Same(r.GetBounds(g), {2, 3, 10, 10});
       }},
      {"Region.Transform", [&] {
         Region r = RectRegion(1, 1, 10, 10);
         Matrix m(2, 0, 0, 2, 0, 0);
         // Scaling by 2 doubles both the position and the size: (1, 1, 10, 10) becomes (2, 2, 20,
         // 20).
         return r.Transform(m.Handle()) && Same(r.GetBounds(g), {2, 2, 20, 20});
       }},
      {"Region.GetHRGN", [&] {
         Region r = RectRegion(2, 3, 10, 10);
         // The returned GDI region belongs to the row, which deletes it once its box has been
         // read.
         HRGN rgn = r.GetHRGN(g);
         RECT box = {};
         // The box's right and bottom are exclusive: 2 + 10 = 12 and 3 + 10 = 13.
         bool ok = rgn && GetRgnBox(rgn, &box) && box.left == 2 && box.top == 3 && box.right == 12 && box.bottom == 13;
         if (rgn) DeleteObject(rgn);
         return ok;
       }},
      {"Region.Equals", [&] {
         Region a = RectRegion(0, 0, 5, 5), b = RectRegion(0, 0, 5, 5), d = RectRegion(0, 0, 6, 5);
         // Regions with the same rectangle are equal; a width of 6 instead of 5 makes them differ.
         return a.Equals(b, g) && !a.Equals(d, g);
       }},
      {"Region.IsVisiblePoint(+I)", [&] {
         Region r = RectRegion(10, 10, 10, 10);
         // The rectangle covers 10..20. (12, 12) is inside; (5, 5) and (25, 12) are outside. The
         // calls alternate between passing the graphics and not.
         return r.IsVisiblePoint({12, 12}) && !r.IsVisiblePoint({5, 5}, &g) && r.IsVisiblePointI({12, 12}, &g) &&
                !r.IsVisiblePointI({25, 12});
       }},
      {"Region.IsVisibleRect(+I)", [&] {
         Region r = RectRegion(10, 10, 10, 10);
         // Any overlap counts as visible: (15, 15, 20, 20) reaches only partly into the region and
         // still passes.
         return r.IsVisibleRect({15, 15, 20, 20}) && !r.IsVisibleRect({0, 0, 5, 5}, &g) &&
                r.IsVisibleRectI({15, 15, 2, 2}, &g) && !r.IsVisibleRectI({30, 30, 5, 5});
       }},
      {"Region.GetRegionScansCount/GetRegionScans(+I)", [&] {
         Region r = RectRegion(0, 0, 10, 10);
         // A second square apart from the first, so the region splits into two scans.
         r.CombineRect({20, 20, 5, 5}, CombineModeUnion);
         Matrix identity;
         std::vector<RectF> scans;
         std::vector<RectI> scansI;
         // The scans come back in top-to-bottom order: the first is the square at the origin and
         // the second is the one at (20, 20).
         return r.GetRegionScansCount(identity.Handle()) == 2 && r.GetRegionScans(identity.Handle(), scans) == 2 &&
                scans.size() == 2 && Same(scans[1], {20, 20, 5, 5}) &&
                r.GetRegionScansI(identity.Handle(), scansI) == 2 && Same(scansI[0], RectI{0, 0, 10, 10});
       }},
  };
}

// The pen and brush rows need no canvas: each builds its own objects and reads the results back
// through getters.
std::vector<Row> PenRows() {
  return {
      {"Pen.Clone", [] {
         Pen pen = BlackPen(3), copy = BlackPen(1);
         // The copy starts at width 1, so reading 3 shows the clone replaced it; the handles must
         // differ.
         return pen.Clone(copy) && copy.GetWidth() == 3 && copy.GetNativeHandle() != pen.GetNativeHandle();
       }},
      {"Pen.GetWidth", [] { return BlackPen(2.5f).GetWidth() == 2.5f; }},
      {"Pen.GetUnit", [] {
         Pen pen;
         return pen.Create(0xFF000000, 1, UnitPixel) && pen.GetUnit() == UnitPixel;
       }},
      {"Pen.SetLineCap/GetStartCap/GetEndCap/GetDashCap", [] {
         Pen pen = BlackPen();
         // One call sets all three caps, and each getter must return its own value.
         return pen.SetLineCap(2, 3, 2) && pen.GetStartCap() == 2 && pen.GetEndCap() == 3 && pen.GetDashCap() == 2;
       }},
      {"Pen.SetLineCap2/GetDashCap2", [] {
         Pen pen = BlackPen();
         // The dash cap set through SetLineCap2 must read 3 through both dash cap getters.
         return pen.SetLineCap2(1, 2, 3) && pen.GetStartCap() == 1 && pen.GetEndCap() == 2 && pen.GetDashCap2() == 3 &&
                pen.GetDashCap() == 3;
       }},
      {"Pen.SetStartCap/SetEndCap/SetDashCap", [] {
         Pen pen = BlackPen();
         return pen.SetStartCap(0x12) && pen.SetEndCap(0x13) && pen.SetDashCap(2) && pen.GetStartCap() == 0x12 &&
                pen.GetEndCap() == 0x13 && pen.GetDashCap() == 2;
       }},
      {"Pen.Set/GetLineJoin", [] {
         Pen pen = BlackPen();
         return pen.SetLineJoin(2) && pen.GetLineJoin() == 2;
       }},
      {"Pen.Set/GetCustomStartCap/EndCap", [] {
         GraphicsPath stroke = Path();
         stroke.AddLine(-2, 0, 2, 0);
         void* cap = nullptr;
         // A custom cap drawn from a short stroke path, with no fill path. The row owns `cap` and
         // deletes it at the end.
         GdipCreateCustomLineCap(nullptr, stroke.GetNativeHandle(), 0, 0, &cap);
         Pen pen = BlackPen();
         CustomLineCapHandle given(cap), start, end;
         // The pen must hand back its own copy of the cap, not the object given to it, and report
         // 0xFF as its start cap kind.
         bool ok = pen.SetCustomStartCap(given) && pen.SetCustomEndCap(given) && pen.GetCustomStartCap(start) &&
                   pen.GetCustomEndCap(end) && !start.Empty() && !end.Empty() &&
                   start.GetNativeHandle() != cap && pen.GetStartCap() == 0xFF;
         // The given cap and both copies read back are all deleted; null handles are skipped,
         // which covers a failed get.
         for (void* made : {start.GetNativeHandle(), end.GetNativeHandle(), cap})
           if (made) GdipDeleteCustomLineCap(made);
         return ok;
       }},
      {"Pen.Set/GetMiterLimit", [] {
         Pen pen = BlackPen();
         return pen.SetMiterLimit(4.5f) && pen.GetMiterLimit() == 4.5f;
       }},
      {"Pen.Set/GetAlignment", [] {
         Pen pen = BlackPen();
         return pen.SetAlignment(1) && pen.GetAlignment() == 1;
       }},
      {"Pen.Set/GetTransform", [] {
         Pen pen = BlackPen();
         Matrix m(2, 0, 0, 3, 0, 0), out;
         // Scale (2, 3) written and read back into a separate matrix.
         return pen.SetTransform(m.Handle()) && pen.GetTransform(out.Handle()) && Near(out.Elements(), m.Elements());
       }},
      {"Pen.ResetTransform", [] {
         Pen pen = BlackPen();
         Matrix out;
         pen.ScaleTransform(2, 2);
         // The pen is scaled first, so a reset that did nothing would leave 2 on the diagonal.
         return pen.ResetTransform() && pen.GetTransform(out.Handle()) && Near(out.Elements(), kIdentity);
       }},
      {"Pen.MultiplyTransform", [] {
         Pen pen = BlackPen();
         Matrix m(2, 0, 0, 2, 0, 0), out;
         // On the identity transform, multiplying gives m itself.
         return pen.MultiplyTransform(m.Handle(), 1) && pen.GetTransform(out.Handle()) &&
                Near(out.Elements(), {2, 0, 0, 2, 0, 0});
       }},
      {"Pen.RotateTransform", [] {
         Pen pen = BlackPen();
         Matrix out;
         // A 90-degree turn gives cos 0, sin 1, -sin -1 and cos 0 in the first four elements.
         return pen.RotateTransform(90) && pen.GetTransform(out.Handle()) && Near(out.Elements(), {0, 1, -1, 0, 0, 0});
       }},
      {"Pen.ScaleTransform", [] {
         Pen pen = BlackPen();
         Matrix out;
         return pen.ScaleTransform(2, 3) && pen.GetTransform(out.Handle()) && Near(out.Elements(), {2, 0, 0, 3, 0, 0});
       }},
      {"Pen.TranslateTransform", [] {
         Pen pen = BlackPen();
         Matrix out;
         return pen.TranslateTransform(4, 5) && pen.GetTransform(out.Handle()) &&
                Near(out.Elements(), {1, 0, 0, 1, 4, 5});
       }},
      {"Pen.Get/SetColor", [] {
         Pen pen = BlackPen();
         // The colour includes an alpha of 0x80, which must come back as it went in.
         return pen.SetColor(0x80123456) && pen.GetColor() == 0x80123456;
       }},
      {"Pen.SetBrush/GetBrush/GetPenType", [] {
         Pen pen = BlackPen();
         LinearGradientBrush gradient;
         gradient.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
         LinearGradientBrush held;
         Argb start = 0, end = 0;
         // A pen of type 0 becomes type 4 once it holds a gradient. The brush read back is a
         // separate native object that keeps both end colours.
         return pen.GetPenType() == 0 && pen.SetBrush(gradient) && pen.GetPenType() == 4 && pen.GetBrush(held) &&
                held.GetType() == 4 && held.GetNativeHandle() != gradient.GetNativeHandle() &&
                held.GetLinearColors(start, end) && start == 0xFF000000 && end == 0xFFFFFFFF;
       }},
      {"Pen.GetColor of a gradient pen", [] {
         Pen pen;
         LinearGradientBrush gradient;
         gradient.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
         pen.CreateFromBrush(gradient, 1);
         // A gradient pen has no single colour: the getter returns 0 along with the
         // not-implemented status.
         return pen.GetColor() == 0 && Status(kNotImplemented);
       }},
      {"Pen.Set/GetDashStyle", [] {
         Pen pen = BlackPen();
         return pen.SetDashStyle(2) && pen.GetDashStyle() == 2;
       }},
      {"Pen.Get/SetDashOffset", [] {
         Pen pen = BlackPen();
         return pen.SetDashOffset(1.5f) && pen.GetDashOffset() == 1.5f;
       }},
      {"Pen.Get/SetDashPattern", [] {
         Pen pen = BlackPen();
         const float dashes[] = {3, 1, 2, 1};
         // The vector starts with 9 so that a read appending to it, instead of replacing it, would
         // fail the comparison.
         std::vector<float> back = {9};
         // A custom pattern changes the dash style to 5; the count and all four lengths must come
         // back.
         return pen.SetDashPattern(dashes) && pen.GetDashStyle() == 5 && pen.GetDashPattern(back) == 4 &&
                back == std::vector<float>{3, 1, 2, 1};
       }},
      {"Pen.Set/GetCompoundArray", [] {
         Pen pen = BlackPen(6);
         const float stripes[] = {0, 0.25f, 0.75f, 1};
         std::vector<float> back;
         // Stripe positions run from 0 to 1 across the pen's width; all four values must come back
         // exactly.
         return pen.SetCompoundArray(stripes) && pen.GetCompoundArray(back) == 4 &&
                back == std::vector<float>{0, 0.25f, 0.75f, 1};
       }},
  };
}

// A horizontal black-to-white gradient from x 0 to 10. The rows that read the rectangle or colours
// check against these values.
LinearGradientBrush Linear() {
  LinearGradientBrush brush;
  brush.Create({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF);
  return brush;
}

// A path gradient on kTriangle, so its point count is 3 and its rectangle is {5, 5, 35, 35}.
PathGradientBrush Radial() {
  PathGradientBrush brush;
  brush.Create(kTriangle);
  return brush;
}

// The brush's transform after `step`, read into a fresh matrix.
template <class B, class Step>
Elements TransformAfter(B& brush, Step step) {
  // A fresh matrix per call, so nothing left from an earlier row can look like the result.
  Matrix out;
  // On a failed step the array comes back value-initialised, all zeros; that matches none of the
  // expected transforms, so the row fails.
  if (!step()) return {};
  brush.GetTransform(out.Handle());
  return out.Elements();
}

// Builds the six transform rows once for each gradient brush type. `make` builds each row's brush,
// and `rotates` says whether RotateTransform is expected to work or to be refused.
template <class B>
std::vector<Row> GradientTransformRows(const std::string& kind, B (*make)(), bool rotates) {
  // Row names get the brush type prefix, such as "LinearGradientBrush.ResetTransform", so the
  // failure report tells the two sets apart.
  auto name = [kind](const char* row) { return kind + "." + row; };
  return {
      {name("Set/GetTransform"), [make] {
         // `make` is captured by value because the rows are run after this function has returned.
         B brush = make();
         Matrix m(2, 0, 0, 3, 1, 1);
         return Near(TransformAfter(brush, [&] { return brush.SetTransform(m.Handle()); }), m.Elements());
       }},
      {name("ResetTransform"), [make] {
         B brush = make();
         // The brush is scaled first, so a reset that did nothing would fail the comparison with
         // kIdentity.
         brush.ScaleTransform(2, 2);
         return Near(TransformAfter(brush, [&] { return brush.ResetTransform(); }), kIdentity);
       }},
      {name("MultiplyTransform"), [make] {
         B brush = make();
         Matrix m(1, 0, 0, 1, 3, 4);
         // A translation multiplied onto the identity gives the translation itself.
         return Near(TransformAfter(brush, [&] { return brush.MultiplyTransform(m.Handle(), 1); }),
                     {1, 0, 0, 1, 3, 4});
       }},
      {name("TranslateTransform"), [make] {
         B brush = make();
         return Near(TransformAfter(brush, [&] { return brush.TranslateTransform(3, 4); }), {1, 0, 0, 1, 3, 4});
       }},
      {name("ScaleTransform"), [make] {
         B brush = make();
         return Near(TransformAfter(brush, [&] { return brush.ScaleTransform(2, 3); }), {2, 0, 0, 3, 0, 0});
       }},
      {name("RotateTransform"), [make, rotates] {
         B brush = make();
         // For a brush that does not rotate, the call must fail with the not-implemented status;
         // no transform is read back.
         if (!rotates) return !brush.RotateTransform(90) && Status(kNotImplemented);
         return Near(TransformAfter(brush, [&] { return brush.RotateTransform(90); }), {0, 1, -1, 0, 0, 0});
       }},
  };
}

std::vector<Row> BrushRows() {
  // The rows built by hand come first; the two generated sets of transform rows are appended after
  // them.
  std::vector<Row> rows = {
      {"Brush.Clone/GetType", [] {
         SolidBrush solid = Solid(0xFF102030), copy = Solid();
         LinearGradientBrush linear = Linear();
         PathGradientBrush radial = Radial();
         // The clone must take the source colour and type 0. The row also checks the gradient
         // types: 4 for linear and 3 for path.
         return solid.Clone(copy) && copy.GetColor() == 0xFF102030 && copy.GetType() == 0 && linear.GetType() == 4 &&
                radial.GetType() == 3;
       }},
      {"SolidBrush.Set/GetColor", [] {
         SolidBrush brush = Solid();
         return brush.SetColor(0x40302010) && brush.GetColor() == 0x40302010;
       }},
      {"LinearGradientBrush.CreateI/GetRectangleI", [] {
         LinearGradientBrush brush;
         // The line from (0, 0) to (10, 0) gives a rectangle 10 wide, and the default wrap mode is
         // tile.
         return brush.CreateI({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF) && brush.GetRectangleI().Width == 10 &&
                brush.GetWrapMode() == WrapModeTile;
       }},
      {"LinearGradientBrush.FromRect(+I)/GetRectangle", [] {
         LinearGradientBrush a, b;
         // The float rectangle is kept as given; the integer form must give back the same values
         // exactly.
         return a.FromRect({1, 2, 30, 40}, 0xFF000000, 0xFFFFFFFF, 1) && Same(a.GetRectangle(), {1, 2, 30, 40}) &&
                b.FromRectI({1, 2, 30, 40}, 0xFF000000, 0xFFFFFFFF) && Same(b.GetRectangleI(), RectI{1, 2, 30, 40});
       }},
      {"LinearGradientBrush.FromRectWithAngle(+I)", [] {
         LinearGradientBrush a, b;
         Argb start = 0, end = 0;
         // The angled form must keep its colours. The integer form, with the last argument true,
         // must still give a linear gradient (type 4).
         return a.FromRectWithAngle({0, 0, 20, 20}, 0xFF0000FF, 0xFF00FF00, 45) && a.GetLinearColors(start, end) &&
                start == 0xFF0000FF && end == 0xFF00FF00 &&
                b.FromRectWithAngleI({0, 0, 20, 20}, 0xFF0000FF, 0xFF00FF00, 45, true) && b.GetType() == 4;
       }},
      {"LinearGradientBrush.Get/SetLinearColors", [] {
         LinearGradientBrush brush = Linear();
         Argb start = 0, end = 0;
         return brush.SetLinearColors(0xFF111111, 0xFF222222) && brush.GetLinearColors(start, end) &&
                start == 0xFF111111 && end == 0xFF222222;
       }},
      {"LinearGradientBrush.Get/SetGammaCorrection", [] {
         LinearGradientBrush brush = Linear();
         // Gamma correction starts off and must read true once set.
         return !brush.GetGammaCorrection() && brush.SetGammaCorrection(true) && brush.GetGammaCorrection();
       }},
      {"LinearGradientBrush.SetBlend/GetBlendCount/GetBlend", [] {
         LinearGradientBrush brush = Linear();
         const float factors[] = {0, 0.5f, 1}, positions[] = {0, 0.3f, 1};
         std::vector<float> f, p;
         // Three factors at three positions must come back as the same three pairs in order.
         return brush.SetBlend(factors, positions) && brush.GetBlendCount() == 3 && brush.GetBlend(f, p) == 3 &&
                f == std::vector<float>{0, 0.5f, 1} && p == std::vector<float>{0, 0.3f, 1};
       }},
      {"LinearGradientBrush.GetInterpolationColorCount/GetInterpolationColors", [] {
         LinearGradientBrush brush = Linear();
         const Argb colours[] = {0xFF000000, 0xFFFF0000, 0xFFFFFFFF};
         const float positions[] = {0, 0.5f, 1};
         std::vector<Argb> c;
         std::vector<float> p;
         // The middle colour and its position at 0.5 must come back at index 1.
         return brush.SetInterpolationColors(colours, positions) && brush.GetInterpolationColorCount() == 3 &&
                brush.GetInterpolationColors(c, p) == 3 && c[1] == 0xFFFF0000 && p[1] == 0.5f;
       }},
      {"LinearGradientBrush.SetBlendBellShape", [] {
         LinearGradientBrush brush = Linear();
         // A bell-shaped blend uses more than the two end points, so the count must be above 2.
         return brush.SetBlendBellShape(0.5f, 1) && brush.GetBlendCount() > 2;
       }},
      {"LinearGradientBrush.Get/SetWrapMode", [] {
         LinearGradientBrush brush = Linear();
         return brush.SetWrapMode(2) && brush.GetWrapMode() == 2;
       }},
      {"PathGradientBrush.Create(+I) wrap mode", [] {
         PathGradientBrush a, b, d;
         // With no wrap argument both creators give clamp. Passing 0 gives tile, and the integer
         // form keeps the triangle's 3 points.
         return a.Create(kTriangle) && a.GetWrapMode() == WrapModeClamp && b.Create(kTriangle, 0) &&
                b.GetWrapMode() == WrapModeTile && d.CreateI(kTriangleI) && d.GetWrapMode() == WrapModeClamp &&
                d.GetPointCount() == 3;
       }},
      {"PathGradientBrush.Get/SetCenterColor", [] {
         PathGradientBrush brush = Radial();
         // The centre colour must come back as set.
         return brush.SetCenterColor(0xFF123456) && brush.GetCenterColor() == 0xFF123456;
       }},
      {"PathGradientBrush.GetSurroundColorCount/GetSurroundColors", [] {
         PathGradientBrush brush = Radial();
         const Argb colours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
         Argb back[3] = {};
         int count = 3;
         // `count` goes in as the buffer size, 3, and must come back as 3 with the last colour in
         // place.
         return brush.SetSurroundColors(colours) && brush.GetSurroundColorCount() == 3 &&
                brush.GetSurroundColors(back, count) && count == 3 && back[2] == 0xFFFF0000;
       }},
      // Wine neither sets nor reads a path gradient's path (NotImplemented for any path): brush
      // and path must come out unchanged.
      {"PathGradientBrush.Get/SetGraphicsPath", [] {
         PathGradientBrush brush = Radial();
         GraphicsPath path = RectPath(0, 0, 5, 5);
         RectF rect;
         // Both calls must be refused while the brush keeps its 3 points and rectangle, and the
         // path its 4 points and bounds.
         return !brush.SetGraphicsPath(path) && Status(kNotImplemented) && !brush.GetGraphicsPath(path) &&
                Status(kNotImplemented) && brush.GetPointCount() == 3 && brush.GetRectangle(rect) &&
                Same(rect, {5, 5, 35, 35}) && path.GetPointCount() == 4 && Same(path.GetBounds(), {0, 0, 5, 5});
       }},
      {"PathGradientBrush.GetCenterPoint(+I)/SetCenterPointI", [] {
         PathGradientBrush brush = Radial();
         PointF centre;
         PointI centreI;
         // The integer centre (7, 9) must read back exactly as floats. The float centre (3.25, 4)
         // must read back through the integer getter as (3, 4).
         return brush.SetCenterPointI({7, 9}) && (centre = brush.GetCenterPoint()).X == 7 && centre.Y == 9 &&
                brush.SetCenterPoint({3.25f, 4}) && (centreI = brush.GetCenterPointI()).X == 3 && centreI.Y == 4;
       }},
      {"PathGradientBrush.GetRectangle(+I)", [] {
         PathGradientBrush brush = Radial();
         RectF rect;
         RectI rectI;
         // The triangle spans 5..40 on both axes, so both forms give {5, 5, 35, 35}.
         return brush.GetRectangle(rect) && Same(rect, {5, 5, 35, 35}) && brush.GetRectangleI(rectI) &&
                Same(rectI, RectI{5, 5, 35, 35});
       }},
      {"PathGradientBrush.Get/SetGammaCorrection", [] {
         PathGradientBrush brush = Radial();
         return !brush.GetGammaCorrection() && brush.SetGammaCorrection(true) && brush.GetGammaCorrection();
       }},
      {"PathGradientBrush.SetBlend/GetBlendCount/GetBlend", [] {
         PathGradientBrush brush = Radial();
         const float factors[] = {0, 0.5f, 1}, positions[] = {0, 0.3f, 1};
         std::vector<float> f, p;
         // The path gradient blend must keep three factor and position pairs just as the linear
         // brush does.
         return brush.SetBlend(factors, positions) && brush.GetBlendCount() == 3 && brush.GetBlend(f, p) == 3 &&
                f == std::vector<float>{0, 0.5f, 1} && p == std::vector<float>{0, 0.3f, 1};
       }},
      {"PathGradientBrush.Set/GetInterpolationColors", [] {
         PathGradientBrush brush = Radial();
         const Argb colours[] = {0xFF000000, 0xFFFF0000, 0xFFFFFFFF};
         const float positions[] = {0, 0.5f, 1};
         std::vector<Argb> c;
         std::vector<float> p;
         // The last colour and the middle position must come back at their indexes.
         return brush.SetInterpolationColors(colours, positions) && brush.GetInterpolationColorCount() == 3 &&
                brush.GetInterpolationColors(c, p) == 3 && c[2] == 0xFFFFFFFF && p[1] == 0.5f;
       }},
      {"PathGradientBrush.SetBlendBellShape/SetBlendTriangularShape", [] {
         PathGradientBrush a = Radial(), b = Radial();
         // A triangular blend gives exactly 3 points, while a bell shape gives more.
         return a.SetBlendBellShape(0.5f, 1) && a.GetBlendCount() > 2 && b.SetBlendTriangularShape(0.5f, 1) &&
                b.GetBlendCount() == 3;
       }},
      {"PathGradientBrush.Get/SetFocusScales", [] {
         PathGradientBrush brush = Radial();
         float x = 0, y = 0;
         // Both scales must come back exactly as set.
         return brush.SetFocusScales(0.25f, 0.5f) && brush.GetFocusScales(x, y) && x == 0.25f && y == 0.5f;
       }},
      {"PathGradientBrush.Get/SetWrapMode", [] {
         PathGradientBrush brush = Radial();
         // Wrap mode 1 must read back after being set on the path gradient brush.
         return brush.SetWrapMode(1) && brush.GetWrapMode() == 1;
       }},
      {"StringFormat.SetMeasurableCharacterRanges/GetMeasurableCharacterRangeCount", [] {
         StringFormat format;
         format.Create();
         const CharacterRange ranges[] = {{0, 2}, {3, 1}};
         // An empty array goes as a null block with count 0, which Wine refuses.
         return format.SetMeasurableCharacterRanges(ranges) && format.GetMeasurableCharacterRangeCount() == 2 &&
                !format.SetMeasurableCharacterRanges({}) && Status(2) && format.GetMeasurableCharacterRangeCount() == 2;
       }},
  };
  // Linear gradients are built with `rotates` false, so their RotateTransform row expects a
  // refusal.
  for (auto& row : GradientTransformRows<LinearGradientBrush>("LinearGradientBrush", Linear, false))
    rows.push_back(std::move(row));
  // Path gradients are expected to rotate, so their row checks the 90-degree matrix instead.
  for (auto& row : GradientTransformRows<PathGradientBrush>("PathGradientBrush", Radial, true))
    rows.push_back(std::move(row));
  return rows;
}

TEST(WrapperRows, EveryOperationDoesWhatItsRowSays) {
  // One canvas for the whole table: the graphics, path and region rows draw on it or measure
  // against it.
  MemoryDcCanvas canvas;
  std::vector<Row> rows = GraphicsRows(canvas);
  // PathRows and RegionRows take the canvas, so they are called through one loop. Each returned
  // vector is moved onto the end of the table.
  for (auto* part : {&PathRows, &RegionRows}) {
    auto more = (*part)(canvas);
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  // The pen and brush rows need no canvas. Each vector is copied into `more` and then moved into
  // the table.
  for (auto more : {PenRows(), BrushRows()})
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));

  // A row must reach GDI+ through the wrapper: one that leaves this status behind checked nothing.
  constexpr int kUntouched = -1;
  std::string failed;
  for (const Row& row : rows) {
    // Native objects alive before the row; a row must delete everything it creates.
    int live = LiveObjectCount();
    GdiplusLastStatus = kUntouched;
    note.clear();
    // A row that throws is not caught here and ends the test.
    bool ok = row.check();
    // The failure line names the row, the status left by its last call and any note, such as
    // "nothing at 23,7".
    if (!ok) failed += row.name + " (status " + std::to_string(GdiplusLastStatus) + ") " + note + "\n";
    // A row can both fail and be untouched, and then gets two lines in the report.
    if (GdiplusLastStatus == kUntouched) failed += row.name + " reached no GDI+ call\n";
    if (LiveObjectCount() != live) failed += row.name + " leaks\n";
  }
  // Comparing against "" makes the test print every failing row at once instead of stopping at the
  // first.
  EXPECT_EQ(failed, "");
  // The skipped names are only counted here; those exports never become rows.
  std::printf("%zu rows, %zu skipped\n", rows.size(), std::size(kSkipped));
}

}  // namespace
