/*
 * Makes a dialog from a zero-filled template in a stack buffer, then titles, places and shows it,
 * and records each message its procedure sees. Creation passes `this` as the init parameter, which
 * Proc stores in DWLP_USER on WM_INITDIALOG. Every later message is then appended to seen_ through
 * that pointer, so messages that arrive before WM_INITDIALOG are not kept. The destructor destroys
 * the window and pumps briefly so that its closing messages are dispatched.
 */
#include "tests/support/plain_dialog.h"

#include <cstdint>

#include "tests/support/gui.h"

namespace testing_support {

PlainDialog::PlainDialog(const char* title, RECT at) {
  // DLGTEMPLATE, then no menu, the default class and an empty title (all WORD 0); no items.
  alignas(4) std::uint8_t buffer[64] = {};
  auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
  t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t->cdit = 0;
  window_ = RequireWindow(CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t, nullptr, &PlainDialog::Proc,
                                                     reinterpret_cast<LPARAM>(this)),
                          title);
  // The template's title is empty and its size would be in dialog units, so the title and the
  // pixel rectangle are applied after creation.
  SetWindowTextA(window_, title);
  SetWindowPos(window_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  Pump(20);
}

PlainDialog::~PlainDialog() {
  DestroyWindow(window_);
  Pump(10);
}

HWND PlainDialog::AddChild(const char* className, const char* text, RECT at, DWORD style) {
  HWND child = RequireWindow(CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                                             at.right - at.left, at.bottom - at.top, window_, nullptr,
                                             GetModuleHandleA(nullptr), nullptr),
                             className);
  Pump(5);
  return child;
}

// WM_INITDIALOG itself is not recorded; only the messages after it are.
INT_PTR CALLBACK PlainDialog::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, DWLP_USER, lp);
    return TRUE;
  }
  auto* self = reinterpret_cast<PlainDialog*>(GetWindowLongPtrA(window, DWLP_USER));
  if (!self) return FALSE;
  self->seen_.push_back({message, wp});
  return FALSE;
}

}  // namespace testing_support
