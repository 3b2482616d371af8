#pragma once
// A gradient along a line (GpLineGradient).
#include <span>
#include <vector>

#include "graphics/brush.h"
#include "graphics/transform_operations.h"

namespace graphics {

class LinearGradientBrush : public Brush, public TransformOperations<LinearGradientBrush> {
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
  // ---- The rest of the linear gradient's operations (linear_gradient_brush_more.cpp) ----
  bool CreateI(const PointI& start, const PointI& end, Argb startColour, Argb endColour);
  // LinearGradientMode: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal.
  bool FromRect(const RectF& rect, Argb startColour, Argb endColour, int mode = 0);
  bool FromRectI(const RectI& rect, Argb startColour, Argb endColour, int mode = 0);
  bool FromRectWithAngle(const RectF& rect, Argb startColour, Argb endColour, float angle, bool scalable = false);
  bool FromRectWithAngleI(const RectI& rect, Argb startColour, Argb endColour, float angle, bool scalable = false);
  bool GetLinearColors(Argb& startColour, Argb& endColour) const;
  bool SetLinearColors(Argb startColour, Argb endColour);
  // Zeros when GDI+ fails.
  RectF GetRectangle() const;
  RectI GetRectangleI() const;
  bool SetGammaCorrection(bool on);
  bool GetGammaCorrection() const;
  // One position per factor; arrays of unequal length are refused with status 2.
  bool SetBlend(std::span<const float> factors, std::span<const float> positions);
  int GetBlendCount() const;
  // Replace both arrays by the brush's blend; returns its count (0 when it cannot be had).
  int GetBlend(std::vector<float>& factors, std::vector<float>& positions) const;
  int GetInterpolationColorCount() const;
  int GetInterpolationColors(std::vector<Argb>& colours, std::vector<float>& positions) const;
  bool SetBlendBellShape(float focus, float scale);
  int GetWrapMode() const;
  bool SetWrapMode(int wrapMode);

 protected:
  int OwnType() const noexcept override { return 4; }
};

}  // namespace graphics
