/*
 * Wraps the GDI+ flat API for the `Graphics` class. Most methods convert the wrapper's plain ints,
 * spans, point and rectangle structs and handles into GDI+ types, then forward to one
 * `flat::Gdip*` call whose status goes through `Record`. The anonymous-namespace helpers cast ints
 * straight to GDI+ enums and reinterpret wrapper structs as GDI+ structs, so those structs must
 * keep the same layout as the GDI+ ones. Getters seed an out value with a default and return it
 * whatever `Record` reports. `Save` and the container methods hand back tokens that must later be
 * given to `Restore` or `EndContainer`, and `MeasureCharacterRangesW` builds every region before
 * it touches the caller's vector.
 */
#include "graphics/brush.h"
#include "graphics/flat_api.h"
#include "graphics/font.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/native_arrays.h"
#include "graphics/pen.h"
#include "graphics/region.h"
#include "graphics/string_format.h"
#include "graphics/text_conversion.h"

namespace graphics {

namespace {

// The int is cast with no range check, so callers must pass a valid GDI+ enum value; for example,
// `CombineOf(1)` gives `CombineModeIntersect` and `FillOf(1)` gives `FillModeWinding`.
Gdiplus::CombineMode CombineOf(int mode) { return static_cast<Gdiplus::CombineMode>(mode); }
Gdiplus::GpFillMode FillOf(int mode) { return static_cast<Gdiplus::GpFillMode>(mode); }
// Units follow the GDI+ numbering, so 0 is `UnitWorld` and 2 is `UnitPixel`; an out-of-range value
// reaches GDI+ unchecked.
Gdiplus::GpUnit UnitOf(int unit) { return static_cast<Gdiplus::GpUnit>(unit); }
// Returns a reference that aliases the argument, reinterpreted as the GDI+ type, so it is valid
// only while the caller's point lives and only while both structs hold the same two coordinates in
// the same order.
const Gdiplus::PointF& PointOf(const PointF& point) { return *reinterpret_cast<const Gdiplus::PointF*>(&point); }
const Gdiplus::Point& PointOf(const PointI& point) { return *reinterpret_cast<const Gdiplus::Point*>(&point); }
// Same aliasing as `PointOf`: the wrapper rectangle must have X, Y, Width and Height laid out as
// in the GDI+ rectangle.
const Gdiplus::RectF& RectOf(const RectF& rect) { return *reinterpret_cast<const Gdiplus::RectF*>(&rect); }
const Gdiplus::Rect& RectOf(const RectI& rect) { return *reinterpret_cast<const Gdiplus::Rect*>(&rect); }
// The function pointer is reinterpreted, so the wrapper's callback type must match the GDI+
// enumeration callback in parameters and calling convention, or the call through it misbehaves.
Gdiplus::EnumerateMetafileProc CallbackOf(EnumerateMetafileCallback callback) {
  return reinterpret_cast<Gdiplus::EnumerateMetafileProc>(callback);
}
// Casts the handle's stored native pointer back to a GDI+ metafile; the handle must actually wrap
// a metafile object.
const Gdiplus::GpMetafile* MetafileOf(const MetafileHandle& metafile) {
  return static_cast<const Gdiplus::GpMetafile*>(metafile.GetNativeHandle());
}
// Casts the stored native pointer to GDI+ image attributes, which are then passed on to the draw
// and enumerate calls below.
const Gdiplus::GpImageAttributes* AttributesOf(const ImageAttributesHandle& attributes) {
  return static_cast<const Gdiplus::GpImageAttributes*>(attributes.GetNativeHandle());
}

}  // namespace

// The intention is cast straight to the GDI+ flush intention, where 0 asks to flush pending work
// and 1 waits until it has completed.
void Graphics::Flush(int intention) {
  flat::GdipFlush(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::GpFlushIntention>(intention));
}

// The ICM branch creates a graphics with colour management applied. `made` starts as null, so
// `Store` sees null along with the failing status if creation does not produce an object.
bool Graphics::FromHWND(HWND window, bool useIcm) {
  Gdiplus::GpGraphics* made = nullptr;
  auto status = useIcm ? flat::GdipCreateFromHWNDICM(window, &made) : flat::GdipCreateFromHWND(window, &made);
  return Store(status, made);
}

// `dc` starts as null, so a failed call hands the caller a null handle. GDI+ refuses other calls
// on this graphics until the DC is released, so every successful `GetHDC` must be followed by
// `ReleaseHDC`.
HDC Graphics::GetHDC() {
  HDC dc = nullptr;
  Record(flat::GdipGetDC(As<Gdiplus::GpGraphics>(), &dc));
  return dc;
}

// `dc` must be the handle returned by the matching `GetHDC` on this same object.
bool Graphics::ReleaseHDC(HDC dc) { return Record(flat::GdipReleaseDC(As<Gdiplus::GpGraphics>(), dc)); }

// Reads into `INT` locals, then copies them out. Both outputs are written even when the call
// fails, as 0 if GDI+ left the locals untouched.
bool Graphics::GetRenderingOrigin(int& x, int& y) const {
  INT ox = 0, oy = 0;
  bool ok = Record(flat::GdipGetRenderingOrigin(As<Gdiplus::GpGraphics>(), &ox, &oy));
  x = ox;
  y = oy;
  return ok;
}

// The rendering origin sets where dither and hatch brush patterns are anchored, in device pixels.
bool Graphics::SetRenderingOrigin(int x, int y) {
  return Record(flat::GdipSetRenderingOrigin(As<Gdiplus::GpGraphics>(), x, y));
}

// `SourceOver` is the seed, so a failed read that writes nothing reports the blending mode.
int Graphics::GetCompositingMode() const {
  Gdiplus::CompositingMode mode = Gdiplus::CompositingModeSourceOver;
  Record(flat::GdipGetCompositingMode(As<Gdiplus::GpGraphics>(), &mode));
  return mode;
}

// 0 blends the source over the destination and 1 copies it over; the int is cast unchecked.
bool Graphics::SetCompositingMode(int mode) {
  return Record(
      flat::GdipSetCompositingMode(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::CompositingMode>(mode)));
}

// Seeded with the default quality, which is what callers get if the read leaves it unwritten.
int Graphics::GetCompositingQuality() const {
  Gdiplus::CompositingQuality quality = Gdiplus::CompositingQualityDefault;
  Record(flat::GdipGetCompositingQuality(As<Gdiplus::GpGraphics>(), &quality));
  return quality;
}

// The hint is cast unchecked from the caller's int to the GDI+ text rendering hint.
bool Graphics::SetTextRenderingHint(int hint) {
  return Record(
      flat::GdipSetTextRenderingHint(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::TextRenderingHint>(hint)));
}

// Seeded with the system default hint, in case the read writes nothing.
int Graphics::GetTextRenderingHint() const {
  Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
  Record(flat::GdipGetTextRenderingHint(As<Gdiplus::GpGraphics>(), &hint));
  return hint;
}

// The contrast is passed unchanged, and GDI+ accepts only a bounded gamma range; an out-of-range
// value surfaces as a failed status through `Record`.
bool Graphics::SetTextContrast(unsigned contrast) {
  return Record(flat::GdipSetTextContrast(As<Gdiplus::GpGraphics>(), contrast));
}

// Starts at 0, which is returned as-is if the call does not write the value.
unsigned Graphics::GetTextContrast() const {
  UINT contrast = 0;
  Record(flat::GdipGetTextContrast(As<Gdiplus::GpGraphics>(), &contrast));
  return contrast;
}

// Like the other getters, the returned mode is whatever sits in the local after the call,
// independent of `Record`'s result.
int Graphics::GetInterpolationMode() const {
  Gdiplus::InterpolationMode mode = Gdiplus::InterpolationModeDefault;
  Record(flat::GdipGetInterpolationMode(As<Gdiplus::GpGraphics>(), &mode));
  return mode;
}

// Seeded with the default smoothing mode and returned regardless of the status.
int Graphics::GetSmoothingMode() const {
  Gdiplus::SmoothingMode mode = Gdiplus::SmoothingModeDefault;
  Record(flat::GdipGetSmoothingMode(As<Gdiplus::GpGraphics>(), &mode));
  return mode;
}

// Seeded with the default pixel offset mode and returned regardless of the status.
int Graphics::GetPixelOffsetMode() const {
  Gdiplus::PixelOffsetMode mode = Gdiplus::PixelOffsetModeDefault;
  Record(flat::GdipGetPixelOffsetMode(As<Gdiplus::GpGraphics>(), &mode));
  return mode;
}

// Page unit and page scale together map page coordinates to device coordinates.
bool Graphics::SetPageUnit(int unit) { return Record(flat::GdipSetPageUnit(As<Gdiplus::GpGraphics>(), UnitOf(unit))); }

// Seeded with `UnitWorld` (0), which is what callers see if the read writes nothing.
int Graphics::GetPageUnit() const {
  Gdiplus::GpUnit unit = Gdiplus::UnitWorld;
  Record(flat::GdipGetPageUnit(As<Gdiplus::GpGraphics>(), &unit));
  return unit;
}

// The scale multiplies the page unit; for example, unit inch with scale 0.5 makes one page unit
// half an inch on the device.
bool Graphics::SetPageScale(float scale) { return Record(flat::GdipSetPageScale(As<Gdiplus::GpGraphics>(), scale)); }

// Starts at 0, so a read that writes nothing returns 0 rather than a usable scale.
float Graphics::GetPageScale() const {
  Gdiplus::REAL scale = 0;
  Record(flat::GdipGetPageScale(As<Gdiplus::GpGraphics>(), &scale));
  return scale;
}

// Reports the horizontal resolution of the device this graphics draws on, and 0 if the call writes
// nothing.
float Graphics::GetDpiX() const {
  Gdiplus::REAL dpi = 0;
  Record(flat::GdipGetDpiX(As<Gdiplus::GpGraphics>(), &dpi));
  return dpi;
}

// Reports the vertical resolution, and 0 if the call writes nothing.
float Graphics::GetDpiY() const {
  Gdiplus::REAL dpi = 0;
  Record(flat::GdipGetDpiY(As<Gdiplus::GpGraphics>(), &dpi));
  return dpi;
}

// Converts the span in place. Spaces are numbered 0 world, 1 page and 2 device. For example, with
// page unit inch, scale 1, no world transform and 96 dpi, going from 1 to 2 turns (1,1) into
// (96,96). `Block` reinterprets the span's storage as GDI+ points and `Count` gives their number.
bool Graphics::TransformPoints(int destinationSpace, int sourceSpace, std::span<PointF> points) {
  return Record(flat::GdipTransformPoints(As<Gdiplus::GpGraphics>(),
                                          static_cast<Gdiplus::GpCoordinateSpace>(destinationSpace),
                                          static_cast<Gdiplus::GpCoordinateSpace>(sourceSpace),
                                          Block<Gdiplus::GpPointF>(points), Count(points)));
}

// Integer form of the same in-place conversion, so results are rounded to whole coordinates.
bool Graphics::TransformPointsI(int destinationSpace, int sourceSpace, std::span<PointI> points) {
  return Record(flat::GdipTransformPointsI(As<Gdiplus::GpGraphics>(),
                                           static_cast<Gdiplus::GpCoordinateSpace>(destinationSpace),
                                           static_cast<Gdiplus::GpCoordinateSpace>(sourceSpace),
                                           Block<Gdiplus::GpPoint>(points), Count(points)));
}

// The colour is both input and output: the nearest colour the device can show overwrites the
// caller's value and is also returned. If the call leaves `nearest` unwritten, the original colour
// comes back unchanged.
Argb Graphics::GetNearestColor(Argb& colour) const {
  Gdiplus::ARGB nearest = colour;
  Record(flat::GdipGetNearestColor(As<Gdiplus::GpGraphics>(), &nearest));
  colour = nearest;
  return colour;
}

// Draws a single line with integer endpoints; the pen supplies width, colour and caps.
bool Graphics::DrawLineI(const Pen& pen, int x1, int y1, int x2, int y2) {
  return Record(flat::GdipDrawLineI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x1, y1, x2, y2));
}
// Joins consecutive points, so n points give n-1 connected segments; for example, 4 points draw 3
// segments that share their joints.
bool Graphics::DrawLines(const Pen& pen, std::span<const PointF> points) {
  return Record(
      flat::GdipDrawLines(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
bool Graphics::DrawLinesI(const Pen& pen, std::span<const PointI> points) {
  return Record(
      flat::GdipDrawLinesI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Angles are in degrees, measured clockwise from the x axis because y grows downward. For example,
// start 0 with sweep 90 draws the quarter of the ellipse from its rightmost point to its bottom
// point.
bool Graphics::DrawArc(const Pen& pen, float x, float y, float width, float height, float startAngle,
                       float sweepAngle) {
  return Record(flat::GdipDrawArc(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height,
                                  startAngle, sweepAngle));
}
// Integer bounding box, but the angles stay floating-point degrees as in `DrawArc`.
bool Graphics::DrawArcI(const Pen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return Record(flat::GdipDrawArcI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height,
                                   startAngle, sweepAngle));
}
// Point 1 is the start, points 2 and 3 are control points, and point 4 is the end; the curve
// passes through only the first and last.
bool Graphics::DrawBezier(const Pen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4) {
  return Record(flat::GdipDrawBezier(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x1, y1, x2, y2, x3, y3,
                                     x4, y4));
}
// Same four-point Bezier with integer coordinates.
bool Graphics::DrawBezierI(const Pen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return Record(flat::GdipDrawBezierI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x1, y1, x2, y2, x3, y3,
                                      x4, y4));
}
// The first four points form the first curve and each further three add one more, sharing the
// previous end point; so 7 points draw 2 curves, and counts other than 3k+1 are rejected by GDI+.
bool Graphics::DrawBeziers(const Pen& pen, std::span<const PointF> points) {
  return Record(
      flat::GdipDrawBeziers(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Integer form of the chained Beziers, with the same 3k+1 point count.
bool Graphics::DrawBeziersI(const Pen& pen, std::span<const PointI> points) {
  return Record(
      flat::GdipDrawBeziersI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Outlines the rectangle with its top-left corner at x,y; the pen is centred on the edge.
bool Graphics::DrawRectangleI(const Pen& pen, int x, int y, int width, int height) {
  return Record(
      flat::GdipDrawRectangleI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height));
}
// `Rects` reinterprets the span's storage as GDI+ rectangles, and all of them are drawn in one
// call with the same pen.
bool Graphics::DrawRectangles(const Pen& pen, std::span<const RectF> rects) {
  return Record(
      flat::GdipDrawRectangles(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Rects(rects), Count(rects)));
}
// Integer form of the batched rectangle outline.
bool Graphics::DrawRectanglesI(const Pen& pen, std::span<const RectI> rects) {
  return Record(
      flat::GdipDrawRectanglesI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Rects(rects), Count(rects)));
}
// The ellipse is inscribed in the bounding rectangle given by x, y, width and height.
bool Graphics::DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
  return Record(flat::GdipDrawEllipse(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height));
}
// Integer bounding box for the inscribed ellipse.
bool Graphics::DrawEllipseI(const Pen& pen, int x, int y, int width, int height) {
  return Record(flat::GdipDrawEllipseI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height));
}
// Draws the arc plus the two radii from the ellipse's centre to the arc's ends; angles work as in
// `DrawArc`.
bool Graphics::DrawPie(const Pen& pen, float x, float y, float width, float height, float startAngle,
                       float sweepAngle) {
  return Record(flat::GdipDrawPie(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height,
                                  startAngle, sweepAngle));
}
// Integer bounding box, with the angles still as floating-point degrees.
bool Graphics::DrawPieI(const Pen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return Record(flat::GdipDrawPieI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height,
                                   startAngle, sweepAngle));
}
// Like `DrawLines`, but the last point is also joined back to the first, so 3 points give a
// triangle.
bool Graphics::DrawPolygon(const Pen& pen, std::span<const PointF> points) {
  return Record(
      flat::GdipDrawPolygon(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Integer form of the closed polygon outline.
bool Graphics::DrawPolygonI(const Pen& pen, std::span<const PointI> points) {
  return Record(
      flat::GdipDrawPolygonI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Draws a cardinal spline through every point with GDI+'s default tension, so the line bends
// smoothly at each point instead of cornering.
bool Graphics::DrawCurve(const Pen& pen, std::span<const PointF> points) {
  return Record(
      flat::GdipDrawCurve(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Integer form of the default-tension spline.
bool Graphics::DrawCurveI(const Pen& pen, std::span<const PointI> points) {
  return Record(
      flat::GdipDrawCurveI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points), Count(points)));
}
// Tension 0 gives straight segments between the points, and larger values bow the curve more
// between them.
bool Graphics::DrawCurve2(const Pen& pen, std::span<const PointF> points, float tension) {
  return Record(flat::GdipDrawCurve2(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                     Count(points), tension));
}
// Integer form of the spline with explicit tension.
bool Graphics::DrawCurve2I(const Pen& pen, std::span<const PointI> points, float tension) {
  return Record(flat::GdipDrawCurve2I(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                      Count(points), tension));
}
// Only `segments` segments are drawn, starting at index `offset`, but the neighbouring points
// still shape the ends. For example, 5 points with offset 1 and segments 2 draw from point 1
// through point 3.
bool Graphics::DrawCurve3(const Pen& pen, std::span<const PointF> points, int offset, int segments, float tension) {
  return Record(flat::GdipDrawCurve3(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                     Count(points), offset, segments, tension));
}
// Integer form of the partial spline, with the same offset and segment rules.
bool Graphics::DrawCurve3I(const Pen& pen, std::span<const PointI> points, int offset, int segments, float tension) {
  return Record(flat::GdipDrawCurve3I(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                      Count(points), offset, segments, tension));
}
// The spline wraps from the last point back to the first, so the curve is smooth at that join too.
bool Graphics::DrawClosedCurve(const Pen& pen, std::span<const PointF> points) {
  return Record(flat::GdipDrawClosedCurve(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                          Count(points)));
}
// Integer form of the closed spline.
bool Graphics::DrawClosedCurveI(const Pen& pen, std::span<const PointI> points) {
  return Record(flat::GdipDrawClosedCurveI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                           Count(points)));
}
// Closed spline with explicit tension.
bool Graphics::DrawClosedCurve2(const Pen& pen, std::span<const PointF> points, float tension) {
  return Record(flat::GdipDrawClosedCurve2(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                           Count(points), tension));
}
// Integer form of the closed spline with explicit tension.
bool Graphics::DrawClosedCurve2I(const Pen& pen, std::span<const PointI> points, float tension) {
  return Record(flat::GdipDrawClosedCurve2I(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Points(points),
                                            Count(points), tension));
}

// Unpacks the struct into the four-float `FillRectangle` overload, so status handling follows that
// method.
bool Graphics::FillRectangleRect(const Brush& brush, const RectF& rect) {
  return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}
// The interior of the rectangle is painted with the brush; nothing outlines it.
bool Graphics::FillRectangleI(const Brush& brush, int x, int y, int width, int height) {
  return Record(
      flat::GdipFillRectangleI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), x, y, width, height));
}
// `Rects` reinterprets the span, and every rectangle is filled with the same brush in one call.
bool Graphics::FillRectangles(const Brush& brush, std::span<const RectF> rects) {
  return Record(flat::GdipFillRectangles(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Rects(rects),
                                         Count(rects)));
}
// Integer form of the batched rectangle fill.
bool Graphics::FillRectanglesI(const Brush& brush, std::span<const RectI> rects) {
  return Record(flat::GdipFillRectanglesI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Rects(rects),
                                          Count(rects)));
}
// The fill mode decides which parts of a self-crossing outline count as inside. For a five-point
// star, 0 (alternate) leaves the central pentagon empty while 1 (winding) fills it.
bool Graphics::FillPolygon(const Brush& brush, std::span<const PointF> points, int fillMode) {
  return Record(flat::GdipFillPolygon(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Points(points),
                                      Count(points), FillOf(fillMode)));
}
// Integer points, with the fill mode cast the same way.
bool Graphics::FillPolygonI(const Brush& brush, std::span<const PointI> points, int fillMode) {
  return Record(flat::GdipFillPolygonI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Points(points),
                                       Count(points), FillOf(fillMode)));
}
// Paints the interior of the ellipse inscribed in the rectangle.
bool Graphics::FillEllipse(const Brush& brush, float x, float y, float width, float height) {
  return Record(
      flat::GdipFillEllipse(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), x, y, width, height));
}
// Integer bounding box for the filled ellipse.
bool Graphics::FillEllipseI(const Brush& brush, int x, int y, int width, int height) {
  return Record(
      flat::GdipFillEllipseI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), x, y, width, height));
}
// Fills the wedge bounded by the arc and the two radii; angles work as in `DrawArc`.
bool Graphics::FillPie(const Brush& brush, float x, float y, float width, float height, float startAngle,
                       float sweepAngle) {
  return Record(flat::GdipFillPie(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), x, y, width, height,
                                  startAngle, sweepAngle));
}
// Integer bounding box for the filled wedge.
bool Graphics::FillPieI(const Brush& brush, int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return Record(flat::GdipFillPieI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), x, y, width, height,
                                   startAngle, sweepAngle));
}
// Uses GDI+'s default tension and fill mode for the closed spline.
bool Graphics::FillClosedCurve(const Brush& brush, std::span<const PointF> points) {
  return Record(flat::GdipFillClosedCurve(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Points(points),
                                          Count(points)));
}
// Tension shapes the spline as in `DrawCurve2`, and the fill mode resolves self-crossings as in
// `FillPolygon`.
bool Graphics::FillClosedCurve2(const Brush& brush, std::span<const PointF> points, float tension, int fillMode) {
  return Record(flat::GdipFillClosedCurve2(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush),
                                           Points(points), Count(points), tension, FillOf(fillMode)));
}
// Integer form of the default filled closed spline.
bool Graphics::FillClosedCurveI(const Brush& brush, std::span<const PointI> points) {
  return Record(flat::GdipFillClosedCurveI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Points(points),
                                           Count(points)));
}
// Integer form of the filled closed spline with explicit tension and fill mode.
bool Graphics::FillClosedCurve2I(const Brush& brush, std::span<const PointI> points, float tension, int fillMode) {
  return Record(flat::GdipFillClosedCurve2I(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush),
                                            Points(points), Count(points), tension, FillOf(fillMode)));
}
// Paints every area of the region with the brush; the region's own coordinates are used as they
// stand.
bool Graphics::FillRegion(const Brush& brush, const Region& region) {
  return Record(flat::GdipFillRegion(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush),
                                     Native<Gdiplus::GpRegion>(region)));
}

// The length is passed explicitly, so the view need not be null-terminated. The text is laid out
// and wrapped inside the layout rectangle, which `RectOf` passes as an aliasing pointer.
bool Graphics::DrawStringW(std::wstring_view text, const Font& font, const Brush& brush, const RectF& layout,
                           const StringFormat* format) {
  return Record(flat::GdipDrawString(As<Gdiplus::GpGraphics>(), text.data(), static_cast<INT>(text.size()),
                                     Native<Gdiplus::GpFont>(font), &RectOf(layout),
                                     Native<Gdiplus::GpStringFormat>(format), Native<Gdiplus::GpBrush>(brush)));
}

// The bounding box of the laid-out text is written straight into the caller's `result`. The two
// trailing nulls decline the counts of characters fitted and lines filled.
bool Graphics::MeasureStringW(std::wstring_view text, const Font& font, const RectF& layout,
                              const StringFormat* format, RectF& result) {
  return Record(flat::GdipMeasureString(As<Gdiplus::GpGraphics>(), text.data(), static_cast<INT>(text.size()),
                                        Native<Gdiplus::GpFont>(font), &RectOf(layout),
                                        Native<Gdiplus::GpStringFormat>(format),
                                        reinterpret_cast<Gdiplus::RectF*>(&result), nullptr, nullptr));
}

// Converts the narrow text through `AnsiToUtf16`, then delegates, so all checks and the
// all-or-nothing update happen in the wide version.
bool Graphics::MeasureCharacterRanges(const qm::Text& text, const Font& font, const RectF& layout,
                                      const StringFormat& format, int count, std::vector<Region>& regions) {
  return MeasureCharacterRangesW(AnsiToUtf16(text), font, layout, format, count, regions);
}

// `count` is the number of regions handed to GDI+, one for each character range set on `format`;
// region i receives the area covered by range i.
bool Graphics::MeasureCharacterRangesW(std::wstring_view text, const Font& font, const RectF& layout,
                                       const StringFormat& format, int count, std::vector<Region>& regions) {
  // Rejects counts below 1 before anything is allocated, which also keeps the `size_t` conversion
  // below from wrapping a negative number.
  if (count < 1) return RefuseInvalid();
  // The new regions stay ours until everything worked: on any failure they go with `made`.
  std::vector<Region> made(static_cast<std::size_t>(count));
  // The raw handles are collected in the same order as `made`, so `handles[i]` and `made[i]` refer
  // to the same region.
  std::vector<Gdiplus::GpRegion*> handles;
  handles.reserve(made.size());
  for (auto& region : made) {
    if (!region.Create()) return false;
    handles.push_back(Native<Gdiplus::GpRegion>(region));
  }
  // GDI+ writes into the regions behind `handles` in place, so the `Region` objects in `made` now
  // hold the results.
  if (!Record(flat::GdipMeasureCharacterRanges(As<Gdiplus::GpGraphics>(), text.data(), static_cast<INT>(text.size()),
                                               Native<Gdiplus::GpFont>(font), RectOf(layout),
                                               Native<Gdiplus::GpStringFormat>(format), count, handles.data())))
    return false;
  // Replaces the caller's previous contents; because this runs only after every step has
  // succeeded, the caller's vector is untouched on any failure.
  regions = std::move(made);
  return true;
}

// Converts the narrow text through `AnsiToUtf16`; the per-character position check then runs on
// the converted length.
bool Graphics::DrawDriverString(const qm::Text& text, const Font& font, const Brush& brush,
                                std::span<const PointF> positions, int flags, const MatrixHandle& matrix) {
  return DrawDriverStringW(AnsiToUtf16(text), font, brush, positions, flags, matrix);
}

bool Graphics::DrawDriverStringW(std::wstring_view text, const Font& font, const Brush& brush,
                                 std::span<const PointF> positions, int flags, const MatrixHandle& matrix) {
  // GDI+ reads a position per character, or only the first with realized advance.
  constexpr int realizedAdvance = 0x4;
  // For example, "abc" without the flag needs 3 positions, with the flag it needs 1, and empty
  // text needs 0 either way.
  std::size_t needed = (flags & realizedAdvance) ? std::min<std::size_t>(text.size(), 1) : text.size();
  // Refusing here stops GDI+ from reading past the end of the caller's span.
  if (positions.size() < needed) return RefuseInvalid();
  // The wide characters are reinterpreted as 16-bit code units, which matches `wchar_t` on
  // Windows. The flags are forwarded unchanged.
  return Record(flat::GdipDrawDriverString(As<Gdiplus::GpGraphics>(), reinterpret_cast<const UINT16*>(text.data()),
                                           static_cast<INT>(text.size()), Native<Gdiplus::GpFont>(font),
                                           Native<Gdiplus::GpBrush>(brush),
                                           reinterpret_cast<const Gdiplus::PointF*>(Points(positions)), flags,
                                           MatrixOf(matrix)));
}

// Draws the whole image with its top-left corner at x,y.
bool Graphics::DrawImageI(const Image& image, int x, int y) {
  return Record(flat::GdipDrawImageI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y));
}

// The coordinates are truncated toward zero by the cast, so 10.9 becomes 10 and -0.5 becomes 0.
bool Graphics::DrawCachedBitmap(const CachedBitmapHandle& cached, float x, float y) {
  return Record(flat::GdipDrawCachedBitmap(As<Gdiplus::GpGraphics>(),
                                           static_cast<Gdiplus::GpCachedBitmap*>(cached.GetNativeHandle()),
                                           static_cast<INT>(x), static_cast<INT>(y)));
}

// The source is always the whole image, from (0,0) to its width and height, scaled into the
// destination. For example, a 200x100 image drawn at width 100 and height 50 is halved. The source
// unit is pixel when none is given.
bool Graphics::DrawImageRectI(const Image& image, int x, int y, int width, int height, std::optional<int> unit) {
  return Record(flat::GdipDrawImageRectRectI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y, width,
                                             height, 0, 0, image.GetWidth(), image.GetHeight(),
                                             UnitOf(unit.value_or(UnitPixel)), nullptr, nullptr, nullptr));
}

// The three points are the destination's upper-left, upper-right and lower-left corners; GDI+
// infers the fourth, so (0,0), (100,0), (0,50) draws into a 100x50 rectangle and other choices
// shear or rotate it.
bool Graphics::DrawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3) {
  const Gdiplus::GpPointF corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Record(flat::GdipDrawImagePoints(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), corners, 3));
}

// Integer corners for the same parallelogram mapping.
bool Graphics::DrawImagePointsI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3) {
  const Gdiplus::GpPoint corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Record(flat::GdipDrawImagePointsI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), corners, 3));
}

// Draws only the given source portion, with its top-left at x,y and no scaling to a destination
// size; the source rectangle is measured in `srcUnit`.
bool Graphics::DrawImagePointRect(const Image& image, float x, float y, float srcX, float srcY, float srcWidth,
                                  float srcHeight, int srcUnit) {
  return Record(flat::GdipDrawImagePointRect(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y, srcX,
                                             srcY, srcWidth, srcHeight, UnitOf(srcUnit)));
}

// Integer form of drawing a source portion at a point.
bool Graphics::DrawImagePointRectI(const Image& image, int x, int y, int srcX, int srcY, int srcWidth, int srcHeight,
                                   int srcUnit) {
  return Record(flat::GdipDrawImagePointRectI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y, srcX,
                                              srcY, srcWidth, srcHeight, UnitOf(srcUnit)));
}

// The source portion is scaled to fill the destination rectangle; for example, a 50x50 source
// drawn into 100x100 doubles it. The trailing nulls leave out the abort callback and its data.
bool Graphics::DrawImageRectRect(const Image& image, float x, float y, float width, float height, float srcX,
                                 float srcY, float srcWidth, float srcHeight, int srcUnit,
                                 const ImageAttributesHandle& attributes) {
  return Record(flat::GdipDrawImageRectRect(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y, width,
                                            height, srcX, srcY, srcWidth, srcHeight, UnitOf(srcUnit),
                                            AttributesOf(attributes), nullptr, nullptr));
}

// Integer form of the scaled draw, with the same image attributes handling.
bool Graphics::DrawImageRectRectI(const Image& image, int x, int y, int width, int height, int srcX, int srcY,
                                  int srcWidth, int srcHeight, int srcUnit, const ImageAttributesHandle& attributes) {
  return Record(flat::GdipDrawImageRectRectI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y, width,
                                             height, srcX, srcY, srcWidth, srcHeight, UnitOf(srcUnit),
                                             AttributesOf(attributes), nullptr, nullptr));
}

// Maps the source portion onto the parallelogram described by the three corners, as in
// `DrawImagePoints`.
bool Graphics::DrawImagePointsRect(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3,
                                   float srcX, float srcY, float srcWidth, float srcHeight, int srcUnit,
                                   const ImageAttributesHandle& attributes) {
  const Gdiplus::GpPointF corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Record(flat::GdipDrawImagePointsRect(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), corners, 3,
                                              srcX, srcY, srcWidth, srcHeight, UnitOf(srcUnit),
                                              AttributesOf(attributes), nullptr, nullptr));
}

// Integer form of the parallelogram mapping of a source portion.
bool Graphics::DrawImagePointsRectI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3, int srcX,
                                    int srcY, int srcWidth, int srcHeight, int srcUnit,
                                    const ImageAttributesHandle& attributes) {
  const Gdiplus::GpPoint corners[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Record(flat::GdipDrawImagePointsRectI(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), corners,
                                               3, srcX, srcY, srcWidth, srcHeight, UnitOf(srcUnit),
                                               AttributesOf(attributes), nullptr, nullptr));
}

// GDI+ calls `callback` once per metafile record, passing `callbackData` back unchanged each time.
// The records are laid out as if the metafile were drawn with its top-left at `destination`.
bool Graphics::EnumerateMetafileDestPoint(const MetafileHandle& metafile, const PointF& destination,
                                          EnumerateMetafileCallback callback, void* callbackData,
                                          const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileDestPoint(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                     PointOf(destination), CallbackOf(callback), callbackData,
                                                     AttributesOf(attributes)));
}

// Integer form of enumerating the metafile at a point.
bool Graphics::EnumerateMetafileDestPointI(const MetafileHandle& metafile, const PointI& destination,
                                           EnumerateMetafileCallback callback, void* callbackData,
                                           const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileDestPointI(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                      PointOf(destination), CallbackOf(callback), callbackData,
                                                      AttributesOf(attributes)));
}

// The destination points describe a parallelogram as in `DrawImagePoints`; `Count` passes how many
// the span holds.
bool Graphics::EnumerateMetafileDestPoints(const MetafileHandle& metafile, std::span<const PointF> destination,
                                           EnumerateMetafileCallback callback, void* callbackData,
                                           const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileDestPoints(
      As<Gdiplus::GpGraphics>(), MetafileOf(metafile), reinterpret_cast<const Gdiplus::PointF*>(Points(destination)),
      Count(destination), CallbackOf(callback), callbackData, AttributesOf(attributes)));
}

// Integer form of enumerating the metafile into a parallelogram.
bool Graphics::EnumerateMetafileDestPointsI(const MetafileHandle& metafile, std::span<const PointI> destination,
                                            EnumerateMetafileCallback callback, void* callbackData,
                                            const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileDestPointsI(
      As<Gdiplus::GpGraphics>(), MetafileOf(metafile), reinterpret_cast<const Gdiplus::Point*>(Points(destination)),
      Count(destination), CallbackOf(callback), callbackData, AttributesOf(attributes)));
}

// The records are mapped as if the whole metafile were scaled into the destination rectangle.
bool Graphics::EnumerateMetafileDestRect(const MetafileHandle& metafile, const RectF& destination,
                                         EnumerateMetafileCallback callback, void* callbackData,
                                         const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileDestRect(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                    RectOf(destination), CallbackOf(callback), callbackData,
                                                    AttributesOf(attributes)));
}

// Integer form of enumerating the metafile into a rectangle.
bool Graphics::EnumerateMetafileDestRectI(const MetafileHandle& metafile, const RectI& destination,
                                          EnumerateMetafileCallback callback, void* callbackData,
                                          const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileDestRectI(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                     RectOf(destination), CallbackOf(callback), callbackData,
                                                     AttributesOf(attributes)));
}

// Only the part of the metafile inside `source`, measured in `srcUnit`, is mapped to the
// destination point.
bool Graphics::EnumerateMetafileSrcRectDestPoint(const MetafileHandle& metafile, const PointF& destination,
                                                 const RectF& source, int srcUnit, EnumerateMetafileCallback callback,
                                                 void* callbackData, const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileSrcRectDestPoint(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                            PointOf(destination), RectOf(source), UnitOf(srcUnit),
                                                            CallbackOf(callback), callbackData,
                                                            AttributesOf(attributes)));
}

// Integer form of enumerating a source portion at a point.
bool Graphics::EnumerateMetafileSrcRectDestPointI(const MetafileHandle& metafile, const PointI& destination,
                                                  const RectI& source, int srcUnit,
                                                  EnumerateMetafileCallback callback, void* callbackData,
                                                  const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileSrcRectDestPointI(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                             PointOf(destination), RectOf(source), UnitOf(srcUnit),
                                                             CallbackOf(callback), callbackData,
                                                             AttributesOf(attributes)));
}

// Maps the source portion onto the parallelogram given by the destination points.
bool Graphics::EnumerateMetafileSrcRectDestPoints(const MetafileHandle& metafile,
                                                  std::span<const PointF> destination, const RectF& source,
                                                  int srcUnit, EnumerateMetafileCallback callback, void* callbackData,
                                                  const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileSrcRectDestPoints(
      As<Gdiplus::GpGraphics>(), MetafileOf(metafile), reinterpret_cast<const Gdiplus::PointF*>(Points(destination)),
      Count(destination), RectOf(source), UnitOf(srcUnit), CallbackOf(callback), callbackData,
      AttributesOf(attributes)));
}

// Integer form of enumerating a source portion into a parallelogram.
bool Graphics::EnumerateMetafileSrcRectDestPointsI(const MetafileHandle& metafile,
                                                   std::span<const PointI> destination, const RectI& source,
                                                   int srcUnit, EnumerateMetafileCallback callback,
                                                   void* callbackData, const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileSrcRectDestPointsI(
      As<Gdiplus::GpGraphics>(), MetafileOf(metafile), reinterpret_cast<const Gdiplus::Point*>(Points(destination)),
      Count(destination), RectOf(source), UnitOf(srcUnit), CallbackOf(callback), callbackData,
      AttributesOf(attributes)));
}

// The source rectangle is scaled onto the destination rectangle, as in `DrawImageRectRect`.
bool Graphics::EnumerateMetafileSrcRectDestRect(const MetafileHandle& metafile, const RectF& destination,
                                                const RectF& source, int srcUnit, EnumerateMetafileCallback callback,
                                                void* callbackData, const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileSrcRectDestRect(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                           RectOf(destination), RectOf(source), UnitOf(srcUnit),
                                                           CallbackOf(callback), callbackData,
                                                           AttributesOf(attributes)));
}

// Integer form of enumerating a source portion into a rectangle.
bool Graphics::EnumerateMetafileSrcRectDestRectI(const MetafileHandle& metafile, const RectI& destination,
                                                 const RectI& source, int srcUnit, EnumerateMetafileCallback callback,
                                                 void* callbackData, const ImageAttributesHandle& attributes) {
  return Record(flat::GdipEnumerateMetafileSrcRectDestRectI(As<Gdiplus::GpGraphics>(), MetafileOf(metafile),
                                                            RectOf(destination), RectOf(source), UnitOf(srcUnit),
                                                            CallbackOf(callback), callbackData,
                                                            AttributesOf(attributes)));
}

// Combines the other graphics' current clip with this one's, using the given combine mode.
bool Graphics::SetClipGraphics(const Graphics& other, int combineMode) {
  return Record(flat::GdipSetClipGraphics(As<Gdiplus::GpGraphics>(), other.As<Gdiplus::GpGraphics>(),
                                          CombineOf(combineMode)));
}

// For example, with mode 1 (intersect), an existing clip of 0,0,100,100 combined with
// 50,50,100,100 leaves 50,50,50,50.
bool Graphics::SetClipRectI(int x, int y, int width, int height, int combineMode) {
  return Record(flat::GdipSetClipRectI(As<Gdiplus::GpGraphics>(), x, y, width, height, CombineOf(combineMode)));
}

// The region is combined into the clip using the given mode.
bool Graphics::SetClipRegion(const Region& region, int combineMode) {
  return Record(flat::GdipSetClipRegion(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpRegion>(region),
                                        CombineOf(combineMode)));
}

// A GDI region handle is accepted directly and combined into the clip like a `Region`.
bool Graphics::SetClipHrgn(HRGN region, int combineMode) {
  return Record(flat::GdipSetClipHrgn(As<Gdiplus::GpGraphics>(), region, CombineOf(combineMode)));
}

// Shifts the current clip region by dx and dy without changing its shape.
bool Graphics::TranslateClip(float dx, float dy) {
  return Record(flat::GdipTranslateClip(As<Gdiplus::GpGraphics>(), dx, dy));
}

// Integer form of the clip shift.
bool Graphics::TranslateClipI(int dx, int dy) {
  return Record(flat::GdipTranslateClipI(As<Gdiplus::GpGraphics>(), dx, dy));
}

// The caller's `Region` must already hold a native region; GDI+ overwrites it in place with a copy
// of the clip.
bool Graphics::GetClip(Region& region) const {
  return Record(flat::GdipGetClip(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpRegion>(region)));
}

// On failure the result is reset to an empty rectangle, so a partly written value never reaches
// the caller. For example, a clip set from 10,10,20,20 reports those same bounds.
RectF Graphics::GetClipBounds() const {
  RectF bounds;
  if (!Record(flat::GdipGetClipBounds(As<Gdiplus::GpGraphics>(), reinterpret_cast<Gdiplus::GpRectF*>(&bounds))))
    bounds = {};
  return bounds;
}

// Integer form, with the same reset to empty on failure.
RectI Graphics::GetClipBoundsI() const {
  RectI bounds;
  if (!Record(flat::GdipGetClipBoundsI(As<Gdiplus::GpGraphics>(), reinterpret_cast<Gdiplus::GpRect*>(&bounds))))
    bounds = {};
  return bounds;
}

// Bounds of the clip intersected with the visible area of the drawing surface, which can be
// smaller than `GetClipBounds`; reset to empty on failure.
RectF Graphics::GetVisibleClipBounds() const {
  RectF bounds;
  if (!Record(
          flat::GdipGetVisibleClipBounds(As<Gdiplus::GpGraphics>(), reinterpret_cast<Gdiplus::GpRectF*>(&bounds))))
    bounds = {};
  return bounds;
}

// Integer form of the visible clip bounds, reset to empty on failure.
RectI Graphics::GetVisibleClipBoundsI() const {
  RectI bounds;
  if (!Record(
          flat::GdipGetVisibleClipBoundsI(As<Gdiplus::GpGraphics>(), reinterpret_cast<Gdiplus::GpRect*>(&bounds))))
    bounds = {};
  return bounds;
}

// `result` starts as `FALSE`, so a failed call reads as "not empty".
bool Graphics::IsClipEmpty() const {
  BOOL result = FALSE;
  Record(flat::GdipIsClipEmpty(As<Gdiplus::GpGraphics>(), &result));
  return result != FALSE;
}

// As with `IsClipEmpty`, a failed call reports "not empty" because the seed is `FALSE`.
bool Graphics::IsVisibleClipEmpty() const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleClipEmpty(As<Gdiplus::GpGraphics>(), &result));
  return result != FALSE;
}

// A failed call returns false, which cannot be told apart from a point outside the visible clip.
bool Graphics::IsVisiblePoint(float x, float y) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisiblePoint(As<Gdiplus::GpGraphics>(), x, y, &result));
  return result != FALSE;
}

// Integer form; failure and "not visible" both return false.
bool Graphics::IsVisiblePointI(int x, int y) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisiblePointI(As<Gdiplus::GpGraphics>(), x, y, &result));
  return result != FALSE;
}

// True when any part of the rectangle lies within the visible clip; failure also returns false.
bool Graphics::IsVisibleRect(float x, float y, float width, float height) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleRect(As<Gdiplus::GpGraphics>(), x, y, width, height, &result));
  return result != FALSE;
}

// Integer form of the rectangle visibility test.
bool Graphics::IsVisibleRectI(int x, int y, int width, int height) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleRectI(As<Gdiplus::GpGraphics>(), x, y, width, height, &result));
  return result != FALSE;
}

// The returned token must be passed to `Restore`; it stays 0 if the call does not write it.
// Restoring a state also discards every state saved after it.
unsigned Graphics::Save() {
  Gdiplus::GraphicsState state = 0;
  Record(flat::GdipSaveGraphics(As<Gdiplus::GpGraphics>(), &state));
  return state;
}

// `state` must be a token from `Save` on this same graphics.
bool Graphics::Restore(unsigned state) { return Record(flat::GdipRestoreGraphics(As<Gdiplus::GpGraphics>(), state)); }

// Maps `source` onto `destination` for everything drawn until `EndContainer`; for example, source
// 0,0,10,10 with destination 0,0,100,100 scales drawing by 10.
unsigned Graphics::BeginContainer(const RectF& destination, const RectF& source, int unit) {
  Gdiplus::GraphicsContainer container = 0;
  Record(flat::GdipBeginContainer(As<Gdiplus::GpGraphics>(), &RectOf(destination), &RectOf(source), UnitOf(unit),
                                  &container));
  return container;
}

// Integer rectangles for the same container mapping.
unsigned Graphics::BeginContainerI(const RectI& destination, const RectI& source, int unit) {
  Gdiplus::GraphicsContainer container = 0;
  Record(flat::GdipBeginContainerI(As<Gdiplus::GpGraphics>(), &RectOf(destination), &RectOf(source), UnitOf(unit),
                                   &container));
  return container;
}

// Opens a container with no extra mapping; state changed inside it is undone by `EndContainer`.
unsigned Graphics::BeginContainer2() {
  Gdiplus::GraphicsContainer container = 0;
  Record(flat::GdipBeginContainer2(As<Gdiplus::GpGraphics>(), &container));
  return container;
}

// `container` must be a token returned by one of the `BeginContainer` methods on this graphics.
bool Graphics::EndContainer(unsigned container) {
  return Record(flat::GdipEndContainer(As<Gdiplus::GpGraphics>(), container));
}

// The size is cast to `UINT` and the bytes are passed through `Block`. The comment only takes
// effect when this graphics is recording into a metafile.
bool Graphics::AddMetafileComment(std::span<const std::uint8_t> data) {
  return Record(flat::GdipComment(As<Gdiplus::GpGraphics>(), static_cast<UINT>(data.size()),
                                  Block<const BYTE>(data)));
}

}  // namespace graphics
