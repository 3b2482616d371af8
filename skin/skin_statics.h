#pragma once
// The static family: text statics drawn as black text with a soft white halo over the skin,
// bitmap and icon statics drawn over the skin in their own placement, and every other static
// (frames, lines, blank text, an image static without an image) painted by itself over the
// skin background. The dialog skin installs it on a dialog's statics; a form's transparent
// labels are taken in one by one.
#include <windows.h>

namespace skin {

// Skins the parent's direct "Static" children that no skin holds yet; nothing while
// SkinControlsEnabled is 0.
void SkinStatics(int skinId, HWND parent);
// Grows each text static of that skinned window that its text needs more lines than it has
// room for, moving what lies below it and growing the window (see SkinStatics). The dialog
// skin calls it as its dialog shows, once the dialog has laid itself out.
void GrowStaticsToText(int skinId);
// 1-based place of the window in that skinned window's statics; 0 when absent.
int FindSkinStatic(int skinId, HWND window);

LRESULT SkinStaticProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinStaticProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Paints the static at once onto the screen from its record.
void PaintStatic(int skinId, int index);

// A form's transparent label: a static that draws its own caption (it answers WM_PRINTCLIENT)
// and whose ground is whatever lies under it. Its content kind in the statics list.
constexpr int StaticTransparentLabel = 4;
// Takes a transparent label into the statics of its nearest skinned ancestor: from then on it
// paints its own caption over a copy of the skin under it, never over the screen's old pixels,
// and leaves alone the sibling boxes it overlaps. False when no skinned window lies above it or
// a skin holds it already.
bool SkinTransparentLabel(HWND label);

}  // namespace skin
