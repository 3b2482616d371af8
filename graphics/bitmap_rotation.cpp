#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/bitmap.h"
#include "graphics/flat_api.h"
#include "graphics/gdiplus_values.h"

namespace graphics {

void Bitmap::GetRotatedSize(float width, float height, int angle, float& rotatedWidth, float& rotatedHeight) {
  float radians = static_cast<float>(angle * 3.1415926535 / 180);
  float s = std::sin(radians);
  float c = std::cos(radians);
  // The outer corners of the picture about its centre, so that its edge pixels stay whole.
  float a = width / 2;
  float b = height / 2;
  const float corners[4][2] = {{-a, b}, {a, b}, {-a, -b}, {a, -b}};
  float x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = corners[i][0] * c + corners[i][1] * s;
    y[i] = -corners[i][0] * s + corners[i][1] * c;
  }
  rotatedWidth = std::max(std::fabs(x[3] - x[0]), std::fabs(x[2] - x[1]));
  rotatedHeight = std::max(std::fabs(y[3] - y[0]), std::fabs(y[2] - y[1]));
}

namespace {

// What RotateByAngle makes on its way; whatever is still held when it ends is freed.
struct RotationParts {
  Gdiplus::GpBitmap* canvas = nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
  Gdiplus::GpMatrix* matrix = nullptr;
  ~RotationParts() {
    if (matrix) flat::GdipDeleteMatrix(matrix);
    if (graphics) flat::GdipDeleteGraphics(graphics);
    if (canvas) flat::GdipDisposeImage(canvas);
  }
};

// A failed step records its status and leaves the target as it was; the parts made so far go
// with RotationParts.
bool RotationFailed(Gdiplus::GpStatus status) {
  GdiplusLastStatus = static_cast<int>(status);
  return false;
}

// Whole pixels that hold an extent; the float noise of sin and cos at right angles (50.000004)
// does not add a pixel.
int CanvasPixels(float extent) { return static_cast<int>(std::ceil(extent - 0.001f)); }

// A given canvas side truncated toward zero; one no int holds (NaN, huge) becomes 0, which
// GDI+ refuses.
int GivenPixels(float side) { return side > -1 && side < 1e9f ? static_cast<int>(side) : 0; }

}  // namespace

bool Bitmap::RotateByAngle(float angle, Bitmap& target, const RotateOptions& options) const {
  UINT width = 0, height = 0;
  flat::GdipGetImageWidth(As<Gdiplus::GpImage>(), &width);
  flat::GdipGetImageHeight(As<Gdiplus::GpImage>(), &height);
  int canvasWidth = 0, canvasHeight = 0;
  if (options.size) {
    canvasWidth = GivenPixels(options.size->X);
    canvasHeight = GivenPixels(options.size->Y);
  } else {
    float newWidth = 0, newHeight = 0;
    GetRotatedSize(static_cast<float>(width), static_cast<float>(height), static_cast<int>(angle), newWidth, newHeight);
    canvasWidth = CanvasPixels(newWidth);
    canvasHeight = CanvasPixels(newHeight);
  }

  RotationParts parts;
  auto status = flat::GdipCreateBitmapFromScan0(canvasWidth, canvasHeight, 0, Format32bppArgb, nullptr,
                                                &parts.canvas);
  if (status != Gdiplus::Ok) return RotationFailed(status);
  Gdiplus::REAL dpiX = 0, dpiY = 0;
  flat::GdipGetImageHorizontalResolution(As<Gdiplus::GpImage>(), &dpiX);
  flat::GdipGetImageVerticalResolution(As<Gdiplus::GpImage>(), &dpiY);
  flat::GdipBitmapSetResolution(parts.canvas, dpiX, dpiY);

  status = flat::GdipGetImageGraphicsContext(parts.canvas, &parts.graphics);
  if (status != Gdiplus::Ok) return RotationFailed(status);
  if (options.fill) {
    Gdiplus::GpSolidFill* brush = nullptr;
    status = flat::GdipCreateSolidFill(*options.fill, &brush);
    if (status != Gdiplus::Ok) return RotationFailed(status);
    flat::GdipFillRectangle(parts.graphics, brush, 0, 0, static_cast<Gdiplus::REAL>(canvasWidth),
                            static_cast<Gdiplus::REAL>(canvasHeight));
    flat::GdipDeleteBrush(brush);
  }
  if (options.interpolation)
    flat::GdipSetInterpolationMode(parts.graphics, static_cast<Gdiplus::InterpolationMode>(*options.interpolation));

  status = flat::GdipCreateMatrix(&parts.matrix);
  if (status != Gdiplus::Ok) return RotationFailed(status);
  // Centre the old picture on the new canvas, then turn it about the canvas centre.
  float cx = static_cast<float>(canvasWidth) / 2;
  float cy = static_cast<float>(canvasHeight) / 2;
  flat::GdipTranslateMatrix(parts.matrix, cx, cy, Gdiplus::MatrixOrderPrepend);
  flat::GdipRotateMatrix(parts.matrix, angle, Gdiplus::MatrixOrderPrepend);
  flat::GdipTranslateMatrix(parts.matrix, -cx, -cy, Gdiplus::MatrixOrderPrepend);
  flat::GdipTranslateMatrix(parts.matrix, (static_cast<float>(canvasWidth) - static_cast<float>(width)) / 2,
                            (static_cast<float>(canvasHeight) - static_cast<float>(height)) / 2,
                            Gdiplus::MatrixOrderPrepend);
  // A quarter turn leaves a tiny remainder where sine or cosine is 0, which makes GDI+ start
  // the picture a pixel late (seen under Wine); elements that close to a whole number are
  // taken as that number.
  Gdiplus::REAL elements[6] = {};
  flat::GdipGetMatrixElements(parts.matrix, elements);
  for (Gdiplus::REAL& e : elements)
    if (std::fabs(e - std::round(e)) < 1e-4f) e = std::round(e);
  flat::GdipSetMatrixElements(parts.matrix, elements[0], elements[1], elements[2], elements[3], elements[4],
                              elements[5]);
  flat::GdipSetWorldTransform(parts.graphics, parts.matrix);
  status = flat::GdipDrawImage(parts.graphics, As<Gdiplus::GpImage>(), 0, 0);
  flat::GdipResetWorldTransform(parts.graphics);
  if (status != Gdiplus::Ok) return RotationFailed(status);
  // The target (possibly this very bitmap) lets go of what it held only now that the new
  // picture is complete.
  flat::GdipDeleteGraphics(std::exchange(parts.graphics, nullptr));
  return StoreInto(target, status, std::exchange(parts.canvas, nullptr));
}

}  // namespace graphics
