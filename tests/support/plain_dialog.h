#pragma once
// A real system dialog (class "#32770", made by CreateDialogIndirect from an empty in-memory
// template) at a pixel rectangle, for tests that skin dialogs; children are added with
// CreateWindowEx. What its dialog procedure saw is kept.
#include <windows.h>

#include <vector>

namespace testing_support {

class PlainDialog {
 public:
  PlainDialog(const char* title, RECT at);
  ~PlainDialog();
  PlainDialog(const PlainDialog&) = delete;
  PlainDialog& operator=(const PlainDialog&) = delete;

  HWND Window() const { return window_; }
  // A visible child at a client rectangle.
  HWND AddChild(const char* className, const char* text, RECT at, DWORD style = 0);
  // Messages the dialog procedure received, with their wParam.
  struct Seen {
    UINT message;
    WPARAM wp;
  };
  const std::vector<Seen>& Messages() const { return seen_; }
  void ClearMessages() { seen_.clear(); }
 private:
  static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  HWND window_ = nullptr;
  std::vector<Seen> seen_;
};

}  // namespace testing_support
