// The application's message box: the answer it returns, the hook it leaves behind (none),
// boxes asked for on other threads, and the skin every box opens with.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/library/resource_library.h"
#include "app/message_box.h"
#include "forms/runtime.h"
#include "skin/dialog_skin.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"
#include "tests/support/plain_dialog.h"

namespace {

TEST(SkinnedMessageBox, ReturnsTheButtonCountedFromZero) {
  struct Case {
    UINT flags;
    int pressed;
    int result;
  } cases[] = {
      {MB_OKCANCEL, IDOK, 0}, {MB_OKCANCEL, IDCANCEL, 1}, {MB_YESNO, IDYES, 5},
      {MB_YESNO, IDNO, 6},    {MB_RETRYCANCEL, IDRETRY, 3}, {MB_OK, IDOK, 0},
  };
  for (auto& c : cases) {
    testing_support::MessageBoxAnswerer answerer(c.pressed);
    EXPECT_EQ(app::SkinnedMessageBox(nullptr, "确定吗？", c.flags), c.result) << c.pressed;
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"确定吗？"});
    EXPECT_EQ(skin::DialogSkinHookHandle, nullptr);
  }
}

std::string boxTitle;
LRESULT CALLBACK ReadTitle(int code, WPARAM wp, LPARAM lp) {
  char cls[64] = {};
  if (code == HCBT_ACTIVATE && GetClassNameA(reinterpret_cast<HWND>(wp), cls, sizeof cls) &&
      std::string(cls) == "#32770") {
    char title[256] = {};
    GetWindowTextA(reinterpret_cast<HWND>(wp), title, sizeof title);
    boxTitle = title;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(SkinnedMessageBox, ShowsTheGivenCaptionOrTheSystemTitle) {
  testing_support::MessageBoxAnswerer answerer;
  HHOOK reader = SetWindowsHookExA(WH_CBT, ReadTitle, nullptr, GetCurrentThreadId());
  EXPECT_EQ(app::SkinnedMessageBox(nullptr, "内容", MB_OK, qm::Text("提示")), 0);
  EXPECT_EQ(boxTitle, "提示");
  boxTitle.clear();
  EXPECT_EQ(app::SkinnedMessageBox(nullptr, "内容", MB_OK), 0);
  EXPECT_FALSE(boxTitle.empty());  // the system's default title
  EXPECT_NE(boxTitle, "提示");
  UnhookWindowsHookEx(reader);
  EXPECT_EQ(answerer.Texts().size(), 2u);
}

TEST(SkinnedMessageBox, TheHookIsGoneAlsoWhenTheBoxCannotOpen) {
  // A window handle that names no window: the system refuses the box.
  HWND noWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0));
  testing_support::MessageBoxAnswerer answerer;
  int result = app::SkinnedMessageBox(noWindow, "不会显示", MB_OK);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(answerer.Texts().empty());
  EXPECT_EQ(skin::DialogSkinHookHandle, nullptr);
}

TEST(SkinnedMessageBox, TheHookRemovesItselfWhenTheBoxActivates) {
  testing_support::MessageBoxAnswerer answerer;
  app::InstallDialogSkinHook();
  HHOOK hook = skin::DialogSkinHookHandle;
  ASSERT_NE(hook, nullptr);
  MessageBoxA(nullptr, "plain", "t", MB_OK);
  EXPECT_EQ(skin::DialogSkinHookHandle, nullptr);
  EXPECT_FALSE(UnhookWindowsHookEx(hook));  // already removed
}

TEST(SkinnedMessageBox, ABoxAskedForOnAWorkerOpensOnTheUiThreadAndAnswersTheWorker) {
  // The answerer hooks this (the UI) thread only: it sees the box only if it opens here.
  testing_support::MessageBoxAnswerer answerer(IDCANCEL);
  int result = -2;
  DWORD boxThread = 0;
  std::thread worker([&] {
    result = app::SkinnedMessageBox(nullptr, "来自工作线程", MB_OKCANCEL);
    boxThread = 1;
  });
  EXPECT_TRUE(testing_support::PumpUntil([&] { return boxThread == 1; }, 10000));
  worker.join();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"来自工作线程"});
  EXPECT_EQ(skin::DialogSkinHookHandle, nullptr);
}

// ---- the skinned box, watched from a thread while it is up ----

constexpr COLORREF kBase = RGB(0x30, 0x60, 0x90);
constexpr COLORREF kGreen = RGB(0, 0xFF, 0);

// The box's ground below its caption band: the base colour under a white veil of 100.
COLORREF Ground() { return testing_support::BlendOver(0xFFFFFF, 100, kBase); }

void StartSkin() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  skin::SkinBaseColour = kBase;
  skin::SkinBackgroundPicture.clear();
}

BYTE AlphaOf(HWND window) {
  BYTE alpha = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
  return alpha;
}

BOOL CALLBACK NoteChildToPaint(HWND child, LPARAM lp) {
  if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(lp) = true;
  return TRUE;
}

// Off the UI thread: waits until the box and its children have nothing left to paint, and the
// paint that took the last of it has finished (a message sent to the box waits behind it).
void AwaitPaint(HWND box) {
  auto pending = [box] {
    bool any = GetUpdateRect(box, nullptr, FALSE) != FALSE;
    EnumChildWindows(box, NoteChildToPaint, reinterpret_cast<LPARAM>(&any));
    return any;
  };
  for (DWORD start = GetTickCount(); pending() && GetTickCount() - start < static_cast<DWORD>(testing_support::kStateDeadlineMs);) Sleep(10);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(box, WM_NULL, 0, 0, SMTO_NORMAL, testing_support::kStateDeadlineMs, &ignored);
}

// Off the UI thread: waits for the box of that caption to appear, to reach full alpha and to
// have painted its children, which paint after the dialog.
HWND AwaitBox(const char* caption) {
  HWND box = nullptr;
  for (int i = 0; i < 250 && !(box = FindWindowA("#32770", caption)); ++i) Sleep(20);
  for (int i = 0; box && i < 150 && AlphaOf(box) != 250; ++i) Sleep(20);
  if (box) AwaitPaint(box);
  return box;
}

// A pixel at the top-left corner of a child, read in the box's window coordinates.
COLORREF ChildCorner(HWND box, HWND child) {
  RECT b{}, c{};
  GetWindowRect(box, &b);
  GetWindowRect(child, &c);
  return testing_support::WindowPixelOf(box, c.left - b.left, c.top - b.top);
}

COLORREF LeftMargin(HWND box) {
  RECT b{};
  GetWindowRect(box, &b);
  return testing_support::WindowPixelOf(box, 4, (b.bottom - b.top) / 2);
}

bool IsOwnerDrawn(HWND button) { return (GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW; }

struct BoxLook {
  bool found = false;
  BYTE alpha = 0;
  bool cornerOutside = false;
  bool okOwnerDrawn = false, cancelOwnerDrawn = false;
  bool hookGone = false;
  COLORREF margin = 0, cancelCorner = 0;
  LRESULT closeAnswer = -1;
};

BoxLook LookAtAndClose(HWND box) {
  BoxLook look;
  if (!box) return look;
  look.found = true;
  look.alpha = AlphaOf(box);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  look.cornerOutside = GetWindowRgn(box, region) != ERROR && !PtInRegion(region, 0, 0);
  DeleteObject(region);
  look.okOwnerDrawn = IsOwnerDrawn(GetDlgItem(box, IDOK));
  look.cancelOwnerDrawn = IsOwnerDrawn(GetDlgItem(box, IDCANCEL));
  look.hookGone = skin::DialogSkinHookHandle == nullptr;
  look.margin = LeftMargin(box);
  look.cancelCorner = ChildCorner(box, GetDlgItem(box, IDCANCEL));
  look.closeAnswer = SendMessageA(box, WM_NCLBUTTONUP, HTCLOSE, 0);
  return look;
}

TEST(SkinnedBox, OpensSkinnedFadesInAndClosesFromItsCloseButton) {
  StartSkin();
  std::size_t before = skin::SkinWindowTable.Count();
  BoxLook look;
  std::thread watcher([&] { look = LookAtAndClose(AwaitBox("皮肤")); });
  int answer = app::SkinnedMessageBox(nullptr, "皮肤测试", MB_OKCANCEL | MB_ICONINFORMATION, qm::Text("皮肤"));
  watcher.join();
  ASSERT_TRUE(look.found);
  EXPECT_EQ(look.alpha, 250);
  EXPECT_TRUE(look.cornerOutside);
  EXPECT_TRUE(look.okOwnerDrawn);
  EXPECT_TRUE(look.cancelOwnerDrawn);
  EXPECT_TRUE(look.hookGone);
  EXPECT_TRUE(testing_support::NearColour(look.margin, Ground(), 2)) << std::hex << look.margin;
  // The dialog paints before its buttons, which copy its frame under their corners.
  EXPECT_TRUE(testing_support::NearColour(look.cancelCorner, Ground(), 2)) << std::hex << look.cancelCorner;
  EXPECT_EQ(look.closeAnswer, 0);
  EXPECT_EQ(answer, 1);  // the close button cancels
  EXPECT_EQ(skin::SkinWindowTable.Count(), before);
  EXPECT_EQ(skin::DialogSkinHookHandle, nullptr);
}

void CALLBACK OpenSecondBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  app::SkinnedMessageBox(nullptr, "第二个", MB_OKCANCEL, qm::Text("第二"));
}

TEST(SkinnedBox, ASecondBoxOpenedOverTheFirstFadesInOfItsOwn) {
  StartSkin();
  std::size_t before = skin::SkinWindowTable.Count();
  BoxLook first, second;
  std::thread watcher([&] {
    HWND one = AwaitBox("第一");
    HWND two = AwaitBox("第二");
    second = LookAtAndClose(two);
    if (one) AwaitPaint(one);  // where the second lay
    first = LookAtAndClose(one);
  });
  SetTimer(nullptr, 0, 200, &OpenSecondBox);
  int answer = app::SkinnedMessageBox(nullptr, "第一个", MB_OKCANCEL, qm::Text("第一"));
  watcher.join();
  ASSERT_TRUE(second.found);
  EXPECT_EQ(second.alpha, 250);
  EXPECT_TRUE(second.cancelOwnerDrawn);
  ASSERT_TRUE(first.found);
  EXPECT_EQ(first.alpha, 250);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(skin::SkinWindowTable.Count(), before);
}

HWND frontDialog = nullptr;
void CALLBACK DestroyFront(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  DestroyWindow(frontDialog);
}

TEST(SkinnedBox, ASkinnedWindowInFrontLeavingRenumbersTheOpenBox) {
  StartSkin();
  std::size_t before = skin::SkinWindowTable.Count();
  testing_support::PlainDialog front("前面", {40, 40, 240, 200});
  frontDialog = front.Window();
  skin::SkinDialog(frontDialog);
  ASSERT_EQ(skin::FindSkinWindow(frontDialog), static_cast<int>(before + 1));
  std::atomic<std::intptr_t> boxId{-1}, okOwner{-1}, cancelOwner{-1};
  BoxLook look;
  std::thread watcher([&] {
    HWND box = AwaitBox("后面");
    for (int i = 0; i < 100 && IsWindow(frontDialog); ++i) Sleep(20);
    if (!box) return;
    boxId = skin::GetSkinProp(box, skin::PropListIndex);
    okOwner = skin::GetSkinProp(GetDlgItem(box, IDOK), skin::PropOwnerSkinId);
    cancelOwner = skin::GetSkinProp(GetDlgItem(box, IDCANCEL), skin::PropOwnerSkinId);
    // It still paints: green over the whole box is painted over again.
    testing_support::FillWindowSolid(box, kGreen);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    AwaitPaint(box);
    look = LookAtAndClose(box);
  });
  SetTimer(nullptr, 0, 100, &DestroyFront);
  int answer = app::SkinnedMessageBox(nullptr, "后面的框", MB_OKCANCEL, qm::Text("后面"));
  watcher.join();
  ASSERT_TRUE(look.found);
  EXPECT_EQ(boxId, static_cast<std::intptr_t>(before + 1));
  EXPECT_EQ(okOwner, static_cast<std::intptr_t>(before + 1));
  EXPECT_EQ(cancelOwner, static_cast<std::intptr_t>(before + 1));
  EXPECT_TRUE(testing_support::NearColour(look.margin, Ground(), 2)) << std::hex << look.margin;
  EXPECT_TRUE(testing_support::NearColour(look.cancelCorner, Ground(), 2)) << std::hex << look.cancelCorner;
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(skin::SkinWindowTable.Count(), before);
}

// Which pixels of a client rectangle are dark text strokes (the halo around them is light).
std::vector<bool> InkOf(HWND window, const RECT& area) {
  std::vector<bool> ink;
  for (COLORREF c : testing_support::PixelsOf(window, area))
    ink.push_back(GetRValue(c) + GetGValue(c) + GetBValue(c) < 384);
  return ink;
}

struct TextStaticLook {
  bool found = false;
  std::vector<bool> ink;
  RECT client{};
  RECT inBox{}, button{};  // the static's and the button's rectangles in the box's client area
  RECT boxClient{};
  LOGFONTA font{};
};

TextStaticLook LookAtTextStatic(HWND box) {
  TextStaticLook look;
  for (HWND s = FindWindowExA(box, nullptr, "Static", nullptr); s; s = FindWindowExA(box, s, "Static", nullptr)) {
    if ((GetWindowLongA(s, GWL_STYLE) & SS_TYPEMASK) == SS_ICON || GetWindowTextLengthA(s) == 0) continue;
    look.found = true;
    GetClientRect(s, &look.client);
    look.ink = InkOf(s, look.client);
    GetWindowRect(s, &look.inBox);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&look.inBox), 2);
    GetWindowRect(GetDlgItem(box, IDOK), &look.button);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&look.button), 2);
    GetClientRect(box, &look.boxClient);
    auto font = reinterpret_cast<HFONT>(SendMessageA(s, WM_GETFONT, 0, 0));
    if (font) GetObjectA(font, sizeof look.font, &look.font);
  }
  return look;
}

// How many separate marks the ink shows: in each band of rows with ink (a line of text), the runs
// of columns with ink. A "0" is one run of its own, so a line of zeros shows one per zero.
int MarksShown(const std::vector<bool>& ink, int width, int height) {
  auto rowHasInk = [&](int y) {
    for (int x = 0; x < width; ++x)
      if (ink[static_cast<std::size_t>(y * width + x)]) return true;
    return false;
  };
  int marks = 0;
  for (int y = 0; y < height;) {
    if (!rowHasInk(y)) {
      ++y;
      continue;
    }
    int end = y;
    while (end < height && rowHasInk(end)) ++end;
    bool inRun = false;
    for (int x = 0; x < width; ++x) {
      bool any = false;
      for (int r = y; r < end && !any; ++r) any = ink[static_cast<std::size_t>(r * width + x)];
      marks += any && !inRun;
      inRun = any;
    }
    y = end;
  }
  return marks;
}

// Where the system itself puts a box of that text and its parts, the box unskinned.
struct PlainLayout {
  RECT box{}, text{}, button{};
};

PlainLayout SystemLayoutOf(const std::string& text, const char* caption) {
  PlainLayout layout;
  std::thread watcher([&] {
    HWND box = nullptr;
    for (int i = 0; i < 250 && !(box = FindWindowA("#32770", caption)); ++i) Sleep(20);
    if (!box) return;
    for (int i = 0; i < 250 && !IsWindowVisible(box); ++i) Sleep(20);
    GetWindowRect(box, &layout.box);
    TextStaticLook look = LookAtTextStatic(box);
    layout.text = look.inBox;
    layout.button = look.button;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  MessageBoxA(nullptr, text.c_str(), caption, MB_ICONINFORMATION);
  watcher.join();
  return layout;
}

TextStaticLook ShowInABox(const qm::Text& text) {
  TextStaticLook look;
  std::thread watcher([&] {
    HWND box = AwaitBox("分享");
    if (!box) return;
    look = LookAtTextStatic(box);
    SendMessageA(box, WM_NCLBUTTONUP, HTCLOSE, 0);
  });
  app::SkinnedMessageBox(nullptr, text, MB_ICONINFORMATION, qm::Text("分享"));
  watcher.join();
  return look;
}

// The library's share notice in its box: its text static shows every line a static of its width
// with room to spare shows, and the OK button and the box's bottom move down below it.
TEST(SkinnedBox, TheShareNoticeShowsAllOfItsLines) {
  StartSkin();
  const qm::Text notice = app::ResourceLibrary::ShareNotice();
  TextStaticLook look = ShowInABox(notice);
  ASSERT_TRUE(look.found);
  EXPECT_GE(look.button.top, look.inBox.bottom);
  EXPECT_LE(look.button.bottom, look.boxClient.bottom);
  // Its lines take more room here than the system gave them: the static grows, and the button
  // moves down by as much.
  PlainLayout plain = SystemLayoutOf(notice, "分享");
  const int grown = look.inBox.bottom - plain.text.bottom;
  EXPECT_GT(grown, 0);
  EXPECT_EQ(look.inBox.top, plain.text.top);
  EXPECT_EQ(look.button.top, plain.button.top + grown);

  // The same text in the same font and width, in a static far taller than it needs. Its ground
  // differs, so a few pixels of the halo's edge may count as ink in one and not in the other.
  const int width = look.client.right, height = look.client.bottom;
  HFONT font = CreateFontIndirectA(&look.font);
  {
    testing_support::PlainDialog dialog("参照", {40, 40, 80 + width, 160 + height + 300});
    HWND tall = dialog.AddChild("Static", notice.c_str(), {20, 40, 20 + width, 40 + height + 300}, SS_LEFT);
    SendMessageA(tall, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    skin::SkinDialog(dialog.Window());
    RedrawWindow(dialog.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing_support::Pump(20);
    std::vector<bool> below = InkOf(tall, {0, height, width, height + 300});
    EXPECT_EQ(std::count(below.begin(), below.end(), true), 0);
    std::vector<bool> reference = InkOf(tall, look.client);
    const auto ink = std::count(reference.begin(), reference.end(), true);
    EXPECT_GT(ink, 500);
    ASSERT_EQ(look.ink.size(), reference.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) differing += look.ink[i] != reference[i];
    EXPECT_LE(differing, static_cast<std::size_t>(ink / 50)) << "of " << ink << " ink pixels";
  }
  DeleteObject(font);
}

// A hundred and fifty words of two zeros, more than a box's line holds, which the box breaks where it likes:
// every zero shows whole (none wrapped past the static's right edge, none cut at its bottom), and the
// OK button and the box's bottom lie below them.
TEST(SkinnedBox, ABoxShowsEveryCharacterOfALongText) {
  StartSkin();
  std::string words;
  for (int i = 0; i < 150; ++i) words += i ? " 00" : "00";
  TextStaticLook look = ShowInABox(qm::Text(words));
  ASSERT_TRUE(look.found);
  const int width = look.client.right, height = look.client.bottom;
  EXPECT_EQ(MarksShown(look.ink, width, height), 300);
  int lastColumn = 0;
  for (int y = 0; y < height; ++y) lastColumn += look.ink[static_cast<std::size_t>(y * width + width - 1)];
  EXPECT_EQ(lastColumn, 0) << "a zero cut by the right edge";
  std::vector<bool> lastRows(look.ink.end() - 2 * width, look.ink.end());
  EXPECT_EQ(std::count(lastRows.begin(), lastRows.end(), true), 0) << "a zero cut by the bottom edge";
  EXPECT_GE(look.button.top, look.inBox.bottom);
  EXPECT_LE(look.button.bottom, look.boxClient.bottom);
}

// The heights of the marks that end the last line of the ink: each the rows its run of
// columns covers within that line. A "0" is as tall as a digit, each dot of "…" a few rows.
std::vector<int> LastMarkHeights(const std::vector<bool>& ink, int width, int height, std::size_t count) {
  auto at = [&](int x, int y) { return static_cast<bool>(ink[static_cast<std::size_t>(y * width + x)]); };
  auto rowHasInk = [&](int y) {
    for (int x = 0; x < width; ++x)
      if (at(x, y)) return true;
    return false;
  };
  int bottom = height;
  while (bottom > 0 && !rowHasInk(bottom - 1)) --bottom;
  int top = bottom;
  while (top > 0 && rowHasInk(top - 1)) --top;
  std::vector<int> heights;
  for (int x = width - 1; x >= 0 && heights.size() < count;) {
    auto columnHasInk = [&](int c) {
      for (int y = top; y < bottom; ++y)
        if (at(c, y)) return true;
      return false;
    };
    if (!columnHasInk(x)) {
      --x;
      continue;
    }
    int first = bottom, last = top - 1;
    for (; x >= 0 && columnHasInk(x); --x)
      for (int y = top; y < bottom; ++y)
        if (at(x, y)) first = std::min(first, y), last = std::max(last, y);
    heights.push_back(last - first + 1);
  }
  return heights;
}

struct BigBoxLook {
  bool found = false;
  RECT box{}, area{}, screen{};     // screen coordinates
  RECT text{}, button{}, client{};  // in the box's client area
  RECT icon{};                      // in the box's client area; empty without one
  int marks = 0, inkInLastColumns = 0;
  std::vector<int> lastMarks;       // heights of the last line's last three marks
  bool clicked = false;             // the box went away after the pointer clicked its OK button
};

// Off the UI thread: looks at the box of that caption, then clicks its OK button with the real
// pointer; a box still up after that is closed from its close button.
BigBoxLook LookAndClickOk(const char* caption) {
  BigBoxLook look;
  HWND box = AwaitBox(caption);
  if (!box) return look;
  look.found = true;
  GetWindowRect(box, &look.box);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
  look.area = monitor.rcWork;
  look.screen = monitor.rcMonitor;
  TextStaticLook text = LookAtTextStatic(box);
  look.text = text.inBox;
  look.button = text.button;
  look.client = text.boxClient;
  for (HWND s = FindWindowExA(box, nullptr, "Static", nullptr); s; s = FindWindowExA(box, s, "Static", nullptr)) {
    if ((GetWindowLongA(s, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(s)) continue;
    GetWindowRect(s, &look.icon);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&look.icon), 2);
  }
  const int width = text.client.right, height = text.client.bottom;
  look.marks = MarksShown(text.ink, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = std::max(0, width - 2); x < width; ++x) look.inkInLastColumns += text.ink[static_cast<std::size_t>(y * width + x)];
  look.lastMarks = LastMarkHeights(text.ink, width, height, 3);

  HWND ok = GetDlgItem(box, IDOK);
  RECT r{};
  GetClientRect(ok, &r);
  testing_support::MovePointerTo(ok, r.right / 2, r.bottom / 2);
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  testing_support::SendMouseButton(MOUSEEVENTF_LEFTUP);
  for (int i = 0; i < 250 && IsWindow(box); ++i) Sleep(20);
  look.clicked = !IsWindow(box);
  if (!look.clicked) SendMessageA(box, WM_NCLBUTTONUP, HTCLOSE, 0);
  return look;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Boxes the system would lay out past the screen's edges, as a tool description of one long
// word does: each lies wholly inside its screen's work area, caption and close button
// included, its text inside it with the OK button below, and that button takes a real click.
// A word wider than the screen breaks inside its lines and shows every character; a text
// taller than the screen fills the work area and ends with "…", its icon still inside it. A box
// that fits keeps the place and size the system gave it and its parts, growing only to show its
// line.
TEST(SkinnedBox, ABoxTooBigForTheScreenLiesInsideItsWorkArea) {
  StartSkin();
  std::string lines;
  for (int i = 0; i < 125; ++i) lines += "0000000000\r\n";
  const std::string moreLines = lines + lines;
  enum Kind { Wide, Tall, Fits };
  struct Case {
    const char* name;
    std::string text;
    Kind kind;
  } cases[] = {
      {"one word of 332 characters", std::string(332, '0'), Wide},
      {"1,500 characters in 125 lines", lines, Tall},
      {"3,000 characters in 250 lines", moreLines, Tall},
      {"a short text", "这是一个工具的说明。", Fits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BigBoxLook look;
    std::thread watcher([&] { look = LookAndClickOk("工具说明："); });
    int answer = app::SkinnedMessageBox(nullptr, qm::Text(c.text), MB_ICONINFORMATION, qm::Text("工具说明："));
    watcher.join();
    ASSERT_TRUE(look.found);
    EXPECT_TRUE(Inside(look.box, look.area)) << look.box.left << "," << look.box.top << " " << look.box.right
                                             << "," << look.box.bottom;
    EXPECT_TRUE(Inside(look.text, look.client));
    EXPECT_TRUE(Inside(look.button, look.client));
    EXPECT_GE(look.button.top, look.text.bottom);
    EXPECT_FALSE(IsRectEmpty(&look.icon));
    EXPECT_TRUE(Inside(look.icon, look.client)) << "icon at " << look.icon.top << ".." << look.icon.bottom
                                                << " in a client " << look.client.bottom << " high";
    EXPECT_TRUE(look.clicked);
    EXPECT_EQ(answer, 0);  // OK; the close button would have answered 1
    switch (c.kind) {
      case Wide:
        EXPECT_EQ(look.box.right - look.box.left, look.area.right - look.area.left);
        EXPECT_EQ(look.marks, 332);
        EXPECT_EQ(look.inkInLastColumns, 0) << "a zero cut by the right edge";
        break;
      case Tall:
        EXPECT_EQ(look.box.bottom - look.box.top, look.area.bottom - look.area.top);
        ASSERT_EQ(look.lastMarks.size(), 3u);
        for (int h : look.lastMarks) EXPECT_LE(h, 3) << "the line ends in three dots";
        EXPECT_LT(look.marks, 1000);
        break;
      case Fits: {
        PlainLayout plain = SystemLayoutOf(c.text, "工具说明：");
        // Where the system put it, only as much taller as its line of text grew.
        const int grown = (look.text.bottom - look.text.top) - (plain.text.bottom - plain.text.top);
        EXPECT_GE(grown, 0);
        RECT box = plain.box, text = plain.text, button = plain.button;
        box.bottom += grown;
        text.bottom += grown;
        OffsetRect(&button, 0, grown);
        EXPECT_TRUE(EqualRect(&look.box, &box));
        EXPECT_TRUE(EqualRect(&look.text, &text));
        EXPECT_TRUE(EqualRect(&look.button, &button));
        break;
      }
    }
  }
}

}  // namespace
