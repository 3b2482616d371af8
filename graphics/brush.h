#pragma once
// The base of the three brush classes: what every GDI+ brush (GpBrush) answers.
#include "graphics/gdiplus_base.h"

namespace graphics {

class Brush : public GdiplusBase {
 public:
  ~Brush() override { ReleaseHeld(); }

  bool Delete() { return DeleteHeld(); }

  // ---- The rest of the brush operations (brush_more.cpp) ----
  // Gives `copy` a new native copy of this brush (what it held before goes).
  bool Clone(Brush& copy) const;
  // BrushType: 0 solid, 1 hatch, 2 texture, 3 path gradient, 4 linear gradient.
  int GetType() const;

 protected:
  Brush() = default;
  Brush(Brush&&) noexcept = default;
  Brush& operator=(Brush&& other) noexcept {
    TakeFrom(other);
    return *this;
  }
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
