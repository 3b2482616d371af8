/*
 * Keeps one decoded picture as a GDI bitmap together with its size. Load decodes through a
 * temporary graphics::Bitmap and keeps only the HBITMAP it yields, Clear deletes that bitmap, and
 * a move passes it on and leaves the source empty, so one holder deletes it.
 */
#include "skin/plain_picture.h"

#include <utility>

#include "graphics/bitmap.h"

namespace skin {

PlainPicture::~PlainPicture() { Clear(); }

PlainPicture::PlainPicture(PlainPicture&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), width_(other.width_), height_(other.height_) {}

PlainPicture& PlainPicture::operator=(PlainPicture&& other) noexcept {
  if (this != &other) {
    // Clear comes first so the bitmap held now is deleted rather than overwritten.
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
  // A failed load leaves the picture empty, with width and height 0.
  Clear();
  graphics::Bitmap image;
  if (!image.FromMemory(bytes)) return false;
  HBITMAP bitmap = image.GetHBITMAP(qm::ArgbOf(background));
  if (!bitmap) return false;
  bitmap_ = bitmap;
  width_ = image.GetWidth();
  height_ = image.GetHeight();
  return true;
}

void PlainPicture::Draw(HDC dc, int x, int y) const {
  if (!bitmap_) return;
  // Each Draw uses a throwaway memory DC. The bitmap is selected out again before DeleteDC, so it
  // survives for the next Draw.
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap_);
  BitBlt(dc, x, y, width_, height_, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace skin
