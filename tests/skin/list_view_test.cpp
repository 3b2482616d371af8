// The report list: rows, cells, user values, selection, refusals and the two callbacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "skin/widgets/skin_list_view.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

using Args = std::vector<std::int32_t>;
std::vector<Args> cellClicks, rightClicks;
std::int32_t QM_SKIN_CALLBACK OnCell(std::int32_t row, std::int32_t column) {
  cellClicks.push_back({row, column});
  return 0;
}
std::int32_t QM_SKIN_CALLBACK OnRight(std::int32_t row) {
  rightClicks.push_back({row});
  return 0;
}

std::vector<std::int32_t> Selected(const skin::SkinListView& list) {
  qm::Array<std::int32_t> rows;
  int n = list.GetSelectedItems(rows);
  EXPECT_EQ(n, static_cast<int>(rows.Count()));
  return rows.Items();
}

// Set up as the library page sets up its list: three columns, the last one clickable.
class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    cellClicks.clear();
    rightClicks.clear();
    list.AttachReportMode(host.List(), 40, 0, 0, 1, 1, 1, 0, 0, 0x000000FF);
    list.InsertColumn(100, "", std::nullopt, 0);
    list.InsertColumn(60, "", std::nullopt, 1);
    list.SetColumnWidth(1, 320);
    list.SetCellClickCallback(OnCell);
    list.SetRightClickCallback(OnRight);
    auto icon = testing_support::EncodeJpeg(32, 32, RGB(0, 160, 0));
    for (int i = 1; i <= 3; ++i) {
      int count = list.InsertItem(std::nullopt, icon, "工具" + std::to_string(i), "作者：某人", 0, std::nullopt, 100 + i);
      EXPECT_EQ(count, i);
      list.SetCell(i, 2, i == 2 ? "时长：5分钟" : "");
      list.SetCell(i, 3, "下   载");
    }
    testing_support::Pump(30);
  }
  POINT CentreOf(int row, int column) {
    RECT r = list.CellRect(row, column);
    EXPECT_FALSE(IsRectEmpty(&r)) << row << "," << column;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  skin_tests::Host host;
  skin::SkinListView list;
};

TEST_F(ListView, ShowsRowsWithTheirSecondTextsAndCells) {
  EXPECT_EQ(list.ColumnCount(), 3);
  EXPECT_EQ(list.ColumnWidth(1), 320);
  EXPECT_EQ(list.ColumnWidth(2), 100);
  EXPECT_EQ(list.ColumnWidth(3), 60);
  EXPECT_EQ(SendMessageA(host.List(), LVM_GETITEMCOUNT, 0, 0), 3);
  char text[256] = {};
  LVITEMA item{};
  item.pszText = text;
  item.cchTextMax = sizeof text;
  item.iSubItem = 0;
  SendMessageA(host.List(), LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_NE(std::string(text).find("工具2"), std::string::npos);
  EXPECT_NE(std::string(text).find("作者：某人"), std::string::npos);
  item.iSubItem = 1;
  SendMessageA(host.List(), LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "时长：5分钟");
  item.iSubItem = 2;
  SendMessageA(host.List(), LVM_GETITEMTEXTA, 2, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "下   载");
}

TEST_F(ListView, KeepsUserValuesPerRow) {
  EXPECT_EQ(list.GetItemData(1), 101);
  EXPECT_EQ(list.GetItemData(3), 103);
  list.InsertItem(1, std::nullopt, "first", std::nullopt, std::nullopt, std::nullopt, 7);
  EXPECT_EQ(list.GetItemData(1), 7);
  EXPECT_EQ(list.GetItemData(2), 101);
  EXPECT_EQ(list.CellText(2, 3), "下   载");  // cells moved with their row
}

TEST_F(ListView, RefusesPositionsOutsideTheList) {
  EXPECT_EQ(list.InsertItem(0), 0);
  EXPECT_EQ(list.InsertItem(5), 0);  // 4 would append
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_FALSE(list.SetCell(0, 2, "x"));
  EXPECT_FALSE(list.SetCell(4, 2, "x"));
  EXPECT_FALSE(list.SetCell(1, 4, "x"));
  EXPECT_FALSE(list.SetCell(1, 0, "x"));
  EXPECT_EQ(list.GetItemData(0), -1);
  EXPECT_EQ(list.GetItemData(4), -1);
  EXPECT_FALSE(list.SelectItem(0));
  EXPECT_FALSE(list.SelectItem(4));
  EXPECT_EQ(list.SetColumnWidth(0, 10), 0);
  EXPECT_EQ(list.SetColumnWidth(4, 10), 0);
  EXPECT_TRUE(Selected(list).empty());
}

TEST_F(ListView, SingleSelectionKeepsOneRow) {
  EXPECT_TRUE(list.SelectItem(1));
  EXPECT_TRUE(list.SelectItem(3));
  EXPECT_EQ(Selected(list), std::vector<std::int32_t>{3});
  EXPECT_TRUE(list.SelectItem(3, false));
  EXPECT_TRUE(Selected(list).empty());
}

TEST_F(ListView, APressOnAClickableCellReportsRowAndColumnAndKeepsTheSelection) {
  list.SelectItem(1);
  POINT p = CentreOf(2, 3);
  skin_tests::LeftClick(host.List(), p.x, p.y);
  ASSERT_EQ(cellClicks.size(), 1u);
  EXPECT_EQ(cellClicks[0], (Args{2, 3}));
  EXPECT_EQ(Selected(list), std::vector<std::int32_t>{1});
  EXPECT_TRUE(rightClicks.empty());
}

TEST_F(ListView, APressElsewhereOnARowSelectsItWithoutACellReport) {
  for (int column : {1, 2}) {
    POINT p = CentreOf(3, column);
    skin_tests::LeftClick(host.List(), p.x, p.y);
    EXPECT_EQ(Selected(list), std::vector<std::int32_t>{3}) << column;
  }
  EXPECT_TRUE(cellClicks.empty());
}

TEST_F(ListView, RightReleaseOverARowReportsItAndKeepsTheSelection) {
  list.SelectItem(2);
  POINT p = CentreOf(3, 1);
  skin_tests::Press(host.List(), WM_RBUTTONDOWN, WM_RBUTTONUP, p.x, p.y);
  ASSERT_EQ(rightClicks.size(), 1u);
  EXPECT_EQ(rightClicks[0], Args{3});
  EXPECT_EQ(Selected(list), std::vector<std::int32_t>{2});
  EXPECT_TRUE(cellClicks.empty());
}

TEST_F(ListView, PressesBelowTheRowsReportNothing) {
  list.SelectItem(1);
  skin_tests::LeftClick(host.List(), 50, 250);
  skin_tests::Press(host.List(), WM_RBUTTONDOWN, WM_RBUTTONUP, 50, 250);
  EXPECT_TRUE(cellClicks.empty());
  EXPECT_TRUE(rightClicks.empty());
  EXPECT_EQ(Selected(list), std::vector<std::int32_t>{1});
}

TEST_F(ListView, ClearingRemovesEveryRowAndTheSelection) {
  list.SelectItem(2);
  list.ClearItems();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(SendMessageA(host.List(), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(list.InsertItem(std::nullopt, std::nullopt, "again"), 1);
  EXPECT_EQ(list.ColumnCount(), 3);
}

TEST_F(ListView, SettingTheFirstColumnChangesOnlyWhatIsGiven) {
  EXPECT_TRUE(list.SetCell(1, std::nullopt, "新名称"));
  EXPECT_EQ(list.CellText(1, 1), "新名称    作者：某人");
  EXPECT_TRUE(list.SetCell(1, 1, std::nullopt, std::nullopt, "作者：别人"));
  EXPECT_EQ(list.CellText(1, 1), "新名称    作者：别人");
}

TEST(ListViewAttach, AttachesOnceWithItsDefaultColumn) {
  skin_tests::Host host;
  skin::SkinListView list;
  list.InsertColumn(80);  // not attached yet: nothing
  EXPECT_EQ(list.ColumnCount(), 0);
  list.AttachReportMode(host.List());
  EXPECT_TRUE(list.ReportMode());
  EXPECT_EQ(list.ColumnCount(), 1);
  list.AttachReportMode(host.List(), 40);  // a second attach changes nothing
  EXPECT_EQ(list.ColumnCount(), 1);
}

}  // namespace
