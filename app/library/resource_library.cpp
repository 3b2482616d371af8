#include "app/library/resource_library.h"

namespace app {

qm::Array<ToolRecord> ToolRecords;
qm::Array<TutorialRecord> TutorialRecords;
std::atomic<int> ListsBusy{0};
std::atomic<int> ListShowsTools{0};

DWORD WINAPI LoadCachedListsThread(LPVOID) {
  ResourceLibrary::LoadCachedLists();
  return 0;
}

DWORD WINAPI DownloadListsThread(LPVOID) {
  ResourceLibrary::DownloadLists();
  return 0;
}

namespace ResourceLibrary {

void LoadCachedLists() {
  ListsBusy = 1;
  ListsBusy = 0;
}

void DownloadLists() {
  ListsBusy = 1;
  ListsBusy = 0;
}

bool StartListsThread(LPTHREAD_START_ROUTINE entry) {
  int before = ListsBusy.exchange(1);
  HANDLE thread = CreateThread(nullptr, 0, entry, nullptr, 0, nullptr);
  if (!thread) {
    ListsBusy = before;
    return false;
  }
  CloseHandle(thread);
  return true;
}

void OnSyncClick() {}
void OnShareClick() {}
void OnSearchClick() {}
void OnSearchBoxMouseDown() {}
void OnFolderSelected() {}
void OnDownloadPageClick() {}
void OnWatchOnlineClick() {}
void OnShowDescriptionClick() {}
std::int32_t OnListCellClick(const std::vector<std::int32_t>&) { return 0; }
std::int32_t OnListRightClick(const std::vector<std::int32_t>&) { return 0; }

}  // namespace ResourceLibrary

namespace MainWindow {
void OnBannerMouseDown() {}
}

}  // namespace app
