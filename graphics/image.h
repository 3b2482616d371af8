#pragma once
// A GDI+ image (GpImage). An image loaded from memory reads from its own copy of the bytes,
// which lives exactly as long as the image.
#include <optional>

#include "common/text.h"
#include "graphics/gdiplus_base.h"
#include "graphics/hglobal_stream.h"

namespace graphics {

class Image : public GdiplusBase {
 public:
  Image() = default;
  ~Image() override { ReleaseHeld(); }
  Image(Image&&) noexcept = default;
  Image& operator=(Image&& other) noexcept;

  // Frees the image, then the bytes it was read from; false at once when empty.
  bool Dispose() { return DeleteHeld(); }
  bool FromFile(const qm::Text& fileName, bool useIcm = false);
  // Loads a picture file held in memory (PNG, JPEG, BMP, GIF, ICO ...). Empty bytes are
  // refused with status 2.
  bool FromMemory(const qm::ByteBuffer& bytes, bool useIcm = false);

  // Size in pixels; 0 when empty.
  int GetWidth() const;
  int GetHeight() const;
  // The file format as braced GUID text (see gdiplus_values.h); zeros when empty.
  qm::Text GetRawFormat() const;
  // GDI+ RotateFlipType (4: mirror left to right).
  bool RotateFlip(int rotateFlipType);
  // The picture encoded in `format` (left out: its own raw format); empty when no installed
  // encoder serves the format or the encoding fails (the status tells which).
  qm::ByteBuffer SaveToMemory(std::optional<qm::Text> format = std::nullopt);

 protected:
  int DeleteNative(void* handle) noexcept override;
  void AfterRelease() noexcept override { stream_.Release(); }

  // Loads through `load` from a fresh stream over a copy of the bytes; the stream is kept only
  // when the load succeeds, after the image held before (and its stream) is gone.
  using StreamLoad = int (*)(IStream* stream, bool useIcm, void** made);
  bool LoadFromMemory(const qm::ByteBuffer& bytes, bool useIcm, StreamLoad load);

 private:
  HGlobalStream stream_;
};

}  // namespace graphics
