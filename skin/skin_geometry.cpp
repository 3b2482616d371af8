/*
 * Computes where a control sits relative to its skinned, root or parent window, and finds whose
 * rendered background lies under it by walking up its ancestors through the skin window table. It
 * also holds the small helpers the painters share: a DC with opaque children clipped out,
 * repainting of visible children, and reading window text.
 */
#include "skin/skin_geometry.h"

#include <vector>

#include "skin/skin_window_table.h"

namespace skin {

// Outputs are written only on a match, so callers must initialise them. At each ancestor, every
// table record (1-based) is checked first by its window, then by its panels, so the nearest
// matching ancestor wins. A panel with a host ends the walk at that host only with allowHosts;
// otherwise the panel itself is reported, with 0 returned.
int LocateBackgroundOwner(HWND window, int& skinId, int& panelIndex, HWND& host, bool allowHosts) {
  auto isHost = [&](HWND w) { return allowHosts && GetSkinProp(w, PropIsBackgroundHost) == 1; };
  if (isHost(window)) {
    host = window;
    return 0;
  }
  if (int id = FindSkinWindow(window)) {
    skinId = id;
    return 1;
  }
  for (HWND parent = GetParent(window); parent; parent = GetParent(parent)) {
    if (isHost(parent)) {
      host = parent;
      return 0;
    }
    for (std::size_t j = 1; j <= SkinWindowTable.Count(); ++j) {
      auto& record = SkinWindowTable[j];
      if (record.Window == parent) {
        skinId = static_cast<int>(j);
        return 1;
      }
      if (int panel = FindPanel(static_cast<int>(j), parent)) {
        if (HWND panelHost = GetSkinPropHandle<HWND>(parent, PropPanelHost); allowHosts && panelHost) {
          host = panelHost;
          return 0;
        }
        skinId = static_cast<int>(j);
        panelIndex = panel;
        return 0;
      }
    }
  }
  return 0;
}

namespace {

// Integer division rounded down, for the odd negative difference of a tiny window.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// True only when every bit of bits is already set in style.
bool HasStyle(LONG style, LONG bits) { return (style | bits) == style; }

RECT Offset(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

RECT WindowRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

}  // namespace

RECT ClientOffsetInWindow(HWND window) {
  RECT w = WindowRectOf(window), c{};
  GetClientRect(window, &c);
  int width = w.right - w.left, height = w.bottom - w.top;
  LONG style = GetWindowLongA(window, GWL_STYLE);
  // The bar width here is a fixed 17 pixels and is not read from the system.
  int barX = HasStyle(style, WS_VSCROLL) ? 17 : 0;  // a vertical bar takes width
  int barY = HasStyle(style, WS_HSCROLL) ? 17 : 0;
  // Assumes the borders are equal on both sides. For example, a window 104 wide with an 83-pixel
  // client and a vertical bar gives left (104-100)/2 = 2.
  int left = FloorHalf(width - (c.right + barX));
  int top = FloorHalf(height - (c.bottom + barY));
  return RECT{left, top, left + c.right, top + c.bottom};
}

RECT RelativeRect(HWND reference, HWND window) {
  RECT ref = WindowRectOf(reference);
  return Offset(WindowRectOf(window), -ref.left, -ref.top);
}

RECT RectInSkinWindow(HWND window) {
  // A skinned window is its own reference, so it gets an empty rectangle.
  if (FindSkinWindow(window)) return RECT{};
  SkinWindowRecord* r = SkinRecord(FindSkinAncestor(window));
  if (!r) return RECT{};  // no skinned window above: nothing to be relative to
  return RelativeRect(r->Window, window);
}

RECT RectInRoot(HWND window) { return RelativeRect(GetAncestor(window, GA_ROOT), window); }

RECT RectInParentClient(HWND window) {
  if (FindSkinWindow(window)) return RECT{};
  POINT origin{0, 0};
  // The parent's client origin in screen coordinates; subtracting it moves the screen window
  // rectangle into parent-client coordinates.
  ClientToScreen(GetParent(window), &origin);
  return Offset(WindowRectOf(window), -origin.x, -origin.y);
}

HDC GetClippedDc(HWND window, std::optional<HDC> dc) {
  HDC target = dc ? *dc : GetDC(window);
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(window, child, nullptr, nullptr)) {
    // Transparent children stay inside the clip, so the parent's painting shows through them.
    if (!IsWindowVisible(child) || HasTransparentExStyle(child)) continue;
    RECT r = RectInParentClient(child);
    ExcludeClipRect(target, r.left, r.top, r.right, r.bottom);
  }
  return target;
}

bool HasTransparentExStyle(HWND window) {
  return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == WS_EX_TRANSPARENT;
}

void InvalidateVisibleChildren(HWND window) {
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(window, child, nullptr, nullptr))
    if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
}

qm::Text GetWindowTextValue(HWND window) {
  int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  // The text may shrink between the two calls, so only the n characters actually copied are kept.
  int n = GetWindowTextA(window, buffer.data(), length + 1);
  return qm::Text(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace skin
