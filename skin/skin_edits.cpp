/*
 * Skins edit controls. Each unskinned "Edit" child of a skinned window gets a record and a
 * subclass, and its non-client ring is painted from a snapshot of the skin background under a
 * white veil or plain white fill. The system then draws only the scroll bars. The edit procedure
 * keeps focus and mouse-down state in the edit's record and the owner's hot mark for the hover
 * line. While TransparentControls is on, it invalidates the edit on moves, scrolls and some input
 * so the veiled background is redrawn. Messages other than a handled erase or non-client paint
 * then reach the previous procedure.
 */
#include "skin/skin_edits.h"

#include "graphics/graphics.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_combos.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

RECT ScrollBarRect(HWND window, LONG object) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(window, object, &info);
  return info.rcScrollBar;
}

// Halves and rounds toward minus infinity, where plain division rounds toward zero: 3 gives 1, -3
// gives -((3 + 1) / 2) = -2.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

void Invalidate(HWND window) { InvalidateRect(window, nullptr, TRUE); }

// Every frame paint asks the hot mark, so a repaint under a resting pointer keeps the hover line.
bool IsHot(const ControlRef<SkinEditRecord>& ref) {
  return ref && HoldsHotMark(*ref.Owner, HotEdit, ref.Index) && ref.Owner->HotParent == GetParent(ref.Record->Window);
}

// A focus change shows at once: a combo box's inner edit repaints its ring now, any other edit
// is repainted whole.
void ShowFocusChange(HWND edit, const ControlRef<SkinEditRecord>& ref) {
  if (WindowClassName(GetParent(edit)) == "ComboBox")
    PaintEditFrame(edit, IsHot(ref));
  else
    Invalidate(edit);
}

// Marks this edit hot on every move, but repaints the frame only when the painted mark (index,
// kind and parent) differs, so a pointer moving inside one edit paints the hover line once. Leave
// tracking is asked for on each move so WM_MOUSELEAVE clears it.
void TrackHot(HWND edit, ControlRef<SkinEditRecord>& ref) {
  TrackMouseLeave(edit);
  SkinWindowRecord& owner = *ref.Owner;
  owner.HotIndex = ref.Index;
  HWND parent = GetParent(edit);
  if (owner.PaintedHotIndex == owner.HotIndex && owner.HotKind == HotEdit && owner.HotParent == parent) return;
  PaintEditFrame(edit, true);
  owner.PaintedHotIndex = owner.HotIndex;
  owner.HotKind = HotEdit;
  owner.HotParent = parent;
}

}  // namespace

bool HasHScroll(HWND window) { return StyleHas(window, WS_HSCROLL); }
bool HasVScroll(HWND window) { return StyleHas(window, WS_VSCROLL); }
bool HasScrollBars(HWND window) { return HasHScroll(window) || HasVScroll(window); }

// Rectangles are in the screen coordinates GetScrollBarInfo reports. The answer is null with no
// bars, else a region the caller must delete.
HRGN ScrollBarRegion(HWND window) {
  HRGN horizontal = nullptr, vertical = nullptr;
  RECT hbar{};
  if (HasHScroll(window)) {
    hbar = ScrollBarRect(window, OBJID_HSCROLL);
    horizontal = CreateRectRgnIndirect(&hbar);
  }
  if (HasVScroll(window)) {
    RECT r = ScrollBarRect(window, OBJID_VSCROLL);
    // Down to the horizontal bar's bottom: the corner square between the bars. Wine's vertical
    // bar already reaches one row into the horizontal one, so adding the corner's height to it
    // would hand the system a row of the skin's ring as well.
    if (horizontal) r.bottom = hbar.bottom;
    vertical = CreateRectRgnIndirect(&r);
  }
  if (horizontal && vertical) {
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, horizontal, vertical, RGN_OR);
    DeleteObject(horizontal);
    DeleteObject(vertical);
    return both;
  }
  return horizontal ? horizontal : vertical;
}

// Scans indices 1..Count inclusive, since element 0 of a list is its empty element; 0 therefore
// means not found.
int FindSkinEdit(int skinId, HWND window) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || !window) return 0;
  for (std::size_t i = 1; i <= owner->Edits.Count(); ++i)
    if (owner->Edits[i].Window == window) return static_cast<int>(i);
  return 0;
}

int InstallSkinEdit(int skinId, HWND edit) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return 0;
  SkinEditRecord record;
  record.Window = edit;
  return InstallControl(*owner, &SkinWindowRecord::Edits, skinId, std::move(record), &SkinEditProcEntry, true);
}

// Edits are skinned before combos; an edit already in this skin's list or carrying another skin's
// previous procedure is passed over.
void SkinEditsAndCombos(int skinId, HWND parent) {
  if (!SkinControlsEnabled || !SkinRecord(skinId)) return;
  ForEachChildOfClass(parent, "Edit", [&](HWND edit) {
    if (FindSkinEdit(skinId, edit) || AlreadySubclassed(edit)) return;
    InstallSkinEdit(skinId, edit);
  });
  SkinCombos(skinId, parent);
}

// Nothing is drawn unless a skinned window lies above the edit. Hot draws a 2-pixel theme-colour
// line inset by 1; otherwise a 1-pixel edge line, theme-coloured when focused, else black at alpha
// 80.
void PaintEditBorder(HWND edit, bool focused, bool hot, graphics::Graphics& target) {
  if (!FindSkinAncestor(edit)) return;
  SIZE s = WindowSize(edit);
  float w = static_cast<float>(s.cx), h = static_cast<float>(s.cy);
  graphics::Pen pen;
  if (hot) {
    pen.Create(ColorRefToArgb(ThemeColour, 180), 2, 0);
    target.DrawRectangle(pen, 1, 1, w - 2, h - 2);
  } else {
    pen.Create(focused ? ColorRefToArgb(ThemeColour, 180) : ColorRefToArgb(kBlack, 80), 1, 0);
    target.DrawRectangle(pen, 0, 0, w - 1, h - 1);
  }
}

void PaintEditFrame(HWND edit, bool hot) {
  auto ref = FindControlRecord(edit, &SkinWindowRecord::Edits);
  bool focused = ref && ref.Record->Focused;
  RECT client{};
  GetClientRect(edit, &client);
  SIZE s = WindowSize(edit);
  int innerWidth = client.right, innerHeight = client.bottom;
  // The inner box is the client area plus any scroll bars, which are left for the system to draw.
  if (HasVScroll(edit)) {
    RECT bar = ScrollBarRect(edit, OBJID_VSCROLL);
    innerWidth += bar.right - bar.left;
  }
  if (HasHScroll(edit)) {
    RECT bar = ScrollBarRect(edit, OBJID_HSCROLL);
    innerHeight += bar.bottom - bar.top;
  }
  // The inner box is centred in the window: a 100x24 edit with a 96x20 client and no bars gives
  // left = 2, top = 2.
  int top = FloorHalf(s.cy - innerHeight), left = FloorHalf(s.cx - innerWidth);
  ScopedMemoryDc memory(SnapshotBackground(edit, RECT{0, 0, s.cx, s.cy}));
  // With nothing skinned above the edit the ring is still filled and copied, on the face colour;
  // only its line is left out.
  if (!memory) memory = ScopedMemoryDc(PlainBackground(s.cx, s.cy));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    float w = static_cast<float>(s.cx), h = static_cast<float>(s.cy);
    g.SetClipRect(0, 0, w, h, 0);
    // The second clip cuts the inner box out of the whole-window clip, so the fill and line land
    // only on the ring.
    g.SetClipRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(innerWidth),
                  static_cast<float>(innerHeight), 3);
    if (TransparentControls) {
      graphics::SolidBrush veil;
      veil.Create(ColorRefToArgb(kWhite, VeilAlpha));
      g.FillRectangle(veil, 0, 0, w, h);
    } else {
      g.Clear(ColorRefToArgb(kWhite));
    }
    PaintEditBorder(edit, focused, hot, g);
  }
  // The window DC spans the non-client area; excluding the inner box keeps the copy off the text
  // and the scroll bars.
  HDC dc = GetWindowDC(edit);
  ExcludeClipRect(dc, left, top, left + innerWidth, top + innerHeight);
  BitBlt(dc, 0, 0, s.cx, s.cy, memory.Get(), 0, 0, SRCCOPY);
  ReleaseDC(edit, dc);
}

void PaintEditBackground(HWND window, HDC clientDc) {
  // The copy is as large as the client area, taken from the top-left of the veiled background.
  RECT area = ClientOffsetInWindow(window);
  ScopedMemoryDc veiled(MakeVeiledBackground(window));
  if (!veiled) return;
  BitBlt(clientDc, 0, 0, area.right - area.left, area.bottom - area.top, veiled.Get(), 0, 0, SRCCOPY);
}

// With scroll bars the default frame painting is limited to the bars' region, so it does not draw
// over the skin's ring; the region is deleted afterwards.
LRESULT PaintSystemScrollBars(HWND control, LPARAM lp) {
  if (!HasScrollBars(control)) return DefWindowProcA(control, WM_NCPAINT, static_cast<WPARAM>(-1), lp);
  HRGN bars = ScrollBarRegion(control);
  LRESULT result = DefWindowProcA(control, WM_NCPAINT, reinterpret_cast<WPARAM>(bars), lp);
  if (bars) DeleteObject(bars);
  return result;
}

LRESULT SkinEditProc(HWND edit, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(edit, &SkinWindowRecord::Edits);
  switch (message) {
    case WM_DESTROY:
      DeleteControlBrush(edit);
      break;
    case WM_MOVE:
      if (TransparentControls) Invalidate(edit);
      break;
    case WM_SETFOCUS:
      if (ref) {
        ref.Record->Focused = 1;
        ShowFocusChange(edit, ref);
      }
      break;
    case WM_KILLFOCUS:
      if (ref) {
        ref.Record->Focused = 0;
        ShowFocusChange(edit, ref);
      }
      break;
    case WM_PAINT:
      PaintEditFrame(edit, IsHot(ref));
      break;
    // Answering 1 tells the edit the background is erased, so the previous procedure never fills
    // it over the veiled copy.
    case WM_ERASEBKGND:
      if (TransparentControls) {
        SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
        PaintEditBackground(edit, reinterpret_cast<HDC>(wp));
        return 1;
      }
      break;
    case WM_NCPAINT: {
      // The skinned ring is painted first, then the system paints only the bars.
      PaintEditFrame(edit, IsHot(ref));
      return PaintSystemScrollBars(edit, lp);
    }
    // Key and click repaints are limited to edits without scroll bars; edits with bars repaint on
    // WM_HSCROLL and WM_VSCROLL instead.
    case WM_KEYDOWN:
      if (TransparentControls && !HasScrollBars(edit)) Invalidate(edit);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (TransparentControls) Invalidate(edit);
      break;
    case WM_MOUSEMOVE:
      if (ref) {
        TrackHot(edit, ref);
        if (ref.Record->MouseDown && !HasScrollBars(edit)) Invalidate(edit);
      }
      break;
    case WM_LBUTTONDOWN:
      if (ref) ref.Record->MouseDown = 1;
      if (TransparentControls && !HasScrollBars(edit)) Invalidate(edit);
      break;
    case WM_LBUTTONUP:
      if (ref) ref.Record->MouseDown = 0;
      break;
    // The hot mark is dropped before the repaint so the ring is drawn without the hover line.
    case WM_MOUSELEAVE:
      if (ref) DropHotMark(*ref.Owner, HotEdit, ref.Index);
      PaintEditFrame(edit, false);
      break;
  }
  return PassToPreviousProc(edit, message, wp, lp);
}

LRESULT CALLBACK SkinEditProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinEditProc(window, message, wp, lp);
}

}  // namespace skin
