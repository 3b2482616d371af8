#include "app/message_box.h"

#include "forms/runtime.h"
#include "skin/dialog_skin.h"

namespace app {

void InstallDialogSkinHook() {
  skin::DialogSkinHookHandle =
      SetWindowsHookExA(WH_CBT, skin::DialogSkinHookEntry, nullptr, GetCurrentThreadId());
}

int SkinnedMessageBox(HWND owner, const qm::Text& text, UINT flags, const std::optional<qm::Text>& caption) {
  int answer = -1;
  // Windows and skin tables belong to the UI thread; a worker's box is shown there.
  forms::RunOnUiThread([&] {
    InstallDialogSkinHook();
    HHOOK hook = skin::DialogSkinHookHandle;
    int r = MessageBoxExA(owner, text.c_str(), caption ? caption->c_str() : nullptr, flags, 0);
    // A box that never opened (or never activated) leaves the hook behind: remove it.
    skin::RemoveDialogSkinHook(hook);
    // Some systems report a box that could not open as -1 rather than 0.
    answer = r > 0 ? r - 1 : -1;
  });
  return answer;
}

}  // namespace app
