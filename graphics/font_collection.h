#pragma once
// A GDI+ font collection (GpFontCollection). An empty collection stands for the fonts
// installed on the system; the installed collection is GDI+'s own and is never deleted.
#include <vector>

#include "graphics/gdiplus_base.h"

namespace graphics {

class FontFamily;

class FontCollection : public GdiplusBase {
 public:
  FontCollection() = default;
  ~FontCollection() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(FontCollection)

 protected:
  int DeleteNative(void* handle) noexcept override;

  // --- Families of the collection (an empty object answers for the installed fonts).
 public:
  int GetFamilyCount() const;
  // Replaces `families` by `numSought` objects, the first ones holding the collection's
  // families; returns how many it found. Below 1 sought: status 2, 0, `families` untouched.
  int GetFamilies(int numSought, std::vector<FontFamily>& families) const;
};

}  // namespace graphics
