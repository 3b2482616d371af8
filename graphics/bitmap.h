#pragma once
// A GDI+ bitmap (GpBitmap): an image made in memory, painted on, read pixel by pixel and
// handed to GDI as a bitmap or an icon.
#include <windows.h>

#include <optional>

#include "graphics/image.h"

namespace graphics {

class Graphics;
struct BitmapData;
class EffectHandle;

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

  // --- Further bitmap operations.
 public:
  bool FromFileW(const std::wstring& fileName, bool useIcm = false);
  // Over the caller's pixels when `scan0` is given (they must outlive the bitmap), else GDI+'s.
  bool FromScan0(int width, int height, int stride, int pixelFormat, void* scan0 = nullptr);
  // At the resolution of the graphics.
  bool FromGraphics(int width, int height, const Graphics& graphics);
  bool FromGdiDib(const BITMAPINFO* info, void* bits);
  // A BITMAP resource by UTF-16 name or MAKEINTRESOURCEW id.
  bool FromResource(HINSTANCE module, const wchar_t* name);
  bool CloneArea(const RectF& area, int pixelFormat, Bitmap& target) const;
  bool CloneAreaI(const RectI& area, int pixelFormat, Bitmap& target) const;
  // ImageLockMode bits (1 read, 2 write, 4 user buffer); `data` goes back to UnlockBits.
  bool LockBits(const RectI& area, int lockFlags, int pixelFormat, BitmapData& data);
  bool UnlockBits(BitmapData& data);
  bool SetPixel(int x, int y, Argb colour);
  bool SetResolution(float dpiX, float dpiY);
  // Applies the effect to the area (left out: all); status 6 where GDI+ lacks the routine.
  bool ApplyEffect(EffectHandle& effect, const RectI* area = nullptr);

  struct RotateOptions {
    std::optional<Argb> fill;           // left out: the canvas stays transparent
    std::optional<int> interpolation;   // InterpolationMode; left out: GDI+'s
    std::optional<PointF> size;         // canvas width (X) and height (Y); left out: GetRotatedSize
  };
  // Draws this picture turned by `angle` degrees about its centre onto a new 32-bit ARGB
  // canvas and gives that to `target`, which may be this bitmap. Without a size the canvas is
  // the turned extent rounded up to whole pixels (w x h at 0 degrees, h x w at 90). A failure
  // frees only what the call made: the target keeps what it held.
  bool RotateByAngle(float angle, Bitmap& target, const RotateOptions& options) const;
  bool RotateByAngle(float angle, Bitmap& target) const { return RotateByAngle(angle, target, RotateOptions{}); }
  // The extent of a width x height picture turned by whole degrees, over the outer edges of
  // its pixels: 100 x 50 gives 100 x 50 at 0 degrees and 50 x 100 at 90.
  static void GetRotatedSize(float width, float height, int angle, float& rotatedWidth, float& rotatedHeight);
};

}  // namespace graphics
