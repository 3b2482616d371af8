/*
 * Puts a method thunk in a window's procedure slot and takes it out again. Removal only writes
 * back the previous procedure while the thunk is still on top of the chain. Otherwise the thunk is
 * retargeted to a pass-on entry that forwards each message to the procedure recorded for that
 * window, and it is kept until the process ends. Remove forgets the window in either case.
 */
#include "skin/frame/window_proc_hook.h"

#include <algorithm>
#include <memory>

namespace skin {
namespace {

// A thunk whose object is gone but which some window's chain still calls.
struct RetiredThunk {
  MethodThunk thunk;
  std::vector<std::pair<HWND, WNDPROC>> replaced;

  // A window not in the list has no recorded procedure, so PassOnMessage sends it to
  // DefWindowProcA.
  static LRESULT CALLBACK PassOnEntry(RetiredThunk* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto& replaced = (*self)->replaced;
    auto it = std::find_if(replaced.begin(), replaced.end(), [hwnd](auto& p) { return p.first == hwnd; });
    return PassOnMessage(it == replaced.end() ? nullptr : it->second, hwnd, msg, wp, lp);
  }
};

// Never freed: the chains that call these may run until the process ends.
std::vector<RetiredThunk*>& Retired() {
  static auto* retired = new std::vector<RetiredThunk*>;
  return *retired;
}

}  // namespace

WNDPROC InstallWindowProc(HWND window, const MethodThunk& thunk) {
  if (thunk.Empty()) return nullptr;
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, static_cast<LONG_PTR>(ByteSetAddress(thunk))));
}

LRESULT PassOnMessage(WNDPROC previous, HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (!previous) return DefWindowProcA(window, msg, wp, lp);
  return CallWindowProcA(previous, window, msg, wp, lp);
}

bool RestoreWindowProc(HWND window, const MethodThunk& thunk, WNDPROC previous) {
  // A null or destroyed window counts as restored, since no chain is left to call the thunk.
  if (!window || !IsWindow(window)) return true;
  auto current = static_cast<std::uintptr_t>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  // Something hooked the window after the thunk; writing `previous` back would drop that procedure
  // from the chain.
  if (current != ByteSetAddress(thunk)) return false;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  return true;
}

void RetireWindowProcThunk(MethodThunk thunk, std::vector<std::pair<HWND, WNDPROC>> replaced) {
  if (thunk.Empty()) return;
  auto retired = std::make_unique<RetiredThunk>();
  retired->replaced = std::move(replaced);
  // The retired object's address stays fixed, because it is heap-allocated and never freed.
  thunk.Retarget(reinterpret_cast<std::uintptr_t>(retired.get()),
                 reinterpret_cast<std::uintptr_t>(&RetiredThunk::PassOnEntry));
  retired->thunk = std::move(thunk);
  Retired().push_back(retired.release());
}

void WindowProcHook::Install(HWND window, const MethodThunk& thunk) {
  if (thunk.Empty()) return;
  window_ = window;
  previous_ = InstallWindowProc(window, thunk);
}

void WindowProcHook::Remove(MethodThunk& thunk) {
  if (window_ && !RestoreWindowProc(window_, thunk, previous_))
    RetireWindowProcThunk(std::move(thunk), {{window_, previous_}});
  Forget();
}

}  // namespace skin
