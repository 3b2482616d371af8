#pragma once
// Records that images and bitmaps exchange with their callers: encoder parameters, property
// items, palettes, locked pixel data and effects made outside the wrapper.
#include <cstdint>
#include <vector>

#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

// One encoder parameter: its category as braced GUID text, how many values of which GDI+
// EncoderParameterValueType, and the values' bytes (NumberOfValues x the type's size).
struct EncoderParameterRecord {
  qm::Text Guid;
  std::uint32_t NumberOfValues = 0;
  std::uint32_t Type = 0;
  qm::ByteBuffer Value;
};

// Count is what GDI+ is told; it never exceeds Parameter's size (such a list is refused).
struct EncoderParameterList {
  std::uint32_t Count = 0;
  std::vector<EncoderParameterRecord> Parameter;
};

// A property item (EXIF tag, GIF frame delays ...): length counts the value's bytes.
struct PropertyItemRecord {
  std::uint32_t id = 0;
  std::uint32_t length = 0;
  std::uint32_t type = 0;  // GDI+ keeps it in 16 bits
  qm::ByteBuffer value;
};

// A colour palette; Count entries are used (never more than Entries holds).
struct PaletteRecord {
  std::uint32_t Flags = 0;
  std::uint32_t Count = 0;
  std::vector<Argb> Entries;
};

// GDI+'s BitmapData, filled by Bitmap::LockBits and handed back to Bitmap::UnlockBits.
struct BitmapData {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::int32_t Stride = 0;
  std::int32_t PixelFormat = 0;
  void* Scan0 = nullptr;
  std::uintptr_t Reserved = 0;
};

// A GDI+ effect (CGpEffect) that the caller made and deletes itself: this object does not own
// the handle. It owns the auxiliary data GDI+ hands back from Bitmap::ApplyEffect (a lookup
// table or histogram) and frees it when it ends or before the next ApplyEffect.
class EffectHandle {
 public:
  explicit EffectHandle(void* nativeEffect = nullptr, bool useAuxData = false)
      : handle_(nativeEffect), useAuxData_(useAuxData) {}
  ~EffectHandle() { FreeAuxData(); }
  EffectHandle(const EffectHandle&) = delete;
  EffectHandle& operator=(const EffectHandle&) = delete;

  void* GetNativeHandle() const { return handle_; }
  bool UseAuxData() const { return useAuxData_; }
  void* GetAuxData() const { return auxData_; }
  int GetAuxDataSize() const { return auxDataSize_; }
  // Takes over a block GDI+ allocated (freed with GdipFree).
  void SetAuxData(void* data, int size);
  void FreeAuxData();

 private:
  void* handle_ = nullptr;
  bool useAuxData_ = false;
  void* auxData_ = nullptr;
  int auxDataSize_ = 0;
};

}  // namespace graphics
