#pragma once
// The one way the skin makes a GDI+ font. The skin's faces ("宋体" above all) may be missing
// on a machine; a missing face would make the text silently vanish, so the font falls back to
// the control's own face, then to GDI+'s generic sans-serif.
#include "common/text.h"
#include "graphics/font.h"

namespace skin {

// True when `font` holds a font of the face or of a fallback.
bool MakeSkinFont(graphics::Font& font, const qm::Text& face, float size, int style = 0, int unit = 0,
                  const qm::Text& controlFace = {});

}  // namespace skin
