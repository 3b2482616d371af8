/*
 * Makes a line gradient brush from two points, and sets its colour stops and triangular blend
 * through GDI+.
 */
#include "graphics/linear_gradient_brush.h"

#include "graphics/flat_api.h"

namespace graphics {

bool LinearGradientBrush::Create(const PointF& start, const PointF& end, Argb startColour, Argb endColour) {
  Gdiplus::GpLineGradient* made = nullptr;
  // PointF is passed as GpPointF by reinterpreting it, which relies on both being two floats in
  // the same order; the wrap mode is tile.
  auto status = flat::GdipCreateLineBrush(reinterpret_cast<const Gdiplus::GpPointF*>(&start),
                                          reinterpret_cast<const Gdiplus::GpPointF*>(&end), startColour, endColour,
                                          Gdiplus::WrapModeTile, &made);
  return Store(status, made);
}

bool LinearGradientBrush::SetInterpolationColors(std::span<const Argb> colours, std::span<const float> positions) {
  // GDI+ reads as many positions as colours.
  if (positions.size() < colours.size()) return RefuseInvalid();
  return Record(flat::GdipSetLinePresetBlend(As<Gdiplus::GpLineGradient>(), Colours(colours),
                                             positions.empty() ? nullptr : positions.data(),
                                             static_cast<INT>(colours.size())));
}

bool LinearGradientBrush::SetBlendTriangularShape(float focus, float scale) {
  return Record(flat::GdipSetLineLinearBlend(As<Gdiplus::GpLineGradient>(), focus, scale));
}

}  // namespace graphics
