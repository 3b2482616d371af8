// The report list on a plain borderless child window: its rows and cells, hover with the real
// pointer (the glow of a clickable cell), presses and the selection rules in both selection
// modes, the callbacks, the memory picture across resizes, and what a row paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"
#include "tests/skin/list_host.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::ListHost;
using Args = std::vector<std::int32_t>;
using testing_support::Pump;
using testing_support::MovePointerTo;

// Each callback appends its arguments to one of these vectors, so a test can compare the exact
// sequence of reports. They are globals shared by every test, so SetUp empties all five first.
std::vector<Args> cellClicks, rightClicks, itemClicks, selectionChanges, doubleClicks;
// Records the (row, column) of a cell click and returns 0, as each callback below does after
// recording.
std::int32_t QM_SKIN_CALLBACK OnCell(std::int32_t row, std::int32_t column) {
  cellClicks.push_back({row, column});
  return 0;
}
std::int32_t QM_SKIN_CALLBACK OnRight(std::int32_t row) {
  rightClicks.push_back({row});
  return 0;
}
std::int32_t QM_SKIN_CALLBACK OnItem(std::int32_t row) {
  itemClicks.push_back({row});
  return 0;
}
std::int32_t QM_SKIN_CALLBACK OnSelection(std::int32_t row) {
  selectionChanges.push_back({row});
  return 0;
}
std::int32_t QM_SKIN_CALLBACK OnDouble(std::int32_t row) {
  doubleClicks.push_back({row});
  return 0;
}

// Reads the selection through GetSelectedItems and checks that the count it returns matches the
// array it filled. The rows come back as a plain vector, so a test can compare them with
// EXPECT_EQ.
std::vector<std::int32_t> Selected(const skin::SkinListView& list) {
  qm::Array<std::int32_t> rows;
  int n = list.GetSelectedItems(rows);
  EXPECT_EQ(n, static_cast<int>(rows.Count()));
  return rows.Items();
}

// Fill colour of every encoded icon. Tests look for it within a tolerance rather than exactly.
constexpr COLORREF kPictureGreen = RGB(0, 160, 0);
// WhatARowPaints expects bluish pixels in the description band, including on the selected row.
constexpr int kDescriptionBlue = 0x00FF0000;  // COLORREF: pure blue

// A press sent at a client point after the real pointer went there: the list takes the cell
// of a press from the last move.
void PressAt(HWND list, UINT down, UINT up, int x, int y, WPARAM keys = 0) {
  MovePointerTo(list, x, y);
  LPARAM at = MAKELPARAM(x, y);
  // The button bit follows the down message: anything other than WM_LBUTTONDOWN is treated as the
  // right button.
  WPARAM button = down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
  // Modifier keys ride on both messages, but only the down carries the button bit, as a real
  // release would.
  SendMessageA(list, down, keys | button, at);
  SendMessageA(list, up, keys, at);
  // Pumping after the release lets messages the list queued in response be handled before the test
  // reads its state.
  Pump(10);
}
void LeftPress(HWND list, int x, int y, WPARAM keys = 0) { PressAt(list, WM_LBUTTONDOWN, WM_LBUTTONUP, x, y, keys); }

// Tests fill these in declaration order, so {10, 0, 1} means ten rows, no header and multiple
// selection. The header and multi values go straight to AttachReportMode as its third and fourth
// arguments.
struct ListOptions {
  int rows = 5;
  int header = 0;
  int multi = 0;
  int width = 504, height = 272;
};

// Set up as the library page sets up its list: three columns, the last one clickable.
class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    cellClicks.clear();
    rightClicks.clear();
    itemClicks.clear();
    selectionChanges.clear();
    doubleClicks.clear();
  }
  // Moves the real pointer to the desktop corner so a later test does not start with the pointer
  // over its new list.
  void TearDown() override { MovePointerTo(GetDesktopWindow(), 1, 1); }

  void Make(const ListOptions& o = {}) {
    host = std::make_unique<ListHost>(o.width, o.height);
    list = std::make_unique<skin::SkinListView>();
    // Attaching creates the default column 1. The 40 matches the 40 px row that WhatARowPaints
    // relies on. The last argument is red as a COLORREF (0x00BBGGRR), and the selected row's title
    // is later found to be reddish.
    list->AttachReportMode(host->List(), 40, o.header, o.multi, 1, 1, 1, 0, 0, 0x000000FF);
    // These two calls append columns 2 and 3 with widths 100 and 60. Column 3 is the one given a
    // final 1, the clickable one in the class comment. The following call then widens the default
    // column 1 to 320.
    list->InsertColumn(100, "", std::nullopt, 0);
    list->InsertColumn(60, "", std::nullopt, 1);
    list->SetColumnWidth(1, 320);
    list->SetCellClickCallback(OnCell);
    list->SetRightClickCallback(OnRight);
    // One 32 x 32 green JPEG is shared by every row.
    auto icon = testing_support::EncodeJpeg(32, 32, kPictureGreen);
    for (int i = 1; i <= o.rows; ++i) {
      // A nullopt position appends, and the call returns the new 1-based row. The last argument is
      // the user value, so row 1 holds 101.
      int row = list->InsertItem(std::nullopt, icon, "工具" + std::to_string(i), "作者：某人", kDescriptionBlue,
                                 std::nullopt, 100 + i);
      EXPECT_EQ(row, i);
      // Only row 2 gets a text in column 2; the other rows get an empty one.
      list->SetCell(i, 2, i == 2 ? "时长：5分钟" : "");
      list->SetCell(i, 3, "下   载");
    }
    // Forces the first paint now, so the pixel reads that follow see a drawn list.
    UpdateWindow(host->List());
    Pump(30);
  }
  HWND Window() const { return host->List(); }
  RECT Cell(int row, int column) {
    RECT r = list->CellRect(row, column);
    // A non-fatal failure that names the row and column, so a missing cell is reported at the test
    // that asked for it.
    EXPECT_FALSE(IsRectEmpty(&r)) << row << "," << column;
    return r;
  }
  POINT CentreOf(int row, int column) {
    RECT r = Cell(row, column);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The button of a clickable cell as it is drawn: 20 high, inset 2 on each side.
  RECT ButtonOf(int row) {
    RECT c = Cell(row, 3);
    // For a 40 px high cell, (40 - 22) / 2 = 9, so the rectangle starts 9 px below the cell top
    // and runs 21 px down. It is pulled in 2 px from each side.
    int top = c.top + (c.bottom - c.top - 22) / 2;
    return RECT{c.left + 2, top, c.right - 2, top + 21};
  }
  // Reads from the window itself, so these are the pixels the paint actually put there.
  std::vector<COLORREF> Pixels(const RECT& r) { return testing_support::PixelsOf(Window(), r); }

  std::unique_ptr<ListHost> host;
  std::unique_ptr<skin::SkinListView> list;
};

TEST_F(ListView, KeepsRowsCellsAndUserValues) {
  Make({3});
  EXPECT_EQ(list->ColumnCount(), 3);
  EXPECT_EQ(list->ColumnWidth(1), 320);
  EXPECT_EQ(list->ColumnWidth(2), 100);
  EXPECT_EQ(list->ColumnWidth(3), 60);
  EXPECT_EQ(list->RowCount(), 3);
  EXPECT_EQ(list->GetItemText(2), "工具2");
  // Items is indexed from 0 while the calls take rows from 1, so Items[1] is row 2.
  EXPECT_EQ(list->Items[1].Description, "作者：某人");
  EXPECT_EQ(list->GetItemText(2, 2), "时长：5分钟");
  EXPECT_EQ(list->GetItemText(3, 3), "下   载");
  EXPECT_EQ(list->GetItemData(1), 101);
  // Inserting at position 1 pushes the old rows down by one, so the old row 1, with value 101,
  // becomes row 2.
  list->InsertItem(1, std::nullopt, "first", std::nullopt, std::nullopt, std::nullopt, 7);
  EXPECT_EQ(list->GetItemData(1), 7);
  EXPECT_EQ(list->GetItemData(2), 101);
  EXPECT_EQ(list->GetItemText(2, 3), "下   载");  // cells moved with their row
  // A nullopt column changes the title only; the description set at insert time stays.
  EXPECT_TRUE(list->SetCell(2, std::nullopt, "新名称"));
  EXPECT_EQ(list->GetItemText(2), "新名称");
  EXPECT_EQ(list->Items[1].Description, "作者：某人");
  // The fifth argument is the description, given here through column 1.
  EXPECT_TRUE(list->SetCell(2, 1, std::nullopt, std::nullopt, "作者：别人"));
  EXPECT_EQ(list->Items[1].Description, "作者：别人");
}

TEST_F(ListView, RefusesPositionsOutsideTheList) {
  Make({3});
  EXPECT_EQ(list->InsertItem(0), 0);
  EXPECT_EQ(list->InsertItem(5), 0);  // 4 would append
  EXPECT_EQ(list->RowCount(), 3);
  EXPECT_FALSE(list->SetCell(0, 2, "x"));
  EXPECT_FALSE(list->SetCell(4, 2, "x"));
  // Columns run from 1 to 3, so column 4 and column 0 are both refused.
  EXPECT_FALSE(list->SetCell(1, 4, "x"));
  EXPECT_FALSE(list->SetCell(1, 0, "x"));
  EXPECT_FALSE(list->SelectItem(0));
  EXPECT_FALSE(list->SelectItem(4));
  // A bad column makes SetColumnWidth return 0 instead of a width.
  EXPECT_EQ(list->SetColumnWidth(0, 10), 0);
  EXPECT_EQ(list->SetColumnWidth(4, 10), 0);
  EXPECT_TRUE(Selected(*list).empty());
  list->SelectItem(2);
  // Clearing drops the rows and the selection but keeps the columns, as the checks below show.
  list->ClearItems();
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_TRUE(Selected(*list).empty());
  EXPECT_EQ(list->InsertItem(std::nullopt, std::nullopt, "again"), 1);
  EXPECT_EQ(list->ColumnCount(), 3);
}

TEST_F(ListView, AHoveredButtonGlowsOnlyWhileThePointerIsOnIt) {
  Make();
  const RECT b2 = ButtonOf(2), b3 = ButtonOf(3);
  // Captured before the pointer enters, so each later read compares against the unlit look.
  const auto cold2 = Pixels(b2), cold3 = Pixels(b3);
  POINT p = CentreOf(2, 3);
  MovePointerTo(Window(), p.x, p.y);
  EXPECT_EQ(list->HotItem, 2);
  EXPECT_EQ(list->HotColumn, 3);
  EXPECT_NE(Pixels(b2), cold2) << "row 2's button glows";
  p = CentreOf(3, 3);
  MovePointerTo(Window(), p.x, p.y);
  EXPECT_EQ(Pixels(b2), cold2) << "no glow left on row 2";
  // The cell's own Hot flag must drop together with its glow, not just the pixels.
  EXPECT_EQ(list->Items[1].SubItems[1].Hot, 0);
  EXPECT_NE(Pixels(b3), cold3) << "row 3's button glows";
  // The target is the top-level host, outside the list. The leave arrives asynchronously, so
  // PumpUntil waits up to the deadline, and the ASSERT ends the test if the leave never comes.
  MovePointerTo(host->Top(), 540, 320);  // out of the list
  ASSERT_TRUE(testing_support::PumpUntil([&] { return list->Items[2].Hot == 0; }, testing_support::kStateDeadlineMs)) << "no leave reached the list";
  EXPECT_EQ(Pixels(b3), cold3) << "no glow left on row 3";
  EXPECT_EQ(list->Items[2].SubItems[1].Hot, 0);
  EXPECT_EQ(list->Items[2].Hot, 0);
}

TEST_F(ListView, APointerMovedOntoTheBarLeavesNoRowLit) {
  // Ten rows are more than the 272 px list can show, so the vertical bar appears.
  Make({10});
  ASSERT_EQ(list->VScrollShown, 1);
  const RECT b2 = ButtonOf(2);
  const auto cold = Pixels(b2);
  POINT p = CentreOf(2, 3);
  MovePointerTo(Window(), p.x, p.y);
  ASSERT_EQ(list->Items[1].Hot, 1);
  // x 495 is 9 px in from the right edge of the 504 px list.
  MovePointerTo(Window(), 504 - 9, 100);  // the vertical bar's track
  // A HotItem of 0 means no row is hot.
  EXPECT_EQ(list->HotItem, 0);
  EXPECT_EQ(list->Items[1].Hot, 0);
  EXPECT_EQ(list->Items[1].SubItems[1].Hot, 0);
  EXPECT_EQ(Pixels(b2), cold);
}

TEST_F(ListView, ABarThatAnInsertBringsIsDrawn) {
  // Six rows still fit, so there is no bar yet; the seventh row brings it.
  Make({6});
  ASSERT_EQ(list->VScrollShown, 0);
  const RECT track{504 - 12, 100, 504 - 6, 110};
  const auto before = Pixels(track);
  list->InsertItem(std::nullopt, std::nullopt, "seventh");
  ASSERT_EQ(list->VScrollShown, 1);
  Pump(30);
  EXPECT_NE(Pixels(track), before);
  // The bar paints into the list's own memory picture, not a separate one.
  EXPECT_EQ(list->VScrollBar.MemoryDc, list->MemoryDc);
}

TEST_F(ListView, APressOnTheBarLeavesTheSelectionAndReportsNothing) {
  for (int multi : {0, 1}) {
    SCOPED_TRACE(multi ? "multiple selection" : "single selection");
    // Make replaces both host and list, so each mode starts from a fresh window.
    Make({10, 0, multi});
    list->SetItemClickCallback(OnItem);
    list->SelectItem(2);
    // Cleared after the programmatic select, so only reports from the press itself are counted.
    itemClicks.clear();
    LeftPress(Window(), 504 - 9, 200);  // the vertical bar's track, beside row 5
    EXPECT_EQ(Selected(*list), std::vector<std::int32_t>{2});
    EXPECT_TRUE(itemClicks.empty());
    EXPECT_TRUE(cellClicks.empty());
    // PressedPart back at ScrollNone shows that the release reached the bar. LastHotPart at
    // HitTrack shows that the press landed on the track.
    EXPECT_EQ(list->VScrollBar.PressedPart, skin::ScrollNone);  // the bar saw the press and the release
    EXPECT_EQ(list->VScrollBar.LastHotPart, skin::HitTrack);
  }
}

TEST_F(ListView, HoverMovesTheHotLookFromRowToRow) {
  Make();
  const RECT row2{100, 45, 110, 50};  // inside row 2's title cell, clear of its texts
  const auto cold = Pixels(row2);
  MovePointerTo(Window(), CentreOf(2, 2).x, CentreOf(2, 2).y);
  EXPECT_EQ(list->Items[1].Hot, 1);
  EXPECT_NE(Pixels(row2), cold);
  MovePointerTo(Window(), CentreOf(4, 2).x, CentreOf(4, 2).y);
  EXPECT_EQ(list->Items[1].Hot, 0);
  EXPECT_EQ(list->Items[3].Hot, 1);
  EXPECT_EQ(Pixels(row2), cold);
}

TEST_F(ListView, PressesInSingleSelection) {
  Make();
  list->SetItemClickCallback(OnItem);
  list->SetSelectionChangedCallback(OnSelection);
  // selectionChanges later holds only row 3, so this programmatic select reports nothing through
  // the callback set just above.
  list->SelectItem(1);
  {
    SCOPED_TRACE("a press on row 3's button reports the cell and keeps the selection");
    POINT p = CentreOf(3, 3);
    LeftPress(Window(), p.x, p.y);
    EXPECT_EQ(cellClicks, (std::vector<Args>{Args{3, 3}}));
    EXPECT_EQ(Selected(*list), std::vector<std::int32_t>{1});
    EXPECT_TRUE(itemClicks.empty());
  }
  {
    SCOPED_TRACE("a press beside the button, 2 px from the cell's edge, selects the row");
    RECT c = Cell(3, 3);
    // c.left + 1 lies outside the 2 px inset of the button, so the press counts as a press on the
    // row.
    LeftPress(Window(), c.left + 1, (c.top + c.bottom) / 2);
    EXPECT_EQ(cellClicks.size(), 1u);
    EXPECT_EQ(Selected(*list), std::vector<std::int32_t>{3});
    EXPECT_EQ(itemClicks, std::vector<Args>{Args{3}});
    EXPECT_EQ(selectionChanges, std::vector<Args>{Args{3}});
  }
  {
    SCOPED_TRACE("a press above the 20 px band selects the row too");
    RECT c = Cell(4, 3);
    // c.top + 3 lies above the button's top, which is 9 px down in a 40 px cell.
    LeftPress(Window(), (c.left + c.right) / 2, c.top + 3);
    EXPECT_EQ(cellClicks.size(), 1u);
    EXPECT_EQ(Selected(*list), std::vector<std::int32_t>{4});
  }
  {
    SCOPED_TRACE("a right release on row 2 reports it and keeps the selection");
    POINT p = CentreOf(2, 1);
    PressAt(Window(), WM_RBUTTONDOWN, WM_RBUTTONUP, p.x, p.y);
    EXPECT_EQ(rightClicks, std::vector<Args>{Args{2}});
    EXPECT_EQ(Selected(*list), std::vector<std::int32_t>{4});
  }
  {
    SCOPED_TRACE("a press under the last row clears the selection; a right release there reports nothing");
    // y 250 lies below the fifth and last row.
    PressAt(Window(), WM_RBUTTONDOWN, WM_RBUTTONUP, 50, 250);
    EXPECT_EQ(rightClicks.size(), 1u);
    LeftPress(Window(), 50, 250);
    EXPECT_TRUE(Selected(*list).empty());
    EXPECT_EQ(list->SelectedItem, 0);
    // The two item reports came from the presses on rows 3 and 4; the press on empty space added
    // none.
    EXPECT_EQ(itemClicks.size(), 2u);  // no item: no item report
  }
  {
    SCOPED_TRACE("a double click reports the selected row");
    list->SetDoubleClickCallback(OnDouble);
    POINT p = CentreOf(2, 1);
    LeftPress(Window(), p.x, p.y);
    // Sent straight after a press that selected row 2, so the double click reports the row that is
    // now selected.
    SendMessageA(Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(doubleClicks, std::vector<Args>{Args{2}});
  }
}

TEST_F(ListView, AHeaderPressLeavesNoAnchorAndAShiftPressAfterItStaysInsideTheRows) {
  {
    SCOPED_TRACE("single selection");
    Make({5, 1, 0});
    // The point (50, 10) lies in the header band, which the header option adds at the top.
    COLORREF band = testing_support::PixelOf(Window(), 50, 10);
    EXPECT_NE(band, RGB(255, 255, 255)) << "the header band is shaded";
    list->SelectItem(2);
    LeftPress(Window(), 50, 10);  // the header band
    // A header press sets both SelectedItem and PreviousSelectedItem to -1, whereas a press on
    // empty space below the rows leaves SelectedItem at 0.
    EXPECT_EQ(list->SelectedItem, -1);
    EXPECT_EQ(list->PreviousSelectedItem, -1);
    EXPECT_TRUE(Selected(*list).empty());
    POINT p = CentreOf(3, 1);
    // With no anchor, Shift in single selection just selects the pressed row.
    LeftPress(Window(), p.x, p.y, MK_SHIFT);
    EXPECT_EQ(Selected(*list), std::vector<std::int32_t>{3});
  }
  {
    SCOPED_TRACE("multiple selection: the walk starts from item 1");
    Make({5, 1, 1});
    LeftPress(Window(), 50, 10);
    EXPECT_EQ(list->PreviousSelectedItem, -1);
    POINT p = CentreOf(3, 1);
    LeftPress(Window(), p.x, p.y, MK_SHIFT);
    EXPECT_EQ(Selected(*list), (std::vector<std::int32_t>{1, 2, 3}));
  }
}

TEST_F(ListView, MultipleSelectionRules) {
  // A 400 px high list holds the eight rows with room to spare, so y 380 is empty space below
  // them.
  Make({8, 0, 1, 504, 400});
  // Each step builds on the selection the step before it left.
  struct Step {
    const char* what;
    int row;  // 0: under the last row
    WPARAM keys;
    std::vector<std::int32_t> selected;
  } steps[] = {
      {"a plain press selects one row", 3, 0, {3}},
      {"Shift from 3 to 7 adds 4 to 7", 7, MK_SHIFT, {3, 4, 5, 6, 7}},
      {"Ctrl toggles one row off", 5, MK_CONTROL, {3, 4, 6, 7}},
      {"Ctrl toggles it on again", 5, MK_CONTROL, {3, 4, 5, 6, 7}},
      {"Shift on empty space changes nothing", 0, MK_SHIFT, {3, 4, 5, 6, 7}},
      {"Ctrl on empty space changes nothing", 0, MK_CONTROL, {3, 4, 5, 6, 7}},
      {"Ctrl and Shift together is a plain press", 2, MK_CONTROL | MK_SHIFT, {2}},
      {"Shift walks back from the anchor", 1, MK_SHIFT, {1, 2}},
      {"a plain press on empty space clears", 0, 0, {}},
  };
  for (const Step& s : steps) {
    // Row 0 is mapped to (50, 380), below the last row.
    POINT p = s.row ? CentreOf(s.row, 1) : POINT{50, 380};
    LeftPress(Window(), p.x, p.y, s.keys);
    EXPECT_EQ(Selected(*list), s.selected) << s.what;
  }
}

TEST_F(ListView, AfterAResizeThePaintRebuildsTheMemoryPictureAndLaterPaintsOnlyCopyIt) {
  Make({3});
  ASSERT_NE(list->MemoryDc, nullptr);
  ASSERT_EQ(list->SizeDirty, 0);
  // A mark drawn only into the memory picture shows whether a paint copies it or draws anew.
  auto markShown = [&] {
    // Invalidating without erase and then calling UpdateWindow runs the paint synchronously. The
    // mark at (250, 200) shows only if that paint copies the memory picture unchanged.
    InvalidateRect(Window(), nullptr, FALSE);
    UpdateWindow(Window());
    return testing_support::PixelOf(Window(), 250, 200) == RGB(255, 0, 255);
  };
  SetPixel(list->MemoryDc, 250, 200, RGB(255, 0, 255));
  EXPECT_TRUE(markShown()) << "a paint without a resize copies the picture";
  // The size change reaches the list at once, setting SizeDirty and Width before any paint.
  SetWindowPos(Window(), nullptr, 0, 0, 480, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(list->SizeDirty, 1);
  EXPECT_EQ(list->Width, 480);
  EXPECT_FALSE(markShown()) << "the first paint after the resize draws everything anew";
  // The rebuilding paint clears the flag, so the next paint goes back to copying.
  EXPECT_EQ(list->SizeDirty, 0);
  SetPixel(list->MemoryDc, 250, 200, RGB(255, 0, 255));
  EXPECT_TRUE(markShown()) << "the second paint copies again";
}

bool Near(COLORREF a, COLORREF b, int tolerance) { return testing_support::NearColour(a, b, tolerance); }
// Fixed thresholds: one channel above 180 with the other two under 80.
bool Bluish(COLORREF c) { return GetBValue(c) > 180 && GetRValue(c) < 80 && GetGValue(c) < 80; }
bool Reddish(COLORREF c) { return GetRValue(c) > 180 && GetBValue(c) < 80 && GetGValue(c) < 80; }

TEST_F(ListView, WhatARowPaints) {
  Make();
  list->SelectItem(3);
  Pump(20);
  const RECT r2 = list->GetItemRect(2), r3 = list->GetItemRect(3);
  auto at = [&](int x, int y) { return testing_support::PixelOf(Window(), x, y); };
  {
    SCOPED_TRACE("a 32 px picture 4 px below the row top, 3 px in");
    // A 32 px picture placed 3 px in and 4 px down covers rows top + 4 to top + 35. The probes sit
    // on its top, bottom and left edges. The looser tolerance of 40 on the two outside probes
    // makes those checks stricter.
    EXPECT_TRUE(Near(at(r2.left + 3 + 16, r2.top + 4), kPictureGreen, 12));
    EXPECT_TRUE(Near(at(r2.left + 3 + 16, r2.top + 35), kPictureGreen, 12));
    EXPECT_TRUE(Near(at(r2.left + 3, r2.top + 20), kPictureGreen, 12));
    EXPECT_FALSE(Near(at(r2.left + 3 + 16, r2.top + 3), kPictureGreen, 40));
    EXPECT_FALSE(Near(at(r2.left + 3 + 16, r2.top + 36), kPictureGreen, 40));
  }
  {
    SCOPED_TRACE("a 40 px picture in a 40 px row is drawn as a 36 px square, 2 px below the top");
    // A 36 px square placed 2 px down covers rows top + 2 to top + 37. So top + 3 and top + 36 are
    // inside it and top + 39 is outside.
    list->SetCell(4, 1, std::nullopt, testing_support::EncodeJpeg(40, 40, kPictureGreen));
    Pump(10);
    const RECT r4 = list->GetItemRect(4);
    EXPECT_TRUE(Near(at(r4.left + 3 + 18, r4.top + 3), kPictureGreen, 12));
    EXPECT_TRUE(Near(at(r4.left + 3 + 18, r4.top + 36), kPictureGreen, 12));
    EXPECT_TRUE(Near(at(r4.left + 3 + 34, r4.top + 20), kPictureGreen, 12));
    EXPECT_FALSE(Near(at(r4.left + 3 + 18, r4.top + 39), kPictureGreen, 40));
    EXPECT_FALSE(Near(at(r4.left + 3 + 37, r4.top + 20), kPictureGreen, 40));
  }
  {
    SCOPED_TRACE("the row grid line: black at alpha 80 on white, along the row's last line");
    // Black at alpha 80 over white gives 255 - 255 * 80 / 255 = 175 in each channel.
    EXPECT_TRUE(Near(at(r2.left + 200, r2.bottom - 1), RGB(175, 175, 175), 3)) << std::hex << at(r2.left + 200, r2.bottom - 1);
    EXPECT_EQ(at(r2.left + 200, r2.bottom - 3), RGB(255, 255, 255));
  }
  {
    SCOPED_TRACE("the clickable cell's button is tinted by its colour; the plain cell stays white");
    RECT b = ButtonOf(2);
    COLORREF button = at(b.left + 4, b.bottom - 4);
    // Green must exceed red by more than 20.
    EXPECT_LT(GetRValue(button) + 20, GetGValue(button)) << std::hex << button;
    // x = left + 330 falls in column 2, which spans 320 to 420, the plain cell of row 2.
    EXPECT_EQ(at(r2.left + 330, b.bottom - 4), RGB(255, 255, 255));
  }
  {
    SCOPED_TRACE("the selected look tints the whole row with the theme colour");
    // These x values fall in columns 1, 2 and 3, which span 0 to 320, 320 to 420 and 420 to 480.
    for (int x : {r3.left + 100, r3.left + 350, r3.left + 470}) {
      COLORREF c = at(x, r3.top + 5);
      EXPECT_LT(GetRValue(c) + 10, GetBValue(c)) << x << " " << std::hex << c;
    }
    EXPECT_EQ(at(r2.left + 100, r2.top + 5), RGB(255, 255, 255));
  }
  {
    SCOPED_TRACE("a selected row keeps its description colour; its title takes the selected text colour");
    // Both bands start 40 px in, right of the picture, which ends at left + 34. The title band
    // runs from top + 2 to top + 19, and the description band from top + 21 down to 2 px above the
    // row's bottom.
    const RECT title{r3.left + 40, r3.top + 2, r3.left + 200, r3.top + 19};
    const RECT description{r3.left + 40, r3.top + 21, r3.left + 200, r3.bottom - 2};
    auto t = Pixels(title), d = Pixels(description);
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), Reddish));
    EXPECT_FALSE(std::any_of(t.begin(), t.end(), Bluish));
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), Bluish));
    EXPECT_FALSE(std::any_of(d.begin(), d.end(), Reddish));
  }
}

TEST_F(ListView, ARowUnderAShownBarIsClipped18PixelsFromTheEdge) {
  Make({5, 0, 0, 504, 200});
  // The columns now total 420 + 100 + 60 = 580 px, more than the 504 px width.
  list->SetColumnWidth(1, 420);  // wider than the list: both bars show
  UpdateWindow(Window());
  Pump(20);
  ASSERT_EQ(list->VScrollShown, 1);
  ASSERT_EQ(list->HScrollShown, 1);
  const RECT r = list->GetItemRect(2);
  ASSERT_GT(r.right, 504);
  // An 18 px strip at the right edge, under the vertical bar, with a 12 px strip beside it for
  // comparison.
  const RECT underBar{504 - 18, r.top + 2, 504, r.bottom - 2};
  const RECT besideBar{504 - 30, r.top + 2, 504 - 18, r.bottom - 2};
  const auto bar = Pixels(underBar), beside = Pixels(besideBar);
  list->SelectItem(2);  // a standalone redraw of the row
  Pump(10);
  // Unchanged pixels under the bar mean the row's own redraw was clipped there. The strip beside
  // the bar changes because of the selection tint.
  EXPECT_EQ(Pixels(underBar), bar);
  EXPECT_NE(Pixels(besideBar), beside);
  // The row partly under the horizontal bar stops 18 px above the bottom.
  int partly = 0;
  for (int i = 1; i <= 5; ++i) {
    RECT ri = list->GetItemRect(i);
    // Finds the row that straddles y = 182, the top of the horizontal bar's 18 px band.
    if (ri.top < 200 - 18 && ri.bottom > 200 - 18) partly = i;
  }
  ASSERT_GT(partly, 0);
  const RECT underH{100, 200 - 18, 300, 200 - 2};
  const auto hBar = Pixels(underH);
  list->SelectItem(partly);
  Pump(10);
  EXPECT_EQ(Pixels(underH), hBar);
}

TEST_F(ListView, RowsLeftPastTheEndByADeleteWithoutRefreshAreNeitherPaintedNorHit) {
  Make({4});
  ASSERT_EQ(list->LaidOutCount, 4);
  // A second argument of 0 deletes without refreshing, so LaidOutCount still counts four rows
  // afterwards.
  list->DeleteItem(4, 0);
  list->DeleteItem(3, 0);
  EXPECT_EQ(list->LaidOutCount, 4);
  InvalidateRect(Window(), nullptr, FALSE);
  // Forcing SizeDirty makes this paint rebuild the memory picture instead of copying it.
  list->SizeDirty = 1;
  UpdateWindow(Window());
  POINT p = {200, 130};  // where row 4 was
  MovePointerTo(Window(), p.x, p.y);
  EXPECT_EQ(list->HotItem, 0);
  LeftPress(Window(), p.x, p.y);
  EXPECT_EQ(list->SelectedItem, 0);
  // The release is sent without a press or a move before it, yet it still reports nothing at a
  // point past the rows.
  SendMessageA(Window(), WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(rightClicks.empty());
}

TEST(ListViewAttach, AttachesOnceWithItsDefaultColumn) {
  ListHost host;
  skin::SkinListView list;
  // Before attaching there is no list to take a column, so the call is ignored.
  list.InsertColumn(80);  // not attached yet: nothing
  EXPECT_EQ(list.ColumnCount(), 0);
  list.AttachReportMode(host.List());
  EXPECT_TRUE(list.ReportMode());
  EXPECT_EQ(list.ColumnCount(), 1);
  // A second attach leaves the single default column from the first attach as it was.
  list.AttachReportMode(host.List(), 40);  // a second attach changes nothing
  EXPECT_EQ(list.ColumnCount(), 1);
}

TEST(ListViewMeasure, MeasuresInsideItsBox) {
  ListHost host;  // GDI+ running
  // One line of text measured in a 300 x 40 box must be wider than 40 and between 12 and 20 px
  // high.
  skin::TextSize one = skin::MeasureText("作者：某人", "宋体", 12, 0, 300, 40);
  EXPECT_GT(one.Width, 40);
  EXPECT_GE(one.Height, 12);
  EXPECT_LT(one.Height, 20);
  // The doubled text in a 40 px wide box must keep within that width and come out taller than a
  // single line.
  skin::TextSize wrapped = skin::MeasureText("作者：某人作者：某人", "宋体", 12, 0, 40, 100);
  EXPECT_LE(wrapped.Width, 40);
  EXPECT_GT(wrapped.Height, one.Height);
}

}  // namespace
