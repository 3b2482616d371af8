#pragma once
// A brush of one colour (GpSolidFill).
#include "graphics/brush.h"

namespace graphics {

class SolidBrush : public Brush {
 public:
  SolidBrush() = default;
  QM_GRAPHICS_MOVABLE(SolidBrush)

  bool Create(Argb colour);
};

}  // namespace graphics
