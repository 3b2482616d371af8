/*
 * Implements the test helpers declared with it. The canvas selects a 32-bit top-down DIB into a
 * memory device context, whitens it, attaches a Graphics to the DC, and reads pixels straight from
 * the DIB's bits after flushing GDI. Matrix and RecordedMetafile each own one GDI+ object through
 * a wrapper handle, and release it only if it was made. PlayMetafileRecord is an enumeration
 * callback that logs each record's type and replays it.
 */
#include "tests/graphics/memory_dc_canvas.h"

#include <cmath>

#include "tests/support/gui.h"

namespace graphics_tests {

MemoryDcCanvas::MemoryDcCanvas(int width, int height) : width_(width), height_(height) {
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = testing_support::TopDownDib(width, height, &bits);
  bits_ = static_cast<std::uint32_t*>(bits);
  // The old selection is kept so the destructor can put it back before deleting the bitmap,
  // because a bitmap still selected into a DC is not deleted.
  old_ = SelectObject(dc_, bitmap_);
  Whiten();
  graphics_.FromHDC(dc_);
}

MemoryDcCanvas::~MemoryDcCanvas() {
  // Teardown runs in reverse: the Graphics goes before the DC it draws on, and the bitmap is
  // deselected before it is deleted.
  graphics_.Delete();
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::uint32_t MemoryDcCanvas::Pixel(int x, int y) const {
  // Batched GDI drawing may not have reached the bits yet; flushing first makes the read see it.
  GdiFlush();
  return bits_[y * width_ + x];
}

int MemoryDcCanvas::Painted() const {
  GdiFlush();
  int count = 0;
  for (int i = 0; i < width_ * height_; ++i)
    if ((bits_[i] & 0xFFFFFF) != 0xFFFFFF) ++count;
  return count;
}

void MemoryDcCanvas::Whiten() {
  GdiFlush();
  for (int i = 0; i < width_ * height_; ++i) bits_[i] = 0xFFFFFFFF;
}

Matrix::Matrix(float m11, float m12, float m21, float m22, float dx, float dy) {
  void* made = nullptr;
  GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &made);
  handle_.SetNativeHandle(made);
}

Matrix::~Matrix() {
  if (handle_.GetNativeHandle()) GdipDeleteMatrix(handle_.GetNativeHandle());
}

std::array<float, 6> Matrix::Elements() const {
  std::array<float, 6> e{};
  GdipGetMatrixElements(handle_.GetNativeHandle(), e.data());
  return e;
}

RecordedMetafile::RecordedMetafile() {
  constexpr int kEmfPlusOnly = 4, kFrameUnitPixel = 2;
  const graphics::RectF frame{0, 0, 16, 16};
  HDC screen = GetDC(nullptr);
  void* metafile = nullptr;
  GdipRecordMetafile(screen, kEmfPlusOnly, &frame, kFrameUnitPixel, L"test", &metafile);
  ReleaseDC(nullptr, screen);
  // If recording fails the handle stays null, and the destructor then disposes nothing.
  if (!metafile) return;
  void* g = nullptr;
  void* red = nullptr;
  GdipGetImageGraphicsContext(metafile, &g);
  GdipCreateSolidFill(0xFFFF0000, &red);
  GdipFillRectangleI(g, red, 0, 0, 8, 8);
  GdipDeleteBrush(red);
  GdipDeleteGraphics(g);  // ends the recording
  // The handle is set only once the recording has ended.
  handle_.SetNativeHandle(metafile);
}

RecordedMetafile::~RecordedMetafile() {
  if (handle_.GetNativeHandle()) GdipDisposeImage(handle_.GetNativeHandle());
}

int __stdcall PlayMetafileRecord(int recordType, unsigned flags, unsigned dataSize, const unsigned char* data,
                                 void* playback) {
  auto* play = static_cast<MetafilePlayback*>(playback);
  play->types.push_back(recordType);
  GdipPlayMetafileRecord(play->metafile, recordType, flags, dataSize, data);
  // A nonzero return lets enumeration go on to the next record.
  return 1;
}

bool Near(const std::array<float, 6>& a, const std::array<float, 6>& b, float tolerance) {
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  return true;
}

}  // namespace graphics_tests
