#pragma once
// Where a control sits relative to the windows whose rendered background it copies, and the
// small window helpers the painters share. Rectangles are window rectangles (GetWindowRect)
// moved into the named reference, left/top/right/bottom.
#include <windows.h>

#include <optional>

#include "common/text.h"

namespace skin {

// Whose rendered background lies under the window: 1 when a skinned window is reached (its id
// in skinId), else 0 with a panel (skinId and panelIndex) or a background host (host) set, or
// nothing set at all. With allowHosts, windows marked "Wxk_Zpf" = 1 and panels carrying
// "Mb_zpf" end the walk at their host.
int LocateBackgroundOwner(HWND window, int& skinId, int& panelIndex, HWND& host, bool allowHosts);

// The client area in window coordinates, each scroll bar counted 17 pixels wide.
RECT ClientOffsetInWindow(HWND window);
// Relative to the window's skinned window; all zero for a skinned window itself.
RECT RectInSkinWindow(HWND window);
// Relative to the window's root window (GA_ROOT).
RECT RectInRoot(HWND window);
// Relative to the reference window.
RECT RelativeRect(HWND reference, HWND window);
// In the parent's client coordinates; all zero for a skinned window itself.
RECT RectInParentClient(HWND window);

// The given DC, or GetDC(window) when none is given, with every visible direct child that lacks
// WS_EX_TRANSPARENT clipped out. The caller releases it.
HDC GetClippedDc(HWND window, std::optional<HDC> dc = std::nullopt);
bool HasTransparentExStyle(HWND window);
// Invalidates (with erase) every visible direct child.
void InvalidateVisibleChildren(HWND window);
qm::Text GetWindowTextValue(HWND window);

}  // namespace skin
