#pragma once
// The "资源列表" page: the library's records, its flags, the list loaders and the handlers
// of the page's units.
#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "app/library/list_formats.h"
#include "common/array.h"
#include "common/skin_callback.h"
#include "common/text.h"

namespace app {

extern qm::Array<ToolRecord> ToolRecords;
extern qm::Array<TutorialRecord> TutorialRecords;

// 1 while a list load runs; the main window will not close meanwhile, and "资源同步" starts
// no second load.
extern std::atomic<int> ListsBusy;
// 1: the result rows refer to ToolRecords, 0: to TutorialRecords.
extern std::atomic<int> ListShowsTools;

DWORD WINAPI LoadCachedListsThread(LPVOID);
DWORD WINAPI DownloadListsThread(LPVOID);

// Texts of the page that code compares against.
inline constexpr char kSearchHint[] = "@工具名称或工具作者,不带@代表搜索教程";
inline constexpr char kNoDownloadUrl[] = "暂无下载地址";
inline constexpr char kNoOnlineUrl[] = "暂无在线观看";
// The Shockwave Flash control's class id.
inline constexpr char kFlashClassId[] = "{D27CDB6E-AE6D-11CF-96B8-444553540000}";

// Opens an address in the system browser; replaceable so that tests see the decision only.
using UrlLauncher = std::intptr_t (*)(const qm::Text& url);
UrlLauncher SetUrlLauncher(UrlLauncher launcher);  // returns the previous one
// True for "http://" and "https://" addresses (any case): the only ones OpenUrl opens.
bool IsWebAddress(const qm::Text& url);
// ShellExecuteA "open" of the address; 0 (nothing run) when it is no web address.
std::intptr_t OpenUrl(const qm::Text& url);

// The player window: an "AtlAxWin" host of the Flash control as child id 1 of `parent`.
HWND FlashHost(HWND parent, int left, int top, int width, int height);
void FlashLoadMovie(std::int32_t layer, const qm::Text& url);
// A new reference to the player's control (IDispatch), or nullptr.
IDispatch* FlashGetControl();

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
// Skin callbacks of the result list: a press on a clickable cell, a right-button release.
std::int32_t QM_SKIN_CALLBACK OnListCellClick(std::int32_t row, std::int32_t column);
std::int32_t QM_SKIN_CALLBACK OnListRightClick(std::int32_t row);

void OpenResource(int row);
void ShowResourceMenu(int row);
// Plays tutorial i in the video window (reused while it is open).
void PlayTutorial(std::int32_t index);

// The text of the sharing notice.
qm::Text ShareNotice();
// The banner's outside page.
qm::Text BannerAddress();

}  // namespace ResourceLibrary

namespace MainWindow {
void OnBannerMouseDown();
}

}  // namespace app
