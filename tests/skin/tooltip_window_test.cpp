// The tooltip window: its styles, its tools as the tooltip control reads them back, and a
// release that leaves the tooltip window alone.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "skin/tooltip_window.h"
#include "tests/skin/read_tool.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::ReadTool;
using skin_tests::Tool;

TEST(TooltipWindow, IsAnAlwaysTipWithoutParentOrOwner) {
  skin_tests::Host host;
  // Each pass makes a fresh object; TTS_BALLOON must follow the argument while TTS_ALWAYSTIP is
  // set in both cases.
  for (int balloon : {0, 1}) {
    skin::TooltipWindow tip;
    EXPECT_EQ(tip.GetWindow(), nullptr);
    HWND made = tip.Create(host.Window(), balloon);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tip.GetWindow(), made);
    EXPECT_EQ(tip.Owner, host.Window());
    LONG style = GetWindowLongA(made, GWL_STYLE);
    EXPECT_TRUE(style & TTS_ALWAYSTIP) << balloon;
    EXPECT_EQ((style & TTS_BALLOON) != 0, balloon != 0);
    // The tip has neither a parent nor a system owner and is not topmost, even though tip.Owner
    // records the host.
    EXPECT_EQ(GetParent(made), nullptr);
    EXPECT_EQ(GetWindow(made, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongA(made, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // The object does not destroy its window (see the release test), so each pass does it here.
    DestroyWindow(made);
  }
}

TEST(TooltipWindow, ToolsAreAddedMovedRetitledAndDeleted) {
  skin_tests::Host host;
  skin::TooltipWindow tip;
  HWND w = tip.Create(host.Window());
  tip.AddTool(RECT{1, 2, 30, 40}, "关闭", 1);
  // This tool's text is LPSTR_TEXTCALLBACKA, so the control asks for the text each time it is
  // needed.
  tip.AddCallbackTool(RECT{50, 0, 80, 20}, 2);
  EXPECT_EQ(SendMessageA(w, TTM_GETTOOLCOUNT, 0, 0), 2);

  // Tools are looked up by the host window and the id given when they were added.
  Tool one = ReadTool(w, host.Window(), 1);
  ASSERT_TRUE(one.found);
  EXPECT_EQ(one.rect.left, 1);
  EXPECT_EQ(one.rect.bottom, 40);
  EXPECT_EQ(one.text, "关闭");
  // TTF_SUBCLASS lets the tooltip control watch the host's mouse messages itself.
  EXPECT_TRUE(one.flags & TTF_SUBCLASS);
  Tool two = ReadTool(w, host.Window(), 2);
  ASSERT_TRUE(two.found);
  EXPECT_EQ(two.textPointer, LPSTR_TEXTCALLBACKA);

  tip.SetToolText(1, "最小化");
  tip.SetToolRect(1, RECT{5, 6, 7, 8});
  one = ReadTool(w, host.Window(), 1);
  EXPECT_EQ(one.text, "最小化");
  EXPECT_EQ(one.rect.left, 5);
  EXPECT_EQ(one.rect.bottom, 8);

  // Deleting, retitling or moving an id that names no tool changes nothing and leaves the count at
  // 2.
  tip.DeleteTool(9);  // names no tool
  tip.SetToolText(9, "x");
  tip.SetToolRect(9, RECT{});
  EXPECT_EQ(SendMessageA(w, TTM_GETTOOLCOUNT, 0, 0), 2);
  tip.DeleteTool(1);
  EXPECT_FALSE(ReadTool(w, host.Window(), 1).found);
  EXPECT_EQ(SendMessageA(w, TTM_GETTOOLCOUNT, 0, 0), 1);
  DestroyWindow(w);
}

TEST(TooltipWindow, ColoursAndMaxWidth) {
  skin_tests::Host host;
  skin::TooltipWindow tip;
  HWND w = tip.Create(host.Window());
  tip.SetBackColour(RGB(1, 2, 3));
  tip.SetTextColour(RGB(4, 5, 6));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(w, TTM_GETTIPBKCOLOR, 0, 0)), RGB(1, 2, 3));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(w, TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(4, 5, 6));
  // SetMaxWidth answers the previous maximum, so the second call gives back 400.
  EXPECT_EQ(tip.SetMaxWidth(400), -1);  // no maximum before
  EXPECT_EQ(tip.SetMaxWidth(250), 400);
  EXPECT_EQ(SendMessageA(w, TTM_GETMAXTIPWIDTH, 0, 0), 250);
  DestroyWindow(w);
}

// Without Create, SetMaxWidth answers 0 rather than the control's -1.
TEST(TooltipWindow, WithoutAWindowEveryOperationIsHarmless) {
  skin::TooltipWindow tip;
  tip.AddTool(RECT{0, 0, 5, 5}, "a", 1);
  tip.DeleteTool(1);
  EXPECT_EQ(tip.SetMaxWidth(10), 0);
  EXPECT_EQ(tip.GetWindow(), nullptr);
}

// A copy carries the same handle, and neither destroying the original nor letting the copy go out
// of scope destroys the window.
TEST(TooltipWindow, ReleasingOrCopyingTheObjectKeepsTheWindow) {
  skin_tests::Host host;
  HWND w = nullptr;
  {
    auto tip = std::make_unique<skin::TooltipWindow>();
    w = tip->Create(host.Window());
    skin::TooltipWindow copy = *tip;
    EXPECT_EQ(copy.GetWindow(), w);
    tip.reset();
  }
  EXPECT_TRUE(IsWindow(w));
  DestroyWindow(w);
}

}  // namespace
