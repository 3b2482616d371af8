#pragma once
// A gradient from a centre colour to the colours of a path's outline (GpPathGradient).
#include <functional>
#include <optional>
#include <span>

#include "graphics/brush.h"

namespace graphics {

class GraphicsPath;

class PathGradientBrush : public Brush {
 public:
  PathGradientBrush() = default;
  QM_GRAPHICS_MOVABLE(PathGradientBrush)

  // A brush whose boundary is the path's outline.
  bool FromPath(const GraphicsPath& path);
  bool SetCenterColor(Argb colour);
  bool SetCenterPoint(const PointF& centre);
  // The outline's colours. `count`, when given, is the caller's variable: in, how many of
  // `colours` to use (more than there are is refused with status 2); out, what GDI+ took.
  // Left out, all the colours are used.
  bool SetSurroundColors(std::span<const Argb> colours,
                         std::optional<std::reference_wrapper<int>> count = std::nullopt);
};

}  // namespace graphics
