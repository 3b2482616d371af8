/*
 * Adds further ways to make a font (the stock GUI font, a UTF-16 face, a device context, a
 * LOGFONT) along with cloning and size queries. Creators end in Store, and Clone ends in StoreInto
 * for the target. The queries take an optional Graphics, which is passed as null when left out.
 */
#include "graphics/flat_api.h"
#include "graphics/font.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"
#include "graphics/graphics.h"
#include "graphics/text_conversion.h"

namespace graphics {

// When the stock font cannot be read, false is returned without recording a status, so the last
// status stays as before.
bool Font::CreateDefault() {
  // A local record: nothing to free when the stock font cannot be read.
  LOGFONTA logFont{};
  if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont)) return false;
  // A screen device context is borrowed only for the creation and released before Store, because
  // the new font does not need it.
  HDC screen = GetDC(nullptr);
  Gdiplus::GpFont* made = nullptr;
  auto status = flat::GdipCreateFontFromLogfontA(screen, &logFont, &made);
  ReleaseDC(nullptr, screen);
  return Store(status, made);
}

// With no collection, the family comes from the installed fonts; an unknown face leaves the family
// empty, and then Create fails with its own status.
bool Font::FromNameW(const std::wstring& face, float emSize, int style, int unit) {
  FontFamily family;
  family.FromNameW(face);
  return Create(family, emSize, style, unit);
}

bool Font::FromHDC(HDC dc) {
  Gdiplus::GpFont* made = nullptr;
  auto status = flat::GdipCreateFontFromDC(dc, &made);
  return Store(status, made);
}

bool Font::FromLogFontA(HDC dc, const LOGFONTA* logFont) {
  // A null LOGFONT falls back to the font selected into the device context.
  if (!logFont) return FromHDC(dc);
  Gdiplus::GpFont* made = nullptr;
  // The flat API takes a non-const pointer, hence the const_cast.
  auto status = flat::GdipCreateFontFromLogfontA(dc, const_cast<LOGFONTA*>(logFont), &made);
  return Store(status, made);
}

bool Font::FromLogFontW(HDC dc, const LOGFONTW* logFont) {
  if (!logFont) return FromHDC(dc);
  Gdiplus::GpFont* made = nullptr;
  auto status = flat::GdipCreateFontFromLogfontW(dc, const_cast<LOGFONTW*>(logFont), &made);
  return Store(status, made);
}

bool Font::Clone(Font& target) const {
  Gdiplus::GpFont* made = nullptr;
  auto status = flat::GdipCloneFont(As<Gdiplus::GpFont>(), &made);
  return StoreInto(target, status, made);
}

// A null graphics passes a null handle; GDI+ fills logFont.
bool Font::GetLogFontA(const Graphics* graphics, LOGFONTA* logFont) const {
  return Record(flat::GdipGetLogFontA(As<Gdiplus::GpFont>(), Native<Gdiplus::GpGraphics>(graphics), logFont));
}

bool Font::GetLogFontW(const Graphics* graphics, LOGFONTW* logFont) const {
  return Record(flat::GdipGetLogFontW(As<Gdiplus::GpFont>(), Native<Gdiplus::GpGraphics>(graphics), logFont));
}

int Font::GetUnit() const {
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  Record(flat::GdipGetFontUnit(As<Gdiplus::GpFont>(), &unit));
  return static_cast<int>(unit);
}

// Records the status; 0 is returned when the call fails.
float Font::GetHeight(const Graphics* graphics) const {
  Gdiplus::REAL height = 0;
  Record(flat::GdipGetFontHeight(As<Gdiplus::GpFont>(), Native<Gdiplus::GpGraphics>(graphics), &height));
  return height;
}

// The height is computed for the given dpi, not for a device.
float Font::GetHeightGivenDpi(float dpi) const {
  Gdiplus::REAL height = 0;
  Record(flat::GdipGetFontHeightGivenDPI(As<Gdiplus::GpFont>(), dpi, &height));
  return height;
}

}  // namespace graphics
