// The navigation bar and the tab strip: items, hit areas and the callbacks they fire.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "skin/frame/skin_nav_bar.h"
#include "skin/widgets/skin_tab_strip.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

using Calls = std::vector<std::vector<std::int32_t>>;
// Argument lists of every select or click report, shared by both fixtures and cleared in their
// setup.
Calls calls;
std::int32_t QM_SKIN_CALLBACK Record(std::int32_t index) {
  calls.push_back({index});
  return 7;  // ignored by the caller
}

// A square JPEG of one solid colour, `size` pixels a side.
qm::ByteBuffer Picture(int size, COLORREF colour) { return testing_support::EncodeJpeg(size, size, colour); }

// Integer midpoint, so the click lands inside the item even for odd sizes.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class NavBar : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // Items are 65 by 65, as the spacing test confirms.
    bar.Attach(host.Box(), 65, 65, 0xFFFFFF);
    bar.AddItem(Picture(48, RGB(200, 0, 0)), "主页");
    bar.AddItem(Picture(48, RGB(0, 200, 0)), "资源列表");
    // The third icon is 32 pixels, smaller than the others, and the paint test samples it.
    bar.AddItem(Picture(32, RGB(0, 0, 200)), "POST工具");
    bar.SetSelectCallback(Record);
  }
  skin_tests::Host host;
  skin::SkinNavBar bar;
};

TEST_F(NavBar, ReleaseOnTheItemPressedSelectsItAndReportsItsIndex) {
  // Items are numbered from 1, and the report carries that number.
  for (int item = 1; item <= 3; ++item) {
    POINT c = Centre(bar.ItemRect(item));
    skin_tests::LeftClick(host.Box(), c.x, c.y);
    ASSERT_EQ(calls.size(), 1u) << item;
    EXPECT_EQ(calls[0], std::vector<std::int32_t>{item});
    EXPECT_EQ(bar.SelectedItem(), item);
    calls.clear();
  }
}

TEST_F(NavBar, NoReportOutsideItemsAndAReleaseOverAnotherItemClicksThatItem) {
  RECT third = bar.ItemRect(3);
  // Five pixels past the last item's right edge: a press and release there reports nothing and
  // selects nothing.
  skin_tests::LeftClick(host.Box(), third.right + 5, 10);  // past the last item
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(bar.SelectedItem(), 0);
  POINT one = Centre(bar.ItemRect(1)), two = Centre(bar.ItemRect(2));
  // Pressing on item 1 and releasing on item 2 reports and selects item 2, the item under the
  // release.
  SendMessageA(host.Box(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(one.x, one.y));
  SendMessageA(host.Box(), WM_LBUTTONUP, 0, MAKELPARAM(two.x, two.y));
  EXPECT_EQ(calls, Calls{{2}});
  EXPECT_EQ(bar.SelectedItem(), 2);
}

TEST_F(NavBar, WithoutCallbackAClickStillSelects) {
  // A null callback removes the report but not the selection.
  bar.SetSelectCallback(nullptr);
  POINT c = Centre(bar.ItemRect(2));
  skin_tests::LeftClick(host.Box(), c.x, c.y);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(bar.SelectedItem(), 2);
}

TEST_F(NavBar, ItemsSitSideBySideAtTheGivenSizeFivePixelsApart) {
  for (int item = 1; item <= 3; ++item) {
    RECT r = bar.ItemRect(item);
    EXPECT_EQ(r.right - r.left, 65);
    EXPECT_EQ(r.bottom - r.top, 65);
    // Each step is 65 wide plus a 5-pixel gap, so item 3 starts at 140.
    EXPECT_EQ(r.left, (item - 1) * 70);
  }
  // A number past the last item gives an empty rectangle.
  RECT none = bar.ItemRect(4);
  EXPECT_TRUE(IsRectEmpty(&none));
}

TEST_F(NavBar, PaintsTheItemsIconInItsCell) {
  // The invalidation and pump let the paint finish before the pixel is read.
  RedrawWindow(host.Box(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  testing_support::Pump(30);
  RECT r = bar.ItemRect(3);
  // A point 16 pixels below the top padding of 4, inside the blue 32-pixel icon: high blue, low
  // red.
  COLORREF icon = testing_support::PixelOf(host.Box(), (r.left + r.right) / 2, r.top + 4 + 16);
  EXPECT_GT(GetBValue(icon), 150);
  EXPECT_LT(GetRValue(icon), 60);
}

class TabStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // The tabs are 120 wide; the last argument 1 is the mode that the no-selection test sets to 0.
    strip.Attach(host.Box(), 120, 1, 1, 1);
    for (const char* text : {"封包测试器", "编码转换器", "正则调试器", "脚本调试器"})
      strip.AddItem(text, Picture(32, RGB(0, 128, 255)), 0);
    strip.SetClickCallback(Record);
  }
  skin_tests::Host host;
  skin::SkinTabStrip strip;
};

TEST_F(TabStrip, FirstTabStartsSelectedAndAPressSelectsAndReports) {
  EXPECT_EQ(strip.SelectedItem(), 1);
  POINT c = Centre(strip.ItemRect(2));
  // The tab pressed is the one under the pointer's last move.
  SendMessageA(host.Box(), WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
  SendMessageA(host.Box(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::vector<std::int32_t>{2});
  EXPECT_EQ(strip.SelectedItem(), 2);
}

TEST_F(TabStrip, APressOnNoTabReportsZeroAndKeepsTheSelection) {
  RECT last = strip.ItemRect(4);
  // The hover is moved off every tab first, because the press acts on the tab under the last move.
  SendMessageA(host.Box(), WM_MOUSEMOVE, 0, MAKELPARAM(last.right + 10, 10));
  SendMessageA(host.Box(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(last.right + 10, 10));
  ASSERT_EQ(calls.size(), 1u);
  // Unlike the navigation bar, a press on no tab still reports, with 0, and keeps tab 1 selected.
  EXPECT_EQ(calls[0], std::vector<std::int32_t>{0});
  EXPECT_EQ(strip.SelectedItem(), 1);
}

TEST_F(TabStrip, TabsFollowMarginWidthAndSpacing) {
  for (int tab = 1; tab <= 4; ++tab) {
    RECT r = strip.ItemRect(tab);
    // Tab 3, for example, starts at 2 + 2 × 123 = 248.
    EXPECT_EQ(r.left, 2 + (tab - 1) * 123);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.bottom, 72 - 3);  // the host's client height less 3
  }
}

TEST(TabStripDefaults, AttachWithNothingGivenUsesTheDefaults) {
  skin_tests::Host host;
  skin::SkinTabStrip strip;
  strip.Attach(host.Box());
  strip.AddItem("a");
  strip.AddItem("b");
  RECT second = strip.ItemRect(2);
  // The defaults are 60-wide tabs spaced 3 apart after a 2-pixel margin, so the second starts at
  // 65.
  EXPECT_EQ(second.left, 2 + 60 + 3);
  EXPECT_EQ(second.right - second.left, 60);
  EXPECT_EQ(strip.SelectedItem(), 1);
}

TEST(TabStripDefaults, WithoutSelectionModeNoTabIsSelected) {
  skin_tests::Host host;
  skin::SkinTabStrip strip;
  strip.Attach(host.Box(), 60, 1, 3, 0);
  strip.AddItem("a");
  calls.clear();
  strip.SetClickCallback(Record);
  POINT c = Centre(strip.ItemRect(1));
  SendMessageA(host.Box(), WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
  SendMessageA(host.Box(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  // With mode 0 the press still reports tab 1 but selects nothing.
  EXPECT_EQ(strip.SelectedItem(), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::vector<std::int32_t>{1});
}

}  // namespace
