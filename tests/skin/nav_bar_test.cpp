// The navigation bar on real windows: placing and hitting items, clicks with their callbacks,
// checked items and page windows, the hover fade's timer under the real pointer, what it paints
// over the skinned background, removals and the life of its hook and picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_nav_bar.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/read_tool.h"
#include "tests/skin/skin_test_host.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/gui.h"

namespace {

using testing_support::MovePointerTo;
using testing_support::NearColour;
using testing_support::Pump;
using testing_support::PumpUntil;
using testing_support::SendMouseButton;

using Calls = std::vector<std::int32_t>;
Calls selected, arrows;
std::int32_t QM_SKIN_CALLBACK OnSelect(std::int32_t item) {
  selected.push_back(item);
  return 1;  // ignored
}
std::int32_t QM_SKIN_CALLBACK OnArrow(std::int32_t item) {
  arrows.push_back(item);
  return 1;
}

constexpr COLORREF kGround = RGB(90, 120, 150);

COLORREF Over(COLORREF top, int alpha, COLORREF ground) {
  auto mix = [&](int t, int g) { return (t * alpha + g * (255 - alpha) + 127) / 255; };
  return RGB(mix(GetRValue(top), GetRValue(ground)), mix(GetGValue(top), GetGValue(ground)),
             mix(GetBValue(top), GetBValue(ground)));
}
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
std::string Hex(COLORREF c) { return testing_support::ColourHex(c); }

qm::ByteBuffer Picture(COLORREF colour) { return testing_support::EncodeJpeg(48, 48, colour); }

// Timer messages of the bar's own fade timer that reached the host's own procedure, and how many
// had come when the last leave reached it (after the bar took it).
int fadeTicks = 0;
int fadeTicksAtLeave = -1;
LRESULT CALLBACK CountingBoxProc(HWND box, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_TIMER && wp == reinterpret_cast<WPARAM>(box)) ++fadeTicks;
  if (message == WM_MOUSELEAVE) fadeTicksAtLeave = fadeTicks;
  return DefWindowProcA(box, message, wp, lp);
}

HWND MakeBox(HWND parent, int x, int y, int w, int h) {
  return testing_support::MakeChildBox(parent, "QmNavBarTestBox", x, y, w, h, CountingBoxProc);
}

// A hidden pop-up that the bar adopts as a page window.
HWND MakePage() {
  return testing_support::RequireWindow(
      CreateWindowExA(0, "Static", "page", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
      "page");
}

void Click(HWND window, int x, int y) { skin_tests::LeftClick(window, x, y); }

// ---- Placing and hitting, on a plain host ----

TEST(NavBarLayout, ItemsFollowEachOtherFivePixelsApartInTheirOrientation) {
  struct Row {
    const char* what;
    int orientation;
    std::optional<float> secondWidth;
    RECT expected[3];
  } rows[] = {
      {"row", 0, {}, {{0, 0, 65, 65}, {70, 0, 135, 65}, {140, 0, 205, 65}}},
      {"column", 1, {}, {{0, 0, 65, 65}, {0, 70, 65, 135}, {0, 140, 65, 205}}},
      {"row, second item 80 wide", 0, 80.0f, {{0, 0, 65, 65}, {70, 0, 150, 65}, {155, 0, 220, 65}}},
      {"orientation 2", 2, {}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  skin_tests::Host host;
  for (const Row& row : rows) {
    skin::SkinNavBar bar;
    bar.Attach(host.Box(), 65, 65, 0, 0, 0, row.orientation);
    bar.AddItem(Picture(RGB(200, 0, 0)), "a");
    bar.AddItem(Picture(RGB(0, 200, 0)), "b", {.Width = row.secondWidth});
    bar.AddItem(Picture(RGB(0, 0, 200)), "c");
    for (int n = 1; n <= 3; ++n) {
      RECT r = bar.GetItemRect(n);
      EXPECT_TRUE(EqualRect(&r, &row.expected[n - 1]))
          << row.what << ", item " << n << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    for (int outside : {0, -1, 4}) {
      RECT r = bar.GetItemRect(outside);
      EXPECT_TRUE(IsRectEmpty(&r) && r.left == 0 && r.top == 0) << row.what << ", position " << outside;
    }
    // Nothing can be hit where nothing was placed.
    if (row.orientation == 2) {
      EXPECT_EQ(bar.HitTest(MAKELPARAM(0, 0)), 0);
    }
    // Layout places them again the same way.
    bar.Layout();
    RECT third = bar.GetItemRect(3);
    EXPECT_TRUE(EqualRect(&third, &row.expected[2])) << row.what << " after Layout";
  }
}

TEST(NavBarLayout, HitTestLeavesTheLeftColumnOutAndTakesTheBottomRowIn) {
  std::vector<graphics::RectF> rects{{0, 0, 65, 65}, {70, 0, 65, 65}};
  struct Row {
    int x, y, item;
  } rows[] = {
      {0, 30, 0},  {1, 30, 1},   {64, 30, 1}, {65, 30, 0},  // left column out, x = X + W out
      {67, 30, 0}, {70, 30, 0},  {71, 30, 2},               // the gap and the next item's left column
      {30, 0, 1},  {30, 65, 1},  {30, 66, 0},               // top and bottom rows in
      {-3, 30, 0}, {30, -1, 0},                             // negative coordinates stay negative
  };
  for (const Row& row : rows) {
    EXPECT_EQ(skin::NavBarHitTest(rects, row.x, row.y), row.item) << row.x << "," << row.y;
  }
  // The arrow zone of a 65-pixel item: 50 < x - X < 65, Y < y <= Y + H.
  EXPECT_FALSE(skin::InNavBarArrowZone(rects[1], 50, 120, 30));
  EXPECT_TRUE(skin::InNavBarArrowZone(rects[1], 50, 121, 30));
  EXPECT_TRUE(skin::InNavBarArrowZone(rects[1], 50, 134, 65));
  EXPECT_FALSE(skin::InNavBarArrowZone(rects[1], 50, 135, 30));
  EXPECT_FALSE(skin::InNavBarArrowZone(rects[1], 50, 125, 0));
}

class NavBarClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    selected.clear();
    arrows.clear();
  }
  void AttachThree(int pagesMode = 0) {
    bar.Attach(host.Box(), 65, 65, 0, 0, pagesMode);
    bar.AddItem(Picture(RGB(200, 0, 0)), "主页");
    bar.AddItem(Picture(RGB(0, 200, 0)), "资源列表", {.HasArrow = 1});
    bar.AddItem(Picture(RGB(0, 0, 200)), "POST工具", {.Toggle = 1});
    bar.SetSelectCallback(OnSelect);
    bar.SetArrowCallback(OnArrow);
  }
  skin_tests::Host host;
  skin::SkinNavBar bar;
};

TEST_F(NavBarClicks, BodyAndArrowClicksCallTheirCallbacksWithTheItem) {
  AttachThree();
  EXPECT_EQ(bar.Items()[1].ArrowOffset, 50);
  EXPECT_EQ(bar.Items()[1].ArrowWidth, 13);
  struct Row {
    int x, y;
    Calls select, arrow;
    int shown;  // the item last clicked on its body
  } rows[] = {
      {0, 30, {}, {}, 0},      // the left column of item 1
      {1, 30, {1}, {}, 1},     // just inside it
      {30, 65, {1}, {}, 1},    // its bottom row
      {67, 30, {}, {}, 1},     // the gap after it
      {80, 30, {2}, {}, 2},    // item 2's body
      {120, 30, {2}, {}, 2},   // x - X = 50: still the body
      {121, 30, {}, {2}, 2},   // the arrow zone: only the arrow callback
      {134, 64, {}, {2}, 2},   // its far corner
      {80, 30, {2}, {}, 2},    // outside pages mode a re-click reports again
      {210, 30, {}, {}, 2},    // past the last item
  };
  for (const Row& row : rows) {
    selected.clear();
    arrows.clear();
    Click(host.Box(), row.x, row.y);
    EXPECT_EQ(selected, row.select) << row.x << "," << row.y;
    EXPECT_EQ(arrows, row.arrow) << row.x << "," << row.y;
    EXPECT_EQ(bar.SelectedItem(), row.shown) << row.x << "," << row.y;
  }
  // An arrow click checks nothing.
  EXPECT_FALSE(bar.IsItemChecked(2));
}

TEST_F(NavBarClicks, ReleaseOverAnotherItemClicksThatOneAndAPressOutsideDoesNothing) {
  AttachThree();
  SendMessageA(host.Box(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  SendMessageA(host.Box(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  SendMessageA(host.Box(), WM_LBUTTONUP, 0, MAKELPARAM(100, 30));
  EXPECT_EQ(selected, Calls{2});
  // A release without a press inside the host.
  SendMessageA(host.Box(), WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  EXPECT_EQ(selected, Calls{2});
  EXPECT_EQ(bar.ButtonDown(), 0);
}

TEST_F(NavBarClicks, ToggleItemsFlipAtEachClickAndOnlyTheyCanBeSelectedFromTheProgram) {
  AttachThree();
  const int x = 170;
  for (bool expected : {true, false, true}) {
    Click(host.Box(), x, 30);
    EXPECT_EQ(bar.IsItemChecked(3), expected);
  }
  EXPECT_EQ(selected, (Calls{3, 3, 3}));
  selected.clear();
  // Outside pages mode: only a toggle item, and without a callback.
  EXPECT_FALSE(bar.SelectItem(1, 1));
  EXPECT_FALSE(bar.IsItemChecked(1));
  EXPECT_TRUE(bar.SelectItem(3, 0));
  EXPECT_FALSE(bar.IsItemChecked(3));
  EXPECT_FALSE(bar.SelectItem(0, 1));
  EXPECT_FALSE(bar.SelectItem(4, 1));
  EXPECT_FALSE(bar.IsItemChecked(9));
  EXPECT_TRUE(selected.empty());
  // A toggle item may start checked; a plain one may not.
  bar.AddItem({}, "d", {.Toggle = 1, .Checked = 1});
  bar.AddItem({}, "e", {.Checked = 1});
  EXPECT_TRUE(bar.IsItemChecked(4));
  EXPECT_FALSE(bar.IsItemChecked(5));
}

TEST_F(NavBarClicks, AttachIsRefusedWhileAttachedAndResetsTheBarOtherwise) {
  HWND box = host.Box();
  WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(box, GWLP_WNDPROC));
  AttachThree();
  EXPECT_EQ(bar.PreviousProc(), own);
  EXPECT_EQ(bar.ArrowZoneWidth(), 13);
  bar.SetFont();
  EXPECT_EQ(bar.FontFace(), "宋体");
  EXPECT_EQ(bar.FontSize(), 13);
  EXPECT_EQ(bar.HaloText(), 1);
  EXPECT_EQ(bar.GlowColour(), 0xFFFFFFu);

  // A second attach to the live window changes nothing and messages still reach the host.
  bar.Attach(box, 40, 40);
  EXPECT_EQ(bar.ItemCount(), 3);
  EXPECT_EQ(bar.ItemWidth(), 65);
  EXPECT_EQ(bar.PreviousProc(), own);
  Click(box, 30, 30);
  EXPECT_EQ(selected, Calls{1});

  // Cleared, the bar may attach to the same window again: the select callback and the font
  // are gone, the arrow callback and the invert flag stay.
  bar.SetInvertColour();
  bar.Clear();
  EXPECT_EQ(bar.Window(), nullptr);
  bar.Attach(box, 50, 50, 0x0000FF, 0x00FF00, 0, 1);
  EXPECT_EQ(bar.Window(), box);
  EXPECT_EQ(bar.PreviousProc(), own);
  EXPECT_EQ(bar.ItemCount(), 0);
  EXPECT_EQ(bar.SelectCallback(), qm::SkinCallback{});
  EXPECT_EQ(bar.ArrowCallback(), qm::SkinCallback(OnArrow));
  EXPECT_EQ(bar.InvertText(), 1);
  EXPECT_EQ(bar.FontFace(), "宋体");
  EXPECT_EQ(bar.FontSize(), 12);
  EXPECT_EQ(bar.HaloText(), 0);
  EXPECT_EQ(bar.PlainTextColour(), 0x0000FFu);
  EXPECT_EQ(bar.BackColour(), 0x00FF00u);
  EXPECT_EQ(bar.Orientation(), 1);
  EXPECT_EQ(bar.FullRepaint(), 1);
  bar.AddItem({}, "a");
  selected.clear();
  Click(box, 25, 25);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(bar.SelectedItem(), 1);
}

TEST_F(NavBarClicks, TipsAreToolsOfTheirItemsRectanglesAlsoAfterARemoval) {
  bar.Attach(host.Box(), 65, 65);
  bar.AddItem({}, "a", {.TipText = "一"});
  bar.AddItem({}, "b");
  bar.AddItem({}, "c", {.TipText = "三"});
  HWND tip = bar.Tooltip().GetWindow();
  ASSERT_NE(tip, nullptr);
  struct Expected {
    UINT id;
    bool found;
    RECT rect;
    const char* text;
  };
  auto check = [&](const char* when, std::initializer_list<Expected> tools) {
    for (const Expected& e : tools) {
      skin_tests::Tool t = skin_tests::ReadTool(tip, host.Box(), e.id);
      EXPECT_EQ(t.found, e.found) << when << ", tool " << e.id;
      if (!t.found || !e.found) continue;
      EXPECT_TRUE(EqualRect(&t.rect, &e.rect)) << when << ", tool " << e.id << ": " << t.rect.left << ".."
                                               << t.rect.right;
      EXPECT_EQ(t.text, e.text) << when << ", tool " << e.id;
    }
  };
  check("added", {{1, true, {0, 0, 65, 65}, "一"}, {2, false, {}, ""}, {3, true, {140, 0, 205, 65}, "三"}});
  ASSERT_TRUE(bar.RemoveItem(1));
  check("item 1 removed", {{1, false, {}, ""}, {2, true, {70, 0, 135, 65}, "三"}, {3, false, {}, ""}});
}

TEST_F(NavBarClicks, ABarFreedBeforeItsHostGivesTheHostItsOwnProcedureBack) {
  HWND box = host.Box();
  WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(box, GWLP_WNDPROC));
  {
    skin::SkinNavBar scoped;
    scoped.Attach(box, 65, 65);
    scoped.AddItem({}, "a");
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(box, GWLP_WNDPROC)), own);
  }
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(box, GWLP_WNDPROC)), own);
  Click(box, 30, 30);  // reaches the host's own procedure only
  EXPECT_TRUE(selected.empty());
}

// ---- On a skinned window ----

class NavBarOnSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    selected.clear();
    arrows.clear();
    fadeTicks = 0;
    host = std::make_unique<skin_tests::SkinnedTestWindow>();  // 240 x 200
    MovePointerTo(host->Window(), 5, 180);                      // below the bar
  }
  void TearDown() override {
    if (buttonDown) SendMouseButton(MOUSEEVENTF_LEFTUP);
    if (IsWindow(box)) DestroyWindow(box);
    Pump(10);
    host.reset();
  }
  // A solid ground instead of the frame image's place-telling colours.
  void PlainGround() {
    graphics::Graphics g;
    g.FromHDC(host->Record().FrameDc);
    g.Clear(0xFF000000u | (GetRValue(kGround) << 16) | (GetGValue(kGround) << 8) | GetBValue(kGround));
  }
  void MakeBar(qm::Colour backColour = 0, int pagesMode = 0) {
    box = MakeBox(host->Window(), 10, 20, 220, 70);
    bar.Attach(box, 65, 65, 0x0000FF, backColour, pagesMode);
  }
  void Repaint() {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
  }
  COLORREF At(int x, int y) const { return testing_support::PixelOf(box, x, y); }
  void PointAt(int x, int y) { MovePointerTo(box, x, y); }
  void Leave() { MovePointerTo(host->Window(), 5, 180); }
  bool FadedIn(int item) {
    return PumpUntil([&] { return bar.FadeIn() == skin::NavBarFade{item, 8}; }, testing_support::kStateDeadlineMs);
  }
  void Press() {
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    buttonDown = true;
  }
  void Release() {
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    buttonDown = false;
  }

  std::unique_ptr<skin_tests::SkinnedTestWindow> host;
  skin::SkinNavBar bar;
  HWND box = nullptr;
  bool buttonDown = false;
};

TEST_F(NavBarOnSkin, TheFadeTimerStopsSoonAfterThePointerLeavesFromAnItemOrFromAGap) {
  MakeBar();
  for (int i = 0; i < 3; ++i) bar.AddItem({}, "");
  Repaint();
  struct Row {
    const char* what;
    int x, y;
  } rows[] = {{"from an item", 100, 30}, {"from a gap", 67, 30}, {"from below the items", 100, 68}};
  for (const Row& row : rows) {
    PointAt(row.x, row.y);
    ASSERT_TRUE(PumpUntil([&] { return bar.Tracking() == 1; }, testing_support::kStateDeadlineMs)) << row.what;
    fadeTicks = 0;
    EXPECT_TRUE(PumpUntil([] { return fadeTicks > 0; }, testing_support::kStateDeadlineMs))
        << row.what << ": the timer runs while the pointer is inside";
    fadeTicksAtLeave = -1;
    Leave();
    ASSERT_TRUE(PumpUntil([&] { return bar.Tracking() == 0; }, testing_support::kStateDeadlineMs)) << row.what;
    ASSERT_GE(fadeTicksAtLeave, 0) << row.what;
    // The fade-out takes a tick a step, however slowly the ticks come, and the tick that ends it
    // stops the timer (with nothing to fade out, the first tick after the leave).
    EXPECT_TRUE(PumpUntil([&] { return bar.FadeOut() == skin::NavBarFade{} && fadeTicks > fadeTicksAtLeave; },
                          testing_support::kStateDeadlineMs))
        << row.what;
    EXPECT_LE(fadeTicks - fadeTicksAtLeave, 9) << row.what;
    const int ticks = fadeTicks;
    Pump(150);
    EXPECT_EQ(fadeTicks, ticks) << row.what << ": the timer is still running";
  }
}

TEST_F(NavBarOnSkin, ItemLooksAtRestHotPressedAndChecked) {
  PlainGround();
  MakeBar();
  bar.AddItem(Picture(RGB(200, 0, 0)), "");                                          // plain
  bar.AddItem(Picture(RGB(0, 200, 0)), "", {.Toggle = 1});                           // toggle
  bar.AddItem(Picture(RGB(0, 0, 200)), "", {.HasArrow = 1});                         // arrow
  bar.AddSeparator(1);
  Repaint();
  // The picture alone: a square of 45.5 centred, so columns 0..8 of each item stay free.
  auto outer = [&](int item) { return At(70 * (item - 1), 40); };
  auto top = [&](int item) { return At(70 * (item - 1) + 4, 5); };
  auto bottom = [&](int item) { return At(70 * (item - 1) + 4, 60); };

  for (int item = 1; item <= 3; ++item) {
    EXPECT_TRUE(NearColour(outer(item), kGround, 2)) << "at rest " << item << ": " << Hex(outer(item));
    EXPECT_TRUE(NearColour(top(item), kGround, 2)) << "at rest " << item;
  }
  EXPECT_TRUE(NearColour(At(30, 30), RGB(200, 0, 0), 40)) << Hex(At(30, 30));
  // The separator after item 1 in the middle of the gap, from y 4 to ItemHeight - 4.
  EXPECT_TRUE(NearColour(At(67, 30), Over(0, 60, kGround), 2)) << Hex(At(67, 30));
  EXPECT_TRUE(NearColour(At(68, 30), Over(0xFFFFFF, 150, kGround), 2)) << Hex(At(68, 30));
  EXPECT_TRUE(NearColour(At(67, 2), kGround, 2));
  EXPECT_TRUE(NearColour(At(67, 63), kGround, 2));
  EXPECT_TRUE(NearColour(At(66, 30), kGround, 2));
  // The arrow picture at (X + 52, Y + 30), drawn in every state; its separator only when active.
  EXPECT_TRUE(NearColour(At(140 + 52, 30), RGB(102, 102, 102), 2)) << Hex(At(192, 30));
  EXPECT_TRUE(NearColour(At(140 + 55, 32), RGB(51, 51, 51), 2)) << Hex(At(195, 32));
  EXPECT_TRUE(NearColour(At(140 + 52, 31), kGround, 2));
  EXPECT_TRUE(NearColour(At(140 + 50, 30), kGround, 2));

  // Hot after 8 ticks: outlines at alpha 160 and the gloss bright at the top.
  PointAt(30, 30);
  ASSERT_TRUE(FadedIn(1));
  Pump(40);
  EXPECT_TRUE(NearColour(outer(1), Over(0, 160, kGround), 2)) << "hot: " << Hex(outer(1));
  EXPECT_TRUE(NearColour(At(1, 40), Over(0xFFFFFF, 160, kGround), 2)) << "hot inner: " << Hex(At(1, 40));
  EXPECT_GT(Brightness(top(1)), Brightness(kGround) + 150) << Hex(top(1));

  // Pressed: fixed outlines and the light at the bottom.
  Press();
  EXPECT_TRUE(NearColour(outer(1), Over(0, 120, kGround), 2)) << "pressed: " << Hex(outer(1));
  EXPECT_GT(Brightness(bottom(1)), Brightness(top(1)) + 60) << Hex(bottom(1)) << " " << Hex(top(1));
  Release();
  EXPECT_EQ(selected, Calls{});  // no callback set
  EXPECT_EQ(bar.SelectedItem(), 1);

  // Checked (a toggle item clicked): the light at the top, the outlines as pressed.
  PointAt(100, 30);
  Press();
  Release();
  Pump(200);  // any fade goes on under the checked look
  ASSERT_TRUE(bar.IsItemChecked(2));
  EXPECT_TRUE(NearColour(outer(2), Over(0, 120, kGround), 2)) << "checked: " << Hex(outer(2));
  EXPECT_GT(Brightness(top(2)), Brightness(bottom(2)) + 60) << Hex(top(2)) << " " << Hex(bottom(2));

  // The arrow item hot: the two lines left of the arrow zone appear.
  PointAt(160, 30);
  ASSERT_TRUE(PumpUntil([&] { return bar.FadeIn().Item == 3 && bar.FadeIn().Step >= 1; }, testing_support::kStateDeadlineMs));
  Pump(30);
  EXPECT_LT(Brightness(At(140 + 50, 30)), Brightness(kGround)) << Hex(At(190, 30));
  EXPECT_GT(Brightness(At(140 + 51, 30)), Brightness(kGround)) << Hex(At(191, 30));

  // A complete repaint draws every item at rest again, the checked one still checked.
  Leave();
  ASSERT_TRUE(PumpUntil([&] { return bar.FadeOut() == skin::NavBarFade{} && bar.Tracking() == 0; },
                        testing_support::kStateDeadlineMs));
  bar.Invalidate();
  Repaint();
  EXPECT_TRUE(NearColour(outer(1), kGround, 2)) << Hex(outer(1));
  EXPECT_TRUE(NearColour(outer(2), Over(0, 120, kGround), 2)) << Hex(outer(2));
}

TEST_F(NavBarOnSkin, AHostThatHasPaintedAlreadyShowsTheBarAtItsNextPaint) {
  box = MakeBox(host->Window(), 10, 20, 220, 70);
  Pump(50);  // painted by its own procedure
  bar.Attach(box, 65, 65);
  bar.AddItem(Picture(RGB(200, 0, 0)), "");
  Pump(50);
  EXPECT_TRUE(NearColour(At(30, 30), RGB(200, 0, 0), 40)) << Hex(At(30, 30));
}

TEST_F(NavBarOnSkin, AResizedHostShowsTheWholeBarAndACopyRefreshesTheWholeClientArea) {
  PlainGround();
  box = MakeBox(host->Window(), 10, 20, 150, 70);
  bar.Attach(box, 65, 65);
  for (int i = 0; i < 3; ++i) bar.AddItem(Picture(RGB(200, 0, 0)), "");  // the third at 140..205
  Repaint();
  MoveWindow(box, 10, 20, 220, 70, TRUE);
  EXPECT_EQ(bar.FullRepaint(), 1);
  Repaint();
  EXPECT_EQ(bar.ClientWidth(), 150);  // as attached
  EXPECT_TRUE(NearColour(At(170, 30), RGB(200, 0, 0), 40)) << Hex(At(170, 30));
  RECT paint{1, 1, 2, 2};
  bar.Blit(nullptr, paint);
  EXPECT_EQ(paint.left, 0);
  EXPECT_EQ(paint.right, 220);
  EXPECT_EQ(paint.bottom, 70);
}

TEST_F(NavBarOnSkin, PictureLeftOfTheCaptionSitsAtThreeAndFillsFourFifthsOfTheHeight) {
  PlainGround();
  box = MakeBox(host->Window(), 10, 20, 220, 70);
  bar.Attach(box, 120, 40);
  bar.AddItem(Picture(RGB(200, 0, 0)), "a", {.Style = 1});
  bar.AddItem(Picture(RGB(200, 0, 0)), "b", {.Style = 7});  // neither picture nor caption
  Repaint();
  // 32 x 32 at (3, 4).
  EXPECT_TRUE(NearColour(At(4, 5), RGB(200, 0, 0), 40)) << Hex(At(4, 5));
  EXPECT_TRUE(NearColour(At(33, 34), RGB(200, 0, 0), 40)) << Hex(At(33, 34));
  EXPECT_TRUE(NearColour(At(2, 20), kGround, 2)) << Hex(At(2, 20));
  EXPECT_TRUE(NearColour(At(20, 2), kGround, 2)) << Hex(At(20, 2));
  EXPECT_TRUE(NearColour(At(36, 20), kGround, 2)) << Hex(At(36, 20));
  EXPECT_TRUE(NearColour(At(125 + 20, 20), kGround, 2)) << Hex(At(145, 20));
}

TEST_F(NavBarOnSkin, TheBackgroundIsTheSkinUnderTheBarUnlessABackColourIsGiven) {
  MakeBar();
  bar.AddItem(Picture(RGB(200, 0, 0)), "主页");
  bar.AddItem(Picture(RGB(0, 200, 0)), "资源列表");
  Repaint();
  // The frame image tells its place: the bar sits at (10, 20) of the window.
  struct Point {
    int x, y;
  } points[] = {{67, 10}, {67, 60}, {4, 5}, {150, 30}, {215, 68}};
  for (const Point& p : points) {
    COLORREF expected = skin_tests::SkinnedTestWindow::ExpectedPixel(10 + p.x, 20 + p.y);
    EXPECT_TRUE(NearColour(At(p.x, p.y), expected, 1)) << p.x << "," << p.y << ": " << Hex(At(p.x, p.y));
  }
  // A hover step restores the item's own background before it draws.
  PointAt(30, 30);
  ASSERT_TRUE(FadedIn(1));
  Leave();
  ASSERT_TRUE(PumpUntil([&] { return bar.FadeOut() == skin::NavBarFade{} && bar.Tracking() == 0; }, testing_support::kStateDeadlineMs));
  Pump(30);
  EXPECT_TRUE(NearColour(At(0, 40), skin_tests::SkinnedTestWindow::ExpectedPixel(10, 60), 1)) << Hex(At(0, 40));

  // Moved, the bar takes the background at its new place.
  MoveWindow(box, 14, 30, 220, 70, TRUE);
  Pump(50);
  for (const Point& p : points) {
    COLORREF expected = skin_tests::SkinnedTestWindow::ExpectedPixel(14 + p.x, 30 + p.y);
    EXPECT_TRUE(NearColour(At(p.x, p.y), expected, 1)) << "moved, " << p.x << "," << p.y << ": " << Hex(At(p.x, p.y));
  }

  DestroyWindow(box);
  MakeBar(0x00FF00);
  bar.AddItem({}, "");
  Repaint();
  EXPECT_TRUE(NearColour(At(67, 30), RGB(0, 255, 0), 1)) << Hex(At(67, 30));
  EXPECT_TRUE(NearColour(At(4, 5), RGB(0, 255, 0), 1)) << Hex(At(4, 5));
}

TEST_F(NavBarOnSkin, CaptionsArePlainBeforeSetFontThenHaloedOrGlowing) {
  PlainGround();
  enum Mode { Plain, Halo, Glow };
  struct Row {
    const char* what;
    Mode mode;
  } rows[] = {{"plain", Plain}, {"halo", Halo}, {"glow", Glow}};
  for (const Row& row : rows) {
    if (box) DestroyWindow(box);
    MakeBar();  // plain text colour red
    bar.AddItem(Picture(RGB(0, 0, 0)), "主页");
    if (row.mode == Halo) bar.SetFont("宋体", 13, 0x000000, 0xFFFFFF, 0);
    if (row.mode == Glow) bar.SetFont("宋体", 13, 0x000000, 0x00FF00, 1);
    Repaint();
    // The caption band: from y 48 to the bottom of the 65-pixel item.
    int dark = 0, red = 0, light = 0, green = 0;
    for (int y = 48; y < 66; ++y)
      for (int x = 0; x < 65; ++x) {
        COLORREF c = At(x, y);
        if (Brightness(c) < 120 && GetRValue(c) < 60) ++dark;
        if (GetRValue(c) > 180 && GetGValue(c) < 80) ++red;
        if (Brightness(c) > Brightness(kGround) + 150) ++light;
        if (GetGValue(c) > GetRValue(c) + 80 && GetGValue(c) > GetBValue(c) + 80) ++green;
      }
    switch (row.mode) {
      case Plain:
        EXPECT_GT(red, 10) << row.what << ": the plain text colour";
        EXPECT_EQ(light + green, 0) << row.what;
        break;
      case Halo:
        EXPECT_GT(dark, 10) << row.what;
        EXPECT_GT(light, 10) << row.what << ": the white halo";
        EXPECT_EQ(red + green, 0) << row.what;
        break;
      case Glow:
        EXPECT_GT(dark, 10) << row.what;
        EXPECT_GT(green, 10) << row.what << ": the glow colour";
        EXPECT_EQ(red, 0) << row.what;
        break;
    }
  }
}

TEST_F(NavBarOnSkin, PagesModeChecksOneItemAndShowsItsPageWindowDockedUnderTheBar) {
  // The bar and its pages on a registered panel of the skinned window.
  HWND panel = MakeBox(host->Window(), 5, 5, 230, 190);
  skin::SkinPanel(panel);
  int skinId = host->SkinId();
  int panelIndex = skin::FindPanel(skinId, panel);
  ASSERT_GT(panelIndex, 0);
  box = MakeBox(panel, 0, 10, 220, 70);
  bar.Attach(box, 65, 65, 0, 0, /*pages mode*/ 1);
  HWND pages[] = {MakePage(), MakePage(), MakePage()};
  bar.AddItem({}, "a", {.Checked = 1, .PageWindow = pages[0]});
  bar.AddItem({}, "b", {.Toggle = 1, .PageWindow = pages[1]});
  bar.AddItem({}, "c", {.PageWindow = pages[2]});
  bar.SetSelectCallback(OnSelect);
  EXPECT_EQ(bar.Items()[1].Toggle, 0);  // no toggles in pages mode
  EXPECT_EQ(bar.ShownPage(), 1);

  auto& docked = skin::SkinWindowTable[static_cast<size_t>(skinId)].Panels[static_cast<size_t>(panelIndex)].DockedChildren;
  ASSERT_EQ(docked.Count(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(docked[static_cast<size_t>(i + 1)].Window, pages[i]);
    EXPECT_EQ(docked[static_cast<size_t>(i + 1)].Top, 80);
    EXPECT_EQ(GetParent(pages[i]), panel);
    EXPECT_TRUE(GetWindowLongA(pages[i], GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLongA(pages[i], GWL_STYLE) & WS_POPUP);
    RECT r{};
    GetWindowRect(pages[i], &r);
    MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 230 - 4);
    EXPECT_EQ(r.bottom - r.top, 190 - 80 - 2);
  }
  auto shown = [&] {
    std::vector<bool> v;
    for (HWND p : pages) v.push_back(IsWindowVisible(p) != 0);
    return v;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

  struct Row {
    int item;
    Calls select;
    std::vector<bool> visible;
  } rows[] = {
      {2, {2}, {false, true, false}},
      {2, {}, {false, true, false}},  // the checked item again: nothing
      {3, {3}, {false, false, true}},
      {1, {1}, {true, false, false}},
  };
  for (const Row& row : rows) {
    selected.clear();
    RECT r = bar.GetItemRect(row.item);
    Click(box, (r.left + r.right) / 2, 30);
    EXPECT_EQ(selected, row.select) << row.item;
    EXPECT_EQ(shown(), row.visible) << row.item;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(bar.IsItemChecked(n), n == row.item) << row.item << " / " << n;
    EXPECT_EQ(bar.ShownPage(), row.item);
  }

  // From the program: checks and reports, but leaves the page windows alone.
  selected.clear();
  EXPECT_TRUE(bar.SelectItem(3, 1));
  EXPECT_EQ(selected, Calls{3});
  EXPECT_EQ(bar.ShownPage(), 3);
  EXPECT_TRUE(bar.IsItemChecked(3));
  EXPECT_FALSE(bar.IsItemChecked(1));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(bar.SelectItem(2, 0));  // unchecks everything, no report
  EXPECT_EQ(selected, Calls{3});
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(bar.IsItemChecked(n));

  // LayoutPages fits the pages under the bar again.
  MoveWindow(pages[0], 0, 0, 10, 10, FALSE);
  bar.LayoutPages();
  RECT r{};
  GetWindowRect(pages[0], &r);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.bottom - r.top, 190 - 80 - 2);
  for (HWND p : pages) DestroyWindow(p);
}

TEST_F(NavBarOnSkin, PagesOnTheSkinnedWindowItselfAreLeftToItsDockingAndOneShowsAtATime) {
  MakeBar(0, /*pages mode*/ 1);
  HWND first = MakePage(), second = MakePage(), unused = MakePage();
  bar.AddItem({}, "a", {.Checked = 1, .PageWindow = first});
  bar.AddItem({}, "b", {.Checked = 1, .PageWindow = second});
  auto& docked = host->Record().DockedChildren;
  ASSERT_EQ(docked.Count(), 2u);
  EXPECT_EQ(docked[1].Window, first);
  EXPECT_EQ(docked[2].Window, second);
  EXPECT_EQ(docked[1].Top, 90);
  RECT r{};
  GetWindowRect(first, &r);
  EXPECT_EQ(r.right - r.left, 50);  // not moved here
  EXPECT_EQ(GetParent(first), host->Window());
  // The second checked item takes over: one page on show.
  EXPECT_FALSE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_FALSE(bar.IsItemChecked(1));
  EXPECT_TRUE(bar.IsItemChecked(2));
  EXPECT_EQ(bar.ShownPage(), 2);
  // Laid out on request: under the bar, less the menu bar's height.
  host->Record().MenuBarHeight = 10;
  bar.LayoutPages();
  for (HWND page : {first, second}) {
    GetWindowRect(page, &r);
    MapWindowPoints(HWND_DESKTOP, host->Window(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right - r.left, 240 - 4);
    EXPECT_EQ(r.bottom - r.top, 200 - 90 - 2 - 10);
  }
  host->Record().MenuBarHeight = 0;
  // Outside pages mode a page window is not taken.
  DestroyWindow(box);
  MakeBar();
  bar.AddItem({}, "c", {.PageWindow = unused});
  EXPECT_EQ(bar.Items()[0].PageWindow, nullptr);
  EXPECT_EQ(docked.Count(), 2u);
  EXPECT_NE(GetParent(unused), host->Window());
  for (HWND p : {first, second, unused}) DestroyWindow(p);
}

// The system's messages in orders a loaded machine can give them, forced here with the real
// pointer where they say it is: an item ends with its hover look while the pointer rests on it,
// and at rest once it left, whatever the order.
TEST_F(NavBarOnSkin, TheItemUnderThePointerEndsHotWhateverOrderItsFadesTicksAndRepaintsCome) {
  PlainGround();
  auto leave = [&] { SendMessageA(box, WM_MOUSELEAVE, 0, 0); };
  auto tick = [&] { SendMessageA(box, WM_TIMER, reinterpret_cast<WPARAM>(box), 0); };
  auto moveTo = [&](int x, int y) { SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
  struct Row {
    const char* what;
    int x;                          // where the pointer rests first, at y 30
    int item;                       // the item there at the end
    std::function<void()> disturb;  // once its fade-in has ended
    bool hot = true;                // the pointer is on the item at the end
  } rows[] = {
      {"the repaint after removing an item before it comes after its fade-in ended", 160, 2,
       [&] {
         ASSERT_TRUE(bar.RemoveItem(1));
         PointAt(90, 30);  // the same item at its new place
       }},
      {"the pointer leaves and comes back before a tick", 100, 2,
       [&] {
         leave();
         moveTo(100, 30);
       }},
      {"a tick ends the fade-out after the pointer came back, before its hover", 100, 2,
       [&] {
         leave();
         for (int i = 1; i < skin::kNavBarFadeSteps; ++i) tick();
         moveTo(100, 30);
         tick();
       }},
      {"the pointer comes back and leaves again before its hover", 100, 2,
       [&] {
         Leave();
         ASSERT_TRUE(PumpUntil([&] { return bar.FadeOut() == skin::NavBarFade{} && bar.Tracking() == 0; },
                               testing_support::kStateDeadlineMs));
         moveTo(100, 30);
         tick();
         leave();
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Leave();  // a new host under a pointer that does not move may hear nothing of it
    if (box) DestroyWindow(box);
    MakeBar();
    for (int i = 0; i < 4; ++i) bar.AddItem({}, "");  // items at 0, 70, 140, 210
    Repaint();
    PointAt(row.x, 30);
    ASSERT_TRUE(FadedIn(bar.HitTest(MAKELPARAM(row.x, 30))));
    row.disturb();
    const int x = 70 * (row.item - 1);
    if (row.hot) {
      EXPECT_TRUE(FadedIn(row.item)) << bar.FadeIn().Item << " at step " << bar.FadeIn().Step;
      // Its last step's paint may trail the step on a loaded machine: wait for the picture.
      EXPECT_TRUE(PumpUntil([&] { return NearColour(At(x, 40), Over(0, 160, kGround), 2); },
                            testing_support::kStateDeadlineMs))
          << Hex(At(x, 40));
    } else {
      EXPECT_TRUE(PumpUntil([&] { return bar.FadeOut() == skin::NavBarFade{} && NearColour(At(x, 40), kGround, 2); },
                            testing_support::kStateDeadlineMs))
          << Hex(At(x, 40)) << ", fading out " << bar.FadeOut().Item << " at step " << bar.FadeOut().Step;
    }
    EXPECT_TRUE(NearColour(At(x + 70, 40), kGround, 2)) << Hex(At(x + 70, 40));
  }
}

TEST_F(NavBarOnSkin, RemovingItemsKeepsHoverFadesAndTheShownItemWithTheirItems) {
  PlainGround();
  MakeBar();
  for (int i = 0; i < 3; ++i) bar.AddItem({}, "");
  for (int s : {1, 2, 3, 0, 9}) bar.AddSeparator(s);  // positions without items draw nothing
  Repaint();
  Click(box, 100, 30);
  EXPECT_EQ(bar.ShownPage(), 2);

  // The item under the pointer goes: nothing is hot any more, its slot is repainted empty.
  PointAt(170, 30);
  ASSERT_TRUE(FadedIn(3));
  EXPECT_FALSE(bar.RemoveItem(4));
  EXPECT_FALSE(bar.RemoveItem(0));
  ASSERT_TRUE(bar.RemoveItem(3));
  EXPECT_EQ(bar.HotItem(), 0);
  EXPECT_EQ(bar.LastHotItem(), 0);
  EXPECT_EQ(bar.FadeIn(), skin::NavBarFade{});
  EXPECT_EQ(bar.Separators(), (std::vector<int>{1, 0}));
  EXPECT_TRUE(PumpUntil([&] { return NearColour(At(140, 40), kGround, 2); }, testing_support::kStateDeadlineMs))
      << Hex(At(140, 40));
  EXPECT_EQ(bar.ShownPage(), 2);

  // An item before the fading one goes: the fade and the shown item move with their items.
  for (int i = 0; i < 2; ++i) bar.AddItem({}, "");  // items at 0, 70, 140, 210
  Repaint();
  PointAt(160, 30);
  ASSERT_TRUE(PumpUntil([&] { return bar.FadeIn().Item == 3 && bar.FadeIn().Step >= 2; }, testing_support::kStateDeadlineMs));
  ASSERT_TRUE(bar.RemoveItem(1));
  EXPECT_EQ(bar.HotItem(), 2);
  EXPECT_EQ(bar.LastHotItem(), 2);
  EXPECT_EQ(bar.FadeIn().Item, 2);
  EXPECT_EQ(bar.ShownPage(), 1);
  PointAt(90, 30);  // the same item at its new place: its fade goes on
  ASSERT_TRUE(FadedIn(2));
  // The last step's paint can trail the step itself on a loaded machine: wait for the picture.
  EXPECT_TRUE(PumpUntil([&] { return NearColour(At(70, 40), Over(0, 160, kGround), 2); },
                        testing_support::kStateDeadlineMs))
      << Hex(At(70, 40));
  EXPECT_TRUE(NearColour(At(140, 40), kGround, 2)) << Hex(At(140, 40));
  // Removing the item shown: none is shown.
  ASSERT_TRUE(bar.RemoveItem(1));
  EXPECT_EQ(bar.ShownPage(), 0);
  Pump(60);
}

TEST_F(NavBarOnSkin, TheHostsEndReleasesThePictureOnceAndDetachesTheBar) {
  MakeBar();
  bar.AddItem({}, "");
  Repaint();
  ASSERT_NE(bar.MemoryDc(), nullptr);
  const size_t before = skin::MemoryDcRegistry.Count();
  DestroyWindow(box);
  EXPECT_EQ(bar.Window(), nullptr);
  EXPECT_EQ(bar.MemoryDc(), nullptr);
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), before - 1);
  EXPECT_EQ(bar.ItemCount(), 0);

  // Another control's snapshot, likely under the old handle, survives the bar's next paint.
  skin::ScopedMemoryDc other(skin::SnapshotBackground(host->Window(), RECT{0, 0, 10, 10}));
  ASSERT_TRUE(other);
  MakeBar();
  bar.AddItem({}, "");
  Repaint();
  bool registered = false;
  for (const skin::MemoryDcEntry& e : skin::MemoryDcRegistry)
    if (e.Dc == other.Get()) registered = true;
  EXPECT_TRUE(registered);
  EXPECT_NE(bar.MemoryDc(), other.Get());
}

// ---- On a window the frame skins ----

// A 300 x 200 window skinned by the frame over a stretched picture, so that each size renders
// another background, with the bar in a box on it.
class NavBarOnFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    skin::SkinWindowTable.Clear();
    saved_ = {skin::SkinBaseColour, skin::SkinBackgroundMode, skin::SkinBackgroundPicture};
    skin::SkinBackgroundPicture = skin_tests::GradientPng(160, 100, RGB(200, 40, 40), RGB(40, 40, 200));
    skin::SkinBackgroundMode = skin::BackgroundStretched;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmNavBarOnFrame";
    RegisterClassA(&wc);
    window = testing_support::RequireWindow(CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_CLIPCHILDREN, 30,
                                                            30, 300, 200, nullptr, nullptr, wc.hInstance, nullptr),
                                            wc.lpszClassName);
    frame.SkinWindow(window, 30, 1, 1);
    skin::SkinRecordOf(window)->MinTrackWidth = skin::SkinRecordOf(window)->MinTrackHeight = 0;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    box = MakeBox(window, 10, 40, 220, 70);
    bar.Attach(box, 65, 65);
    for (int i = 0; i < 3; ++i) bar.AddItem({}, "");  // pictureless and captionless: ground only
    Pump(50);
  }
  void TearDown() override {
    DestroyWindow(window);
    Pump(10);
    skin::SkinBaseColour = saved_.base;
    skin::SkinBackgroundMode = saved_.mode;
    skin::SkinBackgroundPicture = saved_.picture;
  }
  // Bar pixels outside its items that differ from the frame image under them, as "x,y" (at
  // most 5) and how many in all; empty when none does.
  std::string GroundOffTheImage() {
    const skin::SkinWindowRecord* r = skin::SkinRecordOf(window);
    if (!r || !r->FrameDc) return "no frame image";
    RECT client{};
    GetClientRect(box, &client);
    const std::vector<COLORREF> shown = testing_support::PixelsOf(box, client);
    std::string found;
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        if (bar.HitTest(MAKELPARAM(x, y)) || bar.HitTest(MAKELPARAM(x + 1, y))) continue;  // an item's columns
        const std::uint32_t argb = testing_support::DcPixel(r->FrameDc, 10 + x, 40 + y);
        const COLORREF ground = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
        if (shown[static_cast<std::size_t>(y * client.right + x)] == ground || count++ >= 5) continue;
        found += std::to_string(x);
        found += ',';
        found += std::to_string(y);
        found += ' ';
      }
    if (count) found += std::to_string(count) + " in all";
    return found;
  }

  skin::SkinFrame frame;
  skin::SkinNavBar bar;
  HWND window = nullptr;
  HWND box = nullptr;

 private:
  struct Saved {
    qm::Colour base;
    int mode;
    qm::ByteBuffer picture;
  } saved_{};
};

TEST_F(NavBarOnFrame, EachNewSizeOfTheWindowGivesTheBarTheGroundRenderedAtThatSize) {
  ASSERT_EQ(GroundOffTheImage(), "") << "at the start";
  for (SIZE size : {SIZE{420, 260}, SIZE{300, 200}, SIZE{250, 330}}) {
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(100);
    EXPECT_EQ(GroundOffTheImage(), "") << size.cx << "x" << size.cy;
  }
}

}  // namespace
