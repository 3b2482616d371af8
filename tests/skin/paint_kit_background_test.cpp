// Background snapshots on the skinned test window: every frame pixel names its place, so a
// snapshot shows exactly where it was copied from, and what a panel's fill did to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using skin_tests::SkinnedTestWindowOptions;
using testing_support::DcPixel;
using testing_support::NearColour;

// DcPixel packs red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so the channels are
// taken apart and repacked with RGB to compare against ExpectedPixel. For example, 0x00112233
// becomes RGB(0x11, 0x22, 0x33).
COLORREF ColourAt(HDC dc, int x, int y) {
  std::uint32_t p = DcPixel(dc, x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Prints red, green and blue as six hex digits for failure messages. Sixteen bytes hold those six
// digits and the terminator.
std::string Show(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// The frame pixel at window coordinates (x, y) under the panel fill of the test's colour.
COLORREF Tinted(int x, int y, COLORREF fill, int alpha) {
  // Each channel is mixed as (fill * alpha + frame * (255 - alpha) + 127) / 255, rounding to the
  // nearest value. With fill 255, frame 0 and alpha 128 that is (32640 + 127) / 255 = 128.
  COLORREF under = SkinnedTestWindow::ExpectedPixel(x, y);
  auto mix = [&](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
  return RGB(mix(GetRValue(fill), GetRValue(under)), mix(GetGValue(fill), GetGValue(under)),
             mix(GetBValue(fill), GetBValue(under)));
}

// SetUp empties both global tables so that records from an earlier test cannot reach this one.
class PaintKitSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    skin::SkinWindowTable.Clear();
    skin::MemoryDcRegistry.Clear();
  }
  void TearDown() override {
    // Every snapshot in these tests is either held by a ScopedMemoryDc or released by hand, so any
    // entry left here means a DC and its bitmap were not freed.
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u) << "a snapshot was left registered";
    skin::SkinWindowTable.Clear();
  }
  // The record is moved into the test window's panel list. The index that Add returns is handed
  // back so a test can name the panel later.
  int AddPanel(SkinnedTestWindow& w, HWND window, COLORREF fill, int alpha, int groupBox = 0) {
    skin::SkinPanelRecord panel;
    panel.Window = window;
    panel.FillColour = fill;
    panel.FillAlpha = alpha;
    panel.GroupBox = groupBox;
    return static_cast<int>(w.Record().Panels.Add(std::move(panel)));
  }
};

TEST_F(PaintKitSnapshot, ADirectChildGetsTheFramePixelsUnderItAndTheyFollowAMove) {
  // The test runs once without a border and once with a 1-pixel border, because the snapshot must
  // add the client area's offset inside the window frame.
  for (bool border : {false, true}) {
    SkinnedTestWindowOptions options;
    options.Border = border;
    SkinnedTestWindow w(options);
    int edge = border ? 1 : 0;  // the client area starts there
    HWND child = w.AddChild("STATIC", RECT{30, 40, 90, 70});
    struct Case {
      int moveX, moveY;  // client position of the child
      RECT rect;         // part of the child asked for
    } cases[] = {{30, 40, {0, 0, 60, 30}}, {30, 40, {5, 7, 25, 20}}, {100, 120, {0, 0, 60, 30}}};
    for (const auto& c : cases) {
      // The repaint flag is FALSE because only the child's position matters here, not its
      // painting.
      MoveWindow(child, c.moveX, c.moveY, 60, 30, FALSE);
      // The ScopedMemoryDc releases the snapshot at the end of each pass, which keeps the registry
      // empty for TearDown.
      skin::ScopedMemoryDc dc(skin::SnapshotBackground(child, c.rect));
      ASSERT_TRUE(dc) << border;
      int w0 = c.rect.right - c.rect.left, h0 = c.rect.bottom - c.rect.top;
      // The sampled points are the four corners and the centre, in snapshot coordinates.
      for (POINT p : {POINT{0, 0}, POINT{w0 - 1, 0}, POINT{0, h0 - 1}, POINT{w0 - 1, h0 - 1}, POINT{w0 / 2, h0 / 2}}) {
        // With the border on, the child at 30,40 and the rectangle {5,7,25,20}, snapshot point 0,0
        // maps to frame pixel (1+30+5, 1+40+7) = (36, 48).
        COLORREF want = SkinnedTestWindow::ExpectedPixel(edge + c.moveX + c.rect.left + p.x,
                                                        edge + c.moveY + c.rect.top + p.y);
        EXPECT_EQ(ColourAt(dc.Get(), p.x, p.y), want)
            << "border " << border << ", child at " << c.moveX << "," << c.moveY << ", point " << p.x << "," << p.y;
      }
    }
  }
}

TEST_F(PaintKitSnapshot, PaintBackgroundFromSkinPaintsAtTheRectanglesOwnPlace) {
  SkinnedTestWindow w;
  HWND child = w.AddChild("STATIC", RECT{30, 40, 90, 70});
  testing_support::MemoryCanvas canvas(60, 30);
  // The canvas is written at the rectangle's own coordinates, not at 0,0. Canvas pixel 10,5
  // therefore holds the frame at the child's origin 30,40 plus 10,5.
  skin::PaintBackgroundFromSkin(child, canvas.Dc(), RECT{10, 5, 30, 15});
  EXPECT_EQ(GetPixel(canvas.Dc(), 10, 5), SkinnedTestWindow::ExpectedPixel(40, 45));
  // Pixel 29,14 is the last one inside the rectangle, because the right and bottom edges are
  // exclusive. It maps to 30+29, 40+14.
  EXPECT_EQ(GetPixel(canvas.Dc(), 29, 14), SkinnedTestWindow::ExpectedPixel(59, 54));
}

TEST_F(PaintKitSnapshot, AControlOnAFilledPanelIsTintedAllOver) {
  SkinnedTestWindow w;
  // The panel sits at 20,20 and the control at 10,10 inside it, so the control's origin is frame
  // pixel 30,30.
  HWND panel = w.AddChild("STATIC", RECT{20, 20, 200, 180});
  // As a COLORREF, 0x00FF0000 has 0xFF in the blue byte. It is blended at alpha 128 over the
  // frame.
  AddPanel(w, panel, 0x00FF0000, 128);
  HWND control = w.AddChild("STATIC", RECT{10, 10, 70, 40}, 0, 0, panel);
  skin::ScopedMemoryDc dc(skin::SnapshotBackground(control, RECT{0, 0, 60, 30}));
  ASSERT_TRUE(dc);
  for (POINT p : {POINT{0, 0}, POINT{59, 0}, POINT{0, 29}, POINT{59, 29}, POINT{30, 15}}) {
    COLORREF want = Tinted(30 + p.x, 30 + p.y, 0x00FF0000, 128);
    COLORREF got = ColourAt(dc.Get(), p.x, p.y);
    // NearColour allows for rounding in the blend, where an exact comparison would fail.
    EXPECT_TRUE(NearColour(got, want)) << p.x << "," << p.y << ": " << Show(got) << " want " << Show(want);
  }
}

TEST_F(PaintKitSnapshot, AGroupBoxIsFilledRoundedFromY5InASnapshotAndSquareFromY4WhenPainted) {
  SkinnedTestWindow w;
  // The group box spans 120 x 80 and starts at frame pixel 20,30.
  HWND box = w.AddChild("BUTTON", RECT{20, 30, 140, 110}, BS_GROUPBOX);
  // 0x000000FF is pure red as a COLORREF, and alpha 255 makes it opaque, so filled pixels equal
  // RGB(255, 0, 0) exactly. The last argument marks the panel as a group box.
  AddPanel(w, box, 0x000000FF, 255, 1);
  COLORREF red = RGB(255, 0, 0);
  {
    skin::ScopedMemoryDc dc(skin::SnapshotBackground(box, RECT{0, 0, 120, 80}));
    ASSERT_TRUE(dc);
    struct Case {
      int x, y;
      bool filled;
    } cases[] = {{60, 4, false}, {60, 5, true}, {60, 70, true}, {0, 5, false}, {0, 40, true}, {60, 78, true}, {60, 79, false}};
    for (const auto& c : cases) {
      COLORREF got = ColourAt(dc.Get(), c.x, c.y);
      COLORREF frame = SkinnedTestWindow::ExpectedPixel(20 + c.x, 30 + c.y);
      EXPECT_EQ(got, c.filled ? red : frame) << "snapshot " << c.x << "," << c.y << ": " << Show(got);
    }
  }
  // The snapshot DC is released at the end of the block above, before painting starts.
  testing_support::MemoryCanvas canvas(120, 80);
  skin::PaintBackgroundFromSkin(box, canvas.Dc(), RECT{0, 0, 120, 80});
  struct Case {
    int x, y;
    bool filled;
  } cases[] = {{60, 3, false}, {60, 4, true}, {0, 4, true}, {119, 79, true}};
  for (const auto& c : cases) {
    COLORREF frame = SkinnedTestWindow::ExpectedPixel(20 + c.x, 30 + c.y);
    EXPECT_EQ(GetPixel(canvas.Dc(), c.x, c.y), c.filled ? red : frame) << "painted " << c.x << "," << c.y;
  }
}

TEST_F(PaintKitSnapshot, NoSkinnedWindowAboveGivesNoSnapshotAndLeavesNoDc) {
  // A parentless popup is under no skinned window, so there is no skin background to copy.
  HWND stray = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(skin::SnapshotBackground(stray, RECT{0, 0, 20, 20}), nullptr);
  EXPECT_EQ(skin::MakeVeiledBackground(stray), nullptr);
  // A call that fails must not leave a registered DC behind.
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
  DestroyWindow(stray);
}

TEST_F(PaintKitSnapshot, BeforeTheFrameImageExistsTheSnapshotShowsTheBaseColour) {
  SkinnedTestWindowOptions options;
  // With no frame image, the snapshot has nothing to copy from the frame.
  options.FrameImage = false;
  SkinnedTestWindow w(options);
  // The base colour is set before the snapshot is taken, and both corners of the snapshot must
  // show it.
  skin::SkinBaseColour = RGB(10, 20, 30);
  HWND child = w.AddChild("STATIC", RECT{30, 40, 90, 70});
  skin::ScopedMemoryDc dc(skin::SnapshotBackground(child, RECT{0, 0, 60, 30}));
  ASSERT_TRUE(dc);
  EXPECT_EQ(ColourAt(dc.Get(), 0, 0), RGB(10, 20, 30));
  EXPECT_EQ(ColourAt(dc.Get(), 59, 29), RGB(10, 20, 30));
}

TEST_F(PaintKitSnapshot, AnEmptyRectangleGivesADcThatReleasesCleanly) {
  SkinnedTestWindow w;
  HWND child = w.AddChild("STATIC", RECT{30, 40, 90, 70});
  // The rectangle is 0 pixels wide and 4 high, yet a DC is still returned.
  HDC dc = skin::SnapshotBackground(child, RECT{5, 5, 5, 9});
  ASSERT_NE(dc, nullptr);
  // The DC is released directly instead of through ScopedMemoryDc. A true result shows it was
  // registered.
  EXPECT_TRUE(skin::ReleaseMemoryDc(dc));
}

TEST_F(PaintKitSnapshot, AVeiledBackgroundCoversTheClientAreaWithWhiteAtTheVeilAlpha) {
  SkinnedTestWindow w;
  // The veil alpha is a global, read when the veiled background is made.
  skin::VeilAlpha = 160;
  HWND edit = w.AddChild("EDIT", RECT{30, 40, 130, 70}, 0, WS_EX_CLIENTEDGE);
  skin::ScopedMemoryDc dc(skin::MakeVeiledBackground(edit));
  ASSERT_TRUE(dc);
  // The client area starts 2 pixels into the edit's window.
  for (POINT p : {POINT{0, 0}, POINT{95, 25}}) {
    // White at alpha 160 is blended over the frame at the client position 30+2, 40+2. Point 95,25
    // is the last client pixel of the 100 x 30 edit once the 2-pixel edge is removed on each side.
    COLORREF want = Tinted(32 + p.x, 42 + p.y, 0xFFFFFF, 160);
    COLORREF got = ColourAt(dc.Get(), p.x, p.y);
    EXPECT_TRUE(NearColour(got, want)) << p.x << "," << p.y << ": " << Show(got) << " want " << Show(want);
  }
}

TEST_F(PaintKitSnapshot, AControlOnABackgroundHostCopiesTheHostsBackground) {
  SkinnedTestWindow w;
  HWND host = w.AddChild("STATIC", RECT{20, 20, 120, 120});
  testing_support::MemoryCanvas hostBackground(100, 100);
  // A single marked pixel is enough to show where in the host's DC the copy comes from.
  SetPixel(hostBackground.Dc(), 6, 7, RGB(1, 2, 3));
  // Properties store integers, so the host's DC handle is cast to std::intptr_t.
  skin::SetSkinProp(host, skin::PropIsBackgroundHost, 1);
  skin::SetSkinProp(host, skin::PropHostBackgroundDc, reinterpret_cast<std::intptr_t>(hostBackground.Dc()));
  HWND control = w.AddChild("STATIC", RECT{5, 5, 15, 15}, 0, 0, host);
  skin::ScopedMemoryDc dc(skin::SnapshotBackground(control, RECT{0, 0, 10, 10}));
  ASSERT_TRUE(dc);
  // The control sits at 5,5 in the host, so snapshot pixel 1,2 comes from host background pixel
  // 6,7.
  EXPECT_EQ(ColourAt(dc.Get(), 1, 2), RGB(1, 2, 3));
  // The host itself, no panel above it: the skinned window's frame under it.
  skin::ScopedMemoryDc own(skin::SnapshotBackground(host, RECT{0, 0, 10, 10}));
  ASSERT_TRUE(own);
  // The host itself reads from the frame. It is at 20,20, so snapshot pixel 3,4 is frame pixel
  // 23,24.
  EXPECT_EQ(ColourAt(own.Get(), 3, 4), SkinnedTestWindow::ExpectedPixel(23, 24));
}

TEST(SkinnedTestWindowScreen, ShowsItsFrameImageInsideItsBorder) {
  SkinnedTestWindowOptions options;
  options.Border = true;
  SkinnedTestWindow w(options);
  // The window is repainted first so that the screen pixels read below show the frame image.
  w.Repaint();
  // The sampled points lie inside the 1-pixel border, from 1,1 to 238,198.
  for (POINT p : {POINT{1, 1}, POINT{100, 150}, POINT{238, 198}})
    EXPECT_EQ(testing_support::WindowPixelOf(w.Window(), p.x, p.y), SkinnedTestWindow::ExpectedPixel(p.x, p.y))
        << p.x << "," << p.y;
}

}  // namespace
