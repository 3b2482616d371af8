#pragma once
// Panels: container windows inside a skinned window whose children the skin takes over like
// the window's own. A panel paints the skin background (with an optional translucent fill and
// rounded double border), answers its children's colour messages with brushes of that
// background and keeps docked children stretched across it. A group box registered as a panel
// is drawn as a rounded double frame with its caption cut into it.
#include <windows.h>

#include <optional>

#include "common/colour.h"

namespace skin {

struct PanelOptions {
  int Painted = 1;
  qm::Colour FillColour = 0;  // 0: no fill
  int FillAlpha = 255;
  int Border = 0;
};

// Registers the window as a panel of its nearest skinned ancestor and skins its children;
// nothing without such an ancestor, when it is registered already, or when it carries a
// control skin already.
void SkinPanel(HWND window, const PanelOptions& options = {});
// The eight control families' installers over a window's children, in their order, under
// the skinned window `skinId`.
void SkinChildControls(int skinId, HWND window);
// A "Button" whose style has the bit 0x4 (group boxes, and radio and three-state types).
bool IsGroupBox(HWND window);
// The nearest proper ancestor whose "Wxk_Zpf" is 1; 0 when none.
HWND FindBackgroundHost(HWND window);
LRESULT SkinPanelProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinPanelProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);
// Paints the panel onto the DC (its clipped window DC when none) and clears SizeChanged.
void PaintPanel(int skinId, int panelIndex, std::optional<HDC> dc = std::nullopt);
// Paints through the clipped window DC, then invalidates the WS_EX_TRANSPARENT children.
void PaintPanelNow(int skinId, int panelIndex, HWND panel);
// The group box frame and caption, into a memory DC of the box's client size.
void PaintGroupBox(int skinId, int panelIndex, HDC memoryDc);
void InvalidateTransparentChildren(HWND window);
// Answers a child's WM_CTLCOLORLISTBOX or WM_CTLCOLORBTN: text colour "Kj_Ztys", transparent
// text background and the hollow stock brush, kept in "Kj_dxjb" (an earlier brush there is deleted).
LRESULT HollowBrush(HWND control, HDC dc);
// Whether a notification of an edit, list box or combo box leaves the control to repaint over the skin.
bool InvalidatesOnCommand(HWND control, int code);
// Stretches every docked child of the panel from its Top down across the panel.
void LayoutDockedChildren(int skinId, int panelIndex);

}  // namespace skin
