#pragma once
// A top-level pop-up for the frame skin's window procedure: its own procedure (the one the
// skin replaces) records every message that reaches it. While `StopSystemCommands` holds,
// WM_SYSCOMMAND and WM_NCLBUTTONDOWN end there, so no sizing, moving, minimizing or closing
// starts; without it they go on to DefWindowProcA as usual.
#include <windows.h>

#include <functional>
#include <vector>

namespace skin_tests {

struct FrameProcWindowOptions {
  DWORD Style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  int X = 100, Y = 100;
  int Width = 400, Height = 300;  // a pop-up: its client area is the whole window
  bool StopSystemCommands = true;
};

struct SeenMessage {
  UINT Message;
  WPARAM Wp;
  LPARAM Lp;
};

class FrameProcWindow {
 public:
  explicit FrameProcWindow(FrameProcWindowOptions options = {});
  ~FrameProcWindow();
  FrameProcWindow(const FrameProcWindow&) = delete;
  FrameProcWindow& operator=(const FrameProcWindow&) = delete;

  HWND Window() const { return window_; }
  std::vector<SeenMessage>& Seen() { return seen_; }
  // The messages of one kind seen since the log was last cleared.
  std::vector<SeenMessage> SeenOf(UINT message) const;
  bool StopSystemCommands = true;
  // Sees every message before the window's own handling; true ends the message there (result 0).
  std::function<bool(HWND, UINT, WPARAM, LPARAM)> Intercept;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  HWND window_ = nullptr;
  std::vector<SeenMessage> seen_;
};

}  // namespace skin_tests
