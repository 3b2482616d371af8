// The list-like skin on the skinned test window: the border ring in its states, what it leaves
// to the control and the system, the transparent paints of list views and tree views, and the
// capture a key release may end.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "skin/memory_dc_registry.h"
#include "skin/skin_headers.h"
#include "skin/skin_lists.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"
#include "tests/skin/control_skin_test.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::BlendOver;
using testing_support::NearColour;
using testing_support::WindowImage;

// The plain background a skinned list keeps inside its ring, and the veil colour blended over the
// frame image wherever a transparent control shows the window behind it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The colour the skin sets as a transparent tree view's background; the tree view test requires
// that not one pixel of it reaches the screen.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Prints red, green, blue in that order, so RGB(255, 0, 128) reads "FF0080"; printing the COLORREF
// value itself would put blue first, since red sits in its low byte.
std::string Show(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Invalidates, erases and paints the frames and clients of the window and every child at once,
// then pumps so that paints arriving as messages land before any pixel is read.
void RepaintAll(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testing_support::Pump(20);
}

class ListSkin : public skin_tests::ControlSkinTest {};

TEST_F(ListSkin, RingShowsRestFocusAndHotLines) {
  SkinnedTestWindow w;
  HWND list = w.AddChild("ListBox", RECT{20, 20, 160, 100}, LBS_NOTIFY, WS_EX_CLIENTEDGE);
  HWND other = w.AddChild("ListBox", RECT{20, 120, 160, 180}, LBS_NOTIFY, WS_EX_CLIENTEDGE);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  skin::SkinListControls(w.SkinId(), w.Window());
  // The list box under test must hold list index 1, because the button state planted at the end of
  // this test pretends to share that index.
  ASSERT_EQ(skin::FindControlRecord(list, &skin::SkinWindowRecord::Lists).Index, 1);
  RepaintAll(w.Window());

  // The ring at rest is black at alpha 90 over white; focus or hot turns it to the theme colour at
  // alpha 200 over white.
  const COLORREF rest = BlendOver(0, 90, kWhite), theme = BlendOver(skin::ThemeColour, 200, kWhite);
  // Reads the outer ring at the top-left corner and on the bottom edge, then the inner line one
  // pixel in; the inner line stays white unless the list is hot, when it takes the theme colour
  // too.
  auto check = [&](const char* state, COLORREF corner, COLORREF inner) {
    WindowImage shown(list);
    EXPECT_TRUE(NearColour(shown.At(0, 0), corner, 2)) << state << " corner " << Show(shown.At(0, 0));
    EXPECT_TRUE(NearColour(shown.At(70, shown.Height() - 1), corner, 2)) << state << " bottom";
    EXPECT_TRUE(NearColour(shown.At(1, 1), inner, 2)) << state << " inner " << Show(shown.At(1, 1));
  };
  check("rest", rest, kWhite);
  SetFocus(list);
  testing_support::Pump(20);
  check("focused", theme, kWhite);
  // Only the hot state fills the inner line, so focus alone, at step 66, leaves it white.
  testing_support::MovePointerToWindowPoint(list, 70, 40);
  check("focused and hot", theme, theme);
  testing_support::MovePointerAway();
  check("focused after the pointer left", theme, kWhite);
  // Moving the focus to the other list box must drop the focused ring of this one back to its
  // resting colour.
  SetFocus(other);
  testing_support::Pump(20);
  check("after losing the focus", rest, kWhite);
  testing_support::MovePointerToWindowPoint(list, 70, 40);
  check("hot", theme, theme);

  // While it stays hot further moves paint nothing, until a control of another kind with the
  // same index has been painted hot in between.
  testing_support::FillWindowSolid(list, RGB(0, 255, 0));
  testing_support::MovePointerToWindowPoint(list, 72, 42);
  // The green fill survives because a move over a list that is already hot repaints nothing.
  EXPECT_EQ(WindowImage(list).At(1, 1), RGB(0, 255, 0)) << "a second move over the hot control repainted it";
  w.Record().HotKind = skin::HotButton;  // what a button with list index 1 leaves behind
  testing_support::MovePointerToWindowPoint(list, 74, 44);
  check("hot again after a button", theme, theme);
}

TEST_F(ListSkin, TransparentRingShowsTheVeiledBackground) {
  SkinnedTestWindow w;
  HWND list = w.AddChild("ListBox", RECT{20, 20, 160, 100}, LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE);
  // The switch has to be on before the installer runs; the transparent ring here depends on it.
  skin::TransparentControls = 1;
  skin::SkinListControls(w.SkinId(), w.Window());
  RepaintAll(w.Window());
  WindowImage shown(list);
  for (POINT p : {POINT{1, 1}, POINT{70, 1}, POINT{1, 50}, POINT{138, 78}}) {
    // The list sits at (20, 20) in the test window, so list point (70, 1) lies over frame pixel
    // (90, 21), covered by white at VeilAlpha; the four points take the ring's corner, top edge,
    // left edge and a pixel near the bottom right.
    COLORREF veiled = BlendOver(kWhite, skin::VeilAlpha, SkinnedTestWindow::ExpectedPixel(20 + p.x, 20 + p.y));
    EXPECT_TRUE(NearColour(shown.At(p.x, p.y), veiled, 2)) << p.x << "," << p.y << " " << Show(shown.At(p.x, p.y));
  }
}

TEST_F(ListSkin, BorderlessControlAndDropListChangeNoPixel) {
  SkinnedTestWindow w;
  HWND plain = w.AddChild("ListBox", RECT{20, 20, 120, 90});
  // Under Wine only a simple combo box keeps its list as a "ComboLBox" child; a drop-down
  // list's list is a window of its own and adds nothing.
  HWND dropDown = w.AddChild("ComboBox", RECT{20, 100, 120, 200}, CBS_DROPDOWNLIST);
  HWND combo = w.AddChild("ComboBox", RECT{130, 20, 230, 150}, CBS_SIMPLE);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
  skin::SkinListControls(w.SkinId(), w.Window());
  RepaintAll(w.Window());
  auto ref = skin::FindControlRecord(plain, &skin::SkinWindowRecord::Lists);
  ASSERT_TRUE(ref);
  WindowImage before(plain);
  // A list with neither border style gets no ring even when painted hot and focused.
  skin::PaintListFrame(w.SkinId(), ref.Index, true, true);
  EXPECT_EQ(before.Differences(WindowImage(plain)), "") << "a borderless list box";

  EXPECT_EQ(FindWindowExA(dropDown, nullptr, "ComboLBox", nullptr), nullptr);
  HWND drop = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
  ASSERT_NE(drop, nullptr) << "a simple combo box has its list as a child";
  // The drop-down list's list is not recorded; the count holds only the borderless list box and
  // the simple combo box's list.
  EXPECT_EQ(w.Record().Lists.Count(), 2u) << "the plain list box and the simple combo box's list, nothing more";
  auto dropRef = skin::FindControlRecord(drop, &skin::SkinWindowRecord::Lists);
  ASSERT_TRUE(dropRef) << "the list of a combo box is skinned";
  ASSERT_TRUE(skin::HasBorderStyle(drop)) << "its border would show a frame on any other list";
  WindowImage open(drop);
  // Every pairing of hot and focused is tried, because any of them would draw a ring on another
  // bordered list.
  for (bool hot : {false, true})
    for (bool focused : {false, true}) {
      skin::PaintListFrame(w.SkinId(), dropRef.Index, hot, focused);
      EXPECT_EQ(open.Differences(WindowImage(drop)), "") << "hot " << hot << " focused " << focused;
    }
}

TEST_F(ListSkin, ClientRectCentresClientAndScrollBars) {
  SkinnedTestWindow w;
  struct Row {
    const char* name;
    const char* className;
    DWORD style;
    RECT expected;
  };
  // A list box shows a horizontal bar only for a wide item; an edit shows both bars always.
  const Row rows[] = {
      {"no scroll bars", "ListBox", 0, RECT{2, 2, 198, 98}},
      {"vertical bar", "ListBox", WS_VSCROLL | LBS_DISABLENOSCROLL, RECT{2, 2, 198, 98}},
      {"both bars", "Edit", ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, RECT{2, 2, 198, 98}},
  };
  for (const Row& row : rows) {
    // Each row's control is 200 by 100 with a client edge, so the rectangle expected inside the
    // 2-pixel edge is (2, 2, 198, 98).
    HWND list = w.AddChild(row.className, RECT{10, 10, 210, 110}, row.style, WS_EX_CLIENTEDGE);
    RECT client{};
    GetClientRect(list, &client);
    if (row.style & WS_VSCROLL) {
      // GetClientRect loses the bar's width, while ListClientRect must return the same rectangle
      // with or without bars, so it takes the whole area inside the edge.
      EXPECT_LT(client.right, 196) << row.name << ": the bar takes its width";
    }
    RECT got = skin::ListClientRect(list);
    EXPECT_TRUE(EqualRect(&got, &row.expected))
        << row.name << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    // Destroyed so that the next row's control takes the same place alone.
    DestroyWindow(list);
  }
  HWND bordered = w.AddChild("ListBox", RECT{10, 10, 110, 60}, WS_BORDER);
  HWND bare = w.AddChild("ListBox", RECT{10, 70, 110, 120});
  EXPECT_TRUE(skin::HasBorderStyle(bordered));
  EXPECT_FALSE(skin::HasBorderStyle(bare));
}

TEST_F(ListSkin, InstallerChoosesItsControls) {
  SkinnedTestWindow w;
  HWND sorted = w.AddChild(WC_LISTVIEWA, RECT{10, 10, 110, 60}, LVS_REPORT | LVS_SORTASCENDING, WS_EX_CLIENTEDGE);
  HWND view = w.AddChild(WC_LISTVIEWA, RECT{10, 70, 110, 120}, LVS_REPORT, WS_EX_CLIENTEDGE);
  HWND owned = w.AddChild("ListBox", RECT{120, 10, 220, 60}, LBS_OWNERDRAWFIXED, WS_EX_CLIENTEDGE);
  HWND taken = w.AddChild("ListBox", RECT{120, 70, 220, 120}, 0, WS_EX_CLIENTEDGE);
  // The previous-procedure property, set before the installer runs, marks the window as already
  // subclassed, and the installer must pass it by.
  SetPropA(taken, skin::PropPreviousProc, reinterpret_cast<HANDLE>(DefWindowProcA));
  skin::SkinListControls(w.SkinId(), w.Window());
  // A sorted list view is refused even though an unsorted one of the same style is taken.
  EXPECT_FALSE(skin::FindControlRecord(sorted, &skin::SkinWindowRecord::Lists)) << "a sorted list view";
  EXPECT_TRUE(skin::FindControlRecord(view, &skin::SkinWindowRecord::Lists));
  EXPECT_TRUE(skin::FindControlRecord(owned, &skin::SkinWindowRecord::Lists));
  EXPECT_FALSE(skin::FindControlRecord(taken, &skin::SkinWindowRecord::Lists)) << "a window another skin holds";
  EXPECT_TRUE(skin::IsOwnerDrawnListBox(owned));
  EXPECT_FALSE(skin::IsOwnerDrawnListBox(taken));
  EXPECT_FALSE(skin::IsOwnerDrawnListBox(view));
}

TEST_F(ListSkin, OwnerDrawnListBoxKeepsTheSystemErase) {
  SkinnedTestWindow w;
  HWND owned = w.AddChild("ListBox", RECT{10, 10, 110, 60}, LBS_OWNERDRAWFIXED, WS_EX_CLIENTEDGE);
  HWND plain = w.AddChild("ListBox", RECT{120, 10, 220, 60}, 0, WS_EX_CLIENTEDGE);
  skin::TransparentControls = 1;
  skin::SkinListControls(w.SkinId(), w.Window());
  // Each list erases into this off-screen canvas rather than its own window, so the test reads
  // only what the erase itself paints.
  testing_support::MemoryCanvas canvas(120, 60);
  for (HWND list : {owned, plain}) {
    RECT all{0, 0, 120, 60};
    // An odd marker colour that neither the system erase nor the skin would paint, so an unchanged
    // pixel means the erase painted nothing.
    HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(canvas.Dc(), &all, marker);
    DeleteObject(marker);
    SendMessageA(list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    bool erased = GetPixel(canvas.Dc(), 30, 20) != RGB(1, 2, 3);
    // With transparency on, a plain list box's erase leaves the canvas untouched, while an
    // owner-drawn one keeps the system erase and paints over the marker.
    EXPECT_EQ(erased, list == owned) << (list == owned ? "owner-drawn" : "plain");
  }
}

TEST_F(ListSkin, KeyReleaseEndsOnlyAnArrowKeysCapture) {
  SkinnedTestWindow w;
  HWND view = w.AddChild(WC_LISTVIEWA, RECT{10, 10, 150, 100}, LVS_REPORT, WS_EX_CLIENTEDGE);
  skin::SkinListControls(w.SkinId(), w.Window());
  SetCapture(view);
  // Releasing Shift must not end the capture.
  SendMessageA(view, WM_KEYUP, VK_SHIFT, 0);
  EXPECT_EQ(GetCapture(), view) << "a key release ended the list view's drag";
  SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
  // An arrow key pressed and then released ends it.
  SendMessageA(view, WM_KEYUP, VK_DOWN, 0);
  EXPECT_NE(GetCapture(), view);
  // Releases any capture still held, so that a failed check leaves none behind.
  ReleaseCapture();
}

void AddColumnsAndRows(HWND view) {
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // One column 70 pixels wide, holding a row of broad letters, gives the text check a fixed strip
  // that is sure to contain ink.
  column.cx = 70;
  column.pszText = const_cast<char*>("name");
  SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>("WWWWWW");
  SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

TEST_F(ListSkin, TransparentListViewShowsItsItemsOverTheVeil) {
  SkinnedTestWindow w;
  HWND view = w.AddChild(WC_LISTVIEWA, RECT{20, 20, 200, 160}, LVS_REPORT, WS_EX_CLIENTEDGE);
  AddColumnsAndRows(view);
  skin::TransparentControls = 1;
  skin::SkinListControls(w.SkinId(), w.Window());
  // The headers are skinned too, so the header can paint over the list's transparent background
  // afterwards.
  skin::SkinHeaders(w.SkinId(), w.Window());
  RepaintAll(w.Window());
  testing_support::Pump(50);

  RECT client = skin::ListClientRect(view);
  WindowImage shown(view);
  // Well below the only row: the veiled skin background.
  int x = client.left + 120, y = client.bottom - 10;
  COLORREF veiled = BlendOver(kWhite, skin::VeilAlpha, SkinnedTestWindow::ExpectedPixel(20 + x, 20 + y));
  EXPECT_TRUE(NearColour(shown.At(x, y), veiled, 3)) << Show(shown.At(x, y)) << " expected " << Show(veiled);
  // The row's text is there, drawn over the same background.
  HWND header = FindWindowExA(view, nullptr, "SysHeader32", nullptr);
  ASSERT_NE(header, nullptr);
  RECT headerRect{};
  GetClientRect(header, &headerRect);
  int dark = 0;
  // Scans the 20 rows just below the header and the 70 columns of the only column, where the row's
  // text must fall.
  for (int yy = client.top + headerRect.bottom; yy < client.top + headerRect.bottom + 20; ++yy)
    for (int xx = client.left; xx < client.left + 70; ++xx)
      if (GetRValue(shown.At(xx, yy)) < 100 && GetGValue(shown.At(xx, yy)) < 100) ++dark;
  EXPECT_GT(dark, 5) << "the row's text";
  // The header painted over the list's background afterwards: its cells are no veiled background.
  COLORREF headerPixel = shown.At(client.left + 120, client.top + headerRect.bottom / 2);
  COLORREF under = BlendOver(kWhite, skin::VeilAlpha,
                             SkinnedTestWindow::ExpectedPixel(20 + client.left + 120, 20 + client.top + headerRect.bottom / 2));
  EXPECT_FALSE(NearColour(headerPixel, under, 3)) << "header " << Show(headerPixel);
}

TEST_F(ListSkin, TransparentTreeViewShowsNoColourKey) {
  SkinnedTestWindow w;
  HWND tree = w.AddChild(WC_TREEVIEWA, RECT{20, 20, 200, 160}, TVS_HASLINES, WS_EX_CLIENTEDGE);
  TVINSERTSTRUCTA insert{};
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>("root item");
  SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  skin::TransparentControls = 1;
  skin::SkinListControls(w.SkinId(), w.Window());
  // Transparent skinning gives the tree view magenta as its background, so any magenta that
  // reaches the screen would show a colour key that was never made transparent.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0)), kMagenta);
  RepaintAll(w.Window());

  auto magentaPixels = [&] {
    WindowImage shown(tree);
    int count = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) count += shown.At(x, y) == kMagenta;
    return count;
  };
  EXPECT_EQ(magentaPixels(), 0) << "transparent";
  RECT client = skin::ListClientRect(tree);
  // A point near the bottom of the client and right of the single item, where only background
  // shows.
  int x = client.left + 150, y = client.bottom - 10;
  COLORREF veiled = BlendOver(kWhite, skin::VeilAlpha, SkinnedTestWindow::ExpectedPixel(20 + x, 20 + y));
  EXPECT_TRUE(NearColour(WindowImage(tree).At(x, y), veiled, 3)) << Show(WindowImage(tree).At(x, y));

  // Switching the global off after installing must take effect on the next repaint alone, with no
  // second installation.
  skin::TransparentControls = 0;
  RepaintAll(w.Window());
  EXPECT_EQ(magentaPixels(), 0) << "switched off";
  // Once switched off, the tree view paints its own system window colour instead of the veil.
  EXPECT_EQ(WindowImage(tree).At(x, y), GetSysColor(COLOR_WINDOW)) << "its own background again";

  skin::TransparentControls = 1;
  RepaintAll(w.Window());
  // Switching back on must restore the veil with no magenta, so the change works both ways.
  EXPECT_EQ(magentaPixels(), 0) << "switched on again";
  EXPECT_TRUE(NearColour(WindowImage(tree).At(x, y), veiled, 3)) << "veiled again";
}

}  // namespace
