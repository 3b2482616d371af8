#pragma once
// A GDI+ pen (GpPen).
#include "graphics/gdiplus_base.h"

namespace graphics {

class Brush;

class Pen : public GdiplusBase {
 public:
  Pen() = default;
  ~Pen() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(Pen)

  bool Delete() { return DeleteHeld(); }
  // Unit 0 is world units (pixels on a graphics over a device context); an alpha-0 colour is
  // an invisible pen, not a failure.
  bool Create(Argb colour, float width, int unit = 0);
  // A pen filled by any brush.
  bool CreateFromBrush(const Brush& brush, float width, int unit = 0);
  bool SetWidth(float width);

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
