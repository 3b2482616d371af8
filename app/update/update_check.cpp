#include "app/update/update_check.h"

namespace app {

DWORD WINAPI UpdateCheckThread(LPVOID) {
  UpdateChecker();
  return 0;
}

void UpdateChecker() {}

namespace MainWindow {
void OnDestroy() {}
}

}  // namespace app
