#pragma once
// What a top-level window shows from its first show on. ScreenFrames: the state it was in when
// the show began, and its own drawing each time the thread comes back to a message loop, kept
// when it changed. ScreenRecorder: what the screen itself shows, read from another thread.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/control_probe.h"

namespace app_tests {

class ScreenFrames {
 public:
  struct Frame {
    testing_support::WindowImage image;
    DWORD ms;  // after the first show began
  };

  // `window` names the watched window (nullptr while it does not exist); `readyAtShow` is
  // asked once, when its first WM_SHOWWINDOW arrives. One recorder at a time, on this thread.
  ScreenFrames(std::function<HWND()> window, std::function<bool()> readyAtShow, std::size_t maxFrames = 16);
  ~ScreenFrames();
  ScreenFrames(const ScreenFrames&) = delete;
  ScreenFrames& operator=(const ScreenFrames&) = delete;

  bool Shown() const { return shown_; }
  bool ReadyAtShow() const { return readyAtShow_; }
  const std::vector<Frame>& Frames() const { return frames_; }
  void Stop() { stopped_ = true; }

  // Each frame as "<what>@<ms>": "finished" when it shows `finished` in every area, else
  // what `name` calls it; comma-separated.
  std::string Describe(const testing_support::WindowImage& finished, const std::vector<RECT>& areas,
                       const std::function<std::string(const testing_support::WindowImage&)>& name) const;
  // Whether every frame shows `finished` in the areas.
  bool AllFinished(const testing_support::WindowImage& finished, const std::vector<RECT>& areas) const;

 private:
  static LRESULT CALLBACK OnSent(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK OnRetrieved(int code, WPARAM wp, LPARAM lp);
  void Capture();

  std::function<HWND()> window_;
  std::function<bool()> readyCheck_;
  std::size_t maxFrames_;
  HHOOK sentHook_ = nullptr;
  HHOOK retrievedHook_ = nullptr;
  HWND shownWindow_ = nullptr;
  bool shown_ = false;
  bool readyAtShow_ = false;
  bool stopped_ = false;
  DWORD shownAt_ = 0;
  int looks_ = 0;
  std::vector<Frame> frames_;
};

// Whether `image` shows `finished` in every area (window coordinates).
bool SameIn(const testing_support::WindowImage& image, const testing_support::WindowImage& finished,
            const std::vector<RECT>& areas);

}  // namespace app_tests

namespace app_tests {

// A rectangle of the screen as the X server shows it (read through the desktop's DC), not as
// the window's own drawing surface holds it.
struct ScreenImage {
  RECT rect{};
  DWORD ms = 0;  // after the recorder first saw the window shown
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

  static ScreenImage Grab(const RECT& rect);
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
  COLORREF At(int x, int y) const;  // window coordinates
  bool operator==(const ScreenImage& other) const;
};

// From another thread, reads the screen under a top-level window from the moment it is shown
// until Stop(), as fast as it can, and keeps each image that differs from the one before: the
// frames a user sees while the window comes up.
class ScreenRecorder {
 public:
  // `find` is asked on the recorder's thread, so it must only look windows up (FindWindowA).
  explicit ScreenRecorder(std::function<HWND()> find, std::size_t maxFrames = 48);
  ~ScreenRecorder();
  ScreenRecorder(const ScreenRecorder&) = delete;
  ScreenRecorder& operator=(const ScreenRecorder&) = delete;

  void Stop();
  // After Stop().
  const std::vector<ScreenImage>& Frames() const { return frames_; }

 private:
  static DWORD WINAPI Run(LPVOID self);
  std::function<HWND()> find_;
  std::size_t maxFrames_;
  HANDLE thread_ = nullptr;
  volatile LONG stop_ = 0;
  std::vector<ScreenImage> frames_;
};

// A plain window of one colour covering `rect`, made on this thread: what the screen shows
// under a window before its first frame, told apart from the black of an unpainted one.
class Backdrop {
 public:
  Backdrop(const RECT& rect, COLORREF colour);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;
  HWND Window() const { return window_; }

 private:
  HWND window_ = nullptr;
  HBRUSH brush_ = nullptr;
};

// The 8 x 8 blocks of `frame` that show only black or only the backdrop colour where `finished`
// does not: parts of the window that were not painted yet. "x,y" of the first few blocks and
// their count; empty when there is none.
std::string UnpaintedBlocks(const ScreenImage& frame, const ScreenImage& finished, COLORREF backdrop);
// Whether the frame shows nothing but the backdrop: the window was not on the screen yet.
bool OnlyBackdrop(const ScreenImage& frame, COLORREF backdrop);

// Each frame that has unpainted blocks, as "<ms>ms: <blocks>", and the number of such frames;
// frames before the window reached the screen do not count.
struct FrameVerdict {
  int mapped = 0;  // frames with the window on the screen
  int bad = 0;
  std::string text;
};
FrameVerdict JudgeFrames(const std::vector<ScreenImage>& frames, const ScreenImage& finished, COLORREF backdrop);

}  // namespace app_tests
