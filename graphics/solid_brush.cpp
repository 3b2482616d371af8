/*
 * Makes a one-colour GDI+ brush and hands the status and new handle to Store.
 */
#include "graphics/solid_brush.h"

#include "graphics/flat_api.h"

namespace graphics {

bool SolidBrush::Create(Argb colour) {
  Gdiplus::GpSolidFill* made = nullptr;
  auto status = flat::GdipCreateSolidFill(colour, &made);
  return Store(status, made);
}

}  // namespace graphics
