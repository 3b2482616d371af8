#pragma once
// A GDI+ string format (GpStringFormat): how a text lies in its layout box.
#include <cstdint>
#include <span>
#include <vector>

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

  // --- Further format operations.
 public:
  // GDI+'s generic formats (a copy the object owns).
  bool GenericDefault();
  bool GenericTypographic();
  bool Clone(StringFormat& target) const;
  // StringFormatFlags bits.
  bool SetFormatFlags(int flags);
  int GetFormatFlags() const;
  int GetAlignment() const;
  int GetLineAlignment() const;
  int GetTrimming() const;
  // HotkeyPrefix value (0 none, 1 show, 2 hide).
  bool SetHotkeyPrefix(int prefix);
  int GetHotkeyPrefix() const;
  bool SetTabStops(float firstTabOffset, const std::vector<float>& tabStops);
  // Replaces `tabStops` by the format's stops and writes the first offset; returns their
  // count (0, `tabStops` empty, when there are none).
  int GetTabStops(float& firstTabOffset, std::vector<float>& tabStops) const;
  // StringDigitSubstitute method and the language whose digits it uses.
  bool SetDigitSubstitution(int method, int language = 0);
  bool GetDigitSubstitution(int& method, int* language = nullptr) const;
};

}  // namespace graphics
