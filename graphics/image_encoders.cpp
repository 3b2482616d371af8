/*
 * Copies GDI+'s list of installed image encoders into owned records and finds an encoder's CLSID
 * by format. GDI+ fills a single block that holds the ImageCodecInfo array followed by the strings
 * and signature bytes it points to. Every pointed-to value is therefore copied out before the
 * block goes away.
 */
#include "graphics/image_encoders.h"

#include "graphics/flat_api.h"
#include "graphics/text_conversion.h"

namespace graphics {

namespace {
qm::ByteBuffer CopyBytes(const BYTE* from, std::uint32_t size) {
  if (!from || size == 0) return {};
  return qm::ByteBuffer(from, from + size);
}
}  // namespace

int GetImageEncoders(std::vector<ImageCodecRecord>& encoders) {
  UINT count = 0, size = 0;
  if (!Record(flat::GdipGetImageEncodersSize(&count, &size))) return 0;
  // The records are reset before the checks below, so a count with too small a block still returns
  // count default records.
  encoders.assign(count, ImageCodecRecord{});
  if (count == 0 || size < count * sizeof(Gdiplus::ImageCodecInfo)) return static_cast<int>(count);
  // Sized to `size`, not to count infos, because the texts and signature bytes follow the array in
  // this same block.
  std::vector<std::uint8_t> buffer(size);
  auto* infos = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Record(flat::GdipGetImageEncoders(count, size, infos));
  for (UINT i = 0; i < count; ++i) {
    const Gdiplus::ImageCodecInfo& info = infos[i];
    ImageCodecRecord& r = encoders[i];
    r.Clsid = GuidToText(info.Clsid);
    r.FormatID = GuidToText(info.FormatID);
    r.CodecName = Utf16ToAnsi(info.CodecName);
    r.DllName = Utf16ToAnsi(info.DllName);  // null for Wine's built-in encoders
    r.FormatDescription = Utf16ToAnsi(info.FormatDescription);
    r.FilenameExtension = Utf16ToAnsi(info.FilenameExtension);
    r.MimeType = Utf16ToAnsi(info.MimeType);
    r.Flags = info.Flags;
    r.Version = info.Version;
    r.SigCount = info.SigCount;
    r.SigSize = info.SigSize;
    r.SigPattern = CopyBytes(info.SigPattern, info.SigCount * info.SigSize);
    r.SigMask = CopyBytes(info.SigMask, info.SigCount * info.SigSize);
  }
  return static_cast<int>(count);
}

qm::Text EncoderClsidForFormat(const qm::Text& formatId) {
  std::vector<ImageCodecRecord> encoders;
  int count = GetImageEncoders(encoders);
  // The first match wins; the comparison is on text, so formatId must be written as GuidToText
  // writes it.
  for (int i = 0; i < count; ++i)
    if (encoders[i].FormatID == formatId) return encoders[i].Clsid;
  return {};
}

}  // namespace graphics
