#pragma once
// A GDI+ font (GpFont).
#include <windows.h>

#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

class Graphics;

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

  // --- Further font operations.
 public:
  // The system's default GUI font (stock object 17) as the screen sees it.
  bool CreateDefault();
  bool FromNameW(const std::wstring& face, float emSize, int style = 0, int unit = 0);
  // The font selected into the device context.
  bool FromHDC(HDC dc);
  // From the record; a null record takes the font selected into the device context.
  bool FromLogFontA(HDC dc, const LOGFONTA* logFont);
  bool FromLogFontW(HDC dc, const LOGFONTW* logFont);
  // Gives `target` a copy (what it held before goes, after the copy exists).
  bool Clone(Font& target) const;
  // Fills the caller's record; GDI+ needs the graphics (left out: status 2).
  bool GetLogFontA(const Graphics* graphics, LOGFONTA* logFont) const;
  bool GetLogFontW(const Graphics* graphics, LOGFONTW* logFont) const;
  // GDI+ Unit value.
  int GetUnit() const;
  // Line height on the graphics (left out: at the screen's resolution), or at `dpi`.
  float GetHeight(const Graphics* graphics = nullptr) const;
  float GetHeightGivenDpi(float dpi) const;
};

}  // namespace graphics
