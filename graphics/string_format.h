#pragma once
// A GDI+ string format (GpStringFormat): how a text lies in its layout box.
#include "graphics/gdiplus_base.h"

namespace graphics {

class StringFormat : public GdiplusBase {
 public:
  StringFormat() = default;
  ~StringFormat() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(StringFormat)

  bool Delete() { return DeleteHeld(); }
  // StringFormatFlags bits and a language id.
  bool Create(int flags = 0, int language = 0);
  // 0 near, 1 centre, 2 far: horizontally, and for SetLineAlignment vertically.
  bool SetAlignment(int alignment);
  bool SetLineAlignment(int alignment);
  // StringTrimming value (3: ellipsis character).
  bool SetTrimming(int trimming);

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
