/*
 * Covers the rest of Image: loading from wide paths, cloning, saving to files and multi-frame
 * targets with encoder parameters, and reading or writing palettes, frames and property items.
 * Calls that return variable-length GDI+ structures all follow one pattern: ask for the size,
 * allocate a zero-filled byte block at least as large as the fixed header, fetch into it, then
 * copy out only what lies inside the block. Encoder parameter lists pass through
 * NativeEncoderParameters, whose Build must succeed before any save, and which stays alive for the
 * length of the GDI+ call.
 */
#include <algorithm>
#include <cstring>

#include "graphics/encoder_parameters.h"
#include "graphics/flat_api.h"
#include "graphics/gdiplus_values.h"
#include "graphics/image.h"
#include "graphics/image_encoders.h"
#include "graphics/image_records.h"
#include "graphics/text_conversion.h"

namespace graphics {

namespace {

constexpr PROPID kFrameDelayTag = 0x5100;

// Turns format GUID text into the CLSID of the first installed encoder for that format.
CLSID EncoderFor(const qm::Text& format) { return TextToClsid(EncoderClsidForFormat(format)); }

// Bytes that GDI+ left at `value` inside `block`, at most `length` of them and never past the
// block's end.
qm::ByteBuffer BytesInBlock(const std::vector<std::uint8_t>& block, const void* value, std::size_t length) {
  auto* begin = block.data();
  auto* end = begin + block.size();
  auto* at = static_cast<const std::uint8_t*>(value);
  // A null pointer, or one that GDI+ left outside the block, yields empty bytes.
  if (!at || at < begin || at >= end) return {};
  std::size_t available = static_cast<std::size_t>(end - at);
  // Clipped to the block: with a 100-byte block, a value at offset 90 and a length of 20,
  // available is 10 and 10 bytes are copied.
  return qm::ByteBuffer(at, at + std::min(length, available));
}

}  // namespace

// Same as FromFile, but the path is already wide, so no conversion happens.
bool Image::FromFileW(const std::wstring& fileName, bool useIcm) {
  Gdiplus::GpImage* made = nullptr;
  auto status = useIcm ? flat::GdipLoadImageFromFileICM(fileName.c_str(), &made)
                       : flat::GdipLoadImageFromFile(fileName.c_str(), &made);
  return Store(status, made);
}

bool Image::Clone(Image& target) const {
  Gdiplus::GpImage* made = nullptr;
  auto status = flat::GdipCloneImage(As<Gdiplus::GpImage>(), &made);
  // The clone goes into target; this image is left as it was.
  return StoreInto(target, status, made);
}

bool Image::GetEncoderParameterList(const qm::Text& format, EncoderParameterList& list) const {
  CLSID encoder = EncoderFor(format);
  UINT size = 0;
  if (!Record(flat::GdipGetEncoderParameterListSize(As<Gdiplus::GpImage>(), &encoder, &size))) return false;
  // A block too small to hold even the Count field is reported as GenericError.
  if (size < sizeof(UINT)) return Record(Gdiplus::GenericError);
  std::vector<std::uint8_t> block(size, 0);
  auto* native = reinterpret_cast<Gdiplus::EncoderParameters*>(block.data());
  if (!Record(flat::GdipGetEncoderParameterList(As<Gdiplus::GpImage>(), &encoder, size, native))) return false;
  // Only the entries that lie inside the block GDI+ filled.
  std::size_t fits = (size - offsetof(Gdiplus::EncoderParameters, Parameter)) / sizeof(Gdiplus::EncoderParameter);
  // Value bytes follow the array in the block, so fits can exceed Count and min keeps the smaller;
  // for example, Count 2 in a block with room for 3 entries gives count 2.
  std::size_t count = std::min<std::size_t>(native->Count, fits);
  list.Count = static_cast<std::uint32_t>(count);
  list.Parameter.assign(count, {});
  for (std::size_t i = 0; i < count; ++i) {
    const Gdiplus::EncoderParameter& from = native->Parameter[i];
    EncoderParameterRecord& to = list.Parameter[i];
    to.Guid = GuidToText(from.Guid);
    to.NumberOfValues = from.NumberOfValues;
    to.Type = from.Type;
    // Bytes per value for this type; the values are clipped to the block just as the entries are.
    std::size_t each = EncoderValueSize(from.Type);
    to.Value = BytesInBlock(block, from.Value, each * from.NumberOfValues);
  }
  return true;
}

bool Image::Save(const qm::Text& fileName, std::optional<qm::Text> format, const EncoderParameterList* parameters) {
  return SaveW(AnsiToUtf16(fileName), std::move(format), parameters);
}

bool Image::SaveW(const std::wstring& fileName, std::optional<qm::Text> format,
                  const EncoderParameterList* parameters) {
  NativeEncoderParameters native;
  // Only a list that is given gets built; a list that Build rejects is refused without saving.
  if (parameters && !native.Build(*parameters)) return RefuseInvalid();
  // With no format the file is written as BMP, unlike SaveToMemory, which falls back to the raw
  // format.
  CLSID encoder = EncoderFor(format ? *format : qm::Text(ImageFormatBMP));
  return Record(flat::GdipSaveImageToFile(As<Gdiplus::GpImage>(), fileName.c_str(), &encoder, native.Get()));
}

qm::ByteBuffer Image::SaveToMemory(std::optional<qm::Text> format, const EncoderParameterList& parameters) {
  // native must outlive the save, since SaveToMemoryWith hands its pointer straight to GDI+.
  NativeEncoderParameters native;
  if (!native.Build(parameters)) {
    RefuseInvalid();
    return {};
  }
  return SaveToMemoryWith(std::move(format), native.Get());
}

bool Image::SaveAdd(const EncoderParameterList& parameters) {
  NativeEncoderParameters native;
  if (!native.Build(parameters)) return RefuseInvalid();
  // GDI+ adds a frame to the file or stream that an earlier Save opened for multiple frames, so
  // that Save must come first.
  return Record(flat::GdipSaveAdd(As<Gdiplus::GpImage>(), native.Get()));
}

bool Image::SaveAddImage(const Image& frame, const EncoderParameterList& parameters) {
  NativeEncoderParameters native;
  if (!native.Build(parameters)) return RefuseInvalid();
  // Adds frame's image as the next frame of that same target.
  return Record(flat::GdipSaveAddImage(As<Gdiplus::GpImage>(), Native<Gdiplus::GpImage>(frame), native.Get()));
}

int Image::GetType() const {
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  // Stays ImageTypeUnknown when GDI+ fails.
  Record(flat::GdipGetImageType(As<Gdiplus::GpImage>(), &type));
  return static_cast<int>(type);
}

PointF Image::GetPhysicalDimension() const {
  Gdiplus::REAL width = 0, height = 0;
  Record(flat::GdipGetImageDimension(As<Gdiplus::GpImage>(), &width, &height));
  return {width, height};
}

int Image::GetBounds(RectF& bounds, int* unit) const {
  Gdiplus::GpRectF rect{};
  Gdiplus::Unit gotUnit = Gdiplus::UnitWorld;
  // rect and gotUnit keep their zeros and UnitWorld when the call fails.
  Record(flat::GdipGetImageBounds(As<Gdiplus::GpImage>(), &rect, &gotUnit));
  bounds = {rect.X, rect.Y, rect.Width, rect.Height};
  if (unit) *unit = static_cast<int>(gotUnit);
  // Returns GdiplusLastStatus as an int instead of a success flag.
  return GdiplusLastStatus;
}

float Image::GetHorizontalResolution() const {
  Gdiplus::REAL dpi = 0;
  Record(flat::GdipGetImageHorizontalResolution(As<Gdiplus::GpImage>(), &dpi));
  return dpi;
}

float Image::GetVerticalResolution() const {
  Gdiplus::REAL dpi = 0;
  Record(flat::GdipGetImageVerticalResolution(As<Gdiplus::GpImage>(), &dpi));
  return dpi;
}

int Image::GetFlags() const {
  UINT flags = 0;
  Record(flat::GdipGetImageFlags(As<Gdiplus::GpImage>(), &flags));
  return static_cast<int>(flags);
}

int Image::GetPixelFormat() const {
  Gdiplus::PixelFormat format = 0;
  Record(flat::GdipGetImagePixelFormat(As<Gdiplus::GpImage>(), &format));
  return static_cast<int>(format);
}

bool Image::GetPalette(PaletteRecord& palette) const {
  INT size = 0;
  if (!Record(flat::GdipGetImagePaletteSize(As<Gdiplus::GpImage>(), &size))) return false;
  std::size_t header = offsetof(Gdiplus::ColorPalette, Entries);
  // At least the header, so that Flags and Count can be read even when GDI+ reports a negative or
  // tiny size.
  std::vector<std::uint8_t> block(std::max<std::size_t>(static_cast<std::size_t>(std::max(size, 0)), header), 0);
  auto* native = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
  if (!Record(flat::GdipGetImagePalette(As<Gdiplus::GpImage>(), native, static_cast<INT>(block.size())))) return false;
  // Entries are clipped to what fits after the header: a block of header plus 64 bytes gives at
  // most 16 entries, whatever Count says.
  std::size_t count = std::min<std::size_t>(native->Count, (block.size() - header) / sizeof(Gdiplus::ARGB));
  palette.Flags = native->Flags;
  palette.Count = static_cast<std::uint32_t>(count);
  palette.Entries.assign(native->Entries, native->Entries + count);
  return true;
}

bool Image::SetPalette(PaletteRecord& palette) {
  // GDI+ reads Count entries: never more than the record holds.
  if (palette.Count > palette.Entries.size()) return RefuseInvalid();
  std::size_t header = offsetof(Gdiplus::ColorPalette, Entries);
  // sizeof(ColorPalette) already holds one entry, so a Count of 0 still gets a whole struct.
  std::vector<std::uint8_t> block(std::max(header + palette.Count * sizeof(Gdiplus::ARGB), sizeof(Gdiplus::ColorPalette)),
                                  0);
  auto* native = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
  native->Flags = palette.Flags;
  native->Count = palette.Count;
  if (palette.Count) std::memcpy(native->Entries, palette.Entries.data(), palette.Count * sizeof(Gdiplus::ARGB));
  bool ok = Record(flat::GdipSetImagePalette(As<Gdiplus::GpImage>(), native));
  // Flags and Count are copied back from the native palette after the call.
  palette.Flags = native->Flags;
  palette.Count = native->Count;
  return ok;
}

bool Image::GetThumbnailImage(int width, int height, Image& target) const {
  Gdiplus::GpImage* made = nullptr;
  auto status = flat::GdipGetImageThumbnail(As<Gdiplus::GpImage>(), static_cast<UINT>(width),
                                            static_cast<UINT>(height), &made, nullptr, nullptr);
  return StoreInto(target, status, made);
}

int Image::GetFrameCount(const qm::Text& dimension) const {
  // The dimension arrives as braced GUID text and is parsed here.
  GUID id = TextToClsid(dimension);
  UINT count = 0;
  Record(flat::GdipImageGetFrameCount(As<Gdiplus::GpImage>(), &id, &count));
  return static_cast<int>(count);
}

int Image::GetFrameDimensionsList(std::vector<qm::Text>& dimensions) const {
  UINT count = 0;
  if (!Record(flat::GdipImageGetFrameDimensionsCount(As<Gdiplus::GpImage>(), &count))) return 0;
  std::vector<GUID> ids(count, GUID{});
  // Both arrays are reset only once the count is known; a failed count leaves dimensions
  // untouched.
  dimensions.assign(count, qm::Text());
  if (count == 0) return 0;
  // ids start zeroed, so any GUID that GDI+ does not write comes out as zero text.
  Record(flat::GdipImageGetFrameDimensionsList(As<Gdiplus::GpImage>(), ids.data(), count));
  for (UINT i = 0; i < count; ++i) dimensions[i] = GuidToText(ids[i]);
  return static_cast<int>(count);
}

bool Image::SelectActiveFrame(const qm::Text& dimension, int index) {
  GUID id = TextToClsid(dimension);
  return Record(flat::GdipImageSelectActiveFrame(As<Gdiplus::GpImage>(), &id, static_cast<UINT>(index)));
}

bool Image::GetFrameDelays(std::vector<int>& delays) const {
  PropertyItemRecord item;
  // The frame delays are a single property item that holds one 32-bit value per frame.
  if (!GetPropertyItem(kFrameDelayTag, item)) return false;
  // Only whole 32-bit values are read: a length of 10 gives 2 delays, and the last 2 bytes are
  // dropped.
  std::size_t count = std::min<std::size_t>(item.length, item.value.size()) / sizeof(std::int32_t);
  delays.assign(count, 0);
  if (count) std::memcpy(delays.data(), item.value.data(), count * sizeof(std::int32_t));
  return true;
}

bool Image::GetPropertyItem(int id, PropertyItemRecord& item) const {
  UINT size = 0;
  if (!Record(flat::GdipGetPropertyItemSize(As<Gdiplus::GpImage>(), static_cast<PROPID>(id), &size))) return false;
  // GDI+ writes the header and then the value into this block, with value pointing inside it; the
  // floor keeps the header readable.
  std::vector<std::uint8_t> block(std::max<std::size_t>(size, sizeof(Gdiplus::PropertyItem)), 0);
  auto* native = reinterpret_cast<Gdiplus::PropertyItem*>(block.data());
  if (!Record(flat::GdipGetPropertyItem(As<Gdiplus::GpImage>(), static_cast<PROPID>(id), size, native))) return false;
  item.id = native->id;
  item.length = native->length;
  item.type = native->type;
  // Copied through BytesInBlock, so a value pointer outside the block yields nothing.
  item.value = BytesInBlock(block, native->value, native->length);
  return true;
}

bool Image::SetPropertyItem(PropertyItemRecord& item) {
  // GDI+ copies `length` bytes from the value: never more than the record holds.
  if (item.length > item.value.size()) return RefuseInvalid();
  Gdiplus::PropertyItem native{};
  native.id = item.id;
  native.length = item.length;
  // GDI+ keeps the type in 16 bits, so any higher bits are dropped.
  native.type = static_cast<WORD>(item.type);
  // value points into item's own buffer, which lives through the call.
  native.value = item.value.empty() ? nullptr : item.value.data();
  bool ok = Record(flat::GdipSetPropertyItem(As<Gdiplus::GpImage>(), &native));
  item.id = native.id;
  item.length = native.length;
  item.type = native.type;
  return ok;
}

bool Image::RemovePropertyItem(int id) {
  return Record(flat::GdipRemovePropertyItem(As<Gdiplus::GpImage>(), static_cast<PROPID>(id)));
}

int Image::GetPropertyIdList(std::vector<int>& ids) const {
  UINT count = 0;
  if (!Record(flat::GdipGetPropertyCount(As<Gdiplus::GpImage>(), &count))) return 0;
  // ids is reset to count zeros before the fetch; a count of 0 returns 0 and leaves ids empty.
  std::vector<PROPID> native(count, 0);
  ids.assign(count, 0);
  if (count == 0) return 0;
  Record(flat::GdipGetPropertyIdList(As<Gdiplus::GpImage>(), count, native.data()));
  // Each PROPID is copied into an int, one by one.
  std::copy(native.begin(), native.end(), ids.begin());
  return static_cast<int>(count);
}

}  // namespace graphics
