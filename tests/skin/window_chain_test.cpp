// Skin objects on real windows: the procedure chains their thunks form, what reaches the
// window's own procedure, and what a released object leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/widgets/skin_list_view.h"
#include "skin/widgets/skin_tab_strip.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"

namespace {

constexpr UINT kAnswered = WM_APP + 7;
constexpr LRESULT kAnswer = 0x5A5A;

// The window's own procedure: answers kAnswered and notes WM_NCDESTROY.
int ncDestroys = 0;
LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kAnswered) return kAnswer;
  if (msg == WM_NCDESTROY) ++ncDestroys;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakeChainWindow(HWND parent) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QmChainTestWindow";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "QmChainTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 100, 300, 40, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

LONG_PTR ProcOf(HWND w) { return GetWindowLongPtrA(w, GWLP_WNDPROC); }

// Which strip reported a press, in order.
std::string pressedBy;
std::int32_t QM_SKIN_CALLBACK PressA(std::int32_t) {
  pressedBy += 'A';
  return 0;
}
std::int32_t QM_SKIN_CALLBACK PressB(std::int32_t) {
  pressedBy += 'B';
  return 0;
}

class Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    ncDestroys = 0;
    pressedBy.clear();
    window = MakeChainWindow(host.Window());
    own = ProcOf(window);
    a->Attach(window, 100);
    a->SetClickCallback(PressA);
    b->Attach(window, 100);
    b->SetClickCallback(PressB);
  }
  std::string Press() {
    pressedBy.clear();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    return pressedBy;
  }
  skin_tests::Host host;
  HWND window = nullptr;
  LONG_PTR own = 0;
  std::unique_ptr<skin::SkinTabStrip> a = std::make_unique<skin::SkinTabStrip>();
  std::unique_ptr<skin::SkinTabStrip> b = std::make_unique<skin::SkinTabStrip>();
};

TEST_F(Chain, AMessageRunsThroughTheNewestFirstAndItsResultComesBack) {
  EXPECT_EQ(Press(), "BA");
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
  DestroyWindow(window);
  EXPECT_EQ(ncDestroys, 1);
  EXPECT_EQ(a->Window(), nullptr);
  EXPECT_EQ(b->Window(), nullptr);
}

TEST_F(Chain, ReleasingTheNewestFirstGivesTheWindowItsOwnProcedureBack) {
  b.reset();
  EXPECT_EQ(Press(), "A");
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
  a.reset();
  EXPECT_EQ(ProcOf(window), own);
  EXPECT_EQ(Press(), "");
  DestroyWindow(window);
  EXPECT_EQ(ncDestroys, 1);
}

TEST_F(Chain, AnObjectReleasedUnderAnotherLeavesAPassOnBehind) {
  a.reset();  // b still calls a's procedure
  EXPECT_EQ(Press(), "B");
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
  b.reset();
  EXPECT_EQ(Press(), "");
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
  DestroyWindow(window);
  EXPECT_EQ(ncDestroys, 1);
}

TEST_F(Chain, AStripAttachedAgainAfterItsThunkStayedBehindWorks) {
  a->Attach(window, 100);  // still attached: refused, the chain stays as it is
  EXPECT_EQ(Press(), "BA");
  a->Detach();
  a->Attach(window, 100);  // a was under b: its old thunk stays in the chain, a new one goes on top
  a->SetClickCallback(PressA);
  EXPECT_EQ(Press(), "AB");
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
}

TEST(FrameChain, AReleasedFrameGivesItsWindowsTheirProceduresBack) {
  skin::SkinWindowTable.Clear();
  skin_tests::Host host;
  HWND window = MakeChainWindow(host.Window());
  LONG_PTR own = ProcOf(window);
  auto frame = std::make_unique<skin::SkinFrame>();
  EXPECT_NE(frame->CaptionClickAddress, 0u);
  frame->SkinWindow(window, 30);
  EXPECT_NE(ProcOf(window), own);
  // The caption tips hook the window before the frame does: the frame replaced their procedure.
  auto replaced = reinterpret_cast<LONG_PTR>(GetPropA(window, "Hw_hProc"));
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
  frame.reset();
  EXPECT_EQ(ProcOf(window), replaced);
  EXPECT_EQ(GetPropA(window, "Hw_hProc"), nullptr);
  EXPECT_EQ(skin::FindSkinWindow(window), 0);  // no longer a skinned window
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswer);
  ncDestroys = 0;
  DestroyWindow(window);
  EXPECT_EQ(ncDestroys, 1);
}

TEST(ListChain, TheListHooksAfterItsBarsAndABarsChangeReachesOnScroll) {
  skin_tests::Host host;
  HWND window = MakeChainWindow(host.Window());
  LONG_PTR own = ProcOf(window);
  auto list = std::make_unique<skin::SkinListView>();
  list->AttachReportMode(window, 40, 0, 0);
  EXPECT_EQ(static_cast<std::uintptr_t>(ProcOf(window)), list->WindowProcAddress);  // the list comes first
  // Rows and a column that need both bars.
  list->InsertColumn(400);
  for (int i = 0; i < 3; ++i) list->InsertItem(std::nullopt, std::nullopt, "row");
  testing_support::Pump(30);
  ASSERT_EQ(list->VScrollShown, 1);
  ASSERT_EQ(list->HScrollShown, 1);
  auto rowAt = [&] { return list->Items[0].Rect; };

  // OnScroll lays the rows out again and paints them.
  const float top = rowAt().Y;
  list->VScrollBar.ScrollAction(1, skin::ScrollLineForward);
  EXPECT_EQ(list->VScrollBar.Position(), 2);
  EXPECT_EQ(rowAt().Y, top - 1);
  EXPECT_NE(list->MemoryDc, nullptr);

  // The wheel goes through the list to the vertical bar, which steps a tenth of its page (21).
  POINT p{20, 20};
  ClientToScreen(window, &p);
  SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(p.x, p.y));
  EXPECT_EQ(list->VScrollBar.Position(), 4);
  EXPECT_EQ(rowAt().Y, top - 3);
  const float left = rowAt().X;
  list->HScrollBar.ScrollAction(1, skin::ScrollPage);
  EXPECT_EQ(list->HScrollBar.Position(), 11);
  EXPECT_EQ(rowAt().X, left - 10);

  list.reset();
  EXPECT_EQ(ProcOf(window), own);
  DestroyWindow(window);
}

}  // namespace
