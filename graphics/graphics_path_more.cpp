/*
 * Implements the remaining GraphicsPath operations, each a thin call into the flat GDI+ API on the
 * held path handle. Most send the returned status through Record and return its result, while the
 * creators hand status and new handle to Store, on this path or, for Clone, on the copy. Spans
 * reach GDI+ through Points, Rects, Block and Count. Getters that return a value start from a
 * default (zero, FALSE or alternate) that stands when GDI+ writes nothing, and GetLastPoint and
 * the bounds getters reset to zeros on failure. A few methods check their arguments and refuse
 * through RefuseInvalid before any GDI+ call: too few type bytes, a negative element count, or a
 * flatness not above zero.
 */
#include <algorithm>
#include <cmath>

#include "graphics/flat_api.h"
#include "graphics/font_family.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/native_arrays.h"
#include "graphics/pen.h"
#include "graphics/string_format.h"
#include "graphics/text_conversion.h"

namespace graphics {


bool GraphicsPath::CreateFromData(std::span<const PointF> points, std::span<const std::uint8_t> types, int fillMode) {
  // GDI+ reads one type byte per point.
  if (types.size() < points.size()) return RefuseInvalid();
  Gdiplus::GpPath* made = nullptr;
  // Count(points) is the count GDI+ gets, so a longer types span is accepted: with 4 points and 5
  // types the fifth byte is never read, while 4 points and 3 types never get here.
  auto status = flat::GdipCreatePath2(Points(points), Block<const BYTE>(types), Count(points),
                                      static_cast<Gdiplus::GpFillMode>(fillMode), &made);
  return Store(status, made);
}

// Same as CreateFromData for integer points, under the same type-count check.
bool GraphicsPath::CreateFromDataI(std::span<const PointI> points, std::span<const std::uint8_t> types, int fillMode) {
  if (types.size() < points.size()) return RefuseInvalid();
  Gdiplus::GpPath* made = nullptr;
  auto status = flat::GdipCreatePath2I(Points(points), Block<const BYTE>(types), Count(points),
                                       static_cast<Gdiplus::GpFillMode>(fillMode), &made);
  return Store(status, made);
}

bool GraphicsPath::Clone(GraphicsPath& copy) const {
  Gdiplus::GpPath* made = nullptr;
  auto status = flat::GdipClonePath(As<Gdiplus::GpPath>(), &made);
  // Store runs on copy, so copy receives the new handle and the status; this path only lends its
  // handle.
  return copy.Store(status, made);
}

int GraphicsPath::GetFillMode() const {
  // Starts as alternate, which is the result whenever GDI+ leaves mode unwritten; the recorded
  // status does not change what is returned.
  Gdiplus::GpFillMode mode = Gdiplus::FillModeAlternate;
  Record(flat::GdipGetPathFillMode(As<Gdiplus::GpPath>(), &mode));
  return mode;
}

bool GraphicsPath::SetFillMode(int fillMode) {
  return Record(flat::GdipSetPathFillMode(As<Gdiplus::GpPath>(), static_cast<Gdiplus::GpFillMode>(fillMode)));
}

bool GraphicsPath::GetPathData(PathData& data) const {
  INT count = 0;
  // The count comes first so both vectors can be sized to it; they are replaced even when the
  // count is zero.
  if (!Record(flat::GdipGetPointCount(As<Gdiplus::GpPath>(), &count))) return false;
  data.Count = count;
  data.Points.assign(static_cast<std::size_t>(count), PointF{});
  data.Types.assign(static_cast<std::size_t>(count), 0);
  if (count == 0) return false;
  // GDI+'s path-data record over the caller's own blocks, which it fills.
  struct {
    // Fields in GpPathData's order (Count, Points, Types), which the cast at the call relies on.
    INT Count;
    PointF* Points;
    BYTE* Types;
  } native{count, data.Points.data(), data.Types.data()};
  // GDI+ writes through the two pointers into the vectors' own storage, so they must already hold
  // count elements; on failure false is returned with the vectors left at that size.
  if (!Record(flat::GdipGetPathData(As<Gdiplus::GpPath>(), reinterpret_cast<Gdiplus::GpPathData*>(&native))))
    return false;
  // data.Count takes whatever Count GDI+ left in the record.
  data.Count = native.Count;
  return true;
}

namespace {

// The array getters: replace the caller's array by `count` zeroed elements (the path's point
// count when left out) and let GDI+ fill them; an empty path changes nothing.
template <class T, class Fill>
bool FillFromPath(Gdiplus::GpPath* path, std::vector<T>& items, std::optional<int> count, Fill fill) {
  // A given count is used as is, without comparing it to the path's points. Without one, the
  // path's count is asked, and a failed query or zero count returns false before the array is
  // touched. For a 6-point path: omitted gives 6 elements, 2 gives 2, and -1 is refused with the
  // array unchanged.
  INT n = 0;
  if (count) {
    n = *count;
    if (n < 0) return RefuseInvalid();
  } else if (!Record(flat::GdipGetPointCount(path, &n)) || n == 0) {
    return false;
  }
  items.assign(static_cast<std::size_t>(n), T{});
  // An explicit count of 0 leaves an empty array and hands GDI+ a null block with n 0.
  return Record(fill(items.empty() ? nullptr : items.data(), n));
}

}  // namespace

bool GraphicsPath::GetPathTypes(std::vector<std::uint8_t>& types, std::optional<int> count) const {
  auto path = As<Gdiplus::GpPath>();
  // The lambda carries the handle and the GDI+ getter; FillFromPath supplies the block and its
  // length.
  return FillFromPath(path, types, count, [path](std::uint8_t* block, INT n) {
    return flat::GdipGetPathTypes(path, block, n);
  });
}

bool GraphicsPath::GetPathPoints(std::vector<PointF>& points, std::optional<int> count) const {
  auto path = As<Gdiplus::GpPath>();
  return FillFromPath(path, points, count, [path](PointF* block, INT n) {
    // The PointF block is reinterpreted as GpPointF, relying on matching layouts; the integer
    // getter below does the same with GpPoint.
    return flat::GdipGetPathPoints(path, reinterpret_cast<Gdiplus::GpPointF*>(block), n);
  });
}

bool GraphicsPath::GetPathPointsI(std::vector<PointI>& points, std::optional<int> count) const {
  auto path = As<Gdiplus::GpPath>();
  return FillFromPath(path, points, count, [path](PointI* block, INT n) {
    return flat::GdipGetPathPointsI(path, reinterpret_cast<Gdiplus::GpPoint*>(block), n);
  });
}

// These act on the path's figures and markers as a whole and only record GDI+'s status.
bool GraphicsPath::StartFigure() { return Record(flat::GdipStartPathFigure(As<Gdiplus::GpPath>())); }
bool GraphicsPath::CloseAllFigures() { return Record(flat::GdipClosePathFigures(As<Gdiplus::GpPath>())); }
bool GraphicsPath::SetMarker() { return Record(flat::GdipSetPathMarker(As<Gdiplus::GpPath>())); }
bool GraphicsPath::ClearMarkers() { return Record(flat::GdipClearPathMarkers(As<Gdiplus::GpPath>())); }
bool GraphicsPath::Reverse() { return Record(flat::GdipReversePath(As<Gdiplus::GpPath>())); }

PointF GraphicsPath::GetLastPoint() const {
  PointF point;
  if (!Record(flat::GdipGetPathLastPoint(As<Gdiplus::GpPath>(), reinterpret_cast<Gdiplus::GpPointF*>(&point))))
    point = {};
  return point;
}

bool GraphicsPath::AddLineI(int x1, int y1, int x2, int y2) {
  return Record(flat::GdipAddPathLineI(As<Gdiplus::GpPath>(), x1, y1, x2, y2));
}
// GDI+ joins consecutive points with connected lines, reading Count(points) points from the span.
bool GraphicsPath::AddLines(std::span<const PointF> points) {
  return Record(flat::GdipAddPathLine2(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddLinesI(std::span<const PointI> points) {
  return Record(flat::GdipAddPathLine2I(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddArcI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return Record(flat::GdipAddPathArcI(As<Gdiplus::GpPath>(), x, y, width, height, startAngle, sweepAngle));
}
bool GraphicsPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return Record(flat::GdipAddPathBezier(As<Gdiplus::GpPath>(), x1, y1, x2, y2, x3, y3, x4, y4));
}
bool GraphicsPath::AddBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return Record(flat::GdipAddPathBezierI(As<Gdiplus::GpPath>(), x1, y1, x2, y2, x3, y3, x4, y4));
}
// GDI+ reads a start point followed by three points per curve: 7 points make two Béziers, each
// ending where the next begins.
bool GraphicsPath::AddBeziers(std::span<const PointF> points) {
  return Record(flat::GdipAddPathBeziers(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddBeziersI(std::span<const PointI> points) {
  return Record(flat::GdipAddPathBeziersI(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddCurve(std::span<const PointF> points) {
  return Record(flat::GdipAddPathCurve(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddCurve2(std::span<const PointF> points, float tension) {
  return Record(flat::GdipAddPathCurve2(As<Gdiplus::GpPath>(), Points(points), Count(points), tension));
}
// offset is the index of the point the curve starts at and segments the number of segments added
// from there, while every point still shapes the curve: 5 points, offset 1, segments 2 runs
// through points 1 to 3.
bool GraphicsPath::AddCurve3(std::span<const PointF> points, int offset, int segments, float tension) {
  return Record(
      flat::GdipAddPathCurve3(As<Gdiplus::GpPath>(), Points(points), Count(points), offset, segments, tension));
}
bool GraphicsPath::AddCurveI(std::span<const PointI> points) {
  return Record(flat::GdipAddPathCurveI(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddCurve2I(std::span<const PointI> points, float tension) {
  return Record(flat::GdipAddPathCurve2I(As<Gdiplus::GpPath>(), Points(points), Count(points), tension));
}
bool GraphicsPath::AddCurve3I(std::span<const PointI> points, int offset, int segments, float tension) {
  return Record(
      flat::GdipAddPathCurve3I(As<Gdiplus::GpPath>(), Points(points), Count(points), offset, segments, tension));
}
// GDI+ carries the cardinal spline back to the first point and closes the figure.
bool GraphicsPath::AddClosedCurve(std::span<const PointF> points) {
  return Record(flat::GdipAddPathClosedCurve(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddClosedCurve2(std::span<const PointF> points, float tension) {
  return Record(flat::GdipAddPathClosedCurve2(As<Gdiplus::GpPath>(), Points(points), Count(points), tension));
}
bool GraphicsPath::AddClosedCurveI(std::span<const PointI> points) {
  return Record(flat::GdipAddPathClosedCurveI(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddClosedCurve2I(std::span<const PointI> points, float tension) {
  return Record(flat::GdipAddPathClosedCurve2I(As<Gdiplus::GpPath>(), Points(points), Count(points), tension));
}

bool GraphicsPath::AddRoundRectangle(float x, float y, float width, float height, int roundness) {
  roundness = std::clamp(roundness, 1, 100);
  // Each corner box is the truncated share of its side: width 100, height 50 and roundness 20 give
  // cw 20 and ch 10, while a roundness of 0 is raised to 1, giving cw 1 for width 100.
  float cw = std::trunc(width * roundness / 100);
  float ch = std::trunc(height * roundness / 100);
  auto path = As<Gdiplus::GpPath>();
  // The straight sides come from GDI+ joining the arcs and closing the figure.
  flat::GdipAddPathArc(path, x + width - cw, y, cw, ch, 270, 90);
  flat::GdipAddPathArc(path, x + width - cw, y + height - ch, cw, ch, 0, 90);
  flat::GdipAddPathArc(path, x, y + height - ch, cw, ch, 90, 90);
  flat::GdipAddPathArc(path, x, y, cw, ch, 180, 90);
  return Record(flat::GdipClosePathFigure(path));
}

bool GraphicsPath::AddRectangles(std::span<const RectF> rects) {
  return Record(flat::GdipAddPathRectangles(As<Gdiplus::GpPath>(), Rects(rects), Count(rects)));
}
bool GraphicsPath::AddRectangleI(int x, int y, int width, int height) {
  return Record(flat::GdipAddPathRectangleI(As<Gdiplus::GpPath>(), x, y, width, height));
}
bool GraphicsPath::AddRectanglesI(std::span<const RectI> rects) {
  return Record(flat::GdipAddPathRectanglesI(As<Gdiplus::GpPath>(), Rects(rects), Count(rects)));
}
bool GraphicsPath::AddEllipseI(int x, int y, int width, int height) {
  return Record(flat::GdipAddPathEllipseI(As<Gdiplus::GpPath>(), x, y, width, height));
}
bool GraphicsPath::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  return Record(flat::GdipAddPathPie(As<Gdiplus::GpPath>(), x, y, width, height, startAngle, sweepAngle));
}
bool GraphicsPath::AddPieI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return Record(flat::GdipAddPathPieI(As<Gdiplus::GpPath>(), x, y, width, height, startAngle, sweepAngle));
}
bool GraphicsPath::AddPolygon(std::span<const PointF> points) {
  return Record(flat::GdipAddPathPolygon(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
bool GraphicsPath::AddPolygonI(std::span<const PointI> points) {
  return Record(flat::GdipAddPathPolygonI(As<Gdiplus::GpPath>(), Points(points), Count(points)));
}
// When connect is true, GDI+ joins the first figure of other to this path's last figure; other is
// only read.
bool GraphicsPath::AddPath(const GraphicsPath& other, bool connect) {
  return Record(flat::GdipAddPathPath(As<Gdiplus::GpPath>(), other.As<Gdiplus::GpPath>(), connect));
}

// Takes UTF-16 text as is; its size is passed, so the view need not end in a terminator.
bool GraphicsPath::AddStringW(std::wstring_view text, const FontFamily& family, int emSize, const RectF& layout,
                              int style, const StringFormat* format) {
  return Record(flat::GdipAddPathString(As<Gdiplus::GpPath>(), text.data(), static_cast<INT>(text.size()),
                                        Native<Gdiplus::GpFontFamily>(family), style, static_cast<float>(emSize),
                                        reinterpret_cast<const Gdiplus::RectF*>(&layout), Native<Gdiplus::GpStringFormat>(format)));
}

bool GraphicsPath::AddStringI(const qm::Text& text, const FontFamily& family, int emSize, const RectI& layout,
                              int style, const StringFormat* format) {
  // The temporary wide string lives until AddStringIW returns, which covers the GDI+ call.
  return AddStringIW(AnsiToUtf16(text), family, emSize, layout, style, format);
}

bool GraphicsPath::AddStringIW(std::wstring_view text, const FontFamily& family, int emSize, const RectI& layout,
                               int style, const StringFormat* format) {
  // The integer layout is reinterpreted as Gdiplus::Rect; emSize still goes to GDI+ as a float.
  return Record(flat::GdipAddPathStringI(As<Gdiplus::GpPath>(), text.data(), static_cast<INT>(text.size()),
                                         Native<Gdiplus::GpFontFamily>(family), style, static_cast<float>(emSize),
                                         reinterpret_cast<const Gdiplus::Rect*>(&layout), Native<Gdiplus::GpStringFormat>(format)));
}

bool GraphicsPath::Transform(const MatrixHandle& matrix) {
  // Applies the matrix to every point of the path in place.
  return Record(flat::GdipTransformPath(As<Gdiplus::GpPath>(), MatrixOf(matrix)));
}

RectF GraphicsPath::GetBounds(const MatrixHandle& matrix, const Pen* pen) const {
  RectF bounds;
  // Read straight into bounds through a GpRectF cast, relying on the same four-float layout; the
  // status decides between that result and zeros.
  if (!Record(flat::GdipGetPathWorldBounds(As<Gdiplus::GpPath>(), reinterpret_cast<Gdiplus::GpRectF*>(&bounds),
                                           MatrixOf(matrix), Native<Gdiplus::GpPen>(pen))))
    bounds = {};
  return bounds;
}

RectI GraphicsPath::GetBoundsI(const MatrixHandle& matrix, const Pen* pen) const {
  RectI bounds;
  if (!Record(flat::GdipGetPathWorldBoundsI(As<Gdiplus::GpPath>(), reinterpret_cast<Gdiplus::GpRect*>(&bounds),
                                            MatrixOf(matrix), Native<Gdiplus::GpPen>(pen))))
    bounds = {};
  return bounds;
}

// GDI+ takes a flatness of 0 or below (or NaN) as "no error allowed" and recurses until the
// stack overflows (seen under Wine); such a flatness is refused before the call.
static bool UsableFlatness(float flatness) { return flatness > 0; }

bool GraphicsPath::Flatten(const MatrixHandle& matrix, float flatness) {
  // A refusal returns before GDI+ is called, so the path stays as it was: the default 0.25 passes,
  // while -1 or NaN are refused.
  if (!UsableFlatness(flatness)) return RefuseInvalid();
  // Replaces each curve with line segments that keep within flatness of it, after applying the
  // matrix.
  return Record(flat::GdipFlattenPath(As<Gdiplus::GpPath>(), MatrixOf(matrix), flatness));
}

bool GraphicsPath::Widen(const Pen& pen, const MatrixHandle& matrix, float flatness) {
  if (!UsableFlatness(flatness)) return RefuseInvalid();
  // Replaces the path with the outline of the stroke the pen would draw, flattened to the given
  // tolerance.
  return Record(flat::GdipWidenPath(As<Gdiplus::GpPath>(), Native<Gdiplus::GpPen>(&pen), MatrixOf(matrix), flatness));
}

bool GraphicsPath::Outline(const MatrixHandle& matrix, float flatness) {
  if (!UsableFlatness(flatness)) return RefuseInvalid();
  // Replaces the path with its outline under winding fill, flattened to the given tolerance.
  return Record(flat::GdipWindingModeOutline(As<Gdiplus::GpPath>(), MatrixOf(matrix), flatness));
}

bool GraphicsPath::Warp(std::span<const PointF> destination, const RectF& source, const MatrixHandle& matrix,
                        int warpMode, float flatness) {
  if (!UsableFlatness(flatness)) return RefuseInvalid();
  // destination holds the 3 or 4 points the source rectangle's corners map to; the rectangle goes
  // as its four fields, and warpMode is cast straight to GDI+'s WarpMode.
  return Record(flat::GdipWarpPath(As<Gdiplus::GpPath>(), MatrixOf(matrix), Points(destination), Count(destination),
                                   source.X, source.Y, source.Width, source.Height,
                                   static_cast<Gdiplus::WarpMode>(warpMode), flatness));
}

int GraphicsPath::GetPointCount() const {
  INT count = 0;
  // Stays 0 when GDI+ writes nothing; the status is recorded, not returned.
  Record(flat::GdipGetPointCount(As<Gdiplus::GpPath>(), &count));
  return count;
}

bool GraphicsPath::IsVisible(float x, float y, const Graphics* graphics) const {
  // result starts FALSE, so a failed test whose output GDI+ leaves unwritten reads as not visible.
  BOOL result = FALSE;
  Record(flat::GdipIsVisiblePathPoint(As<Gdiplus::GpPath>(), x, y, Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool GraphicsPath::IsVisibleI(int x, int y, const Graphics* graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisiblePathPointI(As<Gdiplus::GpPath>(), x, y, Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool GraphicsPath::IsOutlineVisible(float x, float y, const Pen& pen, const Graphics* graphics) const {
  // Tests the point against the stroke the pen would draw along the path, not the filled interior;
  // result starts FALSE as in IsVisible.
  BOOL result = FALSE;
  Record(flat::GdipIsOutlineVisiblePathPoint(As<Gdiplus::GpPath>(), x, y, Native<Gdiplus::GpPen>(&pen), Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool GraphicsPath::IsOutlineVisibleI(int x, int y, const Pen& pen, const Graphics* graphics) const {
  BOOL result = FALSE;
  Record(
      flat::GdipIsOutlineVisiblePathPointI(As<Gdiplus::GpPath>(), x, y, Native<Gdiplus::GpPen>(&pen), Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

}  // namespace graphics
