/*
 * Loads GDI+ images from files or from bytes, reads their size and format, rotates them and
 * encodes them back into bytes. Bytes loaded from memory are copied into an HGlobalStream that the
 * Image keeps in stream_, because GDI+ reads that stream for the image's whole life. Saving to
 * memory runs the encoder into a second, temporary stream and copies its block out.
 */
#include "graphics/image.h"

#include "graphics/flat_api.h"
#include "graphics/image_encoders.h"
#include "graphics/text_conversion.h"

namespace graphics {

Image& Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    // The handle comes across first; moving stream_ afterwards releases whatever stream this image
    // held before.
    TakeFrom(other);
    stream_ = std::move(other.stream_);
  }
  return *this;
}

// The image goes before the stream it reads from: GDI+ may still touch the stream while it
// disposes the image (the original design freed the stream first).
int Image::DeleteNative(void* handle) noexcept { return flat::GdipDisposeImage(static_cast<Gdiplus::GpImage*>(handle)); }

bool Image::FromFile(const qm::Text& fileName, bool useIcm) {
  // GDI+ takes wide paths, so the ANSI text is widened first.
  std::wstring wide = AnsiToUtf16(fileName);
  Gdiplus::GpImage* made = nullptr;
  auto status = useIcm ? flat::GdipLoadImageFromFileICM(wide.c_str(), &made)
                       : flat::GdipLoadImageFromFile(wide.c_str(), &made);
  return Store(status, made);
}

bool Image::LoadFromMemory(const qm::ByteBuffer& bytes, bool useIcm, StreamLoad load) {
  HGlobalStream fresh;
  IStream* stream = fresh.Create(bytes);
  void* made = nullptr;
  // Empty bytes give no stream, and the load is then reported as InvalidParameter (2) without
  // calling GDI+.
  int status = stream ? load(stream, useIcm, &made) : Gdiplus::InvalidParameter;
  if (!Store(status, made)) return false;
  // On failure fresh ends here and frees its copy; only on success does it replace the old stream.
  stream_ = std::move(fresh);
  return true;
}

bool Image::FromMemory(const qm::ByteBuffer& bytes, bool useIcm) {
  // A lambda without captures converts to the StreamLoad function pointer.
  return LoadFromMemory(bytes, useIcm, [](IStream* stream, bool icm, void** made) -> int {
    auto** image = reinterpret_cast<Gdiplus::GpImage**>(made);
    return icm ? flat::GdipLoadImageFromStreamICM(stream, image) : flat::GdipLoadImageFromStream(stream, image);
  });
}

int Image::GetWidth() const {
  UINT width = 0;
  Record(flat::GdipGetImageWidth(As<Gdiplus::GpImage>(), &width));
  return static_cast<int>(width);
}

int Image::GetHeight() const {
  UINT height = 0;
  Record(flat::GdipGetImageHeight(As<Gdiplus::GpImage>(), &height));
  return static_cast<int>(height);
}

qm::Text Image::GetRawFormat() const {
  GUID format{};
  Record(flat::GdipGetImageRawFormat(As<Gdiplus::GpImage>(), &format));
  return GuidToText(format);
}

bool Image::RotateFlip(int rotateFlipType) {
  return Record(
      flat::GdipImageRotateFlip(As<Gdiplus::GpImage>(), static_cast<Gdiplus::RotateFlipType>(rotateFlipType)));
}

qm::ByteBuffer Image::SaveToMemory(std::optional<qm::Text> format) { return SaveToMemoryWith(std::move(format), nullptr); }

qm::ByteBuffer Image::SaveToMemoryWith(std::optional<qm::Text> format, void* nativeParameters) {
  // With no format, the image's own raw format picks the encoder, so an image read as PNG is
  // written back as PNG.
  qm::Text formatId = format ? *format : GetRawFormat();
  CLSID encoder = TextToClsid(EncoderClsidForFormat(formatId));
  // A stream that grows over its own block as GDI+ writes.
  IStream* raw = nullptr;
  // With a null block, the stream allocates its own block and grows it as GDI+ writes.
  if (FAILED(CreateStreamOnHGlobal(nullptr, FALSE, &raw)) || !raw) {
    Record(Gdiplus::OutOfMemory);
    return {};
  }
  HGlobalStream out;
  // out takes over raw's reference and releases it when it goes out of scope.
  out.Attach(raw);
  if (!Record(flat::GdipSaveImageToStream(As<Gdiplus::GpImage>(), out.GetStream(), &encoder,
                                              static_cast<Gdiplus::EncoderParameters*>(nativeParameters)))) return {};
  return out.ReadAll();
}

}  // namespace graphics
