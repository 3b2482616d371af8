#pragma once
// Test helpers of the graphics suite: a 32-bit drawing surface whose pixels the test reads
// straight from memory, and the few flat GDI+ routines tests call to make objects of the kinds
// no wrapper class creates (matrices, custom caps, cached bitmaps, image attributes).
#include <windows.h>

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "graphics/gdiplus_startup.h"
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
}

namespace graphics_test {

// Suites that draw: GDI+ runs from the first test of the suite to the last.
class GdiPlusSuite : public testing::Test {
 protected:
  static void SetUpTestSuite() { token_ = graphics::GdiPlusStart(); }
  static void TearDownTestSuite() { graphics::ShutdownGdiPlus(token_); }

 private:
  static inline ULONG_PTR token_ = 0;
};

// A white width x height surface over a memory device context, with a Graphics on it.
class Canvas {
 public:
  explicit Canvas(int width = 64, int height = 64);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  graphics::Graphics& G() { return graphics_; }
  HDC Dc() const { return dc_; }
  // 0xAARRGGBB as GDI+ left it (premultiplied alpha).
  std::uint32_t Pixel(int x, int y) const;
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

// Equal within a small tolerance, element by element.
bool Near(const std::array<float, 6>& a, const std::array<float, 6>& b, float tolerance = 0.01f);

}  // namespace graphics_test
