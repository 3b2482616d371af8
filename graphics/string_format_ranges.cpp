/*
 * Sets and counts the character ranges that the string format marks for measuring.
 */
#include "graphics/flat_api.h"
#include "graphics/native_arrays.h"
#include "graphics/string_format.h"

namespace graphics {

// Equal size lets a span of CharacterRange be passed where GDI+ reads its own range array.
static_assert(sizeof(CharacterRange) == sizeof(Gdiplus::CharacterRange));

bool StringFormat::SetMeasurableCharacterRanges(std::span<const CharacterRange> ranges) {
  return Record(flat::GdipSetStringFormatMeasurableCharacterRanges(
      As<Gdiplus::GpStringFormat>(), Count(ranges), Block<const Gdiplus::CharacterRange>(ranges)));
}

int StringFormat::GetMeasurableCharacterRangeCount() const {
  INT count = 0;
  Record(flat::GdipGetStringFormatMeasurableCharacterRangeCount(As<Gdiplus::GpStringFormat>(), &count));
  return count;
}

}  // namespace graphics
