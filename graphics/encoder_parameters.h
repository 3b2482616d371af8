#pragma once
// Inside graphics/ only: an EncoderParameterList as the native EncoderParameters block GDI+
// reads. The values stay in the caller's records, which must outlive the call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/flat_api.h"
#include "graphics/image_records.h"

namespace graphics {

// Bytes of one value of a GDI+ EncoderParameterValueType; 0 for a type this wrapper does not know.
std::size_t EncoderValueSize(std::uint32_t type);

class NativeEncoderParameters {
 public:
  // False, building nothing, for a list GDI+ would read past: a Count above the records, a
  // value shorter than its NumberOfValues, a value type of unknown size.
  bool Build(const EncoderParameterList& list);
  // The block, or null when no list was built.
  Gdiplus::EncoderParameters* Get();

 private:
  std::vector<std::uint8_t> block_;
};

}  // namespace graphics
