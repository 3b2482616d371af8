/*
 * Implements brush cloning, the type query and the solid brush colour accessors. Clone sends its
 * new native brush through StoreOfOwnType, which deletes a brush whose type differs from the
 * target's class instead of storing it.
 */
#include "graphics/brush.h"
#include "graphics/flat_api.h"
#include "graphics/solid_brush.h"

namespace graphics {

bool Brush::StoreOfOwnType(Brush& target, int status, void* made) {
  // A failed call or a null handle skips the type check and goes straight to StoreInto, which
  // records the status.
  if (status == Gdiplus::Ok && made) {
    Gdiplus::GpBrushType type = Gdiplus::BrushTypeSolidColor;
    auto* brush = static_cast<Gdiplus::GpBrush*>(made);
    // A solid brush object holding a gradient would read and write it as a solid fill.
    if (flat::GdipGetBrushType(brush, &type) != Gdiplus::Ok || type != target.OwnType()) {
      flat::GdipDeleteBrush(brush);
      return RefuseInvalid();
    }
  }
  return StoreInto(target, status, made);
}

bool Brush::Clone(Brush& copy) const {
  Gdiplus::GpBrush* made = nullptr;
  auto status = flat::GdipCloneBrush(As<Gdiplus::GpBrush>(), &made);
  return StoreOfOwnType(copy, status, made);
}

// When the query fails, the status is recorded and 0 (solid) is returned.
int Brush::GetType() const {
  Gdiplus::GpBrushType type = Gdiplus::BrushTypeSolidColor;
  Record(flat::GdipGetBrushType(As<Gdiplus::GpBrush>(), &type));
  return type;
}

bool SolidBrush::SetColor(Argb colour) {
  return Record(flat::GdipSetSolidFillColor(As<Gdiplus::GpSolidFill>(), colour));
}

Argb SolidBrush::GetColor() const {
  Gdiplus::ARGB colour = 0;
  Record(flat::GdipGetSolidFillColor(As<Gdiplus::GpSolidFill>(), &colour));
  return colour;
}

}  // namespace graphics
