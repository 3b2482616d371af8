#pragma once
// What a top-level window shows from its first show on: the state it was in when the show
// began, and its image each time the thread comes back to a message loop (the moments the
// screen gets what was painted), kept when it changed.
#include <windows.h>

#include <cstddef>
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
