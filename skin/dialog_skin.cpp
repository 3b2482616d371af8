#include "skin/dialog_skin.h"

#include <cstring>

namespace skin {

HHOOK DialogSkinHookHandle = nullptr;

LRESULT CALLBACK DialogSkinHookEntry(int code, WPARAM wp, LPARAM lp) { return DialogSkinHookProc(code, wp, lp); }

LRESULT DialogSkinHookProc(int code, WPARAM wp, LPARAM lp) {
  HHOOK self = DialogSkinHookHandle;
  // Pass the event on first: hooks further down the chain must still see it after we leave.
  LRESULT result = CallNextHookEx(self, code, wp, lp);
  if (code == HCBT_ACTIVATE && self) {
    char cls[256] = {};
    GetClassNameA(reinterpret_cast<HWND>(wp), cls, sizeof cls);
    if (std::strcmp(cls, "#32770") == 0) {
      DialogSkinHookHandle = nullptr;
      UnhookWindowsHookEx(self);
    }
  }
  return result;
}

void RemoveDialogSkinHook(HHOOK hook) {
  if (!hook || hook != DialogSkinHookHandle) return;
  DialogSkinHookHandle = nullptr;
  UnhookWindowsHookEx(hook);
}

}  // namespace skin
