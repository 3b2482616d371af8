// The button family on the skinned test window: what the installers take, the procedure's
// messages, hover with the real pointer, and the painters' pixels over the window's pattern.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_base.h"
#include "graphics/gdiplus_values.h"
#include "skin/button_painters.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_buttons.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using skin::RepaintButtonNow;
using skin::SkinButtonRecord;
using testing_support::MovePointerTo;
using testing_support::NearColour;
using testing_support::PixelOf;
using testing_support::PixelsOf;
using testing_support::Pump;
using testing_support::PumpUntil;
using testing_support::SendMouseButton;

constexpr COLORREF kTheme = RGB(0xE0, 0x20, 0x10);
constexpr COLORREF kOtherTheme = RGB(0x10, 0xC0, 0x30);
constexpr COLORREF kGlow = 0x00DDCA22;
constexpr COLORREF kCaption = RGB(0, 0, 0xFF);

std::string Hex(COLORREF c) { return testing_support::ColourHex(c); }

// Source-over of a colour at an alpha, as GDI+ blends onto an opaque pixel.
COLORREF Over(COLORREF under, COLORREF colour, int alpha) {
  auto mix = [&](int shift) {
    int u = (under >> shift) & 0xFF, c = (colour >> shift) & 0xFF;
    return (c * alpha + u * (255 - alpha) + 127) / 255;
  };
  return RGB(mix(0), mix(8), mix(16));
}

// A solid PNG picture made with GDI+.
qm::ByteBuffer SolidPng(int w, int h, COLORREF colour) {
  graphics::Bitmap bitmap;
  bitmap.Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, qm::ArgbOf(colour));
  return bitmap.SaveToMemory(std::string(graphics::ImageFormatPNG));
}

// A 32-bit canvas painters draw into, read back pixel by pixel.
class Canvas {
 public:
  Canvas(int w, int h) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = testing_support::TopDownDib(w, h, reinterpret_cast<void**>(&bits_));
    old_ = SelectObject(dc_, bitmap_);
    w_ = w;
    h_ = h;
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    std::uint32_t p = bits_[y * w_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  void Fill(COLORREF c) {
    for (int i = 0; i < w_ * h_; ++i) bits_[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  // Pixels within `tolerance` of the colour in the rectangle.
  int Count(COLORREF c, RECT r, int tolerance = 40) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += NearColour(At(x, y), c, tolerance);
    return n;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
  int w_, h_;
};

// The parent's WM_COMMAND notifications and the captions the skin held at each WM_DRAWITEM.
struct ParentLog {
  std::vector<WPARAM> commands;
  std::vector<std::string> drawnCaptions;
  int drawItems = 0;
};
ParentLog* parentLog = nullptr;
WNDPROC parentPrevious = nullptr;

LRESULT CALLBACK LoggingParent(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (parentLog && message == WM_COMMAND) parentLog->commands.push_back(wp);
  if (parentLog && message == WM_DRAWITEM) {
    ++parentLog->drawItems;
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    auto ref = skin::FindControlRecord(item->hwndItem, &skin::SkinWindowRecord::Buttons);
    parentLog->drawnCaptions.push_back(ref ? ref.Record->Caption : "?");
  }
  return CallWindowProcA(parentPrevious, window, message, wp, lp);
}

class ButtonSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTheme = skin::ThemeColour;
    skin::SkinControlsEnabled = 1;
    host = std::make_unique<skin_tests::SkinnedTestWindow>();
    MovePointerTo(host->Window(), 235, 195);  // away from every button
  }
  void TearDown() override {
    parentLog = nullptr;
    if (parentPrevious) {
      SetWindowLongPtrA(host->Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentPrevious));
      parentPrevious = nullptr;
    }
    host.reset();
    skin::ThemeColour = savedTheme;
  }
  HWND Add(DWORD type, RECT at, const char* text = "OK") {
    HWND b = host->AddChild("BUTTON", at, type, 0, nullptr, text);
    skin::SetSkinProp(b, skin::PropTextColour, kCaption);
    return b;
  }
  void Install() {
    skin::SkinPushButtons(host->SkinId(), host->Window());
    skin::SkinCheckAndRadioButtons(host->SkinId(), host->Window());
  }
  SkinButtonRecord& Rec(HWND b) {
    return host->Record().Buttons[static_cast<std::size_t>(skin::GetSkinProp(b, skin::PropListIndex))];
  }
  void LogParent() {
    parentPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(host->Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingParent)));
    parentLog = &log;
  }
  // The background the skin copies under a child at its client point.
  COLORREF Background(HWND child, int x, int y) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(host->Window(), &p);
    return skin_tests::SkinnedTestWindow::ExpectedPixel(p.x + x, p.y + y);
  }

  COLORREF savedTheme = 0;
  std::unique_ptr<skin_tests::SkinnedTestWindow> host;
  ParentLog log;
};

TEST_F(ButtonSkin, InstallersTakeTheirTypesOnceWithCaptionFontAndProperties) {
  HFONT tahoma = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  struct Row {
    DWORD type;
    int kind;   // -1: left alone
    int index;  // expected list index
    bool font;  // given Tahoma 13 bold
  };
  const Row rows[] = {
      {BS_PUSHBUTTON, 0, 1, true},     {BS_DEFPUSHBUTTON, 0, 2, false}, {BS_USERBUTTON, 0, 3, false},
      {BS_OWNERDRAW, -1, 0, false},    {BS_CHECKBOX, 5, 4, true},       {BS_AUTOCHECKBOX, 5, 5, false},
      {BS_PUSHBOX, 5, 6, false},       {BS_AUTORADIOBUTTON, 4, 7, false}, {BS_RADIOBUTTON, -1, 0, false},
      {BS_3STATE, -1, 0, false},       {BS_AUTO3STATE, -1, 0, false},   {BS_GROUPBOX, -1, 0, false},
  };
  std::vector<HWND> buttons;
  std::vector<LONG_PTR> procs;
  int i = 0;
  for (const Row& row : rows) {
    std::string caption = "b" + std::to_string(i);
    HWND b = Add(row.type, {4 + (i % 4) * 58, 4 + (i / 4) * 30, 4 + (i % 4) * 58 + 56, 4 + (i / 4) * 30 + 26},
                 caption.c_str());
    if (row.font) SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(tahoma), FALSE);
    buttons.push_back(b);
    procs.push_back(GetWindowLongPtrA(b, GWLP_WNDPROC));
    ++i;
  }
  skin::ControlFont plain = skin::GetControlFont(buttons[1]);
  for (int round = 0; round < 2; ++round) Install();

  auto& list = host->Record().Buttons;
  EXPECT_EQ(list.Count(), 7u);
  auto entry = reinterpret_cast<LONG_PTR>(&skin::SkinButtonProcEntry);
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    SCOPED_TRACE("row " + std::to_string(r) + " type " + std::to_string(rows[r].type));
    HWND b = buttons[r];
    LONG style = GetWindowLongA(b, GWL_STYLE);
    if (rows[r].kind < 0) {
      EXPECT_EQ(GetPropA(b, skin::PropPreviousProc), nullptr);
      EXPECT_EQ(GetWindowLongPtrA(b, GWLP_WNDPROC), procs[r]);
      EXPECT_EQ(style & 0xF, static_cast<LONG>(rows[r].type));
      EXPECT_EQ(skin::FindSkinButton(host->SkinId(), b), 0);
      continue;
    }
    EXPECT_EQ(skin::GetSkinProp(b, skin::PropListIndex), rows[r].index);
    EXPECT_EQ(skin::GetSkinProp(b, skin::PropOwnerSkinId), host->SkinId());
    EXPECT_EQ(skin::GetSkinProp(b, skin::PropPreviousProc), procs[r]);  // never the skin's own
    EXPECT_EQ(GetWindowLongPtrA(b, GWLP_WNDPROC), entry);
    EXPECT_EQ(skin::FindSkinButton(host->SkinId(), b), rows[r].index);
    const SkinButtonRecord& rec = list[static_cast<std::size_t>(rows[r].index)];
    EXPECT_EQ(rec.Window, b);
    EXPECT_EQ(rec.Kind, rows[r].kind);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(rec.PreviousProc), procs[r]);
    EXPECT_EQ(rec.Caption, "b" + std::to_string(r));
    EXPECT_EQ(rec.Tooltip.Window, nullptr);  // made, not created
    EXPECT_EQ(style & 0xF, rows[r].kind == 0 ? BS_OWNERDRAW : static_cast<LONG>(rows[r].type));
    if (rows[r].font) {
      EXPECT_EQ(rec.FontFace, "Tahoma");
      EXPECT_EQ(rec.FontSize, 13);
      EXPECT_EQ(rec.FontStyle, 1);
    } else if (rows[r].kind == 0 && plain.Face.empty()) {
      EXPECT_EQ(rec.FontFace, "宋体");  // a font GDI+ cannot use
      EXPECT_EQ(rec.FontSize, 12);
    } else {
      EXPECT_EQ(rec.FontFace, plain.Face);  // stored as reported
      EXPECT_EQ(rec.FontSize, plain.Size);
    }
    // A message still reaches the system procedure exactly once.
    char text[16] = {};
    EXPECT_EQ(GetWindowTextA(b, text, sizeof text), static_cast<int>(rec.Caption.size()));
  }
  for (HWND b : buttons) DestroyWindow(b);
  DeleteObject(tahoma);
}

TEST(ButtonStyles, AutoRadioTestOnAWholeStyle) {
  struct Row {
    LONG style;
    bool radio;
  };
  const Row rows[] = {
      {BS_AUTORADIOBUTTON, true},
      {BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_LEFTTEXT, true},
      {BS_RADIOBUTTON | WS_CHILD, false},
      {BS_PUSHBUTTON, false},
      {BS_OWNERDRAW, false},  // has 0x2
      {0xD, false},           // has 0x4
      {BS_USERBUTTON, false},
  };
  for (const Row& r : rows) EXPECT_EQ(skin::IsAutoRadioButton(r.style), r.radio) << std::hex << r.style;
}

TEST_F(ButtonSkin, InstallersTakeNothingWhileSkinningIsOffAndReuseTheEmptyElement) {
  HWND push = Add(BS_PUSHBUTTON, {10, 10, 90, 40});
  skin::SkinControlsEnabled = 0;
  Install();
  skin::SkinControlsEnabled = 1;
  EXPECT_EQ(GetPropA(push, skin::PropPreviousProc), nullptr);
  ASSERT_EQ(host->Record().Buttons.Count(), 1u);
  EXPECT_EQ(host->Record().Buttons[1].Window, nullptr);
  Install();
  EXPECT_EQ(host->Record().Buttons.Count(), 1u);
  EXPECT_EQ(skin::GetSkinProp(push, skin::PropListIndex), 1);
  EXPECT_EQ(skin::TakeButtonElement(host->SkinId()), 2u);
  EXPECT_EQ(skin::TakeButtonElement(999), 0u);
}

TEST_F(ButtonSkin, GetControlFontReadsTheControlsFontAndLeavesItAlone) {
  HWND b = Add(BS_PUSHBUTTON, {10, 10, 90, 40});
  HFONT font = CreateFontA(-15, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  skin::ControlFont f = skin::GetControlFont(b);
  EXPECT_EQ(f.Face, "Tahoma");
  EXPECT_EQ(f.Size, 15);
  EXPECT_EQ(f.Style, 2);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(b, WM_GETFONT, 0, 0)), font);
  // Without a font the control reports the DC's; the result is whatever GDI+ makes of it, with
  // an empty face exactly when the size is 0.
  HWND bare = Add(BS_PUSHBUTTON, {100, 10, 180, 40});
  skin::ControlFont none = skin::GetControlFont(bare);
  EXPECT_EQ(none.Face.empty(), none.Size == 0) << none.Face << " " << none.Size;
  EXPECT_EQ(SendMessageA(bare, WM_GETFONT, 0, 0), 0);
  DestroyWindow(b);
  DeleteObject(font);
}

TEST_F(ButtonSkin, PointerHoverPaintsHotOnceAndLeavingPaintsPlainOrFocused) {
  skin::ThemeColour = kTheme;
  HWND one = Add(BS_PUSHBUTTON, {10, 10, 90, 40}, "one");
  HWND two = Add(BS_PUSHBUTTON, {110, 10, 190, 40}, "two");
  Install();
  Pump(30);
  auto& rec = host->Record();
  auto border = [](HWND b) { return PixelOf(b, 40, 0); };
  EXPECT_FALSE(NearColour(border(one), kTheme, 8)) << Hex(border(one));

  MovePointerTo(one, 30, 15);
  EXPECT_TRUE(PumpUntil([&] { return NearColour(border(one), kTheme, 2); }, testing_support::kStateDeadlineMs)) << Hex(border(one));
  EXPECT_EQ(rec.HotIndex, 1);
  EXPECT_EQ(rec.PaintedHotIndex, 1);
  EXPECT_EQ(rec.HotKind, skin::HotButton);

  // Moving inside repaints nothing: a mark on the screen survives.
  HDC dc = GetDC(one);
  SetPixel(dc, 40, 0, RGB(255, 0, 255));
  ReleaseDC(one, dc);
  MovePointerTo(one, 50, 20);
  MovePointerTo(one, 60, 12);
  EXPECT_EQ(border(one), RGB(255, 0, 255));
  EXPECT_EQ(rec.PaintedHotIndex, 1);

  // Button two has the focus: it shows the glow once the pointer leaves it.
  SetFocus(two);
  Pump(30);
  MovePointerTo(two, 30, 15);
  EXPECT_TRUE(PumpUntil([&] { return NearColour(border(two), kTheme, 2); }, testing_support::kStateDeadlineMs)) << Hex(border(two));
  EXPECT_TRUE(PumpUntil([&] { return !NearColour(border(one), RGB(255, 0, 255), 2) &&
                                     !NearColour(border(one), kTheme, 8); }, testing_support::kStateDeadlineMs))
      << Hex(border(one));
  EXPECT_EQ(rec.HotIndex, 2);
  COLORREF plainOne = border(one);

  MovePointerTo(host->Window(), 150, 150);
  EXPECT_TRUE(PumpUntil([&] { return !NearColour(border(two), kTheme, 8); }, testing_support::kStateDeadlineMs)) << Hex(border(two));
  EXPECT_EQ(rec.PaintedHotIndex, 0);
  // The focused look: glow blue well above the plain border's.
  EXPECT_GT(GetBValue(border(two)), GetBValue(plainOne) + 20) << Hex(border(two)) << " " << Hex(plainOne);

  // A release clears the painted hot index, so the next move paints hot again: after a real
  // press and release (the system repaints without the hot bit, and moves the pointer
  // virtually when the capture ends) the button is hot again.
  MovePointerTo(one, 30, 15);
  ASSERT_TRUE(PumpUntil([&] { return NearColour(border(one), kTheme, 2); }, testing_support::kStateDeadlineMs));
  SendMessageA(one, WM_LBUTTONUP, 0, MAKELPARAM(30, 15));
  EXPECT_EQ(rec.PaintedHotIndex, 0);
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  MovePointerTo(one, 35, 16);
  EXPECT_TRUE(PumpUntil([&] { return NearColour(border(one), kTheme, 2); }, testing_support::kStateDeadlineMs)) << Hex(border(one));
  EXPECT_EQ(rec.PaintedHotIndex, 1);
  MovePointerTo(host->Window(), 150, 150);
  Pump(50);
}

// The real pointer resting on a button, focused or not: a full repaint of the window shows the
// hover look the move painted, pixel for pixel.
TEST_F(ButtonSkin, AFullRepaintKeepsTheHoverLookUnderARestingPointer) {
  skin::ThemeColour = kTheme;
  struct Row {
    const char* kind;
    DWORD type;
    bool focused;
  } rows[] = {
      {"push button", BS_PUSHBUTTON, false},  {"focused push button", BS_PUSHBUTTON, true},
      {"check box", BS_AUTOCHECKBOX, false},  {"focused check box", BS_AUTOCHECKBOX, true},
      {"radio button", BS_AUTORADIOBUTTON, false},
  };
  int top = 10;
  std::vector<std::pair<const Row*, HWND>> buttons;
  for (const Row& row : rows) {
    buttons.emplace_back(&row, Add(row.type, {10, top, 110, top + 24}, row.kind));
    top += 34;
  }
  Install();
  host->Repaint();
  Pump(30);
  for (auto [row, b] : buttons) {
    SCOPED_TRACE(row->kind);
    if (row->focused) SetFocus(b);
    MovePointerTo(b, 50, 12);
    const int index = static_cast<int>(skin::GetSkinProp(b, skin::PropListIndex));
    ASSERT_TRUE(skin::HoldsHotMark(host->Record(), skin::HotButton, index));
    testing_support::WindowImage shown(b);
    testing_support::FullRepaint(host->Window());
    EXPECT_EQ(shown.Differences(testing_support::WindowImage(b)), "") << "the screen differs from a full repaint";
  }
  MovePointerTo(host->Window(), 235, 195);
  Pump(50);
}

TEST_F(ButtonSkin, ProcedureMessages) {
  LogParent();
  HWND push = Add(BS_PUSHBUTTON, {10, 10, 90, 40}, "old");
  SetWindowLongPtrA(push, GWLP_ID, 77);
  Install();
  Pump(30);

  // A real double click is one click. The four come at once: handled one by one on a loaded
  // machine, the second press could come past the double-click time.
  MovePointerTo(push, 30, 15);
  log.commands.clear();
  INPUT presses[4]{};
  for (int i = 0; i < 4; ++i) {
    presses[i].type = INPUT_MOUSE;
    presses[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  SendInput(4, presses, sizeof(INPUT));
  testing_support::SettlePointer();
  int clicks = 0;
  for (WPARAM c : log.commands) clicks += (LOWORD(c) == 77 && HIWORD(c) == BN_CLICKED);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageA(push, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5)), 0);
  MovePointerTo(host->Window(), 150, 150);

  EXPECT_EQ(SendMessageA(push, WM_NCPAINT, 1, 0), 1);

  // The caption is current before the system repaints.
  log.drawnCaptions.clear();
  SetWindowTextA(push, "new");
  UpdateWindow(push);
  Pump(20);
  EXPECT_EQ(Rec(push).Caption, "new");
  ASSERT_FALSE(log.drawnCaptions.empty());
  EXPECT_EQ(log.drawnCaptions.back(), "new");
  SendMessageA(push, WM_SETTEXT, 0, 0);
  EXPECT_EQ(Rec(push).Caption, "");

  // The dialog manager's default-button style keeps the button owner-drawn.
  SendMessageA(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLongA(push, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  log.drawItems = 0;
  InvalidateRect(push, nullptr, TRUE);
  UpdateWindow(push);
  Pump(20);
  EXPECT_GE(log.drawItems, 1);

  // Focus follows the messages.
  SetFocus(push);
  EXPECT_EQ(Rec(push).Focused, 1);
  SetFocus(host->Window());
  EXPECT_EQ(Rec(push).Focused, 0);
}

// Tick and dot pixels after each way of changing the state.
TEST_F(ButtonSkin, CheckBoxAndRadioShowTheNewStateAtOnce) {
  HWND box = Add(BS_AUTOCHECKBOX, {10, 10, 110, 31}, "box");    // height 21: glyph at y = 4
  HWND radio = Add(BS_AUTORADIOBUTTON, {10, 50, 110, 70}, "dot");  // height 20: ring at y = 4
  Install();
  host->Repaint();
  Pump(30);
  auto ticked = [&] { return PixelOf(box, 9, 4 + 3) == RGB(0x24, 0x6E, 0x75); };
  const int plainRed = GetRValue(PixelOf(radio, 6, 4 + 6));
  auto dotted = [&] { return GetRValue(PixelOf(radio, 6, 4 + 6)) + 25 < plainRed; };
  EXPECT_FALSE(ticked()) << Hex(PixelOf(box, 9, 7));
  EXPECT_EQ(PixelOf(box, 9, 7), RGB(0xF4, 0xF1, 0xEC));  // the field at i + j = 10

  struct Step {
    const char* what;
    std::function<void()> act;
    bool tick, dot;
  };
  const Step steps[] = {
      {"BM_SETCHECK box", [&] { SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0); }, true, false},
      {"BM_SETCHECK radio", [&] { SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0); }, true, true},
      {"space box",
       [&] {
         SendMessageA(box, WM_KEYDOWN, VK_SPACE, 0);
         SendMessageA(box, WM_KEYUP, VK_SPACE, 0);
       },
       false, true},
      {"BM_SETCHECK radio off", [&] { SendMessageA(radio, BM_SETCHECK, BST_UNCHECKED, 0); }, false, false},
      {"space radio",
       [&] {
         SendMessageA(radio, WM_KEYDOWN, VK_SPACE, 0);
         SendMessageA(radio, WM_KEYUP, VK_SPACE, 0);
       },
       false, true},
      {"space box again",
       [&] {
         SendMessageA(box, WM_KEYDOWN, VK_SPACE, 0);
         SendMessageA(box, WM_KEYUP, VK_SPACE, 0);
       },
       true, true},
  };
  for (const Step& s : steps) {
    s.act();  // no pumping: the state shows before any WM_PAINT
    EXPECT_EQ(ticked(), s.tick) << s.what << " " << Hex(PixelOf(box, 9, 7));
    EXPECT_EQ(dotted(), s.dot) << s.what << " " << Hex(PixelOf(radio, 6, 10));
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
  }
  // Real clicks, with everything the system paints on the way (press, focus, release, the
  // hover look): once the pointer has left, the box shows the new state in its own glyphs.
  const COLORREF onFrame = RGB(0x18, 0x51, 0x84);
  auto clicks = [&](HWND b, int count) {
    // Past the double-click time, so the first press never pairs with the previous group's.
    Pump(static_cast<int>(GetDoubleClickTime()) + 100);
    MovePointerTo(b, 50, 10);
    for (int i = 0; i < count; ++i) {
      SendMouseButton(MOUSEEVENTF_LEFTDOWN, 0);
      SendMouseButton(MOUSEEVENTF_LEFTUP, 0);
    }
    // The release's own move may make the button hot again after the hot index was cleared;
    // the leave then comes on the system's tracking timer (about 400 ms), which the move waits for.
    MovePointerTo(host->Window(), 200, 150);
    PumpUntil([&] { return host->Record().PaintedHotIndex == 0; }, testing_support::kStateDeadlineMs);
    Pump(50);
  };
  clicks(box, 1);
  EXPECT_FALSE(ticked()) << Hex(PixelOf(box, 9, 7));
  EXPECT_EQ(PixelOf(box, 9, 7), RGB(0xF4, 0xF1, 0xEC));
  clicks(box, 2);  // a double click is one click
  EXPECT_TRUE(ticked()) << Hex(PixelOf(box, 9, 7));
  EXPECT_EQ(PixelOf(box, 0, 4 + 6), onFrame);
  SendMessageA(radio, BM_SETCHECK, BST_UNCHECKED, 0);
  clicks(radio, 1);
  EXPECT_TRUE(dotted()) << Hex(PixelOf(radio, 6, 10));
  EXPECT_EQ(SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(ticked());
}

// Wine's button control paints a check box or radio button in the system look straight onto
// the screen on several messages, with no WM_PAINT after: each time the skin's own paint must
// end up on top, as a fresh skin paint shows it.
TEST_F(ButtonSkin, CheckBoxAndRadioKeepTheSkinWhateverTheSystemPaints) {
  HWND autoBox = Add(BS_AUTOCHECKBOX, {10, 10, 130, 31}, "auto box");
  HWND plainBox = Add(BS_CHECKBOX, {10, 40, 130, 61}, "plain box");
  HWND radio = Add(BS_AUTORADIOBUTTON, {10, 70, 130, 90}, "radio");
  HWND elsewhere = Add(BS_AUTOCHECKBOX, {10, 110, 130, 131}, "elsewhere");
  Install();
  host->Repaint();
  Pump(30);
  const RECT area{0, 0, 120, 20};
  auto click = [](HWND b) {
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
  };
  struct Step {
    const char* what;
    std::function<void(HWND)> act;
  };
  const Step steps[] = {
      {"BM_SETSTATE pushed", [](HWND b) { SendMessageA(b, BM_SETSTATE, TRUE, 0); }},
      {"BM_SETSTATE released", [](HWND b) { SendMessageA(b, BM_SETSTATE, FALSE, 0); }},
      {"disabled", [](HWND b) { EnableWindow(b, FALSE); }},
      {"enabled", [](HWND b) { EnableWindow(b, TRUE); }},
      {"focused", [](HWND b) { SetFocus(b); }},
      {"focus lost", [&](HWND) { SetFocus(elsewhere); }},
      {"new caption", [](HWND b) { SetWindowTextA(b, "new text"); }},
      {"clicked", click},
      {"clicked again", click},
  };
  for (HWND b : {autoBox, plainBox, radio}) {
    char name[32] = {};
    GetWindowTextA(b, name, sizeof name);
    for (const Step& s : steps) {
      // At once, before any WM_PAINT, and once the messages that follow have come.
      s.act(b);
      std::vector<COLORREF> atOnce = PixelsOf(b, area);
      Pump(30);
      std::vector<COLORREF> later = PixelsOf(b, area);
      RepaintButtonNow(b, 0, false);
      std::vector<COLORREF> skinned = PixelsOf(b, area);
      int differing = 0, differingLater = 0;
      for (std::size_t i = 0; i < skinned.size(); ++i) {
        differing += atOnce[i] != skinned[i];
        differingLater += later[i] != skinned[i];
      }
      EXPECT_EQ(differing, 0) << name << ": " << s.what << " showed the system look";
      EXPECT_EQ(differingLater, 0) << name << ": " << s.what << " left the system look on screen";
    }
  }
  // The skin's own look, not the system's, is what was compared: its background shows beside
  // the caption.
  EXPECT_EQ(PixelOf(plainBox, 118, 1), Background(plainBox, 118, 1));
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
}

// The push painter into a canvas, over the background of a button at (20, 30) of the window.
class PushPainter : public ButtonSkin {
 protected:
  void SetUp() override {
    ButtonSkin::SetUp();
    button = Add(BS_PUSHBUTTON, {20, 30, 120, 60}, "国国国");
    Install();
  }
  COLORREF Paint(int state, int x, int y) {
    Canvas canvas(100, 30);
    skin::PaintPushButton(button, canvas.Dc(), state, {0, 0, 100, 30});
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
    return canvas.At(x, y);
  }
  HWND button = nullptr;
};

TEST_F(PushPainter, StatesOverTheBackground) {
  skin::ThemeColour = kTheme;
  COLORREF bg = Background(button, 50, 0);
  // Row 0 under the border: the white base, the gloss's top, then the border.
  COLORREF glossTop = Over(Over(bg, RGB(255, 255, 255), 120), RGB(255, 255, 255), 50);
  COLORREF focused = Paint(16, 50, 0);
  struct Row {
    int state, x, y;
    COLORREF expected;
    int tolerance;
  };
  const Row rows[] = {
      {0, 0, 0, Background(button, 0, 0), 0},             // a rounded corner shows the window
      {0, 99, 29, Background(button, 99, 29), 0},
      {0, 50, 0, Over(glossTop, 0, 120), 4},              // black border at alpha 120
      {64, 50, 0, kTheme, 1},                             // hot: the theme's border
      {64, 0, 15, kTheme, 1},
      {80, 50, 0, kTheme, 1},                             // hot wins over focus
      {4, 0, 0, RGB(0xC0, 0xC0, 0xC0), 0},                // disabled: opaque grey corners
      {4, 99, 29, RGB(0xC0, 0xC0, 0xC0), 0},
      {4, 50, 0, Over(Over(RGB(0xC0, 0xC0, 0xC0), RGB(255, 255, 255), 50), 0, 80), 4},
      {17, 50, 0, focused, 0},                            // pressed keeps the glow border
  };
  for (const Row& r : rows) {
    COLORREF got = Paint(r.state, r.x, r.y);
    EXPECT_TRUE(NearColour(got, r.expected, r.tolerance))
        << "state " << r.state << " at " << r.x << "," << r.y << ": " << Hex(got) << " expected " << Hex(r.expected);
  }
  // Focus: the glow's blue over the plain border.
  COLORREF plain = Paint(0, 50, 0);
  EXPECT_GT(GetBValue(focused), GetBValue(plain) + 40) << Hex(focused) << " " << Hex(plain);
  // Pressed: the theme tint inside the edge.
  // Pressed: row 3 gets the overlay's colour 1.5 / 26 of the way from theme alpha 60 to white
  // alpha 100.
  COLORREF inside16 = Paint(16, 50, 3), inside17 = Paint(17, 50, 3);
  COLORREF tint = Over(inside16, RGB(226, 45, 30), 62);
  EXPECT_TRUE(NearColour(inside17, tint, 4)) << Hex(inside17) << " expected " << Hex(tint);
}

TEST_F(PushPainter, HotFollowsTheThemeWhileTheFocusGlowKeepsItsColour) {
  skin::ThemeColour = kTheme;
  COLORREF hotA = Paint(64, 50, 0), glowA = Paint(16, 50, 0), glowInsideA = Paint(16, 50, 1);
  skin::ThemeColour = kOtherTheme;
  COLORREF hotB = Paint(64, 50, 0), glowB = Paint(16, 50, 0), glowInsideB = Paint(16, 50, 1);
  EXPECT_TRUE(NearColour(hotA, kTheme, 1)) << Hex(hotA);
  EXPECT_TRUE(NearColour(hotB, kOtherTheme, 1)) << Hex(hotB);
  EXPECT_EQ(glowA, glowB);
  EXPECT_EQ(glowInsideA, glowInsideB);
  skin::ThemeColour = kGlow;
  EXPECT_EQ(Paint(16, 50, 1), glowInsideA);
}

TEST_F(PushPainter, CaptionInTheTextColourInEveryStateAndWithoutAFace) {
  for (int state : {0, 64, 16, 17, 4}) {
    Canvas canvas(100, 30);
    skin::PaintPushButton(button, canvas.Dc(), state, {0, 0, 100, 30});
    EXPECT_GT(canvas.Count(kCaption, {20, 5, 80, 27}), 10) << "state " << state;
    EXPECT_EQ(canvas.Count(kCaption, {0, 0, 15, 30}), 0) << "state " << state;  // centred
  }
  // A record whose font is unusable still shows its caption.
  Rec(button).FontFace.clear();
  Rec(button).FontSize = 0;
  Canvas canvas(100, 30);
  skin::PaintPushButton(button, canvas.Dc(), 0, {0, 0, 100, 30});
  EXPECT_GT(canvas.Count(kCaption, {20, 5, 80, 27}), 10);
}

// The hot look of check boxes and radio buttons: a theme wash and a glow of the fixed colour.
TEST_F(ButtonSkin, CheckBoxAndRadioHotLookFollowsTheTheme) {
  HWND box = Add(BS_AUTOCHECKBOX, {10, 10, 110, 31}, "box");
  HWND radio = Add(BS_AUTORADIOBUTTON, {10, 50, 110, 70}, "dot");
  Install();
  struct Probe {
    HWND window;
    POINT at;  // inside the glyph, near its top left
  };
  for (Probe p : {Probe{box, {3, 6}}, Probe{radio, {5, 7}}}) {
    skin::ThemeColour = kTheme;
    skin::RepaintButtonNow(p.window, 0, false);
    COLORREF plain = PixelOf(p.window, p.at.x, p.at.y);
    skin::RepaintButtonNow(p.window, 0, true);
    COLORREF red = PixelOf(p.window, p.at.x, p.at.y);
    skin::ThemeColour = kOtherTheme;
    skin::RepaintButtonNow(p.window, 0, true);
    COLORREF green = PixelOf(p.window, p.at.x, p.at.y);
    // Pressed, focused and disabled look plain.
    for (int state : {1, 4, 16}) {
      skin::RepaintButtonNow(p.window, state, false);
      EXPECT_EQ(PixelOf(p.window, p.at.x, p.at.y), plain) << state;
    }
    EXPECT_NE(red, plain);
    int redLead = GetRValue(red) - GetGValue(red), greenLead = GetRValue(green) - GetGValue(green);
    EXPECT_GT(redLead, greenLead + 20) << Hex(red) << " " << Hex(green);
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
  }
}

// An unusable caption font (empty face or size 0), as check boxes and radio buttons keep it and
// icon buttons made unlisted have it, paints exactly as "宋体" 12 does.
TEST_F(ButtonSkin, UnusableCaptionFontPaintsAsTheDefault) {
  HWND push = Add(BS_PUSHBUTTON, {10, 10, 110, 31}, "国国W");
  HWND icon = Add(BS_PUSHBUTTON, {120, 10, 220, 31}, "国国W");
  HWND box = Add(BS_AUTOCHECKBOX, {10, 50, 110, 71}, "国国W");
  HWND radio = Add(BS_AUTORADIOBUTTON, {10, 90, 110, 111}, "国国W");
  Install();
  Rec(icon).Kind = skin::ButtonIcon;
  Rec(icon).IconLayout = 1;
  // The button's whole look into a canvas, through its painter.
  auto shot = [&](HWND b, std::vector<COLORREF>& pixels) {
    Canvas canvas(100, 21);
    if (b == box || b == radio) {
      skin::RepaintButtonNow(b, 0, false);
      HDC dc = GetDC(b);
      BitBlt(canvas.Dc(), 0, 0, 100, 21, dc, 0, 0, SRCCOPY);
      ReleaseDC(b, dc);
    } else {
      skin::RepaintButtonNow(b, 0, false);
      RECT r{0, 0, 100, 21};
      if (b == push)
        skin::PaintPushButton(b, canvas.Dc(), 0, r);
      else
        skin::PaintIconButton(b, canvas.Dc(), 0, r);
    }
    pixels.clear();
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 100; ++x) pixels.push_back(canvas.At(x, y));
    return canvas.Count(kCaption, {0, 0, 100, 21});
  };
  struct Row {
    const char* face;
    int size;
  };
  for (HWND b : {push, icon, box, radio}) {
    Rec(b).FontFace = "宋体";
    Rec(b).FontSize = 12;
    Rec(b).FontStyle = 0;
    std::vector<COLORREF> expected, got;
    EXPECT_GT(shot(b, expected), 10);
    for (Row r : {Row{"", 0}, Row{"", 12}, Row{"Tahoma", 0}}) {
      Rec(b).FontFace = r.face;
      Rec(b).FontSize = r.size;
      Rec(b).FontStyle = 1;  // ignored with the unusable font
      shot(b, got);
      EXPECT_TRUE(got == expected) << "kind " << Rec(b).Kind << " face '" << r.face << "' size " << r.size;
    }
  }
}

TEST_F(ButtonSkin, IconButtonLayouts) {
  const COLORREF green = RGB(0, 0xC0, 0);
  HWND icon = Add(BS_PUSHBUTTON, {20, 30, 100, 70});  // 80 x 40: s = 32 in layout 1
  Install();
  SkinButtonRecord& rec = Rec(icon);
  rec.Kind = skin::ButtonIcon;
  rec.Picture = SolidPng(16, 16, green);
  rec.FontFace = "宋体";
  rec.FontSize = 12;
  struct Row {
    int layout;
    const char* caption;
    POINT picture, notPicture;
    RECT captionArea;  // caption pixels expected here (empty: none anywhere)
  };
  const Row rows[] = {
      {1, "", {40, 20}, {10, 20}, {}},                         // picture centred: x 24..56
      {1, "国国", {10, 20}, {45, 20}, {37, 2, 80, 38}},         // picture at x 3..35, caption right of it
      {0, "国国", {40, 10}, {10, 10}, {0, 23, 80, 40}},         // s = 20 at (30, 2), caption from y 24
      {0, "国国国国国国国国国国国国", {40, 10}, {10, 10}, {0, 23, 80, 40}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("layout ") + std::to_string(r.layout) + " caption " + r.caption);
    rec.IconLayout = r.layout;
    rec.Caption = r.caption;
    for (int state : {0, 64, 16, 4}) {
      Canvas canvas(80, 40);
      skin::PaintIconButton(icon, canvas.Dc(), state, {0, 0, 80, 40});
      EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
      EXPECT_TRUE(NearColour(canvas.At(r.picture.x, r.picture.y), green, 2))
          << "state " << state << " " << Hex(canvas.At(r.picture.x, r.picture.y));
      EXPECT_FALSE(NearColour(canvas.At(r.notPicture.x, r.notPicture.y), green, 40)) << "state " << state;
      int inside = canvas.Count(kCaption, r.captionArea), all = canvas.Count(kCaption, {0, 0, 80, 40});
      if (r.caption[0]) {
        EXPECT_GT(inside, 5) << "state " << state;
        EXPECT_EQ(inside, all) << "state " << state;
      } else {
        EXPECT_EQ(all, 0) << "state " << state;
      }
    }
  }
  // The chrome: none when plain, a dark outline when hot or focused.
  rec.IconLayout = 1;
  rec.Caption.clear();
  Canvas plain(80, 40), hot(80, 40);
  skin::PaintIconButton(icon, plain.Dc(), 0, {0, 0, 80, 40});
  skin::PaintIconButton(icon, hot.Dc(), 64, {0, 0, 80, 40});
  EXPECT_EQ(plain.At(40, 0), Background(icon, 40, 0));
  EXPECT_NE(hot.At(40, 0), Background(icon, 40, 0));
  // An unlisted icon button's empty font still draws its caption.
  rec.FontFace.clear();
  rec.FontSize = 0;
  rec.Caption = "国国";
  Canvas unlisted(80, 40);
  skin::PaintIconButton(icon, unlisted.Dc(), 0, {0, 0, 80, 40});
  EXPECT_GT(unlisted.Count(kCaption, {37, 2, 80, 38}), 5);
}

TEST_F(ButtonSkin, PictureButtonStateTable) {
  const COLORREF green = RGB(0, 0xC0, 0), blue = RGB(0, 0, 0xC0);
  skin::ThemeColour = kTheme;
  HWND pic = Add(BS_PUSHBUTTON, {20, 30, 60, 70});  // 40 x 40
  Install();
  SkinButtonRecord& rec = Rec(pic);
  rec.Kind = skin::ButtonPicture;
  rec.Picture = SolidPng(20, 20, green);
  struct Row {
    int state;
    bool own;  // the state's own picture is given (blue), else the normal one framed
    COLORREF picture;
    bool framed;
  };
  const Row rows[] = {
      {0, false, green, false}, {64, false, green, true}, {64, true, blue, false}, {1, false, green, true},
      {1, true, blue, false},   {4, false, green, true},  {4, true, blue, false},  {68, false, green, true},
  };
  for (const Row& r : rows) {
    rec.HoverPicture = r.own && (r.state & 64) ? SolidPng(20, 20, blue) : qm::ByteBuffer{};
    rec.PressedPicture = r.own && r.state == 1 ? SolidPng(20, 20, blue) : qm::ByteBuffer{};
    rec.DisabledPicture = r.own && (r.state & 4) ? SolidPng(20, 20, blue) : qm::ByteBuffer{};
    Canvas canvas(40, 40);
    skin::PaintPictureButton(pic, canvas.Dc(), r.state, {0, 0, 40, 40});
    std::string row = "state " + std::to_string(r.state) + (r.own ? " own" : "");
    EXPECT_TRUE(NearColour(canvas.At(12, 12), r.picture, 2)) << row << " " << Hex(canvas.At(12, 12));
    EXPECT_EQ(canvas.At(0, 12) != Background(pic, 0, 12), r.framed) << row << " " << Hex(canvas.At(0, 12));
    EXPECT_EQ(canvas.At(35, 35), Background(pic, 35, 35)) << row;
  }
  // Hot without a hover picture: framed in the theme colour.
  rec.HoverPicture.clear();
  Canvas hot(40, 40);
  skin::PaintPictureButton(pic, hot.Dc(), 64, {0, 0, 40, 40});
  COLORREF edge = hot.At(0, 12);
  EXPECT_GT(GetRValue(edge), GetGValue(edge) + 40) << Hex(edge);
}

TEST_F(ButtonSkin, DispatchPaintsOwnerDrawnSkinnedButtonsOnly) {
  HWND push = Add(BS_PUSHBUTTON, {20, 30, 120, 60}, "p");
  HWND box = Add(BS_AUTOCHECKBOX, {20, 70, 120, 100}, "c");
  HWND radio = Add(BS_AUTORADIOBUTTON, {20, 110, 120, 140}, "r");
  HWND plain = Add(BS_PUSHBUTTON, {130, 30, 230, 60}, "x");
  Install();
  SetWindowLongA(plain, GWL_STYLE, GetWindowLongA(plain, GWL_STYLE) | BS_OWNERDRAW);
  skin::SetSkinProp(plain, skin::PropListIndex, 0);  // no list index
  const COLORREF mark = RGB(1, 2, 3);
  struct Row {
    const char* what;
    UINT type;
    HWND window;
    int skinId;
    bool painted;
  };
  int id = host->SkinId();
  const Row rows[] = {
      {"push", ODT_BUTTON, push, id, true},      {"not a button item", ODT_MENU, push, id, false},
      {"check box", ODT_BUTTON, box, id, false}, {"radio", ODT_BUTTON, radio, id, false},
      {"index 0", ODT_BUTTON, plain, id, false}, {"unknown skin id", ODT_BUTTON, push, 999, false},
  };
  for (const Row& r : rows) {
    Canvas canvas(100, 30);
    canvas.Fill(mark);
    DRAWITEMSTRUCT item{};
    item.CtlType = r.type;
    item.hwndItem = r.window;
    item.hDC = canvas.Dc();
    item.rcItem = {0, 0, 100, 30};
    skin::DispatchOwnerDrawButton(r.skinId, item);
    EXPECT_EQ(canvas.At(50, 15) != mark, r.painted) << r.what;
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u) << r.what;
  }
}

// Empty and odd sizes, and a window whose background is not rendered yet, paint without harm.
TEST_F(ButtonSkin, OddSizesAndNoBackground) {
  HWND empty = Add(BS_PUSHBUTTON, {20, 30, 20, 30}, "p");
  HWND thin = Add(BS_PUSHBUTTON, {30, 30, 31, 90}, "p");
  HWND box = Add(BS_AUTOCHECKBOX, {40, 30, 40, 30}, "c");
  HWND radio = Add(BS_AUTORADIOBUTTON, {50, 30, 53, 32}, "r");
  Install();
  int before = graphics::LiveObjectCount();
  for (HWND b : {empty, thin, box, radio}) {
    for (int kind : {skin::ButtonPush, skin::ButtonIcon, skin::ButtonPicture}) {
      if (Rec(b).Kind == skin::ButtonPush || Rec(b).Kind == skin::ButtonIcon || Rec(b).Kind == skin::ButtonPicture)
        Rec(b).Kind = kind;
      for (int state : {0, 1, 4, 16, 64}) skin::RepaintButtonNow(b, state, false);
    }
    UpdateWindow(b);
  }
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
  EXPECT_EQ(graphics::LiveObjectCount(), before);

  skin_tests::SkinnedTestWindowOptions options;
  options.FrameImage = false;
  skin_tests::SkinnedTestWindow bare(options);
  HWND push = bare.AddChild("BUTTON", {10, 10, 90, 40}, BS_PUSHBUTTON, 0, nullptr, "p");
  skin::SkinPushButtons(bare.SkinId(), bare.Window());
  Canvas canvas(80, 30);
  skin::PaintPushButton(push, canvas.Dc(), 0, {0, 0, 80, 30});
  EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u);
}

TEST_F(ButtonSkin, PaintersLeaveNothingBehind) {
  HWND push = Add(BS_PUSHBUTTON, {20, 30, 120, 60}, "p");
  HWND box = Add(BS_AUTOCHECKBOX, {20, 70, 120, 100}, "c");
  HWND radio = Add(BS_AUTORADIOBUTTON, {20, 110, 120, 140}, "r");
  Install();
  Rec(push).Picture = SolidPng(8, 8, RGB(0, 0, 0xFF));
  int before = graphics::LiveObjectCount();
  for (int state : {0, 1, 4, 16, 17, 64, 80}) {
    skin::RepaintButtonNow(push, state, false);
    Rec(push).Kind = skin::ButtonIcon;
    skin::RepaintButtonNow(push, state, true);
    Rec(push).Kind = skin::ButtonPicture;
    skin::RepaintButtonNow(push, state, true);
    Rec(push).Kind = skin::ButtonPush;
    skin::RepaintButtonNow(box, state, state & 1);
    skin::RepaintButtonNow(radio, state, state & 1);
    EXPECT_EQ(skin::MemoryDcRegistry.Count(), 0u) << state;
    EXPECT_EQ(graphics::LiveObjectCount(), before) << state;
  }
}

}  // namespace
