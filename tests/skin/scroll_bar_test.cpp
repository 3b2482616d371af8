// The owner-drawn scroll bars: standalone bars on a real window driven by the real pointer
// (arrow repeat on the timer, thumb drags past the end and back, capture), the wheel, ranges
// without travel, hit tests at the edges, and what an embedded bar paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/widgets/skin_scroll_bar.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/gui.h"

namespace {

using testing_support::Pump;

COLORREF DcColour(HDC dc, int x, int y) {
  std::uint32_t p = testing_support::DcPixel(dc, x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::vector<std::int32_t> changes;
std::int32_t QM_SKIN_CALLBACK OnChange(std::int32_t position) {
  changes.push_back(position);
  return 0;
}

// What the bar's window itself sees once the bar has passed a message on.
struct OwnView {
  bool down = false;
  int ticksWhileDown = 0;
};
OwnView own;
LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) own.down = true;
  if (msg == WM_LBUTTONUP) own.down = false;
  if (msg == WM_TIMER && own.down) ++own.ticksWhileDown;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakeBarWindow(HWND parent, int x, int y, int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = "QmScrollBarTestWindow";
  RegisterClassA(&wc);
  DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
  return testing_support::RequireWindow(CreateWindowExA(0, wc.lpszClassName, "", style, x, y, width, height, parent, nullptr, wc.hInstance,
                         nullptr), "scroll bar host");
}

using testing_support::MovePointerTo;
void Button(DWORD flag) { testing_support::SendMouseButton(flag); }

class StandaloneBar : public ::testing::Test {
 protected:
  void SetUp() override {
    changes.clear();
    own = {};
    skin_tests::SkinnedTestWindowOptions options;
    options.Width = 200;
    options.Height = 240;
    host = std::make_unique<skin_tests::SkinnedTestWindow>(options);
    window = MakeBarWindow(host->Window(), 100, 20, 17, 200);
    MovePointerTo(host->Window(), 10, 10);  // away from the bar
  }
  void TearDown() override {
    Button(MOUSEEVENTF_LEFTUP);
    bar.FreeMembers();
    DestroyWindow(window);
    host.reset();
  }
  void Attach(int minimum, int maximum, int position, int pageStep = 10) {
    bar.Attach(window, 1, minimum, maximum, 1, pageStep, position);
    bar.SetChangeCallback(OnChange);
    UpdateWindow(window);
    Pump(20);
  }
  std::unique_ptr<skin_tests::SkinnedTestWindow> host;
  HWND window = nullptr;
  skin::SkinVScrollBar bar;
};

TEST_F(StandaloneBar, HoldingTheForwardArrowStepsOnEveryTickAndReportsAlsoAtTheEnd) {
  Attach(1, 100, 95);
  MovePointerTo(window, 8, 200 - 9);  // the forward arrow: (1, 184) 15 x 15
  Button(MOUSEEVENTF_LEFTDOWN);
  // However slowly the ticks come: held for eight of them.
  testing_support::PumpUntil([] { return own.ticksWhileDown >= 8; }, testing_support::kStateDeadlineMs);
  Button(MOUSEEVENTF_LEFTUP);
  ASSERT_GE(changes.size(), 7u) << "the timer ticked " << own.ticksWhileDown << " times";
  EXPECT_EQ(static_cast<int>(changes.size()), own.ticksWhileDown);  // no step without a tick, none before it
  for (size_t i = 0; i < changes.size(); ++i)
    EXPECT_EQ(changes[i], std::min<int>(96 + static_cast<int>(i), 100)) << "step " << i;
  size_t after = changes.size();
  Pump(60);
  EXPECT_EQ(changes.size(), after);  // released: no more steps
  EXPECT_EQ(bar.ScrollAction(1, skin::ScrollLineForward), 0);  // at the end
  EXPECT_EQ(changes.back(), 100);
}

TEST_F(StandaloneBar, AThumbDragReachesTheMaximumAndTurnsBackAtOnceAfterPassingTheEnd) {
  Attach(1, 100, 1);
  // 200 high: arrows of 15, a thumb of 30, travel 140; the thumb rests at 15.
  ASSERT_EQ(static_cast<int>(bar.ThumbRect.Y), 15);
  MovePointerTo(window, 8, 30);
  Button(MOUSEEVENTF_LEFTDOWN);
  for (int y : {50, 90, 130, 170, 200, 240}) MovePointerTo(window, 8, y);  // 40 px past the window's end
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_EQ(static_cast<int>(bar.ThumbRect.Y), 200 - 30 - 15);
  EXPECT_EQ(bar.ButtonDown, 1) << "the drag ended when the pointer left the window";
  MovePointerTo(window, 8, 200 + 20);  // back up by 20
  EXPECT_EQ(static_cast<int>(bar.ThumbRect.Y), 200 - 30 - 15 - 20);
  EXPECT_LT(bar.Position(), 100);
  EXPECT_EQ(changes.back(), bar.Position());
  Button(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(bar.ButtonDown, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(StandaloneBar, LosingTheCaptureEndsADrag) {
  Attach(1, 100, 1);
  MovePointerTo(window, 8, 30);
  Button(MOUSEEVENTF_LEFTDOWN);
  MovePointerTo(window, 8, 60);
  ASSERT_EQ(GetCapture(), window);
  float thumb = bar.ThumbRect.Y;
  ReleaseCapture();
  EXPECT_EQ(bar.ButtonDown, 0);
  MovePointerTo(window, 8, 120);
  EXPECT_EQ(bar.ThumbRect.Y, thumb);
}

TEST_F(StandaloneBar, AnEmptyRangeOrNoTravelKeepsTheThumbAtTheTopAndADragChangesNothing) {
  SetWindowPos(window, nullptr, 0, 0, 17, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Attach(1, 1, 1);
  EXPECT_EQ(static_cast<int>(bar.ThumbRect.Y), 15);
  MovePointerTo(window, 8, 20);
  Button(MOUSEEVENTF_LEFTDOWN);
  MovePointerTo(window, 8, 26);
  Button(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(bar.Position(), 1);
  EXPECT_EQ(static_cast<int>(bar.ThumbRect.Y), 15);
  // A long bar with an empty range: the thumb stays at the top too.
  SetWindowPos(window, nullptr, 0, 0, 17, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  bar.Refresh();
  bar.SetRange(5, 5, std::nullopt, std::nullopt, 5);
  bar.PlaceThumb();
  EXPECT_EQ(static_cast<int>(bar.ThumbRect.Y), 15);
  EXPECT_EQ(bar.ScrollAction(0, skin::ScrollPage), 0);
  EXPECT_EQ(bar.Position(), 5);
}

TEST_F(StandaloneBar, PaintsTrackThumbAndArrowPictureOverItsSnapshot) {
  Attach(1, 100, 1);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  Pump(20);
  // The down arrow's picture: row 2 of the triangle at (6..10, 190).
  COLORREF arrow = testing_support::PixelOf(window, 8, 190);
  EXPECT_LT(GetRValue(arrow) + GetGValue(arrow) + GetBValue(arrow), 3 * 60) << std::hex << arrow;
  COLORREF thumb = testing_support::PixelOf(window, 8, 30);
  COLORREF track = testing_support::PixelOf(window, 8, 120);
  EXPECT_NE(thumb, track);
  EXPECT_FALSE(testing_support::NearColour(track, RGB(0, 0, 0), 40));
}

// Not a fault: a standalone bar keeps its drawings as a list's bars do, and shows what GDI+
// draws straight, at the top, in the middle and at the end, with the pointer on each part.
TEST_F(StandaloneBar, KeptDrawingsShowWhatGdiPlusDrawsStraight) {
  Attach(1, 100, 1);
  RECT client{};
  GetClientRect(window, &client);
  auto shown = [&] {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    Pump(10);
    return testing_support::PixelsOf(window, client);
  };
  struct Place {
    const char* name;
    int y;  // 0: the thumb's middle; -1: off the bar
  } places[] = {{"off the bar", -1}, {"back arrow", 7}, {"forward arrow", 192}, {"track", 120}, {"thumb", 0}};
  for (int position : {1, 37, 100}) {
    bar.Position(position);
    for (const Place& place : places) {
      const int y = place.y ? place.y : static_cast<int>(bar.ThumbRect.Y + bar.ThumbRect.Height / 2);
      if (place.y < 0)
        MovePointerTo(host->Window(), 10, 10);
      else
        MovePointerTo(window, 8, y);
      // The bar knows the part under the pointer (none once it has been told the pointer left).
      ASSERT_TRUE(testing_support::PumpUntil([&] { return place.y < 0 ? bar.HotPart <= 0 : bar.HotPart == bar.HitTest(8, y); },
                                             testing_support::kStateDeadlineMs))
          << "at " << position << ", pointer " << place.name << ": hot part " << bar.HotPart;
      shown();  // what this look draws is kept here
      const auto kept = shown();
      bar.SetKeepsDrawing(false);
      const auto straight = shown();
      bar.SetKeepsDrawing(true);
      ASSERT_EQ(kept.size(), straight.size());
      size_t differ = 0, first = 0;
      for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i] != straight[i] && differ++ == 0) first = i;
      EXPECT_EQ(differ, 0u) << "at " << position << ", pointer " << place.name << ": first at ("
                            << first % static_cast<size_t>(client.right) << ", "
                            << first / static_cast<size_t>(client.right) << ")";
    }
  }
}

TEST(ScrollBarWheel, OneNotchMovesATenthOfThePageAtLeastOne) {
  struct Case {
    int pageStep, from, distance, to;
  } cases[] = {
      {25, 10, WHEEL_DELTA, 7},    // trunc(10 - 2.5)
      {25, 10, -WHEEL_DELTA, 12},  // trunc(10 + 2.5)
      {5, 10, WHEEL_DELTA, 9},     // half a step counts as one
      {5, 10, -WHEEL_DELTA, 11},
      {10, 10, 0, 11},             // no distance: toward the maximum
      {10, 1, WHEEL_DELTA, 1},     // held at the minimum
      {100, 95, -WHEEL_DELTA, 100},
  };
  skin_tests::SkinnedTestWindow host;
  HWND window = MakeBarWindow(host.Window(), 10, 10, 17, 150);
  for (const Case& c : cases) {
    changes.clear();
    skin::SkinVScrollBar bar;
    bar.Attach(window, 1, 1, 100, 1, c.pageStep, c.from);
    bar.SetChangeCallback(OnChange);
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.distance)), 0);
    std::string row = "page " + std::to_string(c.pageStep) + " from " + std::to_string(c.from) + " by " +
                      std::to_string(c.distance);
    EXPECT_EQ(bar.Position(), c.to) << row;
    EXPECT_EQ(changes, std::vector<std::int32_t>{c.to}) << row;
    bar.FreeMembers();
  }
  // The horizontal bar has no wheel.
  skin::SkinHScrollBar across;
  across.Attach(window, 1, 1, 100, 1, 10, 50);
  SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(across.Position(), 50);
  across.FreeMembers();
  DestroyWindow(window);
}

// A plain window (no skin above it) that hosts embedded bars.
class EmbeddedBar : public ::testing::Test {
 protected:
  void SetUp() override { window = MakeBarWindow(nullptr, 300, 300, 300, 200); }
  void TearDown() override { DestroyWindow(window); }
  HWND window = nullptr;
};

TEST_F(EmbeddedBar, AttachDefaultsAndHitTestEdges) {
  skin::SkinVScrollBar bar;
  bar.Attach(window);
  EXPECT_EQ(bar.Minimum, 1);
  EXPECT_EQ(bar.Maximum, 100);
  EXPECT_EQ(bar.Position(), 1);
  EXPECT_EQ(bar.LineStep, 1);
  EXPECT_EQ(bar.PageStep, 10);
  EXPECT_EQ(bar.Embedded, 1);
  EXPECT_EQ(bar.BackColour, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(bar.BackAlpha, 0);
  // The repeat timer runs from the attach on, pressed or not.
  UINT ticks = 0;
  MSG msg;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 200 && ticks < 3;)
    if (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ticks += msg.wParam == skin::kScrollRepeatTimer;
      DispatchMessageA(&msg);
    }
  EXPECT_EQ(ticks, 3u);
  bar.SetTrackLength(100);
  bar.Layout();
  bar.PlaceThumb();
  // Bar (282, 2, 17, 100); arrows (283, 2) and (283, 86), 15 x 15; thumb (283, 17, 15, 30).
  auto r = bar.GetRects();
  EXPECT_EQ(r.Bar.left, 282);
  EXPECT_EQ(r.Bar.bottom, 102);
  EXPECT_EQ(r.ForwardArrow.top, 86);
  EXPECT_EQ(r.Thumb.top, 17);
  EXPECT_EQ(r.Thumb.bottom, 47);
  struct Case {
    int x, y, hit;
  } cases[] = {
      {283, 17, skin::HitThumb},  {298, 47, skin::HitThumb},       {290, 17, skin::HitThumb},  // thumb before arrow
      {290, 16, skin::HitBackArrow}, {290, 2, skin::HitBackArrow}, {290, 90, skin::HitForwardArrow},
      {290, 101, skin::HitForwardArrow}, {290, 60, skin::HitTrack}, {282, 60, skin::HitTrack},
      {299, 60, skin::HitTrack},  {290, 102, skin::HitTrack},      {281, 60, skin::HitNone},
      {300, 60, skin::HitNone},   {290, 103, skin::HitNone},       {290, 1, skin::HitNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bar.HitTest(c.x, c.y), c.hit) << "(" << c.x << ", " << c.y << ")";
  bar.SetShown(false);  // hidden by its host: no part anywhere
  for (const Case& c : cases) EXPECT_EQ(bar.HitTest(c.x, c.y), skin::HitNone) << "(" << c.x << ", " << c.y << ")";
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(290, 30));
  EXPECT_EQ(bar.PressedPart, skin::ScrollNone);
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(290, 30));
  bar.Detach();
  EXPECT_FALSE(KillTimer(window, skin::kScrollRepeatTimer)) << "the timer outlived the detach";
  EXPECT_EQ(bar.HitTest(290, 30), skin::HitNone);
  // Attached again, the bar hooks the window once: a message still comes back.
  bar.Attach(window);
  bar.Attach(window);
  EXPECT_EQ(SendMessageA(window, WM_USER + 5, 0, 0), 0);
  bar.FreeMembers();
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OwnProc));
}

TEST_F(EmbeddedBar, TheHorizontalTwinLiesAlongTheBottomEdge) {
  skin::SkinHScrollBar bar;
  bar.Attach(window);
  EXPECT_EQ(bar.ThumbRect.Width, 0.0f);  // until its host gives it a length
  bar.SetTrackLength(200);
  bar.SetThumbLength(40);
  bar.Layout();
  bar.PlaceThumb();
  auto r = bar.GetRects();
  EXPECT_EQ(r.Bar.left, 2);
  EXPECT_EQ(r.Bar.top, 200 - 18);
  EXPECT_EQ(r.Bar.right, 202);
  EXPECT_EQ(r.BackArrow.left, 2);
  EXPECT_EQ(r.ForwardArrow.left, 2 + 200 - 16);
  EXPECT_EQ(r.Thumb.left, 17);
  EXPECT_EQ(r.Thumb.right, 57);
  EXPECT_EQ(r.Thumb.top, 200 - 17);
  EXPECT_EQ(bar.HitTest(30, 190), skin::HitThumb);
  EXPECT_EQ(bar.HitTest(10, 190), skin::HitBackArrow);
  EXPECT_EQ(bar.HitTest(195, 190), skin::HitForwardArrow);
  EXPECT_EQ(bar.HitTest(100, 190), skin::HitTrack);
  // A track press beyond the thumb pages toward the maximum on the next tick.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 190));
  EXPECT_EQ(bar.PageDirection, 1);
  SendMessageA(window, WM_TIMER, skin::kScrollRepeatTimer, 0);
  EXPECT_EQ(bar.Position(), 11);
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(100, 190));
}

TEST(EmbeddedBarPaint, PaintsOnlyIntoAMemoryDcItsHostStillHolds) {
  skin_tests::SkinnedTestWindow host;
  HWND window = host.Window();
  skin::SkinVScrollBar bar;
  bar.Attach(window);
  bar.SetTrackLength(150);
  bar.PlaceThumb();
  RECT client{};
  GetClientRect(window, &client);
  const size_t registered = skin::MemoryDcRegistry.Count();
  HDC dc = skin::SnapshotBackground(window, client);
  ASSERT_NE(dc, nullptr);
  const int x = 240 - 18 + 8, y = 100;  // on the track
  COLORREF before = DcColour(dc, x, y);
  bar.SetMemoryDc(dc);
  EXPECT_NE(DcColour(dc, x, y), before) << "the track was not drawn into the host's DC";
  // Hidden by the host: the bar leaves the DC alone.
  skin::ReleaseMemoryDc(dc);
  dc = skin::SnapshotBackground(window, client);
  before = DcColour(dc, x, y);
  bar.SetShown(false);
  bar.SetMemoryDc(dc);
  EXPECT_EQ(DcColour(dc, x, y), before);
  // A DC the host has released is never drawn into.
  bar.SetShown(true);
  skin::ReleaseMemoryDc(dc);
  bar.Paint();
  bar.SetHotPart(skin::HitThumb);
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), registered);
  bar.FreeMembers();
}

}  // namespace
