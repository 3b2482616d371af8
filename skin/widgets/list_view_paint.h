#pragma once
// Drawing steps the list's report and icon painters share: the integer edges of a float
// rectangle, solid fills, the list's text, and the copy of a part of `MemoryDc` to the window.
#include <windows.h>

#include "common/colour.h"
#include "common/text.h"
#include "graphics/graphics.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/widgets/skin_scroll_bar.h"

namespace skin::list_paint {

inline constexpr double kTolerance = 1e-7;
inline constexpr int kBar = kScrollBarThickness;
inline constexpr qm::Colour kWhite = 0x00FFFFFF;
inline constexpr qm::Colour kBlack = 0x00000000;
inline constexpr char kFace[] = "宋体";
inline constexpr float kFontSize = 12;

inline int Trunc(double v) { return static_cast<int>(v); }
inline float F(double v) { return static_cast<float>(v); }

// The integer edges of a float rectangle, each truncated toward zero.
struct Box {
  int left, top, right, bottom, width, height;
};
inline Box BoxOf(const graphics::RectF& r) {
  return {Trunc(r.X), Trunc(r.Y), Trunc(static_cast<double>(r.X) + r.Width),
          Trunc(static_cast<double>(r.Y) + r.Height), Trunc(r.Width), Trunc(r.Height)};
}

inline void FillSolid(graphics::Graphics& g, qm::Colour colour, int alpha, float x, float y, float w, float h) {
  graphics::SolidBrush brush;
  brush.Create(ColorRefToArgb(colour, alpha));
  g.FillRectangle(brush, x, y, w, h);
}

// A text of the list ("宋体" 12, opaque) in its box, cut with an ellipsis.
inline void DrawCellText(graphics::Graphics& g, const qm::Text& text, qm::Colour colour, const graphics::RectF& box,
                         int alignment, int lineAlignment) {
  graphics::Font font;
  if (!MakeSkinFont(font, kFace, kFontSize)) return;
  graphics::SolidBrush brush;
  brush.Create(ColorRefToArgb(colour, 255));
  graphics::StringFormat format;
  format.Create(0, 0);
  format.SetLineAlignment(lineAlignment);
  format.SetAlignment(alignment);
  format.SetTrimming(3);  // ellipsis character
  g.DrawString(text, font, brush, box, &format);
}

// Copies an area of the memory picture to the window, leaving its visible children alone.
inline void CopyToWindow(HWND window, HDC memory, int x, int y, int width, int height) {
  HDC target = GetClippedDc(window);
  BitBlt(target, x, y, width, height, memory, x, y, SRCCOPY);
  ReleaseDC(window, target);
}

}  // namespace skin::list_paint
