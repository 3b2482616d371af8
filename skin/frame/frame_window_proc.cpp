#include "skin/frame/skin_frame.h"

#include "skin/frame/frame_window_proc.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/frame/working_set_trimmer.h"
#include "skin/skin_buttons.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {

LRESULT SkinFrame::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(hwnd, PropPreviousProc));
  int id = FindSkinWindow(hwnd);
  switch (msg) {
    case WM_NCDESTROY:
      RemovePropA(hwnd, PropPreviousProc);
      RemovePropA(hwnd, PropListIndex);
      RestoreWindowProc(hwnd, WindowProcThunk, previous);
      std::erase_if(hooked_, [hwnd](auto& h) { return h.first == hwnd; });
      // The caption tips have no parent to take them along.
      if (id) {
        if (HWND tips = SkinWindowTable[static_cast<size_t>(id)].Tooltip.GetWindow()) DestroyWindow(tips);
      }
      RemoveSkinWindow(hwnd);
      break;
    case WM_DRAWITEM:
      // The skinned push buttons are owner-drawn: their parent paints them.
      if (lp) {
        DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        DispatchOwnerDrawButton(static_cast<int>(GetSkinProp(hwnd, PropListIndex)), item);
      }
      break;
    case WM_SIZE:
      if (id) {
        if (StartupSizePending == 1) {
          SkinWindowTable[static_cast<size_t>(id)].NeedsFullPaint = 0;
          StartupSizePending = 0;
        } else {
          SkinWindowTable[static_cast<size_t>(id)].NeedsFullPaint = 1;
        }
      }
      break;
    case WM_ACTIVATEAPP:
      if (!wp) StartTrimWorkingSet();  // another application is being activated
      break;
  }
  return PassOnMessage(previous, hwnd, msg, wp, lp);
}

void SkinFrame::BeginFrameDrag(int, LPARAM, const RECT&) {}

void SkinFrame::SetSizeCursor(int, LPARAM, const RECT&) {}

void SetRoundRegion(HWND) {}

void InvalidateSkinChildren(int) {}

void InvalidateWithChildren(HWND window, bool) { InvalidateRect(window, nullptr, TRUE); }

bool IsInCaptionButtonStrip(int, LPARAM) { return false; }

}  // namespace skin
