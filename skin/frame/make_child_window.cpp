/*
 * Sets the child style on the window first and only then reparents it; a handle that is no longer
 * a window is left alone.
 */
#include "skin/frame/make_child_window.h"

namespace skin {

void MakeChildWindow(HWND window, HWND parent) {
  if (!IsWindow(window)) return;
  LONG style = GetWindowLongA(window, GWL_STYLE);
  if (style & WS_POPUP) style &= ~(WS_POPUP | WS_CLIPCHILDREN);
  style |= WS_CHILD;
  SetWindowLongA(window, GWL_STYLE, style);
  SetParent(window, parent);
}

}  // namespace skin
