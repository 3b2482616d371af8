// The menu bar of a skinned window: its cells painted (sheen, picture, text in the colour the
// bar's style picks), one item changed and repainted, the bar restyled.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"
#include "tests/support/gui.h"

namespace {

using skin::MenuBarItem;
using skin::SkinWindowTable;
using testing_support::NearColour;

// What lies under the bar before it is painted: a plain grey, so the white sheen and the
// coloured texts stand out from it.
constexpr COLORREF kGround = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 200, 0);

MenuBarItem Item(int width, const char* text, COLORREF colour = 0, qm::ByteBuffer picture = {}) {
  MenuBarItem item;
  item.Width = width;
  item.Text = text;
  item.TextColour = colour;
  item.Picture = std::move(picture);
  return item;
}

// The sheen over `ground` at `row` (0 at the cell's top) of a cell `height` high: white from
// alpha 60 at the top edge to 10 at the bottom edge, sampled at the pixel's centre.
COLORREF SheenOver(COLORREF ground, int row, int height) {
  double alpha = 60.0 - 50.0 * (row + 0.5) / height;
  auto blend = [&](int c) { return static_cast<int>(c + (255 - c) * alpha / 255.0 + 0.5); };
  return RGB(blend(GetRValue(ground)), blend(GetGValue(ground)), blend(GetBValue(ground)));
}

// A 32-bit picture in a memory DC, filled with one colour: the frame image of a test, or a
// canvas a bar is painted into.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = kGround) : width_(width), height_(height) {
    void* bits = nullptr;
    bitmap_ = testing_support::TopDownDib(width, height, &bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    if (!dc_) return;
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Pixels of the area within `tolerance` of the colour.
  int CountNear(RECT area, COLORREF colour, int tolerance = 24) const {
    int n = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, height_); ++y)
      for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, width_); ++x)
        if (NearColour(At(x, y), colour, tolerance)) ++n;
    return n;
  }
  // Leftmost column of the area holding a pixel near the colour; -1 when none does.
  int FirstColumnNear(RECT area, COLORREF colour, int tolerance = 24) const {
    for (int x = area.left; x < area.right; ++x)
      for (int y = area.top; y < area.bottom; ++y)
        if (NearColour(At(x, y), colour, tolerance)) return x;
    return -1;
  }
  // Gives the DC to a window's record as its frame image; the record frees it with the window.
  void HandTo(HWND window, skin::SkinWindowRecord& record) {
    skin::SetSkinProp(window, skin::PropFrameOldObject, reinterpret_cast<std::intptr_t>(old_));
    skin::SetSkinProp(window, skin::PropFrameBitmap, reinterpret_cast<std::intptr_t>(bitmap_));
    record.FrameDc = dc_;
    dc_ = nullptr;
  }

 private:
  int width_, height_;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class MenuBar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    SkinWindowTable.Clear();
    savedBase_ = skin::SkinBaseColour;
  }
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    skin::SkinBaseColour = savedBase_;
  }

  // A shown pop-up whose client area is width x height, skinned with a bar `barHeight` high
  // (none for 0); answers its skin id.
  int Skinned(std::optional<std::vector<MenuBarItem>> items, int barHeight = 20, int width = 500,
              int height = 300) {
    HWND w = Plain(width, height);
    frame.SkinWindow(w, 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     barHeight, std::move(items));
    return skin::FindSkinWindow(w);
  }
  HWND Plain(int width = 500, int height = 300) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmMenuBarTestTop";
    RegisterClassA(&wc);
    HWND w = testing_support::RequireWindow(CreateWindowExA(0, wc.lpszClassName, "bar", WS_POPUP, 20, 20, width, height, nullptr, nullptr,
                             wc.hInstance, nullptr), "menu bar host");
    ShowWindow(w, SW_SHOWNOACTIVATE);
    testing_support::Pump(20);
    windows_.push_back(w);
    return w;
  }
  skin::SkinWindowRecord& Record(int id) { return SkinWindowTable[static_cast<std::size_t>(id)]; }

  // Every cell of the bar painted into a canvas through a graphics of the caller's, as the
  // frame painter does.
  void PaintBar(int id, Canvas& canvas) {
    graphics::Graphics g;
    ASSERT_TRUE(g.FromHDC(canvas.Dc()));
    for (std::size_t i = 1; i <= Record(id).MenuItems.Count(); ++i) frame.PaintMenuItem(id, &g, static_cast<int>(i));
  }

  skin::SkinFrame frame;

 private:
  std::vector<HWND> windows_;
  qm::Colour savedBase_ = 0;
};

TEST_F(MenuBar, CellsShowTheSheenAndTheirTextsAndFollowAResize) {
  int id = Skinned(std::vector<MenuBarItem>{Item(80, "文件", kRed), Item(-1, "帮助", kBlue), Item(60, "退出")});
  ASSERT_NE(id, 0);
  const int y = 300 - 3 - 20 - 1;
  {
    Canvas canvas(500, 300);
    PaintBar(id, canvas);
    // Sheen over the whole bar where no text lies: the left edge of each cell and the right
    // part of the cells, top and bottom rows; nothing around the bar.
    for (int x : {3, 4, 70, 83, 84, 300, 496, 497, 499}) {
      for (int row : {0, 1, 18, 19})
        EXPECT_TRUE(NearColour(canvas.At(x, y + row), SheenOver(kGround, row, 20), 3))
            << "x " << x << " row " << row << ": " << std::hex << canvas.At(x, y + row);
    }
    EXPECT_GT(GetRValue(canvas.At(300, y)), GetRValue(canvas.At(300, y + 19))) << "brighter at the top";
    for (POINT p : {POINT{50, y - 1}, POINT{50, y + 20}, POINT{2, y + 5}})
      EXPECT_EQ(canvas.At(p.x, p.y), kGround) << p.x << "," << p.y;
    // Each text in its own cell, in its item's colour.
    RECT first{3, y, 83, y + 20}, fill{83, y, 497, y + 20};
    EXPECT_GE(canvas.CountNear(first, kRed), 8);
    EXPECT_GE(canvas.CountNear(fill, kBlue), 8);
    EXPECT_EQ(canvas.CountNear(first, kBlue), 0);
    EXPECT_EQ(canvas.CountNear(fill, kRed), 0);
    // The first text starts 3 pixels into its cell.
    int left = canvas.FirstColumnNear(first, kRed);
    EXPECT_GE(left, 6);
    EXPECT_LE(left, 9);
  }

  // Taller and wider: the bar moves down with the bottom edge and the fill cell reaches the
  // new right end.
  HWND w = Record(id).Window;
  SetWindowPos(w, nullptr, 0, 0, 600, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame.LayoutMenuBar(id);
  const int y2 = 350 - 3 - 20 - 1;
  Canvas canvas(600, 350);
  PaintBar(id, canvas);
  for (int x : {84, 500, 596, 599})
    EXPECT_TRUE(NearColour(canvas.At(x, y2), SheenOver(kGround, 0, 20), 3)) << "x " << x;
  EXPECT_EQ(canvas.At(500, y2 - 1), kGround);
  EXPECT_EQ(canvas.At(500, y), kGround) << "the old bar's place is not painted";
  EXPECT_GE(canvas.CountNear(RECT{83, y2, 597, y2 + 20}, kBlue), 8);
}

TEST_F(MenuBar, ABarWithoutItemsIsOneCellOfSheenOnly) {
  int id = Skinned(std::nullopt, 24);
  ASSERT_NE(id, 0);
  const int y = 300 - 3 - 24 - 1;
  Canvas canvas(500, 300);
  PaintBar(id, canvas);
  int wrong = 0;
  for (int row = 0; row < 24; ++row)
    for (int x = 3; x < 497; ++x)
      if (!NearColour(canvas.At(x, y + row), SheenOver(kGround, row, 24), 3) && ++wrong <= 5)
        ADD_FAILURE() << "x " << x << " row " << row << ": " << std::hex << canvas.At(x, y + row);
  EXPECT_EQ(wrong, 0);
  for (int row : {-1, 24}) EXPECT_EQ(canvas.At(250, y + row), kGround) << row;
  EXPECT_EQ(canvas.At(2, y), kGround);
  EXPECT_EQ(canvas.At(497, y), kGround);

  // Positions outside the list draw nothing.
  Canvas untouched(500, 300);
  {
    graphics::Graphics g;
    ASSERT_TRUE(g.FromHDC(untouched.Dc()));
    for (int index : {0, -1, 2}) frame.PaintMenuItem(id, &g, index);
    frame.PaintMenuItem(id + 1, &g, 1);
  }
  EXPECT_EQ(untouched.At(250, y), kGround);
}

TEST_F(MenuBar, TheStylePicksTheTextColour) {
  skin::SkinBaseColour = RGB(0x30, 0x60, 0x90);
  const COLORREF complement = RGB(0xCF, 0x9F, 0x6F);
  struct Row {
    const char* name;
    std::optional<int> invert, glow;
    std::optional<qm::Colour> menuText;
    COLORREF want;
    std::vector<COLORREF> absent;
  } rows[] = {
      {"item colour", 0, 0, std::nullopt, kRed, {complement, kBlue}},
      {"inverted (the default)", std::nullopt, std::nullopt, std::nullopt, complement, {kRed, kBlue}},
      {"glow over inverted", 1, 1, kBlue, kBlue, {kRed, complement}},
  };
  int id = Skinned(std::vector<MenuBarItem>{Item(120, "文件菜单", kRed), Item(-1, "帮助", kRed)});
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  const int y = 300 - 3 - 20 - 1;
  for (const auto& row : rows) {
    ASSERT_EQ(frame.SetMenuBarStyle(w, row.invert, row.glow, row.menuText), 1) << row.name;
    Canvas canvas(500, 300);
    PaintBar(id, canvas);
    for (RECT cell : {RECT{3, y, 123, y + 20}, RECT{123, y, 497, y + 20}}) {
      std::string at = std::string(row.name) + " cell at " + std::to_string(cell.left);
      EXPECT_GE(canvas.CountNear(cell, row.want), 4) << at;
      for (COLORREF other : row.absent) EXPECT_EQ(canvas.CountNear(cell, other), 0) << at << std::hex << other;
    }
  }
}

TEST_F(MenuBar, APictureStandsBeforeTheText) {
  const auto jpeg = testing_support::EncodeJpeg(16, 10, kGreen);
  struct Row {
    const char* name;
    qm::ByteBuffer picture;
    int textLeft;  // first column the text may start at, relative to the cell
  } rows[] = {
      {"no picture", {}, 3},
      {"a picture that does not decode", qm::BytesFromText("not a picture"), 3},
      {"a 16 x 10 picture", qm::ByteBuffer(jpeg.begin(), jpeg.end()), 16 + 3},
  };
  for (const auto& row : rows) {
    SkinWindowTable.Clear();
    int id = Skinned(std::vector<MenuBarItem>{Item(10, ""), Item(100, "文件", kRed, row.picture)});
    ASSERT_NE(id, 0) << row.name;
    const int x = 13, y = 300 - 3 - 20 - 1;
    Canvas canvas(500, 300);
    PaintBar(id, canvas);
    int left = canvas.FirstColumnNear(RECT{x, y, x + 100, y + 20}, kRed);
    EXPECT_GE(left, x + row.textLeft) << row.name;
    EXPECT_LE(left, x + row.textLeft + 3) << row.name;
    // The picture at its own size, 2 pixels in and centred on the cell's height.
    int greens = canvas.CountNear(RECT{x, y, x + 100, y + 20}, kGreen, 12);
    if (row.textLeft == 3) {
      EXPECT_EQ(greens, 0) << row.name;
    } else {
      EXPECT_EQ(greens, 16 * 10) << row.name;
      EXPECT_TRUE(NearColour(canvas.At(x + 2, y + 5), kGreen, 12)) << row.name;
      EXPECT_TRUE(NearColour(canvas.At(x + 17, y + 14), kGreen, 12)) << row.name;
    }
  }
}

TEST_F(MenuBar, TextStaysInsideItsCell) {
  // A text far wider than its cell wraps to a second line; neither the line's end nor the
  // second line may reach the next cell or the border under the bar.
  int id = Skinned(std::vector<MenuBarItem>{Item(80, "文件文件文件文件文件文件", kRed), Item(-1, "")});
  ASSERT_NE(id, 0);
  const int y = 300 - 3 - 20 - 1;
  Canvas canvas(500, 300);
  PaintBar(id, canvas);
  EXPECT_GE(canvas.CountNear(RECT{3, y, 83, y + 20}, kRed), 8);
  EXPECT_EQ(canvas.CountNear(RECT{83, y - 4, 200, y + 30}, kRed), 0) << "beside the cell";
  EXPECT_EQ(canvas.CountNear(RECT{0, y + 20, 83, 300}, kRed), 0) << "under the cell";
}

// Wherever a cell's width cuts its text, the line wraps before the cell's right edge: no trace
// of it, not even a stroke's soft edge, reaches the cell's last two columns, as the edge of a
// character cut by the cell would.
TEST_F(MenuBar, AWrappingLineEndsInsideItsCellAtAnyWidth) {
  const int y = 300 - 3 - 20 - 1;
  for (int width = 70; width < 82; ++width) {
    int id = Skinned(std::vector<MenuBarItem>{Item(width, "文件文件文件文件文件文件", kRed), Item(-1, "")});
    ASSERT_NE(id, 0);
    Canvas canvas(500, 300);
    PaintBar(id, canvas);
    EXPECT_GE(canvas.CountNear(RECT{3, y, 3 + width, y + 20}, kRed), 8) << width;
    int traces = 0;  // reddish over the grey ground and white sheen
    for (int x = 3 + width - 2; x < 3 + width; ++x)
      for (int row = y; row < y + 20; ++row) traces += GetRValue(canvas.At(x, row)) - GetGValue(canvas.At(x, row)) > 40;
    EXPECT_EQ(traces, 0) << width;
  }
}

TEST_F(MenuBar, SetMenuItemRefusesWhatIsNotAnItem) {
  int id = Skinned(std::vector<MenuBarItem>{Item(80, "文件", kRed), Item(-1, "帮助")});
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  HWND unskinned = Plain();
  struct Row {
    const char* name;
    HWND window;
    int index;
  } rows[] = {{"index 0", w, 0}, {"index -1", w, -1}, {"past the last item", w, 3}, {"unskinned window", unskinned, 1},
              {"no window", nullptr, 1}};
  for (const auto& row : rows) {
    EXPECT_EQ(frame.SetMenuItem(row.window, row.index, "新", qm::BytesFromText("x"), kBlue), 0) << row.name;
    EXPECT_EQ(Record(id).MenuItems[1].Text, "文件") << row.name;
    EXPECT_EQ(Record(id).MenuItems[1].TextColour, kRed) << row.name;
    EXPECT_TRUE(Record(id).MenuItems[1].Picture.empty()) << row.name;
    EXPECT_EQ(Record(id).MenuItems[2].Text, "帮助") << row.name;
  }
}

TEST_F(MenuBar, SetMenuItemChangesWhatItIsGivenAndRepaintsTheCell) {
  int id = Skinned(std::vector<MenuBarItem>{Item(80, "文件", kRed), Item(-1, "帮助")});
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  const int y = 300 - 3 - 20 - 1;
  Canvas image(500, 300);
  image.HandTo(w, Record(id));
  HDC frameDc = Record(id).FrameDc;
  auto frameCount = [&](RECT area, COLORREF colour) {
    int n = 0;
    for (int yy = area.top; yy < area.bottom; ++yy)
      for (int xx = area.left; xx < area.right; ++xx)
        if (NearColour(GetPixel(frameDc, xx, yy), colour, 24)) ++n;
    return n;
  };
  const RECT first{3, y, 83, y + 20};
  const auto jpeg = testing_support::EncodeJpeg(16, 10, kGreen);
  const qm::ByteBuffer picture(jpeg.begin(), jpeg.end());

  ASSERT_EQ(frame.SetMenuItem(w, 1, qm::Text("打开"), picture), 1);
  auto& item = Record(id).MenuItems[1];
  EXPECT_EQ(item.Text, "打开");
  EXPECT_EQ(item.Picture, picture);
  EXPECT_EQ(item.TextColour, kRed) << "colour not given: kept";
  EXPECT_EQ(item.Width, 80);
  EXPECT_EQ(Record(id).MenuItemLayout[1].Width, 80);
  EXPECT_GE(frameCount(first, kRed), 8) << "text drawn into the frame image";
  EXPECT_GE(frameCount(first, kGreen), 100) << "picture drawn into the frame image";
  EXPECT_EQ(GetPixel(frameDc, 200, y), kGround) << "the other cell is left alone";
  // The cell reached the window at once, without a paint message.
  for (POINT p : {POINT{3, y}, POINT{10, y + 8}, POINT{40, y + 10}, POINT{82, y + 19}})
    EXPECT_EQ(testing_support::PixelOf(w, p.x, p.y), GetPixel(frameDc, p.x, p.y)) << p.x << "," << p.y;

  // Only a colour: text and picture stay, the text shows in the new colour.
  ASSERT_EQ(frame.SetMenuItem(w, 1, std::nullopt, std::nullopt, kBlue), 1);
  EXPECT_EQ(item.Text, "打开");
  EXPECT_EQ(item.Picture, picture);
  EXPECT_EQ(item.TextColour, kBlue);
  EXPECT_GE(frameCount(first, kBlue), 8);
  EXPECT_EQ(testing_support::PixelOf(w, 40, y + 10), GetPixel(frameDc, 40, y + 10));
}

TEST_F(MenuBar, AnItemWithoutACellDrawsNothing) {
  // A window without a bar still holds one empty item; giving it a text must not draw that
  // text anywhere on the window.
  int id = Skinned(std::nullopt, 0);
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  Canvas image(500, 300);
  image.HandTo(w, Record(id));
  EXPECT_EQ(frame.SetMenuItem(w, 1, qm::Text("文字"), std::nullopt, kRed), 1);
  HDC frameDc = Record(id).FrameDc;
  int touched = 0;
  for (int y = 0; y < 300; y += 1)
    for (int x = 0; x < 120; ++x)
      if (GetPixel(frameDc, x, y) != kGround) ++touched;
  EXPECT_EQ(touched, 0);
}

TEST_F(MenuBar, SetMenuBarStyleTakesItsArgumentsOrTheirDefaults) {
  int id = Skinned(std::nullopt);
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  auto& r = Record(id);

  ASSERT_EQ(frame.SetMenuBarStyle(w, 0, 1, kRed, kBlue, qm::Text("黑体"), 16), 1);
  EXPECT_EQ(r.MenuInvertColour, 0);
  EXPECT_EQ(r.MenuTextGlow, 1);
  EXPECT_EQ(r.MenuTextColour, kRed);
  EXPECT_EQ(r.MenuGlowColour, kBlue);
  EXPECT_EQ(r.MenuFontFace, "黑体");
  EXPECT_EQ(r.MenuFontSize, 16);

  // Nothing given: the defaults, but the face and size stay what they are.
  ASSERT_EQ(frame.SetMenuBarStyle(w), 1);
  EXPECT_EQ(r.MenuInvertColour, 1);
  EXPECT_EQ(r.MenuTextGlow, 0);
  EXPECT_EQ(r.MenuTextColour, 0u);
  EXPECT_EQ(r.MenuGlowColour, 0x00FFFFFFu);
  EXPECT_EQ(r.MenuFontFace, "黑体");
  EXPECT_EQ(r.MenuFontSize, 16);

  // Windows that are not skinned windows: a plain one, and a child whose "Hw_lbID" happens to
  // hold this window's skin id (a control's place in its list).
  HWND plain = Plain();
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, w, nullptr, nullptr, nullptr);
  skin::SetSkinProp(child, skin::PropListIndex, id);
  for (HWND other : {plain, child, static_cast<HWND>(nullptr)})
    EXPECT_EQ(frame.SetMenuBarStyle(other, 0, 1, kGreen, kGreen, qm::Text("宋体"), 9), 0);
  EXPECT_EQ(r.MenuInvertColour, 1);
  EXPECT_EQ(r.MenuTextGlow, 0);
  EXPECT_EQ(r.MenuTextColour, 0u);
  EXPECT_EQ(r.MenuFontFace, "黑体");
  EXPECT_EQ(r.MenuFontSize, 16);
}

// Through the window's own painting: a full paint draws every cell over the bar's saved
// background, and a changed item is redrawn over that background alone.
class PaintedMenuBar : public MenuBar {
 protected:
  // Skinned, shown and fully painted by its own procedure.
  int Painted(std::optional<std::vector<MenuBarItem>> items, int barHeight = 20) {
    int id = Skinned(std::move(items), barHeight);
    if (!id) return 0;
    HWND w = Record(id).Window;
    skin::StartupSizePending = 0;  // the start-up's first size change is not ours
    Record(id).NeedsFullPaint = 1;
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testing_support::PumpUntil([&] {
      auto* r = skin::SkinRecordOf(w);
      return r && r->FrameDc && r->MenuSnapshotDc && !r->NeedsFullPaint;
    }, 3000);
    testing_support::Pump(30);
    return skin::FindSkinWindow(w);
  }
  // The bar's saved background at a client point.
  COLORREF Saved(int id, int x, int y) {
    auto& r = Record(id);
    return GetPixel(r.MenuSnapshotDc, x - r.MenuBarRect.X, y - r.MenuBarRect.Y);
  }
  // Screen pixels of the area near the colour.
  static int ScreenCountNear(HWND w, RECT area, COLORREF colour, int tolerance = 24) {
    auto pixels = testing_support::PixelsOf(w, area);
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                          [&](COLORREF p) { return NearColour(p, colour, tolerance); }));
  }
};

TEST_F(PaintedMenuBar, AFullPaintShowsEveryCellOverTheSavedBackground) {
  int id = Painted(std::vector<MenuBarItem>{Item(80, "文件", kRed), Item(-1, "帮助", kBlue), Item(60, "退出")});
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  ASSERT_NE(Record(id).MenuSnapshotDc, nullptr);
  int y = Record(id).MenuBarRect.Y;
  EXPECT_EQ(y, 300 - 3 - 20 - 1);
  for (int x : {3, 4, 70, 84, 300, 490, 496})
    for (int row : {0, 1, 19})
      EXPECT_TRUE(NearColour(testing_support::PixelOf(w, x, y + row), SheenOver(Saved(id, x, y + row), row, 20), 3))
          << "x " << x << " row " << row;
  EXPECT_GE(ScreenCountNear(w, RECT{3, y, 83, y + 20}, kRed), 8);
  EXPECT_GE(ScreenCountNear(w, RECT{83, y, 497, y + 20}, kBlue), 8);

  // Taller and wider through the system: the bar follows the bottom edge at the next paint.
  SetWindowPos(w, nullptr, 0, 0, 600, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  testing_support::PumpUntil([&] { return !Record(id).NeedsFullPaint; }, 3000);
  testing_support::Pump(30);
  int y2 = Record(id).MenuBarRect.Y;
  EXPECT_EQ(y2, 350 - 3 - 20 - 1);
  EXPECT_EQ(Record(id).MenuItemLayout[2].Width, 514);
  for (int x : {300, 590})
    EXPECT_TRUE(NearColour(testing_support::PixelOf(w, x, y2), SheenOver(Saved(id, x, y2), 0, 20), 3)) << "x " << x;
  EXPECT_GE(ScreenCountNear(w, RECT{83, y2, 597, y2 + 20}, kBlue), 8);
}

TEST_F(PaintedMenuBar, SetMenuItemRedrawsTheCellOverItsSavedBackground) {
  int id = Painted(std::vector<MenuBarItem>{Item(80, "文件", kRed), Item(-1, "帮助", kBlue)});
  ASSERT_NE(id, 0);
  HWND w = Record(id).Window;
  const int y = Record(id).MenuBarRect.Y;
  const RECT first{3, y, 83, y + 20}, fill{83, y, 497, y + 20};
  auto fillBefore = testing_support::PixelsOf(w, fill);

  // Only the colour: the same text, now green, and nothing left of the red one; a second
  // sheen would brighten the cell, so the saved background must be under it again.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(frame.SetMenuItem(w, 1, std::nullopt, std::nullopt, round % 2 ? kRed : kGreen), 1);
    COLORREF want = round % 2 ? kRed : kGreen, gone = round % 2 ? kGreen : kRed;
    EXPECT_GE(ScreenCountNear(w, first, want), 8) << round;
    EXPECT_EQ(ScreenCountNear(w, first, gone), 0) << round;
    for (int row : {0, 19})
      EXPECT_TRUE(NearColour(testing_support::PixelOf(w, 4, y + row), SheenOver(Saved(id, 4, y + row), row, 20), 3))
          << round << " row " << row;
  }
  EXPECT_EQ(Record(id).MenuItems[1].Text, "文件");
  EXPECT_EQ(testing_support::PixelsOf(w, fill), fillBefore) << "the other cell is left as it was";

  // A new text replaces the old one in the cell and in the frame image the next copy shows.
  // One character where there were two: the second one's place is bare.
  ASSERT_EQ(frame.SetMenuItem(w, 1, qm::Text("文"), std::nullopt, std::nullopt), 1);
  const RECT character{6, y, 20, y + 20}, rest{21, y, 83, y + 20};
  EXPECT_GE(ScreenCountNear(w, character, kGreen), 4);
  EXPECT_EQ(ScreenCountNear(w, rest, kGreen), 0);
  // A plain copy of the frame image shows the same.
  InvalidateRect(w, nullptr, FALSE);
  testing_support::Pump(50);
  EXPECT_GE(ScreenCountNear(w, character, kGreen), 4);
  EXPECT_EQ(ScreenCountNear(w, rest, kGreen), 0);
}

}  // namespace
