/*
 * Gives LinearGradientBrush its remaining constructors and its getters and setters. Each creating
 * call reinterprets the wrapper's point or rect as GDI+'s own struct, always uses tile wrapping,
 * and hands the status and handle to Store. Getters record the status and return zero or default
 * values when GDI+ fails. The array getters go through FillArrays, which is given one lambda that
 * reads the count and one that fills both arrays.
 */
#include "graphics/flat_api.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/native_arrays.h"

namespace graphics {

namespace {

Gdiplus::LinearGradientMode ModeOf(int mode) { return static_cast<Gdiplus::LinearGradientMode>(mode); }

}  // namespace

bool LinearGradientBrush::CreateI(const PointI& start, const PointI& end, Argb startColour, Argb endColour) {
  Gdiplus::GpLineGradient* made = nullptr;
  // Integer points; otherwise the same as Create.
  auto status = flat::GdipCreateLineBrushI(reinterpret_cast<const Gdiplus::GpPoint*>(&start),
                                           reinterpret_cast<const Gdiplus::GpPoint*>(&end), startColour, endColour,
                                           Gdiplus::WrapModeTile, &made);
  return Store(status, made);
}

bool LinearGradientBrush::FromRect(const RectF& rect, Argb startColour, Argb endColour, int mode) {
  Gdiplus::GpLineGradient* made = nullptr;
  // The gradient runs across rect in the direction that mode names.
  auto status = flat::GdipCreateLineBrushFromRect(reinterpret_cast<const Gdiplus::GpRectF*>(&rect), startColour,
                                                  endColour, ModeOf(mode), Gdiplus::WrapModeTile, &made);
  return Store(status, made);
}

bool LinearGradientBrush::FromRectI(const RectI& rect, Argb startColour, Argb endColour, int mode) {
  Gdiplus::GpLineGradient* made = nullptr;
  auto status = flat::GdipCreateLineBrushFromRectI(reinterpret_cast<const Gdiplus::GpRect*>(&rect), startColour,
                                                   endColour, ModeOf(mode), Gdiplus::WrapModeTile, &made);
  return Store(status, made);
}

bool LinearGradientBrush::FromRectWithAngle(const RectF& rect, Argb startColour, Argb endColour, float angle,
                                            bool scalable) {
  Gdiplus::GpLineGradient* made = nullptr;
  // angle is in degrees, measured clockwise from the x-axis; scalable is GDI+'s isAngleScalable
  // flag.
  auto status = flat::GdipCreateLineBrushFromRectWithAngle(reinterpret_cast<const Gdiplus::GpRectF*>(&rect),
                                                           startColour, endColour, angle, scalable,
                                                           Gdiplus::WrapModeTile, &made);
  return Store(status, made);
}

bool LinearGradientBrush::FromRectWithAngleI(const RectI& rect, Argb startColour, Argb endColour, float angle,
                                             bool scalable) {
  Gdiplus::GpLineGradient* made = nullptr;
  auto status = flat::GdipCreateLineBrushFromRectWithAngleI(reinterpret_cast<const Gdiplus::GpRect*>(&rect),
                                                            startColour, endColour, angle, scalable,
                                                            Gdiplus::WrapModeTile, &made);
  return Store(status, made);
}

bool LinearGradientBrush::GetLinearColors(Argb& startColour, Argb& endColour) const {
  // Zeroed, so both outputs are 0 when GDI+ fails.
  Gdiplus::ARGB colours[2] = {0, 0};
  bool ok = Record(flat::GdipGetLineColors(As<Gdiplus::GpLineGradient>(), colours));
  startColour = colours[0];
  endColour = colours[1];
  return ok;
}

bool LinearGradientBrush::SetLinearColors(Argb startColour, Argb endColour) {
  return Record(flat::GdipSetLineColors(As<Gdiplus::GpLineGradient>(), startColour, endColour));
}

RectF LinearGradientBrush::GetRectangle() const {
  RectF rect;
  // A failed call resets rect to zeros rather than leaving whatever GDI+ may have written.
  if (!Record(flat::GdipGetLineRect(As<Gdiplus::GpLineGradient>(), reinterpret_cast<Gdiplus::GpRectF*>(&rect))))
    rect = {};
  return rect;
}

RectI LinearGradientBrush::GetRectangleI() const {
  RectI rect;
  if (!Record(flat::GdipGetLineRectI(As<Gdiplus::GpLineGradient>(), reinterpret_cast<Gdiplus::GpRect*>(&rect))))
    rect = {};
  return rect;
}

bool LinearGradientBrush::SetGammaCorrection(bool on) {
  return Record(flat::GdipSetLineGammaCorrection(As<Gdiplus::GpLineGradient>(), on));
}

bool LinearGradientBrush::GetGammaCorrection() const {
  // Reads as false when GDI+ fails.
  BOOL on = FALSE;
  Record(flat::GdipGetLineGammaCorrection(As<Gdiplus::GpLineGradient>(), &on));
  return on != FALSE;
}

bool LinearGradientBrush::SetBlend(std::span<const float> factors, std::span<const float> positions) {
  // GDI+ reads one position per factor.
  if (positions.size() != factors.size()) return RefuseInvalid();
  // Count(factors) serves as the count for both arrays, which the check above made equal.
  return Record(flat::GdipSetLineBlend(As<Gdiplus::GpLineGradient>(), Block<const float>(factors),
                                       Block<const float>(positions), Count(factors)));
}

int LinearGradientBrush::GetBlendCount() const {
  INT count = 0;
  Record(flat::GdipGetLineBlendCount(As<Gdiplus::GpLineGradient>(), &count));
  return count;
}

int LinearGradientBrush::GetBlend(std::vector<float>& factors, std::vector<float>& positions) const {
  auto brush = As<Gdiplus::GpLineGradient>();
  // The count lambda sizes both vectors, then the fill lambda writes factors and positions; the
  // result is that count.
  return FillArrays([brush](INT* count) { return flat::GdipGetLineBlendCount(brush, count); },
                    [brush](INT count, float* f, float* p) { return flat::GdipGetLineBlend(brush, f, p, count); },
                    factors, positions);
}

int LinearGradientBrush::GetInterpolationColorCount() const {
  INT count = 0;
  Record(flat::GdipGetLinePresetBlendCount(As<Gdiplus::GpLineGradient>(), &count));
  return count;
}

int LinearGradientBrush::GetInterpolationColors(std::vector<Argb>& colours, std::vector<float>& positions) const {
  auto brush = As<Gdiplus::GpLineGradient>();
  return FillArrays([brush](INT* count) { return flat::GdipGetLinePresetBlendCount(brush, count); },
                    [brush](INT count, Argb* c, float* p) {
                      // The colour vector's storage is passed to GDI+ reinterpreted as ARGB.
                      return flat::GdipGetLinePresetBlend(brush, reinterpret_cast<Gdiplus::ARGB*>(c), p, count);
                    },
                    colours, positions);
}

bool LinearGradientBrush::SetBlendBellShape(float focus, float scale) {
  return Record(flat::GdipSetLineSigmaBlend(As<Gdiplus::GpLineGradient>(), focus, scale));
}

int LinearGradientBrush::GetWrapMode() const {
  // Stays WrapModeTile when GDI+ fails.
  Gdiplus::GpWrapMode mode = Gdiplus::WrapModeTile;
  Record(flat::GdipGetLineWrapMode(As<Gdiplus::GpLineGradient>(), &mode));
  return mode;
}

bool LinearGradientBrush::SetWrapMode(int wrapMode) {
  // The int is cast to GpWrapMode unchanged.
  return Record(flat::GdipSetLineWrapMode(As<Gdiplus::GpLineGradient>(), static_cast<Gdiplus::GpWrapMode>(wrapMode)));
}

}  // namespace graphics
