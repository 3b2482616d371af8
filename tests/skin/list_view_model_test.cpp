// The skin list's model and layout on a plain borderless window: the layout tables (bars,
// ranges, pages, rows and icon cells), scrolling ranges that shrink, and the model's
// positions, cells, refusals, selection rules and the indexes that follow inserts and deletes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "skin/frame/make_child_window.h"
#include "skin/widgets/skin_list_view.h"
#include "tests/support/gui.h"

namespace {

using skin::SkinListView;

// A plain borderless top-level window of a given size: its window and client size agree.
class PlainWindow {
 public:
  // Registers the window class on each construction and ignores the result, so a later instance
  // reuses the class that is already registered. The window procedure is DefWindowProcA, so the
  // window itself does nothing beyond what the list hooks into it.
  PlainWindow(int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmPlainListHost";
    RegisterClassA(&wc);
    window_ = testing_support::RequireWindow(CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 20, 20, width, height, nullptr,
                              nullptr, wc.hInstance, nullptr), "list model host");
  }
  ~PlainWindow() { DestroyWindow(window_); }
  HWND Get() const { return window_; }

 private:
  HWND window_;
};

// A report list as the library page sets up its own: rows 40 high, no header, single
// selection, columns 320 + 100 + 60 (the last clickable).
struct ReportList {
  // `header` and `multi` go straight to AttachReportMode, so a test can turn on the 20-high header
  // row or multiple selection. Everything else matches the library layout.
  ReportList(int width, int height, int header = 0, int multi = 0) : window(width, height) {
    list.AttachReportMode(window.Get(), 40, header, multi, 1, 1, 1, 0, 0, 0x000000FF);
    // Attaching in report mode makes one default title column. These two calls add the 100-wide
    // text column and then the 60-wide column with the clickable flag set, giving three columns.
    list.InsertColumn(100, "", std::nullopt, 0);
    list.InsertColumn(60, "", std::nullopt, 1);
    // Narrows the default title column, which attach sizes to the window (481 at width 500), so
    // that the sub-item cells start at 1 + 320 and 1 + 420.
    list.SetColumnWidth(1, 320);
  }
  // Appends rows numbered from 1, so row n's title is "item n", which later tests use to check
  // where rows moved.
  void Fill(int count) {
    for (int i = 1; i <= count; ++i) list.InsertItem(std::nullopt, std::nullopt, "item " + std::to_string(i));
  }
  PlainWindow window;
  SkinListView list;
};

// Rows are numbered from 1 in the list's interface but stored from 0 in Items, hence the minus
// one.
float RowTop(const SkinListView& list, int row) { return list.Items[static_cast<size_t>(row - 1)].Rect.Y; }
// Length of the bar's rectangle along its own axis: height for the vertical bar, width for the
// horizontal one.
int BarLength(const skin::SkinScrollBar& bar) {
  RECT r = bar.GetRects().Bar;
  return bar.Vertical() ? r.bottom - r.top : r.right - r.left;
}

// Row tops follow 1 + header + 40 * (row - 1) - position while the vertical bar is shown. At
// position 1, row 2 is at 1 + 40 - 1 = 40. The vertical range is the rows' total height less the
// page: 10 * 40 - 299 = 101.
TEST(ListLayout, ReportTables) {
  {
    SCOPED_TRACE("500 x 300, ten rows, no header");
    ReportList r(500, 300);
    r.Fill(10);
    EXPECT_EQ(r.list.HScrollShown, 0);
    EXPECT_EQ(r.list.VisibleRows, 8);
    EXPECT_EQ(r.list.VScrollShown, 1);
    EXPECT_EQ(BarLength(r.list.VScrollBar), 297);
    EXPECT_EQ(r.list.VScrollBar.Maximum, 101);
    EXPECT_EQ(r.list.VScrollBar.PageStep, 299);
    EXPECT_EQ(RowTop(r.list, 1), 1 - 1);
    EXPECT_EQ(RowTop(r.list, 2), 41 - 1);
    // With no horizontal scrolling, each cell starts at the 1-pixel left edge plus the widths of
    // the columns before it. Item 2's second cell is therefore at 1 + 320 + 100.
    EXPECT_EQ(r.list.Items[1].SubItems[0].Rect.X, 1 + 320);
    EXPECT_EQ(r.list.Items[1].SubItems[1].Rect.X, 1 + 420);
    EXPECT_EQ(r.list.VScrollBar.Shown, 1);
    EXPECT_EQ(r.list.HScrollBar.Shown, 0);
  }
  {
    SCOPED_TRACE("the same with the header shown");
    ReportList r(500, 300, 1);
    r.Fill(10);
    // The header takes 20 from the page (299 - 20 = 279) and raises the range by as much (400 -
    // 279 = 121). It also moves row 1 down to 1 + 20 - 1.
    EXPECT_EQ(r.list.VScrollBar.PageStep, 279);
    EXPECT_EQ(r.list.VScrollBar.Maximum, 121);
    EXPECT_EQ(RowTop(r.list, 1), 21 - 1);
    EXPECT_EQ(r.list.Columns[2].Rect.X, 1 + 420);
  }
  {
    SCOPED_TRACE("no rows, columns 600 wide");
    ReportList r(500, 300);
    // 440 + 100 + 60 = 600 is wider than the 500 window, so only the horizontal bar comes, even
    // with no rows.
    r.list.SetColumnWidth(1, 440);
    EXPECT_EQ(r.list.HScrollShown, 1);
    EXPECT_EQ(r.list.VScrollShown, 0);
    EXPECT_EQ(BarLength(r.list.HScrollBar), 497);
    EXPECT_EQ(r.list.HScrollBar.Maximum, 101);
    EXPECT_EQ(r.list.HScrollBar.Shown, 1);
  }
  {
    SCOPED_TRACE("one column follows the width and the bar");
    PlainWindow w(500, 300);
    SkinListView list;
    list.AttachReportMode(w.Get(), 40, 0);
    EXPECT_EQ(list.GetColumnWidth(1), 481);  // as attached: 500 - 1 - 18
    list.Refresh();
    // After a refresh, the lone column fills the width less the 1-pixel edge, because no bar is
    // shown.
    EXPECT_EQ(list.GetColumnWidth(1), 497);
    for (int i = 1; i <= 10; ++i) list.InsertItem();
    EXPECT_EQ(list.VScrollShown, 1);
    // Ten 40-high rows exceed the page, so the bar comes and the column shrinks by the bar's 18:
    // 497 - 18 = 479.
    EXPECT_EQ(list.GetColumnWidth(1), 479);
  }
  {
    SCOPED_TRACE("thumbs are never shorter than 10");
    ReportList r(500, 300);
    // Redraw on insert is off so that 2000 inserts don't each repaint. The one Refresh afterwards
    // lays out the 80000-high content, where the thumb's proportional length would fall below the
    // minimum.
    r.list.SetRedrawOnInsert(0);
    r.Fill(2000);
    r.list.Refresh();
    EXPECT_EQ(r.list.VScrollBar.ThumbRect.Height, 10.0f);
  }
}

// A 400 x 300 window fits 5 icon cells across and 3 rows down. The first row is at 4 and rows are
// 75 apart. Columns start at 10 and are 72.75 apart (82.75 - 10), since the gap between cells is
// negative.
TEST(ListLayout, IconTables) {
  PlainWindow w(400, 300);
  SkinListView list;
  list.AttachIconMode(w.Get());
  for (int i = 1; i <= 12; ++i) list.InsertItem(std::nullopt, std::nullopt, "icon");
  EXPECT_EQ(list.IconColumns, 5);
  EXPECT_EQ(list.VisibleRows, 3);
  EXPECT_FLOAT_EQ(list.IconGapX, -1.25f);
  EXPECT_EQ(list.IconRows, 3);
  EXPECT_EQ(list.VScrollShown, 0);
  // Items[6] is item 7: second row (4 + 75 = 79), second column (10 + 72.75 = 82.75).
  EXPECT_FLOAT_EQ(list.Items[6].Rect.X, 82.75f);
  EXPECT_FLOAT_EQ(list.Items[6].Rect.Y, 79.0f);

  // A partial layout from item 5 or 6 puts them where a full one does.
  std::vector<graphics::RectF> full;
  for (auto& item : list.Items) full.push_back(item.Rect);
  // Clears every rectangle, then lays out from item 5 (end of a row) or item 6 (start of one). The
  // layout must work out the row and column of `first` from its number, not from the items before
  // it.
  for (int first : {5, 6}) {
    for (auto& item : list.Items) item.Rect = {};
    list.LayoutIcons(first);
    for (int i = first; i <= 12; ++i) {
      EXPECT_EQ(list.Items[static_cast<size_t>(i - 1)].Rect.X, full[static_cast<size_t>(i - 1)].X) << first << "/" << i;
      EXPECT_EQ(list.Items[static_cast<size_t>(i - 1)].Rect.Y, full[static_cast<size_t>(i - 1)].Y) << first << "/" << i;
    }
    EXPECT_EQ(list.Items[static_cast<size_t>(first - 2)].Rect.Width, 0.0f);  // untouched before the first
  }
  EXPECT_FLOAT_EQ(full[4].Y, 4.0f);   // item 5 ends the first row
  EXPECT_FLOAT_EQ(full[5].X, 10.0f);  // item 6 starts the second
  EXPECT_FLOAT_EQ(full[5].Y, 79.0f);

  // Enough rows for a bar: it is shown with its range, and its thumb fits the track.
  for (int i = 1; i <= 8; ++i) list.InsertItem();
  EXPECT_EQ(list.IconRows, 4);
  EXPECT_EQ(list.VScrollShown, 1);
  // Twenty items make 4 rows of 75, 300 in all, against a page of 295, so the range is 300 - 295 =
  // 5.
  EXPECT_EQ(list.VScrollBar.Maximum, 4 * 75 - 295);
  EXPECT_EQ(list.VScrollBar.PageStep, 295);

  // An 80-wide window fits only one column, so each item gets its own row, 75 below the last.
  PlainWindow narrow(80, 300);
  SkinListView single;
  single.AttachIconMode(narrow.Get());
  single.InsertItem();
  single.InsertItem();
  EXPECT_EQ(single.IconColumns, 1);
  EXPECT_FLOAT_EQ(single.Items[0].Rect.Y, 4.0f);
  EXPECT_FLOAT_EQ(single.Items[1].Rect.Y, 4.0f + 75.0f);
}

// Twenty rows make 800 of content, and the range is 800 - 299 = 501. Paging stops once
// ScrollAction returns false, at the end.
TEST(ListLayout, ClearingAfterScrollingRestsTheBarAndAShrinkingRangeKeepsTheLastRowAtTheBottom) {
  ReportList r(500, 300);
  r.Fill(20);
  auto& bar = r.list.VScrollBar;
  EXPECT_EQ(bar.Maximum, 800 - 299);
  while (bar.ScrollAction(1, skin::ScrollPage)) {
  }
  EXPECT_EQ(bar.Position(), 501);
  // At position 501, row 20's top is 1 + 760 - 501 = 260, so its bottom meets the 300-high window
  // exactly.
  EXPECT_FLOAT_EQ(RowTop(r.list, 20) + 40, 300.0f);
  // Ten rows go: the range shrinks under the position.
  for (int i = 0; i < 10; ++i) r.list.DeleteItem(r.list.GetItemCount());
  EXPECT_EQ(bar.Maximum, 101);
  EXPECT_EQ(bar.Position(), 101);
  // At the clamped position 101, row 10's top is 1 + 360 - 101 = 260, so the last row again ends
  // at the bottom edge.
  EXPECT_FLOAT_EQ(RowTop(r.list, 10) + 40, 300.0f);
  const float bottomThumb = bar.ThumbRect.Y;
  EXPECT_GT(bottomThumb, 17.0f);
  // The track runs between the two 15-long arrow areas inside the bar's 2-pixel inset. The thumb
  // must stay within that span after the range shrinks.
  EXPECT_LE(bottomThumb + bar.ThumbRect.Height, 2 + 297 - 15);  // inside the track

  r.list.ClearItems();
  // Clearing returns the position to 1 and puts the thumb back at the track's start, 2 + 15. The
  // bar is hidden because no rows are left.
  EXPECT_EQ(bar.Position(), 1);
  EXPECT_EQ(bar.ThumbRect.Y, 2.0f + 15.0f);
  EXPECT_EQ(r.list.VScrollShown, 0);
  EXPECT_EQ(bar.Shown, 0);
  r.Fill(10);
  // On refilling, the bar comes back at position 1, so row 1 sits at 1 - 1 = 0 rather than keeping
  // an old offset.
  EXPECT_EQ(RowTop(r.list, 1), 0.0f);
}

TEST(ListLayout, ANewSizeLaysTheListOutAgain) {
  ReportList r(500, 300);
  r.Fill(10);
  ASSERT_EQ(r.list.VScrollShown, 1);
  // Resizing the host window must reach the list through its hook. At 600 high the 400 of rows
  // fit, so the bar goes and rows lose their scroll shift: row 2 is at 1 + 40 = 41.
  SetWindowPos(r.window.Get(), nullptr, 0, 0, 500, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(r.list.Height, 600);
  EXPECT_EQ(r.list.VScrollShown, 0);
  EXPECT_EQ(r.list.SizeDirty, 1);
  EXPECT_EQ(RowTop(r.list, 2), 41.0f);
}

// Report mode hooks the list's procedure in last, so it sees messages first. Icon mode hooks the
// vertical bar in last. Detaching must unhook fully so that the later attach does not chain to
// itself.
TEST(ListLayout, ChainOrderByModeAndOneHookAfterADetachFromALiveWindow) {
  PlainWindow w(300, 200);
  {
    SkinListView list;
    auto proc = [&] { return static_cast<std::uintptr_t>(GetWindowLongPtrA(w.Get(), GWLP_WNDPROC)); };
    list.AttachReportMode(w.Get());
    EXPECT_EQ(proc(), list.WindowProcAddress);  // report mode: the list first
    list.Detach();
    EXPECT_EQ(list.Window(), nullptr);
    list.AttachIconMode(w.Get());
    EXPECT_EQ(list.Mode, skin::ListIconMode);
    EXPECT_EQ(proc(), list.VScrollBar.WindowProcAddress);  // icon mode: the bar first
    EXPECT_EQ(SendMessageA(w.Get(), WM_USER + 5, 0, 0), 0);  // no endless chain
  }
  // When the list goes out of scope with the window still alive, an unhandled user message still
  // passes through to DefWindowProcA and returns 0.
  EXPECT_EQ(SendMessageA(w.Get(), WM_USER + 5, 0, 0), 0);  // what stays in the chain only passes on
}

// A list never attached to a window still stores items, so InsertItem returns 1. Every layout and
// column call does nothing or refuses, and the item rectangle stays empty.
TEST(ListLayout, ADetachedListLaysOutNothing) {
  SkinListView list;
  EXPECT_EQ(list.InsertItem(std::nullopt, std::nullopt, "loose"), 1);
  list.Refresh();
  list.UpdateIconScrollBar();
  list.LayoutIcons();
  list.LayoutReport();
  EXPECT_EQ(list.LaidOutCount, 0);
  EXPECT_EQ(list.IconColumns, 0);
  EXPECT_EQ(list.InsertColumn(), 0);
  EXPECT_EQ(list.GetColumnCount(), 0);
  RECT none = list.GetItemRect(1);
  EXPECT_TRUE(IsRectEmpty(&none));
}

TEST(ListModel, InsertPositionsAndCells) {
  ReportList r(500, 300);
  auto& list = r.list;
  // Positions count from 1 and must name an existing row. Only -1 or no position appends, so 1 is
  // refused while the list is empty and 4 is refused with three rows.
  EXPECT_EQ(list.InsertItem(1), 0);  // an empty list takes only an append
  EXPECT_EQ(list.InsertItem(0), 0);
  EXPECT_EQ(list.InsertItem(-2), 0);
  EXPECT_EQ(list.InsertItem(-1, std::nullopt, "a"), 1);
  EXPECT_EQ(list.InsertItem(std::nullopt, std::nullopt, "b"), 2);
  EXPECT_EQ(list.InsertItem(std::nullopt, std::nullopt, "c"), 3);
  EXPECT_EQ(list.InsertItem(4), 0);
  // Inserting at 2 pushes "b" to row 3. The extra text is stored as the row's description.
  EXPECT_EQ(list.InsertItem(2, std::nullopt, "x", "desc"), 2);
  EXPECT_EQ(list.GetItemText(3), "b");
  const auto& x = list.Items[1];
  // Three columns but two sub-items: column 1's text and picture live on the item itself, and
  // columns 2 and 3 map to SubItems[0] and [1].
  EXPECT_EQ(x.SubItems.size(), 2u);
  for (const auto& cell : x.SubItems) {
    EXPECT_EQ(cell.TextColour, -1);
    EXPECT_EQ(cell.BackColour, -1);
  }
  EXPECT_EQ(x.TextColour, -1);
  EXPECT_EQ(x.DescriptionColour, 0x00606060);

  const qm::ByteBuffer picture{1, 2, 3};
  // Column 3 is SubItems[1]. The call returns 1 whenever the row and column exist.
  EXPECT_EQ(list.SetCell(2, 3, "下   载", picture), 1);
  EXPECT_EQ(list.SetCell(2, 3, "again"), 1);
  EXPECT_TRUE(list.Items[1].SubItems[1].Picture.empty());  // an omitted picture clears the cell's
  // Column 1 writes to the item's own picture and title. Passing no text keeps the title, and
  // passing no picture below keeps this picture.
  EXPECT_EQ(list.SetCell(2, 1, std::nullopt, picture), 1);
  EXPECT_EQ(list.SetCell(2, 1, "y"), 1);
  EXPECT_EQ(list.Items[1].Picture, picture);
  EXPECT_EQ(list.Items[1].Description, "desc");
  EXPECT_EQ(list.GetItemText(2, 1), "y");
  EXPECT_EQ(list.GetItemText(2, 3), "again");
  struct Refusal {
    int row, column;
  } refusals[] = {{0, 2}, {5, 2}, {2, 4}, {2, 0}, {2, -1}};
  for (auto [row, column] : refusals)
    EXPECT_EQ(list.SetCell(row, column, "no"), 0) << row << "," << column;
  EXPECT_EQ(list.GetItemText(2, 3), "again");

  // A column inserted at 2 gets a blank cell in every row; the others keep theirs.
  EXPECT_EQ(list.InsertColumn(70, "new", std::nullopt, 2, std::nullopt, 2), 1);
  // The new column at position 2 becomes Columns[1], and the old 100-wide column shifts to
  // Columns[2]. Every row gains a sub-item.
  EXPECT_EQ(list.GetColumnCount(), 4);
  EXPECT_EQ(list.Columns[1].ButtonColour, 0);  // clickable 2 is not a button column
  EXPECT_EQ(list.Columns[2].Width, 100);
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(list.Items[static_cast<size_t>(row - 1)].SubItems.size(), 3u);
  EXPECT_EQ(list.GetItemText(2, 2), "");
  EXPECT_EQ(list.GetItemText(2, 4), "again");
  // Column positions must name an existing column, 1 to 4 here. 5 is refused rather than appended,
  // and so is 0.
  EXPECT_EQ(list.InsertColumn(10, "", std::nullopt, 0, std::nullopt, 5), 0);
  EXPECT_EQ(list.InsertColumn(10, "", std::nullopt, 0, std::nullopt, 0), 0);
  // Even with a column inserted at position 1, column 1 still answers with the title, and the old
  // column 4 text now answers as column 5.
  EXPECT_EQ(list.InsertColumn(10, "", std::nullopt, 1, std::nullopt, 1), 1);  // before the titles' column
  EXPECT_EQ(list.GetItemText(2, 1), "y");
  EXPECT_EQ(list.GetItemText(2, 5), "again");
  EXPECT_EQ(list.Columns[0].ButtonColour, 0x00DDCA22);
}

// Inserting rows with equal picture bytes keeps one shared buffer, which Shares checks. Setting
// another picture on one row must replace only that row's buffer.
TEST(ListModel, RowsGivenEqualPicturesShareOneCopyAndAChangeStaysInItsRow) {
  ReportList r(500, 300);
  auto& list = r.list;
  const qm::ByteBuffer a{1, 2, 3}, b{4, 5};
  for (int i = 0; i < 3; ++i) list.InsertItem(std::nullopt, qm::ByteBuffer(a), "row");
  list.InsertItem(std::nullopt, std::nullopt, "bare");
  EXPECT_TRUE(list.Items[0].Picture.Shares(list.Items[2].Picture));
  EXPECT_TRUE(list.Items[3].Picture.empty());

  EXPECT_EQ(list.SetCell(2, 1, std::nullopt, b), 1);
  EXPECT_EQ(list.SetCell(4, 1, std::nullopt, a), 1);
  struct Row {
    int row;
    const qm::ByteBuffer& bytes;
  } rows[] = {{1, a}, {2, b}, {3, a}, {4, a}};
  for (const Row& row : rows) EXPECT_EQ(list.Items[static_cast<size_t>(row.row - 1)].Picture, row.bytes) << row.row;
  // Row 3 still holds the original bytes after rows 2 and 4 were reassigned, so no change leaked
  // into the shared buffer.
  EXPECT_EQ(list.Items[2].Picture.Bytes(), a);
  // An empty picture given to a row takes its picture away.
  EXPECT_EQ(list.SetCell(1, 1, std::nullopt, qm::ByteBuffer{}), 1);
  EXPECT_TRUE(list.Items[0].Picture.empty());
  EXPECT_EQ(list.Items[2].Picture, a);
}

// Every row gets item data 7 through the seventh InsertItem argument. Out-of-range rows read -1
// and refuse writes.
TEST(ListModel, QueriesAndRefusals) {
  ReportList r(500, 300);
  auto& list = r.list;
  for (const char* title : {"alpha", "beta", "Alphabet", "alp"})
    list.InsertItem(std::nullopt, std::nullopt, title, std::nullopt, std::nullopt, std::nullopt, 7);
  EXPECT_EQ(list.GetItemData(0), -1);
  EXPECT_EQ(list.GetItemData(5), -1);
  EXPECT_EQ(list.GetItemData(4), 7);
  EXPECT_EQ(list.SetItemData(4, 9), 1);
  EXPECT_EQ(list.SetItemData(5, 9), 0);
  EXPECT_EQ(list.GetItemData(4), 9);
  EXPECT_EQ(list.IsItemSelected(0), 0);
  EXPECT_EQ(list.IsItemSelected(5), 0);
  EXPECT_EQ(list.GetItemText(1, 5), "");
  EXPECT_EQ(list.GetItemText(0), "");
  // Column numbers run from 1 to the three columns, so 0 and 4 give -1 widths and refusals.
  EXPECT_EQ(list.SetColumnWidth(0, 10), 0);
  EXPECT_EQ(list.GetColumnWidth(0), -1);
  EXPECT_EQ(list.GetColumnWidth(4), -1);
  EXPECT_EQ(list.SetHeaderAlignment(1, 1), 0);  // no header
  EXPECT_EQ(list.SetColumnAlignment(2, 1), 1);
  EXPECT_EQ(list.GetColumnAlignment(2), 1);
  // The grid colour can be set only while grid lines are on. After turning them off the call is
  // refused and the stored colour stays.
  EXPECT_EQ(list.SetGridLineColour(0x123456), 1);  // grid lines 1
  list.SetGridLines(0);
  EXPECT_EQ(list.SetGridLineColour(0x654321), 0);
  EXPECT_EQ(list.GridColour, 0x123456u);
  EXPECT_EQ(list.SetCellColours(1, 4, 1, 2), 0);
  EXPECT_EQ(list.SetCellColours(5, 1, 1, 2), 0);
  // Without a column, the colours apply to the whole row: the item and each cell get the text
  // colour. A back colour of -1, meaning none given, leaves the cells' back colours as they were.
  EXPECT_EQ(list.SetCellColours(2, std::nullopt, 0x11), 1);
  EXPECT_EQ(list.Items[1].TextColour, 0x11);
  EXPECT_EQ(list.Items[1].SubItems[1].TextColour, 0x11);
  EXPECT_EQ(list.Items[1].SubItems[1].BackColour, -1);

  // The search starts at row `start` (1 to 4, otherwise -1) and is case-sensitive. Exact needs the
  // whole title. Otherwise a partial match counts, so "alp" finds "alpha" at 1 but only "alp" at 4
  // when starting from 2. An empty text finds nothing.
  struct Find {
    const char* text;
    int start, exact, found;
  } finds[] = {{"", 1, 1, -1},      {"alp", 1, 1, 4},   {"alp", 1, 0, 1}, {"alp", 2, 0, 4},
               {"Alpha", 1, 0, 3}, {"ALPHA", 1, 0, -1}, {"beta", 0, 1, -1}, {"beta", 5, 1, -1}};
  for (const Find& f : finds)
    EXPECT_EQ(list.FindItem(f.text, f.start, f.exact), f.found) << f.text << " from " << f.start;

  // The float rectangle is turned into a RECT with fractions dropped: 10.7 gives 10, and the right
  // edge gives 110.
  list.Items[0].Rect = {10.7f, 20.2f, 100.0f, 40.0f};
  RECT rect = list.GetItemRect(1);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right, 110);
  EXPECT_EQ(rect.bottom, 60);
  RECT none = list.GetItemRect(5);
  EXPECT_TRUE(IsRectEmpty(&none));
  EXPECT_EQ(list.PlaceEditor(), 0);  // nothing placed yet

  // A second attach changes nothing; a fresh report attach has one default column.
  list.AttachIconMode(r.window.Get());
  // The list is already attached in report mode, so the icon attach is ignored and the mode stays.
  EXPECT_EQ(list.Mode, skin::ListReportMode);
  PlainWindow w(500, 200);
  SkinListView fresh;
  fresh.AttachReportMode(w.Get());
  ASSERT_EQ(fresh.GetColumnCount(), 1);
  EXPECT_EQ(fresh.GetColumnWidth(1), 481);
  EXPECT_EQ(fresh.Columns[0].TextColour, -1);
  EXPECT_EQ(fresh.Columns[0].BackColour, -1);
  EXPECT_EQ(fresh.HeaderHeight, 20);

  // Icon mode refuses the column operations.
  PlainWindow iw(300, 200);
  SkinListView icons;
  icons.AttachIconMode(iw.Get());
  icons.InsertItem(std::nullopt, std::nullopt, "one");
  // In icon mode there are no columns. Column calls refuse or give -1, and text lookups give the
  // title whatever column is asked.
  EXPECT_EQ(icons.InsertColumn(), 0);
  EXPECT_EQ(icons.GetColumnCount(), 0);
  EXPECT_EQ(icons.GetColumnWidth(1), -1);
  EXPECT_EQ(icons.SetCellColours(1), 0);
  EXPECT_EQ(icons.GetItemText(1, 3), "one");
}

// Prefills the array with `already` to show that GetSelectedItems appends to it rather than
// replacing it.
std::vector<std::int32_t> Selected(const SkinListView& list, std::vector<std::int32_t> already = {}) {
  qm::Array<std::int32_t> rows;
  for (auto v : already) rows.Append(v);
  list.GetSelectedItems(rows);
  return rows.Items();
}

TEST(ListModel, SelectionRules) {
  ReportList single(500, 300);
  single.Fill(5);
  auto& s = single.list;
  EXPECT_EQ(Selected(s, {9}), std::vector<std::int32_t>{9});  // nothing selected: the array is kept
  EXPECT_EQ(s.SelectItem(1), 1);
  EXPECT_EQ(s.SelectItem(3), 1);
  EXPECT_EQ(Selected(s), std::vector<std::int32_t>{3});
  // With single selection, FirstSelectedItem returns 0 even though row 3 is selected. Selecting
  // row 3 also replaced row 1.
  EXPECT_EQ(s.FirstSelectedItem(), 0);  // single selection
  EXPECT_EQ(s.SelectItem(3, 0), 1);
  EXPECT_EQ(s.SelectedItem, 0);
  EXPECT_EQ(s.SelectItem(0), 0);
  EXPECT_EQ(s.SelectItem(6), 0);

  // With multiple selection, each row stays selected, and the rows come back in order after the
  // prefilled 9.
  ReportList multi(500, 300, 0, 1);
  multi.Fill(6);
  auto& m = multi.list;
  m.SelectItem(2);
  m.SelectItem(5);
  EXPECT_EQ(Selected(m, {9}), (std::vector<std::int32_t>{9, 2, 5}));
  EXPECT_EQ(m.FirstSelectedItem(), 2);
  // Deselecting row 5 moves SelectedItem back to the first row still selected, 2, and records it
  // as the previous one too.
  m.SelectItem(5, 0);
  EXPECT_EQ(m.SelectedItem, 2);  // the first still selected
  EXPECT_EQ(m.PreviousSelectedItem, 2);
}

// Every stored row index above a deleted row drops by one, and every one at or above an insert
// rises by one. For example, deleting row 3 turns selected 5 into 4, hot 4 into 3 and editor row 7
// into 6.
TEST(ListModel, StoredIndexesFollowInsertsAndDeletes) {
  ReportList r(500, 300, 0, 1);
  r.Fill(8);
  auto& list = r.list;
  list.SelectItem(5);
  list.HotItem = 4;
  list.PreviousHotItem = 6;
  list.EditorRow = 7;
  EXPECT_EQ(list.DeleteItem(3), 1);
  EXPECT_EQ(list.SelectedItem, 4);
  EXPECT_EQ(list.PreviousSelectedItem, 4);
  EXPECT_EQ(list.HotItem, 3);
  EXPECT_EQ(list.PreviousHotItem, 5);
  EXPECT_EQ(list.EditorRow, 6);
  EXPECT_EQ(list.GetItemText(4), "item 5");
  EXPECT_EQ(list.InsertItem(2, std::nullopt, "new"), 2);
  EXPECT_EQ(list.SelectedItem, 5);
  EXPECT_EQ(list.HotItem, 4);
  EXPECT_EQ(list.PreviousHotItem, 6);
  EXPECT_EQ(list.EditorRow, 7);
  EXPECT_EQ(list.GetItemText(list.SelectedItem), "item 5");
  // Deleting the selected row clears the selection to 0 rather than moving it onto a neighbour.
  EXPECT_EQ(list.DeleteItem(5), 1);  // the selected item itself
  EXPECT_EQ(list.SelectedItem, 0);
  EXPECT_EQ(list.PreviousSelectedItem, 0);
  // Row 0 and a row past the count are refused.
  EXPECT_EQ(list.DeleteItem(0), 0);
  EXPECT_EQ(list.DeleteItem(list.GetItemCount() + 1), 0);
}

// The editor is created as a pop-up elsewhere. AdoptEditor must make it a hidden child of the
// list's window before PlaceEditor can show it inside a cell.
TEST(ListModel, TheCellEditorSitsInItsCellAndFollowsScrolling) {
  ReportList r(500, 300);
  r.Fill(20);
  auto& list = r.list;
  HWND editor = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 80, 20, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  list.AdoptEditor(editor);
  EXPECT_EQ(GetParent(editor), r.window.Get());
  EXPECT_FALSE(IsWindowVisible(editor));
  // Row 3, column 2 starts at 1 + 320. The editor is inset 3 on each side, so it is 100 - 6 wide.
  // It is 15 high and centred in the 40-high row: top is 80 + 12.5, truncated to 92.
  EXPECT_EQ(list.PlaceEditor(3, 2, 1), 1);
  RECT at{};
  GetWindowRect(editor, &at);
  MapWindowPoints(nullptr, r.window.Get(), reinterpret_cast<POINT*>(&at), 2);
  EXPECT_EQ(at.left, 1 + 320 + 3);
  EXPECT_EQ(at.right - at.left, 100 - 6);
  EXPECT_EQ(at.top, static_cast<int>((40 - 15) / 2.0 + RowTop(list, 3)));
  EXPECT_EQ(at.bottom - at.top, 15);
  EXPECT_TRUE(IsWindowVisible(editor));
  list.VScrollBar.ScrollAction(1, skin::ScrollPage);  // the layout takes the editor along
  RECT moved{};
  GetWindowRect(editor, &moved);
  MapWindowPoints(nullptr, r.window.Get(), reinterpret_cast<POINT*>(&moved), 2);
  EXPECT_EQ(list.VScrollBar.Position(), 300);
  // Row 3 is off screen now: not laid out, it is where the layout would put it.
  EXPECT_EQ(list.GetItemRect(3).top, 80 - 299);
  // Position 300 shifts rows by 300, so row 3's top is 1 + 80 - 300 = -219. The page scroll must
  // move the editor to 12.5 below that even though the row is not drawn.
  EXPECT_EQ(moved.top, static_cast<int>((40 - 15) / 2.0 + list.GetItemRect(3).top));
  // Placing is refused for row 0 and for column 4 past the three columns.
  EXPECT_EQ(list.PlaceEditor(0, 2), 0);
  EXPECT_EQ(list.PlaceEditor(3, 4), 0);
  // Deleting the row under the editor must hide the editor, since its cell no longer exists.
  list.DeleteItem(3);  // the editor's row goes: the editor hides
  EXPECT_FALSE(IsWindowVisible(editor));
  DestroyWindow(editor);
}

// A pop-up gains WS_CHILD and loses WS_POPUP and WS_CLIPCHILDREN. An overlapped window gains
// WS_CHILD and keeps WS_CLIPCHILDREN. Both take the new parent.
TEST(MakeChildWindow, APopUpBecomesAChildOfItsNewParent) {
  PlainWindow parent(200, 100);
  struct Case {
    DWORD style;
    DWORD expectSet, expectClear;
  } cases[] = {
      {WS_POPUP | WS_CLIPCHILDREN, WS_CHILD, WS_POPUP | WS_CLIPCHILDREN},
      {WS_OVERLAPPED | WS_CLIPCHILDREN, WS_CHILD | WS_CLIPCHILDREN, WS_POPUP},
  };
  for (const Case& c : cases) {
    HWND w = CreateWindowExA(0, "STATIC", "", c.style, 0, 0, 30, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    skin::MakeChildWindow(w, parent.Get());
    DWORD style = static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE));
    EXPECT_EQ(style & c.expectSet, c.expectSet) << std::hex << c.style;
    EXPECT_EQ(style & c.expectClear, 0u) << std::hex << c.style;
    EXPECT_EQ(GetParent(w), parent.Get());
    DestroyWindow(w);
  }
  skin::MakeChildWindow(nullptr, parent.Get());  // no window: nothing happens
}

}  // namespace
