#pragma once
// A GDI+ path (GpPath): outlines built from lines, arcs, rectangles, ellipses and texts.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "graphics/foreign_handle.h"
#include "graphics/gdiplus_base.h"
#include "graphics/path_data.h"

namespace graphics {

class FontFamily;
class Graphics;
class Pen;
class StringFormat;

class GraphicsPath : public GdiplusBase {
 public:
  GraphicsPath() = default;
  ~GraphicsPath() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(GraphicsPath)

  bool Delete() { return DeleteHeld(); }
  // Fill mode 0 alternate, 1 winding.
  bool Create(int fillMode = 0);
  // Empties the path; it stays usable.
  bool Reset();
  bool AddLine(float x1, float y1, float x2, float y2);
  // Angles in degrees, clockwise from the x axis.
  bool AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool AddRectangle(float x, float y, float width, float height);
  bool AddEllipse(float x, float y, float width, float height);
  bool CloseFigure();
  // The outline of a text. A layout left out is the zero rectangle (no box: the text starts
  // at its origin); a format left out is GDI+'s default.
  bool AddString(const qm::Text& text, const FontFamily& family, int emSize, const RectF& layout = {},
                 int style = 0, const StringFormat* format = nullptr);

  // ---- The rest of the path's operations (graphics_path_more.cpp) ----
  // Points with one GDI+ point-type byte each; fewer types than points is refused (status 2).
  bool CreateFromData(std::span<const PointF> points, std::span<const std::uint8_t> types, int fillMode = 0);
  bool CreateFromDataI(std::span<const PointI> points, std::span<const std::uint8_t> types, int fillMode = 0);
  // Gives `copy` a new native copy of this path (what it held before goes).
  bool Clone(GraphicsPath& copy) const;
  int GetFillMode() const;
  bool SetFillMode(int fillMode);
  // Count, points and types of the path; false (Count 0, no points) for an empty path.
  bool GetPathData(PathData& data) const;
  // Replace the array by `count` elements (every point of the path when left out) that GDI+
  // fills; false, the array untouched, when the path has no points.
  bool GetPathTypes(std::vector<std::uint8_t>& types, std::optional<int> count = std::nullopt) const;
  bool GetPathPoints(std::vector<PointF>& points, std::optional<int> count = std::nullopt) const;
  bool GetPathPointsI(std::vector<PointI>& points, std::optional<int> count = std::nullopt) const;
  bool StartFigure();
  bool CloseAllFigures();
  bool SetMarker();
  bool ClearMarkers();
  bool Reverse();
  // Zeros when GDI+ fails.
  PointF GetLastPoint() const;
  bool AddLineI(int x1, int y1, int x2, int y2);
  bool AddLines(std::span<const PointF> points);
  bool AddLinesI(std::span<const PointI> points);
  bool AddArcI(int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  bool AddBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  bool AddBeziers(std::span<const PointF> points);
  bool AddBeziersI(std::span<const PointI> points);
  bool AddCurve(std::span<const PointF> points);
  bool AddCurve2(std::span<const PointF> points, float tension);
  bool AddCurve3(std::span<const PointF> points, int offset, int segments, float tension);
  bool AddCurveI(std::span<const PointI> points);
  bool AddCurve2I(std::span<const PointI> points, float tension);
  bool AddCurve3I(std::span<const PointI> points, int offset, int segments, float tension);
  bool AddClosedCurve(std::span<const PointF> points);
  bool AddClosedCurve2(std::span<const PointF> points, float tension);
  bool AddClosedCurveI(std::span<const PointI> points);
  bool AddClosedCurve2I(std::span<const PointI> points, float tension);
  // Four quarter arcs of roundness percent (1..100, clamped) of the width and height, closed:
  // 100 makes an ellipse. Only the closing step's status counts.
  bool AddRoundRectangle(float x, float y, float width, float height, int roundness);
  bool AddRectangles(std::span<const RectF> rects);
  bool AddRectangleI(int x, int y, int width, int height);
  bool AddRectanglesI(std::span<const RectI> rects);
  bool AddEllipseI(int x, int y, int width, int height);
  bool AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool AddPieI(int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool AddPolygon(std::span<const PointF> points);
  bool AddPolygonI(std::span<const PointI> points);
  bool AddPath(const GraphicsPath& other, bool connect = false);
  bool AddStringW(std::wstring_view text, const FontFamily& family, int emSize, const RectF& layout = {},
                  int style = 0, const StringFormat* format = nullptr);
  bool AddStringI(const qm::Text& text, const FontFamily& family, int emSize, const RectI& layout = {},
                  int style = 0, const StringFormat* format = nullptr);
  bool AddStringIW(std::wstring_view text, const FontFamily& family, int emSize, const RectI& layout = {},
                   int style = 0, const StringFormat* format = nullptr);
  bool Transform(const MatrixHandle& matrix);
  // World bounds, widened by the pen when one is given; zeros when GDI+ fails.
  RectF GetBounds(const MatrixHandle& matrix = {}, const Pen* pen = nullptr) const;
  RectI GetBoundsI(const MatrixHandle& matrix = {}, const Pen* pen = nullptr) const;
  // Flatness is the largest distance allowed between a curve and its lines; one of 0 or below
  // is refused (status 2), as GDI+ would recurse without end on it.
  bool Flatten(const MatrixHandle& matrix = {}, float flatness = 0.25f);
  bool Widen(const Pen& pen, const MatrixHandle& matrix = {}, float flatness = 0.25f);
  bool Outline(const MatrixHandle& matrix = {}, float flatness = 0.25f);
  bool Warp(std::span<const PointF> destination, const RectF& source, const MatrixHandle& matrix = {},
            int warpMode = 0, float flatness = 0.25f);
  int GetPointCount() const;
  bool IsVisible(float x, float y, const Graphics* graphics = nullptr) const;
  bool IsVisibleI(int x, int y, const Graphics* graphics = nullptr) const;
  bool IsOutlineVisible(float x, float y, const Pen& pen, const Graphics* graphics = nullptr) const;
  bool IsOutlineVisibleI(int x, int y, const Pen& pen, const Graphics* graphics = nullptr) const;

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
