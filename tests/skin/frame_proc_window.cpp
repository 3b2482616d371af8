/*
 * Builds a visible top-level pop-up whose own window procedure logs each message it receives, so
 * tests can see what the frame skin's procedure passes on. The object pointer travels through
 * CreateWindowExA's create parameter and is stored in GWLP_USERDATA at WM_NCCREATE. Each later
 * message is logged, offered to Intercept, then possibly swallowed before DefWindowProcA; messages
 * that come before WM_NCCREATE are neither logged nor intercepted.
 */
#include "tests/skin/frame_proc_window.h"

#include "tests/support/gui.h"

namespace skin_tests {

FrameProcWindow::FrameProcWindow(FrameProcWindowOptions options) : StopSystemCommands(options.StopSystemCommands) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "QmFrameProcWindow";
  RegisterClassA(&wc);
  window_ = testing_support::RequireWindow(
      CreateWindowExA(0, wc.lpszClassName, "frame", WS_POPUP | options.Style, options.X, options.Y, options.Width,
                      options.Height, nullptr, nullptr, wc.hInstance, this),
      "frame window");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  testing_support::Pump(20);
}

FrameProcWindow::~FrameProcWindow() {
  if (IsWindow(window_)) DestroyWindow(window_);
}

std::vector<SeenMessage> FrameProcWindow::SeenOf(UINT message) const {
  std::vector<SeenMessage> of;
  for (const auto& seen : seen_)
    if (seen.Message == message) of.push_back(seen);
  return of;
}

LRESULT CALLBACK FrameProcWindow::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  auto* self = reinterpret_cast<FrameProcWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self) {
    self->seen_.push_back({message, wp, lp});
    if (self->Intercept && self->Intercept(window, message, wp, lp)) return 0;
    // Returning 0 without DefWindowProcA keeps the modal move, size or close handling from
    // starting and holding the test thread inside it.
    if (self->StopSystemCommands && (message == WM_SYSCOMMAND || message == WM_NCLBUTTONDOWN)) return 0;
    // WM_NCDESTROY is the last message and is already logged above; dropping the pointer keeps
    // anything after it from reaching the object.
    if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }
  return DefWindowProcA(window, message, wp, lp);
}

}  // namespace skin_tests
