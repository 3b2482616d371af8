#pragma once
// What every control installer of the edit, combo, up-down, trackbar and progress families
// does to take one control: append its record, replace its procedure and tie it to the record
// through its properties.
#include <windows.h>

#include <cstdint>
#include <utility>

#include "skin/record_list.h"
#include "skin/skin_window_record.h"
#include "skin/window_props.h"

namespace skin {

// A control some skin already subclassed carries "Hw_hProc"; taking it a second time would
// make its procedure call itself through the property.
inline bool AlreadySubclassed(HWND control) { return GetSkinProp(control, PropPreviousProc) != 0; }

// Adds `record` (its Window set) to the list, subclasses the control with `entry` and sets
// "Hw_lbID", "Hw_FuID", the text colour 0 when `withTextColour`, then "Hw_hProc". Answers the
// list index.
template <class T>
int InstallControl(SkinWindowRecord& owner, RecordList<T> SkinWindowRecord::*list, int skinId, T record,
                   WNDPROC entry, bool withTextColour = false) {
  HWND control = record.Window;
  int index = static_cast<int>((owner.*list).Add(std::move(record)));
  auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry)));
  (owner.*list)[static_cast<std::size_t>(index)].PreviousProc = previous;
  SetSkinProp(control, PropListIndex, index);
  SetSkinProp(control, PropOwnerSkinId, skinId);
  if (withTextColour) SetSkinProp(control, PropTextColour, 0);
  SetSkinProp(control, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
  return index;
}

// Direct children of `parent` of the class, in FindWindowExA order.
template <class Visit>
void ForEachChildOfClass(HWND parent, const char* className, Visit visit) {
  for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child;
       child = FindWindowExA(parent, child, className, nullptr))
    visit(child);
}

// The style has every one of the bits.
inline bool StyleHas(HWND window, LONG bits) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  return (style | bits) == style;
}

// Window rectangle moved to the origin: its width and height.
inline SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Asks for WM_MOUSELEAVE once the pointer leaves the control.
inline void TrackMouseLeave(HWND window) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

}  // namespace skin
