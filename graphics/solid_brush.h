#pragma once
// A brush of one colour (GpSolidFill).
#include "graphics/brush.h"

namespace graphics {

class SolidBrush : public Brush {
 public:
  SolidBrush() = default;
  QM_GRAPHICS_MOVABLE(SolidBrush)

  bool Create(Argb colour);
  // ---- The rest of the solid brush's operations (brush_more.cpp) ----
  bool SetColor(Argb colour);
  Argb GetColor() const;

 protected:
  int OwnType() const noexcept override { return 0; }
};

}  // namespace graphics
