// The skin list on a skinned window after a jump of its scroll bar (a track press, a thumb drag,
// the wheel) down and back up: an item left off screen by the jump is neither drawn nor hit, so
// selecting, hovering and the Shift walk leave the screen as a full paint draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/memory_dc_registry.h"
#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"
#include "tests/skin/list_host.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::AddLibraryColumns;
using testing_support::MovePointerTo;
using testing_support::Pump;

using skin_tests::DifferenceFromFullPaint;
using skin_tests::FullPaint;
using Host = skin_tests::SkinnedListHost;

// A press sent where the real pointer went first (the list takes the item of a press from the
// last move).
void Press(HWND window, int x, int y, WPARAM keys = 0) {
  MovePointerTo(window, x, y);
  SendMessageA(window, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
  Pump(10);
}

// The ways a user moves the list a long way at once, toward the end (`down`) or the start.
enum class JumpKind { Track, Thumb, Wheel };
const char* Name(JumpKind kind) {
  switch (kind) {
    case JumpKind::Track: return "a track press";
    case JumpKind::Thumb: return "a thumb drag";
    default: return "the wheel";
  }
}

// One step of the jump; the caller repeats it until the bar has gone far enough.
void JumpStep(HWND window, skin::SkinScrollBar& bar, JumpKind kind, bool down) {
  const RECT thumb = bar.GetRects().Thumb, track = bar.GetRects().Bar;
  const int x = (thumb.left + thumb.right) / 2;
  switch (kind) {
    case JumpKind::Track: {
      // Beside the thumb on the track; one tick of the repeat timer is one page.
      const int y = down ? (thumb.bottom + track.bottom - 15) / 2 : (thumb.top + track.top + 15) / 2;
      SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      SendMessageA(window, WM_TIMER, skin::kScrollRepeatTimer, 0);
      SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
      break;
    }
    case JumpKind::Thumb: {
      const int y = (thumb.top + thumb.bottom) / 2;
      MovePointerTo(window, x, y);
      testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
      MovePointerTo(window, x, down ? y + 120 : y - 400);
      testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP);
      break;
    }
    case JumpKind::Wheel:
      skin_tests::Wheel(window, down, 4);
      break;
  }
  Pump(10);
}

// Jumps until the bar has passed `target` (down) or reached its start (up).
void Jump(HWND window, skin::SkinScrollBar& bar, JumpKind kind, bool down, int target = 0) {
  for (int i = 0; i < 40; ++i) {
    if (down ? bar.Position() >= target : bar.Position() == bar.Minimum) return;
    JumpStep(window, bar, kind, down);
  }
  ADD_FAILURE() << Name(kind) << " did not move the bar " << (down ? "down" : "up") << "; at " << bar.Position();
}

// How the row selected before the jump is drawn again after it.
enum class Reselect { Press, MultiplePress, ShiftPress, SelectItem };
const char* Name(Reselect how) {
  switch (how) {
    case Reselect::Press: return "a press (single selection)";
    case Reselect::MultiplePress: return "a press (multiple selection)";
    case Reselect::ShiftPress: return "a Shift press walking back (multiple selection)";
    default: return "SelectItem";
  }
}

// The library's list: rows 40 high, three columns, the last clickable, no header.
std::unique_ptr<skin::SkinListView> MakeReportList(HWND window, int rows, int multi) {
  auto list = std::make_unique<skin::SkinListView>();
  list->AttachReportMode(window, 40, 0, multi, 1, 1, 1, 0, 0, 0x000000FF);
  list->InsertColumn(100, "", std::nullopt, 0);
  list->InsertColumn(60, "", std::nullopt, 1);
  list->SetColumnWidth(1, 320);
  auto picture = testing_support::EncodeJpeg(32, 32, RGB(0, 160, 0));
  for (int i = 1; i <= rows; ++i) {
    list->InsertItem(std::nullopt, picture, "工具" + std::to_string(i), "作者：某人");
    list->SetCell(i, 3, "下   载");
  }
  UpdateWindow(window);
  Pump(20);
  return list;
}

// The lowest row wholly shown, and its centre.
int LowestShownRow(const skin::SkinListView& list, int height) {
  int lowest = 0;
  for (int i = 1; i <= list.GetItemCount(); ++i) {
    RECT r = list.GetItemRect(i);
    if (r.top >= 0 && r.bottom <= height - 2 && list.IsRowVisible(i)) lowest = i;
  }
  return lowest;
}

TEST(ListViewJump, AfterAJumpARowRedrawnOnItsOwnLeavesTheScreenAsAFullPaintDrawsIt) {
  const int width = 504, height = 272;
  for (JumpKind kind : {JumpKind::Track, JumpKind::Thumb, JumpKind::Wheel})
    for (Reselect how : {Reselect::Press, Reselect::MultiplePress, Reselect::ShiftPress, Reselect::SelectItem}) {
      SCOPED_TRACE(std::string(Name(kind)) + ", then " + Name(how));
      Host host(width, height);
      HWND window = host.List();
      const int multi = how == Reselect::MultiplePress || how == Reselect::ShiftPress;
      auto list = MakeReportList(window, 40, multi);
      ASSERT_EQ(list->VScrollShown, 1);
      // Down far enough that the rows then shown lie wholly below the first screen.
      Jump(window, list->VScrollBar, kind, true, 400);
      const int before = LowestShownRow(*list, height);
      ASSERT_GT(before, 8);
      RECT r = list->GetItemRect(before);
      Press(window, 100, (r.top + r.bottom) / 2);
      ASSERT_EQ(list->IsItemSelected(before), 1);
      Jump(window, list->VScrollBar, kind, false);
      EXPECT_FALSE(list->IsRowVisible(before)) << "row " << before << " is off screen";
      EXPECT_NE(list->HitTestItem(100, (r.top + r.bottom) / 2), before) << "where it was, another row lies now";
      r = list->GetItemRect(2);
      switch (how) {
        case Reselect::Press:
        case Reselect::MultiplePress: Press(window, 100, (r.top + r.bottom) / 2); break;
        case Reselect::ShiftPress: Press(window, 100, (r.top + r.bottom) / 2, MK_SHIFT); break;
        case Reselect::SelectItem: list->SelectItem(2); break;
      }
      ASSERT_EQ(list->IsItemSelected(2), 1);
      // The pointer leaves: the hot row is drawn again on its own too.
      MovePointerTo(host.Top(), width + 40, height + 40);
      ASSERT_TRUE(testing_support::PumpUntil([&] { return list->PreviousHotItem == 0; }, 2000));
      EXPECT_EQ(DifferenceFromFullPaint(*list), "");
    }
}

TEST(ListViewJump, InIconModeACellLeftOffScreenByAJumpIsNeitherDrawnNorHit) {
  for (JumpKind kind : {JumpKind::Track, JumpKind::Wheel}) {
    SCOPED_TRACE(Name(kind));
    Host host(400, 300);
    HWND window = host.List();
    skin::SkinListView list;
    list.AttachIconMode(window, 0);
    for (int i = 1; i <= 60; ++i) list.InsertItem(std::nullopt, std::nullopt, "图标" + std::to_string(i));
    UpdateWindow(window);
    Pump(20);
    ASSERT_EQ(list.VScrollShown, 1);
    Jump(window, list.VScrollBar, kind, true, 300);
    // The last cell wholly shown, below the first screen's 4 rows of 5.
    int before = 0;
    for (int i = 1; i <= list.GetItemCount(); ++i) {
      RECT c = list.GetItemRect(i);
      if (c.top >= 0 && c.bottom <= 298 && list.IsRowVisible(i)) before = i;
    }
    ASSERT_GT(before, 20);
    RECT c = list.GetItemRect(before);
    Press(window, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
    ASSERT_EQ(list.IsItemSelected(before), 1);
    Jump(window, list.VScrollBar, kind, false);
    EXPECT_FALSE(list.IsRowVisible(before));
    EXPECT_NE(list.HitTestItem((c.left + c.right) / 2, (c.top + c.bottom) / 2), before);
    c = list.GetItemRect(2);
    Press(window, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
    ASSERT_EQ(list.IsItemSelected(2), 1);
    MovePointerTo(host.Top(), 440, 340);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return list.PreviousHotItem == 0; }, 2000));
    EXPECT_EQ(DifferenceFromFullPaint(list), "");
  }
}

// A full paint of the same size draws into the picture it kept: it shows what a paint into a
// new picture shows, at the top, after scrolling and with a row selected.
TEST(ListViewJump, ARepaintIntoTheKeptPictureEqualsAPaintIntoANewOne) {
  Host host(504, 272);
  HWND window = host.List();
  auto list = MakeReportList(window, 40, 0);
  auto newPicture = [&] {
    skin::ReleaseMemoryDc(list->MemoryDc);
    list->MemoryDc = nullptr;  // the next paint makes a new one
    return FullPaint(*list);
  };
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step == 0 ? "at the top" : step == 1 ? "after a page down" : "with a row selected");
    if (step == 1) JumpStep(window, list->VScrollBar, JumpKind::Track, true);
    if (step == 2) list->SelectItem(LowestShownRow(*list, 272));
    const auto fresh = newPicture();
    const HDC kept = list->MemoryDc;
    const auto repainted = FullPaint(*list);
    EXPECT_EQ(list->MemoryDc, kept) << "the picture was kept";
    EXPECT_EQ(skin_tests::PixelDifference(window, repainted, fresh), "");
  }
}

TEST(ListViewJump, AStepOfEitherBarLeavesTheScreenAsAFullPaintDrawsIt) {
  // A header, and columns wider than the list: both bars shown, the header moving with the
  // horizontal one. A step paints the list and the bar at the new position.
  Host host(420, 250);
  HWND window = host.List();
  skin::SkinListView list;
  list.AttachReportMode(window, 40, 1, 0, 1, 1, 1, 0, 0, 0x000000FF);
  AddLibraryColumns(list, 400);
  const auto picture = testing_support::EncodeJpeg(32, 32, RGB(0, 160, 0));
  for (int i = 1; i <= 30; ++i) {
    list.InsertItem(std::nullopt, picture, "工具" + std::to_string(i), "作者：某人");
    list.SetCell(i, 3, "下   载");
  }
  FullPaint(list);
  ASSERT_EQ(list.VScrollShown, 1);
  ASSERT_EQ(list.HScrollShown, 1);

  // Presses held for one tick of the repeat timer on an arrow or the track, and the wheel.
  auto press = [&](RECT part) {
    const LPARAM at = MAKELPARAM((part.left + part.right) / 2, (part.top + part.bottom) / 2);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_TIMER, skin::kScrollRepeatTimer, 0);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
  };
  struct Step {
    const char* name;
    std::function<void()> run;
    std::function<int()> position;
  } steps[] = {
      {"the down arrow", [&] { press(list.VScrollBar.GetRects().ForwardArrow); },
       [&] { return list.VScrollBar.Position(); }},
      {"the right arrow", [&] { press(list.HScrollBar.GetRects().ForwardArrow); },
       [&] { return list.HScrollBar.Position(); }},
      {"the wheel down",
       [&] { skin_tests::Wheel(window, true); },
       [&] { return list.VScrollBar.Position(); }},
      {"a drag of the thumb",
       [&] {
         const RECT thumb = list.VScrollBar.GetRects().Thumb;
         const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
         MovePointerTo(window, x, y);
         testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
         MovePointerTo(window, x, y + 20);
         MovePointerTo(window, x, y + 40);
         testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP);
       },
       [&] { return list.VScrollBar.Position(); }},
      {"the left arrow", [&] { press(list.HScrollBar.GetRects().BackArrow); },
       [&] { return list.HScrollBar.Position(); }},
      {"the up arrow", [&] { press(list.VScrollBar.GetRects().BackArrow); },
       [&] { return list.VScrollBar.Position(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int before = step.position();
    step.run();
    Pump(10);
    EXPECT_NE(step.position(), before) << "the step did not move its bar";
    EXPECT_EQ(DifferenceFromFullPaint(list), "");
  }
}

}  // namespace
