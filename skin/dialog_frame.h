#pragma once
// The frame of a skinned dialog or message box: the whole window rendered off screen into the
// record's frame DC (skin picture under a veil, rounded double outline, icon, glowing title,
// close button) and copied to the screen in one transfer; the close button repainted alone on
// hover; the caption and close-button hit test.
#include <windows.h>

#include <optional>

#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {
class Graphics;
}

namespace skin {

// Places the caption buttons of the dialog's record at its window's top-right corner.
void LayoutDialogCaptionButtons(int skinId);
// Renders the whole frame into a new frame DC of the window's record, the close button hot while
// the record marks it so, and copies it to the screen.
void PaintDialogFrame(HWND window);
// One caption button: into the frame being rendered (`graphics` draws on it), or live onto the
// screen (`graphics` is made here, on the frame DC), hot or not.
void PaintDialogCaptionButton(int skinId, int index, graphics::Graphics& graphics, bool intoFrame, bool hot);

struct CaptionTextOptions {
  qm::Text Face = "宋体";
  int Style = 0;
  float Size = 13;
  int Alignment = 0;      // 0 near, 1 centre, 2 far
  int LineAlignment = 0;  // the same, vertically
};
// A text with a soft glow, laid out in `layout`; the blur factor is at least 1.
void DrawCaptionText(graphics::Graphics& graphics, const qm::Text& text, const graphics::RectF& layout,
                     COLORREF textColour, COLORREF glowColour, int blur, const CaptionTextOptions& options = {});

// GetWindowDC of the window with every visible child's rectangle clipped out; release it with
// ReleaseDC.
HDC GetClippedWindowDc(HWND window);
// HTCLOSE over the close zone, HTCAPTION over the top 26 rows, else HTCLIENT; lParam holds
// screen coordinates as WM_NCHITTEST gives them.
LRESULT HitTestDialogFrame(HWND window, LPARAM lp);

}  // namespace skin
