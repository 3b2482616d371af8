#pragma once
// Windows for a list view to attach to: a plain borderless child on a plain top-level window
// (the library's list size unless given), or on a skinned one.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"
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
    top_ = testing_support::RequireWindow(
        CreateWindowExA(0, "QmListTestTop", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width + 60,
                        height + 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
        "QmListTestTop");
    list_ = CreateWindowExA(0, "QmListTestHost", "", WS_CHILD | WS_VISIBLE, 8, 8, width, height, top_, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    if (!list_) DestroyWindow(std::exchange(top_, nullptr));  // the destructor will not run
    testing_support::RequireWindow(list_, "QmListTestHost");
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

// The library list's columns on a report list just attached: 名称 `titleWidth` wide (its first),
// 作者 100 wide and the clickable 下载.
inline void AddLibraryColumns(skin::SkinListView& list, int titleWidth) {
  list.InsertColumn(100, "作者", std::nullopt, 0);
  list.InsertColumn(60, "下载", std::nullopt, 1);
  list.SetColumnWidth(1, titleWidth);
  list.SetColumnTitle(1, "名称");
}

// Lays the list out anew and lets the window show it.
inline void RefreshAndShow(skin::SkinListView& list, int pumpMs = 20) {
  list.Refresh();
  UpdateWindow(list.Window());
  testing_support::Pump(pumpMs);
}

// What a window shows now, its client area read back from the screen.
inline std::vector<COLORREF> Screen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return testing_support::PixelsOf(window, client);
}

// Notches of the mouse wheel sent to a window, toward the end (`down`) or the start.
inline void Wheel(HWND window, bool down, int notches = 1) {
  for (int i = 0; i < notches; ++i)
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(down ? -WHEEL_DELTA : WHEEL_DELTA)), 0);
}

// Where two readings of a window's client area differ: empty when they are alike, else how many
// pixels differ and the first of them.
inline std::string PixelDifference(HWND window, const std::vector<COLORREF>& shown,
                                   const std::vector<COLORREF>& other, const char* otherName = "painted") {
  if (shown.size() != other.size())
    return "sizes " + std::to_string(shown.size()) + " and " + std::to_string(other.size());
  RECT client{};
  GetClientRect(window, &client);
  const size_t width = static_cast<size_t>(client.right > 0 ? client.right : 1);
  size_t count = 0;
  std::string first;
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != other[i] && count++ == 0)
      first = "first at (" + std::to_string(i % width) + ", " + std::to_string(i / width) + "): " +
              testing_support::ColourHex(shown[i]) + " shown, " + testing_support::ColourHex(other[i]) + " " +
              otherName;
  return count ? std::to_string(count) + " pixels differ; " + first : std::string();
}

// Repaints the list's top-level window with its frame, its ground and every child.
inline void RepaintTopLevel(HWND list) {
  RedrawWindow(GetAncestor(list, GA_ROOT), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testing_support::Pump(10);
}

// What the list shows after a full repaint: an ordinary WM_PAINT only copies the picture the list
// keeps, so the list is told to paint everything anew first, as a refresh or a new size does.
inline std::vector<COLORREF> FullPaint(skin::SkinListView& list) {
  list.SizeDirty = 1;
  RepaintTopLevel(list.Window());
  return Screen(list.Window());
}

// Empty when the screen shows what a full repaint shows, else where they differ. The picture the
// list keeps, which an ordinary repaint copies, must hold the same.
inline std::string DifferenceFromFullPaint(skin::SkinListView& list) {
  HWND window = list.Window();
  const auto shown = Screen(window);
  RepaintTopLevel(window);
  std::string out = PixelDifference(window, shown, Screen(window), "in the list's picture");
  const std::string painted = PixelDifference(window, shown, FullPaint(list));
  if (!painted.empty()) out += (out.empty() ? "" : "; ") + painted;
  return out;
}

}  // namespace skin_tests
