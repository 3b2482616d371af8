#pragma once
// Turns a window into a child of another: a pop-up loses WS_POPUP and WS_CLIPCHILDREN, every
// window gains WS_CHILD, and `parent` becomes its parent. Page windows of the navigation bar
// and the list view's cell editor are adopted this way.
#include <windows.h>

namespace skin {

void MakeChildWindow(HWND window, HWND parent);

}  // namespace skin
