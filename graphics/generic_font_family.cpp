/*
 * Looks up GDI+'s generic sans-serif family, reads its name into a face-size buffer, frees the
 * family and returns the name as ANSI text.
 */
#include "graphics/generic_font_family.h"

#include "graphics/flat_api.h"
#include "graphics/text_conversion.h"

namespace graphics {

qm::Text GenericSansSerifFamilyName() {
  Gdiplus::GpFontFamily* family = nullptr;
  if (!Record(flat::GdipGetGenericFontFamilySansSerif(&family)) || !family) return {};
  WCHAR name[LF_FACESIZE] = {};
  bool named = Record(flat::GdipGetFamilyName(family, name, 0));
  flat::GdipDeleteFontFamily(family);
  // Forces a terminator even if GDI+ filled the whole buffer.
  name[LF_FACESIZE - 1] = L'\0';
  return named ? Utf16ToAnsi(name) : qm::Text{};
}

}  // namespace graphics
