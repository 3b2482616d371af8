// Dialogs taken over by the skin: the frame's hit test, close button, region and fade-in; the
// statics and colour-keyed toolbars of a skinned dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/gbk_text.h"
#include "graphics/bitmap.h"
#include "graphics/font_family.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/color_key.h"
#include "skin/dialog_frame.h"
#include "skin/dialog_skin.h"
#include "skin/skin_drawing.h"
#include "skin/skin_state.h"
#include "skin/skin_statics.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"
#include "tests/support/plain_dialog.h"

namespace {

using testing_support::BlendOver;
using testing_support::NearColour;
using testing_support::PlainDialog;
using testing_support::Pump;
using testing_support::PumpUntil;
using testing_support::WindowPixelOf;

constexpr COLORREF kBase = RGB(0x30, 0x60, 0x90);
constexpr COLORREF kGreen = RGB(0, 0xFF, 0);

// The dialog's ground below the caption band: the base colour under a white veil of 100.
COLORREF Ground() { return BlendOver(0xFFFFFF, 100, kBase); }

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

class DialogSkinTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    savedBase_ = skin::SkinBaseColour;
    skin::SkinBaseColour = kBase;
    skin::SkinBackgroundPicture.clear();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
  }
  void TearDown() override {
    skin::SkinBaseColour = savedBase_;
    skin::SkinControlsEnabled = 1;
  }
  static void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(20);
  }
  static BYTE AlphaOf(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    return alpha;
  }
  // Paints a child's rectangle in green on the screen, then lets only the child repaint.
  static void RepaintChildOverGreen(HWND child) {
    testing_support::FillWindowSolid(child, kGreen);
    InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(child);
    Pump(10);
  }
  COLORREF savedBase_ = 0;
};

TEST_F(DialogSkinTest, TakingOverGivesRegionLayeringRecordAndFadeIn) {
  PlainDialog dialog("对话框", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  int id = skin::FindSkinWindow(w);
  ASSERT_GT(id, 0);
  EXPECT_EQ(skin::GetSkinProp(w, skin::PropListIndex), id);
  EXPECT_NE(skin::GetSkinProp(w, skin::PropPreviousProc), 0);
  EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_SYSMENU);
  EXPECT_EQ(AlphaOf(w), 0);
  auto& record = skin::SkinWindowTable[static_cast<std::size_t>(id)];
  EXPECT_EQ(record.CaptionStripX, 264);
  EXPECT_EQ(record.CaptionStripWidth, 41);
  ASSERT_EQ(record.CaptionButtons.Count(), 1u);
  EXPECT_EQ(record.CaptionButtons[1].Rect.X, 264);
  EXPECT_EQ(record.CaptionButtons[1].Rect.Width, 36);

  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(w, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));  // rounded corner
  EXPECT_TRUE(PtInRegion(region, 150, 100));
  DeleteObject(region);

  // A second take-over changes nothing.
  std::size_t count = skin::SkinWindowTable.Count();
  skin::SkinDialog(w);
  EXPECT_EQ(skin::SkinWindowTable.Count(), count);

  PaintNow(w);
  EXPECT_TRUE(PumpUntil([&] { return AlphaOf(w) == 250; }, 3000)) << int(AlphaOf(w));
  // The frame: ground at the left margin, a dark outline at the very edge.
  EXPECT_TRUE(NearColour(WindowPixelOf(w, 4, 150), Ground(), 2)) << std::hex << WindowPixelOf(w, 4, 150);
  // Focus dims the dialog, and it comes back to full alpha by itself.
  SendMessageA(w, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(AlphaOf(w), 5);
  EXPECT_TRUE(PumpUntil([&] { return AlphaOf(w) == 250; }, 3000));
}

TEST_F(DialogSkinTest, TakingOverRunsTheListAndHeaderInstallersToo) {
  PlainDialog dialog("lists", {60, 60, 360, 260});
  HWND list = dialog.AddChild("ListBox", "", {20, 40, 200, 120}, WS_BORDER);
  HWND header = dialog.AddChild(WC_HEADERA, "", {20, 130, 200, 150});
  skin::SkinDialog(dialog.Window());
  const auto& r = skin::SkinWindowTable[static_cast<std::size_t>(skin::FindSkinWindow(dialog.Window()))];
  EXPECT_EQ(r.Lists[1].Window, list);
  EXPECT_EQ(r.Headers[1].Window, header);
}

TEST_F(DialogSkinTest, HitTestOfCloseZoneCaptionAndClient) {
  PlainDialog dialog("hit", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  RECT r{};
  GetWindowRect(w, &r);
  struct Row {
    int x, y;
    LRESULT code;
  } rows[] = {
      {r.left + 264, r.top + 10, HTCAPTION}, {r.left + 265, r.top + 10, HTCLOSE},
      {r.right - 6, r.top + 10, HTCLOSE},    {r.right - 5, r.top + 10, HTCAPTION},
      {r.left + 280, r.top + 3, HTCAPTION},  {r.left + 280, r.top + 4, HTCLOSE},
      {r.left + 280, r.top + 20, HTCLOSE},   {r.left + 280, r.top + 21, HTCAPTION},
      {r.left + 20, r.top + 25, HTCAPTION},  {r.left + 20, r.top + 26, HTCLIENT},
  };
  for (const auto& row : rows) {
    LPARAM lp = MAKELPARAM(row.x, row.y);
    EXPECT_EQ(skin::HitTestDialogFrame(w, lp), row.code) << row.x - r.left << "," << row.y - r.top;
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, lp), row.code) << row.x - r.left << "," << row.y - r.top;
  }
}

TEST_F(DialogSkinTest, CloseButtonLightsOnceAndGoesOutElsewhere) {
  PlainDialog dialog("close", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  PaintNow(w);
  int id = skin::FindSkinWindow(w);
  const int px = 300 - 27, py = 16;  // on the hot plate, left of the cross
  auto reddish = [](COLORREF c) { return GetRValue(c) > GetBValue(c) + 40; };
  EXPECT_FALSE(reddish(WindowPixelOf(w, px, py)));

  EXPECT_EQ(SendMessageA(w, WM_NCMOUSEMOVE, HTCLOSE, 0), 0);
  EXPECT_EQ(skin::SkinWindowTable[static_cast<std::size_t>(id)].CloseHot, 1);
  EXPECT_TRUE(reddish(WindowPixelOf(w, px, py))) << std::hex << WindowPixelOf(w, px, py);
  // A second move in the zone paints nothing: a mark left on the plate stays.
  HDC dc = GetWindowDC(w);
  SetPixel(dc, px, py, kGreen);
  ReleaseDC(w, dc);
  SendMessageA(w, WM_NCMOUSEMOVE, HTCLOSE, 0);
  EXPECT_EQ(WindowPixelOf(w, px, py), kGreen);

  SendMessageA(w, WM_NCMOUSEMOVE, HTCAPTION, 0);
  EXPECT_EQ(skin::SkinWindowTable[static_cast<std::size_t>(id)].CloseHot, 0);
  COLORREF after = WindowPixelOf(w, px, py);
  EXPECT_FALSE(reddish(after));
  EXPECT_NE(after, kGreen);
}

TEST_F(DialogSkinTest, UiStateInitializeStopsAtTheSkinOtherActionsPass) {
  PlainDialog dialog("ui", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  auto seen = [&] {
    for (const auto& m : dialog.Messages())
      if (m.message == WM_CHANGEUISTATE) return true;
    return false;
  };
  dialog.ClearMessages();
  EXPECT_EQ(SendMessageA(w, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS), 0), 0);
  EXPECT_FALSE(seen());
  SendMessageA(w, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  EXPECT_TRUE(seen());
}

TEST_F(DialogSkinTest, ResizingMovesTheRegionAndTheCloseButton) {
  PlainDialog dialog("size", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  SetWindowPos(w, nullptr, 0, 0, 360, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump(10);
  auto& record = skin::SkinWindowTable[static_cast<std::size_t>(skin::FindSkinWindow(w))];
  EXPECT_EQ(record.CaptionStripX, 324);
  EXPECT_EQ(record.CaptionButtons[1].Rect.X, 324);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(w, region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 340, 210));  // beyond the old 300 x 200
  EXPECT_FALSE(PtInRegion(region, 359, 219));  // the new corner is rounded
  DeleteObject(region);
}

TEST_F(DialogSkinTest, DestroyingTheDialogDropsItsRecord) {
  std::size_t before = skin::SkinWindowTable.Count();
  {
    PlainDialog dialog("gone", {100, 100, 400, 300});
    skin::SkinDialog(dialog.Window());
    EXPECT_EQ(skin::SkinWindowTable.Count(), before + 1);
  }
  EXPECT_EQ(skin::SkinWindowTable.Count(), before);
}

// ---- statics ----

HBITMAP RedBitmap() {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 10, 10);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 10, 10};
  HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
  FillRect(dc, &all, red);
  DeleteObject(red);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }

TEST_F(DialogSkinTest, StaticsGetKindAndPlacementFromTheirStyles) {
  PlainDialog dialog("statics", {60, 60, 460, 360});
  struct Row {
    const char* name;
    const char* text;
    DWORD style;
    RECT at;
    int kind, placement;
    HWND window = nullptr;
  } rows[] = {
      {"text", "提示文字", SS_LEFT, {20, 40, 220, 60}, 1, 0},
      {"icon", "", SS_ICON, {20, 70, 52, 102}, 3, 0},
      {"black frame", "", SS_BLACKFRAME, {60, 70, 80, 90}, 3, 0},
      {"bitmap centred", "", SS_BITMAP | SS_CENTERIMAGE, {100, 70, 140, 110}, 2, 2},
      {"bitmap real size", "", SS_BITMAP | SS_REALSIZECONTROL, {150, 70, 190, 110}, 2, 3},
      {"bitmap right", "", SS_BITMAP | SS_RIGHTJUST, {200, 70, 240, 110}, 2, 1},
      {"bitmap", "", SS_BITMAP, {250, 70, 290, 110}, 2, 0},
      {"blank", "   ", SS_LEFT, {20, 130, 120, 150}, 1, 0},
      {"full-width blank", "\xA1\xA1\xA1\xA1", SS_LEFT, {20, 160, 120, 180}, 1, 0},
      {"etched", "", SS_ETCHEDHORZ, {20, 190, 220, 192}, 1, 0},
  };
  for (auto& row : rows) row.window = dialog.AddChild("Static", row.text, row.at, row.style);
  skin::SkinDialog(dialog.Window());
  int id = skin::FindSkinWindow(dialog.Window());
  auto& record = skin::SkinWindowTable[static_cast<std::size_t>(id)];
  ASSERT_EQ(record.Statics.Count(), std::size(rows));
  for (const auto& row : rows) {
    int index = skin::FindSkinStatic(id, row.window);
    ASSERT_GT(index, 0) << row.name;
    const auto& s = record.Statics[static_cast<std::size_t>(index)];
    EXPECT_EQ(s.ContentKind, row.kind) << row.name;
    EXPECT_EQ(s.ImagePlacement, row.placement) << row.name;
    EXPECT_EQ(skin::GetSkinProp(row.window, skin::PropOwnerSkinId), id) << row.name;
    EXPECT_EQ(skin::GetSkinProp(row.window, skin::PropListIndex), index) << row.name;
    EXPECT_FALSE(s.FontFace.empty()) << row.name;
    EXPECT_GT(s.FontSize, 0) << row.name;
  }

  // Pictures: centred in the middle of the control, stretched over all of it.
  HBITMAP red = RedBitmap();
  SendMessageA(rows[3].window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
  SendMessageA(rows[4].window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
  PaintNow(dialog.Window());
  EXPECT_TRUE(IsRed(WindowPixelOf(rows[3].window, 20, 20)));
  EXPECT_FALSE(IsRed(WindowPixelOf(rows[3].window, 3, 3)));
  EXPECT_TRUE(IsRed(WindowPixelOf(rows[4].window, 35, 35)));

  // The text: dark letters over a halo lighter than the ground, nothing of what was under it.
  RepaintChildOverGreen(rows[0].window);
  int dark = 0, light = 0, green = 0;
  COLORREF ground = Ground();
  int groundSum = GetRValue(ground) + GetGValue(ground) + GetBValue(ground);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x) {
      COLORREF c = WindowPixelOf(rows[0].window, x, y);
      int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
      dark += sum < 200;
      light += sum > groundSum + 40;
      green += c == kGreen;
    }
  EXPECT_GT(dark, 10);
  EXPECT_GT(light, 10);
  EXPECT_EQ(green, 0);

  // Blank texts paint themselves over the skin background.
  for (const Row* row : {&rows[7], &rows[8]}) {
    RepaintChildOverGreen(row->window);
    COLORREF c = WindowPixelOf(row->window, 50, 10);
    EXPECT_TRUE(NearColour(c, ground, 2)) << row->name << " " << std::hex << c;
  }
  DeleteObject(red);
}

TEST_F(DialogSkinTest, StaticsEraseNothingAndAreTakenOnce) {
  PlainDialog dialog("erase", {60, 60, 360, 260});
  HWND text = dialog.AddChild("Static", "文字", {20, 40, 200, 60});
  skin::SkinDialog(dialog.Window());
  int id = skin::FindSkinWindow(dialog.Window());

  testing_support::MemoryCanvas canvas(8, 8);
  SetTextColor(canvas.Dc(), RGB(1, 2, 3));
  skin::SetSkinProp(text, skin::PropTextColour, 0x123456);
  EXPECT_EQ(SendMessageA(text, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0), RGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(canvas.Dc()), 0x123456u);
  EXPECT_EQ(GetBkMode(canvas.Dc()), TRANSPARENT);

  auto& statics = skin::SkinWindowTable[static_cast<std::size_t>(id)].Statics;
  EXPECT_EQ(statics.Count(), 1u);
  skin::SkinStatics(id, dialog.Window());
  EXPECT_EQ(statics.Count(), 1u);

  HWND late = dialog.AddChild("Static", "后来", {20, 70, 200, 90});
  skin::SkinControlsEnabled = 0;
  skin::SkinStatics(id, dialog.Window());
  EXPECT_EQ(statics.Count(), 1u);
  EXPECT_EQ(skin::GetSkinProp(late, skin::PropPreviousProc), 0);
  skin::SkinControlsEnabled = 1;
  skin::SkinStatics(id, dialog.Window());
  EXPECT_EQ(statics.Count(), 2u);

  // A static another skin already subclassed is left to it.
  HWND taken = dialog.AddChild("Static", "别处", {20, 100, 200, 120});
  skin::SetSkinProp(taken, skin::PropPreviousProc, GetWindowLongPtrA(taken, GWLP_WNDPROC));
  skin::SkinStatics(id, dialog.Window());
  EXPECT_EQ(statics.Count(), 2u);
  EXPECT_EQ(skin::FindSkinStatic(id, taken), 0);
}

// Line ends in a static's text break the line and draw nothing: CR LF and a lone CR show
// exactly what LF shows, and the first line's ink ends where the same line alone ends.
TEST_F(DialogSkinTest, LineEndsInAStaticsTextBreakTheLineAndDrawNothing) {
  PlainDialog dialog("line ends", {60, 60, 360, 360});
  const int width = 200, height = 44;
  auto add = [&](int row, const char* text) {
    return dialog.AddChild("Static", text, {20, 40 + row * 50, 20 + width, 40 + row * 50 + height}, SS_LEFT);
  };
  HWND byLf = add(0, "提示文字\n第二行");
  HWND alone = add(1, "提示文字");
  struct Row {
    const char* name;
    HWND window;
  } rows[] = {{"CR LF", add(2, "提示文字\r\n第二行")}, {"CR", add(3, "提示文字\r第二行")}};
  skin::SkinDialog(dialog.Window());
  PaintNow(dialog.Window());
  const RECT all{0, 0, width, height};
  // The rightmost inked column of the first line's rows.
  auto lastInk = [&](HWND s) {
    int last = -1;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < width; ++x)
        if (Brightness(WindowPixelOf(s, x, y)) < 200) last = std::max(last, x);
    return last;
  };
  const std::vector<COLORREF> expected = testing_support::PixelsOf(byLf, all);
  const int lineEnd = lastInk(alone);
  ASSERT_GT(lineEnd, 20);
  EXPECT_EQ(lastInk(byLf), lineEnd);
  for (const Row& row : rows) {
    std::vector<COLORREF> shown = testing_support::PixelsOf(row.window, all);
    EXPECT_EQ(std::mismatch(shown.begin(), shown.end(), expected.begin()).first - shown.begin(),
              static_cast<std::ptrdiff_t>(shown.size()))
        << row.name;
    EXPECT_EQ(lastInk(row.window), lineEnd) << row.name;
  }
}

// Which pixels of a client rectangle are dark text strokes (the halo around them is light).
std::vector<bool> InkOf(HWND window, const RECT& area) {
  std::vector<bool> ink;
  for (COLORREF c : testing_support::PixelsOf(window, area)) ink.push_back(Brightness(c) < 384);
  return ink;
}

int InkIn(HWND window, const RECT& area) {
  std::vector<bool> ink = InkOf(window, area);
  return static_cast<int>(std::count(ink.begin(), ink.end(), true));
}

std::string SixtyDigits() {
  std::string digits;
  for (int i = 0; i < 6; ++i) digits += "0123456789";
  return digits;
}

// Sixty digits in statics of eight neighbouring widths: wherever a width falls within a digit,
// the lines wrap before the static's right edge, and no stroke reaches its last two columns.
TEST_F(DialogSkinTest, AStaticsTextWrapsBeforeItsRightEdgeAtAnyWidth) {
  PlainDialog dialog("wrap", {40, 20, 300, 900});
  const std::string digits = SixtyDigits();
  std::vector<HWND> statics;
  for (int i = 0; i < 8; ++i)
    statics.push_back(dialog.AddChild("Static", digits.c_str(), {20, 30 + i * 100, 170 + i, 30 + i * 100 + 96}, SS_LEFT));
  skin::SkinDialog(dialog.Window());
  PaintNow(dialog.Window());
  for (HWND s : statics) {
    RECT r{};
    GetClientRect(s, &r);
    SCOPED_TRACE("width " + std::to_string(r.right));
    EXPECT_GT(InkIn(s, r), 200);
    EXPECT_EQ(InkIn(s, {r.right - 2, 0, r.right, r.bottom}), 0);
  }
}

// A static one line high given sixty digits, before the skin takes it or afterwards: it grows
// until it shows every line a tall static of its width shows, the button below it moves down
// and the dialog grows by as much, its rounded region with it.
TEST_F(DialogSkinTest, AStaticTooShortForItsLinesGrowsWithItsDialogAndShowsThemAll) {
  const std::string digits = SixtyDigits();
  for (bool later : {false, true}) {
    SCOPED_TRACE(later ? "text set once skinned" : "text set before");
    PlainDialog dialog("grow", {60, 60, 460, 360});
    HWND w = dialog.Window();
    HWND low = dialog.AddChild("Static", later ? "短" : digits.c_str(), {20, 40, 170, 60}, SS_LEFT);
    HWND button = dialog.AddChild("Button", "确定", {20, 70, 100, 94}, BS_PUSHBUTTON);
    HWND tall = dialog.AddChild("Static", digits.c_str(), {200, 40, 350, 290}, SS_LEFT);
    RECT before{};
    GetWindowRect(w, &before);
    skin::SkinDialog(w);
    if (later) SetWindowTextA(low, digits.c_str());
    PaintNow(w);

    RECT shown{}, after{}, at{};
    GetClientRect(low, &shown);
    const int grown = shown.bottom - 20;
    ASSERT_GT(grown, 0);
    EXPECT_EQ(shown.right, 150);
    GetWindowRect(w, &after);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + grown);
    EXPECT_EQ(after.top, before.top);
    GetWindowRect(button, &at);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.top, 70 + grown);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w, region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_GE(box.bottom, after.bottom - after.top);  // the region covers the grown dialog

    RECT tallRect{};
    GetClientRect(tall, &tallRect);
    EXPECT_EQ(tallRect.bottom, 250);  // room enough: it stays as it was
    EXPECT_EQ(InkIn(tall, {0, shown.bottom, 150, 250}), 0);
    std::vector<bool> lowInk = InkOf(low, shown), tallInk = InkOf(tall, shown);
    EXPECT_GT(std::count(tallInk.begin(), tallInk.end(), true), 300);
    EXPECT_EQ(lowInk, tallInk);
  }
}

// Statics in rows over a button, each a line high and given more digits than a line holds.
// Statics side by side grow their row once, by the most any of them needs, whether their
// texts come before the skin or one after the other once it is skinned; statics one above the
// other each add their own growth. The button moves down and the dialog grows by that much.
TEST_F(DialogSkinTest, StaticsSideBySideGrowTheirRowOnce) {
  const std::string sixty = SixtyDigits(), thirty = sixty.substr(0, 30);
  struct Case {
    const char* name;
    RECT second;           // where the second static lies
    const char* secondText;
    bool textsLater;       // the texts are set one after the other once skinned
    bool stacked;          // the second static lies below the first
  } cases[] = {
      {"side by side", {200, 40, 350, 60}, sixty.c_str(), false, false},
      {"side by side, texts set once skinned", {200, 40, 350, 60}, sixty.c_str(), true, false},
      {"side by side, the second needing less", {200, 40, 350, 60}, thirty.c_str(), false, false},
      {"one above the other", {20, 64, 170, 84}, sixty.c_str(), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlainDialog dialog("rows", {60, 60, 460, 400});
    HWND w = dialog.Window();
    HWND first = dialog.AddChild("Static", c.textsLater ? "短" : sixty.c_str(), {20, 40, 170, 60}, SS_LEFT);
    HWND second = dialog.AddChild("Static", c.textsLater ? "短" : c.secondText, c.second, SS_LEFT);
    HWND button = dialog.AddChild("Button", "确定", {20, 94, 100, 118}, BS_PUSHBUTTON);
    RECT before{};
    GetWindowRect(w, &before);
    skin::SkinDialog(w);
    if (c.textsLater) {
      SetWindowTextA(first, sixty.c_str());
      PaintNow(w);
      SetWindowTextA(second, c.secondText);
    }
    PaintNow(w);

    RECT one{}, two{}, after{}, at{};
    GetClientRect(first, &one);
    GetClientRect(second, &two);
    const int firstGrowth = one.bottom - 20, secondGrowth = two.bottom - 20;
    ASSERT_GT(firstGrowth, 0);
    ASSERT_GT(secondGrowth, 0);
    EXPECT_GT(InkIn(first, one), 300);
    const int growth = c.stacked ? firstGrowth + secondGrowth : std::max(firstGrowth, secondGrowth);
    if (!c.stacked && c.secondText == thirty.c_str()) {
      EXPECT_LT(secondGrowth, firstGrowth);
    }
    GetWindowRect(w, &after);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + growth);
    GetWindowRect(button, &at);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.top, 94 + growth);
    if (c.stacked) {
      GetWindowRect(second, &at);
      MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&at), 2);
      EXPECT_EQ(at.top, 64 + firstGrowth);  // below the first as far as before
    }
  }
}

// What of a text shows in a box too short for it: as much of its start as fits, with "…" after
// it, never half a double-byte character nor a line end before the mark; all of a text that
// fits; the mark alone where not even a line fits.
TEST_F(DialogSkinTest, ATextTooTallForItsBoxShowsItsStartEndingWithAnEllipsis) {
  skin::HaloTextOptions options;
  const float width = 150;
  const std::string digits = SixtyDigits() + SixtyDigits() + SixtyDigits();
  std::string hanzi;
  for (int i = 0; i < 150; ++i) hanzi += "汉";
  const float line = skin::MeasureHaloTextHeight("0", width, options);
  ASSERT_GT(line, 8);
  struct Case {
    const char* name;
    std::string text;
    float height;
  } cases[] = {
      {"digits", digits, 3 * line},
      {"double-byte characters", hanzi, 2 * line},
      {"short lines", "0000\r\n0000\r\n0000", 2 * line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(skin::MeasureHaloTextHeight(c.text, width, options), c.height);
    const std::string shown = skin::HaloTextThatFits(c.text, width, c.height, options);
    ASSERT_GE(shown.size(), 2u);
    const std::string start = shown.substr(0, shown.size() - 2);
    EXPECT_EQ(shown.substr(shown.size() - 2), "…");
    EXPECT_EQ(c.text.compare(0, start.size(), start), 0) << shown;
    EXPECT_LE(skin::MeasureHaloTextHeight(shown, width, options), c.height);
    // One character more would not fit.
    const std::size_t next = start.size() + qm::UnitLength(c.text, start.size());
    EXPECT_GT(skin::MeasureHaloTextHeight(c.text.substr(0, next) + "…", width, options), c.height) << shown;
    EXPECT_GE(start.size(), 10u);
    EXPECT_NE(start.back(), '\n');
    if (c.text[0] != '0') {
      EXPECT_EQ(start.size() % 2, 0u);
    }
  }
  EXPECT_EQ(skin::HaloTextThatFits(digits, width, 100 * line, options), digits);
  EXPECT_EQ(skin::HaloTextThatFits(digits, width, line / 2, options), "…");
}

// A static that draws its own caption, taken in as a transparent label: over green left on the
// screen it shows the skin's ground around its letters; it sinks under the box it reaches into,
// which stays whole; it is taken once, and only under a skinned window.
TEST_F(DialogSkinTest, ATransparentLabelShowsTheSkinAroundItsCaptionAndSparesTheBoxBesideIt) {
  PlainDialog dialog("labels", {60, 60, 360, 260});
  skin::SkinDialog(dialog.Window());
  int id = skin::FindSkinWindow(dialog.Window());
  PaintNow(dialog.Window());
  // Made after the take-over, so that no static installer holds them.
  HWND label = dialog.AddChild("Static", "标签", {20, 60, 140, 84}, WS_CLIPSIBLINGS);
  HWND box = dialog.AddChild("Static", "", {100, 60, 200, 84}, WS_CLIPSIBLINGS | SS_BLACKRECT);
  ASSERT_TRUE(skin::SkinTransparentLabel(label));
  EXPECT_FALSE(skin::SkinTransparentLabel(label));
  int index = skin::FindSkinStatic(id, label);
  ASSERT_GT(index, 0);
  EXPECT_EQ(skin::SkinWindowTable[static_cast<std::size_t>(id)].Statics[static_cast<std::size_t>(index)].ContentKind,
            skin::StaticTransparentLabel);
  EXPECT_EQ(GetWindow(label, GW_HWNDNEXT), nullptr);  // the last of its siblings: under them all

  RepaintChildOverGreen(label);
  int green = 0, ground = 0, dark = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) {
      COLORREF c = WindowPixelOf(label, x, y);
      green += c == kGreen;
      ground += NearColour(c, Ground(), 2);
      dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
    }
  EXPECT_EQ(green, 0);
  EXPECT_GT(ground, 80 * 24 / 2);
  EXPECT_GT(dark, 10);
  // Where the label reaches into the box, the box shows (a "black" rectangle in the system's
  // darkest shadow colour).
  EXPECT_EQ(WindowPixelOf(box, 10, 10), GetSysColor(COLOR_3DDKSHADOW));

  HWND loose = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(skin::SkinTransparentLabel(loose));
  EXPECT_FALSE(skin::SkinTransparentLabel(nullptr));
  DestroyWindow(loose);
}

// ---- the frame's look ----

// A 32 x 32 icon of one colour, opaque all over.
HICON SolidIcon(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBITMAP colourBits = CreateCompatibleBitmap(screen, 32, 32);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, colourBits);
  RECT all{0, 0, 32, 32};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  std::vector<BYTE> zeros(32 * 32 / 8, 0);
  HBITMAP mask = CreateBitmap(32, 32, 1, 1, zeros.data());
  ICONINFO info{TRUE, 0, 0, mask, colourBits};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colourBits);
  return icon;
}

TEST_F(DialogSkinTest, TheFrameShowsOutlinesIconGlowingTitleAndCloseGlyph) {
  HICON savedIcon = skin::SkinWindowIcon;
  HICON red = SolidIcon(RGB(0xFF, 0, 0));
  skin::SkinWindowIcon = red;
  PlainDialog dialog("对话框", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  PaintNow(w);
  const int width = 300, height = 200;
  const COLORREF ground = Ground();

  // Outlines: dark at the very edge, light just inside it, the ground after that.
  struct Edge {
    const char* name;
    int x, y;
    COLORREF expected;
  } edges[] = {
      {"left outer", 0, 100, BlendOver(0x000000, 120, ground)},
      {"left inner", 1, 100, BlendOver(0xFFFFFF, 180, ground)},
      {"left ground", 2, 100, ground},
      {"right outer", width - 1, 100, BlendOver(0x000000, 120, ground)},
      {"right inner", width - 2, 100, BlendOver(0xFFFFFF, 180, ground)},
      {"bottom outer", 150, height - 1, BlendOver(0x000000, 120, ground)},
      {"bottom inner", 150, height - 2, BlendOver(0xFFFFFF, 180, ground)},
      {"bottom ground", 150, height - 3, ground},
  };
  for (const Edge& e : edges) {
    COLORREF c = WindowPixelOf(w, e.x, e.y);
    EXPECT_TRUE(NearColour(c, e.expected, 2))
        << e.name << ": " << testing_support::ColourHex(c) << " not " << testing_support::ColourHex(e.expected);
  }

  // The icon: 17 x 17 at (5, 5).
  EXPECT_TRUE(IsRed(WindowPixelOf(w, 5, 5)));
  EXPECT_TRUE(IsRed(WindowPixelOf(w, 21, 21)));
  EXPECT_FALSE(IsRed(WindowPixelOf(w, 4, 13)));
  EXPECT_FALSE(IsRed(WindowPixelOf(w, 22, 13)));
  EXPECT_FALSE(IsRed(WindowPixelOf(w, 13, 22)));

  // The title: black letters from x 25, centred on the 30-row band, in a halo lighter than the
  // band around them.
  int dark = 0, light = 0, darkRows = 0, leftmost = width;
  for (int y = 0; y < 30; ++y)
    for (int x = 23; x < 120; ++x) {
      COLORREF c = WindowPixelOf(w, x, y);
      COLORREF band = WindowPixelOf(w, 200, y);  // the band with nothing on it, at the same row
      if (Brightness(c) < 120) {
        ++dark;
        darkRows += y;
        leftmost = std::min(leftmost, x);
      } else if (Brightness(c) > Brightness(band) + 60) {
        ++light;
      }
    }
  ASSERT_GT(dark, 20);
  EXPECT_GT(light, 20);
  EXPECT_GE(leftmost, 25);
  EXPECT_LE(leftmost, 29);
  EXPECT_NEAR(static_cast<double>(darkRows) / dark, 16.0, 3.0);

  // The close glyph at (w - 36, 3): white strokes, their dark outline, the band between the arms.
  const int gx = width - 36, gy = 3;
  EXPECT_TRUE(NearColour(WindowPixelOf(w, gx + 18, gy + 8), RGB(0xFF, 0xFF, 0xFF), 2));
  EXPECT_TRUE(NearColour(WindowPixelOf(w, gx + 14, gy + 4), RGB(0xFF, 0xFF, 0xFF), 2));
  EXPECT_TRUE(NearColour(WindowPixelOf(w, gx + 13, gy + 3), RGB(0x40, 0x40, 0x40), 2));
  EXPECT_TRUE(NearColour(WindowPixelOf(w, gx + 18, gy + 4), WindowPixelOf(w, 200, gy + 4), 2));
  EXPECT_TRUE(NearColour(WindowPixelOf(w, gx + 5, gy + 8), WindowPixelOf(w, 200, gy + 8), 2));

  skin::SkinWindowIcon = savedIcon;
  DestroyIcon(red);
}

// The inked (dark) rows of a picture's columns [x0, x1), top to bottom, `read` giving a pixel.
struct InkRows {
  int top = -1, bottom = -1;
  int strokes = 0;  // runs of inked rows, blank rows between them
};
InkRows FindInkRows(int x0, int x1, int rows, const std::function<COLORREF(int, int)>& read) {
  InkRows ink;
  bool previous = false;
  for (int y = 0; y < rows; ++y) {
    bool inked = false;
    for (int x = x0; x < x1 && !inked; ++x) inked = Brightness(read(x, y)) < 120;
    if (inked) {
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      ink.strokes += !previous;
    }
    previous = inked;
  }
  return ink;
}

// Strokes thinner than a pixel show wherever the size puts them between pixel rows: "三" keeps
// its three strokes at every size, all of its ink inside the box and centred on the text's
// line, which lies half the blur factor (2) below the box's top.
TEST_F(DialogSkinTest, CaptionTextShowsEveryStrokeCentredInItsBox) {
  const int width = 60, height = 30;
  for (float size : {10.f, 11.f, 12.f, 13.f, 14.f, 15.f, 16.f}) {
    SCOPED_TRACE("size " + std::to_string(size));
    graphics::Bitmap canvas;
    ASSERT_TRUE(canvas.Create(width, height));
    {
      graphics::Graphics g;
      g.FromImage(canvas);
      g.Clear(0xFF808080);
      skin::CaptionTextOptions options;
      options.Face = "黑体";
      options.Size = size;
      options.LineAlignment = 1;
      skin::DrawCaptionText(g, "三", graphics::RectF{0, 0, float(width), float(height)}, 0x000000, 0xFFFFFF, 4,
                            options);
    }
    InkRows ink = FindInkRows(0, width, height, [&](int x, int y) {
      graphics::Argb c = canvas.GetPixel(x, y);
      return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    });
    EXPECT_EQ(ink.strokes, 3);
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.bottom, height - 1);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, height / 2.0 + 2, 1.5) << ink.top << ".." << ink.bottom;
  }
}

// The real frame's title: every stroke of "提示三" shows inside the 26-row caption band, the
// ink centred on the title's line, the top of "示" (its short stroke) as well.
TEST_F(DialogSkinTest, TheWholeTitleShowsCentredInTheCaption) {
  PlainDialog dialog("提示三", {100, 100, 400, 300});
  HWND w = dialog.Window();
  skin::SkinDialog(w);
  PaintNow(w);
  auto read = [&](int x, int y) { return WindowPixelOf(w, x, y); };
  InkRows title = FindInkRows(25, 120, 30, read);
  EXPECT_GT(title.top, 3);
  EXPECT_LT(title.bottom, 26);
  EXPECT_NEAR((title.top + title.bottom) / 2.0, 17.0, 1.5) << title.top << ".." << title.bottom;
  // Each glyph's ink starts at the title's top row, give or take one: none is cut flat.
  const int advance = 11;
  for (int i = 0; i < 3; ++i) {
    InkRows glyph = FindInkRows(25 + i * advance, 25 + (i + 1) * advance, 30, read);
    EXPECT_LE(glyph.top, title.top + 1) << "glyph " << i;
  }
  EXPECT_EQ(FindInkRows(25 + 2 * advance, 25 + 3 * advance, 30, read).strokes, 3);
}

// ---- a real message box ----

// While it lives, runs `look` once on the first message box of this thread that is skinned,
// painted and faded in (or after 5 seconds), then closes the box with OK.
class MessageBoxVisit {
 public:
  explicit MessageBoxVisit(std::function<void(HWND)> look) : look_(std::move(look)) {
    current_ = this;
    started_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, 20, &Tick);
  }
  ~MessageBoxVisit() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Looked() const { return looked_; }

 private:
  static BOOL CALLBACK FindBox(HWND window, LPARAM out) {
    if (skin::WindowClassName(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
  }
  static HWND ThreadBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&found));
    return found;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    MessageBoxVisit* self = current_;
    HWND box = ThreadBox();
    if (!self || self->looked_ || !box) return;
    int id = skin::FindSkinWindow(box);
    BYTE alpha = 0;
    GetLayeredWindowAttributes(box, nullptr, &alpha, nullptr);
    bool ready = id > 0 && skin::SkinWindowTable[static_cast<std::size_t>(id)].FrameDc && alpha == 250;
    if (!ready && GetTickCount() - self->started_ < 5000) return;
    self->looked_ = true;
    self->look_(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  static inline MessageBoxVisit* current_ = nullptr;
  std::function<void(HWND)> look_;
  DWORD started_ = 0;
  UINT_PTR timer_ = 0;
  bool looked_ = false;
};

// The pixels of a rectangle in window coordinates, read through the whole-window DC.
std::vector<COLORREF> WindowPixels(HWND window, const RECT& r) {
  std::vector<COLORREF> out;
  HDC dc = GetWindowDC(window);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return out;
}

// A real MessageBoxA, skinned by the hook as the application's boxes are.
int SkinnedMessageBoxA(const char* text, const char* caption, UINT flags) {
  HHOOK hook = SetWindowsHookExA(WH_CBT, skin::DialogSkinHookEntry, nullptr, GetCurrentThreadId());
  skin::DialogSkinHookHandle = hook;
  int answer = MessageBoxA(nullptr, text, caption, flags);
  skin::RemoveDialogSkinHook(hook);
  return answer;
}

// A real MessageBoxA without an icon, skinned by the hook as the application's boxes are and
// with no help from a fixture: its empty icon static and an empty text static show the skin's
// ground, not the face colour.
TEST_F(DialogSkinTest, AMessageBoxWithoutIconShowsTheSkinWhereTheIconWouldBe) {
  for (const char* text : {"没有图标的提示", ""}) {
    SCOPED_TRACE(std::string("text \"") + text + "\"");
    int checked = 0, iconStatics = 0;
    std::string faults;
    MessageBoxVisit visit([&](HWND box) {
      int id = skin::FindSkinWindow(box);
      ASSERT_GT(id, 0);
      HDC frame = skin::SkinWindowTable[static_cast<std::size_t>(id)].FrameDc;
      ASSERT_NE(frame, nullptr);
      RECT boxRect{};
      GetWindowRect(box, &boxRect);
      for (HWND s = FindWindowExA(box, nullptr, "Static", nullptr); s; s = FindWindowExA(box, s, "Static", nullptr)) {
        LONG style = GetWindowLongA(s, GWL_STYLE);
        bool emptyIcon = (style & SS_TYPEMASK) == SS_ICON && !SendMessageA(s, STM_GETICON, 0, 0);
        char caption[64] = {};
        GetWindowTextA(s, caption, sizeof caption);
        bool emptyText = (style & SS_TYPEMASK) != SS_ICON && caption[0] == 0;
        if (!IsWindowVisible(s) || !(emptyIcon || emptyText)) continue;
        iconStatics += emptyIcon;
        RECT r{};
        GetWindowRect(s, &r);
        OffsetRect(&r, -boxRect.left, -boxRect.top);
        // What other controls (the OK button) cover of it is theirs.
        std::vector<RECT> covered;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
          RECT cr{};
          GetWindowRect(c, &cr);
          OffsetRect(&cr, -boxRect.left, -boxRect.top);
          if (c != s && IsWindowVisible(c)) covered.push_back(cr);
        }
        std::vector<COLORREF> shown = WindowPixels(box, r);
        std::size_t i = 0;
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x, ++i) {
            POINT p{x, y};
            bool under = false;
            for (const RECT& cr : covered) under = under || PtInRect(&cr, p);
            if (under) continue;
            std::uint32_t argb = testing_support::DcPixel(frame, x, y);
            COLORREF ground = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
            ++checked;
            if (!NearColour(shown[i], ground, 2) && faults.empty())
              faults = std::to_string(x) + "," + std::to_string(y) + ": " + testing_support::ColourHex(shown[i]) +
                       " not " + testing_support::ColourHex(ground);
          }
      }
    });
    EXPECT_EQ(SkinnedMessageBoxA(text, "提示", MB_OK), IDOK);
    ASSERT_TRUE(visit.Looked());
    EXPECT_EQ(iconStatics, 1);
    EXPECT_GT(checked, 100);
    EXPECT_EQ(faults, "");
  }
}

// A real box whose text ends its lines with CR LF shows its text as the same box with LF does:
// no missing-glyph box after any line.
TEST_F(DialogSkinTest, AMessageBoxShowsCrLfLineEndsAsLfOnes) {
  auto textPixels = [](const char* text) {
    std::vector<COLORREF> pixels;
    MessageBoxVisit visit([&](HWND box) {
      for (HWND s = FindWindowExA(box, nullptr, "Static", nullptr); s; s = FindWindowExA(box, s, "Static", nullptr)) {
        if ((GetWindowLongA(s, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
        RECT r{};
        GetClientRect(s, &r);
        pixels = testing_support::PixelsOf(s, r);
      }
    });
    SkinnedMessageBoxA(text, "提示：", MB_OK | MB_ICONINFORMATION);
    return pixels;
  };
  std::vector<COLORREF> byLf = textPixels("该资源需要符合以下几点要求\n①必须为没有的资源\n③与POST有关");
  std::vector<COLORREF> byCrLf = textPixels("该资源需要符合以下几点要求\r\n①必须为没有的资源\r\n③与POST有关");
  ASSERT_FALSE(byLf.empty());
  ASSERT_EQ(byCrLf.size(), byLf.size());
  EXPECT_EQ(std::mismatch(byCrLf.begin(), byCrLf.end(), byLf.begin()).first - byCrLf.begin(),
            static_cast<std::ptrdiff_t>(byLf.size()));
}

// A real box with the real pointer resting on its close button or its OK button: a full repaint
// of the box shows the hover look the move painted, pixel for pixel.
TEST_F(DialogSkinTest, AMessageBoxKeepsTheHoverLookUnderARestingPointerThroughAFullRepaint) {
  struct Row {
    const char* name;
    std::function<POINT(HWND)> at;  // window coordinates of the box
    std::function<bool(HWND)> hot;
  } rows[] = {
      {"close button",
       [](HWND box) {
         RECT r{};
         GetWindowRect(box, &r);
         return POINT{r.right - r.left - 20, 12};
       },
       [](HWND box) { return skin::SkinRecordOf(box)->CloseHot == 1; }},
      {"OK button",
       [](HWND box) {
         RECT r{}, b{};
         GetWindowRect(box, &r);
         GetWindowRect(GetDlgItem(box, IDOK), &b);
         return POINT{(b.left + b.right) / 2 - r.left, (b.top + b.bottom) / 2 - r.top};
       },
       [](HWND box) {
         HWND ok = GetDlgItem(box, IDOK);
         return skin::HoldsHotMark(*skin::SkinRecordOf(box), skin::HotButton,
                                   static_cast<int>(skin::GetSkinProp(ok, skin::PropListIndex)));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string differences = "not looked at";
    bool hot = false;
    MessageBoxVisit visit([&](HWND box) {
      const POINT at = row.at(box);
      testing_support::MovePointerToWindowPoint(box, at.x, at.y);
      hot = row.hot(box);
      testing_support::WindowImage shown(box);
      testing_support::FullRepaint(box);
      differences = shown.Differences(testing_support::WindowImage(box));
    });
    EXPECT_EQ(SkinnedMessageBoxA("指针停在按钮上", "提示", MB_OK), IDOK);
    testing_support::MovePointerAway();
    ASSERT_TRUE(visit.Looked());
    EXPECT_TRUE(hot) << "the move did not make it hot";
    EXPECT_EQ(differences, "") << "the screen differs from a full repaint";
  }
}

// ---- colour-keyed controls ----

HWND AddToolbar(HWND parent, RECT at) {
  HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                             WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, at.left,
                             at.top, at.right - at.left, at.bottom - at.top, parent, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBBUTTON button{};
  button.iBitmap = I_IMAGENONE;
  button.idCommand = 1;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_BUTTON;
  SendMessageA(bar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  SendMessageA(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(80, 30));
  Pump(5);
  return bar;
}

RECT ButtonRect(HWND bar) {
  RECT r{};
  SendMessageA(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

TEST_F(DialogSkinTest, ToolbarsAreKeyedAndShowTheSkinUnderThem) {
  PlainDialog dialog("toolbar", {60, 60, 360, 260});
  HWND bar = AddToolbar(dialog.Window(), {20, 60, 220, 100});
  skin::SkinDialog(dialog.Window());
  int id = skin::FindSkinWindow(dialog.Window());
  auto& keyed = skin::SkinWindowTable[static_cast<std::size_t>(id)].ColorKeyed;
  ASSERT_EQ(keyed.Count(), 1u);
  EXPECT_EQ(keyed[1].Window, bar);
  EXPECT_EQ(keyed[1].KeyColour, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(skin::GetSkinProp(bar, skin::PropKeyedIndex), 1);
  EXPECT_EQ(skin::GetSkinProp(bar, skin::PropKeyedSkinId), id);
  EXPECT_NE(skin::GetSkinProp(bar, skin::PropKeyedProc), 0);

  PaintNow(dialog.Window());
  RepaintChildOverGreen(bar);
  RECT r = ButtonRect(bar);
  // Wine's toolbar leaves its button face to the erase: the face shows the skin.
  COLORREF c = WindowPixelOf(bar, r.left + 4, r.top + 4);
  EXPECT_TRUE(NearColour(c, Ground(), 2)) << std::hex << c;

  // Refused: a second key on the same control, and a window under no skinned window.
  EXPECT_FALSE(skin::SkinColorKeyed(bar));
  EXPECT_EQ(keyed.Count(), 1u);
  HWND loose = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(skin::SkinColorKeyed(loose));
  EXPECT_EQ(skin::GetSkinProp(loose, skin::PropKeyedProc), 0);
  DestroyWindow(loose);
  // No toolbar: nothing keyed.
  PlainDialog empty("none", {60, 60, 200, 160});
  skin::SkinDialog(empty.Window());
  EXPECT_TRUE(skin::SkinWindowTable[static_cast<std::size_t>(skin::FindSkinWindow(empty.Window()))].ColorKeyed.Fresh());
}

TEST_F(DialogSkinTest, FaceColourPixelsBecomeTheVeiledBackgroundOthersStay) {
  PlainDialog dialog("keyed", {60, 60, 360, 260});
  skin::SkinDialog(dialog.Window());
  // Push buttons made after the take-over are no skinned buttons: they paint their own face,
  // in the system face colour, into the DC they are given.
  HWND keyedButton = dialog.AddChild("Button", "", {20, 60, 120, 90});
  HWND offButton = dialog.AddChild("Button", "", {20, 110, 120, 140});
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_TRUE(skin::SkinColorKeyed(keyedButton));
  ASSERT_TRUE(skin::SkinColorKeyed(offButton, face ^ 0x01));  // one off the face in the lowest byte
  PaintNow(dialog.Window());
  for (HWND b : {keyedButton, offButton}) RepaintChildOverGreen(b);
  COLORREF veiled = BlendOver(0xFFFFFF, skin::VeilAlpha, Ground());
  COLORREF c = WindowPixelOf(keyedButton, 50, 15);
  EXPECT_TRUE(NearColour(c, veiled, 2)) << std::hex << c << " " << veiled;
  EXPECT_EQ(WindowPixelOf(offButton, 50, 15), face);
}

TEST_F(DialogSkinTest, AKeyedControlWithAChildBecomesAPanelThatKeepsItsPainting) {
  PlainDialog dialog("panel", {60, 60, 360, 260});
  skin::SkinDialog(dialog.Window());
  int id = skin::FindSkinWindow(dialog.Window());
  // Made after the take-over: no skinned statics.
  HWND holder = dialog.AddChild("Static", "", {20, 60, 220, 140});
  HWND inner = CreateWindowExA(0, "Button", "内", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, holder, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND lone = dialog.AddChild("Static", "", {20, 150, 120, 170});
  ASSERT_TRUE(skin::SkinColorKeyed(holder, std::nullopt, 0x00FF0000, 0));
  int panel = skin::FindPanel(id, holder);
  ASSERT_GT(panel, 0);
  const auto& p = skin::SkinWindowTable[static_cast<std::size_t>(id)].Panels[static_cast<std::size_t>(panel)];
  EXPECT_EQ(p.Painted, 0);
  EXPECT_EQ(p.FillColour, 0x00FF0000u);
  EXPECT_EQ(p.FillAlpha, 0);  // as given, not the panel default
  EXPECT_NE(skin::GetSkinProp(inner, skin::PropPreviousProc), 0);  // the panel skinned its child
  ASSERT_TRUE(skin::SkinColorKeyed(lone));
  EXPECT_EQ(skin::FindPanel(id, lone), 0);
}

TEST_F(DialogSkinTest, AKeyedControlPaintingIntoTheGivenDcIsLeftValidated) {
  PlainDialog dialog("validate", {60, 60, 360, 260});
  skin::SkinDialog(dialog.Window());
  PaintNow(dialog.Window());
  // A static made after the take-over is no skinned static: keyed, it paints through the
  // screen path, and draws into the DC it is given.
  HWND label = dialog.AddChild("Static", "键", {20, 60, 120, 80});
  ASSERT_TRUE(skin::SkinColorKeyed(label));
  InvalidateRect(label, nullptr, FALSE);
  UpdateWindow(label);
  RECT u{};
  EXPECT_FALSE(GetUpdateRect(label, &u, FALSE));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, label, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

}  // namespace
