#pragma once
// A gradient from a centre colour to the colours of a path's outline (GpPathGradient).
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "graphics/brush.h"
#include "graphics/transform_operations.h"

namespace graphics {

class GraphicsPath;

class PathGradientBrush : public Brush, public TransformOperations<PathGradientBrush> {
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
  // ---- The rest of the path gradient's operations (path_gradient_brush_more.cpp) ----
  // A brush whose boundary is the polygon of the points; wrap mode left out: 4, clamp.
  bool Create(std::span<const PointF> points, int wrapMode = 4);
  bool CreateI(std::span<const PointI> points, int wrapMode = 4);
  Argb GetCenterColor() const;
  int GetPointCount() const;
  int GetSurroundColorCount() const;
  // Fills `colours` in place: `count` is in, how many to read (more than `colours` holds is
  // refused with status 2), and out, how many GDI+ wrote.
  bool GetSurroundColors(std::span<Argb> colours, int& count) const;
  // Writes the boundary into the caller's existing path.
  bool GetGraphicsPath(GraphicsPath& path) const;
  bool SetGraphicsPath(const GraphicsPath& path);
  // Zeros when GDI+ fails.
  PointF GetCenterPoint() const;
  PointI GetCenterPointI() const;
  bool SetCenterPointI(const PointI& centre);
  // The bounds of the boundary, into `rect` (zeros when GDI+ fails).
  bool GetRectangle(RectF& rect) const;
  bool GetRectangleI(RectI& rect) const;
  bool SetGammaCorrection(bool on);
  bool GetGammaCorrection() const;
  int GetBlendCount() const;
  // One position per factor (per colour); arrays of unequal length are refused with status 2.
  bool SetBlend(std::span<const float> factors, std::span<const float> positions);
  int GetBlend(std::vector<float>& factors, std::vector<float>& positions) const;
  int GetInterpolationColorCount() const;
  bool SetInterpolationColors(std::span<const Argb> colours, std::span<const float> positions);
  int GetInterpolationColors(std::vector<Argb>& colours, std::vector<float>& positions) const;
  bool SetBlendBellShape(float focus, float scale);
  bool SetBlendTriangularShape(float focus, float scale);
  bool GetFocusScales(float& xScale, float& yScale) const;
  bool SetFocusScales(float xScale, float yScale);
  int GetWrapMode() const;
  bool SetWrapMode(int wrapMode);

 protected:
  int OwnType() const noexcept override { return 3; }
};

}  // namespace graphics
