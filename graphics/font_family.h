#pragma once
// A GDI+ font family (GpFontFamily). Unlike the family of the original design, a family is
// deleted when its object ends, so a painter that makes one per paint leaks nothing; GDI+
// keeps a family alive while a font made from it still uses it.
#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

class FontCollection;

class FontFamily : public GdiplusBase {
 public:
  FontFamily() = default;
  ~FontFamily() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(FontFamily)

  bool Delete() { return DeleteHeld(); }
  // The family of that name in the collection (left out or empty: the installed fonts).
  bool FromName(const qm::Text& name, const FontCollection* collection = nullptr);
  // The family's name (a replaced face answers with its replacement's name); empty on failure.
  qm::Text GetFamilyName() const;

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
