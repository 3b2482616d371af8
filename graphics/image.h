#pragma once
// A GDI+ image (GpImage). An image loaded from memory reads from its own copy of the bytes,
// which lives exactly as long as the image.
#include <optional>

#include "common/text.h"
#include "graphics/gdiplus_base.h"
#include "graphics/hglobal_stream.h"

namespace graphics {

struct EncoderParameterList;
struct PaletteRecord;
struct PropertyItemRecord;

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

  // --- Further image operations.
 public:
  bool FromFileW(const std::wstring& fileName, bool useIcm = false);
  // Gives `target` a copy (what it held before goes, after the copy exists).
  bool Clone(Image& target) const;
  // The parameters the format's encoder takes; false when GDI+ cannot list them (Wine: 6).
  bool GetEncoderParameterList(const qm::Text& format, EncoderParameterList& list) const;
  // Writes the file in `format` (left out: BMP) with the encoder parameters when given. A
  // list whose Count or values run past its records is refused with status 2.
  bool Save(const qm::Text& fileName, std::optional<qm::Text> format = std::nullopt,
            const EncoderParameterList* parameters = nullptr);
  bool SaveW(const std::wstring& fileName, std::optional<qm::Text> format = std::nullopt,
             const EncoderParameterList* parameters = nullptr);
  qm::ByteBuffer SaveToMemory(std::optional<qm::Text> format, const EncoderParameterList& parameters);
  // Further frames of a multi-frame file begun by Save (TIFF): the next frame, then a flush.
  bool SaveAdd(const EncoderParameterList& parameters);
  bool SaveAddImage(const Image& frame, const EncoderParameterList& parameters);
  // GDI+ ImageType (1 bitmap, 2 metafile).
  int GetType() const;
  // Width (X) and height (Y) in the image's own units.
  PointF GetPhysicalDimension() const;
  // Fills the bounds and, when given, their unit; returns the GDI+ status itself.
  int GetBounds(RectF& bounds, int* unit = nullptr) const;
  float GetHorizontalResolution() const;
  float GetVerticalResolution() const;
  // ImageFlags bits.
  int GetFlags() const;
  int GetPixelFormat() const;
  bool GetPalette(PaletteRecord& palette) const;
  // Count entries of the record; a Count above its entries is refused with status 2.
  bool SetPalette(PaletteRecord& palette);
  bool GetThumbnailImage(int width, int height, Image& target) const;
  // Frame dimensions travel as braced GUID text (gdiplus_values.h).
  int GetFrameCount(const qm::Text& dimension) const;
  int GetFrameDimensionsList(std::vector<qm::Text>& dimensions) const;
  bool SelectActiveFrame(const qm::Text& dimension, int index);
  // Hundredths of a second per frame; false, `delays` untouched, for a still picture.
  bool GetFrameDelays(std::vector<int>& delays) const;
  bool GetPropertyItem(int id, PropertyItemRecord& item) const;
  // A length above the value's bytes is refused with status 2. (Wine answers Ok, stores nothing.)
  bool SetPropertyItem(PropertyItemRecord& item);
  bool RemovePropertyItem(int id);
  int GetPropertyIdList(std::vector<int>& ids) const;

 protected:
  // SaveToMemory with the native EncoderParameters block (null: none).
  qm::ByteBuffer SaveToMemoryWith(std::optional<qm::Text> format, void* nativeParameters);
};

}  // namespace graphics
