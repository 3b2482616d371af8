// The tab strip on real windows: its geometry and hit test, the real pointer's hover and
// presses, what it paints over the skinned background, removals and its hook's life.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus_base.h"
#include "graphics/graphics.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_state.h"
#include "skin/widgets/skin_tab_strip.h"
#include "tests/skin/skin_test_host.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/gui.h"

namespace {

using testing_support::MovePointerTo;
using testing_support::NearColour;
using testing_support::Pump;
using testing_support::SendMouseButton;

using Calls = std::vector<std::vector<std::int32_t>>;
Calls calls;
std::int32_t QM_SKIN_CALLBACK Record(std::int32_t index) {
  calls.push_back({index});
  return 0;
}

constexpr COLORREF kGround = RGB(90, 120, 150);  // the skinned window's background
constexpr COLORREF kTheme = 0x00DDCA22;
constexpr int kBoxHeight = 50;  // tabs from y 2 to 47: H = 45

// `top` at `alpha` over `ground`, as GDI+ blends it.
COLORREF Over(COLORREF top, int alpha, COLORREF ground) {
  auto mix = [&](int t, int g) { return (t * alpha + g * (255 - alpha) + 127) / 255; };
  return RGB(mix(GetRValue(top), GetRValue(ground)), mix(GetGValue(top), GetGValue(ground)),
             mix(GetBValue(top), GetBValue(ground)));
}
COLORREF Between(COLORREF a, COLORREF b, double f) {
  auto mix = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
std::string Hex(COLORREF c) { return testing_support::ColourHex(c); }

HWND MakeBox(HWND parent, int x, int y, int w, int h) {
  return testing_support::MakeChildBox(parent, "QmTabStripTestBox", x, y, w, h, DefWindowProcA);
}

qm::ByteBuffer Picture(COLORREF colour) { return testing_support::EncodeJpeg(32, 32, colour); }

const char* const kTexts[] = {"封包测试器", "编码转换器", "正则调试器", "脚本调试器"};

// ---- Geometry, without painting ----

TEST(TabStripGeometry, FourTabsOf120LieSideBySideThreeApart) {
  skin_tests::Host host;  // its box: 488 x 72
  skin::SkinTabStrip strip;
  strip.Attach(host.Box(), 120, 1, 1, 1);
  for (const char* text : kTexts) strip.AddItem(text, {}, 0);
  struct Row {
    int tab;
    RECT rect;
  } rows[] = {{1, {2, 2, 122, 69}}, {2, {125, 2, 245, 69}}, {3, {248, 2, 368, 69}}, {4, {371, 2, 491, 69}},
              {0, {0, 0, 0, 0}},    {5, {0, 0, 0, 0}},      {-1, {0, 0, 0, 0}}};
  for (const Row& row : rows) {
    RECT r = strip.GetItemRect(row.tab);
    EXPECT_TRUE(EqualRect(&r, &row.rect)) << "tab " << row.tab << ": " << r.left << "," << r.top << "," << r.right
                                          << "," << r.bottom;
  }
  EXPECT_EQ(strip.ContentWidth(), 493);
  EXPECT_EQ(strip.Layout(), 4);
  EXPECT_EQ(strip.ContentWidth(), 493);
  for (int tab = 1; tab <= 4; ++tab) EXPECT_EQ(strip.Items()[static_cast<size_t>(tab - 1)].Index, tab);
  // The pure layout the strip uses, away from any window.
  RECT shifted = skin::TabStripItemRect(2, 2, 10, 5, 60, 30);
  EXPECT_EQ(shifted.left, 2 + 10 + 60 + 3);
  EXPECT_EQ(shifted.top, 7);
  EXPECT_EQ(shifted.bottom, 5 + 30 - 3);
  EXPECT_EQ(skin::TabStripContentWidth(0, 2, 120), 4);
  EXPECT_EQ(skin::TabStripContentWidth(1, 2, 120), 124);
}

TEST(TabStripGeometry, HitTestIncludesEveryEdgeAndNothingBetweenTabs) {
  skin_tests::Host host;
  skin::SkinTabStrip strip;
  strip.Attach(host.Box(), 120, 1, 1, 1);
  for (const char* text : kTexts) strip.AddItem(text, {}, 0);
  struct Row {
    int x, y, tab;
  } rows[] = {
      {122, 30, 1}, {123, 30, 0}, {124, 30, 0}, {125, 30, 2},  // a right edge hits; the gap does not
      {2, 30, 1},   {1, 30, 0},   {60, 2, 1},   {60, 1, 0},    // left and top edges
      {60, 69, 1},  {60, 70, 0},  {491, 30, 4}, {492, 30, 0},  // bottom edge, the last right edge
      {-5, 30, 0},  {60, -3, 0},                               // negative coordinates stay negative
  };
  for (const Row& row : rows)
    EXPECT_EQ(strip.HitTest(MAKELPARAM(row.x, row.y)), row.tab) << "at " << row.x << "," << row.y;
}

TEST(TabStripGeometry, AttachWithOnlyAWindowTakesTheDefaults) {
  skin_tests::Host host;
  skin::SkinTabStrip strip;
  HWND box = host.Box();
  WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(box, GWLP_WNDPROC));
  strip.Attach(box);
  EXPECT_EQ(strip.Window(), box);
  EXPECT_EQ(strip.ItemWidth(), 60);
  EXPECT_EQ(strip.HighlightStyle(), 1);
  EXPECT_EQ(strip.FrameStyle(), 3);
  EXPECT_EQ(strip.SelectionMode(), 1);
  EXPECT_EQ(strip.HighlightColour(), 0x00DDCA22u);
  EXPECT_EQ(strip.HighlightAlpha(), 160);
  EXPECT_EQ(strip.BackColour(), 0u);
  EXPECT_EQ(strip.Margin(), 2);
  EXPECT_EQ(strip.ClientHeight(), 72);
  EXPECT_EQ(strip.InvertText(), 0);
  EXPECT_EQ(strip.PreviousProc(), own);
  strip.AddItem("a");
  strip.AddItem("b");
  EXPECT_EQ(strip.GetSelected(), 1);  // the first tab is selected at once
  RECT second = strip.GetItemRect(2);
  EXPECT_EQ(second.left, 2 + 60 + 3);
  EXPECT_EQ(second.right - second.left, 60);
  strip.SetInvertColour();
  EXPECT_EQ(strip.InvertText(), 1);
  strip.SetInvertColour(0);
  EXPECT_EQ(strip.InvertText(), 0);
}

TEST(TabStripGeometry, GivenZerosStayZerosAndPushButtonModeSelectsNothing) {
  skin_tests::Host host;
  skin::SkinTabStrip strip;
  strip.Attach(host.Box(), 80, 2, 1, 0, 0, 0, 0x123456);
  EXPECT_EQ(strip.HighlightColour(), 0u);
  EXPECT_EQ(strip.HighlightAlpha(), 0);
  EXPECT_EQ(strip.BackColour(), 0x123456u);
  strip.AddItem("a");
  strip.AddItem("b");
  EXPECT_EQ(strip.GetSelected(), 0);
  strip.Select(2);  // push-button mode: nothing
  EXPECT_EQ(strip.GetSelected(), 0);
  EXPECT_EQ(strip.Items()[1].Selected, 0);
}

// ---- On a skinned window, with the real pointer ----

class TabStripOnSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    skin_tests::SkinnedTestWindowOptions options;
    options.Width = 540;
    options.Height = 110;
    host = std::make_unique<skin_tests::SkinnedTestWindow>(options);
    {
      graphics::Graphics g;
      g.FromHDC(host->Record().FrameDc);
      g.Clear(0xFF000000u | (GetRValue(kGround) << 16) | (GetGValue(kGround) << 8) | GetBValue(kGround));
    }
    host->Repaint();
    box = MakeBox(host->Window(), 10, 20, 520, kBoxHeight);
    MovePointerTo(host->Window(), 5, 100);  // below the strip
  }
  void TearDown() override {
    if (buttonDown) SendMouseButton(MOUSEEVENTF_LEFTUP);
    DestroyWindow(box);
    Pump(10);
    host.reset();
  }
  void AttachFour(int highlightStyle = 1, int frameStyle = 1, int selectionMode = 1) {
    strip.Attach(box, 120, highlightStyle, frameStyle, selectionMode);
    for (const char* text : kTexts) strip.AddItem(text, Picture(RGB(0, 128, 255)), 0);
    strip.SetClickCallback(Record);
    Repaint();
  }
  void Repaint() {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
  }
  POINT Centre(int tab) const {
    RECT r = strip.GetItemRect(tab);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void PointAt(int x, int y) { MovePointerTo(box, x, y); }
  void PointAtTab(int tab) {
    POINT c = Centre(tab);
    PointAt(c.x, c.y);
  }
  void Press() {
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    buttonDown = true;
  }
  void Release() {
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    buttonDown = false;
  }
  void Click() {
    Press();
    Release();
  }
  COLORREF At(int x, int y) const { return testing_support::PixelOf(box, x, y); }
  // A free spot of a tab (right of its text): x = right - 8, at row `y`.
  COLORREF TabAt(int tab, int y) const { return At(strip.GetItemRect(tab).right - 8, y); }
  std::vector<COLORREF> Row(int y) const {
    std::vector<COLORREF> row;
    for (int x = 0; x < 500; x += 3) row.push_back(At(x, y));
    return row;
  }

  std::unique_ptr<skin_tests::SkinnedTestWindow> host;
  HWND box = nullptr;
  bool buttonDown = false;
  skin::SkinTabStrip strip;
};

TEST_F(TabStripOnSkin, PressesSelectTheTabUnderThePointerAndReportEveryPress) {
  AttachFour();
  EXPECT_EQ(strip.GetSelected(), 1);
  PointAtTab(3);
  EXPECT_EQ(strip.HotItem(), 3);
  Click();
  EXPECT_EQ(calls, (Calls{{3}}));
  EXPECT_EQ(strip.GetSelected(), 3);
  EXPECT_EQ(strip.Items()[0].Selected, 0);

  // The selected tab again: reported again, nothing on screen changes.
  std::vector<COLORREF> before = Row(Centre(3).y);
  Click();
  EXPECT_EQ(calls, (Calls{{3}, {3}}));
  EXPECT_EQ(Row(Centre(3).y), before);

  // Between tabs 3 and 4: reported as 0, the selection stays.
  PointAt(strip.GetItemRect(3).right + 2, Centre(3).y);
  EXPECT_EQ(strip.HotItem(), 0);
  Click();
  EXPECT_EQ(calls, (Calls{{3}, {3}, {0}}));
  EXPECT_EQ(strip.GetSelected(), 3);
}

TEST_F(TabStripOnSkin, SelectedAndHotTabsAreGradedButtonsOverTheBackground) {
  AttachFour();
  const RECT r = strip.GetItemRect(1);
  const int t = r.top, h = r.bottom - r.top;
  const COLORREF top = Over(0xFFFFFF, 160, kGround), end = Over(kTheme, 160, kGround);
  const double length = (h - 3) * 0.95;
  struct Probe {
    int y;
  } probes[] = {{t + 4}, {t + 12}, {t + 24}, {t + 36}};
  auto checkButton = [&](int tab, const char* what) {
    for (const Probe& p : probes) {
      double f = (p.y + 0.5 - (t + 2)) / length;
      COLORREF want = Between(top, end, f), got = TabAt(tab, p.y);
      EXPECT_TRUE(NearColour(got, want, 8)) << what << " tab " << tab << " row " << p.y << ": " << Hex(got)
                                            << " want " << Hex(want);
    }
    // The black-50 outline on its left edge (above the picture), the plain background just
    // outside it.
    const int x = strip.GetItemRect(tab).left, y = t + 5;
    EXPECT_TRUE(NearColour(At(x + 1, y), Over(0, 50, kGround), 3)) << what << " outline " << Hex(At(x + 1, y));
    EXPECT_TRUE(NearColour(At(x - 1, y), kGround, 1)) << what << " outside " << Hex(At(x - 1, y));
  };
  checkButton(1, "selected");
  // The outline's bottom edge lies at top + H - 2: the row below it is plain.
  EXPECT_LT(Brightness(TabAt(1, r.bottom - 2)), Brightness(kGround));
  EXPECT_TRUE(NearColour(TabAt(1, r.bottom - 1), kGround, 1)) << Hex(TabAt(1, r.bottom - 1));
  for (int tab = 2; tab <= 4; ++tab) EXPECT_TRUE(NearColour(TabAt(tab, t + 12), kGround, 1)) << "plain " << tab;

  PointAtTab(2);  // hot looks like selected
  checkButton(2, "hot");
  PointAtTab(3);  // moving on: 2 plain again, 3 hot
  EXPECT_TRUE(NearColour(TabAt(2, t + 12), kGround, 1));
  checkButton(3, "hot");
  PointAt(260, kBoxHeight + 20);  // out of the window: the hot tab turns plain, the selection stays
  EXPECT_TRUE(testing_support::PumpUntil([&] { return strip.LastHotItem() == 0; }, 2000));
  EXPECT_EQ(strip.HotItem(), 3);  // kept from the last move
  EXPECT_TRUE(NearColour(TabAt(3, t + 12), kGround, 1)) << Hex(TabAt(3, t + 12));
  checkButton(1, "still selected");

  // A later plain paint shows the same picture the single-tab redraws left.
  std::vector<COLORREF> before = Row(t + 12);
  InvalidateRect(box, nullptr, FALSE);
  UpdateWindow(box);
  EXPECT_EQ(strip.FullRepaint(), 0);
  EXPECT_EQ(Row(t + 12), before);
}

TEST_F(TabStripOnSkin, PictureAtTheLeftTextBesideItOrCentredWithoutOne) {
  strip.Attach(box, 120, 1, 1, 1);
  strip.AddItem("封包测试器", Picture(RGB(0, 0, 230)), 0);
  strip.AddItem("正则", {}, 0);
  Repaint();
  const RECT one = strip.GetItemRect(1), two = strip.GetItemRect(2);
  const int mid = (one.top + one.bottom) / 2;
  // The 32 x 32 picture one pixel in from the tab's left, centred vertically.
  const int pictureTop = one.top + (one.bottom - one.top - 32) / 2;
  COLORREF blue = At(one.left + 1 + 16, pictureTop + 16);
  EXPECT_GT(GetBValue(blue), 180) << Hex(blue);
  EXPECT_LT(GetRValue(blue), 60) << Hex(blue);
  // Dark text pixels: right of the picture in tab 1, around the middle in tab 2.
  auto darkest = [&](int x0, int x1) {
    int best = 765, at = -1;
    for (int x = x0; x < x1; ++x)
      for (int y = mid - 6; y <= mid + 6; ++y)
        if (Brightness(At(x, y)) < best) best = Brightness(At(x, y)), at = x;
    return std::pair{best, at};
  };
  EXPECT_LT(darkest(one.left + 35, one.left + 100).first, 200);
  const int centre = (two.left + two.right) / 2;
  EXPECT_LT(darkest(two.left + 2, two.right - 2).first, 200);
  EXPECT_GE(darkest(two.left + 2, centre - 20).first, Brightness(kGround) - 3) << "text left of the centre";
}

TEST_F(TabStripOnSkin, PushButtonModeShowsPressedWhileDownAndReportsOnThePress) {
  AttachFour(1, 1, 0);
  EXPECT_EQ(strip.GetSelected(), 0);
  const RECT r = strip.GetItemRect(2);
  const int t = r.top;
  PointAtTab(2);
  // Hot: white at the top, the colour further down, outlined one row taller than a selection.
  EXPECT_TRUE(NearColour(TabAt(2, t + 4), Over(0xFFFFFF, 160, kGround), 12)) << Hex(TabAt(2, t + 4));
  EXPECT_TRUE(NearColour(TabAt(2, r.bottom - 1), Over(0, 50, kGround), 3)) << Hex(TabAt(2, r.bottom - 1));
  Press();
  EXPECT_EQ(calls, (Calls{{2}}));  // on the press, not the release
  EXPECT_EQ(strip.Items()[1].Pressed, 1);
  // Pressed: the gradient reversed, the colour at the top.
  EXPECT_TRUE(NearColour(TabAt(2, t + 4), Over(kTheme, 160, kGround), 12)) << Hex(TabAt(2, t + 4));
  Release();
  EXPECT_EQ(strip.Items()[1].Pressed, 0);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(NearColour(TabAt(2, t + 4), Over(0xFFFFFF, 160, kGround), 12)) << Hex(TabAt(2, t + 4));
  EXPECT_EQ(strip.GetSelected(), 0);

  // The strip's own picture keeps the last full paint: a plain copy shows tab 2 at rest.
  InvalidateRect(box, nullptr, FALSE);
  UpdateWindow(box);
  EXPECT_TRUE(NearColour(TabAt(2, t + 4), kGround, 1)) << Hex(TabAt(2, t + 4));
}

TEST_F(TabStripOnSkin, APressDraggedOffItsTabOrOutOfTheWindowLeavesNoTabPressed) {
  AttachFour(1, 1, 0);
  const int y = strip.GetItemRect(2).top + 4;
  const COLORREF hot = Over(0xFFFFFF, 160, kGround);
  PointAtTab(2);
  Press();
  PointAtTab(3);  // held, onto the next tab
  Release();
  EXPECT_EQ(strip.Items()[1].Pressed, 0);
  EXPECT_EQ(strip.Items()[2].Pressed, 0);
  EXPECT_TRUE(NearColour(TabAt(2, y), kGround, 1)) << Hex(TabAt(2, y));
  EXPECT_TRUE(NearColour(TabAt(3, y), hot, 12)) << Hex(TabAt(3, y));

  PointAtTab(1);
  Press();
  PointAt(260, kBoxHeight + 20);  // held, out of the window, released there
  EXPECT_TRUE(testing_support::PumpUntil([&] { return strip.Items()[0].Pressed == 0; }, 2000));
  Release();
  EXPECT_TRUE(NearColour(TabAt(1, y), kGround, 1)) << Hex(TabAt(1, y));
  EXPECT_EQ(calls, (Calls{{2}, {1}}));
}

TEST_F(TabStripOnSkin, AFullRepaintRequestWhileHoveringLeavesNoSecondHotTab) {
  AttachFour();
  const int y = strip.GetItemRect(2).top + 12;
  PointAtTab(2);
  strip.Invalidate();  // forgets the last hot tab; tab 2 still shows hot
  Repaint();
  EXPECT_EQ(strip.LastHotItem(), 0);
  EXPECT_FALSE(NearColour(TabAt(2, y), kGround, 1));
  PointAtTab(3);
  EXPECT_EQ(strip.Items()[1].Hot, 0);
  EXPECT_TRUE(NearColour(TabAt(2, y), kGround, 1)) << Hex(TabAt(2, y));
  strip.Invalidate();
  Repaint();
  PointAt(260, kBoxHeight + 20);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return strip.Items()[2].Hot == 0; }, 2000));
  EXPECT_TRUE(NearColour(TabAt(3, y), kGround, 1)) << Hex(TabAt(3, y));
}

TEST_F(TabStripOnSkin, ABackColourCoversTheSkinnedBackgroundInFullAndSingleTabPaints) {
  const COLORREF back = RGB(10, 60, 30);
  strip.Attach(box, 120, 1, 1, 1, kTheme, 160, back);
  for (const char* text : kTexts) strip.AddItem(text);
  Repaint();
  const int y = strip.GetItemRect(3).top + 12;
  EXPECT_TRUE(NearColour(At(510, y), back, 0)) << Hex(At(510, y));  // beyond the tabs
  EXPECT_TRUE(NearColour(TabAt(3, y), back, 0)) << Hex(TabAt(3, y));
  PointAtTab(3);
  const int nearTop = strip.GetItemRect(3).top + 4;  // hot over it: near white at its top
  EXPECT_TRUE(NearColour(TabAt(3, nearTop), Over(0xFFFFFF, 160, back), 12)) << Hex(TabAt(3, nearTop));
  PointAtTab(4);
  EXPECT_TRUE(NearColour(TabAt(3, y), back, 0)) << Hex(TabAt(3, y));
}

TEST_F(TabStripOnSkin, FrameStyleThreeDrawsOutlinesGlossAndSeparators) {
  AttachFour(1, 3, 1);
  const int y = kBoxHeight / 2;
  // Outer outline black 40, inner white 130, over the gloss that fades downward.
  EXPECT_LT(Brightness(At(0, y)), Brightness(kGround)) << Hex(At(0, y));
  EXPECT_GT(Brightness(At(1, y)), Brightness(kGround) + 60) << Hex(At(1, y));
  // Between tabs 1 and 2: a dark line at 123 and a light one at 124, nothing at 122's side.
  const COLORREF dark = At(123, y), light = At(124, y);
  EXPECT_LT(Brightness(dark), Brightness(kGround)) << Hex(dark);
  EXPECT_GT(Brightness(light), Brightness(kGround) + 60) << Hex(light);
  // The separators stop 8 above the bottom (drawn to y = margin + h - 8).
  EXPECT_FALSE(NearColour(At(123, 8), At(123, 5), 2));
  // The gloss: brighter near the top than near the bottom, inside an unhighlighted tab.
  EXPECT_GT(Brightness(TabAt(3, 5)), Brightness(TabAt(3, 40)) + 30);

  // Frame style 1 draws none of it.
  DestroyWindow(box);
  box = MakeBox(host->Window(), 10, 20, 520, kBoxHeight);
  AttachFour(1, 1, 1);
  for (int x : {0, 1, 123, 124}) EXPECT_TRUE(NearColour(At(x, y), kGround, 1)) << x << " " << Hex(At(x, y));
}

TEST_F(TabStripOnSkin, InvertedTextTakesTheComplementOfTheBaseColour) {
  const qm::Colour base = skin::SkinBaseColour;
  skin::SkinBaseColour = RGB(40, 200, 200);  // complement RGB(215, 55, 55): red
  strip.Attach(box, 120, 1, 1, 0);
  strip.AddItem("封包测试器", {}, RGB(0, 0, 255));  // its own colour: blue
  strip.SetClickCallback(Record);
  Repaint();
  const RECT r = strip.GetItemRect(1);
  auto count = [&](auto test) {
    int n = 0;
    for (int x = r.left + 20; x < r.right - 20; ++x)
      for (int y = r.top + 10; y < r.bottom - 10; ++y) n += test(At(x, y)) ? 1 : 0;
    return n;
  };
  auto reddish = [](COLORREF c) { return GetRValue(c) > GetBValue(c) + 60; };
  auto bluish = [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 120; };
  EXPECT_GT(count(bluish), 10);
  EXPECT_EQ(count(reddish), 0);
  strip.SetInvertColour();
  Repaint();
  EXPECT_GT(count(bluish), 10) << "no repaint of its own";
  strip.Invalidate();
  Repaint();
  EXPECT_GT(count(reddish), 10);
  EXPECT_EQ(count(bluish), 0);
  skin::SkinBaseColour = base;
}

TEST_F(TabStripOnSkin, RemovingATabInFrontKeepsTheSameTabsSelectedAndHot) {
  AttachFour();
  strip.Select(3);
  EXPECT_EQ(calls, (Calls{{3}}));
  PointAtTab(4);
  EXPECT_EQ(strip.HotItem(), 4);
  ASSERT_TRUE(strip.RemoveItem(1));
  EXPECT_EQ(strip.ItemCount(), 3);
  EXPECT_EQ(strip.SelectedItem(), 2);
  EXPECT_EQ(strip.Items()[1].Text, kTexts[2]);
  EXPECT_EQ(strip.HotItem(), 3);
  EXPECT_EQ(strip.Items()[2].Hot, 1);
  EXPECT_EQ(strip.FullRepaint(), 1);
  RECT moved = strip.GetItemRect(3);
  EXPECT_EQ(moved.left, 248);
  Repaint();
  EXPECT_EQ(strip.FullRepaint(), 0);
  // The pointer onto the former tab 4, now 3, and a press there: the same tab, no stray index.
  PointAtTab(3);
  Click();
  EXPECT_EQ(calls.back(), std::vector<std::int32_t>{3});
  EXPECT_EQ(strip.GetSelected(), 3);

  // Removing the hot and the selected tab leaves neither; out-of-range removals are refused.
  EXPECT_FALSE(strip.RemoveItem(0));
  EXPECT_FALSE(strip.RemoveItem(4));
  ASSERT_TRUE(strip.RemoveItem(3));
  EXPECT_EQ(strip.HotItem(), 0);
  EXPECT_EQ(strip.LastHotItem(), 0);
  EXPECT_EQ(strip.GetSelected(), 0);
  PointAt(Centre(2).x, Centre(2).y);
  PointAt(Centre(1).x, Centre(1).y);
  Click();  // selects without touching any other
  EXPECT_EQ(strip.GetSelected(), 1);
  EXPECT_EQ(calls.back(), std::vector<std::int32_t>{1});
  // Every tab but the last two gone: presses stay inside 1..count.
  ASSERT_TRUE(strip.RemoveItem(1));
  ASSERT_TRUE(strip.RemoveItem(1));
  EXPECT_EQ(strip.ItemCount(), 0);
  Click();
  EXPECT_EQ(calls.back(), std::vector<std::int32_t>{0});
  Repaint();
}

TEST_F(TabStripOnSkin, SelectRedrawsAndReportsOnlyANewSelection) {
  AttachFour();
  strip.Select(1);
  strip.Select(0);
  strip.Select(5);
  EXPECT_TRUE(calls.empty());
  const int y = strip.GetItemRect(1).top + 12;
  const COLORREF selected = TabAt(1, y);
  strip.Select(4);
  EXPECT_EQ(calls, (Calls{{4}}));
  EXPECT_EQ(strip.GetSelected(), 4);
  EXPECT_TRUE(NearColour(TabAt(1, y), kGround, 1)) << Hex(TabAt(1, y));
  EXPECT_TRUE(NearColour(TabAt(4, y), selected, 1)) << Hex(TabAt(4, y));
}

TEST_F(TabStripOnSkin, OtherHighlightStylesDrawTabShapeAndGlow) {
  // Style 3: a filled tab shape as tall as the strip allows (to top + client height - 7).
  AttachFour(3, 1, 1);
  const RECT r = strip.GetItemRect(1);
  const COLORREF fill = Over(kTheme, 160, kGround);
  EXPECT_TRUE(NearColour(TabAt(1, r.top + 20), fill, 3)) << Hex(TabAt(1, r.top + 20));
  EXPECT_TRUE(NearColour(TabAt(1, r.top + kBoxHeight - 9), fill, 3));
  EXPECT_TRUE(NearColour(TabAt(1, r.top + kBoxHeight - 5), kGround, 1));
  // Style 2: glows of the colour at the top and bottom middle, paler elsewhere.
  DestroyWindow(box);
  box = MakeBox(host->Window(), 10, 20, 520, kBoxHeight);
  AttachFour(2, 1, 1);
  const RECT g = strip.GetItemRect(1);
  const int cx = (g.left + g.right) / 2, cy = (g.top + g.bottom) / 2;
  COLORREF top = At(cx, g.top + 3), middle = At(cx, cy);
  EXPECT_GT(GetGValue(top), GetGValue(kGround) + 20) << Hex(top);
  EXPECT_FALSE(NearColour(top, middle, 10)) << Hex(top) << " " << Hex(middle);
  EXPECT_TRUE(NearColour(At(g.left - 1, cy), kGround, 1));  // clipped to the tab
}

TEST_F(TabStripOnSkin, HoverAndPaintsLeaveNoDeviceContextOrGraphicsObjectBehind) {
  AttachFour(2, 3, 1);
  ASSERT_NE(strip.MemoryDc(), nullptr);
  const std::size_t dcs = skin::MemoryDcRegistry.Count();
  const int objects = graphics::LiveObjectCount();
  for (int round = 0; round < 2; ++round)
    for (int tab = 1; tab <= 4; ++tab) {
      PointAtTab(tab);
      Click();
    }
  strip.Invalidate();
  Repaint();
  SendMessageA(box, WM_MOVE, 0, 0);
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), dcs);
  EXPECT_EQ(graphics::LiveObjectCount(), objects);
  HDC picture = strip.MemoryDc();
  DestroyWindow(box);  // its picture goes with the window
  box = nullptr;
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), dcs - 1);
  EXPECT_EQ(GetObjectType(picture), 0u);
}

// ---- The hook ----

constexpr UINT kAsk = WM_APP + 21;
int ncDestroys = 0;
LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kAsk) return 0x4242;
  if (msg == WM_NCDESTROY) ++ncDestroys;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakeOwnWindow(HWND parent) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QmTabStripOwnWindow";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 10, 100, 400, 40, parent, nullptr,
                         wc.hInstance, nullptr);
}

TEST(TabStripHook, ASecondAttachToALiveWindowIsRefused) {
  skin_tests::Host host;
  HWND window = MakeOwnWindow(host.Window());
  HWND other = MakeOwnWindow(host.Window());
  skin::SkinTabStrip strip;
  strip.Attach(window, 100);
  LONG_PTR hooked = GetWindowLongPtrA(window, GWLP_WNDPROC);
  strip.Attach(window, 50);
  strip.Attach(other, 50);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), hooked);
  EXPECT_EQ(GetWindowLongPtrA(other, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OwnProc));
  EXPECT_EQ(strip.Window(), window);
  EXPECT_EQ(strip.ItemWidth(), 100);
  EXPECT_EQ(SendMessageA(window, kAsk, 0, 0), 0x4242);  // one pass through the strip, then the window's own
  calls.clear();
  strip.SetClickCallback(Record);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(calls, (Calls{{0}}));

  // Detached from the live window, the strip may go elsewhere; the old window keeps answering.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC picture = strip.MemoryDc();
  ASSERT_NE(picture, nullptr);
  strip.Detach();
  EXPECT_EQ(strip.Window(), nullptr);
  EXPECT_EQ(GetObjectType(picture), 0u);  // its picture does not outlive the attachment
  strip.Attach(other, 50);
  EXPECT_EQ(strip.Window(), other);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OwnProc));
  EXPECT_EQ(SendMessageA(window, kAsk, 0, 0), 0x4242);
  EXPECT_EQ(SendMessageA(other, kAsk, 0, 0), 0x4242);
  DestroyWindow(window);
  DestroyWindow(other);
}

TEST(TabStripHook, DestroyingTheWindowPassesNcDestroyOnAndDetaches) {
  skin_tests::Host host;
  HWND window = MakeOwnWindow(host.Window());
  skin::SkinTabStrip strip;
  strip.Attach(window, 100, 1, 3, 1);
  strip.AddItem("a");
  strip.SetClickCallback(Record);
  UpdateWindow(window);
  ncDestroys = 0;
  DestroyWindow(window);
  EXPECT_EQ(ncDestroys, 1);
  EXPECT_EQ(strip.Window(), nullptr);
  EXPECT_EQ(strip.PreviousProc(), nullptr);
  EXPECT_EQ(strip.ItemCount(), 0);
  EXPECT_EQ(strip.MemoryDc(), nullptr);
  EXPECT_FALSE(strip.ClickCallback());
  // And it attaches again, painting in full.
  HWND again = MakeOwnWindow(host.Window());
  strip.Attach(again, 100);
  strip.AddItem("b");
  EXPECT_EQ(strip.FullRepaint(), 1);
  RedrawWindow(again, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_NE(strip.MemoryDc(), nullptr);
  EXPECT_EQ(strip.FullRepaint(), 0);
  // No skinned window above it: the strip stands on the system face colour.
  EXPECT_TRUE(NearColour(testing_support::PixelOf(again, 395, 35), GetSysColor(COLOR_BTNFACE), 0));
  DestroyWindow(again);
}

}  // namespace
