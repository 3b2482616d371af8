/*
 * Skins list boxes, drop-down lists, list views, tree views, IP address fields and date pickers by
 * subclassing them. Each control's frame is drawn over a snapshot of its background and blitted
 * onto the window with ListColourKey transparent, so only the ring around the client area changes.
 * With TransparentControls set, list views, tree views and plain list boxes paint their client
 * area onto a veiled copy of the background: trees through the colour key, the others by having
 * the original procedure draw straight onto the veil. Focus, hover and arrow-key state kept in
 * each SkinListRecord feeds PaintListFrame and the invalidations.
 */
#include "skin/skin_lists.h"

#include "graphics/graphics.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_edits.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr UINT kKeyedInvalidate = 0x8002;  // WM_APP + 2
constexpr UINT kTvmSetBkColor = 0x111D;
constexpr UINT kTvmGetBkColor = 0x111F;
constexpr UINT kLvmSetTextBkColor = 0x1026;

enum class ListKind { ListBox, DropList, ListView, TreeView, Other };

ListKind KindOf(HWND window) {
  qm::Text name = WindowClassName(window);
  if (name == "ListBox") return ListKind::ListBox;
  if (name == "ComboLBox") return ListKind::DropList;
  if (name == "SysListView32") return ListKind::ListView;
  if (name == "SysTreeView32") return ListKind::TreeView;
  return ListKind::Other;
}

int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Reads the real scroll bar size; the result is 0 if the info cannot be read, because the struct
// starts zeroed.
int BarExtent(HWND window, LONG object, bool width) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(window, object, &info);
  return width ? info.rcScrollBar.right - info.rcScrollBar.left : info.rcScrollBar.bottom - info.rcScrollBar.top;
}

// Returns 0 for a stale skin id or an already subclassed control. treeKey 1 records that a tree
// was switched to the key colour at install, so KeepTreeKeyInStep can undo it.
int Install(int skinId, HWND control, int treeKey = 0) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || AlreadySubclassed(control)) return 0;
  SkinListRecord record;
  record.Window = control;
  record.TreeKey = treeKey;
  return InstallControl(*owner, &SkinWindowRecord::Lists, skinId, std::move(record), &SkinListProcEntry);
}

void Invalidate(HWND window, bool erase) { InvalidateRect(window, nullptr, erase ? TRUE : FALSE); }

// A tree view keyed at install shows magenta while the skin is not cutting the key out; it gets
// its own background while TransparentControls is off and the key again once it is back on.
void KeepTreeKeyInStep(HWND tree, SkinListRecord& record) {
  if (record.TreeKey == 1 && !TransparentControls) {
    if (static_cast<COLORREF>(SendMessageA(tree, kTvmGetBkColor, 0, 0)) == ListColourKey) {
      // A value of -1 returns the tree to its system default background.
      SendMessageA(tree, kTvmSetBkColor, 0, static_cast<LPARAM>(-1));
      record.TreeKey = 2;
    } else {
      record.TreeKey = 0;  // the program gave it a colour of its own
    }
  } else if (record.TreeKey == 2 && TransparentControls) {
    SendMessageA(tree, kTvmSetBkColor, 0, static_cast<LPARAM>(ListColourKey));
    record.TreeKey = 1;
  }
}

// The tree paints onto the snapshotted background, and TransparentBlt then copies every pixel
// except ListColourKey onto the veil, so only items and lines land on it. If either memory DC
// fails, the tree paints normally.
LRESULT PaintTreeTransparent(HWND tree, WNDPROC previous, LPARAM lp) {
  RECT rc{};
  GetClientRect(tree, &rc);
  ScopedMemoryDc drawn(SnapshotBackground(tree, rc));
  ScopedMemoryDc veiled(MakeVeiledBackground(tree));
  if (!drawn || !veiled) return CallWindowProcA(previous, tree, WM_PAINT, 0, lp);
  // Common controls paint into the DC passed in wParam instead of beginning their own paint.
  CallWindowProcA(previous, tree, WM_PAINT, reinterpret_cast<WPARAM>(drawn.Get()), lp);
  TransparentBlt(veiled.Get(), 0, 0, rc.right, rc.bottom, drawn.Get(), 0, 0, rc.right, rc.bottom, ListColourKey);
  // Visible opaque children are clipped out, so the blit does not cover them.
  HDC dc = GetClippedDc(tree);
  BitBlt(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, veiled.Get(), 0, 0, SRCCOPY);
  ReleaseDC(tree, dc);
  // The tree's paint into a memory DC did not validate the update region; DefWindowProc does,
  // which stops the WM_PAINT from repeating.
  return DefWindowProcA(tree, WM_PAINT, 0, lp);
}

LRESULT PaintListTransparent(HWND list, WNDPROC previous, LPARAM lp) {
  RECT rc{};
  GetClientRect(list, &rc);
  ScopedMemoryDc veiled(MakeVeiledBackground(list));
  if (!veiled) return CallWindowProcA(previous, list, WM_PAINT, 0, lp);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(list, &paint);
  CallWindowProcA(previous, list, WM_PAINT, reinterpret_cast<WPARAM>(veiled.Get()), lp);
  BitBlt(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, veiled.Get(), 0, 0, SRCCOPY);
  EndPaint(list, &paint);
  veiled = ScopedMemoryDc();
  InvalidateVisibleChildren(list);  // a list view's header repaints over the new background
  return DefWindowProcA(list, WM_PAINT, 0, lp);
}

// Repaints the frame as hot only when this control is not the one last painted hot, or when
// another family held the hot mark, so moves inside the control cost nothing.
void TrackHot(HWND control, ControlRef<SkinListRecord>& ref) {
  TrackMouseLeave(control);
  SkinWindowRecord& owner = *ref.Owner;
  owner.HotIndex = ref.Index;
  if ((ref.Index >= 1 && owner.PaintedHotIndex != owner.HotIndex) || owner.HotKind != HotListControl) {
    ref.Record->Hover = 1;
    PaintListFrame(ref.SkinId, ref.Index, true);
    owner.PaintedHotIndex = owner.HotIndex;
    owner.HotKind = HotListControl;
  }
}

}  // namespace

bool HasBorderStyle(HWND window) {
  LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
  // WS_BORDER or any of the three edge ex-styles counts; without one, the frame is keyed out
  // entirely.
  return StyleHas(window, WS_BORDER) || (ex & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) != 0;
}

bool IsOwnerDrawnListBox(HWND window) {
  if (WindowClassName(window) != "ListBox") return false;
  return (GetWindowLongA(window, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Unlike ClientOffsetInWindow, uses the real scroll bar sizes, then centres the client-plus-bars
// box in the window. For example, a 120x80 window with a 99x76 client and a 17-pixel vertical bar
// gives a width of 116, left (120-116)/2 = 2 and top 2.
RECT ListClientRect(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  SIZE s = WindowSize(window);
  int width = client.right, height = client.bottom;
  if (StyleHas(window, WS_VSCROLL)) width += BarExtent(window, OBJID_VSCROLL, true);
  if (StyleHas(window, WS_HSCROLL)) height += BarExtent(window, OBJID_HSCROLL, false);
  int left = FloorHalf(s.cx - width), top = FloorHalf(s.cy - height);
  return RECT{left, top, left + width, top + height};
}

void SkinListControls(int skinId, HWND parent) {
  if (!SkinControlsEnabled || !SkinRecord(skinId)) return;
  ForEachChildOfClass(parent, "ListBox", [&](HWND list) { Install(skinId, list); });
  ForEachChildOfClass(parent, "ComboBox", [&](HWND combo) {
    HWND drop = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
    // Owner-drawn-fixed drop lists are left unskinned.
    if (drop && !StyleHas(drop, LBS_OWNERDRAWFIXED)) Install(skinId, drop);
  });
  ForEachChildOfClass(parent, "SysListView32", [&](HWND view) {
    if (StyleHas(view, LVS_SORTASCENDING) || AlreadySubclassed(view)) return;
    // CLR_NONE makes item text draw without its own background, so the veil under it shows.
    if (TransparentControls) SendMessageA(view, kLvmSetTextBkColor, 0, static_cast<LPARAM>(CLR_NONE));
    Install(skinId, view);
  });
  ForEachChildOfClass(parent, "SysTreeView32", [&](HWND tree) {
    if (AlreadySubclassed(tree)) return;
    // The tree's background becomes ListColourKey so PaintTreeTransparent can key it out; treeKey
    // 1 records that change.
    if (TransparentControls) SendMessageA(tree, kTvmSetBkColor, 0, static_cast<LPARAM>(ListColourKey));
    Install(skinId, tree, TransparentControls ? 1 : 0);
  });
  ForEachChildOfClass(parent, "SysIPAddress32", [&](HWND field) { Install(skinId, field); });
  ForEachChildOfClass(parent, "SysDateTimePick32", [&](HWND picker) { Install(skinId, picker); });
}

// hot and focused default to the record's own state. The frame is drawn on a window-sized snapshot
// whose client area is filled with the key, then blitted with the key transparent. Drop lists and
// borderless controls are filled wholly with the key, so nothing is drawn over them on screen.
void PaintListFrame(int skinId, int listIndex, std::optional<bool> hot, std::optional<bool> focused) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return;
  SkinListRecord* record = owner->Lists.Find(listIndex);
  if (!record || !record->Window) return;
  HWND control = record->Window;
  bool isHot = hot.value_or(record->Hover != 0);
  bool isFocused = focused.value_or(record->Focused != 0);
  SIZE s = WindowSize(control);
  RECT c = ListClientRect(control);
  ScopedMemoryDc memory(SnapshotBackground(control, RECT{0, 0, s.cx, s.cy}));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    float w = static_cast<float>(s.cx), h = static_cast<float>(s.cy);
    if (KindOf(control) == ListKind::DropList || !HasBorderStyle(control)) {
      g.Clear(ColorRefToArgb(ListColourKey));
    } else {
      g.SetClipRect(0, 0, w, h, 0);
      g.SetClipRect(static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.right - c.left),
                    static_cast<float>(c.bottom - c.top), 3);
      if (TransparentControls) {
        graphics::SolidBrush veil;
        veil.Create(ColorRefToArgb(kWhite, VeilAlpha));
        g.FillRectangle(veil, 0, 0, w, h);
      } else {
        g.Clear(ColorRefToArgb(kWhite));
      }
      g.ResetClip();
      g.SetClipRect(static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.right - c.left),
                    static_cast<float>(c.bottom - c.top), 0);
      // Filling the client rectangle with the key makes the final TransparentBlt leave the client
      // area as the control drew it.
      g.Clear(ColorRefToArgb(ListColourKey));
      g.ResetClip();
      graphics::Pen pen;
      // A hot frame is a 2-pixel theme-coloured line inset by 1; otherwise the line is 1 pixel,
      // theme-coloured when focused and translucent black when not.
      if (isHot) {
        pen.Create(ColorRefToArgb(ThemeColour, 200), 2, 0);
        g.DrawRectangle(pen, 1, 1, w - 2, h - 2);
      } else {
        pen.Create(isFocused ? ColorRefToArgb(ThemeColour, 200) : ColorRefToArgb(kBlack, 90), 1, 0);
        g.DrawRectangle(pen, 0, 0, w - 1, h - 1);
      }
    }
  }
  HDC dc = GetWindowDC(control);
  // GetWindowDC covers the whole window; excluding the client rectangle keeps the blit to the
  // non-client ring.
  ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
  TransparentBlt(dc, 0, 0, s.cx, s.cy, memory.Get(), 0, 0, s.cx, s.cy, ListColourKey);
  ReleaseDC(control, dc);
}

LRESULT SkinListProc(HWND control, UINT message, WPARAM wp, LPARAM lp) {
  // Runs before the record lookup, so the brush is freed even when no record is found.
  if (message == WM_DESTROY) DeleteControlBrush(control);  // the brush its parent handed it
  auto ref = FindControlRecord(control, &SkinWindowRecord::Lists);
  if (!ref) return PassToPreviousProc(control, message, wp, lp);
  WNDPROC previous = GetSkinPropHandle<WNDPROC>(control, PropPreviousProc);
  bool tc = TransparentControls != 0;
  switch (message) {
    case WM_MOVE:
      if (tc) Invalidate(control, true);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ref.Record->Focused = message == WM_SETFOCUS ? 1 : 0;
      PaintListFrame(ref.SkinId, ref.Index);
      break;
    case WM_PAINT: {
      PaintListFrame(ref.SkinId, ref.Index);
      ListKind kind = KindOf(control);
      // Trees first bring their background colour in step with TransparentControls and then paint
      // through the key; list views and non-owner-drawn list boxes paint onto the veil; every
      // other case falls through to the previous procedure.
      if (kind == ListKind::TreeView) {
        KeepTreeKeyInStep(control, *ref.Record);
        if (tc) return PaintTreeTransparent(control, previous, lp);
      }
      if (tc && (kind == ListKind::ListView || (kind == ListKind::ListBox && !IsOwnerDrawnListBox(control))))
        return PaintListTransparent(control, previous, lp);
      break;
    }
    case WM_ERASEBKGND: {
      if (!tc) break;
      HDC dc = reinterpret_cast<HDC>(wp);
      ListKind kind = KindOf(control);
      // These kinds skip the erase because their transparent paint covers the client area. Other
      // list boxes and drop lists erase normally, while the remaining kinds get the veiled
      // background and the text colour stored on the window.
      if (kind == ListKind::TreeView || kind == ListKind::ListView ||
          (kind == ListKind::ListBox && !IsOwnerDrawnListBox(control))) {
        SetBkMode(dc, TRANSPARENT);
        return 1;
      }
      if (kind == ListKind::ListBox || kind == ListKind::DropList) break;
      SetBkMode(dc, TRANSPARENT);
      PaintEditBackground(control, dc);
      SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(control, PropTextColour)));
      return 1;
    }
    case WM_NCPAINT: {
      PaintListFrame(ref.SkinId, ref.Index);
      // The frame is drawn first, then the system paints only the scroll bars, leaving the ring
      // alone.
      return PaintSystemScrollBars(control, lp);
    }
    case WM_KEYDOWN:
      // VK_LEFT through VK_DOWN are consecutive codes, so this range covers exactly the four arrow
      // keys.
      if (wp >= VK_LEFT && wp <= VK_DOWN) ref.Record->KeyDown = 1;
      break;
    case WM_KEYUP:
      // Only the capture an arrow key may have left; a list view's own drag keeps its capture.
      if (ref.Record->KeyDown == 1) ReleaseCapture();
      ref.Record->KeyDown = 0;
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      // Scrolling leaves the drawn background out of line with the content, so the whole control
      // is repainted with erase.
      if (tc) Invalidate(control, true);
      break;
    case WM_MOUSEMOVE:
      TrackHot(control, ref);
      break;
    case WM_MOUSELEAVE:
      DropHotMark(*ref.Owner, HotListControl, ref.Index);
      if (ref.Index >= 1) {
        ref.Record->Hover = 0;
        PaintListFrame(ref.SkinId, ref.Index, false);
      }
      break;
    case kKeyedInvalidate:
      // Acts only while an arrow key is down, and repaints without erasing.
      if (tc && ref.Record->KeyDown == 1) Invalidate(control, false);
      break;
  }
  return PassToPreviousProc(control, message, wp, lp);
}

LRESULT CALLBACK SkinListProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinListProc(window, message, wp, lp);
}

}  // namespace skin
