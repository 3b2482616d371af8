#pragma once
// GDI+'s own generic sans-serif family, for text whose face is not installed.
#include "common/text.h"

namespace graphics {

// The generic sans-serif family's name; empty when GDI+ has none.
qm::Text GenericSansSerifFamilyName();

}  // namespace graphics
