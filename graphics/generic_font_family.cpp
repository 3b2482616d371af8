#include "graphics/generic_font_family.h"

#include "graphics/font_family.h"

namespace graphics {

qm::Text GenericSansSerifFamilyName() {
  FontFamily family;
  return family.GenericSansSerif() ? family.GetFamilyName() : qm::Text{};
}

}  // namespace graphics
