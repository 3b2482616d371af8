// The whole start: globals, skin start-up, the main window and the message loop, driven from
// inside the loop; the exit routine runs once when the window closes.
#include <gtest/gtest.h>

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "forms/runtime.h"
#include "skin/skin_state.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui.h"

namespace {

struct Run {
  int step = 0;
  bool busy = false;  // the timer fires again inside the message box's loop
  int teardowns = 0;
  bool refusedKeptWindow = false;
  bool gdiplusUpWhileRunning = false;
} run;

void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD) {
  if (run.busy) return;
  run.busy = true;
  forms::Form* form = app::MainForm();
  switch (run.step) {
    case 0:  // the window is up and the start's loading is over
      if (form && app::ListsBusy == 0) {
        run.gdiplusUpWhileRunning = skin::GdiPlusToken != 0;
        forms::SetEndRoutine([] {
          ++run.teardowns;
          app::GlobalTeardown();
        });
        app::ListsBusy = 1;
        SendMessageA(form->Window(), WM_CLOSE, 0, 0);  // refused, after the message
        run.refusedKeptWindow = app::MainForm() == form && IsWindow(form->Window());
        app::ListsBusy = 0;
        run.step = 1;
        PostMessageA(form->Window(), WM_CLOSE, 0, 0);
      }
      break;
    default:
      break;
  }
  run.busy = false;
}

TEST(ProgramStart, ClosingTheMainWindowEndsTheLoopAndRunsTheExitRoutineOnce) {
  app_tests::DateFolder date(true);
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  testing_support::MessageBoxAnswerer answerer;
  UINT_PTR timer = SetTimer(nullptr, 0, 30, Drive);
  int code = app::ProgramStart();
  KillTimer(nullptr, timer);

  EXPECT_EQ(code, 0);
  EXPECT_TRUE(run.gdiplusUpWhileRunning);
  EXPECT_TRUE(run.refusedKeptWindow);
  ASSERT_FALSE(answerer.Texts().empty());
  EXPECT_EQ(answerer.Texts().back(), "正在读取资源列表，请勿关闭！");
  EXPECT_EQ(app::MainForm(), nullptr);
  EXPECT_EQ(run.teardowns, 1);
  EXPECT_EQ(app::MainSkinFrame, nullptr);
  EXPECT_EQ(app::MainNavBar, nullptr);
  EXPECT_EQ(app::ResourceListView, nullptr);
  EXPECT_EQ(app::ToolTabStrip, nullptr);
  EXPECT_EQ(app::FlashPlayer, nullptr);
  EXPECT_EQ(skin::GdiPlusToken, 0u);  // ended, last
  // The program may be ended from anywhere afterwards: nothing runs twice.
  forms::EndProgram(0);
  testing_support::Pump(50);
  EXPECT_EQ(run.teardowns, 1);
}

// Closes the main window once the start's loading is over.
void CALLBACK CloseWhenStarted(HWND, UINT, UINT_PTR, DWORD) {
  forms::Form* form = app::MainForm();
  if (form && app::ListsBusy == 0 && IsWindowVisible(form->Window())) PostMessageA(form->Window(), WM_CLOSE, 0, 0);
}

TEST(ProgramStart, EveryStartInOneProcessEndsWithItsExitRoutine) {
  app_tests::DateFolder date(true);
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  testing_support::MessageBoxAnswerer answerer;
  for (int start = 1; start <= 2; ++start) {
    UINT_PTR timer = SetTimer(nullptr, 0, 30, CloseWhenStarted);
    int code = app::ProgramStart();
    KillTimer(nullptr, timer);
    EXPECT_EQ(code, 0) << "start " << start;
    EXPECT_EQ(app::MainForm(), nullptr) << "start " << start;
    EXPECT_EQ(app::MainSkinFrame, nullptr) << "start " << start;
    EXPECT_EQ(skin::GdiPlusToken, 0u) << "start " << start;
    if (app::MainSkinFrame) app::GlobalTeardown();  // leave nothing behind for the next test
  }
}

}  // namespace
