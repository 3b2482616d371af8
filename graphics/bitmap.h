#pragma once
// A GDI+ bitmap (GpBitmap): an image made in memory, painted on, read pixel by pixel and
// handed to GDI as a bitmap or an icon.
#include <windows.h>

#include <optional>

#include "graphics/image.h"

namespace graphics {

class Bitmap : public Image {
 public:
  Bitmap() = default;
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&& other) noexcept {
    Image::operator=(std::move(other));
    return *this;
  }

  bool FromFile(const qm::Text& fileName, bool useIcm = false);
  // As Image::FromMemory, as a bitmap.
  bool FromMemory(const qm::ByteBuffer& bytes, bool useIcm = false);
  // A zero-filled bitmap; the format left out is 32-bit ARGB (0x0026200A), a given 0 goes to
  // GDI+ as 0.
  bool Create(int width, int height, std::optional<int> pixelFormat = std::nullopt);
  bool FromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr);
  bool FromHICON(HICON icon);

  // A new GDI bitmap of the picture over `background` (left out: transparent black), owned by
  // the caller; 0 on failure.
  HBITMAP GetHBITMAP(Argb background = 0) const;
  // A new icon of the picture, owned by the caller; 0 on failure.
  HICON GetHICON() const;
  // 0 when the pixel cannot be read.
  Argb GetPixel(int x, int y) const;
};

}  // namespace graphics
