/*
 * Wraps the remaining GpPathGradient calls: creation from a point polygon, getters that read into
 * locals or into the caller's objects, and setters that forward ints cast to GDI+'s enums. Scalar
 * getters start from a default, which is returned when GDI+ leaves the value unwritten, while the
 * point and rectangle getters reset to zeros on failure. Array getters go through FillArrays,
 * which sizes the caller's vectors from a count call before a fill call. Array setters check their
 * spans first and pass empty spans as null blocks.
 */
#include "graphics/flat_api.h"
#include "graphics/graphics_path.h"
#include "graphics/native_arrays.h"
#include "graphics/path_gradient_brush.h"

namespace graphics {

bool PathGradientBrush::Create(std::span<const PointF> points, int wrapMode) {
  Gdiplus::GpPathGradient* made = nullptr;
  // An empty span passes a null block with count 0; the wrap-mode int is cast straight to GDI+'s
  // enum.
  auto status = flat::GdipCreatePathGradient(Points(points), Count(points), static_cast<Gdiplus::GpWrapMode>(wrapMode),
                                             &made);
  return Store(status, made);
}

bool PathGradientBrush::CreateI(std::span<const PointI> points, int wrapMode) {
  Gdiplus::GpPathGradient* made = nullptr;
  auto status = flat::GdipCreatePathGradientI(Points(points), Count(points),
                                              static_cast<Gdiplus::GpWrapMode>(wrapMode), &made);
  return Store(status, made);
}

Argb PathGradientBrush::GetCenterColor() const {
  // Stays 0 if GDI+ does not write it.
  Gdiplus::ARGB colour = 0;
  Record(flat::GdipGetPathGradientCenterColor(As<Gdiplus::GpPathGradient>(), &colour));
  return colour;
}

int PathGradientBrush::GetPointCount() const {
  INT count = 0;
  Record(flat::GdipGetPathGradientPointCount(As<Gdiplus::GpPathGradient>(), &count));
  return count;
}

int PathGradientBrush::GetSurroundColorCount() const {
  INT count = 0;
  Record(flat::GdipGetPathGradientSurroundColorCount(As<Gdiplus::GpPathGradient>(), &count));
  return count;
}

bool PathGradientBrush::GetSurroundColors(std::span<Argb> colours, int& count) const {
  // GDI+ writes as many colours as the count says.
  if (count < 0 || static_cast<std::size_t>(count) > colours.size()) return RefuseInvalid();
  // GDI+ writes its count into n, which is copied back to `count` whether or not the call
  // succeeded.
  INT n = count;
  bool ok = Record(flat::GdipGetPathGradientSurroundColorsWithCount(
      As<Gdiplus::GpPathGradient>(), reinterpret_cast<Gdiplus::ARGB*>(colours.empty() ? nullptr : colours.data()), &n));
  count = n;
  return ok;
}

bool PathGradientBrush::GetGraphicsPath(GraphicsPath& path) const {
  // The caller's path must already exist; GDI+ writes the boundary into it rather than handing
  // back a new one.
  return Record(flat::GdipGetPathGradientPath(As<Gdiplus::GpPathGradient>(), Native<Gdiplus::GpPath>(path)));
}

bool PathGradientBrush::SetGraphicsPath(const GraphicsPath& path) {
  return Record(flat::GdipSetPathGradientPath(As<Gdiplus::GpPathGradient>(), Native<Gdiplus::GpPath>(path)));
}

PointF PathGradientBrush::GetCenterPoint() const {
  PointF centre;
  if (!Record(flat::GdipGetPathGradientCenterPoint(As<Gdiplus::GpPathGradient>(),
                                                   reinterpret_cast<Gdiplus::GpPointF*>(&centre))))
    centre = {};
  return centre;
}

PointI PathGradientBrush::GetCenterPointI() const {
  PointI centre;
  if (!Record(flat::GdipGetPathGradientCenterPointI(As<Gdiplus::GpPathGradient>(),
                                                    reinterpret_cast<Gdiplus::GpPoint*>(&centre))))
    centre = {};
  return centre;
}

bool PathGradientBrush::SetCenterPointI(const PointI& centre) {
  return Record(flat::GdipSetPathGradientCenterPointI(As<Gdiplus::GpPathGradient>(),
                                                      reinterpret_cast<const Gdiplus::GpPoint*>(&centre)));
}

bool PathGradientBrush::GetRectangle(RectF& rect) const {
  bool ok = Record(
      flat::GdipGetPathGradientRect(As<Gdiplus::GpPathGradient>(), reinterpret_cast<Gdiplus::GpRectF*>(&rect)));
  // The caller's rect is written in place, so it is zeroed on failure to leave no partial result.
  if (!ok) rect = {};
  return ok;
}

bool PathGradientBrush::GetRectangleI(RectI& rect) const {
  bool ok = Record(
      flat::GdipGetPathGradientRectI(As<Gdiplus::GpPathGradient>(), reinterpret_cast<Gdiplus::GpRect*>(&rect)));
  if (!ok) rect = {};
  return ok;
}

bool PathGradientBrush::SetGammaCorrection(bool on) {
  return Record(flat::GdipSetPathGradientGammaCorrection(As<Gdiplus::GpPathGradient>(), on));
}

bool PathGradientBrush::GetGammaCorrection() const {
  BOOL on = FALSE;
  Record(flat::GdipGetPathGradientGammaCorrection(As<Gdiplus::GpPathGradient>(), &on));
  // BOOL becomes bool; a failed call reads as false.
  return on != FALSE;
}

int PathGradientBrush::GetBlendCount() const {
  INT count = 0;
  Record(flat::GdipGetPathGradientBlendCount(As<Gdiplus::GpPathGradient>(), &count));
  return count;
}

bool PathGradientBrush::SetBlend(std::span<const float> factors, std::span<const float> positions) {
  // GDI+ reads one position per factor.
  if (positions.size() != factors.size()) return RefuseInvalid();
  // Count(factors) serves both arrays, which the size check above makes equal; empty spans pass
  // two null blocks and 0.
  return Record(flat::GdipSetPathGradientBlend(As<Gdiplus::GpPathGradient>(), Block<const float>(factors),
                                               Block<const float>(positions), Count(factors)));
}

int PathGradientBrush::GetBlend(std::vector<float>& factors, std::vector<float>& positions) const {
  auto brush = As<Gdiplus::GpPathGradient>();
  // FillArrays asks for the blend count, resizes both vectors to that many zeros and fills them in
  // one call: a blend count of 3 gives two vectors of 3 and returns 3. If the count call fails, 0
  // is returned and the vectors keep their contents. The lambdas capture the native pointer by
  // value and run before this returns.
  return FillArrays([brush](INT* count) { return flat::GdipGetPathGradientBlendCount(brush, count); },
                    [brush](INT count, float* f, float* p) {
                      return flat::GdipGetPathGradientBlend(brush, f, p, count);
                    },
                    factors, positions);
}

int PathGradientBrush::GetInterpolationColorCount() const {
  INT count = 0;
  Record(flat::GdipGetPathGradientPresetBlendCount(As<Gdiplus::GpPathGradient>(), &count));
  return count;
}

bool PathGradientBrush::SetInterpolationColors(std::span<const Argb> colours, std::span<const float> positions) {
  // GDI+ reads one position per colour.
  if (positions.size() != colours.size()) return RefuseInvalid();
  // Same shape as SetBlend, but through GDI+'s preset-blend call, which carries one colour per
  // position.
  return Record(flat::GdipSetPathGradientPresetBlend(As<Gdiplus::GpPathGradient>(), Colours(colours),
                                                     Block<const float>(positions), Count(colours)));
}

int PathGradientBrush::GetInterpolationColors(std::vector<Argb>& colours, std::vector<float>& positions) const {
  auto brush = As<Gdiplus::GpPathGradient>();
  // Like GetBlend, but sized by the preset-blend count; Argb is reinterpreted as GDI+'s ARGB,
  // relying on the shared layout.
  return FillArrays([brush](INT* count) { return flat::GdipGetPathGradientPresetBlendCount(brush, count); },
                    [brush](INT count, Argb* c, float* p) {
                      return flat::GdipGetPathGradientPresetBlend(brush, reinterpret_cast<Gdiplus::ARGB*>(c), p,
                                                                  count);
                    },
                    colours, positions);
}

bool PathGradientBrush::SetBlendBellShape(float focus, float scale) {
  // The bell shape is GDI+'s sigma blend; the triangular shape below is its linear blend.
  return Record(flat::GdipSetPathGradientSigmaBlend(As<Gdiplus::GpPathGradient>(), focus, scale));
}

bool PathGradientBrush::SetBlendTriangularShape(float focus, float scale) {
  return Record(flat::GdipSetPathGradientLinearBlend(As<Gdiplus::GpPathGradient>(), focus, scale));
}

bool PathGradientBrush::GetFocusScales(float& xScale, float& yScale) const {
  // Writes straight into the caller's floats, which are not reset on failure.
  return Record(flat::GdipGetPathGradientFocusScales(As<Gdiplus::GpPathGradient>(), &xScale, &yScale));
}

bool PathGradientBrush::SetFocusScales(float xScale, float yScale) {
  return Record(flat::GdipSetPathGradientFocusScales(As<Gdiplus::GpPathGradient>(), xScale, yScale));
}

int PathGradientBrush::GetWrapMode() const {
  // Defaults to tile, which is returned if GDI+ does not write the mode; this differs from the
  // clamp default that Create takes.
  Gdiplus::GpWrapMode mode = Gdiplus::WrapModeTile;
  Record(flat::GdipGetPathGradientWrapMode(As<Gdiplus::GpPathGradient>(), &mode));
  return mode;
}

bool PathGradientBrush::SetWrapMode(int wrapMode) {
  return Record(
      flat::GdipSetPathGradientWrapMode(As<Gdiplus::GpPathGradient>(), static_cast<Gdiplus::GpWrapMode>(wrapMode)));
}

}  // namespace graphics
