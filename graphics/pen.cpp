/*
 * Creates a GpPen from a colour or from any brush, sets its width and deletes a held native pen;
 * each status becomes the boolean result through Store or Record.
 */
#include "graphics/pen.h"

#include "graphics/brush.h"
#include "graphics/flat_api.h"

namespace graphics {

int Pen::DeleteNative(void* handle) noexcept { return flat::GdipDeletePen(static_cast<Gdiplus::GpPen*>(handle)); }

bool Pen::Create(Argb colour, float width, int unit) {
  Gdiplus::GpPen* made = nullptr;
  // The unit int is cast straight to GDI+'s GpUnit.
  auto status = flat::GdipCreatePen1(colour, width, static_cast<Gdiplus::GpUnit>(unit), &made);
  return Store(status, made);
}

bool Pen::CreateFromBrush(const Brush& brush, float width, int unit) {
  Gdiplus::GpPen* made = nullptr;
  auto status = flat::GdipCreatePen2(Native<Gdiplus::GpBrush>(brush), width,
                                     static_cast<Gdiplus::GpUnit>(unit), &made);
  return Store(status, made);
}

bool Pen::SetWidth(float width) { return Record(flat::GdipSetPenWidth(As<Gdiplus::GpPen>(), width)); }

}  // namespace graphics
