/*
 * Frees a native GDI+ brush for the shared base's deletion.
 */
#include "graphics/brush.h"

#include "graphics/flat_api.h"

namespace graphics {

int Brush::DeleteNative(void* handle) noexcept {
  return flat::GdipDeleteBrush(static_cast<Gdiplus::GpBrush*>(handle));
}

}  // namespace graphics
