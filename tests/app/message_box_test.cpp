// The application's message box: the answer it returns, the hook it leaves behind (none),
// and boxes asked for on other threads.
#include <gtest/gtest.h>

#include <thread>

#include "app/message_box.h"
#include "forms/runtime.h"
#include "skin/dialog_skin.h"
#include "tests/support/gui.h"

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

}  // namespace
