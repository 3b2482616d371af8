// Skinning a top-level window: its record, caption buttons and tips, the menu bar, the
// properties and the one subclass.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <thread>
#include <vector>

#include "skin/frame/frame_layout.h"
#include "skin/frame/skin_frame.h"
#include "skin/glyphs.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/skin/read_tool.h"
#include "tests/support/gui.h"

namespace {

using skin::SkinWindowTable;

// Private application message: TopProc answers 77 for it, so a test can tell whether a message
// sent to the skinned window still reaches the window's own procedure at the end of the subclass
// chain.
constexpr UINT kProbe = WM_APP + 0x55;
// Global counters that TopProc bumps; each test sets the one it checks to zero just before the
// action it measures.
int probesSeen = 0;
int clicksSeen = 0;
int selChangesSeen = 0;

// Counts the probe message, so a test sees it reach the window's own procedure once.
LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == kProbe) {
    ++probesSeen;
    return 77;
  }
  // Button clicks and combo-box selection changes arrive as WM_COMMAND with the notification code
  // in the high word of wParam, so these counts show that skinned children still notify their
  // parent.
  if (message == WM_COMMAND && HIWORD(wp) == BN_CLICKED) ++clicksSeen;
  if (message == WM_COMMAND && HIWORD(wp) == CBN_SELCHANGE) ++selChangesSeen;
  return DefWindowProcA(window, message, wp, lp);
}

// A top-level pop-up with the given style whose client area is width x height.
class TopWindow {
 public:
  // The width and height go to CreateWindowExA unchanged; a bare WS_POPUP has no border, so they
  // are also the client size the layout numbers below are computed from.
  TopWindow(DWORD style, int width = 400, int height = 300) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TopProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmFrameTestTop";
    // The return is not checked: every TopWindow after the first registers the same class name
    // again, the call fails, and the window is created from the class that is already registered.
    RegisterClassA(&wc);
    window_ = testing_support::RequireWindow(CreateWindowExA(0, "QmFrameTestTop", "frame", WS_POPUP | style, 20, 20, width, height, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr), "frame test window");
    // Shown without activation so the test window does not take focus; the pump lets the first
    // paint and sizing messages run before skinning.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    testing_support::Pump(20);
  }
  ~TopWindow() { DestroyWindow(window_); }
  HWND Window() const { return window_; }

 private:
  HWND window_;
};

using skin_tests::ReadTool;
using skin_tests::Tool;

class FrameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // GDI+ is started only when no token exists yet, so it is started once per process however
    // many tests run.
    if (!skin::GdiPlusToken) skin::SkinStartup();
    // Clearing the table makes each test's first skinned window record 1, which every
    // SkinWindowTable[1] below relies on.
    SkinWindowTable.Clear();
  }
  skin::SkinFrame frame;
};

TEST_F(FrameWindow, CaptionButtonsFollowTheWindowStyle) {
  using skin::CaptionButtonKind;
  // One row per style: the help and main-menu flags as passed to SkinWindow, the button kinds
  // expected from left to right, and the expected strip width.
  struct Row {
    const char* name;
    DWORD style;
    int help, menu;
    std::vector<int> kinds;
    int stripWidth;
  } rows[] = {
      {"close only", 0, 0, 0, {skin::CaptionClose}, 41},
      {"minimize + maximize", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0,
       {skin::CaptionMinimize, skin::CaptionMaximize, skin::CaptionClose}, 95},
      {"minimize only", WS_MINIMIZEBOX, 0, 0, {skin::CaptionMinimize, skin::CaptionClose}, 68},
      {"all five", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 1, 1,
       {skin::CaptionHelp, skin::CaptionMainMenu, skin::CaptionMinimize, skin::CaptionMaximize, skin::CaptionClose},
       149},
  };
  // Both tables are indexed by a button's kind value, so their entries must stay in the same order
  // as each other: close, maximize, minimize, main menu, help.
  const char* tips[] = {"关闭", "最大化", "最小化", "主菜单", "帮助"};
  const qm::ByteBuffer* glyphs[] = {&skin::CaptionCloseGlyph(), &skin::CaptionMaximizeGlyph(),
                                    &skin::CaptionMinimizeGlyph(), &skin::CaptionMainMenuGlyph(),
                                    &skin::CaptionHelpGlyph()};
  for (const auto& row : rows) {
    // Each row skins a fresh window, so the table is cleared again to keep its record at index 1.
    SkinWindowTable.Clear();
    TopWindow top(row.style, 400, 300);
    WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(top.Window(), GWLP_WNDPROC));
    frame.SkinWindow(top.Window(), 10, std::nullopt, std::nullopt, row.help, row.menu);
    ASSERT_EQ(SkinWindowTable.Count(), 1u) << row.name;
    // The table is indexed from 1, and so are CaptionButtons and the tooltip tool ids below.
    auto& r = SkinWindowTable[1];
    EXPECT_EQ(frame.BorderInset, 3);
    EXPECT_EQ(r.CaptionHeight, 25) << row.name;
    ASSERT_EQ(r.CaptionButtons.Count(), row.kinds.size()) << row.name;
    // Each button after the close button adds 27 to the close-only width of 41: 41 + 27 = 68 for
    // minimize, 41 + 54 = 95 for minimize and maximize, 41 + 4 * 27 = 149 for all five.
    EXPECT_EQ(r.CaptionStripWidth, row.stripWidth) << row.name;
    // The strip ends on the right edge: a 400-wide window with a 95-wide strip puts the strip at
    // 400 - 95 + 1 = 306.
    EXPECT_EQ(r.CaptionStripX, 400 - row.stripWidth + 1) << row.name << ": laid out";
    EXPECT_EQ(r.CaptionStripHeight, 22);
    EXPECT_EQ(r.CaptionToolCount, static_cast<int>(row.kinds.size())) << row.name;
    HWND tooltip = r.Tooltip.GetWindow();
    ASSERT_NE(tooltip, nullptr) << row.name;
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(row.kinds.size())) << row.name;
    for (std::size_t i = 1; i <= row.kinds.size(); ++i) {
      const auto& b = r.CaptionButtons[i];
      int kind = row.kinds[i - 1];
      std::string at = std::string(row.name) + " button " + std::to_string(i);
      EXPECT_EQ(b.Kind, kind) << at;
      // In the record the close button is 38 wide and the rest 26; CaptionButtonRect in a later
      // test gives close 40.
      EXPECT_EQ(b.Width, kind == skin::CaptionClose ? 38 : 26) << at;
      EXPECT_EQ(b.Height, 18) << at;
      EXPECT_EQ(b.TipText, tips[kind]) << at;
      EXPECT_FALSE(b.Picture.empty()) << at;
      EXPECT_EQ(b.Picture, *glyphs[kind]) << at;
      // Only the maximize button keeps a second picture, for the restore state; for every other
      // kind it stays empty.
      EXPECT_EQ(b.RestorePicture.empty(), kind != skin::CaptionMaximize) << at;
      EXPECT_FALSE(b.Callback) << at;
      // Tool ids follow the 1-based button index, so each button's tip rectangle can be checked
      // against that button's rectangle.
      Tool tool = ReadTool(tooltip, top.Window(), static_cast<UINT>(i));
      ASSERT_TRUE(tool.found) << at;
      EXPECT_EQ(tool.text, tips[kind]) << at;
      EXPECT_EQ(tool.rect.left, static_cast<LONG>(b.Rect.X)) << at;
      EXPECT_EQ(tool.rect.right, static_cast<LONG>(b.Rect.X + b.Rect.Width)) << at;
      EXPECT_EQ(tool.rect.bottom, static_cast<LONG>(b.Rect.Y + b.Rect.Height)) << at;
    }
    EXPECT_TRUE(GetWindowLongA(top.Window(), GWL_STYLE) & WS_SYSMENU) << row.name;
    // The window property Hw_lbID holds the window's 1-based record index in SkinWindowTable.
    EXPECT_EQ(GetPropA(top.Window(), "Hw_lbID"), reinterpret_cast<HANDLE>(1)) << row.name;
    // The caption tips hook the window first, so the frame replaced their procedure.
    auto replaced = reinterpret_cast<WNDPROC>(GetPropA(top.Window(), "Hw_hProc"));
    WNDPROC skinned = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(top.Window(), GWLP_WNDPROC));
    EXPECT_NE(replaced, nullptr) << row.name;
    EXPECT_NE(skinned, original) << row.name;
    EXPECT_NE(skinned, replaced) << row.name;
    // The chain runs frame procedure, then the tooltip's procedure, then TopProc; the record keeps
    // the tooltip's procedure as the one to forward to.
    EXPECT_EQ(r.PreviousProc, replaced) << row.name;
    probesSeen = 0;
    // The 77 can only come from TopProc, so a match shows both hooks forward unknown messages all
    // the way down.
    EXPECT_EQ(SendMessageA(top.Window(), kProbe, 0, 0), 77) << row.name;
    EXPECT_EQ(probesSeen, 1) << row.name;

    // A second call: still one record, one subclass.
    frame.SkinWindow(top.Window(), 40, std::nullopt, std::nullopt, 1, 1);
    // Skinning an already recorded window, even with other arguments, adds no record, no second
    // subclass and no new buttons or tools; the probe is still seen exactly once.
    EXPECT_EQ(SkinWindowTable.Count(), 1u) << row.name;
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(top.Window(), GWLP_WNDPROC)), skinned) << row.name;
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetPropA(top.Window(), "Hw_hProc")), replaced) << row.name;
    EXPECT_EQ(r.CaptionButtons.Count(), row.kinds.size()) << row.name;
    EXPECT_EQ(SendMessageA(r.Tooltip.GetWindow(), TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(row.kinds.size()));
    probesSeen = 0;
    SendMessageA(top.Window(), kProbe, 0, 0);
    EXPECT_EQ(probesSeen, 1) << row.name;
  }
}

TEST_F(FrameWindow, RecordFieldsFromTheArguments) {
  TopWindow top(WS_MINIMIZEBOX);
  // The record's BackgroundMode comes from this global, which is why the table expects 2; the test
  // does not set it back.
  skin::SkinBackgroundMode = 2;
  frame.SkinWindow(top.Window(), 30, 0, 0, std::nullopt, std::nullopt, 0, 1);
  auto& r = SkinWindowTable[1];
  struct Field {
    const char* name;
    long long got, want;
  } fields[] = {
      {"CaptionHeight", r.CaptionHeight, 30},
      {"Draggable", r.Draggable, 0},
      {"Resizable", r.Resizable, 0},
      {"ShowTitle", r.ShowTitle, 0},
      {"CaptionGloss", r.CaptionGloss, 1},
      {"WantMinimizeButton", r.WantMinimizeButton, 1},
      {"WantMaximizeButton", r.WantMaximizeButton, 0},
      {"WantCloseButton", r.WantCloseButton, 1},
      {"BackgroundMode", r.BackgroundMode, 2},
      {"MinTrackWidth", r.MinTrackWidth, 200},
      {"MinTrackHeight", r.MinTrackHeight, 150},
      {"MaxTrackWidth", r.MaxTrackWidth, GetSystemMetrics(SM_CXSCREEN)},
      {"MaxTrackHeight", r.MaxTrackHeight, GetSystemMetrics(SM_CYSCREEN)},
      {"TitleColour", r.TitleColour, 0xFFFFFF},
      {"TitleGlowColour", r.TitleGlowColour, 0x808080},
      {"TitleFontSize", r.TitleFontSize, 12},
      {"TitleGlow", r.TitleGlow, 1},
      {"Ready", r.Ready, 1},
      {"NeedsFullPaint", r.NeedsFullPaint, 1},
      {"AverageColour", r.AverageColour, 0},
      {"MenuBarHeight", r.MenuBarHeight, 0},
      // Without a bar the bar keeps no style.
      {"MenuGlowColour", r.MenuGlowColour, 0},
      {"MenuFontSize", r.MenuFontSize, 0},
      {"Edits left as made", static_cast<long long>(r.Edits.Count()), 1},
      {"Panels left as made", static_cast<long long>(r.Panels.Count()), 1},
  };
  // The values are widened to long long, so fields of different integer types and colour values
  // share one table and one message per field name.
  for (const auto& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
  EXPECT_EQ(r.TitleFontFace, "宋体");
  EXPECT_TRUE(r.BackgroundPicture.empty());
  EXPECT_TRUE(r.MenuFontFace.empty());
}

TEST_F(FrameWindow, AWindowPictureIsStoredByMode) {
  // A solid 30 x 20 JPEG, so the average colour of the picture can be checked against the fill
  // colour.
  auto jpeg = testing_support::EncodeJpeg(30, 20, RGB(20, 140, 60));
  TopWindow a(0), b(0);
  frame.SkinWindow(a.Window(), 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, 0, std::nullopt, jpeg, 3);
  frame.SkinWindow(b.Window(), 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, 0, std::nullopt, jpeg, 0);
  auto& stretched = SkinWindowTable[1];
  auto& faded = SkinWindowTable[2];
  EXPECT_EQ(stretched.BackgroundPicture, jpeg);
  EXPECT_TRUE(testing_support::NearColour(stretched.AverageColour & 0xFFFFFF, RGB(20, 140, 60), 4));
  // The top byte of AverageColour holds alpha; a picture stored in mode 3 records it as fully
  // opaque.
  EXPECT_EQ(stretched.AverageColour >> 24, 0xFFu);
  ASSERT_GT(faded.BackgroundPicture.size(), 4u);
  // Mode 3 stores the JPEG bytes unchanged, while mode 0 stores re-encoded bytes that start with
  // the PNG signature.
  EXPECT_EQ(std::string(faded.BackgroundPicture.begin(), faded.BackgroundPicture.begin() + 4), "\x89PNG");
}

TEST_F(FrameWindow, SkinningAgainAfterAMessageBoxRecordChangesNothing) {
  TopWindow top(WS_MINIMIZEBOX | WS_MAXIMIZEBOX), box(0);
  frame.SkinWindow(top.Window(), 30);
  WNDPROC skinned = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(top.Window(), GWLP_WNDPROC));
  // A dialog record placed by hand becomes record 2 after the frame's record 1.
  skin::AppendSkinWindow(skin::MakeDialogRecord(box.Window()));
  frame.SkinWindow(top.Window(), 30);
  EXPECT_EQ(SkinWindowTable.Count(), 2u);
  // The second SkinWindow finds the existing record at index 1, so neither the table nor the
  // window procedure changes.
  EXPECT_EQ(skin::FindSkinWindow(top.Window()), 1);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(top.Window(), GWLP_WNDPROC)), skinned);
  // The window's record leaves before the box's: the box moves up, and the window, no longer
  // skinned, could be skinned afresh.
  skin::RemoveSkinWindow(top.Window());
  // Removing record 1 moves every later record down, so the box's record is now at index 1.
  EXPECT_EQ(skin::FindSkinWindow(box.Window()), 1);
}

// Children get fixed 100 x 26 sizes, so pixel (1, 13) lies on a button's left edge half-way down.
HWND AddButton(HWND parent, const char* text, DWORD style, int x, int y) {
  return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, 100, 26, parent, nullptr, nullptr,
                         nullptr);
}

// The click activates the window, so its end deactivates the program and starts the
// working-set helper while the test process ends: the program's end still ends every helper.
TEST_F(FrameWindow, TheWindowsButtonsAreSkinnedAndStillClick) {
  TopWindow top(WS_MINIMIZEBOX, 400, 200);
  HWND push = AddButton(top.Window(), "push", BS_PUSHBUTTON, 20, 60);
  HWND check = AddButton(top.Window(), "check", BS_AUTOCHECKBOX, 20, 100);
  testing_support::Pump(50);
  // The pixel before skinning, taken after a pump so the plain button has painted.
  COLORREF plain = testing_support::PixelOf(push, 1, 13);
  frame.SkinWindow(top.Window(), 30);
  auto& r = SkinWindowTable[1];

  // A push button is switched to BS_OWNERDRAW and gets its own subclass and a property holding the
  // 1-based index of its record.
  EXPECT_EQ(GetWindowLongA(push, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_NE(GetPropA(push, "Hw_hProc"), nullptr);
  EXPECT_EQ(GetPropA(push, "Hw_FuID"), reinterpret_cast<HANDLE>(1));
  EXPECT_TRUE(skin::FindControlRecord(push, &skin::SkinWindowRecord::Buttons));
  // A check box keeps its type and is still subclassed and recorded, so the frame records two
  // buttons.
  EXPECT_EQ(GetWindowLongA(check, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_NE(GetPropA(check, "Hw_hProc"), nullptr);
  EXPECT_TRUE(skin::FindControlRecord(check, &skin::SkinWindowRecord::Buttons));
  EXPECT_EQ(r.Buttons.Count(), 2u);

  // The window's WM_DRAWITEM reaches the button painter.
  RedrawWindow(push, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  testing_support::Pump(30);
  // A different pixel after a forced repaint shows the parent's WM_DRAWITEM reaching the skin's
  // button painter instead of the default drawing.
  EXPECT_NE(testing_support::PixelOf(push, 1, 13), plain);

  clicksSeen = 0;
  // Sent directly rather than through the input queue, so the click does not depend on the
  // cursor's position or on focus.
  SendMessageA(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(push, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  testing_support::Pump(20);
  EXPECT_EQ(clicksSeen, 1);
}

TEST_F(FrameWindow, EveryInstalledFamilyTakesItsChildren) {
  TopWindow top(0, 500, 300);
  // Every child gets WS_EX_CLIENTEDGE and the same size, 24 pixels high and 30 apart, so the one
  // lambda serves all seven control classes.
  auto add = [&](const char* cls, DWORD style, int y) {
    return CreateWindowExA(WS_EX_CLIENTEDGE, cls, "", WS_CHILD | WS_VISIBLE | style, 20, y, 150, 24, top.Window(),
                           nullptr, nullptr, nullptr);
  };
  HWND edit = add("Edit", ES_AUTOHSCROLL, 40);
  HWND combo = add("ComboBox", CBS_DROPDOWNLIST, 70);
  HWND track = add(TRACKBAR_CLASSA, 0, 100);
  HWND progress = add(PROGRESS_CLASSA, 0, 130);
  HWND updown = add(UPDOWN_CLASSA, 0, 160);
  HWND list = add("ListBox", 0, 190);
  HWND header = add(WC_HEADERA, 0, 220);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
  frame.SkinWindow(top.Window(), 30);

  using R = skin::SkinWindowRecord;
  EXPECT_TRUE(skin::FindControlRecord(edit, &R::Edits)) << "edit";
  EXPECT_TRUE(skin::FindControlRecord(combo, &R::ComboBoxes)) << "combo box";
  EXPECT_TRUE(skin::FindControlRecord(track, &R::Trackbars)) << "trackbar";
  EXPECT_TRUE(skin::FindControlRecord(progress, &R::ProgressBars)) << "progress bar";
  EXPECT_TRUE(skin::FindControlRecord(updown, &R::UpDowns)) << "up-down";
  EXPECT_TRUE(skin::FindControlRecord(list, &R::Lists)) << "list box";
  EXPECT_TRUE(skin::FindControlRecord(header, &R::Headers)) << "header";

  // A choice in the skinned combo box still reaches the window as CBN_SELCHANGE.
  selChangesSeen = 0;
  // With nothing selected in a drop-down list, the down arrow selects item 0 and the parent should
  // receive exactly one CBN_SELCHANGE.
  SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
  testing_support::Pump(20);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(selChangesSeen, 1);
}

TEST_F(FrameWindow, ControlSkinsOffLeaveTheChildrenPlain) {
  TopWindow top(0, 400, 200);
  HWND push = AddButton(top.Window(), "push", BS_PUSHBUTTON, 20, 60);
  // Skinning of child controls is turned off only around this SkinWindow call; the frame itself is
  // still recorded.
  skin::SkinControlsEnabled = 0;
  frame.SkinWindow(top.Window(), 30);
  skin::SkinControlsEnabled = 1;
  EXPECT_EQ(GetWindowLongA(push, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetPropA(push, "Hw_hProc"), nullptr);
  // The frame's record exists while the push button keeps its style and has no subclass property.
  EXPECT_EQ(skin::FindSkinWindow(top.Window()), 1);
}

TEST_F(FrameWindow, AnotherThreadsWindowIsNotSkinned) {
  HWND window = nullptr;
  // Manual-reset events: made says the window exists, done tells the owning thread to destroy it
  // and leave.
  HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr), done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread owner([&] {
    window = CreateWindowExA(0, "Static", "other", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetEvent(made);
    // The owner keeps pumping messages until done is set, so messages sent from the test thread to
    // its window are answered and cannot hang the test.
    while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    DestroyWindow(window);
  });
  // The window handle is read only after made is set; the wait gives up after five seconds.
  WaitForSingleObject(made, 5000);
  auto before = GetWindowLongPtrA(window, GWLP_WNDPROC);
  frame.SkinWindow(window, 30);
  // A window owned by another thread gets no record, no changed procedure and no index property.
  EXPECT_EQ(SkinWindowTable.Count(), 0u);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), before);
  EXPECT_EQ(GetPropA(window, "Hw_lbID"), nullptr);
  SetEvent(done);
  owner.join();
  CloseHandle(made);
  CloseHandle(done);
}

TEST_F(FrameWindow, CaptionButtonPlacesFromTheStrip) {
  struct Row {
    // Rows give the 1-based button index and kind with the expected x and width when the strip
    // starts at 100.
    int index, kind;
    float x, width;
  } rows[] = {{1, skin::CaptionMinimize, 100 + 2, 26}, {2, skin::CaptionMaximize, 100 + 29, 26},
              {3, skin::CaptionClose, 100 + 56, 40},   {4, skin::CaptionCustom, 100 + 83, 26}};
  for (const auto& row : rows) {
    // Buttons are 27 apart from the strip's left + 2 (102, 129, 156, 183), one pixel down and 18
    // high; close is 40 wide, every other kind 26.
    graphics::RectF r = skin::CaptionButtonRect(100, 0, row.index, row.kind);
    EXPECT_FLOAT_EQ(r.X, row.x) << row.index;
    EXPECT_FLOAT_EQ(r.Y, 1) << row.index;
    EXPECT_FLOAT_EQ(r.Width, row.width) << row.index;
    EXPECT_FLOAT_EQ(r.Height, 18) << row.index;
  }
  // The strip's left is width - strip width + 1: 600 - 95 + 1 = 506.
  EXPECT_EQ(skin::CaptionStripLeft(600, 95), 600 - 94);

  // The application's kind of window: minimize, maximize, close at W - 92, - 65, - 38.
  TopWindow top(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 640, 300);
  frame.SkinWindow(top.Window(), 30);
  auto& r = SkinWindowTable[1];
  const int W = 640;
  // For a 640-wide window with a 95-wide strip the strip starts at 546, so the buttons sit at 548,
  // 575 and 602, which is 640 - 92, - 65 and - 38.
  float wantX[] = {W - 92.0f, W - 65.0f, W - 38.0f}, wantWidth[] = {26, 26, 40};
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(r.CaptionButtons[i].Rect.X, wantX[i - 1]) << i;
    EXPECT_FLOAT_EQ(r.CaptionButtons[i].Rect.Width, wantWidth[i - 1]) << i;
  }
  // A wider window: laid out again, the strip stays glued to the right edge.
  SetWindowPos(top.Window(), nullptr, 0, 0, 800, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Resizing alone is not checked here; LayoutCaptionButtons(1) recomputes record 1's strip and
  // its tip rectangles from the new window width.
  frame.LayoutCaptionButtons(1);
  EXPECT_EQ(r.CaptionStripX, 800 - 94);
  EXPECT_FLOAT_EQ(r.CaptionButtons[3].Rect.X, 800 - 38.0f);
  Tool close = ReadTool(r.Tooltip.GetWindow(), top.Window(), 3);
  EXPECT_EQ(close.rect.left, 800 - 38);
}

TEST_F(FrameWindow, MenuBarCells) {
  struct Row {
    const char* name;
    std::vector<int> widths;
    std::vector<int> x, width;
  } rows[] = {
      {"fixed, fill, fixed", {80, -1, 60}, {3, 83, 497}, {80, 414, 60}},
      {"fill alone", {-1}, {3}, {494}},
      {"fill first pushes past the end", {-1, 50}, {3, 497}, {494, 50}},
      {"none", {}, {}, {}},
  };
  for (const auto& row : rows) {
    // The bar starts at x 3 in a 500-wide space, leaving 494. A fill cell (-1) takes 494 less the
    // fixed cells before it, 494 - 80 = 414, and the cells after it follow on, so the last 60 sits
    // at 497 and the 50 after a leading fill also starts at 497.
    auto cells = skin::MenuCells(3, 500, 270, 20, row.widths);
    ASSERT_EQ(cells.size(), row.x.size()) << row.name;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].X, row.x[i]) << row.name << " cell " << i + 1;
      EXPECT_EQ(cells[i].Width, row.width[i]) << row.name << " cell " << i + 1;
      EXPECT_EQ(cells[i].Y, 270) << row.name;
      EXPECT_EQ(cells[i].Height, 20) << row.name;
    }
  }
}

TEST_F(FrameWindow, AMenuBarOnTheWindowFollowsItsSize) {
  // Three items: fixed 80 with text, a fill item, and fixed 60 with its own text colour.
  std::vector<skin::MenuBarItem> items(3);
  items[0].Width = 80;
  items[0].Text = "文件";
  items[1].Width = -1;
  items[2].Width = 60;
  items[2].TextColour = 0x0000FF;
  TopWindow top(0, 500, 300);
  frame.SkinWindow(top.Window(), 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, 20, items);
  auto& r = SkinWindowTable[1];
  EXPECT_EQ(r.MenuBarHeight, 20);
  EXPECT_EQ(r.MenuBarRect.X, 3);
  // The bar sits above the bottom border: 300 - 3 inset - 20 bar - 1 = 276.
  EXPECT_EQ(r.MenuBarRect.Y, 300 - 3 - 20 - 1);
  EXPECT_EQ(r.MenuBarRect.Width, 494);
  EXPECT_EQ(r.MenuBarRect.Height, 20);
  ASSERT_EQ(r.MenuItems.Count(), 3u);
  ASSERT_EQ(r.MenuItemLayout.Count(), 3u);
  // Same numbers as the MenuBarCells row for fixed, fill, fixed on a 494-wide bar.
  int wantX[] = {3, 83, 497}, wantWidth[] = {80, 414, 60};
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.MenuItemLayout[i].X, wantX[i - 1]) << i;
    EXPECT_EQ(r.MenuItemLayout[i].Width, wantWidth[i - 1]) << i;
    EXPECT_EQ(r.MenuItemLayout[i].Height, 20) << i;
  }
  EXPECT_EQ(r.MenuItems[1].Text, "文件");
  EXPECT_EQ(r.MenuItems[2].Width, -1);
  EXPECT_EQ(r.MenuItems[3].TextColour, 0x0000FFu);
  EXPECT_EQ(r.MenuTextColour, 0u);
  EXPECT_EQ(r.MenuGlowColour, 0xFFFFFFu);
  EXPECT_EQ(r.MenuFontFace, "宋体");
  EXPECT_EQ(r.MenuFontSize, 12);

  // Taller and wider: the fill cell grows, the fixed ones keep their widths.
  SetWindowPos(top.Window(), nullptr, 0, 0, 600, 350, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame.LayoutMenuBar(1);
  EXPECT_EQ(r.MenuBarRect.Y, 350 - 3 - 20 - 1);
  // At width 600 the bar is 594 wide, so the fill cell becomes 594 - 80 = 514 and the last cell
  // moves to 3 + 80 + 514 = 597.
  EXPECT_EQ(r.MenuItemLayout[2].Width, 514);
  EXPECT_EQ(r.MenuItemLayout[3].X, 597);
  EXPECT_EQ(r.MenuItemLayout[3].Width, 60);
  EXPECT_EQ(r.MenuItemLayout[1].Y, 350 - 3 - 20 - 1);

  // A bar without items: one cell over the whole bar, no text.
  TopWindow plain(0, 500, 300);
  frame.SkinWindow(plain.Window(), 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, 24);
  auto& p = SkinWindowTable[2];
  // A bar height with no items gives one fill item with empty text, which covers the whole
  // 494-wide bar.
  ASSERT_EQ(p.MenuItems.Count(), 1u);
  EXPECT_EQ(p.MenuItems[1].Width, -1);
  EXPECT_TRUE(p.MenuItems[1].Text.empty());
  EXPECT_EQ(p.MenuItemLayout[1].X, 3);
  EXPECT_EQ(p.MenuItemLayout[1].Width, 494);
  EXPECT_EQ(p.MenuItemLayout[1].Y, 300 - 3 - 24 - 1);
}

}  // namespace
