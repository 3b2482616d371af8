#pragma once
// Test helpers of the graphics suite: a drawing surface over a memory device context whose
// pixels the test reads straight from its DIB, and the few flat GDI+ routines tests call to
// make objects of the kinds no wrapper class creates (matrices, custom caps, cached bitmaps,
// image attributes).
#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/graphics.h"

extern "C" {
int __stdcall GdipCreateMatrix(void** matrix);
int __stdcall GdipCreateMatrix2(float m11, float m12, float m21, float m22, float dx, float dy, void** matrix);
int __stdcall GdipDeleteMatrix(void* matrix);
int __stdcall GdipGetMatrixElements(const void* matrix, float* elements);
int __stdcall GdipCreateCustomLineCap(void* fillPath, void* strokePath, int baseCap, float baseInset, void** cap);
int __stdcall GdipDeleteCustomLineCap(void* cap);
int __stdcall GdipCreateCachedBitmap(void* bitmap, void* graphics, void** cached);
int __stdcall GdipDeleteCachedBitmap(void* cached);
int __stdcall GdipCreateImageAttributes(void** attributes);
int __stdcall GdipDisposeImageAttributes(void* attributes);
int __stdcall GdipRecordMetafile(HDC reference, int type, const graphics::RectF* frame, int frameUnit,
                                 const wchar_t* description, void** metafile);
int __stdcall GdipGetImageGraphicsContext(void* image, void** graphics);
int __stdcall GdipDeleteGraphics(void* graphics);
int __stdcall GdipCreateSolidFill(unsigned colour, void** brush);
int __stdcall GdipFillRectangleI(void* graphics, void* brush, int x, int y, int width, int height);
int __stdcall GdipDeleteBrush(void* brush);
int __stdcall GdipDisposeImage(void* image);
int __stdcall GdipPlayMetafileRecord(const void* metafile, int recordType, unsigned flags, unsigned dataSize,
                                     const unsigned char* data);
}

namespace graphics_tests {


// A white width x height surface over a memory device context, with a Graphics on it.
class MemoryDcCanvas {
 public:
  explicit MemoryDcCanvas(int width = 64, int height = 64);
  ~MemoryDcCanvas();
  MemoryDcCanvas(const MemoryDcCanvas&) = delete;
  MemoryDcCanvas& operator=(const MemoryDcCanvas&) = delete;

  graphics::Graphics& G() { return graphics_; }
  HDC Dc() const { return dc_; }
  // 0xAARRGGBB as GDI+ left it (premultiplied alpha).
  std::uint32_t Pixel(int x, int y) const;
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Pixels that are no longer white.
  int Painted() const;
  void Whiten();

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  graphics::Graphics graphics_;
};

// A GDI+ matrix the test owns; Handle() is what wrapper methods take.
class Matrix {
 public:
  Matrix(float m11 = 1, float m12 = 0, float m21 = 0, float m22 = 1, float dx = 0, float dy = 0);
  ~Matrix();
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;

  graphics::MatrixHandle& Handle() { return handle_; }
  std::array<float, 6> Elements() const;

 private:
  graphics::MatrixHandle handle_;
};

// An EMF+ metafile with a 16 x 16 pixel frame whose one record fills its upper-left 8 x 8
// pixels in opaque red; the test owns it. Empty when Wine cannot record.
class RecordedMetafile {
 public:
  RecordedMetafile();
  ~RecordedMetafile();
  RecordedMetafile(const RecordedMetafile&) = delete;
  RecordedMetafile& operator=(const RecordedMetafile&) = delete;

  graphics::MetafileHandle& Handle() { return handle_; }

 private:
  graphics::MetafileHandle handle_;
};

// An enumeration callback that notes each record's type and plays it onto the surface being
// enumerated to; its callback data is a MetafilePlayback.
struct MetafilePlayback {
  void* metafile = nullptr;
  std::vector<int> types;
};
int __stdcall PlayMetafileRecord(int recordType, unsigned flags, unsigned dataSize, const unsigned char* data,
                                 void* playback);

// Equal within a small tolerance, element by element.
bool Near(const std::array<float, 6>& a, const std::array<float, 6>& b, float tolerance = 0.01f);

}  // namespace graphics_tests
