#pragma once
// The one way a skin object hooks a window: its window-procedure thunk replaces the window's
// procedure (SetWindowLongA GWL_WNDPROC), and what the object does not answer goes on to
// the replaced procedure (CallWindowProcA). A thunk must outlive every chain that may call
// it, so an object takes its procedure out again before it frees the thunk.
#include <windows.h>

#include <utility>
#include <vector>

#include "skin/frame/method_thunk.h"

namespace skin {

// Installs `thunk` as `window`'s procedure and returns the procedure it replaced; an empty
// thunk is never installed (nothing changes, the result is 0).
WNDPROC InstallWindowProc(HWND window, const MethodThunk& thunk);

// Hands a message on to the replaced procedure (DefWindowProcA when there is none).
LRESULT PassOnMessage(WNDPROC previous, HWND window, UINT msg, WPARAM wp, LPARAM lp);

// Puts `previous` back as `window`'s procedure when `thunk` is still its procedure; true
// also when the window is gone. False when a later subclass sits on top and still calls the
// thunk: the thunk then has to stay alive (RetireWindowProcThunk).
bool RestoreWindowProc(HWND window, const MethodThunk& thunk, WNDPROC previous);

// Keeps a window-procedure thunk (4 arguments) that windows' chains still call for the rest
// of the program, turned into a plain pass-on to the procedure it replaced on each of those windows.
void RetireWindowProcThunk(MethodThunk thunk, std::vector<std::pair<HWND, WNDPROC>> replaced);

// A skin object's hook of one window.
class WindowProcHook {
 public:
  void Install(HWND window, const MethodThunk& thunk);
  LRESULT PassOn(HWND window, UINT msg, WPARAM wp, LPARAM lp) const {
    return PassOnMessage(previous_, window, msg, wp, lp);
  }
  // After WM_NCDESTROY has been passed on: the window is gone.
  void Forget() { *this = {}; }
  // Takes the hook out of a live window's chain; when a later subclass still calls the
  // thunk, the thunk is retired and `thunk` left empty (its owner builds a new one to
  // attach again).
  void Remove(MethodThunk& thunk);

  HWND Window() const { return window_; }
  WNDPROC Previous() const { return previous_; }

 private:
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
};

}  // namespace skin
