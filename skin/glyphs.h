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
// Caption buttons of a skinned window: light strokes over a shadow on a faint white ground.
const qm::ByteBuffer& CaptionHelpGlyph();      // 26 x 18, a speech bubble
const qm::ByteBuffer& CaptionMainMenuGlyph();  // 26 x 18, a small window with text lines
const qm::ByteBuffer& CaptionMinimizeGlyph();  // 26 x 18
const qm::ByteBuffer& CaptionMaximizeGlyph();  // 26 x 18
const qm::ByteBuffer& CaptionRestoreGlyph();   // 26 x 18, two overlapping windows
const qm::ByteBuffer& CaptionCloseGlyph();     // 38 x 18

}  // namespace skin
