/*
 * Wraps a GDI+ path handle behind GraphicsPath: Create makes the native path, the Add methods
 * append figures to it, and each status goes through Record (or Store when a handle is made). Text
 * is converted to UTF-16 before it reaches GDI+.
 */
#include "graphics/graphics_path.h"

#include "graphics/flat_api.h"
#include "graphics/font_family.h"
#include "graphics/string_format.h"
#include "graphics/text_conversion.h"

namespace graphics {

// Frees a path handle passed untyped, returning the GDI+ status as an int.
int GraphicsPath::DeleteNative(void* handle) noexcept {
  return flat::GdipDeletePath(static_cast<Gdiplus::GpPath*>(handle));
}

bool GraphicsPath::Create(int fillMode) {
  // made starts null, and Store receives both the status and whatever handle GDI+ produced.
  Gdiplus::GpPath* made = nullptr;
  auto status = flat::GdipCreatePath(static_cast<Gdiplus::GpFillMode>(fillMode), &made);
  return Store(status, made);
}

bool GraphicsPath::Reset() { return Record(flat::GdipResetPath(As<Gdiplus::GpPath>())); }

bool GraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
  return Record(flat::GdipAddPathLine(As<Gdiplus::GpPath>(), x1, y1, x2, y2));
}

bool GraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  return Record(flat::GdipAddPathArc(As<Gdiplus::GpPath>(), x, y, width, height, startAngle, sweepAngle));
}

bool GraphicsPath::AddRectangle(float x, float y, float width, float height) {
  return Record(flat::GdipAddPathRectangle(As<Gdiplus::GpPath>(), x, y, width, height));
}

bool GraphicsPath::AddEllipse(float x, float y, float width, float height) {
  return Record(flat::GdipAddPathEllipse(As<Gdiplus::GpPath>(), x, y, width, height));
}

bool GraphicsPath::CloseFigure() { return Record(flat::GdipClosePathFigure(As<Gdiplus::GpPath>())); }

bool GraphicsPath::AddString(const qm::Text& text, const FontFamily& family, int emSize, const RectF& layout, int style,
                             const StringFormat* format) {
  // GDI+ takes only wide text. The local buffer must outlive the call below, and its length is
  // passed explicitly so no terminator is counted.
  std::wstring wide = AnsiToUtf16(text);
  // The layout is passed by reinterpreting its address, which relies on RectF sharing
  // Gdiplus::RectF's four-float layout. emSize goes to GDI+ as a float.
  return Record(flat::GdipAddPathString(
      As<Gdiplus::GpPath>(), wide.c_str(), static_cast<INT>(wide.size()),
      Native<Gdiplus::GpFontFamily>(family), style, static_cast<float>(emSize),
      reinterpret_cast<const Gdiplus::RectF*>(&layout),
      Native<Gdiplus::GpStringFormat>(format)));
}

}  // namespace graphics
