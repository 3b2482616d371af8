/*
 * Gives each glyph an accessor that reads the glyph's RCDATA resource from the executable once and
 * returns the same bytes on every later call.
 */
#include "skin/glyphs.h"

#include <windows.h>

#include "skin/glyph_ids.h"

namespace skin {
namespace {

// The bytes of an RCDATA resource of the program; empty when it is missing.
qm::ByteBuffer LoadGlyph(int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!info) return {};
  HGLOBAL data = LoadResource(module, info);
  const auto* bytes = static_cast<const std::uint8_t*>(data ? LockResource(data) : nullptr);
  if (!bytes) return {};
  // The bytes are copied out of the locked resource, as many as SizeofResource reports.
  return qm::ByteBuffer(bytes, bytes + SizeofResource(module, info));
}

}  // namespace

// Each accessor keeps its bytes in a function-local static, filled on the first call and returned
// by reference after that; a missing resource stays an empty buffer for the rest of the program.
#define QM_GLYPH(name, id)                          \
  const qm::ByteBuffer& name() {                    \
    static const qm::ByteBuffer bytes = LoadGlyph(id); \
    return bytes;                                   \
  }

QM_GLYPH(CheckBoxOffGlyph, QM_GLYPH_CHECK_BOX_OFF)
QM_GLYPH(CheckBoxOnGlyph, QM_GLYPH_CHECK_BOX_ON)
QM_GLYPH(UpArrowGlyph, QM_GLYPH_ARROW_UP)
QM_GLYPH(DownArrowGlyph, QM_GLYPH_ARROW_DOWN)
QM_GLYPH(LeftArrowGlyph, QM_GLYPH_ARROW_LEFT)
QM_GLYPH(RightArrowGlyph, QM_GLYPH_ARROW_RIGHT)
QM_GLYPH(DialogCloseGlyph, QM_GLYPH_DIALOG_CLOSE)
QM_GLYPH(CaptionHelpGlyph, QM_GLYPH_CAPTION_HELP)
QM_GLYPH(CaptionMainMenuGlyph, QM_GLYPH_CAPTION_MAIN_MENU)
QM_GLYPH(CaptionMinimizeGlyph, QM_GLYPH_CAPTION_MINIMIZE)
QM_GLYPH(CaptionMaximizeGlyph, QM_GLYPH_CAPTION_MAXIMIZE)
QM_GLYPH(CaptionRestoreGlyph, QM_GLYPH_CAPTION_RESTORE)
QM_GLYPH(CaptionCloseGlyph, QM_GLYPH_CAPTION_CLOSE)

#undef QM_GLYPH

}  // namespace skin
