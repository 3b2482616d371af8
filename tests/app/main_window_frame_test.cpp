// The main window's own frame: its caption buttons maximize and restore it, the window's
// region follows each new size, and each new size shows the skin rendered at that size.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "app/global_objects.h"
#include "skin/frame/skin_nav_bar.h"
#include "skin/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using MainWindowFrame = app_tests::MainWindowTest;


TEST_F(MainWindowFrame, MaximizeAndRestoreThroughTheCaptionButtonTakeTheirRegions) {
  HWND window = Form().Window();
  RECT before{};
  GetWindowRect(window, &before);
  auto clickMaximize = [&] {
    auto& record = skin::SkinWindowTable[static_cast<std::size_t>(skin::FindSkinWindow(window))];
    int index = 0;
    for (std::size_t i = 1; i <= record.CaptionButtons.Count(); ++i)
      if (record.CaptionButtons[i].Kind == skin::CaptionMaximize) index = static_cast<int>(i);
    ASSERT_GT(index, 0);
    const auto& button = record.CaptionButtons[static_cast<std::size_t>(index)];
    testing_support::MovePointerTo(window, static_cast<int>(button.Rect.X + 13), static_cast<int>(button.Rect.Y + 9));
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 200);
  };

  clickMaximize();
  ASSERT_TRUE(testing_support::PumpUntil([&] { return IsZoomed(window) != 0; }, 2000));
  testing_support::Pump(200);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
  RECT box = testing_support::WindowRegionBox(window);
  EXPECT_EQ(box.right, client.right) << "the region grew with the window";
  EXPECT_EQ(box.bottom, client.bottom);

  clickMaximize();
  ASSERT_TRUE(testing_support::PumpUntil([&] { return !IsZoomed(window); }, 2000));
  testing_support::Pump(200);
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  box = testing_support::WindowRegionBox(window);
  EXPECT_EQ(box.right, after.right - after.left) << "and shrank back";
  EXPECT_EQ(box.bottom, after.bottom - after.top);
  testing_support::MovePointerAway();
}

// Each new size renders the skin anew, and the window shows it: what it shows equals what it
// shows once the frame image and the navigation bar are painted anew from nothing, and no pixel
// inside its region shows the key colour, at any corner.
TEST_F(MainWindowFrame, EachNewSizeShowsTheSkinAtThatSize) {
  HWND window = Form().Window();
  auto sized = [&](int w, int h) {
    return [=] {
      RECT r{};
      GetWindowRect(window, &r);
      return r.right - r.left == w && r.bottom - r.top == h;
    };
  };
  RECT start{};
  GetWindowRect(window, &start);
  const int w = start.right - start.left, h = start.bottom - start.top;
  struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done;
  } steps[] = {
      {"maximized", [&] { SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }, [&] { return IsZoomed(window) != 0; }},
      {"restored", [&] { SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0); }, sized(w, h)},
      {"made larger",
       [&] { SetWindowPos(window, nullptr, 0, 0, w + 90, h + 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
       sized(w + 90, h + 60)},
      {"made smaller",
       [&] { SetWindowPos(window, nullptr, 0, 0, w - 40, h - 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
       sized(w - 40, h - 30)},
  };
  testing_support::MovePointerAway();
  SetFocus(window);  // no caret
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_TRUE(testing_support::PumpUntil(step.done, 2000));
    testing_support::Pump(200);
    EXPECT_EQ(testing_support::KeyColourInRegionCorners(window), "");
    const testing_support::WindowImage shown(window);
    skin::SkinRecordOf(window)->NeedsFullPaint = 1;
    app::MainNavBar->Invalidate();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testing_support::Pump(200);
    EXPECT_EQ(shown.Differences(testing_support::WindowImage(window)), "");
  }
}

}  // namespace
