#include "skin/frame/skin_frame.h"

#include <commctrl.h>

#include <array>
#include <cstdint>

#include "skin/frame/frame_painting.h"
#include "skin/frame/frame_window_proc.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/frame/working_set_trimmer.h"
#include "skin/skin_buttons.h"
#include "skin/skin_combos.h"
#include "skin/skin_lists.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {
namespace {

struct MousePoint {
  int x, y;
};

// Mouse coordinates are signed: a captured pointer left or above the window gives negatives.
MousePoint PointOf(LPARAM lp) {
  return {static_cast<short>(LOWORD(static_cast<DWORD>(lp))), static_cast<short>(HIWORD(static_cast<DWORD>(lp)))};
}

// One fade timer a window, named by the window itself.
UINT_PTR FadeTimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

// The screen less the task bar: the size a maximized skinned window keeps.
SIZE MaximizedSize() {
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  RECT bar{};
  if (HWND tray = FindWindowA("Shell_TrayWnd", nullptr); tray && GetWindowRect(tray, &bar)) {
    int barHeight = bar.bottom - bar.top;
    if (barHeight > 0 && barHeight < height) height -= barHeight;
  }
  return {width, height};
}

// Whether `size` bytes at `p` can be read: committed, readable pages all the way.
bool IsReadable(const void* p, std::size_t size) {
  if (!p) return false;
  auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t end = at + size;
  if (end < at) return false;
  constexpr DWORD kReadable =
      PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  while (at < end) {
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info)) return false;
    if (info.State != MEM_COMMIT || !(info.Protect & kReadable) || (info.Protect & PAGE_GUARD)) return false;
    at = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
  }
  return true;
}

constexpr int kCorner = 10;

// Edges first, then corners; the first zone holding the point wins.
const std::array kZoneCursors{IDC_SIZEWE, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENS,
                              IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENESW, IDC_SIZENWSE};
constexpr std::array<WPARAM, 8> kZoneCommands{SC_SIZE | WMSZ_LEFT,    SC_SIZE | WMSZ_RIGHT,   SC_SIZE | WMSZ_TOP,
                                              SC_SIZE | WMSZ_BOTTOM,  SC_SIZE | WMSZ_TOPLEFT, SC_SIZE | WMSZ_TOPRIGHT,
                                              SC_SIZE | WMSZ_BOTTOMLEFT, SC_SIZE | WMSZ_BOTTOMRIGHT};

void SetZoneCursor(const FrameSizeZone& zone) { SetCursor(LoadCursorA(nullptr, zone.Cursor)); }

void ArmMouseTracking(HWND window) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = window;
  track.dwHoverTime = 1;
  TrackMouseEvent(&track);
}

void OnMouseMove(SkinFrame& frame, HWND window, int id, LPARAM lp) {
  SkinWindowRecord& r = *SkinRecord(id);
  RECT client{};
  GetClientRect(window, &client);
  if (!r.MouseTracking) ArmMouseTracking(window);
  if (!r.Draggable) return;
  if (IsInCaptionButtonStrip(id, lp)) {
    if (!r.FadeTimerRunning) {
      SetTimer(window, FadeTimerId(window), kCaptionFadePeriodMs, nullptr);
      r.FadeTimerRunning = 1;
    }
  } else {
    r.FadeTimerRunning = 0;  // the next tick stops the timer once the fade-out is done
  }
  MousePoint p = PointOf(lp);
  int hot = frame.HotCaptionButton = frame.HitTestCaptionButton(id, p.x, p.y);
  if (r.LastHotCaptionButton > 0 && hot != r.LastHotCaptionButton) {
    // A fade-out still running ends at once: one button fades out at a time.
    if (r.FadeOut.Step < kCaptionFadeSteps && r.FadeOut.Button > 0)
      frame.PaintCaptionButton(id, r.FadeOut.Button, nullptr, 0, 0);
    r.FadeOut = {r.LastHotCaptionButton, 0};
  }
  if (hot > 0 && hot != r.LastHotCaptionButton) r.FadeIn = {hot, 0};
  r.LastHotCaptionButton = hot;
  if (!r.Maximized) frame.SetSizeCursor(id, lp, client);
}

void OnMouseLeave(SkinFrame& frame, int id) {
  SkinWindowRecord& r = *SkinRecord(id);
  r.MouseTracking = 0;
  if (r.LastHotCaptionButton <= 0 || !r.Draggable) return;
  if (r.FadeOut.Step < kCaptionFadeSteps && r.FadeIn.Step < kCaptionFadeSteps) {
    if (r.FadeOut.Button > 0) frame.PaintCaptionButton(id, r.FadeOut.Button, nullptr, 0, 0);
    r.FadeIn = {};
  }
  r.FadeOut = {r.LastHotCaptionButton, 0};
  r.LastHotCaptionButton = 0;
}

void OnFadeTick(SkinFrame& frame, HWND window, int id) {
  SkinWindowRecord& r = *SkinRecord(id);
  if (r.FadeIn.Button > 0 && r.FadeIn.Step < kCaptionFadeSteps) {
    ++r.FadeIn.Step;
    frame.PaintCaptionButton(id, r.FadeIn.Button, nullptr, 0, kCaptionFadeAlphaStep * r.FadeIn.Step);
  }
  if (r.FadeOut.Button > 0 && r.FadeOut.Step < kCaptionFadeSteps) {
    ++r.FadeOut.Step;
    frame.PaintCaptionButton(id, r.FadeOut.Button, nullptr, 0,
                             kCaptionFadeAlphaStep * (kCaptionFadeSteps - r.FadeOut.Step));
  }
  if ((!r.MouseTracking || !r.FadeTimerRunning) && (r.FadeOut.Step >= kCaptionFadeSteps || r.FadeOut.Button == 0)) {
    r.FadeTimerRunning = 0;
    KillTimer(window, FadeTimerId(window));
    r.LastHotCaptionButton = 0;
    r.FadeIn = {};
    r.FadeOut = {};
  }
}

// After a click whose action left the window open, the acted-on button drops its pressed look:
// it glows fully while the pointer still rests on it, else it is at rest and no longer hot.
void ShowButtonAfterClick(SkinFrame& frame, HWND window, int index) {
  int id = FindSkinWindow(window);
  SkinWindowRecord* r = SkinRecord(id);
  // A full paint on its way (maximize, minimize) paints every button for the new state.
  if (!r || r->NeedsFullPaint || r->Minimized || !r->CaptionButtons.Find(index)) return;
  POINT at{};
  GetCursorPos(&at);
  bool over = WindowFromPoint(at) == window;
  ScreenToClient(window, &at);
  over = over && frame.HitTestCaptionButton(id, at.x, at.y) == index;
  if (r->FadeOut.Button == index) r->FadeOut = {};
  if (over) {
    frame.PaintCaptionButton(id, index, nullptr, 0, kCaptionFadeAlphaStep * kCaptionFadeSteps);
    r->FadeIn = {index, kCaptionFadeSteps};
    r->LastHotCaptionButton = frame.HotCaptionButton = index;
    // The action may have run a modal loop that ended the tracking and the timer: leaving the
    // button must still fade it out.
    if (!r->FadeTimerRunning) {
      SetTimer(window, FadeTimerId(window), kCaptionFadePeriodMs, nullptr);
      r->FadeTimerRunning = 1;
    }
    ArmMouseTracking(window);
  } else {
    frame.PaintCaptionButton(id, index, nullptr, 0, 0);
    if (r->FadeIn.Button == index) r->FadeIn = {};
    if (r->LastHotCaptionButton == index) r->LastHotCaptionButton = 0;
  }
}

// The maximize button shows the glyph of the state: a change of it repaints the frame.
void SetMaximized(SkinWindowRecord& r, int maximized) {
  if (r.Maximized == maximized) return;
  r.Maximized = maximized;
  r.NeedsFullPaint = 1;
  InvalidateRect(r.Window, nullptr, FALSE);
}

void OnGetMinMaxInfo(const SkinWindowRecord& r, LPARAM lp) {
  if (!lp) return;
  POINT maxTrack{r.MaxTrackWidth, r.MaxTrackHeight};
  if (r.Maximized) {
    SIZE size = MaximizedSize();
    maxTrack = {size.cx, size.cy};
  }
  auto* info = reinterpret_cast<MINMAXINFO*>(lp);
  info->ptMinTrackSize = {r.MinTrackWidth, r.MinTrackHeight};
  info->ptMaxTrackSize = maxTrack;
}

// The maximize button's glyph follows whatever changed the state (ShowWindow, a placement, the
// system's commands): a window the system holds maximized is maximized; one it holds normal
// is no longer maximized once it left the maximized size (the skin's own maximize of a window
// sized over the screen keeps that size and no system state).
void SyncMaximized(SkinWindowRecord& r, HWND window) {
  if (IsIconic(window)) return;
  if (IsZoomed(window)) {
    SetMaximized(r, 1);
    return;
  }
  if (!r.Maximized) return;
  RECT client{};
  GetClientRect(window, &client);
  SIZE maximized = MaximizedSize();
  bool maximizedSize = client.right == maximized.cx && (client.bottom == maximized.cy ||
                                                        client.bottom == GetSystemMetrics(SM_CYSCREEN));
  if (!maximizedSize) SetMaximized(r, 0);
}

// The region follows a new size at once: until the full paint comes, the area the window
// gained (the restore button of a maximized window) would pass clicks to what lies under it.
// An image of the new size tells the corners its paint leaves in the key colour; else the full
// paint cuts them.
void FitRegionToSize(const SkinWindowRecord& r, HWND window) {
  RECT client{}, box{};
  GetClientRect(window, &client);
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool fits = GetWindowRgn(window, current) != ERROR && GetRgnBox(current, &box) != ERROR &&
                    box.left == 0 && box.top == 0 && box.right == client.right && box.bottom == client.bottom;
  DeleteObject(current);
  if (!fits) SetRoundRegion(window, FrameImageFits(r) ? r.FrameDc : nullptr);
}

// The system maximizes a window over the whole screen; the skin leaves the task bar free.
void OnWindowPosChanged(SkinFrame& frame, HWND window, int id, LPARAM lp) {
  SkinWindowRecord& r = *SkinRecord(id);
  RECT client{};
  GetClientRect(window, &client);
  if (r.WantMaximizeButton == 1 && client.right == GetSystemMetrics(SM_CXSCREEN) &&
      client.bottom == GetSystemMetrics(SM_CYSCREEN)) {
    SIZE size = MaximizedSize();
    SetMaximized(r, 1);
    // Without a task bar the size stays the screen's: setting it again would change nothing.
    if (size.cy != client.bottom)
      SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
  if (!SkinRecord(id) || SkinRecord(id)->Window != window) return;
  // A change of state changes the size; a move or a new region leaves the state alone.
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
  if (!pos || !(pos->flags & SWP_NOSIZE)) SyncMaximized(*SkinRecord(id), window);
  frame.LayoutCaptionButtons(id);
  if (SkinRecord(id)->MenuBarHeight > 0) frame.LayoutMenuBar(id);
}

LRESULT ControlColour(UINT msg, HWND control, HDC dc) {
  switch (msg) {
    case WM_CTLCOLOREDIT:
      // The edit of a combo box is the combo's to paint.
      if (WindowClassName(GetParent(control)) == "ComboBox") return 0;
      return reinterpret_cast<LRESULT>(TransparentChildBrush(control, dc));
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(TransparentChildBrush(control, dc));
    case WM_CTLCOLORLISTBOX:
      if (WindowClassName(control) != "ListBox" || IsOwnerDrawnListBox(control)) return 0;
      return HollowBrush(control, dc);
    case WM_CTLCOLORBTN:
      return HollowBrush(control, dc);
  }
  return 0;
}

}  // namespace

std::optional<FrameSizeZone> FindFrameSizeZone(int x, int y, int right, int bottom, int inset) {
  bool alongSide = kCorner < y && y < bottom - kCorner;
  bool alongTop = kCorner < x && x < right - kCorner;
  std::array<bool, 8> in{
      x <= inset && alongSide,
      x >= right - inset && alongSide,
      alongTop && y <= inset,
      alongTop && y >= bottom - inset,
      x <= kCorner && y <= kCorner,
      x >= right - kCorner && y <= kCorner,
      x <= kCorner && y >= bottom - kCorner,
      x >= right - kCorner && y >= bottom - kCorner,
  };
  for (std::size_t i = 0; i < in.size(); ++i)
    if (in[i]) return FrameSizeZone{kZoneCursors[i], kZoneCommands[i]};
  return std::nullopt;
}

LRESULT SkinFrame::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(hwnd, PropPreviousProc));
  int id = FindSkinWindow(hwnd);
  SkinWindowRecord* r = SkinRecord(id);
  if (msg == WM_NCDESTROY) {
    KillTimer(hwnd, FadeTimerId(hwnd));
    RemovePropA(hwnd, PropPreviousProc);
    RemovePropA(hwnd, PropListIndex);
    RestoreWindowProc(hwnd, WindowProcThunk, previous);
    std::erase_if(hooked_, [hwnd](auto& h) { return h.first == hwnd; });
    // The caption tips have no parent to take them along.
    if (r)
      if (HWND tips = r->Tooltip.GetWindow()) DestroyWindow(tips);
    RemoveSkinWindow(hwnd);
    ForgetFrameLayers(hwnd);
    return PassOnMessage(previous, hwnd, msg, wp, lp);
  }
  // A window whose record is gone is no longer skinned: its messages only pass through.
  if (!r) return PassOnMessage(previous, hwnd, msg, wp, lp);

  switch (msg) {
    // WM_QUIT ends nothing here: windows may still paint, and only the frame's clean-up ends GDI+.
    case WM_SHOWWINDOW:
      if (wp != 1) break;
      if (r->Minimized) {
        r->Minimized = 0;
      } else {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd, &paint);
        PaintFrame(id, dc, true);
        EndPaint(hwnd, &paint);
      }
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      if (!r->Minimized) {
        // A window skinned while already shown has no image yet: BlitFrame makes it.
        if (!r->NeedsFullPaint) {
          BlitFrame(id, dc);
        } else {
          PaintFrame(id, dc, true);
          if (SkinWindowRecord* now = SkinRecordOf(hwnd)) now->NeedsFullPaint = 0;
        }
      }
      EndPaint(hwnd, &paint);
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    case WM_LBUTTONDBLCLK:
      if (PointOf(lp).y <= r->CaptionHeight && r->Resizable)
        if (int maximize = FindMaximizeButton(id); maximize > 0) OnCaptionButtonClick(id, maximize);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(*this, hwnd, id, lp);
      break;
    case WM_MOUSEHOVER:
      r->MouseTracking = 1;
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(*this, id);
      break;
    case WM_TIMER:
      if (wp == FadeTimerId(hwnd)) OnFadeTick(*this, hwnd, id);
      break;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*r, lp);
      break;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(*this, hwnd, id, lp);
      break;
    case WM_SIZE: {
      r->LastHotCaptionButton = 0;
      // The start-up's size needs no second full paint, unless the window changed size since
      // its image was painted (the main window's first size may well be its first maximize).
      bool startup = StartupSizePending != 0;
      StartupSizePending = 0;
      if (startup && FrameImageFits(*r)) {
        r->NeedsFullPaint = 0;
      } else {
        r->NeedsFullPaint = 1;
        // A window whose class does not redraw on sizing would otherwise never get that paint.
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      if (wp != SIZE_MINIMIZED && !IsIconic(hwnd)) FitRegionToSize(*r, hwnd);
      DockChildren(id);
      break;
    }
    case WM_LBUTTONDOWN: {
      RECT client{};
      GetClientRect(hwnd, &client);
      r->FadeIn.Button = 0;  // a running fade-in must not paint over the pressed look
      if (!r->Draggable) break;
      if (!r->Maximized && !r->Minimized) {
        BeginFrameDrag(id, lp, client);
        // A drag runs the system's loop: the table may have changed meanwhile.
        id = FindSkinWindow(hwnd);
        if (!id) break;
      }
      MousePoint p = PointOf(lp);
      HotCaptionButton = HitTestCaptionButton(id, p.x, p.y);
      if (HotCaptionButton > 0) PaintCaptionButton(id, HotCaptionButton, nullptr, 1, 0);
      break;
    }
    case WM_LBUTTONUP:
      // The button under the pointer at release acts, wherever the press was.
      if (CaptionClickAddress && HotCaptionButton >= 1 &&
          static_cast<std::size_t>(HotCaptionButton) <= r->CaptionButtons.Count() && r->Draggable) {
        const int clicked = HotCaptionButton;
        OnCaptionButtonClick(id, clicked);
        if (!IsWindow(hwnd)) return 0;  // the close button
        ShowButtonAfterClick(*this, hwnd, clicked);
      }
      break;
    case WM_SYSCOMMAND:
      if (wp == SC_MAXIMIZE) {
        SetMaximized(*r, 1);
        r->NeedsFullPaint = 1;
      } else if (wp == SC_RESTORE) {
        // Out of a minimize the window goes back to what it was; otherwise a restore ends the
        // maximize, whoever asked for it (system menu, keyboard, task bar).
        if (!r->Minimized && !IsIconic(hwnd)) SetMaximized(*r, 0);
        r->NeedsFullPaint = 1;
        r->Minimized = 0;
      } else if (wp == SC_MINIMIZE) {
        r->NeedsFullPaint = 1;
        r->Minimized = 1;
      }
      break;
    case WM_QUERYOPEN:
      r->Minimized = 0;
      break;
    case WM_SETTEXT:
      // Painted before the previous procedure stores the text.
      if (r->ShowTitle && r->Draggable)
        PaintTitle(id, nullptr, lp ? qm::Text(reinterpret_cast<const char*>(lp)) : qm::Text());
      break;
    case WM_DRAWITEM:
      // The skinned push buttons are owner-drawn: their parent paints them.
      if (lp) {
        DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        DispatchOwnerDrawButton(id, item);
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (SkinControlsEnabled && TransparentControls && lp)
        if (LRESULT brush = ControlColour(msg, reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp)))
          return brush;
      break;
    case WM_ACTIVATEAPP:
      if (!wp) StartTrimWorkingSet();  // another application is being activated
      break;
    case WM_COMMAND:
      if (TransparentControls && SkinControlsEnabled && lp) {
        HWND control = reinterpret_cast<HWND>(lp);
        if (InvalidatesOnCommand(control, HIWORD(wp))) InvalidateRect(control, nullptr, TRUE);
      }
      break;
    case WM_NOTIFY:
      if (IsReadable(reinterpret_cast<const void*>(lp), sizeof(NMHDR))) {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lp);
        if (header.code == TVN_ITEMEXPANDEDA || header.code == TVN_ITEMEXPANDINGA)
          InvalidateRect(header.hwndFrom, nullptr, TRUE);
      }
      break;
  }
  return PassOnMessage(previous, hwnd, msg, wp, lp);
}

void SkinFrame::BeginFrameDrag(int skinId, LPARAM lp, const RECT& client) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  MousePoint p = PointOf(lp);
  if (r->CaptionStripX <= p.x && p.x <= r->CaptionStripX + r->CaptionStripWidth && 3 <= p.y &&
      p.y <= r->CaptionStripHeight)
    return;  // the caption buttons' own press
  if (HitTestCaptionButton(skinId, p.x, p.y) > 0) return;  // their top row above the strip test too
  if (!r->Draggable) return;
  HWND window = r->Window;
  // A window that is not resizable is never resized by the mouse: only its caption drags it.
  if (r->Resizable) {
    if (auto zone = FindFrameSizeZone(p.x, p.y, client.right, client.bottom, BorderInset)) {
      r->NeedsFullPaint = 1;
      SetZoneCursor(*zone);
      SendMessageA(window, WM_SYSCOMMAND, zone->Command, 0);
      return;
    }
  }
  if (p.y <= r->CaptionHeight) SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void SkinFrame::SetSizeCursor(int skinId, LPARAM lp, const RECT& client) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || !r->Resizable) return;
  MousePoint p = PointOf(lp);
  if (auto zone = FindFrameSizeZone(p.x, p.y, client.right, client.bottom, BorderInset)) SetZoneCursor(*zone);
}

void SetRoundRegion(HWND window, HDC frameImage) {
  RECT client{};
  GetClientRect(window, &client);
  HRGN region = CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, 5, 5);
  if (!region) return;
  if (frameImage) CutKeyColouredCorners(region, frameImage, client.right, client.bottom);
  // The size change set the region already; the paint's corners often leave it as it is, and
  // setting it again would only cost another window-position change.
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool same = GetWindowRgn(window, current) != ERROR && EqualRgn(current, region);
  DeleteObject(current);
  if (same) {
    DeleteObject(region);
    return;
  }
  // The new region replaces the old one: clearing it first only cost a second region change.
  // Never activates: a repaint of an inactive window must leave the active one active.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

void InvalidateSkinChildren(int skinId) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  HWND window = r->Window;
  auto each = [window](auto& list, auto invalidate) {
    for (auto& control : list)
      if (control.Window && GetParent(control.Window) == window) invalidate(control.Window);
  };
  auto erase = [](HWND control) { InvalidateRect(control, nullptr, TRUE); };
  auto keep = [](HWND control) { InvalidateRect(control, nullptr, FALSE); };
  each(r->Lists, [](HWND control) { InvalidateWithChildren(control, true); });
  each(r->ComboBoxes, erase);
  each(r->Edits, erase);
  each(r->Buttons, keep);
  each(r->Trackbars, keep);
  each(r->ProgressBars, keep);
  each(r->UpDowns, keep);
  // Panels and statics show the rendered background under them wherever they sit, and a full
  // paint has just renewed it (a new size or skin): they and all they hold paint again, or
  // they would keep pixels of the old image.
  for (auto& panel : r->Panels)
    if (panel.Window && IsWindowVisible(panel.Window))
      RedrawWindow(panel.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  for (auto& label : r->Statics)
    if (label.Window && IsWindowVisible(label.Window)) InvalidateRect(label.Window, nullptr, FALSE);
}

void InvalidateWithChildren(HWND window, bool withChildren) {
  InvalidateRect(window, nullptr, TRUE);
  if (!withChildren) return;
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(window, child, nullptr, nullptr))
    if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
}

bool IsInCaptionButtonStrip(int skinId, LPARAM lp) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return false;
  MousePoint p = PointOf(lp);
  return r->CaptionStripX - 2 <= p.x && p.x <= r->CaptionStripX + r->CaptionStripWidth && 0 <= p.y &&
         p.y <= r->CaptionStripHeight;
}

}  // namespace skin
