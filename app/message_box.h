#pragma once
// The application's message box, skinned as it opens.
#include <windows.h>

#include <optional>

#include "common/text.h"

namespace app {

// Shows a message box and returns the button: 0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore,
// 5 Yes, 6 No; -1 when no box could be shown. From any thread: the box always opens on the
// UI thread, and a caller on another thread waits for its answer.
int SkinnedMessageBox(HWND owner, const qm::Text& text, UINT flags,
                      const std::optional<qm::Text>& caption = std::nullopt);

// Installs the dialog skin hook for the calling thread.
void InstallDialogSkinHook();

}  // namespace app
