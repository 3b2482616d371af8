// A skinned dialog: a full frame render against a close-button hover change (which repaints
// only the button, from the skin).
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "skin/dialog_frame.h"
#include "skin/dialog_skin.h"
#include "skin/skin_state.h"

namespace {

double Elapsed(LARGE_INTEGER from) {
  LARGE_INTEGER f, now;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&now);
  return double(now.QuadPart - from.QuadPart) / double(f.QuadPart);
}

// Returns TRUE only for WM_INITDIALOG; every other message is left to default dialog handling.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

}  // namespace

void DialogBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  // A zeroed template with no controls. Its zero words after the header mean no menu, default
  // class and empty title. DLGTEMPLATE must be DWORD-aligned, hence alignas(4), and 64 bytes
  // covers the header and those words.
  alignas(4) std::uint8_t buffer[64] = {};
  auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
  t->style = WS_POPUP | WS_CAPTION;
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t, nullptr, &QuietDialog, 0);
  SetWindowTextA(dialog, "提示");
  SetWindowPos(dialog, nullptr, 40, 40, 320, 160, SWP_NOZORDER | SWP_NOACTIVATE);
  skin::SkinDialog(dialog);
  ShowWindow(dialog, SW_SHOWNOACTIVATE);
  UpdateWindow(dialog);

  const int paints = 100;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  // The mean of 100 full frame paints, taken after the dialog has already been shown and painted
  // once.
  for (int i = 0; i < paints; ++i) skin::PaintDialogFrame(dialog);
  double full = Elapsed(start) / paints;

  const int moves = 400;
  QueryPerformanceCounter(&start);
  // Hit tests alternate between HTCLOSE and HTCAPTION, so each of the 400 messages moves the
  // pointer onto or off the close button.
  for (int i = 0; i < moves; ++i) SendMessageA(dialog, WM_NCMOUSEMOVE, i % 2 == 0 ? HTCLOSE : HTCAPTION, 0);
  double hover = Elapsed(start) / moves;
  std::printf("%-32s %8.2f ms per hover change %8.2f ms per full frame\n", "dialog frame (320 x 160)",
              hover * 1000, full * 1000);
  DestroyWindow(dialog);
}
