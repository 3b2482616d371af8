#pragma once
// The trackbar family: an optional glassy plate, a thin shaded channel, a dot thumb that turns
// into a white ball under the pointer, the selection range and a theme-colour line up to the
// thumb, all drawn from the geometry the control reports. No tick marks are drawn.
#include <windows.h>

namespace skin {

// Skins the parent's direct "msctls_trackbar32" children that no skin holds yet.
void SkinTrackbars(int skinId, HWND parent);

LRESULT SkinTrackbarProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinTrackbarProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Paints the whole trackbar onto its window DC.
void PaintTrackbar(int skinId, int index);

}  // namespace skin
