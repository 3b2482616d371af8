/* Resource ids of the skin's glyph pictures; shared by glyphs.rc and the code. */
#pragma once

#define QM_GLYPH_CHECK_BOX_OFF 301
#define QM_GLYPH_CHECK_BOX_ON 302
#define QM_GLYPH_ARROW_UP 303
#define QM_GLYPH_ARROW_DOWN 304
#define QM_GLYPH_ARROW_LEFT 305
#define QM_GLYPH_ARROW_RIGHT 306
#define QM_GLYPH_DIALOG_CLOSE 307
