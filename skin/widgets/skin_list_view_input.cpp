// The skin list's window procedure: painting, hot tracking, presses and the selection rules,
// the callbacks, and the answer to a scroll bar that moved.
#include <windowsx.h>

#include "graphics/graphics.h"
#include "skin/frame/skin_callback.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_util.h"
#include "skin/widgets/skin_list_view.h"

namespace skin {
namespace {

// Turns the list window's messages into hot tracking, selection and callbacks. Mouse moves run
// TrackHot, which hit-tests the item and, in report mode, the column. It keeps HotItem and
// HotColumn beside their previous values, so only rows whose look changed are redrawn. A left
// press first checks the scroll bars, then the button of the hot cell, and only otherwise runs
// SelectAt, which applies the Ctrl, Shift or plain-click rules against PreviousSelectedItem.
// WM_PAINT copies MemoryDc unless WM_SIZE marked it stale or it was released, and WM_NCDESTROY
// releases it and unhooks the window.
constexpr double kTolerance = 1e-7;

int Trunc(double v) { return static_cast<int>(v); }

// Edges count as inside, with kTolerance of slack either way, so a point on a row's bottom line
// still hits that row; where two rows touch, HitTestItem's loop returns the lower-numbered one.
bool Inside(const graphics::RectF& r, double x, double y) {
  return x - r.X >= -kTolerance && x - (static_cast<double>(r.X) + r.Width) <= kTolerance &&
         y - r.Y >= -kTolerance && y - (static_cast<double>(r.Y) + r.Height) <= kTolerance;
}

// The low word is sign-extended, so positions left of the window come out negative; the high word
// is taken as it stands.
int PointX(LPARAM lp) { return static_cast<short>(LowWord(static_cast<std::uint32_t>(lp))); }
int PointY(LPARAM lp) { return HighWord(static_cast<std::uint32_t>(lp)); }

// Only these exact key states count as Ctrl or Shift presses.
constexpr WPARAM kCtrlPress = MK_LBUTTON | MK_CONTROL;
// A Ctrl+Shift click carries MK_LBUTTON | MK_CONTROL | MK_SHIFT, equals neither, and is handled as
// a plain click.
constexpr WPARAM kShiftPress = MK_LBUTTON | MK_SHIFT;

}  // namespace

// Returns -1 in the header band, the number of the laid-out row under the point, or 0 for none.
// Example: with ShowHeader set, SpacingY 2 and HeaderHeight 24, any y up to 26 gives -1.
int SkinListView::HitTestItem(int x, int y) const {
  if (ShowHeader && y - (SpacingY + HeaderHeight) <= kTolerance) return -1;
  const int last = LastLaidOut();
  for (int i = laidFirst_; i <= last; ++i)
    if (Inside(Item(i).Rect, x, y)) return i;
  return 0;
}

// Works on HotItem, so HitTestItem must have set it first. Column 1 spans the item's rect from its
// left edge for the first column's width, and sub-item k is column k + 1. Sub-items beyond the
// column count are ignored, and 0 means no column.
int SkinListView::HitTestColumn(int x, int y) const {
  if (HotItem <= 0 || !IsLaidOut(HotItem) || Columns.empty()) return 0;
  const ListViewItem& item = Item(HotItem);
  const graphics::RectF& r = item.Rect;
  if (x - r.X >= -kTolerance && x - (r.X + Column(1).Width) <= kTolerance && y - r.Y >= -kTolerance &&
      y - (static_cast<double>(r.Y) + r.Height) <= kTolerance)
    return 1;
  const int cells = std::min(static_cast<int>(item.SubItems.size()), GetColumnCount() - 1);
  for (int k = 1; k <= cells; ++k)
    if (Inside(item.SubItems[static_cast<size_t>(k - 1)].Rect, x, y)) return k + 1;
  return 0;
}

// Picks the cell from the last mouse move, then checks the press against that cell's button. The
// button runs from 2 px inside the cell's left edge to 2 px short of its right, kCellButtonHeight
// tall and centred. Only columns 2 and up whose Clickable equals 1 can answer 1.
int SkinListView::IsClickableCellAt(LPARAM lp) const {
  if (HotItem <= 0 || HotColumn <= 1 || !ValidItem(HotItem) || !ValidColumn(HotColumn)) return 0;
  if (Column(HotColumn).Clickable != 1) return 0;
  const ListViewItem& item = Item(HotItem);
  if (static_cast<size_t>(HotColumn - 1) > item.SubItems.size()) return 0;
  const graphics::RectF& s = item.SubItems[static_cast<size_t>(HotColumn - 2)].Rect;
  const int left = Trunc(s.X + 2.0);
  const int width = Trunc(s.Width);
  const int height = Trunc(s.Height);
  const int top = Trunc(s.Y + (height - kCellButtonHeight) / 2.0);
  const int x = PointX(lp), y = PointY(lp);
  return x >= left && x <= left + width - 4 && y >= top && y <= top + kCellButtonHeight ? 1 : 0;
}

// True when the row overlaps the client height, so rows out of view change state without a redraw.
bool SkinListView::InRowsArea(int item) const {
  if (!IsLaidOut(item)) return false;
  const graphics::RectF& r = Item(item).Rect;
  return static_cast<double>(r.Y) + r.Height - SpacingY >= -kTolerance && r.Y - Height <= kTolerance;
}

void SkinListView::ClearSelection() {
  for (int i = 1; i <= GetItemCount(); ++i) {
    if (!Item(i).Selected) continue;
    Item(i).Selected = 0;
    if (InRowsArea(i)) Redraw(i);
  }
}

// SelectedItem takes whatever HitTestItem returns, -1 and 0 included, and always becomes the next
// anchor, Ctrl toggles included.
void SkinListView::SelectAt(WPARAM keys, LPARAM lp) {
  const int x = PointX(lp), y = PointY(lp);
  SelectedItem = HitTestItem(x, y);
  const int count = GetItemCount();
  if (MultiSelect) {
    if (keys == kCtrlPress) {
      if (SelectedItem > 0) {
        Item(SelectedItem).Selected = Item(SelectedItem).Selected ? 0 : 1;
        Redraw(SelectedItem);
      }
    } else if (keys == kShiftPress) {
      if (SelectedItem > 0) {
        // An anchor on no item (none, the header band, or past an end) walks from just outside
        // the items, so that only items 1 .. count are ever reached.
        int at = std::clamp(PreviousSelectedItem, 0, count + 1);
        // Example: anchor 2 and a click on 5 mark 3, 4 and 5, and the anchor itself is not
        // touched. An anchor of -1 clamps to 0, so a click on 3 then marks 1 to 3.
        const int step = at < SelectedItem ? 1 : -1;
        while (at != SelectedItem) {
          at += step;
          Item(at).Selected = 1;
          if (InRowsArea(at)) Redraw(at);
        }
      }
    } else if (SelectedItem > 0) {
      // A second plain click on the same item changes nothing.
      if (SelectedItem != PreviousSelectedItem) {
        ClearSelection();
        if (PreviousSelectedItem >= 1 && PreviousSelectedItem <= count) {
          Item(PreviousSelectedItem).Selected = 0;
          Redraw(PreviousSelectedItem);
        }
        Item(SelectedItem).Selected = 1;
        Redraw(SelectedItem);
      }
    } else if (!(VScrollShown && VScrollBar.HitTest(x, y) != HitNone)) {
      ClearSelection();
    }
  } else if (SelectedItem != PreviousSelectedItem) {
    if (PreviousSelectedItem >= 1 && PreviousSelectedItem <= count) {
      Item(PreviousSelectedItem).Selected = 0;
      Redraw(PreviousSelectedItem);
    }
    if (SelectedItem > 0) {
      Item(SelectedItem).Selected = 1;
      Redraw(SelectedItem);
    } else {
      ClearSelection();
    }
  }
  PreviousSelectedItem = SelectedItem;
}

bool SkinListView::BarAt(int x, int y) const {
  return VScrollBar.HitTest(x, y) != HitNone || HScrollBar.HitTest(x, y) != HitNone;
}

void SkinListView::DropHot(int item) {
  if (item < 1 || item > GetItemCount()) return;
  ListViewItem& it = Item(item);
  it.Hot = 0;
  // The cells' marks go too, or the button of a row left behind would stay lit.
  for (auto& cell : it.SubItems) cell.Hot = 0;
  Redraw(item);
}

// Asks for WM_MOUSELEAVE on every move, because a leave request ends once it has fired.
void SkinListView::TrackHot(int x, int y) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = window_;
  track.dwHoverTime = 0;
  TrackMouseEvent(&track);
  const bool onBar = BarAt(x, y);
  HotItem = HitTestItem(x, y);
  if (Mode == ListReportMode) HotColumn = HitTestColumn(x, y);
  auto markCell = [&](int item, int column, int value) {
    if (column <= 1 || !ValidItem(item)) return;
    auto& cells = Item(item).SubItems;
    if (static_cast<size_t>(column - 1) <= cells.size()) cells[static_cast<size_t>(column - 2)].Hot = value;
  };
  // Over a scroll bar nothing is hot.
  if (onBar) {
    DropHot(PreviousHotItem);
    HotItem = PreviousHotItem = 0;
  } else if (HotItem != PreviousHotItem && HotItem != -1) {
    DropHot(PreviousHotItem);
    if (HotItem > 0) {
      if (Mode == ListReportMode) {
        markCell(HotItem, HotColumn, 1);
        PreviousHotColumn = HotColumn;
      }
      Item(HotItem).Hot = 1;
      Redraw(HotItem);
    }
    PreviousHotItem = HotItem;
  } else if (HotItem > 0) {
    markCell(HotItem, PreviousHotColumn, 0);
    markCell(HotItem, HotColumn, 1);
    if (HotColumn != PreviousHotColumn && Mode == ListReportMode) Redraw(HotItem);
    PreviousHotColumn = HotColumn;
  }
}

// LeftButtonDown is set even for presses on a bar or a cell button.
void SkinListView::OnLeftButtonDown(WPARAM keys, LPARAM lp) {
  LeftButtonDown = 1;
  if (BarAt(PointX(lp), PointY(lp))) return;  // the bars behind the list take it
  // A press on a cell button raises the cell callback and leaves the selection as it was.
  if (IsClickableCellAt(lp)) {
    if (CellClickCallback) InvokeSkinCallback(CellClickCallback, {HotItem, HotColumn});
    return;
  }
  // The anchor before SelectAt, used to tell whether the selection changed. Both callbacks below
  // need the pointer over an item and an item-click callback, and the item reported is HotItem,
  // not SelectedItem.
  const int before = PreviousSelectedItem;
  SelectAt(keys, lp);
  if (HotItem > 0 && ItemClickCallback) {
    InvokeSkinCallback(ItemClickCallback, {HotItem});
    if (SelectionChangedCallback && SelectedItem != before)
      InvokeSkinCallback(SelectionChangedCallback, {SelectedItem});
  }
}

void SkinListView::PaintFull(std::optional<HDC> dc) {
  if (Mode == ListReportMode)
    PaintReport(dc);
  else
    PaintIcons(dc);
}

// Icon mode updates its bar before laying out. The argument is not used.
void SkinListView::OnScroll(std::int32_t) {
  if (!window_) return;
  if (Mode == ListIconMode) {
    UpdateIconScrollBar();
    LayoutIcons();
    PaintIcons();
    return;
  }
  LayoutReport();
  PaintReport();  // the header cells with the rest
}

LRESULT SkinListView::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The hook stays in place while the message is passed on and is forgotten only afterwards, so
  // the rest of the chain still sees the destruction.
  if (msg == WM_NCDESTROY) {
    ReleaseMemoryDc(MemoryDc);
    MemoryDc = nullptr;
    Detach();
    LRESULT r = hook_.PassOn(hwnd, msg, wp, lp);
    hook_.Forget();
    return r;
  }
  // Once detached, every message goes straight down the chain.
  if (!window_) return hook_.PassOn(hwnd, msg, wp, lp);
  // Only meaningful for mouse messages and WM_SIZE, whose lParam holds the new client width and
  // height.
  const int x = PointX(lp), y = PointY(lp);
  switch (msg) {
    case WM_MOVE:
      PaintFull();
      break;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, which leaves the whole look to WM_PAINT.
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // A memory picture released elsewhere is painted anew rather than copied.
      if (SizeDirty || !MemoryDc)
        PaintFull(dc);
      else
        Blit(dc);
      EndPaint(hwnd, &ps);
      return DefWindowProcA(hwnd, WM_PAINT, wp, lp);
    }
    case WM_MOUSEMOVE:
      TrackHot(x, y);
      break;
    case WM_MOUSELEAVE:
      LeftButtonDown = 0;
      if (PreviousHotItem >= 1 && PreviousHotItem <= GetItemCount()) {
        DropHot(PreviousHotItem);
        PreviousHotItem = 0;
      }
      break;
    case WM_SIZE:
      // SizeDirty makes the next WM_PAINT repaint instead of copying the old picture.
      SizeDirty = 1;
      Width = x;
      Height = y;
      LayOut();
      break;
    case WM_LBUTTONUP:
      LeftButtonDown = 0;
      break;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(wp, lp);
      break;
    case WM_RBUTTONUP: {
      const int item = HitTestItem(x, y);
      if (item > 0 && RightClickCallback) InvokeSkinCallback(RightClickCallback, {item});
      break;
    }
    case WM_LBUTTONDBLCLK:
      // Uses the SelectedItem set by the press just before the double click.
      if (SelectedItem > 0 && DoubleClickCallback) InvokeSkinCallback(DoubleClickCallback, {SelectedItem});
      break;
    default:
      break;
  }
  // A callback may have destroyed the window; the chain below then has nothing to do.
  if (!IsWindow(hwnd)) return 0;
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
