/*
 * Creates and queries GDI+ fonts: from a family, a face name or a GDI font handle. Each creator
 * hands the status and the new handle to Store; GetFamily gives the font's family to another
 * object through StoreInto. The getters record the status and return a zero value on failure.
 */
#include "graphics/font.h"

#include "graphics/flat_api.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"

namespace graphics {

int Font::DeleteNative(void* handle) noexcept { return flat::GdipDeleteFont(static_cast<Gdiplus::GpFont*>(handle)); }

bool Font::Create(const FontFamily& family, float emSize, int style, int unit) {
  Gdiplus::GpFont* made = nullptr;
  auto status = flat::GdipCreateFont(Native<Gdiplus::GpFontFamily>(family), emSize, style,
                                     static_cast<Gdiplus::Unit>(unit), &made);
  return Store(status, made);
}

// The local collection is left empty, which stands for the installed fonts. The local family is
// deleted on return, and GDI+ keeps it alive while the font uses it.
bool Font::FromName(const qm::Text& face, float emSize, int style, int unit) {
  FontFamily family;
  FontCollection installed;
  family.FromName(face, &installed);
  // A face that is not installed leaves the family empty and the font creation fails.
  return Create(family, emSize, style, unit);
}

bool Font::FromHFONT(HDC dc, HFONT hfont) {
  Gdiplus::GpFont* made = nullptr;
  Gdiplus::GpStatus status;
  LOGFONTA logFont{};
  // A null handle, or one GetObjectA cannot read, falls back to the font selected into the device
  // context.
  if (hfont && GetObjectA(hfont, sizeof logFont, &logFont))
    status = flat::GdipCreateFontFromLogfontA(dc, &logFont, &made);
  else
    status = flat::GdipCreateFontFromDC(dc, &made);
  return Store(status, made);
}

// The family is handed to family through StoreInto.
bool Font::GetFamily(FontFamily& family) const {
  Gdiplus::GpFontFamily* made = nullptr;
  auto status = flat::GdipGetFamily(As<Gdiplus::GpFont>(), &made);
  return StoreInto(family, status, made);
}

float Font::GetSize() const {
  Gdiplus::REAL size = 0;
  Record(flat::GdipGetFontSize(As<Gdiplus::GpFont>(), &size));
  return size;
}

int Font::GetStyle() const {
  INT style = 0;
  Record(flat::GdipGetFontStyle(As<Gdiplus::GpFont>(), &style));
  return style;
}

}  // namespace graphics
