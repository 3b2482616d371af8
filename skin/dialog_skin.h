#pragma once
// Message boxes and system dialogs skinned as they open: a thread's CBT hook takes a "#32770"
// dialog over when the system activates it (rounded region, layered at alpha 0, a record with
// one close button, every control installer run over its children, its procedure replaced);
// the dialog then paints its own frame, fades in after its first paint and closes from its
// close button.
#include <windows.h>

namespace skin {

extern HHOOK DialogSkinHookHandle;

// Private message of a skinned dialog: wParam is the layered alpha to set.
inline constexpr UINT kDialogSetAlpha = WM_APP + 0x300;

LRESULT CALLBACK DialogSkinHookEntry(int code, WPARAM wp, LPARAM lp);
LRESULT DialogSkinHookProc(int code, WPARAM wp, LPARAM lp);

// Removes `hook` when it is still the installed dialog hook (its box never activated).
void RemoveDialogSkinHook(HHOOK hook);

// Makes a system dialog a skinned window; nothing for a window already skinned (in the table
// or carrying "Hw_hProc").
void SkinDialog(HWND dialog);
LRESULT SkinDialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinDialogProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// The fade-in of one dialog, on a thread of its own: five steps of 40 ms to alpha 250. The
// thread only asks the dialog's own thread to set each alpha.
void FadeInWindow(HWND window);
DWORD WINAPI FadeInThreadEntry(void* window);

}  // namespace skin
