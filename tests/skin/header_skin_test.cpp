// The header skin on the skinned test window: the hot and pressed overlays of button-style
// headers, the stretched last column of a list view, where captions start, and the image list
// a list view shares with its header.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "skin/memory_dc_registry.h"
#include "skin/skin_drawing.h"
#include "skin/skin_headers.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using testing_support::NearColour;
using testing_support::WindowImage;

// Formats a colour as RRGGBB hex for failure messages.
std::string Show(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Inserts an item at the given index through the ANSI message. HDF_STRING is always added, so the
// caption is shown whatever alignment is passed; the alignment defaults to left.
void AddItem(HWND header, int index, const char* caption, int width, int format = HDF_LEFT) {
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.pszText = const_cast<char*>(caption);
  item.cxy = width;
  item.fmt = format | HDF_STRING;
  SendMessageA(header, HDM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Invalidates, erases and paints the window and all its children at once, then pumps for 20 ms so
// that queued messages are handled before any pixel is read.
void Repaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testing_support::Pump(20);
}

class HeaderSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    // This registers the list view and header classes. The skin tables are then cleared, so
    // records left by an earlier test cannot answer lookups, and the pointer is moved away, so no
    // item starts hot.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    skin::SkinWindowTable.Clear();
    skin::MemoryDcRegistry.Clear();
    testing_support::MovePointerAway();
  }
  void TearDown() override {
    // Every paint must unregister the memory DC it made; a nonzero count fails the test.
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u) << "a paint left its memory DC registered";
    skin::SkinWindowTable.Clear();
  }
  // A free header of three 80-pixel items "a", "b", "c" at (10, 10) on the window.
  HWND MakeHeader(SkinnedTestWindow& w, DWORD style) {
    // The header is 240 by 24, so the three 80-pixel items fill it exactly. SkinHeaders runs only
    // after the items exist.
    HWND header = w.AddChild(WC_HEADERA, RECT{10, 10, 250, 34}, style);
    AddItem(header, 0, "a", 80);
    AddItem(header, 1, "b", 80);
    AddItem(header, 2, "c", 80);
    skin::SkinHeaders(w.SkinId(), w.Window());
    Repaint(header);
    return header;
  }
};

// Items look alike except for their captions at the left, so a pixel right in one item compared
// with the same pixel of another tells whether an overlay is drawn.
COLORREF ItemPixel(HWND header, int item) { return WindowImage(header).At(item * 80 + 60, 20); }

TEST_F(HeaderSkin, ButtonHeaderShowsHotAndPressedOverlays) {
  SkinnedTestWindow w({.Width = 260, .Height = 120});
  HWND header = MakeHeader(w, HDS_BUTTONS);
  // Item 2 is never under the pointer in this test, so it serves as the reference for an item with
  // no overlay.
  COLORREF plain = ItemPixel(header, 2);
  EXPECT_EQ(ItemPixel(header, 0), plain) << "no item is hot yet";

  testing_support::MovePointerTo(header, 40, 12);
  COLORREF hot = ItemPixel(header, 0);
  EXPECT_NE(hot, plain) << "hot overlay " << Show(hot);
  EXPECT_EQ(ItemPixel(header, 2), plain);

  // The first divider is at x 80; x 77 lies three pixels before it.
  testing_support::MovePointerTo(header, 77, 12);  // within 5 pixels of the first divider
  EXPECT_EQ(ItemPixel(header, 0), plain) << "the overlay stays on a divider's dead zone";

  testing_support::MovePointerTo(header, 120, 12);
  EXPECT_EQ(ItemPixel(header, 1), hot);
  // The button goes down while the pointer is over item 1. The header is repainted before its
  // pixel is read.
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN, 50);
  Repaint(header);
  COLORREF pressed = ItemPixel(header, 1);
  EXPECT_NE(pressed, hot) << "pressed overlay";
  EXPECT_NE(pressed, plain);
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 50);
  Repaint(header);
  EXPECT_EQ(ItemPixel(header, 1), hot) << "released";
}

TEST_F(HeaderSkin, PlainHeaderHasNoOverlay) {
  SkinnedTestWindow w({.Width = 260, .Height = 120});
  HWND header = MakeHeader(w, 0);
  COLORREF plain = ItemPixel(header, 2);
  testing_support::MovePointerTo(header, 40, 12);
  EXPECT_EQ(ItemPixel(header, 0), plain) << "hot";
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN, 50);
  Repaint(header);
  EXPECT_EQ(ItemPixel(header, 0), plain) << "pressed";
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP, 50);
  auto ref = skin::FindControlRecord(header, &skin::SkinWindowRecord::Headers);
  ASSERT_TRUE(ref);
  // The hit test counts items from 1 and returns 0 for no item. x 40 is in the first item and x 85
  // in the second. x 84 is four pixels past the divider at 80, so it falls in the dead zone. x 300
  // past the end and x -20 before the start both hit nothing.
  EXPECT_EQ(skin::HitTestHeaderItem(ref.SkinId, ref.Index, MAKELPARAM(40, 5)), 1);
  EXPECT_EQ(skin::HitTestHeaderItem(ref.SkinId, ref.Index, MAKELPARAM(84, 5)), 0);
  EXPECT_EQ(skin::HitTestHeaderItem(ref.SkinId, ref.Index, MAKELPARAM(85, 5)), 2);
  EXPECT_EQ(skin::HitTestHeaderItem(ref.SkinId, ref.Index, MAKELPARAM(300, 5)), 0);
  EXPECT_EQ(skin::HitTestHeaderItem(ref.SkinId, ref.Index, MAKELPARAM(-20, 5)), 0);
}

TEST_F(HeaderSkin, LastColumnOfAWiderListViewIsStretched) {
  SkinnedTestWindow w({.Width = 250, .Height = 150});
  // Two 70-pixel columns end at x 140 inside a list view 230 pixels wide, which leaves space to
  // the right of the last column.
  HWND view = w.AddChild(WC_LISTVIEWA, RECT{10, 10, 240, 140}, LVS_REPORT);
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 70;
    column.pszText = const_cast<char*>("");
    SendMessageA(view, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  skin::SkinHeaders(w.SkinId(), w.Window());
  // The report view makes its own header child, which is found here by class name.
  HWND header = FindWindowExA(view, nullptr, WC_HEADERA, nullptr);
  ASSERT_TRUE(skin::FindControlRecord(header, &skin::SkinWindowRecord::Headers));
  Repaint(w.Window());
  WindowImage shown(header);
  RECT client{};
  GetClientRect(view, &client);
  // Row 2 lies within the header, so every pixel checked below is a header pixel.
  int y = 2;
  COLORREF cell = shown.At(120, y);
  EXPECT_EQ(shown.At(190, y), cell) << "right of the last column";
  EXPECT_EQ(shown.At(client.right - 1, y), cell) << "at the list view's right edge";
  // x 139 and x 69 are the last pixels of the second and first columns, where separators are
  // expected.
  EXPECT_NE(shown.At(139, y), cell) << "the separator at the column's own edge " << Show(shown.At(139, y));
  EXPECT_NE(shown.At(69, y), cell) << "the first separator";
}

TEST_F(HeaderSkin, CaptionStartsByAlignment) {
  SkinnedTestWindow w({.Width = 250, .Height = 120});
  HWND header = w.AddChild(WC_HEADERA, RECT{0, 10, 250, 34});
  struct Row {
    const char* name;
    const char* caption;
    int width;
    int format;
  };
  const Row rows[] = {
      {"right, fits", "abc", 60, HDF_RIGHT},
      {"right, too long", "abcdefghijklmn", 40, HDF_RIGHT},
      {"centre", "abc", 70, HDF_CENTER},
      {"left", "abc", 60, HDF_LEFT},
  };
  // Items are placed left to right, so item i starts at the sum of the earlier widths, which left
  // accumulates in the loop below.
  for (int i = 0; i < 4; ++i) AddItem(header, i, rows[i].caption, rows[i].width, rows[i].format);
  skin::SkinHeaders(w.SkinId(), w.Window());
  Repaint(header);
  auto ref = skin::FindControlRecord(header, &skin::SkinWindowRecord::Headers);
  ASSERT_TRUE(ref);
  // MeasureTextWidth below needs the record's font, so a zero size fails here.
  ASSERT_GT(ref.Record->FontSize, 0) << "the header's font";
  int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
  WindowImage shown(header);
  int left = 0;
  for (const Row& row : rows) {
    int tw = skin::MeasureTextWidth(row.caption, ref.Record->FontFace, ref.Record->FontSize, ref.Record->FontStyle);
    int x0 = margin;
    // Right alignment puts the text flush at the item's right edge, and centring splits the space
    // left after the margin. For example, if margin were 6 and tw 20, the centre row (width 70)
    // would give x0 = (70 - 6 - 20) / 2 = 22. When margin + tw reaches the width, as for the
    // too-long row, x0 stays at the margin.
    if (margin + tw < row.width && row.format == HDF_RIGHT) x0 = row.width - tw;
    if (margin + tw < row.width && row.format == HDF_CENTER) x0 = (row.width - margin - tw) / 2;
    int first = -1, last = -1;
    // Dark means all three channels are below 90. The scan stops one column short of each item's
    // right edge.
    for (int x = 0; x < row.width - 1; ++x)
      for (int y = 0; y < shown.Height(); ++y) {
        COLORREF c = shown.At(left + x, y);
        if (GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90) {
          if (first < 0) first = x;
          last = x;
        }
      }
    EXPECT_GE(first, x0) << row.name << ": text from " << first << ", block at " << x0;
    // The text may start up to 5 pixels after the expected x0.
    EXPECT_LE(first, x0 + 5) << row.name << ": text from " << first << ", block at " << x0;
    if (std::string(row.name) == "right, too long") {
      // The last dark pixel of the clipped caption must not pass width - margin.
      EXPECT_LE(last, row.width - margin) << "cut to the layout box";
    }
    left += row.width;
  }
}

TEST_F(HeaderSkin, IconOfOneItemMovesOnlyItsOwnCaption) {
  SkinnedTestWindow w({.Width = 250, .Height = 120});
  HWND header = w.AddChild(WC_HEADERA, RECT{0, 10, 250, 40});
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  ImageList_AddIcon(images, LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
  SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  AddItem(header, 0, "abc", 100, HDF_LEFT | HDF_IMAGE);
  AddItem(header, 1, "abc", 100, HDF_LEFT);
  skin::SkinHeaders(w.SkinId(), w.Window());
  Repaint(header);
  int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
  WindowImage shown(header);
  // Returns the column within the item of the first dark pixel, scanning 99 columns from left, or
  // -1 when there is none.
  auto firstDark = [&](int left) {
    for (int x = 0; x < 99; ++x)
      for (int y = 0; y < shown.Height(); ++y) {
        COLORREF c = shown.At(left + x, y);
        if (GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90) return x;
      }
    return -1;
  };
  int withIcon = firstDark(0), without = firstDark(100);
  EXPECT_GE(without, margin);
  EXPECT_LE(without, margin + 5) << "the item without an icon starts at the margin";
  EXPECT_GE(withIcon, margin + 16) << "the caption follows the 16-pixel icon";
  EXPECT_LE(withIcon, margin + 16 + 5);
  int iconPixels = 0;  // the icon, centred vertically from the margin on, over the plain cell
  // The header is 30 pixels tall, so a centred 16-pixel icon spans rows (30 - 16) / 2 = 7 through
  // 22. Each of its pixels is compared with column 90 of the same row, the plain cell to the right
  // of the caption.
  for (int y = 7; y < 23; ++y)
    for (int x = margin; x < margin + 16; ++x) iconPixels += shown.At(x, y) != shown.At(90, y);
  EXPECT_GT(iconPixels, 30);
  DestroyWindow(header);
  // Destroying the header leaves the image list it was given intact.
  EXPECT_EQ(ImageList_GetImageCount(images), 1) << "the owner's image list survives its header";
  ImageList_Destroy(images);
}

TEST_F(HeaderSkin, SharedImageListOutlivesListViewAndHeader) {
  SkinnedTestWindow w;
  // LVS_SHAREIMAGELISTS tells the list view not to destroy its image lists when it is destroyed.
  HWND view = w.AddChild(WC_LISTVIEWA, RECT{10, 10, 200, 120}, LVS_REPORT | LVS_SHAREIMAGELISTS);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  ImageList_AddIcon(images, icon);
  SendMessageA(view, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 80;
  column.pszText = const_cast<char*>("name");
  SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  skin::SkinHeaders(w.SkinId(), w.Window());
  HWND header = FindWindowExA(view, nullptr, WC_HEADERA, nullptr);
  auto ref = skin::FindControlRecord(header, &skin::SkinWindowRecord::Headers);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref.Record->ImageList, images) << "the header reports the list view's own list";
  Repaint(w.Window());
  DestroyWindow(view);
  testing_support::Pump(20);
  // ImageList_Destroy returns TRUE only for a list that is still valid, so a list already freed
  // with the view or header would fail this check.
  EXPECT_EQ(ImageList_GetImageCount(images), 1) << "the list view's image list was destroyed with its header";
  EXPECT_TRUE(ImageList_Destroy(images));
}

}  // namespace
