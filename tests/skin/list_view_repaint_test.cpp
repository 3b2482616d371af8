// The skin list on a skinned window, long enough for a scroll bar, through a table of changes
// of its model (rows inserted at the top, on the screen and below it, rows deleted, all of them
// deleted, many set at once, column widths, columns added) and of its scroll place: after each
// the screen shows what a full repaint of the top-level window shows, the scroll bar's thumb
// included, in report and icon mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/widgets/skin_list_view.h"
#include "tests/skin/list_host.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::AddLibraryColumns;
using skin_tests::RefreshAndShow;
using skin_tests::DifferenceFromFullPaint;
using skin_tests::Wheel;
using testing_support::MovePointerTo;
using testing_support::Pump;
using Host = skin_tests::SkinnedListHost;

struct Change {
  const char* name;
  std::function<void()> run;
};

// Each change, then the screen against a full repaint (which also puts right whatever the
// change left wrong, so that each change is judged on its own).
void ExpectEachAsAFullPaint(skin::SkinListView& list, const std::vector<Change>& changes) {
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.run();
    Pump(10);
    EXPECT_EQ(DifferenceFromFullPaint(list), "");
  }
}

void PageToTheEnd(skin::SkinScrollBar& bar) {
  while (bar.ScrollAction(1, skin::ScrollPage)) {
  }
}

// What both modes go through last: every item deleted, items inserted one by one past the
// count that brings the bar, many at once without redraws and one refresh (as a list is filled),
// and one more at the top of the long list.
std::vector<Change> EmptiedAndFilledAgain(skin::SkinListView& list, const std::function<void(int)>& insert,
                                          int oneByOne, int atOnce) {
  return {{"every item deleted", [&list] { list.ClearItems(); }},
          {"items inserted one by one until the bar comes and beyond",
           [=] {
             for (int i = 0; i < oneByOne; ++i) insert(-1);
           }},
          {"many items set at once, then one refresh",
           [=, &list] {
             list.SetRedrawOnInsert(0);
             for (int i = 0; i < atOnce; ++i) insert(-1);
             list.SetRedrawOnInsert(1);
             list.Refresh();
           }},
          {"an item inserted at the top of the long list", [=] { insert(1); }}};
}

// The item under a point in the middle of the rows.
int ItemOnScreen(const skin::SkinListView& list, int x, int y) {
  const int item = list.HitTestItem(x, y);
  EXPECT_GT(item, 0) << "no item at " << x << "," << y;
  return item > 0 ? item : 1;
}

TEST(ListViewRepaint, AReportListShowsWhatAFullRepaintShowsAfterEachChange) {
  Host host(504, 272);
  HWND window = host.List();
  MovePointerTo(GetDesktopWindow(), 1, 1);
  skin::SkinListView list;
  // A header, row lines, a title column, a text column and a clickable one.
  list.AttachReportMode(window, 26, 1, 1, 1, 1, 1, 0, 0, 0x000000FF);
  AddLibraryColumns(list, 320);
  const auto picture = testing_support::EncodeJpeg(20, 20, RGB(0, 160, 0));
  int made = 0;
  auto insert = [&](int position) {
    const std::string n = std::to_string(++made);
    const int row = list.InsertItem(position, made % 3 ? picture : qm::ByteBuffer{}, qm::Text("工具Tool").append(n),
                                    made % 2 ? qm::Text("作者：某人").append(n) : qm::Text());
    EXPECT_GT(row, 0);
  };
  for (int i = 0; i < 30; ++i) insert(-1);
  for (int i = 1; i <= 30; ++i) list.SetCell(i, 3, "下   载");
  list.SelectItem(3);
  RefreshAndShow(list);
  ASSERT_EQ(list.VScrollShown, 1);
  ASSERT_EQ(list.HScrollShown, 0);
  auto& bar = list.VScrollBar;

  ExpectEachAsAFullPaint(
      list,
      {{"a row inserted at the top", [&] { insert(1); }},
       {"a row inserted on the screen", [&] { insert(4); }},
       {"a row appended below the screen", [&] { insert(-1); }},
       {"a cell set", [&] { list.SetCell(2, 2, "文本"); }},
       {"a page down", [&] { bar.ScrollAction(1, skin::ScrollPage); }},
       {"a row inserted at the top, above the screen", [&] { insert(1); }},
       {"a row inserted on the scrolled screen", [&] { insert(ItemOnScreen(list, 100, 150)); }},
       {"a row deleted above the screen", [&] { list.DeleteItem(1); }},
       {"a row deleted on the screen", [&] { list.DeleteItem(ItemOnScreen(list, 100, 150)); }},
       {"paged to the end", [&] { PageToTheEnd(bar); }},
       {"a row appended at the end", [&] { insert(-1); }},
       {"the last row deleted at the end", [&] { list.DeleteItem(list.GetItemCount()); }},
       {"the wheel up", [&] { Wheel(window, false); }},
       {"the title column wider than the list", [&] { list.SetColumnWidth(1, 480); }},
       {"a step of the horizontal bar", [&] { list.HScrollBar.ScrollAction(1, skin::ScrollLineForward); }},
       {"a row inserted with both bars shown", [&] { insert(2); }},
       {"the title column narrow again", [&] { list.SetColumnWidth(1, 300); }},
       {"a column appended", [&] { list.InsertColumn(70, "日期"); }},
       {"a column inserted first", [&] { list.InsertColumn(40, "序号", std::nullopt, 0, std::nullopt, 1); }}});
  ExpectEachAsAFullPaint(list, EmptiedAndFilledAgain(list, insert, 14, 200));
}

TEST(ListViewRepaint, AnIconListShowsWhatAFullRepaintShowsAfterEachChange) {
  Host host(400, 300);
  HWND window = host.List();
  MovePointerTo(GetDesktopWindow(), 1, 1);
  skin::SkinListView list;
  list.AttachIconMode(window);
  const auto png = skin_tests::SolidPng(32, 32, RGB(40, 90, 200));
  int made = 0;
  auto insert = [&](int position) {
    ++made;
    EXPECT_GT(list.InsertItem(position, made % 3 ? png : qm::ByteBuffer{}, "工具" + std::to_string(made)), 0);
  };
  for (int i = 0; i < 30; ++i) insert(-1);
  list.SelectItem(2);
  RefreshAndShow(list);
  ASSERT_EQ(list.VScrollShown, 1);
  auto& bar = list.VScrollBar;

  ExpectEachAsAFullPaint(
      list, {{"a cell inserted first", [&] { insert(1); }},
             {"a cell appended below the screen", [&] { insert(-1); }},
             {"a wheel step down: the top row of cells partly above the top",
              [&] {
                Wheel(window, true);
                const RECT first = list.GetItemRect(list.HitTestItem(40, 10));
                EXPECT_LT(first.top, 0);
              }},
             {"a cell inserted first there", [&] { insert(1); }},
             {"a cell deleted on the screen", [&] { list.DeleteItem(ItemOnScreen(list, 120, 140)); }},
             {"paged to the end", [&] { PageToTheEnd(bar); }},
             {"a cell appended at the end", [&] { insert(-1); }},
             {"the last cell deleted at the end", [&] { list.DeleteItem(list.GetItemCount()); }}});
  ExpectEachAsAFullPaint(list, EmptiedAndFilledAgain(list, insert, 24, 100));
}

}  // namespace
