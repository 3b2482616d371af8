#pragma once
// The update check at start and the updater hand-off.
#include <windows.h>

#include <optional>

#include "app/version.h"
#include "common/text.h"

namespace app {

// The program's own version; the main window's caption ends in "V1.5".
inline constexpr char AppVersion[] = QM_VERSION_TEXT;

// The server's "/Update.txt": version and force flag, separated by "|".
struct UpdateReply {
  qm::Text Version;
  qm::Text Force;
};

// The reply's fields; no value when it has no "|" and so no force field.
std::optional<UpdateReply> ParseUpdateReply(const qm::Text& reply);

// A start's update check: call before the thread starts (UI thread). Its boxes wait for the
// main window's first frame and lie in front of it, owned by it; when the window goes first,
// the check says nothing.
void PrepareUpdateCheck();
DWORD WINAPI UpdateCheckThread(LPVOID);
// Asks the maker's server for the latest version; tells or asks the user and hands over to
// the updater when it differs from ours. Runs on the update thread; without a prepared start
// (no main window to wait for) its boxes have no owner.
void UpdateChecker();

namespace MainWindow {
// The main window's first frame is on the screen.
void OnShown();
// The main window is about to be destroyed.
void OnDestroy();
}

}  // namespace app
