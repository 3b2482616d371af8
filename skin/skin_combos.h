#pragma once
// The combo-box family: the whole face painted by the skin with holes left for the combo box's
// own children, and the veiled-background pattern brush that transparent children are given.
#include <windows.h>

namespace skin {

// Combo-box pass of SkinEditsAndCombos: skins the parent's direct "ComboBox" children that no
// skin holds yet, and their inner edits while TransparentControls is on.
void SkinCombos(int skinId, HWND parent);

LRESULT SkinComboProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinComboProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Paints the whole combo box onto its window DC; focus comes from its record.
void PaintCombo(int skinId, int index, bool hot);

// The window's rectangle relative to its parent's window rectangle; all zero for a skinned
// window of the table.
RECT RectInParentWindow(HWND window);
// A new bitmap of the control's client size with the veiled skin background under it; 0 when
// nothing skinned lies above the control. The caller owns it.
HBITMAP MakeBackgroundBitmap(HWND control);
// A new bitmap holding the memory DC's top-left width x height pixels; the memory DC is
// released. 0 for no DC.
HBITMAP CopyDcToBitmap(HDC memoryDc, int width, int height);

// Answers a transparent child's WM_CTLCOLOR*: text colour "Kj_Ztys", transparent text
// background and a fresh pattern brush of the veiled background; the child's previous brush
// ("Kj_dxjb") and bitmap ("Kj_wtjb") are deleted. 0 when no background could be made.
HBRUSH TransparentChildBrush(HWND control, HDC dc);

}  // namespace skin
