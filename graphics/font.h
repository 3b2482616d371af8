#pragma once
// A GDI+ font (GpFont).
#include <windows.h>

#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

class FontFamily;

class Font : public GdiplusBase {
 public:
  Font() = default;
  ~Font() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(Font)

  bool Delete() { return DeleteHeld(); }
  // Style: FontStyle bits (bold 1, italic 2, underline 4, strikeout 8); unit 0 is world units.
  bool Create(const FontFamily& family, float emSize, int style = 0, int unit = 0);
  // A font of the installed face of that name; false (object empty, status of the failed
  // creation) when no such face is installed.
  bool FromName(const qm::Text& face, float emSize, int style = 0, int unit = 0);
  // The font of a GDI font handle as the device context sees it; hfont 0 takes the font
  // selected into the device context.
  bool FromHFONT(HDC dc, HFONT hfont);
  // Gives `family` a new native family of this font (what it held before goes).
  bool GetFamily(FontFamily& family) const;
  float GetSize() const;
  int GetStyle() const;

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
