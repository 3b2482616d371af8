#pragma once
// The update check at start and the updater hand-off.
#include <windows.h>

namespace app {

DWORD WINAPI UpdateCheckThread(LPVOID);
void UpdateChecker();

namespace MainWindow {
// The main window is about to be destroyed.
void OnDestroy();
}

}  // namespace app
