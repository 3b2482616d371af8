#pragma once
// The small pictures the skin draws at their natural size: 32-bit RGBA PNG at 96 dpi, made
// from their pixel tables by tools/glyphs/make_glyphs.py and carried as resources.
#include "common/text.h"

namespace skin {

const qm::ByteBuffer& CheckBoxOffGlyph();  // 13 x 13
const qm::ByteBuffer& CheckBoxOnGlyph();   // 13 x 13
const qm::ByteBuffer& UpArrowGlyph();      // 7 x 4
const qm::ByteBuffer& DownArrowGlyph();    // 7 x 4
const qm::ByteBuffer& LeftArrowGlyph();    // 4 x 7
const qm::ByteBuffer& RightArrowGlyph();   // 4 x 7
const qm::ByteBuffer& DialogCloseGlyph();  // 38 x 18

}  // namespace skin
