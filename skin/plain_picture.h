#pragma once
// A PNG or JPEG decoded into a plain GDI bitmap over a background colour. The GDI+ objects
// used for decoding are gone when Load returns, so holders never outlive GDI+ with them.
#include <windows.h>

#include "common/colour.h"
#include "common/text.h"

namespace skin {

class PlainPicture {
 public:
  PlainPicture() = default;
  ~PlainPicture();
  PlainPicture(const PlainPicture&) = delete;
  PlainPicture& operator=(const PlainPicture&) = delete;
  PlainPicture(PlainPicture&& other) noexcept;
  PlainPicture& operator=(PlainPicture&& other) noexcept;

  // False (and empty) when the bytes are no picture or GDI+ is not running.
  bool Load(const qm::ByteBuffer& bytes, qm::Colour background);
  void Clear();
  bool Empty() const { return bitmap_ == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  HBITMAP Bitmap() const { return bitmap_; }
  // Draws at natural size with its top-left corner at (x, y).
  void Draw(HDC dc, int x, int y) const;

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace skin
