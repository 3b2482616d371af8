#pragma once
// A GDI+ font collection (GpFontCollection). An empty collection stands for the fonts
// installed on the system; the installed collection is GDI+'s own and is never deleted.
#include "graphics/gdiplus_base.h"

namespace graphics {

class FontCollection : public GdiplusBase {
 public:
  FontCollection() = default;
  ~FontCollection() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(FontCollection)

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
