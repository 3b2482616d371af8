#pragma once
// A GDI+ path (GpPath): outlines built from lines, arcs, rectangles, ellipses and texts.
#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

class FontFamily;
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

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
