// The main window as the start opens it: its units, its set-up, page switching through the
// navigation bar and the tab strip, the close guard and the choice of list loader.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "app/resources.h"
#include "assets/resource_ids.h"
#include "forms/services.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using app_tests::MainWindowTest;
namespace units = app::units;

// Each row gives the name of a unit, the container it sits in, that container's page and its
// bounds. The page is zero-based, as `Pages::SetCurrent` takes it. The bounds are relative to the
// parent window, as `Unit::Bounds` returns them.
struct Placed {
  const char* name;
  const char* container;  // nullptr: the form
  int page;
  int x, y, width, height;  // height -1: not checked (a drop-down list sizes itself)
  const char* caption;      // nullptr: not checked
};

// The layout the test expects, one row per unit. `ShowPageOf` looks up a row's container by name
// in this same table, so every container named here needs a row of its own for its outer pages to
// be reached.
const Placed kUnits[] = {
    {"图片框_导航栏", nullptr, 0, 8, 32, 208, 72, nullptr},
    {"选择夹_导航切换", nullptr, 0, 8, 104, 744, 320, nullptr},
    {"图片框1", nullptr, 0, 224, 32, 520, 67, nullptr},
    {"标签_状态栏", nullptr, 0, 8, 424, 736, 16, nullptr},  // the start's loading writes it
    {"超文本浏览框1", "选择夹_导航切换", 0, 0, 0, 736, 312, nullptr},
    {"按钮_资源同步", "选择夹_导航切换", 1, 0, 8, 104, 24, "资源同步"},
    {"按钮_资源分享", "选择夹_导航切换", 1, 120, 8, 104, 24, "资源分享"},
    {"编辑框1", "选择夹_导航切换", 1, 232, 8, 392, 24, "@工具名称或工具作者,不带@代表搜索教程"},
    {"按钮_搜索", "选择夹_导航切换", 1, 632, 8, 104, 24, "资源搜索"},
    {"TreeCtrl", "选择夹_导航切换", 1, 0, 40, 224, 272, nullptr},
    {"列表框_资源列表", "选择夹_导航切换", 1, 232, 40, 504, 272, nullptr},
    {"图片框2", "选择夹_导航切换", 2, 0, 8, 488, 40, nullptr},
    {"选择夹1", "选择夹_导航切换", 2, 0, 48, 736, 264, nullptr},
    {"透明标签1", "选择夹1", 0, 8, 8, 72, 24, "提交地址  ："},
    {"编辑框_提交地址", "选择夹1", 0, 80, 8, 280, 24, ""},
    {"透明标签2", "选择夹1", 0, 368, 8, 72, 24, "提交类型  ："},
    {"组合框1", "选择夹1", 0, 440, 8, 80, -1, nullptr},
    {"选择框1", "选择夹1", 0, 528, 8, 88, 24, "禁止重定向"},
    {"按钮1", "选择夹1", 0, 624, 8, 104, 24, "封包测试"},
    {"透明标签3", "选择夹1", 0, 8, 40, 72, 24, "提交数据  ："},
    {"编辑框_提交数据", "选择夹1", 0, 80, 40, 280, 104, ""},
    {"透明标签5", "选择夹1", 0, 368, 40, 72, 24, "返回数据  ："},
    {"编辑框_返回数据", "选择夹1", 0, 440, 40, 288, 104, ""},
    {"透明标签4", "选择夹1", 0, 8, 152, 72, 24, "提交协议头："},
    {"编辑框_提交协议头", "选择夹1", 0, 80, 152, 280, 112, ""},
    {"透明标签6", "选择夹1", 0, 368, 152, 72, 24, "返回Cookie："},
    {"编辑框_返回Cookies", "选择夹1", 0, 440, 152, 288, 112, ""},
    {"编辑框_编码前", "选择夹1", 1, 8, 8, 720, 120, ""},
    {"Combo_1", "选择夹1", 1, 8, 130, 120, -1, nullptr},
    {"Combo_2", "选择夹1", 1, 136, 130, 120, -1, nullptr},
    {"Combo_3", "选择夹1", 1, 264, 130, 120, -1, nullptr},
    {"按钮2", "选择夹1", 1, 392, 130, 104, 20, "复制"},
    {"按钮3", "选择夹1", 1, 504, 130, 104, 20, "交换"},
    {"按钮4", "选择夹1", 1, 616, 130, 104, 20, "清空"},
    {"编辑框_编码前1", "选择夹1", 1, 8, 152, 720, 112, ""},
    {"按钮5", "选择夹1", 2, 8, 8, 104, 24, "打开测试文本"},
    {"按钮6", "选择夹1", 2, 120, 8, 104, 24, "取匹配文本"},
    {"正则_大小写", "选择夹1", 2, 232, 13, 128, 14, "不区分大小写"},
    {"正则_全局", "选择夹1", 2, 367, 13, 97, 14, "全局匹配"},
    {"正则_树型框", "选择夹1", 2, 8, 40, 216, 224, nullptr},
    {"透明标签7", "选择夹1", 2, 232, 40, 120, 16, "正则表达式:"},
    {"正则_表达式", "选择夹1", 2, 232, 64, 496, 64, ""},
    {"正则_选择夹", "选择夹1", 2, 232, 128, 496, 136, nullptr},
    {"正则_提示", "正则_选择夹", 0, 6, 25, 490, 111,
     "当前测试工具采用的正则库为：VBScript.RegExp，测试结果和其他正则库或许稍有不同。"},
    {"正则_测试文本", "正则_选择夹", 1, 6, 25, 490, 111, ""},
    {"正则_结果", "正则_选择夹", 2, 6, 25, 490, 111, nullptr},
    {"透明标签8", "选择夹1", 3, 8, 3, 96, 32, "脚本文件地址："},
    {"编辑框_文件地址", "选择夹1", 3, 96, 8, 536, 24, ""},
    {"按钮_读脚本", "选择夹1", 3, 640, 7, 88, 25, "读取脚本"},
    {"编辑框_JS内容", "选择夹1", 3, 8, 40, 720, 152, ""},
    {"按钮_JS清晰化", "选择夹1", 3, 8, 200, 88, 25, "JS清晰化"},
    {"透明标签10", "选择夹1", 3, 104, 199, 144, 24, "欲执行函数名："},
    {"编辑框_函数名", "选择夹1", 3, 192, 200, 128, 24, ""},
    {"透明标签11", "选择夹1", 3, 328, 199, 144, 24, "参数列表(最多5个)："},
    {"编辑框_参数列表", "选择夹1", 3, 440, 200, 192, 24, "以逗号分割参数"},
    {"按钮_JS清晰化1", "选择夹1", 3, 640, 200, 88, 25, "执行函数"},
    {"编辑框_执行结果", "选择夹1", 3, 8, 232, 720, 24, ""},
};

class MainWindow : public MainWindowTest {
 protected:
  // Makes every page on the way from the form to `unit` current.
  void ShowPageOf(const Placed& unit) {
    // A unit placed directly on the form has no page to select, so the recursion ends here.
    if (!unit.container) return;
    // Shows the container's own pages first, outermost first. For "正则_提示" this sets "选择夹_导航切换" to
    // page 2, then "选择夹1" to page 2, then "正则_选择夹" to page 0. If the container has no row in the
    // table, only its own page is set.
    for (const Placed& u : kUnits)
      if (std::strcmp(u.name, unit.container) == 0) ShowPageOf(u);
    // Every name used as a container must be a `forms::Pages` unit.
    Form().Get<forms::Pages>(unit.container).SetCurrent(unit.page);
  }
  // Returns the centre of a navigation item's rectangle, in the coordinates `ItemRect` gives.
  // These are the coordinates `LeftClick` is sent in on the bar's box. Integer division rounds
  // down, so 10..31 gives 20.
  POINT NavItemCentre(int item) {
    RECT r = app::MainNavBar->ItemRect(item);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// The form's window keeps the form's place and size, and the skin leaves it with no system-drawn
// caption or border.
TEST_F(MainWindow, TheWindowHasTheFormSizeAndNoSystemFrame) {
  HWND window = Form().Window();
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  EXPECT_STREQ(caption, "QuillmarV1.5");
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 755);
  EXPECT_EQ(outer.bottom - outer.top, 450);
  // All of it is client area: the skin draws the caption there.
  EXPECT_EQ(client.right, 755);
  EXPECT_EQ(client.bottom, 450);
  // The client origin equals the window's top-left corner, so there is no non-client edge on the
  // left or top either.
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  EXPECT_EQ(origin.x, outer.left);
  EXPECT_EQ(origin.y, outer.top);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  // The minimize and maximize box styles are kept even without a caption.
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}

// The window painted before it was skinned: its first full frame must still reach the screen,
// caption band, buttons and border included.
TEST_F(MainWindow, ItsSkinnedFrameIsOnScreenAfterTheStart) {
  // The skin table is indexed from 1, and the main window takes the first record.
  HWND window = Form().Window();
  auto& record = skin::SkinWindowTable[1];
  ASSERT_EQ(record.Window, window);
  // `FrameDc` holds the rendered frame image. Waiting up to 3000 ms for it lets the first full
  // frame be composed before pixels are compared.
  ASSERT_TRUE(testing_support::PumpUntil([&] { return record.FrameDc != nullptr; }, 3000));
  testing_support::Pump(100);
  // The samples fall in the caption band, near the caption buttons at the right end, on the left
  // border and on the bottom border of the 755×450 window.
  const POINT points[] = {{200, 12}, {400, 5}, {755 - 20, 9}, {755 - 60, 9}, {2, 200}, {400, 447}};
  for (POINT p : points) {
    std::uint32_t argb = testing_support::DcPixel(record.FrameDc, p.x, p.y);
    // `DcPixel` returns 0xAARRGGBB, and `RGB` repacks it into a `COLORREF` so it can be compared
    // with a screen pixel.
    COLORREF image = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    EXPECT_TRUE(testing_support::NearColour(testing_support::PixelOf(window, p.x, p.y), image, 2))
        << p.x << "," << p.y;
  }
}

// Checks each row of the table: its parent window, its bounds, its caption, and that it is visible
// once the pages leading to it are current.
TEST_F(MainWindow, UnitsSitAtTheirGeometryOnTheirPages) {
  for (const Placed& u : kUnits) {
    SCOPED_TRACE(u.name);
    forms::Unit* unit = Form().Find(u.name);
    ASSERT_NE(unit, nullptr);
    // A nested unit's parent is the container's window; a top-level unit's parent is the form's
    // own window.
    HWND parent = u.container ? UnitWindow(u.container) : Form().Window();
    EXPECT_EQ(GetParent(unit->Window()), parent);
    RECT r = unit->Bounds();
    EXPECT_EQ(r.left, u.x);
    EXPECT_EQ(r.top, u.y);
    EXPECT_EQ(r.right - r.left, u.width);
    if (u.height >= 0) {
      EXPECT_EQ(r.bottom - r.top, u.height);
    }
    if (u.caption) {
      EXPECT_EQ(unit->GetText(), u.caption);
    }
    ShowPageOf(u);
    EXPECT_TRUE(IsShown(u.name));
  }
}

// `SelectNavPage` and `SelectToolPage` count from 1. The last case selects tool page 4 and then
// shows navigation page 1: the tool units stay hidden because their ancestor page is hidden, and
// `IsShown` checks every container.
TEST_F(MainWindow, PagesShowOnlyTheirOwnUnits) {
  struct Case {
    int navPage, toolPage;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {1, 1, units::HomeViewer, units::ResourceList},
      {2, 1, units::ResourceList, units::HomeViewer},
      {3, 1, units::RequestUrl, units::EncodeInput},
      {3, 2, units::EncodeInput, units::RequestUrl},
      {3, 3, units::RegexTree, units::ScriptText},
      {3, 4, units::ScriptText, units::RegexTree},
      {1, 4, units::HomeViewer, units::ScriptText},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " / " + c.hidden);
    app::SelectNavPage(c.navPage);
    app::SelectToolPage(c.toolPage);
    EXPECT_TRUE(IsShown(c.shown));
    EXPECT_FALSE(IsShown(c.hidden));
  }
}

// Items are counted from 1 and pages from 0, so clicking item n makes page n-1 current. The order
// 3, 2, 1, 3 returns to the tool page after leaving it, and checks that its tab box shows again.
TEST_F(MainWindow, ChoosingNavigationItemsSwitchesTheMainPages) {
  auto& pages = Form().Get<forms::Pages>(units::NavPages);
  EXPECT_EQ(pages.Current(), 0);
  struct Case {
    int item;
    const char* shown;
  } cases[] = {{3, units::ToolPages}, {2, units::ResourceList}, {1, units::HomeViewer}, {3, units::ToolTabBox}};
  for (auto& c : cases) {
    POINT p = NavItemCentre(c.item);
    app_tests::LeftClick(UnitWindow(units::NavBarBox), p.x, p.y);
    EXPECT_EQ(pages.Current(), c.item - 1) << c.item;
    EXPECT_TRUE(IsShown(c.shown)) << c.item;
    EXPECT_EQ(app::MainNavBar->SelectedItem(), c.item);
  }
}

// Item 3 is clicked first so the tool pages and their tab box are visible; the strip starts on tab
// 1.
TEST_F(MainWindow, ChoosingToolTabsSwitchesTheToolPages) {
  POINT nav = NavItemCentre(3);
  app_tests::LeftClick(UnitWindow(units::NavBarBox), nav.x, nav.y);
  auto& tools = Form().Get<forms::Pages>(units::ToolPages);
  EXPECT_EQ(tools.Current(), 0);
  EXPECT_EQ(app::ToolTabStrip->SelectedItem(), 1);
  // Four tabs of 120, 3 apart, 2 in from the box's left and top, 3 short of its bottom.
  RECT box{};
  GetClientRect(UnitWindow(units::ToolTabBox), &box);
  for (int tab = 1; tab <= 4; ++tab) {
    RECT r = app::ToolTabStrip->ItemRect(tab);
    // With a 3 px gap each tab starts 123 px after the one before it. Tab 4 starts at 2 + 3 × 123
    // = 371 and ends at 491.
    EXPECT_EQ(r.left, 2 + (tab - 1) * 123) << tab;
    EXPECT_EQ(r.right - r.left, 120) << tab;
    EXPECT_EQ(r.top, 2) << tab;
    EXPECT_EQ(r.bottom, box.bottom - 3) << tab;
  }
  // Drawn: the selected first tab is highlighted where the second is plain.
  HWND strip = UnitWindow(units::ToolTabBox);
  // `RDW_UPDATENOW` paints the strip synchronously, so the pixels read next are the new drawing.
  RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT one = app::ToolTabStrip->ItemRect(1), two = app::ToolTabStrip->ItemRect(2);
  // Samples each tab 8 px in from its right edge and 5 px below its top, where the selected tab's
  // highlight differs from a plain tab.
  EXPECT_NE(testing_support::PixelOf(strip, one.right - 8, one.top + 5),
            testing_support::PixelOf(strip, two.right - 8, two.top + 5));
  struct Case {
    int tab;
    const char* shown;
  } cases[] = {{2, units::EncodeInput}, {4, units::ScriptText}, {3, units::RegexPattern}, {1, units::RequestUrl}};
  for (auto& c : cases) {
    RECT r = app::ToolTabStrip->ItemRect(c.tab);
    app_tests::LeftClick(UnitWindow(units::ToolTabBox), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(tools.Current(), c.tab - 1) << c.tab;
    EXPECT_TRUE(IsShown(c.shown)) << c.tab;
  }
  // A press beside the tabs changes nothing.
  RECT last = app::ToolTabStrip->ItemRect(4);
  // The press lands 3 px right of tab 4's right edge, where no tab lies.
  app_tests::LeftClick(UnitWindow(units::ToolTabBox), last.right + 3, 20);
  EXPECT_EQ(tools.Current(), 0);
}

// Checks the global skin settings and the main window's skin record as the set-up leaves them. It
// also checks that the skinned helpers are bound to the right unit windows.
TEST_F(MainWindow, SetUpConfiguresTheSkinObjects) {
  EXPECT_EQ(skin::ThemeColour, 0x0051AE51u);
  EXPECT_EQ(skin::SkinBackgroundMode, 3);
  EXPECT_FALSE(skin::SkinBackgroundPicture.empty());
  EXPECT_EQ(skin::SkinControlsEnabled, 1);
  EXPECT_EQ(skin::VeilAlpha, 160);
  EXPECT_EQ(skin::TransparentControls, 0);

  int id = skin::FindSkinWindow(Form().Window());
  ASSERT_EQ(id, 1);
  auto& record = skin::SkinWindowTable[1];
  EXPECT_EQ(record.CaptionHeight, 30);
  EXPECT_EQ(record.Resizable, 0);
  EXPECT_EQ(record.CaptionGloss, 1);
  EXPECT_EQ(record.TitleFontSize, 14);
  EXPECT_EQ(record.TitleColour, 0u);
  EXPECT_EQ(record.TitleGlow, 0);
  // The panel list is 1-based and holds the three page containers, in the order listed.
  ASSERT_EQ(record.Panels.Count(), 3u);
  EXPECT_EQ(record.Panels[1].Window, UnitWindow(units::NavPages));
  EXPECT_EQ(record.Panels[2].Window, UnitWindow(units::ToolPages));
  EXPECT_EQ(record.Panels[3].Window, UnitWindow(units::RegexPages));
  EXPECT_EQ(record.Panels[3].Painted, 0);

  EXPECT_EQ(app::MainNavBar->Window(), UnitWindow(units::NavBarBox));
  EXPECT_EQ(app::MainNavBar->ItemCount(), 3);
  EXPECT_EQ(app::ToolTabStrip->Window(), UnitWindow(units::ToolTabBox));
  EXPECT_EQ(app::ToolTabStrip->ItemCount(), 4);
  EXPECT_EQ(app::ResourceListView->Window(), UnitWindow(units::ResourceList));
  EXPECT_EQ(app::ResourceListView->ColumnCount(), 3);
  EXPECT_EQ(app::ResourceListView->ColumnWidth(1), 320);
  EXPECT_EQ(app::ResourceListView->ColumnWidth(2), 100);
  EXPECT_EQ(app::ResourceListView->ColumnWidth(3), 60);
}

// Rows drawn over the resource page must leave the skinned ground visible around them.
TEST_F(MainWindow, TheResourceListDrawsItsRowsOverTheSkinnedPage) {
  // Navigation page 2 shows the resource list, and the pump lets it paint before rows are added.
  app::SelectNavPage(2);
  testing_support::Pump(30);
  HWND window = UnitWindow(units::ResourceList);
  auto& list = *app::ResourceListView;
  for (int i = 1; i <= 3; ++i) {
    // `InsertItem` returns the new row's index; `SetCell` then fills column 3 of that row.
    int row = list.InsertItem(std::nullopt, app::ResourceBytes(QM_PIC_ROW_TOOL), "工具", "作者：某人", 0);
    list.SetCell(row, 3, "下   载");
  }
  testing_support::Pump(30);
  // Under the rows the list shows the skinned ground beneath it.
  RECT spot{250, 250, 251, 251};
  // The snapshot is a memory DC that the caller releases with `ReleaseMemoryDc` once its pixel is
  // read.
  HDC snapshot = skin::SnapshotBackground(window, spot);
  ASSERT_NE(snapshot, nullptr);
  std::uint32_t p = testing_support::DcPixel(snapshot, 0, 0);
  skin::ReleaseMemoryDc(snapshot);
  COLORREF page = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  COLORREF ground = testing_support::PixelOf(window, 250, 250);
  EXPECT_TRUE(testing_support::NearColour(ground, page, 3)) << std::hex << ground << " " << page;
  // The list must not paint the plain system window colour over the ground.
  EXPECT_NE(ground, GetSysColor(COLOR_WINDOW));
  // The row's picture sits 3 px in and 4 px below the row's top.
  RECT row = list.GetItemRect(2);
  // This point lies inside the row picture, so it must differ clearly (tolerance 30) from the page
  // ground.
  EXPECT_FALSE(testing_support::NearColour(testing_support::PixelOf(window, row.left + 19, row.top + 20), page, 30));
  // More rows bring the vertical bar, inside the list's client area.
  for (int i = 4; i <= 9; ++i) list.InsertItem(std::nullopt, std::nullopt, "工具");
  testing_support::Pump(30);
  ASSERT_EQ(list.VScrollShown, 1);
  RECT client{};
  GetClientRect(window, &client);
  // The bar's right edge lies one pixel inside the client area.
  EXPECT_EQ(list.VScrollBar.GetRects().Bar.right, client.right - 1);
  // A pixel 9 px in from the right, inside the bar, must not show the ground, which shows that the
  // bar is painted.
  EXPECT_FALSE(testing_support::NearColour(testing_support::PixelOf(window, client.right - 9, 100), ground, 3));
}

// Checks each command box's item texts, in order.
TEST_F(MainWindow, CommandBoxesHoldTheirItemsWithTheFirstCurrent) {
  struct Case {
    const char* unit;
    std::vector<std::string> items;
  } cases[] = {
      {units::UrlCommands, {"URL编码转换", "URL编码(GBK)", "URL解码(GBK)", "URL编码(UTF-8)", "URL解码(UTF-8)"}},
      {units::CharsetCommands,
       {"字符编码转换", "Ansi->Unicode", "Unicode->Ansi", "gb2312->utf-8", "utf-8->gb2312", "Base64编码",
        "Base64解码"}},
      {units::OneClickCommands, {"一键编码", "一键解码"}},
      {units::RequestMethod, {"GET", "POST"}},
  };
  for (auto& c : cases) {
    auto& combo = Form().Get<forms::ComboBox>(c.unit);
    ASSERT_EQ(combo.Count(), static_cast<int>(c.items.size())) << c.unit;
    for (int i = 0; i < combo.Count(); ++i) EXPECT_EQ(combo.ItemText(i), c.items[static_cast<size_t>(i)]);
    // `c.unit` and `units::RequestMethod` are compared by address. This works because the case
    // holds that same constant. The request method's current item is not checked.
    if (c.unit != units::RequestMethod) {
      EXPECT_EQ(combo.Current(), 0) << c.unit;
    }
  }
}

// While `ListsBusy` is set, `WM_CLOSE` only shows a warning; once it is cleared, the same message
// destroys the window and clears `MainForm`.
TEST_F(MainWindow, CloseIsRefusedWhileTheListsLoad) {
  // The answerer records and answers each message box, so the refusal does not block the test.
  testing_support::MessageBoxAnswerer answerer;
  app::ListsBusy = 1;
  SendMessageA(Form().Window(), WM_CLOSE, 0, 0);
  ASSERT_EQ(answerer.Texts(), std::vector<std::string>{"正在读取资源列表，请勿关闭！"});
  EXPECT_TRUE(IsWindow(Form().Window()));
  EXPECT_EQ(app::MainForm(), &Form());

  app::ListsBusy = 0;
  HWND window = Form().Window();
  SendMessageA(window, WM_CLOSE, 0, 0);
  testing_support::Pump(20);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(app::MainForm(), nullptr);
  // The second close shows no box.
  EXPECT_EQ(answerer.Texts().size(), 1u);
}

// With the date folder present, the start leaves the current directory inside that folder.
TEST_F(MainWindow, AStartWithTheDateFolderLoadsTheCacheAndWorksInThatFolder) {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(lstrcmpiA(current, date_->Path().c_str()), 0) << current;
  // Again, as the last step of the set-up does it.
  testing_support::MessageBoxAnswerer answerer;  // a failed download may report
  // The working folder is reset to the program folder first, so that the step itself is seen
  // moving into the date folder.
  SetCurrentDirectoryA(forms::ProgramFolder().c_str());
  EXPECT_EQ(app::MainWindow::StartListLoading(), app::MainWindow::ListLoad::Cache);
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(lstrcmpiA(current, date_->Path().c_str()), 0) << current;
  // Waits up to 20 s for loading to finish, so no loader is still running when the fixture tears
  // down.
  EXPECT_TRUE(testing_support::PumpUntil([] { return app::ListsBusy == 0; }, 20000));
}

// Makes the fixture remove the date folder before the window opens.
class MainWindowWithoutDateFolder : public MainWindowTest {
 protected:
  bool StartsWithDateFolder() const override { return false; }
};

// The start creates the folder but leaves the current directory at the program folder.
TEST_F(MainWindowWithoutDateFolder, AStartWithoutItCreatesTheFolderAndDownloads) {
  EXPECT_TRUE(date_->Exists());
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(lstrcmpiA(current, forms::ProgramFolder().c_str()), 0) << current;
  // With the folder gone again the same step downloads again.
  testing_support::MessageBoxAnswerer answerer;  // a failed download may report
  // Removes the folder again so that `StartListLoading` takes its download path, which recreates
  // it.
  RemoveDirectoryA(date_->Path().c_str());
  EXPECT_EQ(app::MainWindow::StartListLoading(), app::MainWindow::ListLoad::Download);
  EXPECT_TRUE(date_->Exists());
  EXPECT_TRUE(testing_support::PumpUntil([] { return app::ListsBusy == 0; }, 20000));
}

}  // namespace

namespace {

// The frame skin over the main window: its caption buttons by its style, their tips, its
// procedure; and what a user does on its pages still reaches the handlers.
TEST_F(MainWindow, TheWindowIsSkinnedAndItsControlsStillReachTheirHandlers) {
  HWND window = Form().Window();
  ASSERT_EQ(skin::FindSkinWindow(window), 1);
  auto& record = skin::SkinWindowTable[1];
  // The buttons are 1-based, in the order minimize, maximize, close.
  ASSERT_EQ(record.CaptionButtons.Count(), 3u);  // minimize, maximize, close
  EXPECT_EQ(record.CaptionButtons[1].Kind, skin::CaptionMinimize);
  EXPECT_EQ(record.CaptionButtons[2].Kind, skin::CaptionMaximize);
  EXPECT_EQ(record.CaptionButtons[3].Kind, skin::CaptionClose);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(record.CaptionStripWidth, 95);
  // The 95 px button strip ends at the client's right edge: its X is client.right - 94.
  EXPECT_EQ(record.CaptionStripX, client.right - 95 + 1);
  // The tooltip holds one tool per caption button.
  EXPECT_EQ(SendMessageA(record.Tooltip.GetWindow(), TTM_GETTOOLCOUNT, 0, 0), 3);
  // The window's properties hold its skin table index, 1, and the procedure the skin replaced.
  EXPECT_EQ(GetPropA(window, "Hw_lbID"), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(GetPropA(window, "Hw_hProc"), reinterpret_cast<HANDLE>(record.PreviousProc));

  // A click on "封包测试" sends the request: here to a port nobody listens on.
  auto& response = Form().Get<forms::EditBox>(units::ResponseBody);
  Form().Get<forms::EditBox>(units::RequestUrl).SetText("http://127.0.0.1:9/");
  response.SetText("(before)");
  // Clicks 20 px right and 12 px down, inside the send button. Any reply or error text replacing
  // "(before)" proves that the handler ran.
  app_tests::LeftClick(UnitWindow(units::SendButton), 20, 12);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return response.GetText() != "(before)"; }, 20000));

  // A choice in a combo box: its notification reaches the conversion.
  Form().Get<forms::EditBox>(units::EncodeInput).SetText("a b");
  auto& output = Form().Get<forms::EditBox>(units::EncodeOutput);
  output.SetText("(before)");
  HWND combo = UnitWindow(units::UrlCommands);
  // `CB_SETCURSEL` sends no notification, so the test sends `CBN_SELENDOK` to the combo's parent
  // itself. Item 1 converts "a b" to "a%20b".
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELENDOK),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_TRUE(testing_support::PumpUntil([&] { return output.GetText() == "a%20b"; }, 5000)) << output.GetText();
}

// The controls sit on the registered panels, which run the control installers over them.
TEST_F(MainWindow, ThePageControlsAreSkinned) {
  // Each push button is owner-drawn, has a replaced procedure and has a record in the window's
  // button list.
  const char* pushButtons[] = {units::SyncButton, units::ShareButton, units::SearchButton, units::SendButton,
                               units::CopyButton,  units::SwapButton,  units::ClearButton};
  for (const char* name : pushButtons) {
    HWND button = UnitWindow(name);
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << name;
    EXPECT_NE(GetPropA(button, "Hw_hProc"), nullptr) << name;
    EXPECT_TRUE(skin::FindControlRecord(button, &skin::SkinWindowRecord::Buttons)) << name;
  }
  const char* edits[] = {units::SearchBox, units::RequestUrl, units::RequestBody, units::ResponseBody,
                         units::EncodeInput, units::EncodeOutput};
  for (const char* name : edits)
    EXPECT_TRUE(skin::FindControlRecord(UnitWindow(name), &skin::SkinWindowRecord::Edits)) << name;
  const char* combos[] = {units::RequestMethod, units::UrlCommands, units::CharsetCommands, units::OneClickCommands};
  for (const char* name : combos)
    EXPECT_TRUE(skin::FindControlRecord(UnitWindow(name), &skin::SkinWindowRecord::ComboBoxes)) << name;
}

// The skin's caption buttons act on the form's own window: maximize, restore and minimize with
// the real pointer, and the restored window has the form's place and size again.
TEST_F(MainWindow, ItsCaptionButtonsMaximizeRestoreAndMinimizeIt) {
  HWND window = Form().Window();
  auto& record = skin::SkinWindowTable[1];
  ASSERT_EQ(record.CaptionButtons.Count(), 3u);
  // Presses at the centre of a 1-based caption button, using the skin's rectangle in client
  // coordinates.
  auto click = [&](std::size_t index) {
    const auto& b = skin::SkinWindowTable[1].CaptionButtons[index];
    testing_support::MovePointerTo(window, static_cast<int>(b.Rect.X + b.Rect.Width / 2),
                                   static_cast<int>(b.Rect.Y + b.Rect.Height / 2));
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
  };
  auto placeIsTheForms = [&] {
    RECT r{};
    GetWindowRect(window, &r);
    return r.left == 50 && r.top == 50 && r.right - r.left == 755 && r.bottom - r.top == 450;
  };
  click(2);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return IsZoomed(window) != 0; }, 2000)) << "maximize";
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
  // `WindowFromPoint` returns the window only where its region covers the point. A point 20 px in
  // from the maximized right edge shows that the region grew.
  POINT farCorner{client.right - 20, 10};
  ClientToScreen(window, &farCorner);
  EXPECT_EQ(WindowFromPoint(farCorner), window) << "the window's region follows its maximized size";
  click(2);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return !IsZoomed(window) && placeIsTheForms(); }, 2000)) << "restore";
  click(1);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return IsIconic(window) != 0; }, 2000)) << "minimize";
  // `SW_RESTORE` brings the minimized window back to the form's place and size.
  ShowWindow(window, SW_RESTORE);
  EXPECT_TRUE(testing_support::PumpUntil(placeIsTheForms, 2000));
  // Moves the pointer off the window, so no hover state carries into later tests.
  testing_support::MovePointerAway();
}

}  // namespace
