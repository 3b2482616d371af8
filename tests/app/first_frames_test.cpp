// What the screen shows while a window comes up, read from the X server by another thread:
// from the moment the window reaches the screen every frame is the whole window, its units
// included, never black or see-through parts that are painted a moment later.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "app/global_objects.h"
#include "app/library/flash_host.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "forms/runtime.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/screen_frames.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using app_tests::Backdrop;
using app_tests::ScreenImage;
using app_tests::ScreenRecorder;

// Under the window before it shows: a colour no part of the skin fills an 8 x 8 block with.
constexpr COLORREF kBackdrop = RGB(250, 20, 160);

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The screen under a window once it stopped changing (two reads a pump apart agree).
std::optional<ScreenImage> SettledScreen(HWND window) {
  std::optional<ScreenImage> last, settled;
  testing_support::PumpUntil(
      [&] {
        ScreenImage now = ScreenImage::Grab(WindowRect(window));
        if (last && *last == now) settled = std::move(now);
        else last = std::move(now);
        return settled.has_value();
      },
      10000);
  return settled;
}

HWND FindMainWindow() { return FindWindowA("QmForm", "QuillmarV1.5"); }
HWND FindVideoWindow() { return FindWindowA("QmForm", "在线观看"); }

struct StartRun {
  bool busy = false;
  int settledTicks = 0;
  ScreenRecorder* recorder = nullptr;
  std::optional<ScreenImage> last, finished;
} g_start;

// Once the start's loading is over: the recorder stops, the window is painted anew from
// nothing, and what the screen then shows is the finished window; then it closes.
void CALLBACK FinishStart(HWND, UINT, UINT_PTR, DWORD) {
  forms::Form* form = app::MainForm();
  if (g_start.busy || g_start.finished || !form || app::ListsBusy != 0 || !IsWindowVisible(form->Window())) return;
  g_start.busy = true;
  if (++g_start.settledTicks == 5) {
    g_start.recorder->Stop();
    testing_support::FullRepaint(form->Window(), 0);
  } else if (g_start.settledTicks > 5) {
    ScreenImage now = ScreenImage::Grab(WindowRect(form->Window()));
    if (g_start.last && *g_start.last == now) {
      g_start.finished = std::move(now);
      PostMessageA(form->Window(), WM_CLOSE, 0, 0);
    } else {
      g_start.last = std::move(now);
    }
  }
  g_start.busy = false;
}

TEST(StartScreen, FromTheMapOnEveryFrameShowsTheWholeMainWindow) {
  testing_support::RequireWindowsCanBeMade("the main window");
  app_tests::DateFolder date(true);
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  testing_support::MessageBoxAnswerer answerer;
  testing_support::MovePointerAway();
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Backdrop backdrop({50, 50, 50 + 755, 50 + 450}, kBackdrop);  // where the main window opens
    ASSERT_NE(backdrop.Window(), nullptr);
    g_start = {};
    int code = -1;
    std::vector<ScreenImage> frames;
    {
      ScreenRecorder recorder(FindMainWindow);
      g_start.recorder = &recorder;
      UINT_PTR timer = SetTimer(nullptr, 0, 30, FinishStart);
      code = app::ProgramStart();
      KillTimer(nullptr, timer);
      recorder.Stop();
      frames = recorder.Frames();
    }
    if (app::MainSkinFrame) app::GlobalTeardown();
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(g_start.finished.has_value()) << "the start never settled";
    app_tests::FrameVerdict verdict = app_tests::JudgeFrames(frames, *g_start.finished, kBackdrop);
    std::printf("start %d: %d frames on the screen, %d with unpainted parts\n", start, verdict.mapped, verdict.bad);
    EXPECT_GT(verdict.mapped, 0) << "the window never reached the screen";
    EXPECT_EQ(verdict.bad, 0) << verdict.text;
    g_start = {};
  }
}

using VideoWindowScreen = app_tests::MainWindowTest;

TEST_F(VideoWindowScreen, FromTheMapOnEveryFrameShowsThePlayersTextAndButton) {
  testing_support::MovePointerAway();
  for (int open = 1; open <= 3; ++open) {
    SCOPED_TRACE("open " + std::to_string(open));
    Backdrop backdrop({50, 50, 50 + 800, 50 + 582}, kBackdrop);  // where the video window opens
    ASSERT_NE(backdrop.Window(), nullptr);
    std::vector<ScreenImage> frames;
    std::optional<ScreenImage> finished;
    {
      ScreenRecorder recorder(FindVideoWindow);
      app::ShowMovie("http://127.0.0.1:1/lesson.swf");
      forms::Form* video = forms::FindForm("VideoWindow");
      ASSERT_NE(video, nullptr);
      ASSERT_NE(app::VideoPlayerWindow(), nullptr);
      SettledScreen(video->Window());
      recorder.Stop();
      frames = recorder.Frames();
      testing_support::FullRepaint(video->Window(), 0);
      finished = SettledScreen(video->Window());
      video->Destroy();
      testing_support::PumpUntil([] { return forms::FindForm("VideoWindow") == nullptr; }, 5000);
    }
    ASSERT_TRUE(finished.has_value()) << "the video window never settled";
    app_tests::FrameVerdict verdict = app_tests::JudgeFrames(frames, *finished, kBackdrop);
    std::printf("open %d: %d frames on the screen, %d with unpainted parts\n", open, verdict.mapped, verdict.bad);
    EXPECT_GT(verdict.mapped, 0) << "the window never reached the screen";
    EXPECT_EQ(verdict.bad, 0) << verdict.text;
  }
}

}  // namespace
