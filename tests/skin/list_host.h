#pragma once
// A plain top-level window holding a plain borderless child (white ground) for a list view to
// attach to; the library's list size unless given.
#include <windows.h>

#include "skin/skin_state.h"
#include "tests/support/gui.h"

namespace skin_tests {

class ListHost {
 public:
  explicit ListHost(int width = 504, int height = 272) {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "QmListTestTop";
    RegisterClassA(&wc);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = "QmListTestHost";
    RegisterClassA(&wc);
    top_ = CreateWindowExA(0, "QmListTestTop", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width + 60,
                           height + 60, nullptr, nullptr, wc.hInstance, nullptr);
    list_ = CreateWindowExA(0, "QmListTestHost", "", WS_CHILD | WS_VISIBLE, 8, 8, width, height, top_, nullptr,
                            wc.hInstance, nullptr);
    testing_support::Pump(30);
  }
  ~ListHost() {
    DestroyWindow(top_);
    testing_support::Pump(20);
  }
  ListHost(const ListHost&) = delete;
  ListHost& operator=(const ListHost&) = delete;
  HWND Top() const { return top_; }
  HWND List() const { return list_; }

 private:
  HWND top_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace skin_tests
