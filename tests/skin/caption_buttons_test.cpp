// Caption buttons of a skinned window: where they are hit, what they do when clicked, custom
// buttons and replaced glyphs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "skin/frame/frame_window_proc.h"
#include "skin/frame/skin_frame.h"
#include "skin/glyphs.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/frame_proc_window.h"
#include "tests/skin/read_tool.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin::SkinWindowTable;
using skin_tests::FrameProcWindow;
using skin_tests::FrameProcWindowOptions;
using testing_support::Pump;

int helpCalls = 0, menuCalls = 0, customCalls = 0, otherCustomCalls = 0;
std::int32_t QM_SKIN_CALLBACK OnHelp() { return ++helpCalls; }
std::int32_t QM_SKIN_CALLBACK OnMenu() { return ++menuCalls; }
std::int32_t QM_SKIN_CALLBACK OnCustom() { return ++customCalls; }
std::int32_t QM_SKIN_CALLBACK OnOtherCustom() { return ++otherCustomCalls; }

class CaptionButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    SkinWindowTable.Clear();
    skin::StartupSizePending = 0;  // the start-up's first size is long past
    helpCalls = menuCalls = customCalls = otherCustomCalls = 0;
  }
  void TearDown() override { testing_support::MovePointerAway(); }

  // Skins the window like the application's main window, resizable unless told otherwise.
  skin::SkinWindowRecord& Skin(HWND window, int help = 0, int resizable = 1) {
    frame.SkinWindow(window, 30, 1, resizable, help);
    return SkinWindowTable[static_cast<std::size_t>(skin::FindSkinWindow(window))];
  }
  // Skins a window that stays maximizable, with a red restore glyph, easy to tell from the
  // maximize glyph, and paints it.
  skin::SkinWindowRecord& SkinWithRedRestoreGlyph(HWND window) {
    auto& r = Skin(window, 0, 0);
    EXPECT_TRUE(frame.SetCaptionButtonPictures(window, std::nullopt, std::nullopt,
                                               testing_support::EncodeJpeg(26, 18, RGB(255, 0, 0))));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return r;
  }
  // The centre of the maximize button's glyph.
  static COLORREF MaximizeGlyphCentre(HWND window, const skin::SkinWindowRecord& r) {
    const auto& b = r.CaptionButtons[2];
    return testing_support::PixelOf(window, static_cast<int>(b.Rect.X + 13), static_cast<int>(b.Rect.Y + 9));
  }
  static bool IsRed(COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90; }
  skin::SkinFrame frame;
};

TEST_F(CaptionButtons, HitTestFindsAButtonStrictlyInsideItsRectangle) {
  FrameProcWindow top({.Width = 640});
  Skin(top.Window());
  const int W = 640;
  struct Row {
    const char* name;
    int x, y, want;
  } rows[] = {
      {"minimize left edge", W - 92, 10, 0},       {"minimize inside", W - 91, 10, 1},
      {"minimize right column", W - 67, 10, 1},    {"gap x + 26", W - 66, 10, 0},
      {"maximize left edge (x + 27)", W - 65, 10, 0}, {"maximize inside", W - 64, 10, 2},
      {"close left edge", W - 38, 10, 0},          {"close inside", W - 37, 10, 3},
      {"close right column", W - 38 + 39, 10, 3},  {"close right edge", W + 2, 10, 0},
      {"top edge y 1", W - 80, 1, 0},              {"y 2", W - 80, 2, 1},
      {"y 18", W - 80, 18, 1},                     {"bottom edge y 19", W - 80, 19, 0},
      {"below y 20", W - 80, 20, 0},               {"left of the strip", W - 95, 10, 0},
      {"above the window", W - 80, -1, 0},
  };
  for (const auto& row : rows) EXPECT_EQ(frame.HitTestCaptionButton(1, row.x, row.y), row.want) << row.name;
  EXPECT_EQ(frame.HitTestCaptionButton(7, W - 80, 10), 0) << "no such window";
}

TEST_F(CaptionButtons, StripTestUsesSignedCoordinatesAndTheStripHeight) {
  FrameProcWindow top({.Width = 640});
  auto& r = Skin(top.Window());
  int left = r.CaptionStripX, right = r.CaptionStripX + r.CaptionStripWidth;
  ASSERT_EQ(left, 640 - 94);
  struct Row {
    const char* name;
    int x, y;
    bool in;
  } rows[] = {
      {"two left of the strip", left - 2, 5, true}, {"three left", left - 3, 5, false},
      {"right end", right, 5, true},                {"past the right end", right + 1, 5, false},
      {"top row", left + 10, 0, true},              {"above", left + 10, -1, false},
      {"strip height", left + 10, 22, true},        {"below", left + 10, 23, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(skin::IsInCaptionButtonStrip(1, MAKELPARAM(row.x, row.y)), row.in) << row.name;
  EXPECT_FALSE(skin::IsInCaptionButtonStrip(0, MAKELPARAM(left + 10, 5))) << "no window";
}

TEST_F(CaptionButtons, StripRectangleAndMaximizeButton) {
  FrameProcWindow top({.Width = 500}), closeOnly({.Style = 0}), plain;
  auto& r = Skin(top.Window(), 1);
  RECT strip = frame.GetCaptionButtonsRect(top.Window());
  EXPECT_EQ(strip.left, r.CaptionStripX);
  EXPECT_EQ(strip.top, 0);
  EXPECT_EQ(strip.right, r.CaptionStripX + 122);  // help, minimize, maximize, close
  EXPECT_EQ(strip.bottom, 22);
  EXPECT_EQ(frame.FindMaximizeButton(1), 3);
  Skin(closeOnly.Window());
  EXPECT_EQ(frame.FindMaximizeButton(2), 0);
  // A window that is not skinned has no strip.
  for (HWND window : {plain.Window(), HWND{}}) {
    RECT none = frame.GetCaptionButtonsRect(window);
    EXPECT_TRUE(none.left == 0 && none.top == 0 && none.right == 0 && none.bottom == 0);
  }
}

TEST_F(CaptionButtons, CustomButtonsGoInFrontWithTheirTips) {
  FrameProcWindow top({.Width = 600}), plain;
  auto& r = Skin(top.Window());
  const auto picture = skin::CaptionHelpGlyph();
  ASSERT_TRUE(frame.AddCaptionButton(top.Window(), picture, "one", OnCustom));
  ASSERT_TRUE(frame.AddCaptionButton(top.Window(), picture, "two", OnOtherCustom));
  EXPECT_FALSE(frame.AddCaptionButton(plain.Window(), picture, "no", OnCustom));
  EXPECT_FALSE(frame.AddCaptionButton(nullptr, picture, "no", OnCustom));

  ASSERT_EQ(r.CaptionButtons.Count(), 5u);
  EXPECT_EQ(r.CaptionStripWidth, 95 + 54);
  EXPECT_EQ(r.CaptionStripX, 600 - 149 + 1);
  const char* tips[] = {"two", "one", "最小化", "最大化", "关闭"};
  int kinds[] = {skin::CaptionCustom, skin::CaptionCustom, skin::CaptionMinimize, skin::CaptionMaximize,
                 skin::CaptionClose};
  HWND tooltip = r.Tooltip.GetWindow();
  EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 5);
  EXPECT_EQ(r.CaptionToolCount, 5);
  float previousX = -1;
  for (std::size_t i = 1; i <= 5; ++i) {
    const auto& b = r.CaptionButtons[i];
    EXPECT_EQ(b.Kind, kinds[i - 1]) << i;
    EXPECT_EQ(b.TipText, tips[i - 1]) << i;
    EXPECT_GT(b.Rect.X, previousX) << i << ": left to right";
    previousX = b.Rect.X;
    skin_tests::Tool tool = skin_tests::ReadTool(tooltip, top.Window(), static_cast<UINT>(i));
    ASSERT_TRUE(tool.found) << i;
    EXPECT_EQ(tool.text, tips[i - 1]) << i;
    EXPECT_EQ(tool.rect.left, static_cast<LONG>(b.Rect.X)) << i;
  }
  EXPECT_EQ(r.CaptionButtons[1].Width, 26);
  EXPECT_EQ(r.CaptionButtons[1].Height, 18);
  EXPECT_EQ(r.CaptionButtons[1].Picture, picture);
  // Each custom button runs its own routine.
  frame.OnCaptionButtonClick(1, 1);
  frame.OnCaptionButtonClick(1, 2);
  EXPECT_EQ(otherCustomCalls, 1);
  EXPECT_EQ(customCalls, 1);
}

TEST_F(CaptionButtons, ReplacedGlyphsFollowTheStyleAndOnlyWhatIsGiven) {
  const qm::ByteBuffer mini{1}, maxi{2}, rest{3}, close{4};
  struct Row {
    const char* name;
    DWORD style;
    int minimizeAt, maximizeAt;  // 0: none
  } rows[] = {
      {"both boxes", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 1, 2},
      {"minimize box", WS_MINIMIZEBOX, 1, 0},
      {"maximize box", WS_MAXIMIZEBOX, 0, 1},
      {"neither", 0, 0, 0},
  };
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    FrameProcWindow top({.Style = row.style});
    auto& r = Skin(top.Window(), 1);  // the help button in front shifts nothing: places count from the end
    std::size_t n = r.CaptionButtons.Count();
    ASSERT_TRUE(frame.SetCaptionButtonPictures(top.Window(), mini, maxi, rest, close)) << row.name;
    EXPECT_EQ(r.CaptionButtons[n].Picture, close) << row.name;
    EXPECT_EQ(r.CaptionButtons[1].Picture, skin::CaptionHelpGlyph()) << row.name;
    if (row.minimizeAt) {
      EXPECT_EQ(r.CaptionButtons[1u + row.minimizeAt].Picture, mini) << row.name;
    }
    if (row.maximizeAt) {
      EXPECT_EQ(r.CaptionButtons[1u + row.maximizeAt].Picture, maxi) << row.name;
      EXPECT_EQ(r.CaptionButtons[1u + row.maximizeAt].RestorePicture, rest) << row.name;
    }
  }

  // Only a close picture: the others keep their glyphs.
  SkinWindowTable.Clear();
  FrameProcWindow top;
  auto& r = Skin(top.Window());
  ASSERT_TRUE(frame.SetCaptionButtonPictures(top.Window(), std::nullopt, std::nullopt, std::nullopt, close));
  EXPECT_EQ(r.CaptionButtons[1].Picture, skin::CaptionMinimizeGlyph());
  EXPECT_EQ(r.CaptionButtons[2].Picture, skin::CaptionMaximizeGlyph());
  EXPECT_EQ(r.CaptionButtons[2].RestorePicture, skin::CaptionRestoreGlyph());
  EXPECT_EQ(r.CaptionButtons[3].Picture, close);

  FrameProcWindow plain;
  EXPECT_FALSE(frame.SetCaptionButtonPictures(plain.Window(), mini));
}

TEST_F(CaptionButtons, ReplacedGlyphsNeverLandOnAnotherButton) {
  // The style gains both boxes after skinning: only the close button is there to take a glyph.
  FrameProcWindow top({.Style = 0});
  auto& r = Skin(top.Window());
  SetWindowLongA(top.Window(), GWL_STYLE, GetWindowLongA(top.Window(), GWL_STYLE) | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  const qm::ByteBuffer mini{1}, maxi{2}, close{4};
  EXPECT_TRUE(frame.SetCaptionButtonPictures(top.Window(), mini, maxi, std::nullopt, close));
  ASSERT_EQ(r.CaptionButtons.Count(), 1u);
  EXPECT_EQ(r.CaptionButtons[1].Picture, close);
  EXPECT_TRUE(r.CaptionButtons[1].RestorePicture.empty());

  // A minimize box gained by a window with a help button: place n - 1 holds the help button.
  SkinWindowTable.Clear();
  FrameProcWindow helped({.Style = 0});
  auto& h = Skin(helped.Window(), 1);
  SetWindowLongA(helped.Window(), GWL_STYLE, GetWindowLongA(helped.Window(), GWL_STYLE) | WS_MINIMIZEBOX);
  EXPECT_TRUE(frame.SetCaptionButtonPictures(helped.Window(), mini));
  EXPECT_EQ(h.CaptionButtons[1].Picture, skin::CaptionHelpGlyph());
}

TEST_F(CaptionButtons, ClickActionsByKind) {
  FrameProcWindow top;
  auto& r = Skin(top.Window(), 1);
  // Help without a routine does nothing; with one it runs once a click.
  frame.OnCaptionButtonClick(1, 1);
  EXPECT_EQ(helpCalls, 0);
  frame.SetHelpCallback(top.Window(), OnHelp);
  frame.OnCaptionButtonClick(1, 1);
  EXPECT_EQ(helpCalls, 1);

  top.Seen().clear();
  struct Row {
    const char* name;
    int index;
    WPARAM command;  // 0: none sent
    int maximized, minimized;
  } rows[] = {
      {"minimize", 2, SC_MINIMIZE, 0, 1},  {"maximize", 3, SC_MAXIMIZE, 1, 0}, {"restore", 3, SC_RESTORE, 0, 0},
      {"close", 4, SC_CLOSE, 0, 0},        {"index 0", 0, 0, 0, 0},           {"past the end", 5, 0, 0, 0},
  };
  for (const auto& row : rows) {
    top.Seen().clear();
    r.NeedsFullPaint = 0;
    frame.OnCaptionButtonClick(1, row.index);
    auto commands = top.SeenOf(WM_SYSCOMMAND);
    if (row.command) {
      ASSERT_EQ(commands.size(), 1u) << row.name;
      EXPECT_EQ(commands[0].Wp, row.command) << row.name;
    } else {
      EXPECT_TRUE(commands.empty()) << row.name;
    }
    EXPECT_EQ(r.Maximized, row.maximized) << row.name;
    EXPECT_EQ(r.Minimized, row.minimized) << row.name;
    EXPECT_EQ(r.NeedsFullPaint, row.index == 3 || row.index == 2 ? 1 : 0) << row.name;
  }
  frame.SetMainMenuCallback(top.Window(), OnMenu);
  frame.OnCaptionButtonClick(1, 1);
  EXPECT_EQ(helpCalls, 2);
  EXPECT_EQ(menuCalls, 0);
}

// Real clicks on the application's kind of window: each button does what the user expects.
TEST_F(CaptionButtons, RealClicksMinimizeMaximizeRestoreAndClose) {
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 400, .Height = 300, .StopSystemCommands = false});
  HWND window = top.Window();
  Skin(window, 1, 0);  // help, minimize, maximize, close; not resizable, as the main window
  frame.SetHelpCallback(window, OnHelp);
  auto centre = [&](int index) {
    auto& b = SkinWindowTable[1].CaptionButtons[static_cast<std::size_t>(index)];
    return POINT{static_cast<int>(b.Rect.X + b.Rect.Width / 2), static_cast<int>(b.Rect.Y + b.Rect.Height / 2)};
  };
  auto click = [&](int index) {
    POINT p = centre(index);
    testing_support::MovePointerTo(window, p.x, p.y);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
  };

  click(1);
  EXPECT_EQ(helpCalls, 1) << "help runs its routine once";
  EXPECT_FALSE(IsIconic(window));

  click(3);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return IsZoomed(window) != 0; }, testing_support::kStateDeadlineMs)) << "maximize";
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(SkinWindowTable[1].Maximized, 1);
  EXPECT_EQ(SkinWindowTable[1].CaptionStripX, client.right - 121) << "the strip follows the right edge";

  click(3);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return !IsZoomed(window); }, testing_support::kStateDeadlineMs)) << "restore";
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(SkinWindowTable[1].Maximized, 0);

  click(2);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return IsIconic(window) != 0; }, testing_support::kStateDeadlineMs)) << "minimize";
  EXPECT_EQ(SkinWindowTable[1].Minimized, 1);
  ShowWindow(window, SW_RESTORE);
  Pump(100);
  EXPECT_EQ(SkinWindowTable[1].Minimized, 0);

  click(4);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return !IsWindow(window); }, testing_support::kStateDeadlineMs)) << "close destroys";
  EXPECT_EQ(SkinWindowTable.Count(), 0u);
  EXPECT_EQ(helpCalls, 1);
}

// The user's quick click on the restore button right after a maximize, before its paint:
// the window takes it and restores.
TEST_F(CaptionButtons, TheRestoreButtonTakesAClickAtOnceAfterAMaximize) {
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 755, .Height = 450, .StopSystemCommands = false});
  HWND window = top.Window();
  Skin(window, 0, 0);
  testing_support::FullRepaint(window);
  const int maximize = frame.FindMaximizeButton(1);
  ASSERT_GT(maximize, 0);
  frame.OnCaptionButtonClick(1, maximize);
  ASSERT_TRUE(IsZoomed(window));
  const auto& b = SkinWindowTable[1].CaptionButtons[static_cast<std::size_t>(maximize)];
  POINT at{static_cast<int>(b.Rect.X + b.Rect.Width / 2), static_cast<int>(b.Rect.Y + b.Rect.Height / 2)};
  ClientToScreen(window, &at);
  // Pointer, press and release before any message is handled: the shared helpers pump, and
  // the pending paint would mend the region first.
  SetCursorPos(at.x, at.y);
  INPUT click[2]{};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(SendInput(2, click, sizeof(INPUT)), 2u);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return !IsZoomed(window); }, testing_support::kStateDeadlineMs)) << "the click reached the window";
  EXPECT_EQ(SkinWindowTable[1].Maximized, 0);
}

// Not a fault: the button under the pointer at release acts, wherever the press was.
TEST_F(CaptionButtons, TheButtonUnderTheReleaseActs) {
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 400, .Height = 300, .StopSystemCommands = false});
  HWND window = top.Window();
  Skin(window, 1, 0);
  frame.SetHelpCallback(window, OnHelp);
  auto& r = SkinWindowTable[1];
  auto at = [&](int index) {
    auto& b = r.CaptionButtons[static_cast<std::size_t>(index)];
    return POINT{static_cast<int>(b.Rect.X) + 10, 10};
  };
  struct Row {
    const char* name;
    POINT press, release;
    int helpCalls;
  } rows[] = {
      {"pressed on minimize, released on help", at(2), at(1), 1},
      {"pressed on help, released below the strip", at(1), {200, 150}, 0},
      {"pressed on help, released between two buttons", at(1), {static_cast<int>(r.CaptionButtons[1].Rect.X) + 26, 10}, 0},
  };
  for (const auto& row : rows) {
    helpCalls = 0;
    testing_support::MovePointerTo(window, row.press.x, row.press.y);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testing_support::MovePointerTo(window, row.release.x, row.release.y);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
    EXPECT_EQ(helpCalls, row.helpCalls) << row.name;
    EXPECT_FALSE(IsIconic(window)) << row.name;
  }
}

// The pixels of one caption button's face as the screen shows it.
std::vector<COLORREF> FacePixels(HWND window, const skin::SkinCaptionButton& button) {
  RECT face{static_cast<LONG>(button.Rect.X), static_cast<LONG>(button.Rect.Y),
            static_cast<LONG>(button.Rect.X + button.Rect.Width) - 1, static_cast<LONG>(button.Rect.Y + button.Rect.Height)};
  return testing_support::PixelsOf(window, face);
}

TEST_F(CaptionButtons, AMaximizedWindowShowsTheRestoreGlyph) {
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 400, .Height = 300, .StopSystemCommands = false});
  HWND window = top.Window();
  auto& r = SkinWithRedRestoreGlyph(window);
  auto restingMaximize = FacePixels(window, r.CaptionButtons[2]);
  EXPECT_FALSE(IsRed(MaximizeGlyphCentre(window, r)));

  auto click = [&] {
    const auto& b = r.CaptionButtons[2];
    testing_support::MovePointerTo(window, static_cast<int>(b.Rect.X + 13), static_cast<int>(b.Rect.Y + 9));
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
  };
  click();
  ASSERT_TRUE(testing_support::PumpUntil([&] { return IsZoomed(window) != 0; }, testing_support::kStateDeadlineMs));
  testing_support::MovePointerAway();
  Pump(300);
  COLORREF maximized = MaximizeGlyphCentre(window, r);
  // The size change asked for a full paint, which gave the window its region at the new size.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  RECT box{}, client{};
  GetRgnBox(region, &box);
  DeleteObject(region);
  GetClientRect(window, &client);
  EXPECT_EQ(box.right, client.right);
  EXPECT_EQ(box.bottom, client.bottom);
  EXPECT_TRUE(IsRed(maximized)) << std::hex << maximized;

  click();
  ASSERT_TRUE(testing_support::PumpUntil([&] { return !IsZoomed(window); }, testing_support::kStateDeadlineMs));
  testing_support::MovePointerAway();
  Pump(300);
  EXPECT_EQ(FacePixels(window, r.CaptionButtons[2]), restingMaximize) << "restored: the maximize glyph again";
}

TEST_F(CaptionButtons, AFadedOutButtonLooksAsAtRest) {
  FrameProcWindow top({.X = 100, .Y = 100});
  HWND window = top.Window();
  auto& r = Skin(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump(50);
  for (std::size_t index : {1u, 3u}) {
    const auto& button = r.CaptionButtons[index];
    auto resting = FacePixels(window, button);
    testing_support::MovePointerTo(window, 200, 150);
    testing_support::MovePointerTo(window, static_cast<int>(button.Rect.X + 13), 10, 300);
    EXPECT_NE(FacePixels(window, button), resting) << index << ": glowing";
    testing_support::MovePointerAway();
    EXPECT_EQ(r.FadeTimerRunning, 0) << index;
    EXPECT_EQ(FacePixels(window, button), resting) << index << ": faded out";
  }
}

}  // namespace

namespace {

// A click whose action leaves the window open: the button shows its hover look while the
// pointer rests on it, and its resting look once the pointer has gone.
TEST_F(CaptionButtons, AButtonWhoseActionLeavesTheWindowOpenLosesItsPressedLook) {
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 400, .Height = 300, .StopSystemCommands = false});
  HWND window = top.Window();
  frame.SkinWindow(window, 30, 1, 0, 1, 1);  // help, main menu, minimize, maximize, close
  ASSERT_TRUE(frame.AddCaptionButton(window, skin::CaptionHelpGlyph(), "custom", OnCustom));
  frame.SetHelpCallback(window, OnHelp);
  frame.SetMainMenuCallback(window, OnMenu);
  auto& r = SkinWindowTable[1];
  ASSERT_EQ(r.CaptionButtons.Count(), 6u);
  // The program refuses to close: it says so in a box that is answered from the keyboard.
  int closeAsked = 0;
  top.Intercept = [&](HWND w, UINT message, WPARAM, LPARAM) {
    if (message != WM_CLOSE) return false;
    ++closeAsked;
    testing_support::MessageBoxAnswerer answer;
    MessageBoxA(w, "busy", "refused", MB_OK);
    return true;
  };
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  struct Row {
    const char* name;
    std::size_t index;
    int* calls;
  } rows[] = {
      {"custom", 1, &customCalls}, {"help", 2, &helpCalls}, {"main menu", 3, &menuCalls}, {"refused close", 6, &closeAsked}};
  for (const auto& row : rows) {
    const auto& button = r.CaptionButtons[row.index];
    const int x = static_cast<int>(button.Rect.X) + 12, y = 10;
    auto resting = FacePixels(window, button);
    testing_support::MovePointerTo(window, 200, 150);
    testing_support::MovePointerTo(window, x, y, 300);
    auto hovered = FacePixels(window, button);
    ASSERT_NE(hovered, resting) << row.name;
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN, 50);
    ASSERT_NE(FacePixels(window, button), hovered) << row.name << ": pressed";
    int before = *row.calls;
    testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
    EXPECT_EQ(*row.calls, before + 1) << row.name;
    ASSERT_TRUE(IsWindow(window)) << row.name;
    Pump(200);
    EXPECT_EQ(FacePixels(window, button), hovered) << row.name << ": hover look under the resting pointer";
    testing_support::MovePointerTo(window, 200, 150, 400);
    EXPECT_EQ(FacePixels(window, button), resting) << row.name << ": resting look once the pointer went";
  }
}

// Restored by the system (system menu, keyboard, task bar), by ShowWindow or a placement, not
// by the button: the maximize button shows the glyph of the state the window is in.
TEST_F(CaptionButtons, TheMaximizeGlyphFollowsEveryChangeOfState) {
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 400, .Height = 300, .StopSystemCommands = false});
  HWND window = top.Window();
  auto& r = SkinWithRedRestoreGlyph(window);
  auto showsRestoreGlyph = [&] { return IsRed(MaximizeGlyphCentre(window, r)); };
  auto command = [&](WPARAM wp) { return [=] { SendMessageA(window, WM_SYSCOMMAND, wp, 0); }; };
  auto clickMaximizeButton = [&] { frame.OnCaptionButtonClick(1, 2); };
  auto show = [&](int how) { return [=] { ShowWindow(window, how); }; };
  auto place = [&](UINT how) {
    return [=] {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      GetWindowPlacement(window, &placement);
      placement.showCmd = how;
      SetWindowPlacement(window, &placement);
    };
  };
  struct Row {
    const char* name;
    std::function<void()> act;
    bool zoomed;
  } rows[] = {
      {"maximized by the system", command(SC_MAXIMIZE), true},
      {"restored by the system", command(SC_RESTORE), false},
      {"maximized by the button", clickMaximizeButton, true},
      {"restored by the system again", command(SC_RESTORE), false},
      {"maximized", command(SC_MAXIMIZE), true},
      {"minimized from maximized", command(SC_MINIMIZE), true},
      {"back out of the minimize, maximized still", command(SC_RESTORE), true},
      {"restored", command(SC_RESTORE), false},
      {"maximized by ShowWindow", show(SW_MAXIMIZE), true},
      {"restored by ShowWindow", show(SW_RESTORE), false},
      {"maximized by the button, once more", clickMaximizeButton, true},
      {"restored by ShowWindow after the button", show(SW_RESTORE), false},
      {"maximized by the system, once more", command(SC_MAXIMIZE), true},
      {"shown normal", show(SW_SHOWNORMAL), false},
      {"maximized by a placement", place(SW_SHOWMAXIMIZED), true},
      {"restored by a placement", place(SW_SHOWNORMAL), false},
  };
  for (const auto& row : rows) {
    row.act();
    Pump(200);
    UpdateWindow(window);
    if (IsIconic(window)) continue;
    ASSERT_EQ(IsZoomed(window) != 0, row.zoomed) << row.name;
    EXPECT_EQ(r.Maximized, row.zoomed ? 1 : 0) << row.name;
    EXPECT_EQ(showsRestoreGlyph(), row.zoomed) << row.name;
  }
}

}  // namespace

namespace {

// One channel of `over` drawn at `alpha` (0..255) over `under`.
double Over(double under, double over, double alpha) { return over * alpha / 255 + under * (1 - alpha / 255); }

// The face pixel at row y of a caption button glowing at alpha a, over a plain background:
// shade and glow fade from the top (gy) to the bottom (gy + h), the resting gloss over both.
// Each gradient ends at alpha 0, so its colour holds and only its alpha falls.
// The glow's gradient is sampled at the row's centre or, on the close button's shape, at its
// top edge: `glowAt` is 0.5 or 0.
COLORREF ExpectedFace(COLORREF background, COLORREF glow, int a, int y, int gy, int h, double glowAt) {
  const double t = (y + 0.5 - gy) / h;  // where the row's centre lies on the vertical gradients
  const double tg = (y + glowAt - gy) / h;
  const int channels[3][2] = {{GetRValue(background), GetRValue(glow)},
                              {GetGValue(background), GetGValue(glow)},
                              {GetBValue(background), GetBValue(glow)}};
  double out[3];
  for (int c = 0; c < 3; ++c) {
    double v = channels[c][0];
    v = Over(v, 0, a / 5 * (1 - t));               // shade: black at a / 5
    v = Over(v, channels[c][1], a * (1 - tg));     // glow: its colour at a
    v = Over(v, 255, 50 * (1 - t));                // gloss: white at 50
    out[c] = v;
  }
  auto byte = [](double v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
  return RGB(byte(out[0]), byte(out[1]), byte(out[2]));
}

// The hover glow in the theme colour (red on the close button), 30 more alpha a step on the
// way in and 30 less on the way out, read back from the screen at each tick.
TEST_F(CaptionButtons, TheHoverGlowRampsThirtyAStepInTheThemeColourOrRed) {
  const COLORREF background = RGB(60, 90, 120), theme = RGB(20, 200, 40);
  struct KeepTheme {
    COLORREF saved = skin::ThemeColour;
    ~KeepTheme() { skin::ThemeColour = saved; }
  } keep;
  skin::ThemeColour = theme;
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 400, .Height = 300});
  HWND window = top.Window();
  auto& r = Skin(window);
  ASSERT_TRUE(frame.SetWindowBackground(window, skin_tests::SolidPng(400, 300, background), skin::BackgroundStretched));
  // Glyphs that draw nothing leave the glow alone on the face.
  graphics::Bitmap clear;
  ASSERT_TRUE(clear.Create(40, 18));
  const qm::ByteBuffer none = clear.SaveToMemory(std::string(graphics::ImageFormatPNG));
  ASSERT_TRUE(frame.SetCaptionButtonPictures(window, none, none, none, none));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_TRUE(testing_support::NearColour(testing_support::PixelOf(window, 200, 60), background, 2));
  const int rows[] = {3, 8, 13};  // inside the face, clear of the outline and the separators
  struct Button {
    const char* name;
    std::size_t index;
    COLORREF glow;
  } buttons[] = {{"minimize", 1, theme}, {"close", 3, RGB(255, 0, 0)}};
  auto tick = [&] { SendMessageA(window, WM_TIMER, reinterpret_cast<WPARAM>(window), 0); };
  for (const auto& button : buttons) {
    const auto& b = r.CaptionButtons[button.index];
    const int x = static_cast<int>(b.Rect.X) + 12, gy = static_cast<int>(b.Rect.Y);
    auto check = [&](int alpha, const std::string& what) {
      for (int y : rows) {
        COLORREF seen = testing_support::PixelOf(window, x, y);
        COLORREF want = ExpectedFace(background, button.glow, alpha, y, gy, b.Height, 0.5);
        COLORREF wantAtEdge = ExpectedFace(background, button.glow, alpha, y, gy, b.Height, 0);
        EXPECT_TRUE(testing_support::NearColour(seen, want, 3) || testing_support::NearColour(seen, wantAtEdge, 3))
            << button.name << ", " << what << ", row " << y << ": " << testing_support::ColourHex(seen) << " want "
            << testing_support::ColourHex(want);
      }
    };
    check(0, "at rest");
    // The ticks of a hover that never ends: in, then out.
    r.MouseTracking = 1;
    r.FadeTimerRunning = 1;
    r.FadeIn = {static_cast<int>(button.index), 0};
    for (int step = 1; step <= 8; ++step) {
      tick();
      check(30 * step, "fading in, step " + std::to_string(step));
    }
    r.FadeOut = {static_cast<int>(button.index), 0};
    for (int step = 1; step <= 8; ++step) {
      tick();
      check(240 - 30 * step, "fading out, step " + std::to_string(step));
    }
    r.FadeIn = r.FadeOut = {};
    r.FadeTimerRunning = 0;
  }
}

}  // namespace
