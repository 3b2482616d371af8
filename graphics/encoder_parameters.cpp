/*
 * Converts an EncoderParameterList into the contiguous native block GDI+ reads. Build first checks
 * every record against its value size, then lays out the header and the entries in block_, with
 * each entry pointing at the caller's value bytes; Get hands out that block.
 */
#include "graphics/encoder_parameters.h"

#include "graphics/text_conversion.h"

namespace graphics {

// Range types hold two values each: a RationalRange is four 4-byte numbers, so 16 bytes.
std::size_t EncoderValueSize(std::uint32_t type) {
  switch (type) {
    case Gdiplus::EncoderParameterValueTypeByte:
    case Gdiplus::EncoderParameterValueTypeASCII:
    case Gdiplus::EncoderParameterValueTypeUndefined:
      return 1;
    case Gdiplus::EncoderParameterValueTypeShort:
      return 2;
    case Gdiplus::EncoderParameterValueTypeLong:
      return 4;
    case Gdiplus::EncoderParameterValueTypeRational:
    case Gdiplus::EncoderParameterValueTypeLongRange:
      return 8;
    case Gdiplus::EncoderParameterValueTypeRationalRange:
      return 16;
    default:
      return 0;
  }
}

bool NativeEncoderParameters::Build(const EncoderParameterList& list) {
  block_.clear();
  // All records are checked before anything is allocated, so a refused list leaves block_ empty
  // and Get returns null.
  if (list.Count > list.Parameter.size()) return false;
  for (std::uint32_t i = 0; i < list.Count; ++i) {
    const EncoderParameterRecord& record = list.Parameter[i];
    std::size_t each = EncoderValueSize(record.Type);
    // The product is computed in 64 bits so that it cannot wrap: a Long with 3 values needs 12
    // bytes of Value.
    if (each == 0 || static_cast<std::uint64_t>(each) * record.NumberOfValues > record.Value.size()) return false;
  }
  std::size_t header = offsetof(Gdiplus::EncoderParameters, Parameter);
  // The native struct declares one Parameter, so a Count of 0 still gets a full-size, zeroed
  // block.
  block_.assign(std::max(header + list.Count * sizeof(Gdiplus::EncoderParameter), sizeof(Gdiplus::EncoderParameters)),
                0);
  auto* native = reinterpret_cast<Gdiplus::EncoderParameters*>(block_.data());
  native->Count = list.Count;
  for (std::uint32_t i = 0; i < list.Count; ++i) {
    const EncoderParameterRecord& record = list.Parameter[i];
    Gdiplus::EncoderParameter& to = native->Parameter[i];
    to.Guid = TextToClsid(record.Guid);
    to.NumberOfValues = record.NumberOfValues;
    to.Type = record.Type;
    // Points into the caller's record instead of copying; const_cast is used because the native
    // field is non-const.
    to.Value = const_cast<std::uint8_t*>(record.Value.data());
  }
  return true;
}

Gdiplus::EncoderParameters* NativeEncoderParameters::Get() {
  return block_.empty() ? nullptr : reinterpret_cast<Gdiplus::EncoderParameters*>(block_.data());
}

}  // namespace graphics
