/*
 * Builds a visible test host: it starts the skin's GDI+ once if no token exists yet, then
 * registers two classes that use the default window procedure. It creates a top-level window
 * holding a plain box child and a report-style list view. The destructor destroys only the
 * top-level window, and Windows takes the children with it. Press and LeftClick deliver mouse
 * messages synchronously, then pump the queue.
 */
#include "tests/skin/skin_test_host.h"

#include "skin/skin_state.h"
#include "tests/support/gui.h"

namespace skin_tests {

Host::Host() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "QmSkinTestHost";
  RegisterClassA(&wc);
  wc.lpszClassName = "QmSkinTestBox";
  RegisterClassA(&wc);
  window_ = testing_support::RequireWindow(
      CreateWindowExA(0, "QmSkinTestHost", "skin host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 760, 460,
                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr),
      "QmSkinTestHost");
  box_ = CreateWindowExA(0, "QmSkinTestBox", "", WS_CHILD | WS_VISIBLE, 8, 8, 488, 72, window_, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  list_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 8, 90, 504, 272,
                          window_, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!box_ || !list_) {
    DestroyWindow(window_);  // the destructor will not run
    // A non-null box_ means the list view is the child that failed, so the report names that
    // child.
    testing_support::RequireWindow(nullptr, box_ ? "the host's list view" : "QmSkinTestBox");
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  testing_support::Pump(50);
}

Host::~Host() {
  DestroyWindow(window_);
  testing_support::Pump(20);
}

void Press(HWND window, UINT down, UINT up, int x, int y, WPARAM keys) {
  LPARAM at = MAKELPARAM(x, y);
  // Any down message other than WM_LBUTTONDOWN is treated as a right button.
  WPARAM button = down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
  SendMessageA(window, WM_MOUSEMOVE, keys, at);
  // Only the down message carries the button flag, matching real input, where the button is
  // already up by WM_LBUTTONUP.
  SendMessageA(window, down, keys | button, at);
  SendMessageA(window, up, keys, at);
  testing_support::Pump(10);
}

void LeftClick(HWND window, int x, int y) { Press(window, WM_LBUTTONDOWN, WM_LBUTTONUP, x, y); }

}  // namespace skin_tests
