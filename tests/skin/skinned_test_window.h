#pragma once
// A small skinned popup that stands in for the frame painting: it carries a "frame" record,
// "Hw_lbID" and "Hw_hProc", and a frame image whose every pixel tells its place
// (RGB(x, y, 0x40) at window coordinates x, y), which it copies to the screen on WM_PAINT.
// Destroying it drops its record as a skinned window does.
#include <windows.h>

#include "skin/skin_window_record.h"

namespace skin_tests {

struct SkinnedTestWindowOptions {
  int Width = 240;  // both under 256, so a pixel's colour names its place
  int Height = 200;
  bool Border = false;     // WS_BORDER: the client area starts at (1, 1)
  bool FrameImage = true;  // false: no frame image yet
};

class SkinnedTestWindow {
 public:
  explicit SkinnedTestWindow(SkinnedTestWindowOptions options = {});
  ~SkinnedTestWindow();
  SkinnedTestWindow(const SkinnedTestWindow&) = delete;
  SkinnedTestWindow& operator=(const SkinnedTestWindow&) = delete;

  HWND Window() const { return window_; }
  // The window's current skin id (0 once it has left the table).
  int SkinId() const;
  skin::SkinWindowRecord& Record();
  // Makes the frame image (Ck_Ycjdx / Ck_wtjbdx, the record's FrameDc) when there is none.
  void MakeFrameImage();
  // A visible child at a client rectangle; `parent` defaults to the window itself.
  HWND AddChild(const char* className, RECT at, DWORD style = 0, DWORD exStyle = 0, HWND parent = nullptr,
                const char* text = "");
  // Repaints the window now.
  void Repaint();

  // The frame image's colour at window coordinates (x, y).
  static COLORREF ExpectedPixel(int x, int y) { return RGB(x, y, 0x40); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  HWND window_ = nullptr;
};

}  // namespace skin_tests
