/*
 * Wraps a GpGraphics. FromHDC or FromImage stores a new surface through Store, and the setters and
 * drawing calls pass it to GDI+ together with the brushes, pens, paths, fonts and images they are
 * given. Each call's status goes through Record, whose result is returned. An empty surface passes
 * a null pointer to GDI+. Texts are converted from ANSI to UTF-16 before GDI+ sees them, and
 * records such as RectF are handed over by reinterpreting their pointers.
 */
#include "graphics/graphics.h"

#include "graphics/brush.h"
#include "graphics/flat_api.h"
#include "graphics/font.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/pen.h"
#include "graphics/string_format.h"
#include "graphics/text_conversion.h"

namespace graphics {

// Called by the base's DeleteHeld and ReleaseHeld; only DeleteHeld records the status returned.
int Graphics::DeleteNative(void* handle) noexcept {
  return flat::GdipDeleteGraphics(static_cast<Gdiplus::GpGraphics*>(handle));
}

bool Graphics::FromHDC(HDC dc, std::optional<HANDLE> device) {
  Gdiplus::GpGraphics* made = nullptr;
  auto status = device ? flat::GdipCreateFromHDC2(dc, *device, &made) : flat::GdipCreateFromHDC(dc, &made);
  // A failed creation leaves this surface empty, even if it held one before.
  return Store(status, made);
}

bool Graphics::FromImage(Image& image) {
  Gdiplus::GpGraphics* made = nullptr;
  auto status = flat::GdipGetImageGraphicsContext(Native<Gdiplus::GpImage>(image), &made);
  return Store(status, made);
}

bool Graphics::SetSmoothingMode(int mode) {
  // The int goes to GDI+ unchecked, so an unknown mode is GDI+'s to refuse.
  return Record(flat::GdipSetSmoothingMode(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::SmoothingMode>(mode)));
}

bool Graphics::SetCompositingQuality(int quality) {
  return Record(
      flat::GdipSetCompositingQuality(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::CompositingQuality>(quality)));
}

bool Graphics::SetInterpolationMode(int mode) {
  return Record(
      flat::GdipSetInterpolationMode(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::InterpolationMode>(mode)));
}

bool Graphics::SetPixelOffsetMode(int mode) {
  return Record(flat::GdipSetPixelOffsetMode(As<Gdiplus::GpGraphics>(), static_cast<Gdiplus::PixelOffsetMode>(mode)));
}

bool Graphics::Clear(Argb colour) { return Record(flat::GdipGraphicsClear(As<Gdiplus::GpGraphics>(), colour)); }

bool Graphics::FillRectangle(const Brush& brush, float x, float y, float width, float height) {
  return Record(
      flat::GdipFillRectangle(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), x, y, width, height));
}

bool Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
  return Record(
      flat::GdipFillPath(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpBrush>(brush), Native<Gdiplus::GpPath>(path)));
}

bool Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
  return Record(
      flat::GdipDrawPath(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), Native<Gdiplus::GpPath>(path)));
}

bool Graphics::DrawRectangle(const Pen& pen, float x, float y, float width, float height) {
  return Record(flat::GdipDrawRectangle(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x, y, width, height));
}

bool Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
  return Record(flat::GdipDrawLine(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPen>(pen), x1, y1, x2, y2));
}

bool Graphics::DrawString(const qm::Text& text, const Font& font, const Brush& brush, const RectF& layout,
                          const StringFormat* format) {
  // The UTF-16 copy lives until GdipDrawString returns, and its length is passed explicitly so no
  // terminator is counted.
  std::wstring wide = AnsiToUtf16(text);
  // RectF shares GDI+'s layout, as the size checks in gdiplus_base.cpp require, so its address is
  // passed directly.
  return Record(flat::GdipDrawString(As<Gdiplus::GpGraphics>(), wide.c_str(), static_cast<INT>(wide.size()),
                                     Native<Gdiplus::GpFont>(font), reinterpret_cast<const Gdiplus::RectF*>(&layout),
                                     Native<Gdiplus::GpStringFormat>(format), Native<Gdiplus::GpBrush>(brush)));
}

bool Graphics::MeasureString(const qm::Text& text, const Font& font, const RectF& layout, const StringFormat* format,
                             RectF& result) {
  std::wstring wide = AnsiToUtf16(text);
  // The two null pointers decline the counts of characters fitted and lines filled.
  return Record(flat::GdipMeasureString(As<Gdiplus::GpGraphics>(), wide.c_str(), static_cast<INT>(wide.size()),
                                        Native<Gdiplus::GpFont>(font),
                                        reinterpret_cast<const Gdiplus::RectF*>(&layout),
                                        Native<Gdiplus::GpStringFormat>(format),
                                        reinterpret_cast<Gdiplus::RectF*>(&result), nullptr, nullptr));
}

bool Graphics::DrawImage(const Image& image, float x, float y) {
  return Record(flat::GdipDrawImage(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y));
}

bool Graphics::DrawImageRect(const Image& image, float x, float y, float width, float height, std::optional<int> unit) {
  // The source rectangle is the whole picture: a 32x16 image drawn into a 64x64 rectangle is
  // stretched to twice its width and four times its height.
  auto sourceWidth = static_cast<float>(image.GetWidth());
  auto sourceHeight = static_cast<float>(image.GetHeight());
  // A unit left out becomes UnitPixel, 2; the three null pointers pass no image attributes, no
  // callback and no callback data.
  return Record(flat::GdipDrawImageRectRect(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpImage>(image), x, y, width,
                                            height, 0, 0, sourceWidth, sourceHeight,
                                            static_cast<Gdiplus::GpUnit>(unit.value_or(UnitPixel)), nullptr, nullptr,
                                            nullptr));
}

bool Graphics::SetClipRect(float x, float y, float width, float height, int combineMode) {
  // The combine mode is cast unchecked: 0 replaces the current clip, and 1 intersects with it.
  return Record(flat::GdipSetClipRect(As<Gdiplus::GpGraphics>(), x, y, width, height,
                                      static_cast<Gdiplus::CombineMode>(combineMode)));
}

bool Graphics::SetClipPath(const GraphicsPath& path, int combineMode) {
  return Record(flat::GdipSetClipPath(As<Gdiplus::GpGraphics>(), Native<Gdiplus::GpPath>(path),
                                      static_cast<Gdiplus::CombineMode>(combineMode)));
}

// Drops any clip set by SetClipRect or SetClipPath.
bool Graphics::ResetClip() { return Record(flat::GdipResetClip(As<Gdiplus::GpGraphics>())); }

}  // namespace graphics
