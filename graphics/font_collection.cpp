#include "graphics/font_collection.h"

#include "graphics/flat_api.h"

namespace graphics {

// The installed collection belongs to GDI+.
int FontCollection::DeleteNative(void*) noexcept { return Gdiplus::Ok; }

}  // namespace graphics
