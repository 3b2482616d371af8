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
// Fits a skinned dialog to the text of its text statics and keeps it inside its screen's work
// area. A dialog wider than the work area narrows to it, its text statics giving up the width.
// Each band of text statics side by side then grows once, by the most any of them needs to
// show every line; what lies below moves down by as much and the dialog grows with it. Where
// that would make the dialog taller than the work area, it fills the work area and its text
// statics show what fits (see PaintStatic). A dialog that changes size stays inside the work
// area; with `placeOnScreen` it is moved inside also when it keeps its size. The dialog skin
// calls it as its dialog shows, once the dialog has laid itself out; a text static of a shown
// dialog calls it when it is skinned and when its text changes.
void FitDialogToText(int skinId, bool placeOnScreen);
// 1-based place of the window in that skinned window's statics; 0 when absent.
int FindSkinStatic(int skinId, HWND window);

LRESULT SkinStaticProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinStaticProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Paints the static at once onto the screen from its record. A text that does not fit its
// static shows as much of its start as fits, ending with "…".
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
