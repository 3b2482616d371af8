#pragma once
// The header family: free headers and the column headers of list views, painted whole by the
// skin (white cells under a theme gradient, a soft separator, icon and caption), with hot and
// pressed overlays in button-style headers.
#include <windows.h>

namespace skin {

// Skins the parent's direct "SysHeader32" children, then the header of each direct list view.
void SkinHeaders(int skinId, HWND parent);
LRESULT SkinHeaderProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinHeaderProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);
// 1-based item under the mouse position in lParam, 0 on a divider's dead zone or past the end.
int HitTestHeaderItem(int skinId, int listIndex, LPARAM mousePosition);
// Paints every item at once onto the header's DC; nothing for a stale skin id or index.
void PaintHeader(int skinId, int listIndex);

}  // namespace skin
