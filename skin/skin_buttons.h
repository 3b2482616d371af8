#pragma once
// The button family: push, icon and picture buttons (made owner-drawn, painted when their
// parent gets WM_DRAWITEM), check boxes and automatic radio buttons (painted by their own
// procedure). Installers take a parent's direct children; every skinned button runs
// SkinButtonProc, which keeps its record current and drives the hover look.
#include <windows.h>

#include <cstddef>

#include "common/text.h"
#include "skin/skin_control_records.h"

namespace skin {

struct SkinWindowRecord;

// Item-state bits handed to the painters (those of WM_DRAWITEM, plus hot).
enum PaintState : int {
  PaintPressed = 0x1,   // ODS_SELECTED
  PaintDisabled = 0x4,  // ODS_DISABLED
  PaintFocused = 0x10,  // ODS_FOCUS
  PaintHot = 0x40,      // the pointer is over the button
};

// The font a control reports: family name, em size, GDI+ FontStyle bits. Empty face and size
// 0 when GDI+ cannot use the control's font.
struct ControlFont {
  qm::Text Face;
  int Size = 0;
  int Style = 0;
};

// Takes the parent's direct push-button children (types 0, 1, 8) into the skin, owner-drawn.
void SkinPushButtons(int skinId, HWND parent);
// Takes the parent's direct check boxes (types 2, 3, 10) and automatic radio buttons (type 9).
void SkinCheckAndRadioButtons(int skinId, HWND parent);

// Style tests on a whole GWL_STYLE value (and on a window's style).
bool IsPushButtonStyle(HWND window);
bool IsAutoRadioButton(LONG style);
bool IsAutoRadioButton(HWND window);
bool IsCheckBoxButton(HWND window);

// 1-based place of the window in the skinned window's button list; 0 when absent.
int FindSkinButton(int skinId, HWND window);
// An element of the skinned window's button list for a new button: the list's single empty
// element when it has one, else a new one at the end. Answers its 1-based place (0 for an
// unknown skin id).
std::size_t TakeButtonElement(int skinId);

ControlFont GetControlFont(HWND window);

LRESULT SkinButtonProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
// The procedure handed to the system for every skinned button.
LRESULT CALLBACK SkinButtonProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// Paints the button at once with its kind's painter; `hot` adds PaintHot to the state.
void RepaintButtonNow(HWND window, int state, bool hot);
// WM_DRAWITEM of a skinned window, panel or dialog: paints owner-drawn skinned buttons (push,
// icon and picture kinds) and ignores everything else.
void DispatchOwnerDrawButton(int skinId, const DRAWITEMSTRUCT& item);

}  // namespace skin
