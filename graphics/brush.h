#pragma once
// The base of the three brush classes: what every GDI+ brush (GpBrush) answers.
#include "graphics/gdiplus_base.h"

namespace graphics {

class Brush : public GdiplusBase {
 public:
  ~Brush() override { ReleaseHeld(); }

  bool Delete() { return DeleteHeld(); }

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
