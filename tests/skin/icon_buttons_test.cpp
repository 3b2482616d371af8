// Icon and picture buttons on the skinned test window: registration (index, properties, one
// record and one subclass however often it is called, the tip's one tool), a button outside any
// skinned window, and the pictures each state shows (hover with the real pointer).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "skin/frame/skin_frame.h"
#include "skin/skin_buttons.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"
#include "tests/skin/frame_proc_window.h"
#include "tests/skin/read_tool.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/gui.h"

namespace {

using skin::SkinButtonRecord;
using skin_tests::ReadTool;
using skin_tests::SkinnedTestWindow;
using skin_tests::SolidPng;
using testing_support::MovePointerTo;
using testing_support::NearColour;
using testing_support::PixelOf;
using testing_support::Pump;
using testing_support::SendMouseButton;

// Each state gets its own distinct colour, so one pixel read tells which picture is shown.
constexpr COLORREF kNormal = RGB(200, 30, 30);
constexpr COLORREF kHover = RGB(30, 200, 30);
constexpr COLORREF kPressed = RGB(30, 30, 200);
constexpr COLORREF kDisabled = RGB(200, 200, 30);

// A COLORREF is 0x00BBGGRR, so this prints the blue byte first.
std::string Hex(COLORREF c) {
  char b[16];
  wsprintfA(b, "%06X", static_cast<unsigned>(c));
  return b;
}

// Returns 0 without sending a message when there is no tip window.
int ToolCount(HWND tip) { return tip ? static_cast<int>(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0)) : 0; }

class IconButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    // A fresh skinned window is made for every test, so each starts with an empty button list.
    window = std::make_unique<SkinnedTestWindow>();
  }
  void TearDown() override {
    // The pointer is parked in the desktop corner so the next test starts with no hover. The
    // window is destroyed before the frame.
    MovePointerTo(GetDesktopWindow(), 1, 1);
    window.reset();
  }
  HWND AddButton(RECT at, const char* text = "确定") {
    return window->AddChild("BUTTON", at, BS_PUSHBUTTON, 0, nullptr, text);
  }
  // The first registered button sits at index 1, the index that PropListIndex and FindSkinButton
  // report.
  SkinButtonRecord& RecordAt(int index) { return window->Record().Buttons[static_cast<size_t>(index)]; }
  int ButtonCount() { return static_cast<int>(window->Record().Buttons.Count()); }

  skin::SkinFrame frame;  // declared first: it ends GDI+ after the window and pictures are gone
  std::unique_ptr<SkinnedTestWindow> window;
};

TEST_F(IconButtons, FirstRegistrationTakesTheEmptyElementAndTheNextAppends) {
  HWND first = AddButton({10, 10, 90, 40});
  HWND second = AddButton({10, 50, 90, 80}, "取消");
  const LONG_PTR secondOriginal = GetWindowLongPtrA(second, GWLP_WNDPROC);
  // Fresh means no button has been registered yet.
  ASSERT_TRUE(window->Record().Buttons.Fresh());
  auto icon = SolidPng(16, 16, kNormal);

  ASSERT_TRUE(frame.MakeIconButton(first, icon, 0, "提示"));
  EXPECT_EQ(ButtonCount(), 1);
  EXPECT_EQ(skin::FindSkinButton(window->SkinId(), first), 1);
  EXPECT_EQ(skin::GetSkinProp(first, skin::PropListIndex), 1);
  EXPECT_EQ(skin::GetSkinProp(first, skin::PropOwnerSkinId), window->SkinId());
  // The low four style bits hold the button type. Registration makes the button owner-drawn, so
  // the skin does the painting.
  EXPECT_EQ(GetWindowLongA(first, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  EXPECT_EQ(GetWindowLongPtrA(first, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&skin::SkinButtonProcEntry));
  {
    SkinButtonRecord& r = RecordAt(1);
    EXPECT_EQ(r.Window, first);
    EXPECT_EQ(r.Kind, skin::ButtonIcon);
    EXPECT_EQ(r.Picture, icon);
    EXPECT_EQ(r.IconLayout, 0);
    EXPECT_EQ(r.Caption, "确定");
    // The tooltip relays the button's mouse messages through a subclass of its own, made
    // before the skin's: the skin passes messages to it.
    EXPECT_NE(r.PreviousProc, nullptr);
    EXPECT_NE(r.PreviousProc, &skin::SkinButtonProcEntry);
    EXPECT_TRUE(r.HoverPicture.empty());
    ASSERT_NE(r.Tooltip.GetWindow(), nullptr);
    EXPECT_EQ(ToolCount(r.Tooltip.GetWindow()), 1);
    auto tool = ReadTool(r.Tooltip.GetWindow(), first, 1);
    EXPECT_TRUE(tool.found);
    EXPECT_EQ(tool.text, "提示");
    // The tool rectangle is the button's whole client area: 90 - 10 = 80 wide and 40 - 10 = 30
    // tall.
    EXPECT_EQ(tool.rect.right, 80);
    EXPECT_EQ(tool.rect.bottom, 30);
  }

  // A picture button with only its normal picture, and no tip: no tooltip is made.
  auto normal = SolidPng(20, 20, kNormal);
  ASSERT_TRUE(frame.MakePictureButton(second, normal, {}, {}, {}, ""));
  EXPECT_EQ(ButtonCount(), 2);
  EXPECT_EQ(skin::GetSkinProp(second, skin::PropListIndex), 2);
  SkinButtonRecord& r = RecordAt(2);
  EXPECT_EQ(r.Kind, skin::ButtonPicture);
  EXPECT_EQ(r.Picture, normal);
  // With no tooltip to add its own subclass, the previous procedure is the button's original one,
  // read before registration.
  EXPECT_EQ(r.PreviousProc, reinterpret_cast<WNDPROC>(secondOriginal));
  EXPECT_TRUE(r.HoverPicture.empty() && r.PressedPicture.empty() && r.DisabledPicture.empty());
  EXPECT_EQ(r.Tooltip.GetWindow(), nullptr);
}

TEST_F(IconButtons, CallingAgainUpdatesTheRecordInPlace) {
  HWND button = AddButton({10, 10, 90, 40});
  ASSERT_TRUE(frame.MakeIconButton(button, SolidPng(16, 16, kNormal), 0, "一"));
  // The first procedure and tip window are kept, so each later call can be checked to reuse them
  // rather than subclass again or make a new tip.
  const WNDPROC original = RecordAt(1).PreviousProc;
  HWND tip = RecordAt(1).Tooltip.GetWindow();
  ASSERT_NE(tip, nullptr);

  struct Call {
    const char* name;
    bool picture;  // MakePictureButton, else MakeIconButton
    const char* tip;
    const char* expectedTip;
    int kind;
  };
  const Call calls[] = {
      {"icon again with a new tip", false, "二", "二", skin::ButtonIcon},
      {"icon again with no tip keeps the old one", false, "", "二", skin::ButtonIcon},
      {"picture button over the icon button", true, "三", "三", skin::ButtonPicture},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.name);
    auto picture = SolidPng(12, 12, kHover);
    // Both branches store the same picture, and the icon branch passes layout 1.
    ASSERT_TRUE(call.picture ? frame.MakePictureButton(button, picture, {}, picture, {}, call.tip)
                             : frame.MakeIconButton(button, picture, 1, call.tip));
    EXPECT_EQ(ButtonCount(), 1);
    SkinButtonRecord& r = RecordAt(1);
    EXPECT_EQ(r.Kind, call.kind);
    EXPECT_EQ(r.Picture, picture);
    EXPECT_EQ(r.IconLayout, 1);  // a picture button leaves it
    EXPECT_EQ(r.PreviousProc, original);
    // Across every call the same tip window stays, holding exactly one tool.
    EXPECT_EQ(r.Tooltip.GetWindow(), tip);
    EXPECT_EQ(ToolCount(tip), 1);
    // An empty tip keeps the text set by the previous call.
    EXPECT_EQ(ReadTool(tip, button, 1).text, call.expectedTip);
  }
  // Still one subclass: messages pass through the skin once and reach the button.
  SetWindowTextA(button, "新");
  // The new caption reaches the skin's record and also the button itself.
  EXPECT_EQ(RecordAt(1).Caption, "新");
  char text[16] = {};
  GetWindowTextA(button, text, sizeof text);
  EXPECT_STREQ(text, "新");
  // The tip window goes with the button.
  DestroyWindow(button);
  EXPECT_FALSE(IsWindow(tip));
}

TEST_F(IconButtons, ButtonOutsideAnySkinnedWindowIsRefused) {
  // The parent is a plain window the skin does not know, so the button belongs to no skinned
  // window.
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND button = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20, plain, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  const LONG style = GetWindowLongA(button, GWL_STYLE);
  const LONG_PTR proc = GetWindowLongPtrA(button, GWLP_WNDPROC);
  auto picture = SolidPng(8, 8, kNormal);
  // Both kinds of registration are refused, as is a null button.
  EXPECT_FALSE(frame.MakeIconButton(button, picture, 0, "tip"));
  EXPECT_FALSE(frame.MakePictureButton(button, picture, picture, picture, picture, "tip"));
  EXPECT_FALSE(frame.MakeIconButton(nullptr, picture, 0, ""));
  // A refusal leaves the style, the procedure, the properties and the skinned window's button list
  // untouched.
  EXPECT_EQ(GetWindowLongA(button, GWL_STYLE), style);
  EXPECT_EQ(GetWindowLongPtrA(button, GWLP_WNDPROC), proc);
  EXPECT_EQ(GetPropA(button, skin::PropListIndex), nullptr);
  EXPECT_TRUE(window->Record().Buttons.Fresh());
  DestroyWindow(plain);
}

TEST_F(IconButtons, PictureButtonShowsThePictureOfItsState) {
  // The button is 44 by 44 and each picture is 40 by 40, drawn at (2, 2), so (22, 22) is the
  // picture's centre.
  HWND button = AddButton({20, 20, 64, 64});
  ASSERT_TRUE(frame.MakePictureButton(button, SolidPng(40, 40, kNormal), SolidPng(40, 40, kHover),
                                      SolidPng(40, 40, kPressed), SolidPng(40, 40, kDisabled), ""));
  // Parking the pointer first makes the normal state the starting point.
  MovePointerTo(GetDesktopWindow(), 1, 1);
  UpdateWindow(button);
  Pump(30);
  struct Step {
    const char* name;
    void (*act)(HWND);
    COLORREF shown;
  };
  // Steps run in order and each acts on the state the previous one left.
  const Step steps[] = {
      {"normal", [](HWND) {}, kNormal},
      {"hover", [](HWND b) { MovePointerTo(b, 22, 22, 60); }, kHover},
      {"pressed", [](HWND) { SendMouseButton(MOUSEEVENTF_LEFTDOWN, 60); }, kPressed},
      {"released and left",
       [](HWND) {
         SendMouseButton(MOUSEEVENTF_LEFTUP, 30);
         MovePointerTo(GetDesktopWindow(), 1, 1, 60);
       },
       kNormal},
      {"disabled",
       [](HWND b) {
         EnableWindow(b, FALSE);
         UpdateWindow(b);
       },
       kDisabled},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(button);
    // The picture lies at (2, 2). A leave after a release comes on the system's tracking timer.
    auto shown = [&] { return NearColour(PixelOf(button, 22, 22), step.shown, 2); };
    // Polls until the pixel is within 2 of the expected colour or the deadline passes.
    EXPECT_TRUE(testing_support::PumpUntil(shown, testing_support::kStateDeadlineMs)) << "got " << Hex(PixelOf(button, 22, 22));
  }
}

TEST_F(IconButtons, IconButtonDrawsItsPictureByLayout) {
  // Layout 0: the picture centred above the caption; any other value: at the left, caption beside.
  HWND above = AddButton({10, 10, 110, 70});
  // The first button is 100 by 60 and the second 100 by 30.
  HWND beside = AddButton({10, 80, 110, 110});
  ASSERT_TRUE(frame.MakeIconButton(above, SolidPng(32, 32, kNormal), 0, ""));
  ASSERT_TRUE(frame.MakeIconButton(beside, SolidPng(32, 32, kHover), 2, ""));
  MovePointerTo(GetDesktopWindow(), 1, 1);
  UpdateWindow(above);
  UpdateWindow(beside);
  Pump(30);
  // The 32-pixel picture centred in a 100-pixel width covers x 50 but not x 8. At the left, the
  // picture reaches x 8 but not x 50. The negative checks use a wide tolerance of 40.
  EXPECT_TRUE(NearColour(PixelOf(above, 50, 12), kNormal, 4)) << Hex(PixelOf(above, 50, 12));
  EXPECT_FALSE(NearColour(PixelOf(above, 8, 12), kNormal, 40));
  EXPECT_TRUE(NearColour(PixelOf(beside, 8, 15), kHover, 4)) << Hex(PixelOf(beside, 8, 15));
  EXPECT_FALSE(NearColour(PixelOf(beside, 50, 15), kHover, 40));
}

// In a window the frame skin runs, the frame's procedure hands the button's WM_DRAWITEM to the
// button skin.
TEST_F(IconButtons, FrameSkinnedWindowPaintsItsPictureButton) {
  skin_tests::FrameProcWindow top({.X = 300, .Y = 300});
  // The top-level window is skinned by the frame, so its procedure receives the button's
  // WM_DRAWITEM.
  frame.SkinWindow(top.Window(), 30);
  HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 60, 60, 44, 44,
                                top.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(frame.MakePictureButton(button, SolidPng(40, 40, kNormal), SolidPng(40, 40, kHover), {}, {}, "提示"));
  // The button's owner is the skin id registered for the frame-skinned top-level window.
  EXPECT_EQ(skin::GetSkinProp(button, skin::PropOwnerSkinId), skin::FindSkinWindow(top.Window()));
  MovePointerTo(GetDesktopWindow(), 1, 1);
  UpdateWindow(button);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return NearColour(PixelOf(button, 22, 22), kNormal, 2); }, testing_support::kStateDeadlineMs))
      << Hex(PixelOf(button, 22, 22));
  // Moving onto the picture's centre must switch it to the hover colour.
  MovePointerTo(button, 22, 22, 60);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return NearColour(PixelOf(button, 22, 22), kHover, 2); }, testing_support::kStateDeadlineMs))
      << Hex(PixelOf(button, 22, 22));
  // The pointer is moved off the button, so no hover state is left behind.
  MovePointerTo(GetDesktopWindow(), 1, 1);
}

}  // namespace
