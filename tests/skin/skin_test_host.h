#pragma once
// A top-level window with a picture-box-like child and a report list child, shown on the
// test display, with GDI+ running for the pictures.
#include <windows.h>
#include <commctrl.h>

namespace skin_tests {

class Host {
 public:
  Host();
  ~Host();
  HWND Window() const { return window_; }
  HWND Box() const { return box_; }
  HWND List() const { return list_; }

 private:
  HWND window_ = nullptr;
  HWND box_ = nullptr;
  HWND list_ = nullptr;
};

// Real mouse messages at a client point of a window.
void Press(HWND window, UINT down, UINT up, int x, int y, WPARAM keys = 0);
void LeftClick(HWND window, int x, int y);

}  // namespace skin_tests
