#pragma once
// The hook that takes over message boxes as they open. Until boxes get their own skin, the
// hook only removes itself when the box activates.
#include <windows.h>

namespace skin {

extern HHOOK DialogSkinHookHandle;

LRESULT CALLBACK DialogSkinHookEntry(int code, WPARAM wp, LPARAM lp);
LRESULT DialogSkinHookProc(int code, WPARAM wp, LPARAM lp);

// Removes `hook` when it is still the installed dialog hook (its box never activated).
void RemoveDialogSkinHook(HHOOK hook);

}  // namespace skin
