// The main window's own frame: its caption buttons maximize and restore it, and the window's
// region follows each new size.
#include <gtest/gtest.h>

#include <windows.h>

#include "skin/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using MainWindowFrame = app_tests::MainWindowTest;

RECT RegionBox(HWND window) {
  RECT box{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(window, region) != ERROR) GetRgnBox(region, &box);
  DeleteObject(region);
  return box;
}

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
  RECT box = RegionBox(window);
  EXPECT_EQ(box.right, client.right) << "the region grew with the window";
  EXPECT_EQ(box.bottom, client.bottom);

  clickMaximize();
  ASSERT_TRUE(testing_support::PumpUntil([&] { return !IsZoomed(window); }, 2000));
  testing_support::Pump(200);
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  box = RegionBox(window);
  EXPECT_EQ(box.right, after.right - after.left) << "and shrank back";
  EXPECT_EQ(box.bottom, after.bottom - after.top);
  testing_support::MovePointerAway();
}

}  // namespace
