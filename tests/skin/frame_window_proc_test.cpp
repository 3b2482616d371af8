// The skinned frame's window procedure: presses, drags and resizes, the caption buttons' hover
// fade, window states, tracking limits and the colours and repaints it gives child controls.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/gdiplus_startup.h"
#include "graphics/graphics.h"
#include "skin/frame/frame_window_proc.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/frame_proc_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin::SkinWindowTable;
using skin_tests::FrameProcWindow;
using skin_tests::FrameProcWindowOptions;
using testing_support::Pump;

// Reports whether any part of the window still awaits a paint. FALSE tells GetUpdateRect not to
// erase, so the check itself changes nothing the later expectations read.
bool Invalid(HWND window) {
  RECT update{};
  return GetUpdateRect(window, &update, FALSE) != 0;
}

// Every test starts from an empty skin table, with control skins on and transparent controls off.
// GDI+ is started once and then kept across tests. Skin() returns a reference into the table, so a
// loop that clears the table must call Skin() again for each row.
class FrameProc : public ::testing::Test {
 protected:
  void SetUp() override {
    // The token stays set after the first start, so later tests reuse the running GDI+ rather than
    // starting it again.
    if (!skin::GdiPlusToken) skin::SkinStartup();
    SkinWindowTable.Clear();
    // With nothing pending, a size message never skips the full paint unless a test sets this
    // itself.
    skin::StartupSizePending = 0;
    skin::SkinControlsEnabled = 1;
    skin::TransparentControls = 0;
  }
  void TearDown() override {
    skin::TransparentControls = 0;
    // Leaving the pointer over a caption button would start a hover fade in whatever test runs
    // next.
    testing_support::MovePointerAway();
  }
  // The caption depth of 30 is what the press and double-click tables rely on: a press at y 30
  // still drags, one at y 31 does not.
  skin::SkinWindowRecord& Skin(HWND window, int draggable = 1, int resizable = 1) {
    frame.SkinWindow(window, 30, draggable, resizable);
    return SkinWindowTable[static_cast<std::size_t>(skin::FindSkinWindow(window))];
  }
  skin::SkinFrame frame;
};

// Each edge zone reaches `inset` pixels in from its side, and each corner covers 10 pixels along
// both sides. For example, with inset 3, x 3 is on the left edge but x 4 is in no zone. (0, 10)
// still counts as the top-left corner, while (0, 11) is already the left edge.
TEST(FrameSizeZones, EdgesThenTenPixelCorners) {
  const int right = 400, bottom = 300, inset = 3;
  struct Row {
    const char* name;
    int x, y;
    WPARAM command;  // 0: no zone
  } rows[] = {
      {"left edge", 3, 150, SC_SIZE | WMSZ_LEFT},
      {"left, past the inset", 4, 150, 0},
      {"left edge stops 10 short of the top", 0, 10, SC_SIZE | WMSZ_TOPLEFT},
      {"left edge at y 11", 0, 11, SC_SIZE | WMSZ_LEFT},
      {"right edge", 397, 150, SC_SIZE | WMSZ_RIGHT},
      {"right, inside", 396, 150, 0},
      {"top edge", 200, 3, SC_SIZE | WMSZ_TOP},
      {"bottom edge", 200, 297, SC_SIZE | WMSZ_BOTTOM},
      {"top-left corner, past the inset", 10, 10, SC_SIZE | WMSZ_TOPLEFT},
      {"top-right corner", 390, 0, SC_SIZE | WMSZ_TOPRIGHT},
      {"bottom-left corner", 5, 290, SC_SIZE | WMSZ_BOTTOMLEFT},
      {"bottom-right corner", 399, 299, SC_SIZE | WMSZ_BOTTOMRIGHT},
      {"just off the corner", 11, 11, 0},
      {"middle", 200, 150, 0},
  };
  for (const auto& row : rows) {
    // A null result means the point is in no zone; it is compared as command 0.
    auto zone = skin::FindFrameSizeZone(row.x, row.y, right, bottom, inset);
    EXPECT_EQ(zone ? zone->Command : 0, row.command) << row.name;
  }
  // The zone is dereferenced without a check, so only points known to lie in a zone go through
  // this helper.
  auto cursorOf = [&](int x, int y) { return skin::FindFrameSizeZone(x, y, right, bottom, inset)->Cursor; };
  EXPECT_EQ(cursorOf(1, 150), IDC_SIZEWE);
  EXPECT_EQ(cursorOf(200, 299), IDC_SIZENS);
  EXPECT_EQ(cursorOf(0, 0), IDC_SIZENWSE);
  EXPECT_EQ(cursorOf(399, 0), IDC_SIZENESW);
}

// The system commands stop in the window's own procedure: no modal loop starts.
TEST_F(FrameProc, PressesStartResizesCaptionDragsOrNothing) {
  // The table assumes the default 400 by 300 window. `message` is what the frame turns a
  // client-area press into, and `wp` is the command or hit-test code expected with it.
  struct Row {
    const char* name;
    int draggable, resizable;
    int x, y;
    UINT message;  // WM_SYSCOMMAND, WM_NCLBUTTONDOWN or 0
    WPARAM wp;
  } rows[] = {
      {"left edge", 1, 1, 1, 150, WM_SYSCOMMAND, SC_SIZE | WMSZ_LEFT},
      {"bottom-right corner", 1, 1, 399, 299, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT},
      {"top edge in the caption", 1, 1, 200, 2, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP},
      {"caption", 1, 1, 200, 20, WM_NCLBUTTONDOWN, HTCAPTION},
      {"caption's last row", 1, 1, 200, 30, WM_NCLBUTTONDOWN, HTCAPTION},
      {"below the caption", 1, 1, 200, 31, 0, 0},
      {"caption button strip", 1, 1, 350, 10, 0, 0},
      // The buttons' hit area is theirs to its top row (y 2); around it the caption drags.
      {"not resizable: a button's top row", 1, 0, 350, 2, 0, 0},
      {"not resizable: above a button", 1, 0, 350, 1, WM_NCLBUTTONDOWN, HTCAPTION},
      {"not resizable: between two buttons' top rows", 1, 0, 334, 2, WM_NCLBUTTONDOWN, HTCAPTION},
      {"resizable: the minimize button's top row", 1, 1, 320, 2, 0, 0},
      {"resizable: the close button's top row in the corner", 1, 1, 395, 2, 0, 0},
      {"resizable: above a button is the top edge", 1, 1, 350, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP},
      {"not resizable: left edge", 1, 0, 1, 150, 0, 0},
      {"not resizable: corner in the caption drags", 1, 0, 0, 0, WM_NCLBUTTONDOWN, HTCAPTION},
      {"not resizable: caption", 1, 0, 200, 20, WM_NCLBUTTONDOWN, HTCAPTION},
      {"not draggable: edge", 0, 1, 1, 150, 0, 0},
      {"not draggable: caption", 0, 1, 200, 20, 0, 0},
  };
  // A fresh window and table for each row keep one row's draggable and resizable flags from
  // carrying into the next.
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    FrameProcWindow top;
    auto& r = Skin(top.Window(), row.draggable, row.resizable);
    // Clearing the flag shows that only a resize command asks for a full paint; a caption drag or
    // a press that starts nothing leaves it at 0.
    r.NeedsFullPaint = 0;
    top.Seen().clear();
    // The press goes straight to the window procedure. Whatever the frame makes of it, the
    // window's own procedure records it, and the table checks those records.
    SendMessageA(top.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.x, row.y));
    auto commands = top.SeenOf(WM_SYSCOMMAND);
    auto captionPresses = top.SeenOf(WM_NCLBUTTONDOWN);
    EXPECT_EQ(top.SeenOf(WM_LBUTTONDOWN).size(), 1u) << row.name << ": the press is passed on";
    if (row.message == WM_SYSCOMMAND) {
      ASSERT_EQ(commands.size(), 1u) << row.name;
      EXPECT_EQ(commands[0].Wp, row.wp) << row.name;
      // A size command starts from the command word alone; no pointer position goes with it.
      EXPECT_EQ(commands[0].Lp, 0) << row.name;
      EXPECT_EQ(r.NeedsFullPaint, 1) << row.name;
    } else {
      EXPECT_TRUE(commands.empty()) << row.name;
      EXPECT_EQ(r.NeedsFullPaint, 0) << row.name;
    }
    if (row.message == WM_NCLBUTTONDOWN) {
      ASSERT_EQ(captionPresses.size(), 1u) << row.name;
      EXPECT_EQ(captionPresses[0].Wp, static_cast<WPARAM>(HTCAPTION)) << row.name;
    } else {
      EXPECT_TRUE(captionPresses.empty()) << row.name;
    }
  }
}

TEST_F(FrameProc, PressesWhileMaximizedOrMinimizedStartNothing) {
  FrameProcWindow top;
  auto& r = Skin(top.Window());
  // The flags are set directly on the record, not through real window states. Each one is cleared
  // again before the next flag is tried.
  for (int* state : {&r.Maximized, &r.Minimized}) {
    *state = 1;
    top.Seen().clear();
    // One press on the caption and one on the left edge; in both states neither may start a drag
    // or a resize.
    SendMessageA(top.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 20));
    SendMessageA(top.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 150));
    EXPECT_TRUE(top.SeenOf(WM_SYSCOMMAND).empty());
    EXPECT_TRUE(top.SeenOf(WM_NCLBUTTONDOWN).empty());
    *state = 0;
  }
}

// The first argument of SetSizeCursor is the window's position in the table. The first window
// skinned is 1, and the fixed, not resizable one is 2.
TEST_F(FrameProc, SizingCursorFollowsTheZonesOfAResizableWindow) {
  FrameProcWindow top, fixed;
  Skin(top.Window());
  Skin(fixed.Window(), 1, 0);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  struct Row {
    const char* name;
    int id, x, y;
    LPCSTR cursor;  // null: left alone
  } rows[] = {
      {"left edge", 1, 1, 150, IDC_SIZEWE},       {"bottom edge", 1, 200, 299, IDC_SIZENS},
      {"top-right corner", 1, 395, 5, IDC_SIZENESW}, {"middle", 1, 200, 150, nullptr},
      {"not resizable", 2, 1, 150, nullptr},
  };
  for (const auto& row : rows) {
    // Resetting to the arrow first means a row expecting no change sees the arrow, not the cursor
    // the previous row left behind.
    SetCursor(arrow);
    RECT client{0, 0, 400, 300};
    frame.SetSizeCursor(row.id, MAKELPARAM(row.x, row.y), client);
    EXPECT_EQ(GetCursor(), row.cursor ? LoadCursorA(nullptr, row.cursor) : arrow) << row.name;
  }
}

TEST_F(FrameProc, MovesShowSizingCursorsOnlyWhileTheWindowCanBeSized) {
  struct Row {
    const char* name;
    int draggable, resizable, maximized;
    bool sizing;
  } rows[] = {
      {"resizable", 1, 1, 0, true},
      {"maximized", 1, 1, 1, false},
      {"not resizable", 1, 0, 0, false},
      {"not draggable", 0, 1, 0, false},
  };
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    FrameProcWindow top;
    auto& r = Skin(top.Window(), row.draggable, row.resizable);
    r.Maximized = row.maximized;
    SetCursor(arrow);
    // (1, 150) lies in the left edge zone, which asks for the west-east sizing cursor.
    SendMessageA(top.Window(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 150));
    EXPECT_EQ(GetCursor() == LoadCursorA(nullptr, IDC_SIZEWE), row.sizing) << row.name;
  }
}

TEST_F(FrameProc, RealResizeStopsAtTheMinimumTrackSize) {
  // Letting system commands through lets SC_SIZE reach the default procedure, so a real modal
  // sizing loop runs.
  FrameProcWindow top({.X = 300, .Y = 300, .StopSystemCommands = false});
  Skin(top.Window());
  // Well past the minimum, as a hand would.
  testing_support::DragPointer(top.Window(), {398, 298}, {398 - 350, 298 - 250}, 10);
  RECT rect{};
  GetWindowRect(top.Window(), &rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 300);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 150);
}

TEST_F(FrameProc, RealCaptionDragMovesTheWindow) {
  FrameProcWindow top({.X = 100, .Y = 120, .StopSystemCommands = false});
  // Only the caption can start a move here, because edge presses of a window that is not resizable
  // do nothing.
  Skin(top.Window(), 1, 0);  // as the main window: not resizable
  // Dragging from (60, 12) by 80 right and 50 down moves the window from 100, 120 to 180, 170 and
  // leaves its 400 width alone.
  testing_support::DragPointer(top.Window(), {60, 12}, {60 + 80, 12 + 50}, 5);
  RECT rect{};
  GetWindowRect(top.Window(), &rect);
  EXPECT_EQ(rect.left, 180);
  EXPECT_EQ(rect.top, 170);
  EXPECT_EQ(rect.right - rect.left, 400) << "moved, not resized";
}

// Timer ticks of the fade (its identifier is the window) seen by the window's own procedure.
std::size_t FadeTicks(FrameProcWindow& top) {
  // Only ticks whose identifier equals the window handle are counted, so any other timer the
  // window runs is ignored.
  std::size_t ticks = 0;
  for (const auto& seen : top.SeenOf(WM_TIMER))
    if (seen.Wp == reinterpret_cast<WPARAM>(top.Window())) ++ticks;
  return ticks;
}

TEST_F(FrameProc, HoverFadesInAndTheTimerStopsSoonAfterThePointerLeaves) {
  struct Row {
    const char* name;
    bool leaveWindow;  // else only the strip
  } rows[] = {{"pointer leaves the window", true}, {"pointer leaves the strip", false}};
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    FrameProcWindow top({.X = 100, .Y = 100});
    auto& r = Skin(top.Window());
    testing_support::MovePointerTo(top.Window(), 200, 150);
    // 400 - 92 + 13 is x 321. The fade record names this button 1.
    testing_support::MovePointerTo(top.Window(), 400 - 92 + 13, 10, 0);  // minimize button
    // Step 8 is the last step of a fade; the button-to-button test below sees the steps climb to 8
    // and stop there.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return r.FadeIn.Step == 8; }, testing_support::kStateDeadlineMs))
        << row.name << ": the fade-in completes while the pointer rests";
    EXPECT_EQ(r.FadeIn.Button, 1) << row.name;
    EXPECT_EQ(r.FadeTimerRunning, 1) << row.name;
    EXPECT_EQ(r.LastHotCaptionButton, 1) << row.name;

    top.Seen().clear();
    // The far corner of the screen takes the pointer off the window altogether; the other row only
    // moves it off the strip, into the client middle.
    if (row.leaveWindow)
      SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    else
      testing_support::MovePointerTo(top.Window(), 200, 150, 0);
    // The fade-out takes a tick a step, however slowly the ticks come; then the timer stops.
    EXPECT_TRUE(testing_support::PumpUntil(
        [&] { return r.FadeIn.Button == 0 && r.FadeOut.Button == 0 && !r.FadeTimerRunning; }, testing_support::kStateDeadlineMs))
        << row.name;
    const std::size_t ticks = FadeTicks(top);
    // There are eight fade-out steps of one tick each. The bound of 9 leaves room for one further
    // tick before the timer stops.
    EXPECT_LE(ticks, 9u) << row.name;
    EXPECT_GE(ticks, 1u) << row.name << ": the fade-out ran on the timer";
    EXPECT_EQ(r.FadeIn.Button, 0) << row.name;
    EXPECT_EQ(r.FadeOut.Button, 0) << row.name;
    EXPECT_EQ(r.LastHotCaptionButton, 0) << row.name;
    // If the timer had only been left idle, ticks would keep arriving during this pause and the
    // count would grow.
    Pump(300);
    EXPECT_EQ(FadeTicks(top), ticks) << row.name << ": the timer is stopped";
    testing_support::MovePointerAway();
  }
}

// The face of caption button `index` as the screen shows it.
std::vector<COLORREF> Face(HWND window, const skin::SkinWindowRecord& r, std::size_t index) {
  const auto& b = r.CaptionButtons[index];
  // The button's column span, from row 2 to row 19, is where its face is drawn.
  RECT face{static_cast<LONG>(b.Rect.X), 2, static_cast<LONG>(b.Rect.X + b.Rect.Width) - 1, 19};
  return testing_support::PixelsOf(window, face);
}

TEST_F(FrameProc, MovingFromButtonToButtonFadesOneOutAndTheNextIn) {
  FrameProcWindow top({.X = 100, .Y = 100});
  auto& r = Skin(top.Window());
  RedrawWindow(top.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // These faces are read after a full synchronous paint, before any hover, so they show the
  // resting look.
  auto resting1 = Face(top.Window(), r, 1), resting2 = Face(top.Window(), r, 2);
  testing_support::MovePointerTo(top.Window(), 200, 150);
  testing_support::MovePointerTo(top.Window(), 400 - 92 + 13, 10, 300);
  ASSERT_EQ(r.FadeIn.Button, 1);
  // The fade state as the move that changes the hot button leaves it, then after each tick:
  // read as the messages arrive, so a loaded machine's late or early ticks change nothing.
  struct Fade {
    int outButton, outStep, inButton, inStep;
  };
  std::vector<Fade> seen;
  top.Intercept = [&](HWND, UINT message, WPARAM wp, LPARAM) {
    // The seen.empty() guard records the hot-button switch only once. The tick records need a
    // non-empty list, so ticks from the earlier fade-in, before the switch, are ignored.
    const bool switched = message == WM_MOUSEMOVE && seen.empty() && r.LastHotCaptionButton == 2;
    const bool tick = message == WM_TIMER && wp == reinterpret_cast<WPARAM>(top.Window()) && !seen.empty();
    if (switched || tick) seen.push_back({r.FadeOut.Button, r.FadeOut.Step, r.FadeIn.Button, r.FadeIn.Step});
    return false;
  };
  // 400 - 65 + 13 is x 348, which the fade record names button 2.
  testing_support::MovePointerTo(top.Window(), 400 - 65 + 13, 10, 0);
  ASSERT_TRUE(testing_support::PumpUntil([&] { return r.LastHotCaptionButton == 2; }, testing_support::kStateDeadlineMs));
  Pump(300);
  top.Intercept = nullptr;
  // Nine entries are the switch itself plus at least the eight ticks of a full fade.
  ASSERT_GE(seen.size(), 9u);
  EXPECT_EQ(seen[0].outButton, 1);
  EXPECT_EQ(seen[0].outStep, 0) << "the fade-out starts from the full glow";
  EXPECT_EQ(seen[0].inButton, 2);
  EXPECT_EQ(seen[0].inStep, 0);
  for (std::size_t tick = 1; tick < seen.size(); ++tick) {
    // Both step counters rise one per tick and then hold. For example, tick 3 expects out step 3
    // and in step 3, and tick 10 expects 8 for both.
    const int step = static_cast<int>(std::min<std::size_t>(tick, 8));
    EXPECT_EQ(seen[tick].outButton, 1) << "tick " << tick;
    EXPECT_EQ(seen[tick].outStep, step) << "tick " << tick << ": one step down a tick";
    EXPECT_EQ(seen[tick].inButton, 2) << "tick " << tick;
    EXPECT_EQ(seen[tick].inStep, step) << "tick " << tick << ": one step up a tick";
  }
  EXPECT_EQ(r.FadeOut.Step, 8);
  EXPECT_EQ(r.FadeIn.Step, 8);
  EXPECT_EQ(r.FadeTimerRunning, 1) << "the pointer still rests in the strip";
  // A finished fade-out shows the same pixels as before any hover, while the fade-in target still
  // differs from its resting face.
  EXPECT_EQ(Face(top.Window(), r, 1), resting1) << "faded out";
  EXPECT_NE(Face(top.Window(), r, 2), resting2) << "glowing";
}

TEST_F(FrameProc, PressingACaptionButtonShowsItPressedAndStopsItsFadeIn) {
  FrameProcWindow top({.X = 100, .Y = 100});
  auto& r = Skin(top.Window());
  RedrawWindow(top.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  auto resting = Face(top.Window(), r, 3);
  testing_support::MovePointerTo(top.Window(), 200, 150);
  // Onto close, pressed as soon as its fade-in has begun: the shared move would wait for the end.
  POINT onClose{400 - 38 + 20, 10};
  ClientToScreen(top.Window(), &onClose);
  SetCursorPos(onClose.x, onClose.y);
  ASSERT_TRUE(testing_support::PumpUntil([&] { return r.FadeIn.Button == 3; }, testing_support::kStateDeadlineMs));
  top.Seen().clear();
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN, 0);
  ASSERT_TRUE(testing_support::PumpUntil([&] { return !top.SeenOf(WM_LBUTTONDOWN).empty(); }, testing_support::kStateDeadlineMs));
  // The step at the moment of the press is kept, so the pause below can show that no tick advances
  // it afterwards.
  int stepAtPress = r.FadeIn.Step;
  EXPECT_EQ(r.FadeIn.Button, 0) << "the fade-in stops";
  // The pressed button is held on the frame itself, not in the window's record.
  EXPECT_EQ(frame.HotCaptionButton, 3);
  EXPECT_TRUE(top.SeenOf(WM_NCLBUTTONDOWN).empty()) << "no drag";
  Pump(200);
  EXPECT_EQ(r.FadeIn.Step, stepAtPress) << "and does not paint over the pressed look";
  // The pressed close button: red at the top fading to white.
  const auto& close = r.CaptionButtons[3];
  // Three pixels in and three rows down from the button's corner, the pressed close face is
  // strongly red with little green.
  COLORREF top_ = testing_support::PixelOf(top.Window(), static_cast<int>(close.Rect.X) + 3, 3);
  EXPECT_GT(GetRValue(top_), 200);
  EXPECT_LT(GetGValue(top_), 120);
  EXPECT_NE(Face(top.Window(), r, 3), resting);
  top.Seen().clear();
  // Releasing over the pressed button turns into SC_CLOSE for the window's own procedure to see.
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
  auto commands = top.SeenOf(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Wp, static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(FrameProc, AWindowThatIsNotDraggableNeitherFadesNorClicks) {
  // System commands go through here. If a click on the minimize button got through, the window
  // would really become iconic.
  FrameProcWindow top({.X = 100, .Y = 100, .StopSystemCommands = false});
  auto& r = Skin(top.Window(), 0);
  testing_support::MovePointerTo(top.Window(), 200, 150);
  testing_support::MovePointerTo(top.Window(), 400 - 92 + 13, 10, 200);
  EXPECT_EQ(r.FadeTimerRunning, 0);
  EXPECT_EQ(r.FadeIn.Button, 0);
  EXPECT_EQ(FadeTicks(top), 0u);
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 100);
  EXPECT_FALSE(IsIconic(top.Window()));
}

TEST_F(FrameProc, SystemCommandsAndQueryOpenKeepTheWindowState) {
  FrameProcWindow top;
  auto& r = Skin(top.Window());
  struct Row {
    const char* name;
    UINT message;
    WPARAM wp;
    int maximized, minimized, fullPaint;
  } rows[] = {
      {"maximize", WM_SYSCOMMAND, SC_MAXIMIZE, 1, 0, 1},
      {"minimize", WM_SYSCOMMAND, SC_MINIMIZE, 1, 1, 1},
      {"restore", WM_SYSCOMMAND, SC_RESTORE, 1, 0, 1},
      {"minimize again", WM_SYSCOMMAND, SC_MINIMIZE, 1, 1, 1},
      {"query open", WM_QUERYOPEN, 0, 1, 0, 0},
      {"minimize with a hit-test code is another command", WM_SYSCOMMAND, SC_MINIMIZE | 2, 1, 0, 0},
      {"close", WM_SYSCOMMAND, SC_CLOSE, 1, 0, 0},
  };
  // The rows run in order on one window and share its state. "restore" keeps Maximized at 1
  // because minimizing never cleared it. "query open" ends the minimized state without asking for
  // a paint, and SC_MINIMIZE | 2 then finds Minimized already 0 and leaves it so.
  for (const auto& row : rows) {
    r.NeedsFullPaint = 0;
    top.Seen().clear();
    SendMessageA(top.Window(), row.message, row.wp, 0);
    EXPECT_EQ(r.Maximized, row.maximized) << row.name;
    EXPECT_EQ(r.Minimized, row.minimized) << row.name;
    EXPECT_EQ(r.NeedsFullPaint, row.fullPaint) << row.name;
    // Whatever the frame does with the message, the window's own procedure still gets each one
    // exactly once.
    EXPECT_EQ(top.SeenOf(row.message).size(), 1u) << row.name << ": passed on";
  }
  // Shown again after a minimize: the state clears and nothing is painted for it.
  r.Minimized = 1;
  // A nonzero wParam means the window is being shown.
  SendMessageA(top.Window(), WM_SHOWWINDOW, 1, 0);
  EXPECT_EQ(r.Minimized, 0);
}

TEST_F(FrameProc, DoubleClickInTheCaptionTogglesMaximize) {
  struct Row {
    const char* name;
    DWORD style;
    int draggable, resizable, y;
    int maximized;
  } rows[] = {
      {"resizable with a maximize box", WS_MAXIMIZEBOX, 1, 1, 30, 1},
      {"below the caption", WS_MAXIMIZEBOX, 1, 1, 31, 0},
      {"not resizable", WS_MAXIMIZEBOX, 1, 0, 10, 0},
      {"no maximize box", WS_MINIMIZEBOX, 1, 1, 10, 0},
      {"not draggable still toggles", WS_MAXIMIZEBOX, 0, 1, 10, 1},
  };
  // Rows 30 and 31 mark the caption's last row and the first row below it. The toggle needs both a
  // resizable record and WS_MAXIMIZEBOX, but it does not depend on draggable.
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    FrameProcWindow top({.Style = row.style});
    auto& r = Skin(top.Window(), row.draggable, row.resizable);
    SendMessageA(top.Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, row.y));
    EXPECT_EQ(r.Maximized, row.maximized) << row.name;
    // The number of system commands seen equals the expected Maximized flag, 0 or 1, so a toggle
    // sends exactly one command.
    EXPECT_EQ(top.SeenOf(WM_SYSCOMMAND).size(), static_cast<std::size_t>(row.maximized)) << row.name;
    if (row.maximized) {
      SendMessageA(top.Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, row.y));
      EXPECT_EQ(r.Maximized, 0) << row.name << ": a second double-click restores";
      EXPECT_EQ(top.SeenOf(WM_SYSCOMMAND).back().Wp, static_cast<WPARAM>(SC_RESTORE)) << row.name;
    }
  }
}

// A task bar of our own, in front of the system's (FindWindowA takes the first in z-order).
class TaskBar {
 public:
  // The window is given the class name the frame looks up. It lies along the bottom of the screen
  // at the requested height; height 0 makes a bar with no height, and the screen height makes one
  // covering the whole screen.
  explicit TaskBar(int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Shell_TrayWnd";
    // Only the first bar's registration succeeds; later bars in the same run use the class already
    // registered.
    RegisterClassA(&wc);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    window_ = testing_support::RequireWindow(CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, cy - height, cx, height, nullptr, nullptr,
                              wc.hInstance, nullptr), "bar window");
  }
  ~TaskBar() { DestroyWindow(window_); }
  HWND Window() const { return window_; }

 private:
  HWND window_;
};

// The maximum size and position are filled with marker values first, so the rows can show that the
// frame writes only the track sizes.
TEST_F(FrameProc, TrackingLimits) {
  FrameProcWindow top;
  auto& r = Skin(top.Window());
  auto limits = [&] {
    MINMAXINFO info{};
    // Marker values, checked afterwards to be left untouched.
    info.ptMaxSize = {111, 222};
    info.ptMaxPosition = {3, 4};
    SendMessageA(top.Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
  };
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  struct Row {
    const char* name;
    int maximized, barHeight;
    POINT maxTrack;
  } rows[] = {
      {"restored: the limits of the record", 0, 40, {cx, cy}},
      {"maximized: the screen less the task bar", 1, 40, {cx, cy - 40}},
      {"maximized, no task bar height", 1, 0, {cx, cy}},
      {"maximized, a task bar as high as the screen counts as none", 1, cy, {cx, cy}},
  };
  for (const auto& row : rows) {
    TaskBar bar(row.barHeight);
    // Confirms that the frame's lookup of the bar will find this bar and not the system's own.
    ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), bar.Window()) << row.name;
    r.Maximized = row.maximized;
    MINMAXINFO info = limits();
    // The minimum track size is 200 by 150 in every row, maximized or not.
    EXPECT_EQ(info.ptMinTrackSize.x, 200) << row.name;
    EXPECT_EQ(info.ptMinTrackSize.y, 150) << row.name;
    EXPECT_EQ(info.ptMaxTrackSize.x, row.maxTrack.x) << row.name;
    // While maximized, the height limit is the screen less the bar. For example, with a 40-pixel
    // bar the limit is cy - 40. A bar of 0, or one as high as the screen, leaves the full cy.
    EXPECT_EQ(info.ptMaxTrackSize.y, row.maxTrack.y) << row.name;
    EXPECT_EQ(info.ptMaxSize.x, 111) << row.name << ": left as it was";
    EXPECT_EQ(info.ptMaxPosition.y, 4) << row.name;
  }
}

TEST_F(FrameProc, AWindowSizedOverTheWholeScreenIsMaximizedAboveTheTaskBar) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  struct Row {
    const char* name;
    DWORD style;
    int barHeight;
    int maximized, height;
  } rows[] = {
      {"maximize box", WS_MAXIMIZEBOX, 40, 1, cy - 40},
      {"maximize box, no task bar height", WS_MAXIMIZEBOX, 0, 1, cy},
      {"no maximize box", WS_MINIMIZEBOX, 40, 0, cy},
  };
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    TaskBar bar(row.barHeight);
    FrameProcWindow top({.Style = row.style});
    auto& r = Skin(top.Window());
    // Sizing the window to the whole screen is what makes the frame treat it as maximized when it
    // has a maximize box.
    SetWindowPos(top.Window(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Lets the sizing messages the frame posts arrive before the state is read.
    Pump(20);
    RECT client{}, rect{};
    GetClientRect(top.Window(), &client);
    GetWindowRect(top.Window(), &rect);
    EXPECT_EQ(r.Maximized, row.maximized) << row.name;
    // Client and window rectangles match at the top-left, so the skinned window has no system
    // frame of its own.
    EXPECT_EQ(client.right, cx) << row.name;
    EXPECT_EQ(client.bottom, row.height) << row.name;
    EXPECT_EQ(rect.top, 0) << row.name;
    // The caption strip is laid out again so its right end meets the new right edge.
    EXPECT_EQ(r.CaptionStripX, cx - r.CaptionStripWidth + 1) << row.name << ": laid out again";
  }
}

TEST_F(FrameProc, OnlyTheStartUpSizeOfThePaintedSizeSkipsTheFullPaint) {
  FrameProcWindow top;
  HWND window = top.Window();
  auto& r = Skin(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_NE(r.FrameDc, nullptr);
  // Only the size changes here; the window stays where it is and does not take activation.
  auto sizeTo = [&](int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // Sends the current 400 by 300 size again, so the window's size does not change at all.
  auto sizeAgain = [&] { SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300)); };
  struct Row {
    const char* name;
    int pending;
    std::function<void()> size;
    int fullPaint;
  } rows[] = {
      {"start-up size the image was painted at", 1, sizeAgain, 0},
      {"a later size", 0, sizeAgain, 1},
      // The main window's first size may be its first maximize, long after start.
      {"start-up size that changed the size", 1, [&] { sizeTo(420, 310); }, 1},
      {"a later size change", 0, [&] { sizeTo(400, 300); }, 1},
  };
  for (const auto& row : rows) {
    // A synchronous repaint clears any full paint left over from the previous row, so each row
    // starts from NeedsFullPaint 0.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(r.NeedsFullPaint, 0) << row.name;
    skin::StartupSizePending = row.pending;
    // The flag and hot button are set by hand, so the row can show which size messages clear them.
    r.NeedsFullPaint = 1;
    r.LastHotCaptionButton = 2;
    row.size();
    // Every size message ends the pending start-up state, whichever row it is.
    EXPECT_EQ(skin::StartupSizePending, 0) << row.name;
    EXPECT_EQ(r.NeedsFullPaint, row.fullPaint) << row.name;
    // When a full paint is still wanted, the window must also be invalid, so that the paint
    // actually comes.
    EXPECT_EQ(Invalid(window), row.fullPaint == 1) << row.name << ": the full paint asked for comes";
    EXPECT_EQ(r.LastHotCaptionButton, 0) << row.name;
  }
}


// Each size change brings the region of the new size at once, before any paint: clicks on the
// area the window gained reach it. The full paint after it still leaves no key colour showing,
// also when the window is back at the size of its image before that paint came.
TEST_F(FrameProc, TheRegionFitsEachNewSizeBeforeAnyPaint) {
  // System commands go through, so maximize and restore really change the window and IsZoomed
  // reports them.
  FrameProcWindow top({.X = 100, .Y = 100, .Width = 755, .Height = 450, .StopSystemCommands = false});
  HWND window = top.Window();
  Skin(window, 1, 0);  // as the main window: maximizable, not resizable
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int maximize = frame.FindMaximizeButton(skin::FindSkinWindow(window));
  ASSERT_GT(maximize, 0);
  // Each click on the maximize button toggles the state: the first maximizes and the next
  // restores.
  auto button = [&] { frame.OnCaptionButtonClick(skin::FindSkinWindow(window), maximize); };
  // Two clicks with no pumping between them change the size twice before any paint can arrive.
  auto maximizeAndRestore = [&] {
    button();
    button();
  };
  auto command = [&](WPARAM wp) { return [=] { SendMessageA(window, WM_SYSCOMMAND, wp, 0); }; };
  auto sizeTo = [&](int w, int h) {
    return [=] { SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); };
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    bool zoomed;
  } steps[] = {
      {"maximized by the caption button", button, true},
      {"restored by the caption button", button, false},
      {"maximized by the system", command(SC_MAXIMIZE), true},
      {"restored by the system", command(SC_RESTORE), false},
      {"made larger", sizeTo(845, 510), false},
      {"made smaller", sizeTo(715, 420), false},
      {"maximized and restored before the paint", maximizeAndRestore, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    // IsZoomed reads the real window state, not the record's flags.
    ASSERT_EQ(IsZoomed(window) != 0, step.zoomed);
    RECT client{};
    GetClientRect(window, &client);
    // Read before pumping, this proves the region was fitted during the size change itself, not by
    // a later paint.
    RECT box = testing_support::WindowRegionBox(window);
    EXPECT_EQ(box.right, client.right) << "before the paint";
    EXPECT_EQ(box.bottom, client.bottom) << "before the paint";
    Pump(100);
    box = testing_support::WindowRegionBox(window);
    EXPECT_EQ(box.right, client.right) << "after the paint";
    EXPECT_EQ(box.bottom, client.bottom) << "after the paint";
    EXPECT_EQ(testing_support::KeyColourInRegionCorners(window), "");
  }
}

// Ending the message loop is no reason to end GDI+: windows may still paint. Only the frame's
// clean-up ends it.
TEST_F(FrameProc, QuitLeavesGdiPlusRunning) {
  FrameProcWindow top;
  Skin(top.Window());
  ULONG_PTR token = skin::GdiPlusToken;
  // The message is sent directly to the window procedure, as a loop ending would deliver it, but
  // the window's own message loop never sees it.
  SendMessageA(top.Window(), WM_QUIT, 0, 0);
  EXPECT_EQ(skin::GdiPlusToken, token);
  // The graphics layer's token is checked too; a shutdown would have changed or cleared it.
  EXPECT_EQ(graphics::LastGdiPlusToken, token);
  HDC dc = GetDC(top.Window());
  graphics::Graphics g;
  // Creating graphics on the window's device context succeeds only while GDI+ is still running.
  EXPECT_TRUE(g.FromHDC(dc)) << "GDI+ still draws";
  g.Delete();
  ReleaseDC(top.Window(), dc);
  EXPECT_EQ(top.SeenOf(WM_QUIT).size(), 1u);
}

// The timer must be gone while the window still is: once the window is destroyed, KillTimer
// fails whatever became of the timer.
TEST_F(FrameProc, DestroyingTheWindowStopsItsFadeTimer) {
  FrameProcWindow top({.X = 100, .Y = 100});
  HWND window = top.Window();
  auto& r = Skin(window);
  testing_support::MovePointerTo(window, 200, 150);
  // Hovering over the minimize button starts the fade timer that this test needs live when the
  // window goes.
  testing_support::MovePointerTo(window, 400 - 92 + 13, 10, 60);
  ASSERT_EQ(r.FadeTimerRunning, 1);
  // Another timer of the window, still there then, shows the check can see a live one.
  SetTimer(window, 77, 1000, nullptr);
  // The window's own procedure gets WM_NCDESTROY after the skin, while the window still is.
  bool windowThere = false, timerThere = true, otherThere = false;
  // Runs when WM_NCDESTROY reaches the window's own procedure, after the skin has handled it.
  // KillTimer there reports whether each timer was still alive.
  top.Intercept = [&](HWND w, UINT message, WPARAM, LPARAM) {
    if (message == WM_NCDESTROY) {
      windowThere = IsWindow(w) != 0;
      // timerThere starts as true, so the expectation below fails unless this check runs and finds
      // the fade timer gone.
      timerThere = KillTimer(w, reinterpret_cast<UINT_PTR>(w)) != 0;
      otherThere = KillTimer(w, 77) != 0;
    }
    return false;
  };
  DestroyWindow(window);
  // Destroying the window also removes its record from the table.
  EXPECT_EQ(SkinWindowTable.Count(), 0u);
  ASSERT_TRUE(windowThere);
  // A live timer is seen as live at this point, which shows the fade timer's absence is real and
  // not a failed check.
  EXPECT_TRUE(otherThere);
  EXPECT_FALSE(timerThere) << "the fade timer outlived the skin";
}

// A notification whose header cannot be read is only passed on.
TEST_F(FrameProc, ANotificationThatCannotBeReadIsPassedOn) {
  FrameProcWindow top;
  Skin(top.Window());
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  // A readable page followed by one that is not.
  auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
  // Reserved but never committed, so this address cannot be read even though it is allocated.
  auto* reserved = static_cast<char*>(VirtualAlloc(nullptr, page, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(reserved, nullptr);
  struct Row {
    const char* name;
    const void* header;
  } rows[] = {
      {"no access", pages + page},
      {"reserved, not committed", reserved},
      {"the header's end past the readable page", pages + page - sizeof(NMHDR) / 2},
      {"a small number", reinterpret_cast<const void*>(std::uintptr_t{16})},
  };
  for (const auto& row : rows) {
    top.Seen().clear();
    // Each header is passed in as the notification's address. Each one must reach the window's own
    // procedure exactly once, and none may be read.
    SendMessageA(top.Window(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(row.header));
    EXPECT_EQ(top.SeenOf(WM_NOTIFY).size(), 1u) << row.name;
  }
  // The reserved page and the two-page block are released separately because they were allocated
  // separately.
  VirtualFree(reserved, 0, MEM_RELEASE);
  VirtualFree(pages, 0, MEM_RELEASE);
}

TEST_F(FrameProc, NotificationsThatSpoilTheSkinRepaintTheControl) {
  FrameProcWindow top;
  auto add = [&](const char* cls, DWORD style, int y) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 20, y, 150, 24, top.Window(), nullptr,
                           nullptr, nullptr);
  };
  // The controls are created before the window is skinned.
  HWND edit = add("Edit", 0, 40), list = add("ListBox", 0, 70), combo = add("ComboBox", CBS_DROPDOWNLIST, 100),
       button = add("Button", BS_PUSHBUTTON, 130);
  HWND tree = add(WC_TREEVIEWA, 0, 160);
  Skin(top.Window());
  struct Row {
    const char* name;
    HWND control;
    int code;
    int transparent;
    bool invalid;
  } rows[] = {
      {"edit changed", edit, EN_CHANGE, 1, true},       {"edit updated", edit, EN_UPDATE, 1, true},
      {"edit scrolled", edit, EN_VSCROLL, 1, true},     {"edit scrolled sideways", edit, EN_HSCROLL, 1, true},
      {"edit focused", edit, EN_SETFOCUS, 1, false},    {"list selection", list, LBN_SELCHANGE, 1, true},
      {"list cancel", list, LBN_SELCANCEL, 1, true},    {"list double-click", list, LBN_DBLCLK, 1, false},
      {"combo selection", combo, CBN_SELCHANGE, 1, true}, {"combo focus lost", combo, CBN_KILLFOCUS, 1, true},
      {"combo drop-down", combo, CBN_DROPDOWN, 1, false}, {"button click", button, BN_CLICKED, 1, false},
      {"opaque controls: edit changed", edit, EN_CHANGE, 0, false},
  };
  for (const auto& row : rows) {
    skin::TransparentControls = row.transparent;
    // Any paint still pending on the parent is flushed, and the control is then validated, so
    // Invalid afterwards shows only what the notification caused.
    UpdateWindow(top.Window());
    ValidateRect(row.control, nullptr);
    SendMessageA(top.Window(), WM_COMMAND, MAKEWPARAM(1, row.code), reinterpret_cast<LPARAM>(row.control));
    EXPECT_EQ(Invalid(row.control), row.invalid) << row.name;
  }
  // A tree opening or closing a branch repaints, whatever the options.
  skin::TransparentControls = 0;
  // Both expanding and expanded invalidate the tree even with opaque controls. A selection change
  // leaves the tree valid.
  for (UINT code : {TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA, TVN_SELCHANGEDA}) {
    UpdateWindow(tree);
    ValidateRect(tree, nullptr);
    // The header names the tree as its sender, with control id 1.
    NMHDR header{tree, 1, code};
    SendMessageA(top.Window(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(Invalid(tree), code != TVN_SELCHANGEDA) << code;
  }
}

TEST_F(FrameProc, InvalidatingTheSkinnedChildren) {
  FrameProcWindow top;
  HWND panel = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 200, 40, 150, 150, top.Window(), nullptr,
                               nullptr, nullptr);
  auto add = [&](const char* cls, HWND parent, int y) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 10, y, 100, 24, parent, nullptr, nullptr, nullptr);
  };
  HWND edit = add("Edit", top.Window(), 40), list = add("ListBox", top.Window(), 70);
  // Without it invalidating the list would take its children along anyway.
  SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) | WS_CLIPCHILDREN);
  HWND inner = add("Edit", panel, 10);
  HWND listChild = add("Static", list, 0);
  auto& r = Skin(top.Window());
  skin::SkinEditRecord inPanel;
  inPanel.Window = inner;
  // The edit inside the panel is listed among the record's edits, yet it stays valid below, as do
  // the panel and other controls not placed directly on the window.
  r.Edits.Add(inPanel);
  UpdateWindow(top.Window());
  // Everything starts valid, so each expectation below reflects only the one call.
  for (HWND w : {edit, list, inner, listChild, panel}) ValidateRect(w, nullptr);
  // The argument is the record's position in the table; the window was the first one skinned.
  skin::InvalidateSkinChildren(1);
  EXPECT_TRUE(Invalid(edit));
  EXPECT_TRUE(Invalid(list));
  EXPECT_TRUE(Invalid(listChild)) << "a list takes its children along";
  EXPECT_FALSE(Invalid(inner)) << "controls inside a container are not the window's";
  EXPECT_FALSE(Invalid(panel));

  // Only visible children go along.
  ValidateRect(list, nullptr);
  ValidateRect(listChild, nullptr);
  ShowWindow(listChild, SW_HIDE);
  // Even with the true form, which takes children along, the hidden child stays valid.
  skin::InvalidateWithChildren(list, true);
  EXPECT_TRUE(Invalid(list));
  EXPECT_FALSE(Invalid(listChild));
  ShowWindow(listChild, SW_SHOW);
  // The list's pending paint is flushed before the child is validated again.
  UpdateWindow(list);
  ValidateRect(listChild, nullptr);
  // Called without the second argument, the function leaves even a visible child valid; only the
  // true form takes children along.
  skin::InvalidateWithChildren(list);
  EXPECT_FALSE(Invalid(listChild));
}

TEST_F(FrameProc, RoundRegionKeepsAnotherWindowActive) {
  FrameProcWindow top({.X = 100, .Y = 100}), other({.X = 600, .Y = 100});
  // The other window is made active first, so the test can show that setting the region does not
  // take activation from it.
  SetForegroundWindow(other.Window());
  SetActiveWindow(other.Window());
  Pump(50);
  ASSERT_EQ(GetActiveWindow(), other.Window());
  skin::SetRoundRegion(top.Window());
  Pump(50);
  EXPECT_EQ(GetActiveWindow(), other.Window());
  // An empty region for GetWindowRgn to copy the window's region into.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(top.Window(), region), ERROR);
  struct Row {
    int x, y;
    bool in;
  } rows[] = {{0, 0, false}, {399, 0, false}, {0, 299, false}, {399, 299, false},
              {2, 2, true},  {200, 0, true},  {0, 150, true},  {399, 150, true}};
  for (const auto& row : rows) EXPECT_EQ(PtInRegion(region, row.x, row.y) != 0, row.in) << row.x << "," << row.y;
  DeleteObject(region);
}

// Child controls look through to the skin only while the skin asks for transparent controls.
TEST_F(FrameProc, ControlColoursTable) {
  FrameProcWindow top;
  auto add = [&](const char* cls, DWORD style, int y) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 20, y, 150, 24, top.Window(), nullptr,
                           nullptr, nullptr);
  };
  HWND edit = add("Edit", 0, 40), label = add("Static", 0, 70), list = add("ListBox", 0, 100),
       ownerList = add("ListBox", LBS_OWNERDRAWFIXED, 130), button = add("Button", BS_CHECKBOX, 160),
       combo = add("ComboBox", CBS_DROPDOWN, 190);
  // A drop-down combo box has an edit child, and its drop-down list is a separate window; both are
  // sent to the table as their own controls.
  HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  ASSERT_NE(comboEdit, nullptr);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  ASSERT_NE(info.hwndList, nullptr);
  Skin(top.Window());
  // The pattern brushes are cut from the frame image, so the image has to exist before any colour
  // message.
  frame.PaintFrame(1, nullptr, false);  // the image the pattern brushes copy from
  ASSERT_NE(SkinWindowTable[1].FrameDc, nullptr);

  // PassedOn means the message reaches the window's own procedure. Pattern is a brush cut from the
  // image, with its bitmap kept on the control. Hollow is the stock null brush.
  enum Answer { PassedOn, Pattern, Hollow };
  struct Row {
    const char* name;
    int controls, transparent;
    UINT message;
    HWND control;
    Answer answer;
  } rows[] = {
      {"edit", 1, 1, WM_CTLCOLOREDIT, edit, Pattern},
      {"static", 1, 1, WM_CTLCOLORSTATIC, label, Pattern},
      {"list box", 1, 1, WM_CTLCOLORLISTBOX, list, Hollow},
      {"button", 1, 1, WM_CTLCOLORBTN, button, Hollow},
      {"a combo box's edit", 1, 1, WM_CTLCOLOREDIT, comboEdit, PassedOn},
      {"owner-drawn list box", 1, 1, WM_CTLCOLORLISTBOX, ownerList, PassedOn},
      {"a combo box's drop-down list", 1, 1, WM_CTLCOLORLISTBOX, info.hwndList, PassedOn},
      {"opaque controls: edit", 1, 0, WM_CTLCOLOREDIT, edit, PassedOn},
      {"opaque controls: static", 1, 0, WM_CTLCOLORSTATIC, label, PassedOn},
      {"opaque controls: list box", 1, 0, WM_CTLCOLORLISTBOX, list, PassedOn},
      {"opaque controls: button", 1, 0, WM_CTLCOLORBTN, button, PassedOn},
      {"control skins off: edit", 0, 1, WM_CTLCOLOREDIT, edit, PassedOn},
      {"control skins off: button", 0, 1, WM_CTLCOLORBTN, button, PassedOn},
      {"scroll bars are the system's", 1, 1, WM_CTLCOLORSCROLLBAR, edit, PassedOn},
  };
  for (const auto& row : rows) {
    skin::SkinControlsEnabled = row.controls;
    skin::TransparentControls = row.transparent;
    // The value stored under this property is expected back below as the control's text colour.
    SetPropA(row.control, "Kj_Ztys", reinterpret_cast<HANDLE>(0x123456));
    HDC dc = GetDC(row.control);
    SetTextColor(dc, 0);
    // Black text and an opaque background give starting values that the frame's own settings must
    // replace.
    SetBkMode(dc, OPAQUE);
    top.Seen().clear();
    auto brush = reinterpret_cast<HGDIOBJ>(
        SendMessageA(top.Window(), row.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(row.control)));
    EXPECT_EQ(top.SeenOf(row.message).size(), row.answer == PassedOn ? 1u : 0u) << row.name;
    if (row.answer != PassedOn) {
      EXPECT_EQ(GetTextColor(dc), 0x123456u) << row.name;
      EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << row.name;
      // Whatever brush is returned is also stored under a property on the control.
      EXPECT_EQ(GetPropA(row.control, "Kj_dxjb"), brush) << row.name;
    }
    if (row.answer == Hollow) {
      EXPECT_EQ(brush, GetStockObject(NULL_BRUSH)) << row.name;
    }
    if (row.answer == Pattern) {
      EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << row.name;
      auto bitmap = static_cast<HGDIOBJ>(GetPropA(row.control, "Kj_wtjb"));
      EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP)) << row.name;
      // The next message makes a new brush and deletes the one before.
      auto next = reinterpret_cast<HGDIOBJ>(
          SendMessageA(top.Window(), row.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(row.control)));
      EXPECT_EQ(GetObjectType(next), static_cast<DWORD>(OBJ_BRUSH)) << row.name;
      EXPECT_EQ(GetObjectType(brush), 0u) << row.name;
      EXPECT_EQ(GetObjectType(bitmap), 0u) << row.name;
    }
    ReleaseDC(row.control, dc);
  }
  // The fixture sets control skins on again only at the next SetUp, so the table's last row is not
  // left to carry into other code.
  skin::SkinControlsEnabled = 1;
}

TEST_F(FrameProc, PaintRebuildsTheImageOnlyWhenAskedAndNotWhileMinimized) {
  FrameProcWindow top;
  auto& r = Skin(top.Window());
  auto paint = [&] {
    InvalidateRect(top.Window(), nullptr, FALSE);
    UpdateWindow(top.Window());
  };
  // The record starts as if a start-up size had come before any paint, so the first paint is not
  // marked as a full one.
  r.NeedsFullPaint = 0;  // as after a start-up size that came before any paint
  paint();
  ASSERT_NE(r.FrameDc, nullptr) << "the first paint builds the image";
  EXPECT_EQ(r.NeedsFullPaint, 0);
  // A stain in the image: a full paint paints it over, a copy of the image keeps it.
  const COLORREF kStain = RGB(1, 254, 3);
  // GDI may batch its calls. Flushing before and after makes the stain written into the image
  // before the paint checks it.
  auto stain = [&] {
    GdiFlush();
    SetPixelV(r.FrameDc, 20, 20, kStain);
    GdiFlush();
  };
  auto stained = [&] {
    GdiFlush();
    return GetPixel(r.FrameDc, 20, 20) == kStain;
  };
  stain();
  paint();
  EXPECT_TRUE(stained()) << "an ordinary paint copies the image";
  // A full paint is asked for while the window counts as minimized; it must wait until the
  // minimized state ends.
  r.NeedsFullPaint = 1;
  r.Minimized = 1;
  paint();
  EXPECT_TRUE(stained()) << "minimized: nothing painted";
  EXPECT_EQ(r.NeedsFullPaint, 1);
  r.Minimized = 0;
  paint();
  EXPECT_FALSE(stained()) << "asked for: rebuilt";
  EXPECT_EQ(r.NeedsFullPaint, 0);

  // Shown again: the image is rebuilt at once.
  stain();
  ShowWindow(top.Window(), SW_HIDE);
  // Showing the window again rebuilds the image at once, with no pumping between the show and the
  // check.
  ShowWindow(top.Window(), SW_SHOWNOACTIVATE);
  EXPECT_FALSE(stained());
}

TEST_F(FrameProc, ANewTitleIsPaintedIntoTheImage) {
  struct Row {
    const char* name;
    int draggable, showTitle;
    bool repainted;
  } rows[] = {{"title shown", 1, 1, true}, {"no title", 1, 0, false}, {"not draggable", 0, 1, false}};
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    FrameProcWindow top;
    // This is the fuller form of SkinWindow, with the title display set by the last argument. The
    // table was just cleared, so the record is at position 1.
    frame.SkinWindow(top.Window(), 30, row.draggable, 1, 0, 0, row.showTitle);
    auto& r = SkinWindowTable[1];
    RedrawWindow(top.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(r.FrameDc, nullptr) << row.name;
    // Reads the part of the frame image where the title is drawn: x 29 to 139 on rows 8 to 29.
    auto titleArea = [&] {
      std::vector<std::uint32_t> pixels;
      for (int y = 8; y < 30; ++y)
        for (int x = 29; x < 140; ++x) pixels.push_back(testing_support::DcPixel(r.FrameDc, x, y));
      return pixels;
    };
    auto before = titleArea();
    SetWindowTextA(top.Window(), "WWWWWWWW");
    // The new title is painted into the image at once only for a window that is draggable and
    // shows its title.
    EXPECT_EQ(titleArea() != before, row.repainted) << row.name;
    char text[32] = {};
    GetWindowTextA(top.Window(), text, sizeof text);
    // The text is stored in every row, whether or not the image is repainted.
    EXPECT_STREQ(text, "WWWWWWWW") << row.name << ": the text is stored";
  }
}

}  // namespace
