/*
 * Creates a path gradient from a path and sets its centre and outline colours, each through one
 * GDI+ call whose status Store or Record turns into the boolean result.
 */
#include "graphics/path_gradient_brush.h"

#include "graphics/flat_api.h"
#include "graphics/graphics_path.h"

namespace graphics {

bool PathGradientBrush::FromPath(const GraphicsPath& path) {
  Gdiplus::GpPathGradient* made = nullptr;
  auto status = flat::GdipCreatePathGradientFromPath(Native<Gdiplus::GpPath>(path), &made);
  return Store(status, made);
}

bool PathGradientBrush::SetCenterColor(Argb colour) {
  return Record(flat::GdipSetPathGradientCenterColor(As<Gdiplus::GpPathGradient>(), colour));
}

bool PathGradientBrush::SetCenterPoint(const PointF& centre) {
  return Record(flat::GdipSetPathGradientCenterPoint(As<Gdiplus::GpPathGradient>(),
                                                     reinterpret_cast<const Gdiplus::GpPointF*>(&centre)));
}

bool PathGradientBrush::SetSurroundColors(std::span<const Argb> colours,
                                          std::optional<std::reference_wrapper<int>> count) {
  int own = static_cast<int>(colours.size());
  // n aliases the caller's variable if one is given, else a local holding the span's size; GDI+
  // gets &n and may write back what it took. With five colours, count 3 passes 3, and count 6 is
  // refused before GDI+ is called.
  int& n = count ? count->get() : own;
  // GDI+ reads as many colours as the count says.
  if (n > static_cast<int>(colours.size())) return RefuseInvalid();
  return Record(flat::GdipSetPathGradientSurroundColorsWithCount(As<Gdiplus::GpPathGradient>(),
                                                                 Colours(colours), &n));
}

}  // namespace graphics
