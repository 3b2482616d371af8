#pragma once
// The progress-bar family: a rounded glassy track over the window's rendered background and a
// rounded theme-colour fill growing from the left (or from the bottom of a vertical bar).
#include <windows.h>

namespace skin {

// Skins the parent's direct "msctls_progress32" children that no skin holds yet.
void SkinProgressBars(int skinId, HWND parent);

LRESULT SkinProgressProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinProgressProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Paints the whole progress bar onto its window DC.
void PaintProgress(int skinId, int index);

}  // namespace skin
