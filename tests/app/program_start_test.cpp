// The whole start: globals, skin start-up, the main window and the message loop, driven from
// inside the loop; the exit routine runs once when the window closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "forms/runtime.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/screen_frames.h"
#include "tests/support/control_probe.h"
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
  testing_support::RequireWindowsCanBeMade("the main window");  // the start's failure ends the program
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
  testing_support::RequireWindowsCanBeMade("the main window");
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

// Where the skin shows and nothing changes while the start's loading runs: caption band,
// navigation bar, banner and the border strips (window coordinates; the window is all client).
const std::vector<RECT> kSkinAreas = {
    {0, 0, 755, 104}, {0, 104, 8, 450}, {752, 104, 755, 450}, {0, 440, 755, 450}};

struct FirstFrameRun {
  bool busy = false;
  int settledTicks = 0;
  app_tests::ScreenFrames* recorder = nullptr;
  std::optional<testing_support::WindowImage> finished;
} firstFrameRun;

void CALLBACK FinishAndClose(HWND, UINT, UINT_PTR, DWORD) {
  if (firstFrameRun.busy || firstFrameRun.finished) return;
  forms::Form* form = app::MainForm();
  if (!form || app::ListsBusy != 0 || !IsWindowVisible(form->Window())) return;
  if (++firstFrameRun.settledTicks < 5) return;  // the loaders' last results are painted
  firstFrameRun.busy = true;
  if (firstFrameRun.recorder) firstFrameRun.recorder->Stop();  // the start is over
  testing_support::FullRepaint(form->Window());
  firstFrameRun.finished.emplace(form->Window());
  PostMessageA(form->Window(), WM_CLOSE, 0, 0);
  firstFrameRun.busy = false;
}

// The start skins the main window before it shows it: from the first show on, the screen gets
// the finished skin (caption, buttons, border, navigation bar), never a grey window without a
// caption or a half-skinned one.
TEST(ProgramStart, TheFirstFrameOnScreenIsTheFinishedSkin) {
  testing_support::RequireWindowsCanBeMade("the main window");
  app_tests::DateFolder date(true);
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  testing_support::MessageBoxAnswerer answerer;
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);  // no glow
  firstFrameRun = {};
  int code = 0;
  std::string frames;
  bool allFinished = false, shown = false, readyAtShow = false;
  {
    app_tests::ScreenFrames recorder(
        [] {
          forms::Form* form = app::MainForm();
          return form ? form->Window() : nullptr;
        },
        [] {
          forms::Form* form = app::MainForm();
          return form && skin::FindSkinWindow(form->Window()) != 0 && app::MainNavBar->ItemCount() == 3 &&
                 app::ToolTabStrip->ItemCount() == 4;
        });
    firstFrameRun.recorder = &recorder;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, FinishAndClose);
    code = app::ProgramStart();
    KillTimer(nullptr, timer);
    recorder.Stop();
    firstFrameRun.recorder = nullptr;
    shown = recorder.Shown();
    readyAtShow = recorder.ReadyAtShow();
    if (firstFrameRun.finished) {
      const COLORREF grey = GetSysColor(COLOR_BTNFACE);
      frames = recorder.Describe(*firstFrameRun.finished, kSkinAreas, [grey](const testing_support::WindowImage& i) {
        // A caption band in the system's grey: the skin has not reached the window yet.
        return i.At(200, 12) == grey && i.At(400, 5) == grey ? "unskinned" : "half-skinned";
      });
      allFinished = recorder.AllFinished(*firstFrameRun.finished, kSkinAreas);
    }
  }
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(firstFrameRun.finished.has_value());
  EXPECT_TRUE(readyAtShow) << "the window was shown before its set-up";
  EXPECT_TRUE(allFinished) << "frames from the first show on: " << frames;
  firstFrameRun = {};
}

}  // namespace
