#pragma once
// The "资源列表" page: the library's records, its flags, the list loaders and the handlers
// of the page's units.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "common/array.h"
#include "common/text.h"

namespace app {

struct ToolRecord {
  qm::Text Name;
  qm::Text Author;
  qm::Text PageUrl;
  qm::Text Description;
  std::int32_t Folder = 0;
};

struct TutorialRecord {
  qm::Text Title;
  qm::Text Author;
  qm::Text DownloadUrl;
  qm::Text Description;
  std::int32_t Folder = 0;
  qm::Text OnlineUrl;
  qm::Text Duration;
};

extern qm::Array<ToolRecord> ToolRecords;
extern qm::Array<TutorialRecord> TutorialRecords;

// 1 while a list load runs; the main window will not close meanwhile.
extern std::atomic<int> ListsBusy;
// 1: the result rows refer to ToolRecords, 0: to TutorialRecords.
extern std::atomic<int> ListShowsTools;

DWORD WINAPI LoadCachedListsThread(LPVOID);
DWORD WINAPI DownloadListsThread(LPVOID);

namespace ResourceLibrary {

void LoadCachedLists();
void DownloadLists();

// Starts a list loader. ListsBusy is raised before the thread exists, so a close request
// cannot slip in before the load begins; when the thread cannot start, it is put back.
bool StartListsThread(LPTHREAD_START_ROUTINE entry);

void OnSyncClick();
void OnShareClick();
void OnSearchClick();
void OnSearchBoxMouseDown();
void OnFolderSelected();
void OnDownloadPageClick();
void OnWatchOnlineClick();
void OnShowDescriptionClick();
std::int32_t OnListCellClick(const std::vector<std::int32_t>& args);   // (row, column)
std::int32_t OnListRightClick(const std::vector<std::int32_t>& args);  // (row)

}  // namespace ResourceLibrary

namespace MainWindow {
void OnBannerMouseDown();
}

}  // namespace app
