// The list in icon mode on a child of the skinned test window, whose frame image names every
// pixel's place: cells painted at their laid-out rectangles, picture sizing (icon files too),
// the hot and selected looks with the real pointer, a single cell's redraw at the edges, and
// single-cell redraws of overlapping neighbours showing what a full paint shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"
#include "tests/skin/list_host.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/skin/test_pictures.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin_tests::SkinnedTestWindow;
using skin_tests::SolidIcon;
using skin_tests::SolidPng;
using testing_support::BlendOver;
using testing_support::MovePointerTo;
using testing_support::NearColour;
using testing_support::PixelOf;
using testing_support::SendMouseButton;
using testing_support::Pump;

constexpr int kListX = 20, kListY = 20;
constexpr COLORREF kTitleRed = RGB(255, 0, 0);
constexpr COLORREF kSelectedBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

std::string Hex(COLORREF c) { return testing_support::ColourHex(c); }

// Distinct, far from the frame image's colours (whose blue is always 0x40).
COLORREF PictureColour(int i) { return RGB(20 * i, 250 - 15 * i, 200); }

struct Cell {
  int left, top;
};

class IconList : public ::testing::Test {
 protected:
  void TearDown() override { MovePointerTo(GetDesktopWindow(), 1, 1); }

  // A `width` x `height` list window at (20, 20) of a skinned window, attached in icon mode.
  void Make(int width = 400, int height = 300, int border = 1) {
    list.reset();
    window.reset();
    window = std::make_unique<SkinnedTestWindow>(skin_tests::SkinnedTestWindowOptions{width + 60, height + 60});
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmIconListHost";
    RegisterClassA(&wc);
    host = window->AddChild("QmIconListHost", {kListX, kListY, kListX + width, kListY + height});
    list = std::make_unique<skin::SkinListView>();
    list->AttachIconMode(host, std::nullopt, border, std::nullopt, std::nullopt, kTitleRed);
    list->SetSelectedTextColour(kSelectedBlue);
  }
  void Add(const qm::ByteBuffer& picture, const char* title) {
    list->InsertItem(std::nullopt, picture.empty() ? std::nullopt : std::optional(picture), qm::Text(title));
  }
  void Show() {
    list->Refresh();
    UpdateWindow(host);
    Pump(20);
  }
  Cell CellOf(int i) const {
    const auto& r = list->Items[static_cast<size_t>(i - 1)].Rect;
    return {static_cast<int>(r.X), static_cast<int>(r.Y)};
  }
  // The frame image under a list point.
  static COLORREF Ground(int x, int y) { return SkinnedTestWindow::ExpectedPixel(kListX + x, kListY + y); }
  // Pixels of a list box that differ clearly from the ground; their mean position.
  struct Ink {
    int count = 0;
    double meanX = 0, meanY = 0;
  };
  Ink InkIn(int x0, int y0, int w, int h, COLORREF colour, int tolerance = 60) const {
    Ink ink;
    auto pixels = testing_support::PixelsOf(host, {x0, y0, x0 + w, y0 + h});
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (NearColour(pixels[static_cast<size_t>(y * w + x)], colour, tolerance)) {
          ++ink.count;
          ink.meanX += x0 + x;
          ink.meanY += y0 + y;
        }
    if (ink.count) {
      ink.meanX /= ink.count;
      ink.meanY /= ink.count;
    }
    return ink;
  }

  std::unique_ptr<SkinnedTestWindow> window;
  HWND host = nullptr;
  std::unique_ptr<skin::SkinListView> list;
};

TEST_F(IconList, CellsArePaintedAtTheirLaidOutRectangles) {
  Make();
  for (int i = 1; i <= 12; ++i) Add(SolidPng(32, 32, PictureColour(i)), "标题");
  Show();
  ASSERT_EQ(list->IconColumns, 5);
  ASSERT_EQ(list->VScrollShown, 0);
  // Item 7 opens the second row: the cells overlap by 1.25 pixels.
  EXPECT_FLOAT_EQ(list->Items[6].Rect.X, 82.75f);
  EXPECT_FLOAT_EQ(list->Items[6].Rect.Y, 79.0f);
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const Cell c = CellOf(i);
    // The 32 x 32 picture at (21, 8) of its cell.
    EXPECT_TRUE(NearColour(PixelOf(host, c.left + 21 + 16, c.top + 8 + 16), PictureColour(i), 2));
    // Beside the picture and above the title the cell shows the ground untouched.
    EXPECT_EQ(PixelOf(host, c.left + 6, c.top + 20), Ground(c.left + 6, c.top + 20));
    // The title is centred under the picture, in the list's text colour.
    const Ink ink = InkIn(c.left, c.top + 41, 74, 30, kTitleRed);
    EXPECT_GT(ink.count, 5);
    EXPECT_NEAR(ink.meanX, c.left + 37, 5);
    EXPECT_NEAR(ink.meanY, c.top + 41 + 15, 5);
  }
  // The border: black at 50 outside, white at 80 inside it.
  EXPECT_TRUE(NearColour(PixelOf(host, 0, 150), BlendOver(RGB(0, 0, 0), 50, Ground(0, 150)), 2));
  EXPECT_TRUE(NearColour(PixelOf(host, 1, 150), BlendOver(RGB(255, 255, 255), 80, Ground(1, 150)), 2));
  EXPECT_TRUE(NearColour(PixelOf(host, 399, 150), BlendOver(RGB(0, 0, 0), 50, Ground(399, 150)), 2));
  // Past the last cell of the third row nothing is drawn.
  EXPECT_EQ(PixelOf(host, 200, 260), Ground(200, 260));

  // An item added later is drawn in its own cell at once, without a full paint; full paints
  // replace the memory picture rather than adding one.
  const size_t memoryDcs = skin::MemoryDcRegistry.Count();
  Add(SolidPng(32, 32, PictureColour(13)), "标题");
  ASSERT_EQ(list->SizeDirty, 0);
  const Cell c = CellOf(13);
  EXPECT_TRUE(NearColour(PixelOf(host, c.left + 37, c.top + 24), PictureColour(13), 2));
  EXPECT_GT(InkIn(c.left, c.top + 41, 74, 30, kTitleRed).count, 5);
  for (int i = 0; i < 3; ++i) Show();
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), memoryDcs);
}

TEST_F(IconList, PicturesAreSizedToTheCell) {
  struct Row {
    const char* name;
    bool icon;
    int width, height;
    const char* title;
    int x, y, drawnWidth, drawnHeight;  // in the cell
  };
  const Row rows[] = {
      {"wide 100x20 drawn square at its height", false, 100, 20, "名", 27, 14, 20, 20},
      {"large 100x100 lowered to the maximum", false, 100, 100, "名", 14, 1, 46, 46},
      {"32x32 above a title", false, 32, 32, "名", 21, 8, 32, 32},
      {"32x32 without a title is centred", false, 32, 32, "", 21, 21, 32, 32},
      {"tall 20x100 keeps its width", false, 20, 100, "名", 27, 1, 20, 46},
      {"icon file 32x32", true, 32, 32, "名", 21, 8, 32, 32},
      {"icon file 64x64 lowered", true, 64, 64, "名", 14, 1, 46, 46},
  };
  Make();
  const COLORREF colour = RGB(30, 200, 230);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    list->ClearItems();
    Add(row.icon ? SolidIcon(row.width, row.height, colour) : SolidPng(row.width, row.height, colour), row.title);
    Show();
    const Cell c = CellOf(1);
    const int x0 = c.left + row.x, y0 = c.top + row.y;
    const int x1 = x0 + row.drawnWidth - 1, y1 = y0 + row.drawnHeight - 1;
    const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    for (POINT p : {POINT{x0 + 1, y0 + 1}, POINT{x1 - 1, y1 - 1}, POINT{mx, my}})
      EXPECT_TRUE(NearColour(PixelOf(host, p.x, p.y), colour, 4)) << "inside at " << p.x << "," << p.y;
    for (POINT p : {POINT{x0 - 2, my}, POINT{x1 + 2, my}, POINT{mx, y0 - 2}, POINT{mx, y1 + 2}})
      EXPECT_EQ(PixelOf(host, p.x, p.y), Ground(p.x, p.y)) << "outside at " << p.x << "," << p.y;
  }
}

TEST_F(IconList, HotAndSelectedLooksFollowThePointerAndTheSelection) {
  Make();
  Add(SolidPng(32, 32, PictureColour(1)), "A");
  Add(SolidPng(32, 32, PictureColour(2)), "B");
  Add({}, "");  // neither picture nor title
  Show();
  // A probe beside the picture and above the title; the gradient runs down the 74-pixel cell.
  auto probe = [&](int i) {
    const Cell c = CellOf(i);
    return POINT{c.left + 6, c.top + 20};
  };
  auto look = [&](int i, int alpha) {
    const POINT p = probe(i);
    const COLORREF ground = Ground(p.x, p.y);
    if (alpha < 0) return ground;
    const Cell c = CellOf(i);
    const double t = (p.y - c.top) / 73.0;
    const int start = (alpha - 30) & 0xFF;
    const int a = static_cast<int>(start + (alpha - start) * t + 0.5);
    return BlendOver(skin::ThemeColour, a, BlendOver(RGB(255, 255, 255), 120, ground));
  };
  const int hot = 30, selected = 60, none = -1;
  struct Step {
    const char* name;
    std::function<void()> act;
    int looks[3];
  };
  auto pointAt = [&](int i) {
    const Cell c = CellOf(i);
    MovePointerTo(host, c.left + 37, c.top + 60);
  };
  const Step steps[] = {
      {"at rest", [] {}, {none, none, none}},
      {"pointer over cell 1", [&] { pointAt(1); }, {hot, none, none}},
      {"pointer over cell 2", [&] { pointAt(2); }, {none, hot, none}},
      {"cell 1 selected", [&] { list->SelectItem(1); }, {selected, hot, none}},
      {"hot and selected shows selected", [&] { pointAt(1); }, {selected, none, none}},
      {"the empty cell stays bare when hot and selected",
       [&] {
         pointAt(3);
         list->SelectItem(3);
       },
       {selected, none, none}},
      {"pointer away", [&] { MovePointerTo(GetDesktopWindow(), 1, 1); }, {selected, none, none}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    Pump(30);
    for (int i = 1; i <= 3; ++i) {
      const POINT p = probe(i);
      const COLORREF got = PixelOf(host, p.x, p.y), want = look(i, step.looks[i - 1]);
      EXPECT_TRUE(NearColour(got, want, 3)) << "cell " << i << " got " << Hex(got) << " want " << Hex(want);
    }
  }
  // The selected title takes the selected text colour; the others keep the list's.
  const Cell one = CellOf(1), two = CellOf(2);
  EXPECT_GT(InkIn(one.left, one.top + 41, 74, 30, kSelectedBlue).count, 3);
  EXPECT_EQ(InkIn(one.left, one.top + 41, 74, 30, kTitleRed).count, 0);
  EXPECT_GT(InkIn(two.left, two.top + 41, 74, 30, kTitleRed).count, 3);
  // A hot alpha below 30 wraps the gradient's start: 20 starts at 246.
  list->SetHighlightAlphas(20, 60);
  pointAt(2);
  Pump(30);
  const POINT p = probe(2);
  const COLORREF got = PixelOf(host, p.x, p.y), want = look(2, 20);
  EXPECT_TRUE(NearColour(got, want, 3)) << "got " << Hex(got) << " want " << Hex(want);
}

TEST_F(IconList, TitleWithoutPictureIsCentredInTheWholeCell) {
  Make();
  Add({}, "标题");
  Show();
  const Cell c = CellOf(1);
  const Ink ink = InkIn(c.left, c.top, 74, 74, kTitleRed);
  EXPECT_GT(ink.count, 5);
  EXPECT_NEAR(ink.meanX, c.left + 37, 5);
  EXPECT_NEAR(ink.meanY, c.top + 37, 5);
}

// An icon file is drawn by GDI through an icon handle straight into the memory picture, so the
// cell's clip does not cut it: in a list narrower than its cell it covers the right border,
// where any other picture is cut at the clip.
TEST_F(IconList, IconFileIsDrawnThroughAnIconHandle) {
  const COLORREF colour = RGB(30, 200, 230);
  for (bool icon : {false, true}) {
    SCOPED_TRACE(icon ? "icon file" : "png");
    Make(60, 200);
    Add(icon ? SolidIcon(32, 32, colour) : SolidPng(32, 32, colour), "名");
    Show();
    const Cell c = CellOf(1);
    ASSERT_EQ(c.left + 21 + 32, 63);  // past the clip at 58 and the border at 58 and 59
    const int y = c.top + 8 + 16;
    EXPECT_TRUE(NearColour(PixelOf(host, 50, y), colour, 2));
    for (int x : {58, 59})
      EXPECT_EQ(NearColour(PixelOf(host, x, y), colour, 2), icon) << x << " " << Hex(PixelOf(host, x, y));
  }
}

// A cell redrawn on its own is copied from the memory picture; where it reaches a bordered edge
// the copy stops 2 pixels short, so whatever the screen holds there stays.
TEST_F(IconList, RedrawnEdgeCellLeavesTheBorderLines) {
  struct Row {
    const char* name;
    int width, height, border, items, cell;
    bool bottom;  // the probed edge: bottom (else right)
    bool keepsEdge;
  };
  const Row rows[] = {
      {"fourth row reaches the bottom", 400, 300, 1, 16, 16, true, true},
      {"single column reaches the right", 80, 300, 1, 1, 1, false, true},
      {"no border: the whole cell is copied", 400, 300, 0, 16, 16, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Make(row.width, row.height, row.border);
    for (int i = 1; i <= row.items; ++i) Add(SolidPng(32, 32, PictureColour(i)), "名");
    Show();
    testing_support::FillWindowSolid(host, kMagenta);
    graphics::Graphics g;
    list->DrawIconCell(row.cell, g, false);
    Pump(10);
    const Cell c = CellOf(row.cell);
    // Two points inside the copy and the two border lines beyond it.
    std::vector<POINT> inside, edge;
    if (row.bottom) {
      inside = {{c.left + 37, row.height - 3}, {c.left + 37, c.top + 20}};
      edge = {{c.left + 37, row.height - 2}, {c.left + 37, row.height - 1}};
    } else {
      inside = {{row.width - 3, c.top + 20}, {c.left + 20, c.top + 20}};
      edge = {{row.width - 2, c.top + 20}, {row.width - 1, c.top + 20}};
    }
    for (POINT p : inside) EXPECT_NE(PixelOf(host, p.x, p.y), kMagenta) << "inside at " << p.x << "," << p.y;
    for (POINT p : edge)
      EXPECT_EQ(PixelOf(host, p.x, p.y) == kMagenta, row.keepsEdge) << "edge at " << p.x << "," << p.y;
  }
}

// At 400 pixels the cells overlap their neighbours by a pixel column. Whatever single cells are
// redrawn (the pointer in and out, clicks, a Shift walk), the screen stays what a full paint
// shows: a redraw puts back its neighbours' pixels in the shared columns.
TEST_F(IconList, SingleCellRedrawsShowWhatAFullPaintShows) {
  Make(400, 300);
  const auto icon = SolidIcon(32, 32, RGB(0, 160, 60));
  for (int i = 1; i <= 12; ++i) {
    const qm::ByteBuffer picture = i % 3 == 0 ? icon : SolidPng(32, 32, PictureColour(i));
    Add(picture, i % 4 ? "工具" : "一个很长很长的工具名称");
  }
  Show();
  ASSERT_LT(list->IconGapX, 0.0f);
  auto pointAt = [&](int i) {
    const Cell c = CellOf(i);
    MovePointerTo(host, c.left + 37, c.top + 30);
  };
  auto click = [&](int i, WORD key) {
    pointAt(i);
    INPUT press[2]{};
    for (INPUT& in : press) {
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = key;
    }
    press[1].ki.dwFlags = KEYEVENTF_KEYUP;
    if (key) SendInput(1, &press[0], sizeof(INPUT));
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    if (key) SendInput(1, &press[1], sizeof(INPUT));
    Pump(20);
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"pointer on cell 1", [&] { pointAt(1); }},
      {"pointer on its neighbour", [&] { pointAt(2); }},
      {"cell 2 clicked", [&] { click(2, 0); }},
      {"Shift walk to cell 5", [&] { click(5, VK_SHIFT); }},
      {"Ctrl click on cell 3", [&] { click(3, VK_CONTROL); }},
      {"pointer on cell 3, between two selected cells", [&] { pointAt(3); }},
      {"pointer on cell 1, beside a selected one", [&] { pointAt(1); }},
      {"pointer on the next row", [&] { pointAt(9); }},
      {"pointer away",
       [&] {
         MovePointerTo(GetDesktopWindow(), 1, 1);
         // The leave comes on the system's tracking timer: wait for it, or it may land between
         // the two readings.
         for (int i = 0; i < 200 && list->PreviousHotItem != 0; ++i) Pump(10);
         ASSERT_EQ(list->PreviousHotItem, 0) << "the list never heard the pointer leave";
       }},
      {"cell 6 clicked alone", [&] { click(6, 0); }},
      {"pointer on cell 7, beside it", [&] { pointAt(7); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    Pump(20);
    EXPECT_EQ(skin_tests::DifferenceFromFullPaint(*list), "");
  }
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(list->IsItemSelected(i), i == 6 ? 1 : 0) << "cell " << i;
}

// Scrolled a wheel step, the top row of cells lies partly above the list's top: the real pointer
// on one of them and off it again, and the cell selected, leave the screen as a full repaint of
// the top-level window shows it.
TEST_F(IconList, ACellPartlyAboveTheTopHoveredInAndOutShowsWhatAFullPaintShows) {
  Make(400, 300);
  for (int i = 1; i <= 40; ++i) Add(SolidPng(32, 32, PictureColour((i - 1) % 12 + 1)), "工具");
  Show();
  ASSERT_EQ(list->VScrollShown, 1);
  skin_tests::Wheel(host, true);
  Pump(20);
  const Cell two = CellOf(2);
  ASSERT_LT(two.top, 0) << "the top row lies partly above the top";
  ASSERT_GT(two.top + 74, list->SpacingY);
  auto pointAt = [&](int i) {
    const Cell c = CellOf(i);
    MovePointerTo(host, c.left + 37, c.top + 64);
  };
  auto away = [&] {
    MovePointerTo(GetDesktopWindow(), 1, 1);
    // The leave comes on the system's tracking timer.
    for (int i = 0; i < 200 && list->PreviousHotItem != 0; ++i) Pump(10);
    ASSERT_EQ(list->PreviousHotItem, 0) << "the list never heard the pointer leave";
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"pointer on cell 2", [&] { pointAt(2); }},
      {"pointer away", away},
      {"pointer on cell 2 again", [&] { pointAt(2); }},
      {"pointer on its neighbour", [&] { pointAt(3); }},
      {"cell 2 selected", [&] { list->SelectItem(2); }},
      {"pointer on cell 2, selected", [&] { pointAt(2); }},
      {"pointer away from the selected cell", away},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    Pump(20);
    EXPECT_EQ(skin_tests::DifferenceFromFullPaint(*list), "");
  }
}

}  // namespace
