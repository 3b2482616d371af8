// The edit skin on the skinned test window: the border ring over the rendered background, its
// focus and hover lines, what it leaves to the edit and the system, and the veiled background
// of a transparent edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "skin/memory_dc_registry.h"
#include "skin/skin_edits.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/control_skin_test.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::BlendOver;
using testing_support::NearColour;
using testing_support::WindowImage;

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Prints red, green and blue as two hex digits each, in that order, for failure messages. Six
// digits and the terminator fit in the 16-byte buffer.
std::string Show(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Blends the skin's theme colour over the given colour at the given alpha. Theme(180, kWhite) is
// the line a focused or hot edit shows over a white edit.
COLORREF Theme(int alpha, COLORREF under) { return BlendOver(skin::ThemeColour, alpha, under); }

// RDW_FRAME includes the non-client area, where the ring is drawn. RDW_UPDATENOW paints before the
// call returns, and the pump then runs anything the paint posted.
void RepaintFrame(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  testing_support::Pump(10);
}

class EditSkin : public skin_tests::ControlSkinTest {};

// The edit's window pixel (0,0) is its outer ring line and (1,1) the line inside it. Resting, it
// shows black over white with a white inner line. Focus turns only the outer line to the theme
// colour, and hovering turns both lines to it. Focus and hover are switched on and off in turn,
// and each check also shows that the client area never changes.
TEST_F(EditSkin, RingIsBlackAtRestThemeWhenFocusedAndTwoPixelsWideWhileHot) {
  SkinnedTestWindow w;
  HWND edit = w.AddChild("Edit", RECT{20, 30, 140, 56}, 0, WS_EX_CLIENTEDGE, nullptr, "text");
  HWND twin = w.AddChild("Edit", RECT{20, 80, 140, 106}, 0, WS_EX_CLIENTEDGE, nullptr, "text");
  // Captured before the skin is installed, so it holds the system's own drawing of an edit with
  // the same size and text. Window coordinates in the two images therefore line up pixel for
  // pixel.
  WindowImage plainTwin(twin);
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  // The skin numbers its edits from 1 in the order it finds them, so the second child gets 2.
  ASSERT_EQ(skin::FindSkinEdit(w.SkinId(), edit), 1);
  ASSERT_EQ(skin::FindSkinEdit(w.SkinId(), twin), 2);
  RepaintFrame(edit);

  struct Row {
    const char* state;
    COLORREF corner, inner;  // window pixels (0, 0) and (1, 1)
  };
  // The resting line is black at alpha 80 over the white edit. The focused or hot line is the
  // theme colour at alpha 180.
  const COLORREF rest = BlendOver(0, 80, kWhite), theme = Theme(180, kWhite);
  auto check = [&](const Row& row) {
    WindowImage shown(edit);
    EXPECT_TRUE(NearColour(shown.At(0, 0), row.corner, 2)) << row.state << " corner " << Show(shown.At(0, 0));
    EXPECT_TRUE(NearColour(shown.At(1, 1), row.inner, 2)) << row.state << " inner " << Show(shown.At(1, 1));
    // A bottom-row pixel half way along must match the corner, which shows the ring runs round
    // every side and is not a single pixel.
    EXPECT_TRUE(NearColour(shown.At(60, shown.Height() - 1), row.corner, 2)) << row.state << " bottom";
    // The client area stays the edit's own: it equals the unskinned look of the same text.
    RECT c = skin::ClientOffsetInWindow(edit);
    // Samples every 7th column and every 3rd row of the client area, and stops the test at the
    // first pixel that differs from the unskinned twin.
    for (int x = c.left; x < c.right; x += 7)
      for (int y = c.top; y < c.bottom; y += 3)
        ASSERT_EQ(shown.At(x, y), plainTwin.At(x, y)) << row.state << " client " << x << "," << y;
  };
  check({"rest", rest, kWhite});

  SetFocus(edit);
  // The pump lets the focus messages reach the edit before its frame is repainted and read.
  testing_support::Pump(20);
  RepaintFrame(edit);
  check({"focused", theme, kWhite});

  // Window point (60, 12) lies inside the edit, so the pointer makes it hot, which widens the
  // theme line to two pixels.
  testing_support::MovePointerToWindowPoint(edit, 60, 12);
  check({"focused and hot", theme, theme});
  // Once the pointer leaves, the inner line goes back to white, but focus keeps the outer line in
  // the theme colour.
  testing_support::MovePointerAway();
  check({"focused after the pointer left", theme, kWhite});

  SetFocus(twin);
  testing_support::Pump(20);
  // With neither focus nor pointer, the ring returns exactly to its resting look.
  check({"after losing the focus", rest, kWhite});
  testing_support::MovePointerToWindowPoint(edit, 60, 12);
  check({"hot", theme, theme});
  // A frame paint for any other reason keeps the hover line while the pointer stays.
  RepaintFrame(edit);
  check({"repainted while hot", theme, theme});
  // A two-pixel move inside the edit must not lose the hover state that the repaint kept.
  testing_support::MovePointerToWindowPoint(edit, 62, 12);
  check({"moved inside after the repaint", theme, theme});
}

// Whatever the last pointer move and focus change were, the screen shows what a full repaint
// of the window shows; a focus set from code shows its line at once.
TEST_F(EditSkin, AFullRepaintShowsTheRingTheScreenShows) {
  SkinnedTestWindow w;
  HWND edit = w.AddChild("Edit", RECT{20, 30, 140, 56}, 0, WS_EX_CLIENTEDGE, nullptr, "text");
  HWND twin = w.AddChild("Edit", RECT{20, 80, 140, 106}, 0, WS_EX_CLIENTEDGE, nullptr, "text");
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  // This paints a baseline first, so each step below starts from a screen that matches a full
  // repaint.
  testing_support::FullRepaint(w.Window());
  const COLORREF rest = BlendOver(0, 80, kWhite), theme = Theme(180, kWhite);
  // Returns an action that captures its target window. Each step can then focus a different edit,
  // and the pump lets the focus messages arrive.
  auto focusFromCode = [](HWND to) {
    return [to] {
      SetFocus(to);
      testing_support::Pump(20);
    };
  };
  // Each step's expected colours apply both to the screen right after the action and to the full
  // repaint that follows it.
  struct Step {
    const char* name;
    std::function<void()> act;
    COLORREF corner, inner;  // window pixels (0, 0) and (1, 1) of the edit
  } steps[] = {
      {"focused from code", focusFromCode(edit), theme, kWhite},
      {"pointer resting on it", [&] { testing_support::MovePointerToWindowPoint(edit, 60, 12); }, theme, theme},
      {"focus moved away from code", focusFromCode(twin), theme, theme},
      {"focused again from code", focusFromCode(edit), theme, theme},
      {"pointer left", [] { testing_support::MovePointerAway(); }, theme, kWhite},
      {"unfocused, pointer back", [&] {
         // Here focus moves away without a pump, and the pointer arrives straight after. The ring
         // must still match a full repaint once both have been handled.
         SetFocus(twin);
         testing_support::MovePointerToWindowPoint(edit, 60, 12);
       }, theme, theme},
      {"unfocused, pointer left", [] { testing_support::MovePointerAway(); }, rest, kWhite},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    // A caret that is showing blinks on its own timer, so hiding it keeps the blink from making
    // the two images differ.
    HideCaret(GetFocus());  // its blink is no paint of the skin
    // Captured before the full repaint, so it records what the last pointer move or focus change
    // left on screen.
    WindowImage shown(edit);
    EXPECT_TRUE(NearColour(shown.At(0, 0), step.corner, 2)) << "corner " << Show(shown.At(0, 0));
    EXPECT_TRUE(NearColour(shown.At(1, 1), step.inner, 2)) << "inner " << Show(shown.At(1, 1));
    testing_support::FullRepaint(w.Window());
    // The full repaint can bring the caret back, so it is hidden again before the second image is
    // taken.
    HideCaret(GetFocus());
    EXPECT_EQ(shown.Differences(WindowImage(edit)), "") << "the screen differs from a full repaint";
  }
}

TEST_F(EditSkin, ScrollBarsAndTheirCornerAreLeftToTheSystem) {
  SkinnedTestWindow w;
  // A multi-line edit with both scroll bars, so there is a square corner where the two bars meet.
  const DWORD style = ES_MULTILINE | WS_VSCROLL | WS_HSCROLL;
  HWND edit = w.AddChild("Edit", RECT{10, 10, 130, 90}, style, WS_EX_CLIENTEDGE, nullptr, "one\r\ntwo");
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  ASSERT_EQ(skin::FindSkinEdit(w.SkinId(), edit), 1);
  // Made after the skin ran, so it shows how the system draws the same edit.
  HWND twin = w.AddChild("Edit", RECT{110, 100, 230, 180}, style, WS_EX_CLIENTEDGE, nullptr, "one\r\ntwo");
  RepaintFrame(edit);
  RepaintFrame(twin);
  WindowImage shown(edit), plain(twin);
  // Both edits were created with the same 120 by 80 rectangle, so their images must be the same
  // width for pixel-by-pixel comparison.
  ASSERT_EQ(shown.Width(), plain.Width());
  // These points are the two opposite corners, plus a point 10 pixels in from the bottom-right
  // corner along the bottom edge and one along the right edge. All of them must show the resting
  // ring, not system scroll-bar pixels.
  for (POINT p : {POINT{0, 0}, POINT{shown.Width() - 1, shown.Height() - 1}, POINT{shown.Width() - 10, shown.Height() - 1},
                  POINT{shown.Width() - 1, shown.Height() - 10}})
    EXPECT_TRUE(NearColour(shown.At(p.x, p.y), BlendOver(0, 80, kWhite), 2))
        << "ring " << p.x << "," << p.y << " " << Show(shown.At(p.x, p.y));

  HRGN bars = skin::ScrollBarRegion(edit);
  ASSERT_NE(bars, nullptr);
  RECT window{};
  GetWindowRect(edit, &window);
  // The region arrives in screen coordinates. Shifting it by the window's top-left moves it into
  // the window coordinates the images use.
  OffsetRgn(bars, -window.left, -window.top);
  RECT box{};
  GetRgnBox(bars, &box);
  // Both bars and the corner square: from the client's right and bottom edges to the border.
  RECT client = skin::ClientOffsetInWindow(edit);
  // The bounding box joins the vertical bar, which starts at the client's top, with the horizontal
  // bar, which starts at the client's left. Its top-left corner is therefore the client's.
  EXPECT_EQ(box.left, client.left);
  EXPECT_EQ(box.top, client.top);
  // The box stops two pixels short of the window's right and bottom edges, leaving the two-pixel
  // ring to the skin.
  EXPECT_EQ(box.right, shown.Width() - 2);
  EXPECT_EQ(box.bottom, shown.Height() - 2) << "the bottom ring stays the skin's";
  EXPECT_TRUE(PtInRegion(bars, box.right - 3, box.bottom - 3)) << "the corner square";
  EXPECT_FALSE(PtInRegion(bars, client.left + 3, client.top + 3)) << "the client area";
  // Within the two-pixel ring, only pixels inside the bar region are compared with the unskinned
  // twin.
  int compared = 0;
  for (int y = box.top; y < shown.Height() - 2; ++y)
    for (int x = box.left; x < shown.Width() - 2; ++x)
      if (PtInRegion(bars, x, y)) {
        ++compared;
        ASSERT_EQ(shown.At(x, y), plain.At(x, y)) << "bar pixel " << x << "," << y;
      }
  // Requires more than 17 × 40 = 680 compared pixels, so a nearly empty region cannot pass by
  // comparing almost nothing.
  EXPECT_GT(compared, 17 * 40);
  // The test deletes the region it got from ScrollBarRegion once it is done with it.
  DeleteObject(bars);
}

TEST_F(EditSkin, ABorderlessEditLooksAsBefore) {
  SkinnedTestWindow w;
  // Without WS_EX_CLIENTEDGE the edit has no border, so there is nowhere to draw a ring.
  HWND edit = w.AddChild("Edit", RECT{20, 30, 140, 50}, 0, 0, nullptr, "plain");
  RepaintFrame(edit);
  WindowImage before(edit);
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  ASSERT_EQ(skin::FindSkinEdit(w.SkinId(), edit), 1);
  RepaintFrame(edit);
  // Even a hot frame paint, called directly, must leave the borderless edit unchanged.
  skin::PaintEditFrame(edit, true);
  EXPECT_EQ(WindowImage(edit).Differences(before), "");
}

TEST_F(EditSkin, ATransparentEditErasesToTheVeiledBackgroundAndADragInvalidates) {
  SkinnedTestWindow w;
  HWND edit = w.AddChild("Edit", RECT{30, 40, 150, 70}, 0, WS_EX_CLIENTEDGE);
  // Set before the installer runs, so the edit is installed as a transparent control.
  skin::TransparentControls = 1;
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  ASSERT_EQ(skin::FindSkinEdit(w.SkinId(), edit), 1);

  RECT client{};
  GetClientRect(edit, &client);
  // A memory canvas the size of the client area stands in for the edit's own DC, so the erase
  // result can be read back.
  testing_support::MemoryCanvas canvas(client.right, client.bottom);
  // A return of 1 means the edit reports its background as erased.
  EXPECT_EQ(SendMessageA(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0), 1);
  RECT at = skin::ClientOffsetInWindow(edit);
  for (POINT p : {POINT{0, 0}, POINT{client.right - 1, client.bottom - 1}, POINT{40, 9}}) {
    // The test window's frame pixel under that client pixel (the popup has no border).
    COLORREF under = SkinnedTestWindow::ExpectedPixel(30 + at.left + p.x, 40 + at.top + p.y);
    std::uint32_t raw = testing_support::DcPixel(canvas.Dc(), p.x, p.y);
    // DcPixel returns red in bits 16 to 23 and blue in the low byte, so the channels are swapped
    // into COLORREF order here.
    COLORREF got = RGB((raw >> 16) & 0xFF, (raw >> 8) & 0xFF, raw & 0xFF);
    // The expected erase is white at VeilAlpha over whatever the window shows underneath.
    EXPECT_TRUE(NearColour(got, BlendOver(kWhite, skin::VeilAlpha, under), 2))
        << p.x << "," << p.y << " " << Show(got) << " want " << Show(BlendOver(kWhite, skin::VeilAlpha, under));
  }

  // A mouse move with the button held invalidates, whatever TransparentControls says.
  for (int transparent : {1, 0}) {
    skin::TransparentControls = transparent;
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Each move starts from an empty update region, so GetUpdateRect reports only what that move
    // invalidated.
    ValidateRect(edit, nullptr);
    SendMessageA(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 5));
    EXPECT_TRUE(GetUpdateRect(edit, nullptr, FALSE)) << "held, transparent " << transparent;
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(6, 5));
    ValidateRect(edit, nullptr);
    // With the button released, a mouse move must invalidate nothing, whatever TransparentControls
    // is set to.
    SendMessageA(edit, WM_MOUSEMOVE, 0, MAKELPARAM(7, 5));
    EXPECT_FALSE(GetUpdateRect(edit, nullptr, FALSE)) << "released, transparent " << transparent;
  }
}

TEST_F(EditSkin, RunningTheInstallerTwiceAddsNothingAndDestroyDeletesTheBrush) {
  SkinnedTestWindow w;
  HWND edit = w.AddChild("Edit", RECT{20, 30, 140, 56}, 0, WS_EX_CLIENTEDGE);
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  // The subclass procedure and the saved previous procedure are recorded after the first install,
  // so the second run can be shown to replace neither.
  auto proc = GetWindowLongPtrA(edit, GWLP_WNDPROC);
  auto previous = GetPropA(edit, "Hw_hProc");
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  // The window record still holds one edit, so the second run added no duplicate entry.
  EXPECT_EQ(w.Record().Edits.Count(), 1u);
  EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), proc);
  EXPECT_EQ(GetPropA(edit, "Hw_hProc"), previous);
  EXPECT_EQ(GetPropA(edit, "Kj_Ztys"), nullptr);
  // "Hw_lbID" holds the edit's number within the skin, and "Hw_FuID" holds the skin's id.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetPropA(edit, "Hw_lbID")), 1);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetPropA(edit, "Hw_FuID")), w.SkinId());

  // An edit some other skin holds already is left alone.
  HWND held = w.AddChild("Edit", RECT{20, 80, 140, 100});
  // Setting "Hw_hProc" by hand makes the edit look already taken, so the installer passes over it
  // and FindSkinEdit returns 0.
  SetPropA(held, "Hw_hProc", reinterpret_cast<HANDLE>(GetWindowLongPtrA(held, GWLP_WNDPROC)));
  skin::SkinEditsAndCombos(w.SkinId(), w.Window());
  EXPECT_EQ(skin::FindSkinEdit(w.SkinId(), held), 0);

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  SetPropA(edit, "Kj_dxjb", brush);
  SetPropA(edit, "Kj_wtjb", bitmap);
  DestroyWindow(edit);
  // GetObjectType returns 0 for a handle that no longer names a GDI object, so both objects were
  // deleted when the window was destroyed.
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
}

// An edit with no skinned window above it still gets its ring filled, white or veiled over the
// face colour; only the line is left out.
TEST_F(EditSkin, AnEditWithNoSkinnedAncestorGetsItsRingWithoutALine) {
  SkinnedTestWindow w;
  // A plain popup of the Static class that was never skinned, so the edit below has no skinned
  // ancestor.
  HWND loose = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 300, 300, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "text", WS_CHILD | WS_VISIBLE, 20, 20, 120, 26, loose,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_EQ(skin::FindSkinAncestor(edit), 0);
  // The edit is installed directly, because SkinEditsAndCombos only searches a skinned window's
  // children.
  ASSERT_EQ(skin::InstallSkinEdit(w.SkinId(), edit), 1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int transparent : {0, 1}) {
    skin::TransparentControls = transparent;
    // Filling the whole edit bright green first means any pixel the frame paint leaves alone shows
    // up clearly.
    testing_support::FillWindowSolid(edit, RGB(0, 255, 0));
    skin::PaintEditFrame(edit, true);  // hot, and still no line
    // Without the veil the ring is plain white; with it, the ring is white at VeilAlpha over the
    // system's button-face colour.
    const COLORREF ring = transparent ? BlendOver(kWhite, skin::VeilAlpha, face) : kWhite;
    WindowImage shown(edit);
    // Pixel (1,1) is included: even while hot, the edit gets no inner line.
    for (POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{60, shown.Height() - 1}, POINT{shown.Width() - 2, 12}})
      EXPECT_TRUE(NearColour(shown.At(p.x, p.y), ring, 2))
          << "transparent " << transparent << " at " << p.x << "," << p.y << " " << Show(shown.At(p.x, p.y));
    RECT c = skin::ClientOffsetInWindow(edit);
    EXPECT_EQ(shown.At(c.left + 5, c.top + 5), RGB(0, 255, 0)) << "the client area is left to the edit";
  }
  // Destroying the popup destroys its child edit with it.
  DestroyWindow(loose);
}

}  // namespace
