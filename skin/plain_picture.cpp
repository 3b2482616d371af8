#include "skin/plain_picture.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <utility>

namespace skin {

namespace flat = Gdiplus::DllExports;

PlainPicture::~PlainPicture() { Clear(); }

PlainPicture::PlainPicture(PlainPicture&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), width_(other.width_), height_(other.height_) {}

PlainPicture& PlainPicture::operator=(PlainPicture&& other) noexcept {
  if (this != &other) {
    Clear();
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void PlainPicture::Clear() {
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  width_ = height_ = 0;
}

bool PlainPicture::Load(const qm::ByteBuffer& bytes, qm::Colour background) {
  Clear();
  if (bytes.empty()) return false;
  IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
  if (!stream) return false;
  Gdiplus::GpBitmap* image = nullptr;
  bool ok = flat::GdipCreateBitmapFromStream(stream, &image) == Gdiplus::Ok && image;
  if (ok) {
    UINT w = 0, h = 0;
    flat::GdipGetImageWidth(image, &w);
    flat::GdipGetImageHeight(image, &h);
    HBITMAP bitmap = nullptr;
    ok = flat::GdipCreateHBITMAPFromBitmap(image, &bitmap, qm::ArgbOf(background)) == Gdiplus::Ok && bitmap;
    if (ok) {
      bitmap_ = bitmap;
      width_ = static_cast<int>(w);
      height_ = static_cast<int>(h);
    }
  }
  if (image) flat::GdipDisposeImage(image);
  stream->Release();
  return ok;
}

void PlainPicture::Draw(HDC dc, int x, int y) const {
  if (!bitmap_) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap_);
  BitBlt(dc, x, y, width_, height_, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace skin
