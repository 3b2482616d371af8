/*
 * Makes a Bitmap from a file, bytes in memory, a size, a GDI bitmap or an icon, and gives GDI+
 * pictures back as GDI objects or pixels through the flat GDI+ API. Each creator hands the call's
 * status and the new GpBitmap to Store, and each query hands its status to Record and returns 0
 * when that fails.
 */
#include "graphics/bitmap.h"

#include "graphics/flat_api.h"
#include "graphics/gdiplus_values.h"
#include "graphics/text_conversion.h"

namespace graphics {

bool Bitmap::FromFile(const qm::Text& fileName, bool useIcm) {
  // GDI+ takes UTF-16 file names, so the ANSI path is converted first.
  std::wstring wide = AnsiToUtf16(fileName);
  Gdiplus::GpBitmap* made = nullptr;
  // The ICM variants apply the colour management data held in the file.
  auto status = useIcm ? flat::GdipCreateBitmapFromFileICM(wide.c_str(), &made)
                       : flat::GdipCreateBitmapFromFile(wide.c_str(), &made);
  return Store(status, made);
}

bool Bitmap::FromMemory(const qm::ByteBuffer& bytes, bool useIcm) {
  // LoadFromMemory supplies the stream, and the lambda only picks the ICM or the plain stream
  // constructor.
  return LoadFromMemory(bytes, useIcm, [](IStream* stream, bool icm, void** made) -> int {
    auto** bitmap = reinterpret_cast<Gdiplus::GpBitmap**>(made);
    return icm ? flat::GdipCreateBitmapFromStreamICM(stream, bitmap) : flat::GdipCreateBitmapFromStream(stream, bitmap);
  });
}

bool Bitmap::Create(int width, int height, std::optional<int> pixelFormat) {
  Gdiplus::GpBitmap* made = nullptr;
  // A stride of 0 with a null scan0 lets GDI+ allocate and manage the pixels itself.
  auto status = flat::GdipCreateBitmapFromScan0(width, height, 0, pixelFormat.value_or(Format32bppArgb),
                                                nullptr, &made);
  return Store(status, made);
}

bool Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCreateBitmapFromHBITMAP(bitmap, palette, &made);
  return Store(status, made);
}

bool Bitmap::FromHICON(HICON icon) {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCreateBitmapFromHICON(icon, &made);
  return Store(status, made);
}

HBITMAP Bitmap::GetHBITMAP(Argb background) const {
  HBITMAP made = nullptr;
  if (!Record(flat::GdipCreateHBITMAPFromBitmap(As<Gdiplus::GpBitmap>(), &made, background))) return nullptr;
  return made;
}

HICON Bitmap::GetHICON() const {
  HICON made = nullptr;
  if (!Record(flat::GdipCreateHICONFromBitmap(As<Gdiplus::GpBitmap>(), &made))) return nullptr;
  return made;
}

Argb Bitmap::GetPixel(int x, int y) const {
  Gdiplus::ARGB colour = 0;
  if (!Record(flat::GdipBitmapGetPixel(As<Gdiplus::GpBitmap>(), x, y, &colour))) return 0;
  return colour;
}

}  // namespace graphics
