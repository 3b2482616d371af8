/*
 * Deletes native font families and handles the ANSI form of the family name, converting between
 * qm::Text and UTF-16 on each side of GDI+.
 */
#include "graphics/font_family.h"

#include "graphics/flat_api.h"
#include "graphics/font_collection.h"
#include "graphics/text_conversion.h"

namespace graphics {

int FontFamily::DeleteNative(void* handle) noexcept {
  return flat::GdipDeleteFontFamily(static_cast<Gdiplus::GpFontFamily*>(handle));
}

bool FontFamily::FromName(const qm::Text& name, const FontCollection* collection) {
  // GDI+ takes only UTF-16 names, so the ANSI text is converted first.
  std::wstring wide = AnsiToUtf16(name);
  Gdiplus::GpFontFamily* made = nullptr;
  auto status = flat::GdipCreateFontFamilyFromName(
      wide.c_str(), Native<Gdiplus::GpFontCollection>(collection),
      &made);
  return Store(status, made);
}

qm::Text FontFamily::GetFamilyName() const {
  WCHAR name[LF_FACESIZE] = {};
  // Language 0 asks for the neutral name; on failure the zeroed buffer yields an empty name.
  Record(flat::GdipGetFamilyName(As<Gdiplus::GpFontFamily>(), name, 0));
  // Forces a terminator so that the conversion never reads past the buffer.
  name[LF_FACESIZE - 1] = L'\0';
  return Utf16ToAnsi(name);
}

}  // namespace graphics
