#pragma once
// Windows for a list view to attach to: a plain borderless child on a plain top-level window
// (the library's list size unless given), or on a skinned one.
#include <windows.h>

#include <vector>

#include "skin/skin_state.h"
#include "tests/skin/skinned_test_window.h"
#include "tests/support/gui.h"

namespace skin_tests {

// A window class for the hosts: double clicks, an arrow cursor, the ground given.
inline void RegisterHostClass(const char* name, HBRUSH ground) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = ground;
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

class ListHost {
 public:
  explicit ListHost(int width = 504, int height = 272) {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    RegisterHostClass("QmListTestTop", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterHostClass("QmListTestHost", nullptr);
    top_ = CreateWindowExA(0, "QmListTestTop", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width + 60,
                           height + 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    list_ = CreateWindowExA(0, "QmListTestHost", "", WS_CHILD | WS_VISIBLE, 8, 8, width, height, top_, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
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

// A skinned window (its ground tells every pixel's place) holding a plain borderless child the
// list attaches to, as the library page holds its list.
class SkinnedListHost {
 public:
  SkinnedListHost(int width, int height) : top_(Options(width, height)) {
    if (!skin::GdiPlusToken) skin::SkinStartup();
    RegisterHostClass("QmSkinnedListHost", nullptr);
    list_ = top_.AddChild("QmSkinnedListHost", RECT{8, 8, 8 + width, 8 + height});
    testing_support::Pump(30);
  }
  HWND Top() const { return top_.Window(); }
  HWND List() const { return list_; }

 private:
  static SkinnedTestWindowOptions Options(int width, int height) {
    SkinnedTestWindowOptions o;
    o.Width = width + 60;
    o.Height = height + 60;
    return o;
  }
  SkinnedTestWindow top_;
  HWND list_ = nullptr;
};

// What a window shows now, its client area read back from the screen.
inline std::vector<COLORREF> Screen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return testing_support::PixelsOf(window, client);
}

}  // namespace skin_tests
