#pragma once
// A gradient along a line (GpLineGradient).
#include <span>

#include "graphics/brush.h"

namespace graphics {

class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush() = default;
  QM_GRAPHICS_MOVABLE(LinearGradientBrush)

  // From `start` in `startColour` to `end` in `endColour`, tiled beyond them.
  bool Create(const PointF& start, const PointF& end, Argb startColour, Argb endColour);
  // Colour stops: `positions` (0.0 first, 1.0 last) gives one place per colour. Fewer
  // positions than colours is refused with status 2.
  bool SetInterpolationColors(std::span<const Argb> colours, std::span<const float> positions);
  // The end colour at `focus` (0..1 along the line) at strength `scale`; the start colour at both ends.
  bool SetBlendTriangularShape(float focus, float scale);
};

}  // namespace graphics
