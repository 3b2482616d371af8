// The trackbar and progress-bar skins on the skinned test window: plate, channel, thumb,
// selection and position line of a trackbar; track and fill of a progress bar.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "skin/memory_dc_registry.h"
#include "skin/skin_progress.h"
#include "skin/skin_state.h"
#include "skin/skin_trackbar.h"
#include "skin/skin_window_table.h"
#include "tests/skin/control_skin_test.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::WindowImage;

// Uses the shared control-skin setup unchanged.
class TrackbarSkin : public skin_tests::ControlSkinTest {};

// Sum of the three channels, 0 to 765; the margins of 60 and 100 in these tests are on this scale.
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
bool Whitish(COLORREF c) { return GetRValue(c) >= 0xF0 && GetGValue(c) >= 0xF0 && GetBValue(c) >= 0xF0; }
// The theme colour's tint: much more blue than red.
bool Tinted(COLORREF c) { return GetBValue(c) > GetRValue(c) + 40; }

// The channel along and across, as a horizontal trackbar reports it.
RECT Channel(HWND trackbar) {
  RECT c{};
  SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&c));
  // Swaps the axes of a vertical bar so left and right always run along the channel: {8, 10, 12,
  // 150} becomes {10, 8, 150, 12}.
  if (GetWindowLongA(trackbar, GWL_STYLE) & TBS_VERT) c = RECT{c.top, c.left, c.bottom, c.right};
  return c;
}

// The thumb rectangle is left in the control's own axes, with no swap.
RECT Thumb(HWND trackbar) {
  RECT t{};
  SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&t));
  return t;
}

void Repaint(HWND window) {
  // RDW_FRAME repaints the non-client area too; the pump lets any posted paint work finish before
  // a picture is taken.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  testing_support::Pump(10);
}

HWND AddTrackbar(SkinnedTestWindow& w, RECT at, DWORD style, int min, int max, int pos) {
  HWND bar = w.AddChild(TRACKBAR_CLASSA, at, style);
  // Range changes pass FALSE and so do not redraw; only the position change with TRUE redraws.
  SendMessageA(bar, TBM_SETRANGEMIN, FALSE, min);
  SendMessageA(bar, TBM_SETRANGEMAX, FALSE, max);
  SendMessageA(bar, TBM_SETPOS, TRUE, pos);
  return bar;
}

TEST_F(TrackbarSkin, ThePlateIsDrawnOnlyWhileSwitchedOn) {
  for (int plate : {1, 0}) {
    // The switch is set before the window is made and skinned, first on, then off.
    skin::TrackbarPlate = plate;
    SkinnedTestWindow w;
    HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, 0, 0, 100, 50);
    skin::SkinTrackbars(w.SkinId(), w.Window());
    Repaint(bar);
    WindowImage shown(bar);
    RECT c = Channel(bar);
    // The second probe point, one row above the channel, needs room above it.
    ASSERT_GE(c.top, 3);
    // Above the channel, away from the thumb: the plate's glass or the bare background.
    for (POINT p : {POINT{40, 1}, POINT{130, c.top - 1}}) {
      // ExpectedPixel takes window client coordinates, so the bar-local point is shifted by the
      // bar's origin (20, 20).
      COLORREF under = SkinnedTestWindow::ExpectedPixel(20 + p.x, 20 + p.y);
      if (plate)
        EXPECT_GT(Brightness(shown.At(p.x, p.y)), Brightness(under) + 100) << "plate at " << p.x << "," << p.y;
      else
        EXPECT_TRUE(testing_support::NearColour(shown.At(p.x, p.y), under, 1)) << "no plate at " << p.x << "," << p.y;
    }
    // The plate's outline is a faint dark line; without the plate the corner is bare.
    COLORREF edge = shown.At(80, 0), under = SkinnedTestWindow::ExpectedPixel(100, 20);
    // Point (80, 0) on the bar is (100, 20) in the window, so edge and under sample the same spot.
    EXPECT_EQ(Brightness(edge) < Brightness(under), plate == 1) << "edge, plate " << plate;
  }
}

TEST_F(TrackbarSkin, TheDotBecomesABallUnderThePointerAndADotAgainAfter) {
  SkinnedTestWindow w;
  HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, 0, 0, 100, 50);
  skin::SkinTrackbars(w.SkinId(), w.Window());
  Repaint(bar);
  RECT c = Channel(bar), t = Thumb(bar);
  // x = left + 8 is 2.5 pixels right of that centre: inside the ball but off the dot, which lies
  // at left + 2.
  POINT inBallOnly{t.left + 8, c.top + 1};  // the ball's centre is (tl + 5.5, ct + 1.5)
  EXPECT_FALSE(Whitish(WindowImage(bar).At(inBallOnly.x, inBallOnly.y))) << "dot at rest";
  EXPECT_TRUE(Whitish(WindowImage(bar).At(t.left + 2, c.top + 1))) << "the dot itself";
  // (130, 25) lies inside the 160×30 bar; Trackbars[1] is the record of the first and only
  // trackbar.
  testing_support::MovePointerToWindowPoint(bar, 130, 25);
  EXPECT_EQ(w.Record().Trackbars[1].Hover, 1);
  EXPECT_TRUE(Whitish(WindowImage(bar).At(inBallOnly.x, inBallOnly.y))) << "ball under the pointer";
  testing_support::MovePointerAway();
  EXPECT_EQ(w.Record().Trackbars[1].Hover, 0);
  EXPECT_FALSE(Whitish(WindowImage(bar).At(inBallOnly.x, inBallOnly.y))) << "dot after the pointer left";
}

// The maximum, 100, is compared with 99, one short of the end.
TEST_F(TrackbarSkin, AtTheEndTheDotMovesEightAndTheLineTenPixelsFurther) {
  SkinnedTestWindow w;
  HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, 0, 0, 100, 100);
  skin::SkinTrackbars(w.SkinId(), w.Window());
  struct Row {
    int pos;
    bool atEnd;
  } rows[] = {{100, true}, {99, false}};
  for (const Row& row : rows) {
    SendMessageA(bar, TBM_SETPOS, TRUE, row.pos);
    Repaint(bar);
    WindowImage shown(bar);
    RECT c = Channel(bar), t = Thumb(bar);
    // Measured from the thumb, so only the end position moves the dot this far.
    EXPECT_EQ(Whitish(shown.At(t.left + 10, c.top + 1)), row.atEnd) << "dot 8 further, pos " << row.pos;
    EXPECT_EQ(Tinted(shown.At(t.left + 5, c.top + 2)), row.atEnd) << "line 10 longer, pos " << row.pos;
    // Whatever the position, the line starts at the channel's start.
    EXPECT_TRUE(Tinted(shown.At(c.left + 3, c.top + 2))) << "line from the channel start, pos " << row.pos;
  }
}

TEST_F(TrackbarSkin, TheSelectionIsScaledOverTheRangeFromItsMinimum) {
  SkinnedTestWindow w;
  // Range 10..110, selection 10..60: the bar runs from the channel start to its middle.
  HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, TBS_ENABLESELRANGE, 10, 110, 10);
  // (60 - 10) / (110 - 10) = 0.5, so the selection should end at the channel's middle.
  SendMessageA(bar, TBM_SETSEL, FALSE, MAKELPARAM(10, 60));
  skin::SkinTrackbars(w.SkinId(), w.Window());
  Repaint(bar);
  WindowImage shown(bar);
  RECT c = Channel(bar);
  int length = c.right - c.left, middle = c.left + length / 2;
  int row = c.top;
  // Finds the brightest row across the channel at middle - 10; ties keep the upper row.
  for (int y = c.top; y < c.bottom; ++y)
    if (Brightness(shown.At(middle - 10, y)) > Brightness(shown.At(middle - 10, row))) row = y;
  EXPECT_GT(Brightness(shown.At(middle - 10, row)), Brightness(shown.At(middle + 20, row)) + 60) << "bar row " << row;
  EXPECT_GT(Brightness(shown.At(c.left + 6, row)), Brightness(shown.At(middle + 20, row)) + 60) << "bar from the start";
  // Three pixels past the middle the bar must already have ended.
  EXPECT_LT(Brightness(shown.At(middle + 3, row)), Brightness(shown.At(middle - 10, row)) - 60) << "bar ends at the middle";
}

TEST_F(TrackbarSkin, AVerticalSelectionLiesInAFourPixelChannel) {
  SkinnedTestWindow w;
  HWND bar = AddTrackbar(w, RECT{100, 20, 130, 180}, TBS_VERT | TBS_ENABLESELRANGE, 0, 100, 0);
  SendMessageA(bar, TBM_SETSEL, FALSE, MAKELPARAM(20, 60));
  skin::SkinTrackbars(w.SkinId(), w.Window());
  ASSERT_EQ(w.Record().Trackbars[1].Vertical, 1);
  Repaint(bar);
  WindowImage shown(bar);
  RECT c = Channel(bar);
  // After the swap in Channel, c.left..c.right runs along the bar, so k is pixels per unit of the
  // 0..100 range; a 120-pixel channel gives k = 1.2, inside at c.left + 48 (position 40, within
  // 20..60) and outside at c.left + 96 (position 80).
  float k = (c.right - c.left) / 100.0f;
  int inside = c.left + static_cast<int>(40 * k), outside = c.left + static_cast<int>(80 * k);
  // For a vertical bar c.top..c.bottom runs across; a 10-pixel width puts the left edge at c.top +
  // 3.
  int across = c.top + ((c.bottom - c.top) - 4) / 2;  // the 4-pixel channel's left edge
  int column = across;
  // Searches the 5 columns from across to across + 4 for the brightest at the inside position.
  for (int x = across; x <= across + 4; ++x)
    if (Brightness(shown.At(x, inside)) > Brightness(shown.At(column, inside))) column = x;
  EXPECT_GT(Brightness(shown.At(column, inside)), Brightness(shown.At(column, outside)) + 60) << "column " << column;
  // The channel's shading is darker than the plate beside it, and only 4 pixels wide.
  EXPECT_LT(Brightness(shown.At(across + 1, outside)), Brightness(shown.At(across - 2, outside)));
  EXPECT_LT(Brightness(shown.At(across + 1, outside)), Brightness(shown.At(across + 6, outside)));
}

TEST_F(TrackbarSkin, AnEmptyRangeWithASelectionPaints) {
  SkinnedTestWindow w;
  // Minimum, maximum, position and selection are all 5, a range of zero length.
  HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, TBS_ENABLESELRANGE, 5, 5, 5);
  SendMessageA(bar, TBM_SETSEL, FALSE, MAKELPARAM(5, 5));
  skin::SkinTrackbars(w.SkinId(), w.Window());
  ASSERT_EQ(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0), SendMessageA(bar, TBM_GETRANGEMAX, 0, 0));
  // Blackening the control first means any pixel that is not black afterwards was painted.
  testing_support::FillWindowSolid(bar, RGB(0, 0, 0));
  Repaint(bar);
  EXPECT_NE(WindowImage(bar).At(40, 1), RGB(0, 0, 0)) << "painted";
}

// Whatever the control does to change its position, the screen ends up showing the skin.
TEST_F(TrackbarSkin, TheSkinStaysAfterTheControlChangesItsPosition) {
  SkinnedTestWindow w;
  HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, 0, 0, 100, 50);
  HWND progress = w.AddChild(PROGRESS_CLASSA, RECT{20, 60, 180, 80});
  // Step 7 makes the final progress position traceable.
  SendMessageA(progress, PBM_SETSTEP, 7, 0);
  skin::SkinTrackbars(w.SkinId(), w.Window());
  skin::SkinProgressBars(w.SkinId(), w.Window());
  Repaint(bar);
  Repaint(progress);
  struct Step {
    const char* name;
    HWND control;
    void (*act)(HWND);
  } steps[] = {
      {"TBM_SETPOS", bar, [](HWND c) { SendMessageA(c, TBM_SETPOS, TRUE, 70); }},
      {"focus", bar, [](HWND c) { SetFocus(c); }},
      {"arrow key", bar, [](HWND c) {
         SendMessageA(c, WM_KEYDOWN, VK_LEFT, 0);
         SendMessageA(c, WM_KEYUP, VK_LEFT, 0);
       }},
      {"click on the channel", bar, [](HWND c) {
         testing_support::ClickAt(c, 20, 15);
         testing_support::MovePointerAway();
       }},
      {"PBM_SETPOS", progress, [](HWND c) { SendMessageA(c, PBM_SETPOS, 30, 0); }},
      {"PBM_STEPIT", progress, [](HWND c) { SendMessageA(c, PBM_STEPIT, 0, 0); }},
      {"PBM_DELTAPOS", progress, [](HWND c) { SendMessageA(c, PBM_DELTAPOS, 20, 0); }},
  };
  // Each picture is taken after the control's own reaction, then the skin paints directly;
  // identical images prove the screen already showed the skin.
  for (const Step& step : steps) {
    step.act(step.control);
    testing_support::Pump(40);
    WindowImage shown(step.control);
    if (step.control == bar)
      skin::PaintTrackbar(w.SkinId(), 1);
    else
      skin::PaintProgress(w.SkinId(), 1);
    EXPECT_EQ(WindowImage(step.control).Differences(shown), "") << step.name;
  }
  // 30 from PBM_SETPOS, plus 7 from PBM_STEPIT, plus 20 from PBM_DELTAPOS gives 57.
  EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 57);
}

TEST_F(TrackbarSkin, InstallersRunTwiceAddNothing) {
  SkinnedTestWindow w;
  HWND bar = AddTrackbar(w, RECT{20, 20, 180, 50}, TBS_TOP, 0, 10, 0);
  HWND progress = w.AddChild(PROGRESS_CLASSA, RECT{20, 60, 180, 80});
  for (int run = 0; run < 2; ++run) {
    skin::SkinTrackbars(w.SkinId(), w.Window());
    skin::SkinProgressBars(w.SkinId(), w.Window());
  }
  // The second run adds no second record for either control.
  EXPECT_EQ(w.Record().Trackbars.Count(), 1u);
  EXPECT_EQ(w.Record().ProgressBars.Count(), 1u);
  EXPECT_EQ(w.Record().Trackbars[1].TickSide, 0);
  // The procedure saved under "Hw_hProc" must differ from the one now installed, so the second run
  // did not save the installed procedure over it.
  EXPECT_NE(GetPropA(bar, "Hw_hProc"), reinterpret_cast<HANDLE>(GetWindowLongPtrA(bar, GWLP_WNDPROC)));
  EXPECT_NE(GetPropA(progress, "Hw_hProc"), reinterpret_cast<HANDLE>(GetWindowLongPtrA(progress, GWLP_WNDPROC)));
  // The controls keep working through their own procedures.
  SendMessageA(progress, PBM_SETPOS, 40, 0);
  EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 40);
}

using ProgressSkin = TrackbarSkin;

TEST_F(ProgressSkin, TheFillFollowsThePositionInTheRange) {
  struct Row {
    const char* name;
    DWORD style;
    RECT at;
    int low, high, pos;
    std::vector<POINT> tinted, plain;  // window points with and without the fill's colour
  } rows[] = {
      {"low", 0, {130, 20, 230, 40}, 0, 100, 0, {}, {{1, 10}, {50, 10}, {50, 16}, {98, 10}}},
      {"high", 0, {130, 20, 230, 40}, 0, 100, 100, {{1, 10}, {50, 16}, {98, 10}}, {{0, 10}, {99, 10}}},
      {"below one pixel", 0, {130, 20, 230, 40}, 0, 1000, 5, {}, {{1, 10}, {2, 16}}},
      {"vertical half", PBS_VERTICAL, {130, 50, 150, 150}, 0, 100, 50, {{16, 75}, {16, 96}, {16, 52}}, {{16, 25}, {16, 48}}},
      {"high equals low", 0, {130, 20, 230, 40}, 5, 5, 5, {}, {{1, 10}, {50, 10}, {50, 16}, {98, 10}}},
  };
  // Cases: "below one pixel" is 5 of 1000 on a 100-pixel bar, half a pixel, so nothing is tinted.
  // In "high", columns 0 and 99 stay plain at full fill. "vertical half" fills from the bottom, so
  // y 52 is tinted and y 48 is not. An empty range 5..5 draws no fill.
  for (const Row& row : rows) {
    SkinnedTestWindow w;
    HWND bar = w.AddChild(PROGRESS_CLASSA, row.at, row.style);
    // PBM_SETRANGE32 takes the low value in wParam and the high in lParam.
    SendMessageA(bar, PBM_SETRANGE32, row.low, row.high);
    SendMessageA(bar, PBM_SETPOS, row.pos, 0);
    skin::SkinProgressBars(w.SkinId(), w.Window());
    Repaint(bar);
    WindowImage shown(bar);
    for (POINT p : row.tinted) EXPECT_TRUE(Tinted(shown.At(p.x, p.y))) << row.name << " fill at " << p.x << "," << p.y;
    for (POINT p : row.plain) EXPECT_FALSE(Tinted(shown.At(p.x, p.y))) << row.name << " no fill at " << p.x << "," << p.y;
    if (row.style & PBS_VERTICAL) {
      // Shaded from white on the left to the theme colour on the right.
      COLORREF left = shown.At(3, 75), right = shown.At(15, 75);
      // Blue minus red grows from the left column to the right one.
      EXPECT_GT(GetBValue(right) - GetRValue(right), GetBValue(left) - GetRValue(left)) << row.name;
    }
  }
}

}  // namespace
