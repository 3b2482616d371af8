#include "skin/color_key.h"

#include <cstdint>
#include <cstring>

#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_geometry.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

// Classes that paint into the DC handed to them in WM_PAINT's wParam.
constexpr const char* kDirectPaintClasses[] = {"SysMonthCal32", "SysTabControl32", "ToolbarWindow32",
                                               "msctls_statusbar32", "Button", "msctls_trackbar32"};

bool PaintsIntoGivenDc(HWND window) {
  qm::Text name = WindowClassName(window);
  for (const char* cls : kDirectPaintClasses)
    if (name == cls) return true;
  return false;
}

LRESULT PassToKeyedProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto previous = GetSkinPropHandle<WNDPROC>(window, PropKeyedProc);
  if (!previous) return DefWindowProcA(window, message, wp, lp);
  return CallWindowProcA(previous, window, message, wp, lp);
}

// The control paints over a copy of the background; its face colour is then keyed out over the
// veiled background.
LRESULT PaintIntoGivenDc(HWND window, qm::Colour key, LPARAM lp) {
  RECT rc{};
  GetClientRect(window, &rc);
  ScopedMemoryDc painted(SnapshotBackground(window, rc));
  if (!painted) return PassToKeyedProc(window, WM_PAINT, 0, lp);
  PAINTSTRUCT ps;
  BeginPaint(window, &ps);
  LRESULT result = PassToKeyedProc(window, WM_PAINT, reinterpret_cast<WPARAM>(painted.Get()), lp);
  ScopedMemoryDc veiled(MakeVeiledBackground(window));
  if (veiled) {
    TransparentBlt(veiled.Get(), 0, 0, rc.right, rc.bottom, painted.Get(), 0, 0, rc.right, rc.bottom, key);
    BitBlt(ps.hdc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, veiled.Get(), 0, 0, SRCCOPY);
  } else {
    BitBlt(ps.hdc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, painted.Get(), 0, 0, SRCCOPY);
  }
  EndPaint(window, &ps);
  return result;
}

// Where the client area starts in the window rectangle: the background is taken in window
// coordinates, and a bordered control paints in client coordinates.
POINT ClientOriginInWindow(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return POINT{origin.x - outer.left, origin.y - outer.top};
}

// Every other control is handed a copy of the background under its client area, which the
// standard controls paint into just as they paint the DC of WM_PAINT's wParam; what it
// painted there, but for the key colour, goes over the background of the update rectangle.
// A control that ignores the DC and paints through BeginPaint validates its update region
// itself: its pixels are then read back from the screen.
LRESULT PaintOtherClass(HWND window, qm::Colour key, LPARAM lp) {
  RECT rc{}, u{};
  GetClientRect(window, &rc);
  const bool pending = GetUpdateRect(window, &u, FALSE) != FALSE;
  if (!IntersectRect(&u, &u, &rc)) u = rc;  // a WM_PAINT nothing asked for repaints it all
  const POINT at = ClientOriginInWindow(window);
  RECT client = rc, update = u;
  OffsetRect(&client, at.x, at.y);
  OffsetRect(&update, at.x, at.y);
  ScopedMemoryDc painted(SnapshotBackground(window, client));
  ScopedMemoryDc background(SnapshotBackground(window, update));
  if (!painted || !background) return PassToKeyedProc(window, WM_PAINT, 0, lp);
  const int w = u.right - u.left, h = u.bottom - u.top;
  LRESULT result = PassToKeyedProc(window, WM_PAINT, reinterpret_cast<WPARAM>(painted.Get()), lp);
  RECT left{};
  const bool paintedScreen = pending && !GetUpdateRect(window, &left, FALSE);
  HDC screen = GetDC(window);
  if (paintedScreen)
    TransparentBlt(background.Get(), 0, 0, w, h, screen, u.left, u.top, w, h, key);
  else
    TransparentBlt(background.Get(), 0, 0, w, h, painted.Get(), u.left, u.top, w, h, key);
  BitBlt(screen, u.left, u.top, w, h, background.Get(), 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
  // A control that drew into the DC it was given never validated its update region; left so,
  // WM_PAINT would come back for ever.
  ValidateRect(window, &u);
  InvalidateVisibleChildren(window);
  return result;
}

}  // namespace

void SkinToolbars(int, HWND parent) {
  for (HWND child = FindWindowExA(parent, nullptr, "ToolbarWindow32", nullptr); child;
       child = FindWindowExA(parent, child, "ToolbarWindow32", nullptr))
    if (static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(child)) > 0) SkinColorKeyed(child);
}

bool SkinColorKeyed(HWND window, std::optional<qm::Colour> key, qm::Colour fillColour, int fillAlpha) {
  const int skinId = FindSkinAncestor(window);
  SkinWindowRecord* owner = SkinRecord(skinId);
  // A second key would save the skin's own procedure as the one to forward to.
  if (!owner || GetSkinProp(window, PropKeyedProc)) return false;
  SkinColorKeyRecord record;
  record.Window = window;
  record.KeyColour = key.value_or(GetSysColor(COLOR_BTNFACE));
  const auto index = static_cast<std::intptr_t>(owner->ColorKeyed.Add(record));
  auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ColorKeyProcEntry)));
  owner->ColorKeyed[static_cast<std::size_t>(index)].PreviousProc = previous;
  SetSkinProp(window, PropKeyedIndex, index);
  SetSkinProp(window, PropKeyedSkinId, skinId);
  SetSkinProp(window, PropKeyedProc, reinterpret_cast<std::intptr_t>(previous));
  if (FindWindowExA(window, nullptr, nullptr, nullptr)) {
    // A keyed control with children becomes a panel that keeps its own painting; the fill alpha
    // goes as given, so 0 stays 0. The panel skins the children in turn.
    PanelOptions panel;
    panel.Painted = 0;
    panel.FillColour = fillColour;
    panel.FillAlpha = fillAlpha;
    SkinPanel(window, panel);
  }
  return true;
}

LRESULT ColorKeyProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(window, &SkinWindowRecord::ColorKeyed, PropKeyedSkinId, PropKeyedIndex);
  if (!ref) return PassToKeyedProc(window, message, wp, lp);
  switch (message) {
    case WM_MOVE:
      if (TransparentControls == 1) InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      if (TransparentControls == 1) {
        SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
        return 1;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (WindowClassName(window) == "RichEdit20A") InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_PAINT: {
      if (!SkinControlsEnabled) break;
      const qm::Colour key = ref.Record->KeyColour;
      return PaintsIntoGivenDc(window) ? PaintIntoGivenDc(window, key, lp) : PaintOtherClass(window, key, lp);
    }
    default:
      break;
  }
  return PassToKeyedProc(window, message, wp, lp);
}

LRESULT CALLBACK ColorKeyProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return ColorKeyProc(window, message, wp, lp);
}

}  // namespace skin
