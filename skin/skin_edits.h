#pragma once
// The edit family: a thin skinned border ring drawn over the window's rendered background,
// the veiled background under a transparent edit's text, and the scroll-bar-aware geometry the
// list-like families share.
#include <windows.h>

namespace graphics {
class Graphics;
}

namespace skin {

// Skins the parent's direct "Edit" children that no skin holds yet, then runs the combo-box
// pass (SkinCombos).
void SkinEditsAndCombos(int skinId, HWND parent);
// 1-based place of the window in that skinned window's edits; 0 when absent.
int FindSkinEdit(int skinId, HWND window);
// Takes one edit into the skinned window's edits without looking it up first (a combo box's
// inner edit); answers its list index.
int InstallSkinEdit(int skinId, HWND edit);

LRESULT SkinEditProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinEditProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Repaints the ring between the window rectangle and the client area with its scroll bars.
void PaintEditFrame(HWND edit, bool hot);
// Strokes the border line in the edit's window coordinates; nothing without a skinned ancestor.
void PaintEditBorder(HWND edit, bool focused, bool hot, graphics::Graphics& target);
// The veiled skin background under the client area, into a client DC at (0, 0).
void PaintEditBackground(HWND window, HDC clientDc);

bool HasScrollBars(HWND window);
bool HasHScroll(HWND window);
bool HasVScroll(HWND window);
// A new region in screen coordinates covering the scroll bars and the corner square between
// them; 0 without scroll bars. The caller deletes it.
HRGN ScrollBarRegion(HWND window);
// The rest of WM_NCPAINT after a skin drew its ring: the system paints only the scroll bars
// (with none, a region of -1 that leaves the ring alone).
LRESULT PaintSystemScrollBars(HWND control, LPARAM lp);

}  // namespace skin
