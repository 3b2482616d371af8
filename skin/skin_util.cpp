/*
 * Helpers shared by the skin families: reading a class name, adding layered styles, splitting a
 * packed word, freeing a control's colour objects, and handing a message to the procedure a skin
 * replaced.
 */
#include "skin/skin_util.h"

#include "skin/window_props.h"

namespace skin {

qm::Text WindowClassName(HWND window) {
  char name[255] = {};
  // GetClassNameA answers 0 on failure, which gives an empty text rather than a negative length.
  int n = GetClassNameA(window, name, sizeof name);
  return qm::Text(name, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void MakeLayered(HWND window, int transparent) {
  LONG ex = GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED;
  if (transparent) ex |= WS_EX_TRANSPARENT;
  SetWindowLongA(window, GWL_EXSTYLE, ex);
}

int LowWord(std::uint32_t value) { return static_cast<int>(value & 0xFFFF); }

// The signed cast makes the shift arithmetic, so 0xFFFF0000 gives -1, as a packed negative
// coordinate needs.
int HighWord(std::uint32_t value) { return static_cast<std::int32_t>(value) >> 16; }

void DeleteControlBrush(HWND control) {
  for (const char* name : {PropBackgroundBrush, PropBackgroundBitmap}) {
    if (auto object = GetSkinPropHandle<HGDIOBJ>(control, name)) {
      DeleteObject(object);  // a stock brush survives it
      SetSkinProp(control, name, 0);
    }
  }
}

LRESULT PassToPreviousProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto previous = GetSkinPropHandle<WNDPROC>(window, PropPreviousProc);
  if (!previous) return DefWindowProcA(window, message, wp, lp);
  return CallWindowProcA(previous, window, message, wp, lp);
}

}  // namespace skin
