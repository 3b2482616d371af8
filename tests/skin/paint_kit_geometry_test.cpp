// Where a control sits for the painters: background owners, rectangles, the clipped DC and the
// registry of memory DCs.
#include <gtest/gtest.h>

#include "skin/memory_dc_registry.h"
#include "skin/skin_geometry.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using skin_tests::SkinnedTestWindowOptions;

bool SameRect(const RECT& a, const RECT& b) {
  // The four edges are compared one by one.
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class PaintKitGeometry : public ::testing::Test {
 protected:
  // The window table is cleared on both sides so that skins registered by one test are not seen by
  // another.
  void SetUp() override { skin::SkinWindowTable.Clear(); }
  void TearDown() override { skin::SkinWindowTable.Clear(); }
};

TEST_F(PaintKitGeometry, ClientOffsetCountsEachScrollBarAs17Pixels) {
  SkinnedTestWindow w;
  struct Case {
    DWORD style;
    RECT want;
  } cases[] = {
      {0, {2, 2, 98, 28}},
      {WS_VSCROLL, {2, 2, 81, 28}},
  };
  for (const auto& c : cases) {
    // A 100 x 30 edit with a client edge keeps 2 pixels on each side, giving {2,2,98,28}. A
    // vertical bar takes 17 more from the right, so 98 - 17 = 81.
    HWND edit = w.AddChild("EDIT", RECT{5, 5, 105, 35}, c.style, WS_EX_CLIENTEDGE);
    RECT got = skin::ClientOffsetInWindow(edit);
    EXPECT_TRUE(SameRect(got, c.want)) << std::hex << c.style << ": " << Show(got);
    DestroyWindow(edit);
  }
  // Both bars on a 120 x 80 list box: each side keeps its 2-pixel edge.
  HWND list = w.AddChild("LISTBOX", RECT{5, 5, 125, 85}, WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL,
                         WS_EX_CLIENTEDGE);
  // LBS_DISABLENOSCROLL keeps the vertical bar, and a horizontal extent of 1000 forces the
  // horizontal bar, so both bars are present.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 1000, 0);
  RECT client{};
  GetClientRect(list, &client);
  RECT got = skin::ClientOffsetInWindow(list);
  // If the client is 99 wide, then 99 + 17 = 116 and (120 - 116) / 2 = 2, which is the left edge.
  EXPECT_EQ(got.left, (120 - (client.right + 17)) / 2) << Show(got);
  EXPECT_EQ(got.right - got.left, client.right);
}

TEST_F(PaintKitGeometry, BackgroundOwnerOfTheWindowAChildAPanelAndAHost) {
  SkinnedTestWindow w;
  int id = w.SkinId();
  HWND child = w.AddChild("STATIC", RECT{10, 10, 50, 30});
  HWND panel = w.AddChild("STATIC", RECT{60, 10, 200, 150});
  skin::SkinPanelRecord record;
  record.Window = panel;
  int panelIndex = static_cast<int>(w.Record().Panels.Add(std::move(record)));
  HWND inPanel = w.AddChild("STATIC", RECT{5, 5, 20, 20}, 0, 0, panel);
  HWND hostWindow = w.AddChild("STATIC", RECT{10, 160, 100, 190});
  // The host property makes this window the background owner for its children.
  skin::SetSkinProp(hostWindow, skin::PropIsBackgroundHost, 1);
  HWND inHost = w.AddChild("STATIC", RECT{1, 1, 5, 5}, 0, 0, hostWindow);
  HWND stray = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);

  struct Case {
    const char* name;
    HWND window;
    bool allowHosts;
    int result, skinId, panel;
    HWND host;
  } cases[] = {
      {"the skinned window", w.Window(), true, 1, id, -1, nullptr},
      {"a direct child", child, true, 1, id, -1, nullptr},
      {"the panel itself", panel, true, 1, id, -1, nullptr},
      {"a control on the panel", inPanel, true, 0, id, panelIndex, nullptr},
      {"a host", hostWindow, true, 0, -1, -1, hostWindow},
      {"a host, hosts not allowed", hostWindow, false, 1, id, -1, nullptr},
      {"a control on a host", inHost, true, 0, -1, -1, hostWindow},
      {"a window under no skin", stray, true, 0, -1, -1, nullptr},
  };
  for (const auto& c : cases) {
    // The outputs are reset before each case, so a value left unchanged shows up as -1 or null.
    int skinId = -1, panelAt = -1;
    HWND host = nullptr;
    // A result of 1 means the skinned window's frame is the background. A result of 0 means a
    // panel, a host or nothing, told apart by the outputs.
    EXPECT_EQ(skin::LocateBackgroundOwner(c.window, skinId, panelAt, host, c.allowHosts), c.result) << c.name;
    EXPECT_EQ(skinId, c.skinId) << c.name;
    EXPECT_EQ(panelAt, c.panel) << c.name;
    EXPECT_EQ(host, c.host) << c.name;
  }
  // A panel carrying its host ancestor hands the search to it.
  skin::SetSkinProp(panel, skin::PropPanelHost, reinterpret_cast<std::intptr_t>(hostWindow));
  int skinId = -1, panelAt = -1;
  HWND host = nullptr;
  EXPECT_EQ(skin::LocateBackgroundOwner(inPanel, skinId, panelAt, host, true), 0);
  EXPECT_EQ(host, hostWindow);
  // With hosts not allowed, the search ignores the panel's host and stops at the panel index
  // instead.
  EXPECT_EQ(skin::LocateBackgroundOwner(inPanel, skinId, panelAt, host, false), 0);
  EXPECT_EQ(panelAt, panelIndex);
  DestroyWindow(stray);
}

TEST_F(PaintKitGeometry, AncestorLookupsSkipTheWindowItselfAndStopWhereAsked) {
  SkinnedTestWindow w;
  int id = w.SkinId();
  HWND panel = w.AddChild("STATIC", RECT{60, 10, 200, 150});
  skin::SkinPanelRecord record;
  record.Window = panel;
  w.Record().Panels.Add(std::move(record));
  HWND inner = w.AddChild("STATIC", RECT{5, 5, 100, 100}, 0, 0, panel);
  HWND control = w.AddChild("STATIC", RECT{5, 5, 20, 20}, 0, 0, inner);

  // The skinned window is not its own ancestor, so the result is 0. A null window also gives 0.
  EXPECT_EQ(skin::FindSkinAncestor(w.Window()), 0);
  EXPECT_EQ(skin::FindSkinAncestor(nullptr), 0);
  EXPECT_EQ(skin::FindSkinAncestor(control), id);
  // Panel indexes start at 1, so the first panel added is 1 and 0 means no panel.
  EXPECT_EQ(skin::FindPanel(id, panel), 1);
  EXPECT_EQ(skin::FindPanel(id, inner), 0);
  // The search climbs from the control past the inner window and finds the panel before it reaches
  // the skinned window.
  EXPECT_EQ(skin::FindPanelAncestor(id, control, w.Window()), 1);
  EXPECT_EQ(skin::FindPanelAncestor(id, control, inner), 0);  // the stop comes first
  // The panel itself is skipped, so the search finds no panel above it.
  EXPECT_EQ(skin::FindPanelAncestor(id, panel, w.Window()), 0);
  // A panel whose Painted is 0 is no longer found as an ancestor.
  w.Record().Panels[1].Painted = 0;
  EXPECT_EQ(skin::FindPanelAncestor(id, control, w.Window()), 0);
}

TEST_F(PaintKitGeometry, RectanglesInTheirReferences) {
  SkinnedTestWindowOptions bordered;
  bordered.Border = true;
  SkinnedTestWindow w(bordered);
  HWND panel = w.AddChild("STATIC", RECT{30, 40, 130, 140});
  HWND child = w.AddChild("STATIC", RECT{10, 20, 50, 45}, 0, 0, panel);
  struct Case {
    const char* name;
    RECT got, want;
  } cases[] = {
      {"in parent client", skin::RectInParentClient(child), {10, 20, 50, 45}},
      {"in skin window", skin::RectInSkinWindow(child), {41, 61, 81, 86}},
      {"in root", skin::RectInRoot(child), {41, 61, 81, 86}},
      {"relative to the panel", skin::RelativeRect(panel, child), {10, 20, 50, 45}},
      {"skinned window in parent client", skin::RectInParentClient(w.Window()), {0, 0, 0, 0}},
      {"skinned window in skin window", skin::RectInSkinWindow(w.Window()), {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameRect(c.got, c.want)) << c.name << ": " << Show(c.got);
  // A window under no skinned window has nothing to be relative to.
  HWND stray = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // A window under no skinned window gets an empty rectangle.
  EXPECT_TRUE(SameRect(skin::RectInSkinWindow(stray), RECT{}));
  DestroyWindow(stray);
}

TEST_F(PaintKitGeometry, ClippedDcLeavesHiddenAndTransparentChildrenPaintable) {
  SkinnedTestWindow w;
  HWND opaque = w.AddChild("STATIC", RECT{10, 10, 40, 40});
  HWND hidden = w.AddChild("STATIC", RECT{50, 10, 80, 40});
  ShowWindow(hidden, SW_HIDE);
  HWND see = w.AddChild("STATIC", RECT{90, 10, 120, 40}, 0, WS_EX_TRANSPARENT);
  ASSERT_TRUE(skin::HasTransparentExStyle(see));
  ASSERT_FALSE(skin::HasTransparentExStyle(opaque));

  testing_support::MemoryCanvas canvas(200, 100);
  HDC mem = canvas.Dc();
  // When given a DC, the function clips that DC and returns the same handle.
  EXPECT_EQ(skin::GetClippedDc(w.Window(), mem), mem);
  RECT all{0, 0, 200, 100};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The red fill reaches only the parts that clipping left open.
  FillRect(mem, &all, red);
  DeleteObject(red);
  struct Case {
    const char* name;
    int x, y;
    bool painted;
  } cases[] = {{"opaque child", 25, 25, false}, {"hidden child", 65, 25, true},
               {"transparent child", 105, 25, true}, {"no child", 150, 70, true}};
  for (const auto& c : cases)
    EXPECT_EQ(GetPixel(mem, c.x, c.y) == RGB(255, 0, 0), c.painted) << c.name;

  // Without a DC argument, the window's own DC comes back clipped the same way and must be
  // released with ReleaseDC.
  HDC own = skin::GetClippedDc(w.Window());
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(PtVisible(own, 25, 25));
  ReleaseDC(w.Window(), own);
}

TEST_F(PaintKitGeometry, InvalidateVisibleChildrenAndWindowText) {
  SkinnedTestWindow w;
  HWND shown = w.AddChild("STATIC", RECT{10, 10, 40, 40}, 0, 0, nullptr, "文字");
  HWND hidden = w.AddChild("STATIC", RECT{50, 10, 80, 40});
  ShowWindow(hidden, SW_HIDE);
  // Pumping lets the first paints finish, so any update region found afterwards comes from the
  // call under test.
  testing_support::Pump(20);
  skin::InvalidateVisibleChildren(w.Window());
  EXPECT_TRUE(GetUpdateRect(shown, nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(hidden, nullptr, FALSE));
  EXPECT_EQ(skin::GetWindowTextValue(shown), "文字");
  // The hidden static was made with no text, so it reads as an empty string.
  EXPECT_EQ(skin::GetWindowTextValue(hidden), "");
}

TEST(MemoryDcRegistry, ReleaseAnswersOnceAndFreesTheBitmap) {
  skin::MemoryDcRegistry.Clear();
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  HBITMAP first = CreateCompatibleBitmap(screen, 4, 4);
  HBITMAP second = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, first);
  // The old object is the one the DC held before the first bitmap was selected.
  skin::RegisterMemoryDc(dc, first, old);
  SelectObject(dc, second);
  DeleteObject(first);
  // Registering the same DC again updates its entry instead of adding one. Entries are indexed
  // from 1.
  skin::RegisterMemoryDc(dc, second, old);  // listed once, entry updated
  ASSERT_EQ(skin::MemoryDcRegistry.Count(), 1u);
  EXPECT_EQ(skin::MemoryDcRegistry[1].Bitmap, second);

  // Release succeeds only for a registered DC. A second release of the same DC, or a null DC,
  // returns false.
  EXPECT_TRUE(skin::ReleaseMemoryDc(dc));
  EXPECT_FALSE(skin::ReleaseMemoryDc(dc));
  EXPECT_FALSE(skin::ReleaseMemoryDc(nullptr));
  // GetObjectType returns 0 for deleted handles, which shows both the bitmap and the DC were
  // freed.
  EXPECT_EQ(GetObjectType(second), 0u);
  EXPECT_EQ(GetObjectType(dc), 0u);
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);

  {
    HDC scoped = CreateCompatibleDC(nullptr);
    // A DC registered with no bitmap can still be released by its scoped owner.
    skin::RegisterMemoryDc(scoped, nullptr, nullptr);
    skin::ScopedMemoryDc owner(scoped);
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 1u);
  }
  // Leaving the block destroyed the owner, and that released the DC.
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
}

}  // namespace
