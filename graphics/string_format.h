#pragma once
// A GDI+ string format (GpStringFormat): how a text lies in its layout box.
#include <cstdint>
#include <span>

#include "graphics/gdiplus_base.h"

namespace graphics {

// A run of characters whose bounds Graphics::MeasureCharacterRanges gives (GDI+'s layout).
struct CharacterRange {
  std::int32_t First = 0, Length = 0;
};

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

  // ---- Measurable ranges (string_format_ranges.cpp) ----
  // The runs Graphics::MeasureCharacterRanges measures; an empty array clears them.
  bool SetMeasurableCharacterRanges(std::span<const CharacterRange> ranges);
  int GetMeasurableCharacterRangeCount() const;

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
