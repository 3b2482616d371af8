/*
 * Builds a GDI+ font from the first face that loads: the requested one, then the control's face
 * when it is non-empty and differs, then the generic sans-serif family.
 */
#include "skin/skin_font.h"

#include "graphics/generic_font_family.h"

namespace skin {

bool MakeSkinFont(graphics::Font& font, const qm::Text& face, float size, int style, int unit,
                  const qm::Text& controlFace) {
  if (font.FromName(face, size, style, unit)) return true;
  if (!controlFace.empty() && controlFace != face && font.FromName(controlFace, size, style, unit)) return true;
  qm::Text generic = graphics::GenericSansSerifFamilyName();
  return !generic.empty() && font.FromName(generic, size, style, unit);
}

}  // namespace skin
