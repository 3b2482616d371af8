/*
 * Covers the UTF-16 and generic ways of getting a font family, cloning, and the family's name and
 * metrics. Creators pass the status and the new handle to Store, and Clone passes them to
 * StoreInto for the target. The metric getters record the status and return 0 on failure.
 */
#include "graphics/flat_api.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"

namespace graphics {

// The wide name goes to GDI+ without conversion; a null or empty collection stands for the
// installed fonts.
bool FontFamily::FromNameW(const std::wstring& name, const FontCollection* collection) {
  Gdiplus::GpFontFamily* made = nullptr;
  auto status =
      flat::GdipCreateFontFamilyFromName(name.c_str(), Native<Gdiplus::GpFontCollection>(collection), &made);
  return Store(status, made);
}

// Each generic getter gives this object its own handle through Store, which releases it when the
// object ends.
bool FontFamily::GenericSansSerif() {
  Gdiplus::GpFontFamily* made = nullptr;
  auto status = flat::GdipGetGenericFontFamilySansSerif(&made);
  return Store(status, made);
}

bool FontFamily::GenericSerif() {
  Gdiplus::GpFontFamily* made = nullptr;
  auto status = flat::GdipGetGenericFontFamilySerif(&made);
  return Store(status, made);
}

bool FontFamily::GenericMonospace() {
  Gdiplus::GpFontFamily* made = nullptr;
  auto status = flat::GdipGetGenericFontFamilyMonospace(&made);
  return Store(status, made);
}

// The target gets its own native family through StoreInto, so this family and the copy are
// released independently.
bool FontFamily::Clone(FontFamily& target) const {
  Gdiplus::GpFontFamily* made = nullptr;
  auto status = flat::GdipCloneFontFamily(As<Gdiplus::GpFontFamily>(), &made);
  return StoreInto(target, status, made);
}

std::wstring FontFamily::GetFamilyNameW() const {
  WCHAR name[LF_FACESIZE] = {};
  // The buffer holds LF_FACESIZE characters, and the last one is forced to a terminator before the
  // string is built.
  Record(flat::GdipGetFamilyName(As<Gdiplus::GpFontFamily>(), name, 0));
  name[LF_FACESIZE - 1] = L'\0';
  return name;
}

bool FontFamily::IsStyleAvailable(int style) const {
  BOOL available = FALSE;
  Record(flat::GdipIsStyleAvailable(As<Gdiplus::GpFontFamily>(), style, &available));
  return available != FALSE;
}

// The style is FontStyle bits. These metrics are 16-bit design-unit values, so each fits an int
// and is 0 when the call fails.
int FontFamily::GetEmHeight(int style) const {
  UINT16 value = 0;
  Record(flat::GdipGetEmHeight(As<Gdiplus::GpFontFamily>(), style, &value));
  return value;
}

int FontFamily::GetCellAscent(int style) const {
  UINT16 value = 0;
  Record(flat::GdipGetCellAscent(As<Gdiplus::GpFontFamily>(), style, &value));
  return value;
}

int FontFamily::GetCellDescent(int style) const {
  UINT16 value = 0;
  Record(flat::GdipGetCellDescent(As<Gdiplus::GpFontFamily>(), style, &value));
  return value;
}

int FontFamily::GetLineSpacing(int style) const {
  UINT16 value = 0;
  Record(flat::GdipGetLineSpacing(As<Gdiplus::GpFontFamily>(), style, &value));
  return value;
}

}  // namespace graphics
