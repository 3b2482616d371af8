// The up-down skin on the skinned test window: which half a point is in, when a move repaints,
// the pressed and hot halves after the control repaints itself, and what it never paints.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "skin/memory_dc_registry.h"
#include "skin/skin_state.h"
#include "skin/skin_updown.h"
#include "skin/skin_window_table.h"
#include "tests/skin/control_skin_test.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::WindowImage;

// Controls are filled with this first; a pixel that is no longer black shows a repaint.
constexpr COLORREF kBlack = RGB(0, 0, 0);

class UpDownSkin : public skin_tests::ControlSkinTest {
 protected:
  // A skinned up-down control at a client rectangle of the window.
  HWND Add(SkinnedTestWindow& w, RECT at, DWORD style = 0) {
    // Each call runs the installer over the window right away, so the control is skinned when it
    // is returned.
    HWND control = w.AddChild(UPDOWN_CLASSA, at, style);
    skin::SkinUpDowns(w.SkinId(), w.Window());
    return control;
  }
  // The record index is kept in the control's "Hw_lbID" property, 1 for the first up-down and 2
  // for the second.
  static int IndexOf(HWND control) { return static_cast<int>(reinterpret_cast<std::intptr_t>(GetPropA(control, "Hw_lbID"))); }
};

// The vertical control is 22 high, so y 0..11 (the middle line included) is half 0 and y 12..21 is
// half 1. The horizontal one is 30 wide: x 0..15 is half 0, x 16 and up is half 1. Points outside
// fall to the half on their side.
TEST_F(UpDownSkin, HitTestSplitsAtTheMiddleLineWhichBelongsToTheFirstHalf) {
  SkinnedTestWindow w;
  HWND vertical = Add(w, RECT{20, 20, 36, 42});
  HWND horizontal = w.AddChild(UPDOWN_CLASSA, RECT{60, 20, 90, 35}, UDS_HORZ);
  skin::SkinUpDowns(w.SkinId(), w.Window());  // takes only the new one
  ASSERT_EQ(w.Record().UpDowns.Count(), 2u);
  ASSERT_EQ(w.Record().UpDowns[2].Horizontal, 1);
  ASSERT_EQ(w.Record().UpDowns[1].Horizontal, 0);
  struct Row {
    HWND control;
    int x, y, half;
  } rows[] = {
      {vertical, 8, 0, 0},     {vertical, 8, 11, 0},    {vertical, 8, 12, 1},  {vertical, 8, 21, 1},
      {vertical, 8, -1, 0},    {vertical, 8, 40, 1},    {horizontal, 0, 7, 0}, {horizontal, 15, 7, 0},
      {horizontal, 16, 7, 1},  {horizontal, 29, 7, 1},  {horizontal, -3, 7, 0},
  };
  // MAKELPARAM keeps only 16 bits, so -3 arrives as 0xFFFD; expecting half 0 means the coordinates
  // are read as signed.
  for (const Row& row : rows)
    EXPECT_EQ(skin::HitTestUpDown(w.SkinId(), IndexOf(row.control), MAKELPARAM(row.x, row.y)), row.half)
        << (row.control == vertical ? "vertical " : "horizontal ") << row.x << "," << row.y;
}

TEST_F(UpDownSkin, MovingFromTheUpToTheDownArrowRepaintsOnceAtTheMiddleLine) {
  SkinnedTestWindow w;
  HWND control = Add(w, RECT{20, 20, 36, 42});
  // The pointer starts in the up half; the sample pixel (3, 16) lies in the down half.
  testing_support::MovePointerToWindowPoint(control, 8, 3);
  auto repainted = [&] { return testing_support::WindowPixelOf(control, 3, 16) != kBlack; };
  testing_support::FillWindowSolid(control, kBlack);
  for (int y : {4, 8, 11}) {
    SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(8, y));
    EXPECT_FALSE(repainted()) << "a move within the up half, y " << y;
  }
  // y 12 is the first row of the down half, so crossing into it repaints once and sets HotHalf to
  // 1.
  SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(8, 12));
  EXPECT_TRUE(repainted()) << "crossing the middle line";
  EXPECT_EQ(w.Record().UpDowns[1].HotHalf, 1);
  // Blackened again so that further moves within the down half can be checked the same way.
  testing_support::FillWindowSolid(control, kBlack);
  for (int y : {15, 20}) {
    SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(8, y));
    EXPECT_FALSE(repainted()) << "a move within the down half, y " << y;
  }
}

TEST_F(UpDownSkin, APaintAfterAPressShowsThePressedHalfAndLeavingClearsIt) {
  SkinnedTestWindow w;
  HWND control = Add(w, RECT{20, 20, 36, 42});
  testing_support::MovePointerToWindowPoint(control, 8, 16);
  auto redraw = [&] {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return WindowImage(control);
  };
  // Down half from y 11 to 21; the gradient runs from its top to its bottom. x 3 misses the arrow.
  auto topIsBluer = [](const WindowImage& image, int top, int bottom) {
    // Less red at the top than at the bottom means the theme colour is at the top.
    return GetRValue(image.At(3, top)) < GetRValue(image.At(3, bottom));
  };
  // The pointer already rests at (8, 16), inside the down half.
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 16));
  WindowImage pressed = redraw();
  EXPECT_TRUE(topIsBluer(pressed, 12, 20)) << "pressed: theme colour at the top of the down half";
  EXPECT_FALSE(topIsBluer(pressed, 1, 9)) << "the up half keeps its normal shading";
  // This direct paint gives the hot look, the one the later test matches against the control's own
  // repaint under the pointer.
  skin::PaintUpDown(w.SkinId(), 1, {true, false, MAKELPARAM(8, 16)});
  EXPECT_NE(WindowImage(control).Differences(pressed), "") << "pressed and hot look different";

  // Leaving clears the hot half at once, also while the button is still down.
  testing_support::MovePointerAway();
  WindowImage left(control);
  // A direct paint with no pointer must match what is already shown, so leaving had already
  // cleared the hot half.
  skin::PaintUpDown(w.SkinId(), 1, {false, false, 0});
  EXPECT_EQ(WindowImage(control).Differences(left), "");
  EXPECT_EQ(w.Record().UpDowns[1].Hover, 0);
  // Releasing the button clears the pressed state.
  SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(8, 16));
  EXPECT_EQ(w.Record().UpDowns[1].Pressed, 0);

  testing_support::MovePointerToWindowPoint(control, 8, 16);
  WindowImage hot = redraw();
  EXPECT_FALSE(topIsBluer(hot, 12, 20)) << "hot, not pressed: white at the top of the down half";
}

// The control invalidates itself under a moving pointer; its repaint must light the half under
// the pointer, also before any press.
TEST_F(UpDownSkin, TheHalfUnderThePointerStaysLitAfterTheControlRepaintsItself) {
  SkinnedTestWindow w;
  HWND vertical = Add(w, RECT{20, 20, 36, 42});
  HWND horizontal = w.AddChild(UPDOWN_CLASSA, RECT{60, 20, 90, 35}, UDS_HORZ);
  skin::SkinUpDowns(w.SkinId(), w.Window());
  struct Row {
    HWND control;
    int index, x, y;
  } rows[] = {{vertical, 1, 8, 16}, {vertical, 1, 8, 4}, {horizontal, 2, 24, 7}, {horizontal, 2, 5, 7}};
  // The rows cover both halves of both controls: vertical y 16 and 4, horizontal x 24 and 5.
  for (const Row& row : rows) {
    testing_support::MovePointerToWindowPoint(row.control, row.x, row.y);
    RedrawWindow(row.control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowImage shown(row.control);
    skin::PaintUpDown(w.SkinId(), row.index, {true, false, MAKELPARAM(row.x, row.y)});
    EXPECT_EQ(WindowImage(row.control).Differences(shown), "") << row.x << "," << row.y;
  }
}

TEST_F(UpDownSkin, EraseAndNonClientPaintAnswerOneAndPaintNothing) {
  SkinnedTestWindow w;
  HWND control = Add(w, RECT{20, 20, 36, 42});
  testing_support::FillWindowSolid(control, kBlack);
  HDC dc = GetDC(control);
  EXPECT_EQ(SendMessageA(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(control, dc);
  // wParam 1 asks for the whole non-client area.
  EXPECT_EQ(SendMessageA(control, WM_NCPAINT, 1, 0), 1);
  WindowImage shown(control);
  // Every pixel must still be the black fill.
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) ASSERT_EQ(shown.At(x, y), kBlack) << x << "," << y;
}

TEST_F(UpDownSkin, RunningTheInstallerAgainAddsNothing) {
  SkinnedTestWindow w;
  HWND control = Add(w, RECT{20, 20, 36, 42});
  // The procedure installed by the first run is kept, so the second run can be seen to leave it
  // alone.
  auto proc = GetWindowLongPtrA(control, GWLP_WNDPROC);
  skin::SkinUpDowns(w.SkinId(), w.Window());
  EXPECT_EQ(w.Record().UpDowns.Count(), 1u);
  EXPECT_EQ(GetWindowLongPtrA(control, GWLP_WNDPROC), proc);
  // Clicking still works through the previous procedure: the control keeps its behaviour.
  SendMessageA(control, UDM_SETRANGE32, 0, 10);
  SendMessageA(control, UDM_SETPOS32, 0, 5);
  EXPECT_EQ(SendMessageA(control, UDM_GETPOS32, 0, 0), 5);
}

}  // namespace
