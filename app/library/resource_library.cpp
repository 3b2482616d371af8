#include "app/library/resource_library.h"

#include <shellapi.h>

#include <optional>
#include <utility>

#include "app/global_objects.h"
#include "app/http/timed_request.h"
#include "app/http/winhttp_request.h"
#include "app/library/flash_host.h"
#include "app/library/list_cache.h"
#include "app/library/resource_search.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "app/message_box.h"
#include "app/resources.h"
#include "app/server_address.h"
#include "assets/resource_ids.h"
#include "common/gbk_text.h"
#include "common/thread_body.h"
#include "forms/runtime.h"

namespace app {

qm::Array<ToolRecord> ToolRecords;
qm::Array<TutorialRecord> TutorialRecords;
std::atomic<int> ListsBusy{0};
std::atomic<int> ListShowsTools{0};

namespace {

using qm::Text;

constexpr char kReadingStatus[] = "温馨提示：正在读取教程列表...";
constexpr char kLoadedStatus[] = "温馨提示：教程列表获取完毕！";
constexpr char kFailedStatus[] = "温馨提示：读取资源列表失败！";
constexpr char kFailedMessage[] = "读取资源列表失败！请检查网络！";
constexpr char kRefusedStatus[] = "温馨提示：该地址不是网页地址，未打开！";
// The maker's customer-service messenger number.
constexpr char kServiceNumber[] = "800012345";

// Menu items by position (separators count).
constexpr int kMenuDownloadPage = 0;
constexpr int kMenuWatchOnline = 2;

forms::Unit* MainUnit(const char* name) {
  forms::Form* form = MainForm();
  return form ? form->Find(name) : nullptr;
}

HWND MainWindowHandle() {
  forms::Form* form = MainForm();
  return form ? form->Window() : nullptr;
}

void SetStatus(const Text& text) {
  if (forms::Unit* status = MainUnit(units::StatusLine)) status->SetText(text);
}

void SetStatusColour(COLORREF colour) {
  if (auto* status = dynamic_cast<forms::Label*>(MainUnit(units::StatusLine))) status->SetTextColour(colour);
}

void PauseAndPump(DWORD ms) {
  Sleep(ms);
  forms::PumpMessages();
}

// ---- Loading ---------------------------------------------------------------------------

// Every record of every list has fields, so a text without a field separator (an empty reply,
// a maintenance page, a damaged cache file) is no list.
bool LooksLikeList(const Text& text) { return qm::Contains(text, kFieldSeparator); }

Text ListAddress(const char* path) { return "http://" + MakerServer() + path; }

// A list counts only when the request's status is 200 and the body holds a list: the time-out
// text, error and portal pages and empty bodies never become records.
std::optional<Text> FetchList(const char* path, bool overWinHttp) {
  int status = 0;
  Text text;
  if (overWinHttp) {
    WinHttpArgs args;
    args.status = &status;
    text = HttpGetText(ListAddress(path), args);
  } else {
    text = qm::TextFromBytes(
        TimedRequest(ListAddress(path), 0, {}, {}, nullptr, {}, nullptr, false, {}, std::nullopt, &status));
  }
  if (status != 200 || !LooksLikeList(text)) return std::nullopt;
  return text;
}

HIMAGELIST FolderImages() {
  static HIMAGELIST images = [] {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    const COLORREF colours[2] = {RGB(230, 180, 40), RGB(90, 150, 220)};  // roots, folders
    HDC screen = GetDC(nullptr);
    for (COLORREF colour : colours) {
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
      HGDIOBJ old = SelectObject(dc, bitmap);
      RECT all{0, 0, 16, 16};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      HBRUSH brush = CreateSolidBrush(colour);
      RECT tab{1, 2, 7, 5}, body{1, 4, 15, 14};
      FillRect(dc, &tab, brush);
      FillRect(dc, &body, brush);
      DeleteObject(brush);
      SelectObject(dc, old);
      ImageList_AddMasked(list, bitmap, RGB(255, 255, 255));
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
    return list;
  }();
  return images;
}

// UI thread: the records, the tree and the status line take the new lists. Rows shown so far
// refer to the old arrays, so they go too.
void ApplyLists(LibraryLists& lists) {
  ToolRecords = std::move(lists.Tools);
  TutorialRecords = std::move(lists.Tutorials);
  if (auto* tree = dynamic_cast<forms::TreeBox*>(MainUnit(units::FolderTree))) {
    tree->SetImageList(FolderImages());
    tree->Clear();
    std::vector<HTREEITEM> added;
    for (const FolderTreeItem& item : lists.Tree.Items) {
      HTREEITEM parent = item.Parent < 0 ? nullptr : added[static_cast<std::size_t>(item.Parent)];
      added.push_back(tree->AddItem(parent, item.Caption, item.Image, item.SelectedImage, item.Data));
    }
    for (int index : lists.Tree.Expand) tree->Expand(added[static_cast<std::size_t>(index)]);
  }
  // After the tree: emptying it may have moved the selection and listed rows.
  if (ResourceListView) ResourceListView->ClearItems();
  SetStatus(kLoadedStatus);
}

// Loader thread: hands the lists to the UI thread and waits until they are in place.
void HandOver(LibraryLists lists) {
  if (!forms::Ending()) forms::RunOnUiThread([&lists] { ApplyLists(lists); });
  ListsBusy = 0;
}

// The steps of "资源同步" once a download may start.
void StartSync(bool loadAlreadyRunning) {
  SetStatus(kReadingStatus);
  if (loadAlreadyRunning) {
    // The cache loader hands its busy span on to the download.
    if (HANDLE thread = CreateThread(nullptr, 0, DownloadListsThread, nullptr, 0, nullptr))
      CloseHandle(thread);
    else
      ListsBusy = 0;
  } else {
    int idle = 0;
    if (!ListsBusy.compare_exchange_strong(idle, 1)) return;
    if (HANDLE thread = CreateThread(nullptr, 0, DownloadListsThread, nullptr, 0, nullptr))
      CloseHandle(thread);
    else
      ListsBusy = 0;
  }
  SetStatusColour(RGB(0, 255, 0));
  PauseAndPump(300);
  SetStatusColour(RGB(255, 255, 255));
  PauseAndPump(300);
  SetStatusColour(RGB(0, 0, 0));
}

// ---- Rows ------------------------------------------------------------------------------

const qm::ByteBuffer& ToolIcon() {
  static const qm::ByteBuffer icon = ResourceBytes(QM_PIC_ROW_TOOL);
  return icon;
}

const qm::ByteBuffer& TutorialIcon() {
  static const qm::ByteBuffer icon = ResourceBytes(QM_PIC_ROW_TUTORIAL);
  return icon;
}

void ShowRows(bool tools, const std::vector<std::int32_t>& indexes) {
  if (!ResourceListView) return;
  ResourceListView->ClearItems();
  for (std::int32_t i : indexes) {
    int row;
    if (tools) {
      const ToolRecord& t = ToolRecords[static_cast<std::size_t>(i)];
      row = ResourceListView->InsertItem(std::nullopt, ToolIcon(), t.Name, "作者：" + t.Author, 0, std::nullopt, i);
      ResourceListView->SetCell(row, 2, Text());
      ResourceListView->SetCell(row, 3, Text("下   载"));
    } else {
      const TutorialRecord& t = TutorialRecords[static_cast<std::size_t>(i)];
      row = ResourceListView->InsertItem(std::nullopt, TutorialIcon(), t.Title, "作者：" + t.Author, 0, std::nullopt, i);
      ResourceListView->SetCell(row, 2, "时长：" + t.Duration + "分钟");
      ResourceListView->SetCell(row, 3, Text("在线观看"));
    }
  }
  ListShowsTools = tools ? 1 : 0;
}

// The record index of a row, or 0 when the row or its record no longer exists.
std::int32_t RecordOfRow(int row) {
  if (!ResourceListView) return 0;
  std::int32_t i = ResourceListView->GetItemData(row);
  std::size_t count = ListShowsTools == 1 ? ToolRecords.Count() : TutorialRecords.Count();
  return i >= 1 && static_cast<std::size_t>(i) <= count ? i : 0;
}

std::int32_t FirstSelectedRecord() {
  if (!ResourceListView) return 0;
  qm::Array<std::int32_t> rows;
  if (ResourceListView->GetSelectedItems(rows) < 1) return 0;
  return RecordOfRow(rows[1]);
}

std::intptr_t ShellOpen(const Text& url) {
  return reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, "open", url.c_str(), "", "", SW_SHOWNORMAL));
}

UrlLauncher& Launcher() {
  static UrlLauncher launcher = ShellOpen;
  return launcher;
}

}  // namespace

// ---- Threads ---------------------------------------------------------------------------

namespace {

// A load that could not finish (memory ran out): the library stays as it was, the status line
// says so, and the main window may close again.
void LoadBroke() noexcept {
  qm::RunThreadBody([] { if (!forms::Ending()) forms::RunOnUiThread([] { SetStatus(kFailedStatus); }); }, [] {});
  ListsBusy = 0;
}

}  // namespace

DWORD WINAPI LoadCachedListsThread(LPVOID) {
  qm::RunThreadBody(ResourceLibrary::LoadCachedLists, LoadBroke);
  return 0;
}

DWORD WINAPI DownloadListsThread(LPVOID) {
  qm::RunThreadBody(ResourceLibrary::DownloadLists, LoadBroke);
  return 0;
}

// ---- Addresses and the player -----------------------------------------------------------

UrlLauncher SetUrlLauncher(UrlLauncher launcher) { return std::exchange(Launcher(), launcher ? launcher : ShellOpen); }

bool IsWebAddress(const Text& url) {
  return qm::StartsWith(url, "http://", qm::Case::Ignore) || qm::StartsWith(url, "https://", qm::Case::Ignore);
}

std::intptr_t OpenUrl(const Text& url) {
  // The lists come over plain HTTP: a file or program path in them must never be run.
  if (!IsWebAddress(url)) {
    if (forms::IsUiThread()) SetStatus(kRefusedStatus);
    return 0;
  }
  return Launcher()(url);
}

namespace ResourceLibrary {

void LoadCachedLists() {
  ListsBusy = 1;
  ListTexts texts = ReadListCache(ListCacheFolder());
  for (const Text& text : texts) {
    if (LooksLikeList(text)) continue;
    // An unusable cache: download instead, with the busy span running on.
    if (!forms::RunOnUiThread([] { StartSync(true); })) ListsBusy = 0;
    return;
  }
  HandOver(BuildLibraryLists(texts));
}

void DownloadLists() {
  ListsBusy = 1;
  struct Source {
    const char* path;
    bool overWinHttp;
  };
  static constexpr Source sources[4] = {
      {"/toolsfolder.txt", false}, {"/Videofolder.txt", true}, {"/tools.txt", false}, {"/Videos1.txt", false}};
  ListTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::optional<Text> text = FetchList(sources[i].path, sources[i].overWinHttp);
    if (!text) {
      // The user keeps the library as it was and everything typed on the other pages.
      if (!forms::Ending()) forms::RunOnUiThread([] {
        SetStatus(kFailedStatus);
        SkinnedMessageBox(MainWindowHandle(), kFailedMessage, MB_OK);
      });
      ListsBusy = 0;
      return;
    }
    texts[i] = std::move(*text);
  }
  WriteListCache(ListCacheFolder(), texts);  // a failed write only means a download next start
  HandOver(BuildLibraryLists(texts));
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

void OnSyncClick() {
  // A load already running brings the lists; a second one would only race it.
  if (ListsBusy == 1) return;
  StartSync(false);
}

void OnFolderSelected() {
  auto* tree = dynamic_cast<forms::TreeBox*>(MainUnit(units::FolderTree));
  if (!tree) return;
  HTREEITEM item = tree->Selected();
  if (!item) return;  // the tree was emptied
  auto d = static_cast<std::int32_t>(tree->ItemData(item));
  bool tools = IsOdd(d);
  std::int32_t folder = tools ? (d + 1) / 2 : d / 2;
  if (folder == 1) return;  // a root: the rows stay
  std::vector<std::int32_t> found;
  std::int32_t i = 0;
  if (tools) {
    for (const ToolRecord& t : ToolRecords)
      if (++i, t.Folder == folder) found.push_back(i);
  } else {
    for (const TutorialRecord& t : TutorialRecords)
      if (++i, t.Folder == folder) found.push_back(i);
  }
  ShowRows(tools, found);
}

void OnSearchClick() {
  forms::Unit* box = MainUnit(units::SearchBox);
  SearchRequest request = ParseSearchBox(box ? box->GetText() : Text());
  ShowRows(request.Tools, request.Tools ? SearchTools(ToolRecords, request.Keyword)
                                        : SearchTutorials(TutorialRecords, request.Keyword));
}

void OnSearchBoxMouseDown() {
  forms::Unit* box = MainUnit(units::SearchBox);
  if (box && box->GetText() == kSearchHint) box->SetText("");
}

void OpenResource(int row) {
  std::int32_t i = RecordOfRow(row);
  if (i == 0) return;  // a row of lists since reloaded
  if (ListShowsTools == 1)
    OpenUrl(ToolRecords[static_cast<std::size_t>(i)].PageUrl);
  else
    PlayTutorial(i);
}

void PlayTutorial(std::int32_t index) {
  if (index < 1 || static_cast<std::size_t>(index) > TutorialRecords.Count()) return;
  const Text url = TutorialRecords[static_cast<std::size_t>(index)].OnlineUrl;  // a copy: handlers below pump
  if (url == kNoOnlineUrl) {
    SkinnedMessageBox(MainWindowHandle(), "Sorry，亲，暂时没有在线观看的地址", MB_OK);
    return;
  }
  ShowMovie(url);
}

void ShowResourceMenu(int row) {
  if (!ResourceListView) return;
  ResourceListView->SelectItem(row, true);
  auto* menu = dynamic_cast<forms::PopupMenu*>(MainUnit(units::ResourceMenu));
  if (!menu) return;
  if (ListShowsTools == 0) {
    std::int32_t i = RecordOfRow(row);
    bool noDownload = i != 0 && TutorialRecords[static_cast<std::size_t>(i)].DownloadUrl == kNoDownloadUrl;
    menu->EnableItem(kMenuWatchOnline, true);
    menu->EnableItem(kMenuDownloadPage, !noDownload);
  } else {
    menu->EnableItem(kMenuWatchOnline, false);
    menu->EnableItem(kMenuDownloadPage, true);
  }
  menu->Popup();
}

void OnDownloadPageClick() {
  std::int32_t i = FirstSelectedRecord();
  if (i == 0) return;
  auto n = static_cast<std::size_t>(i);
  OpenUrl(ListShowsTools == 1 ? ToolRecords[n].PageUrl : TutorialRecords[n].DownloadUrl);
}

void OnWatchOnlineClick() {
  std::int32_t i = FirstSelectedRecord();
  if (i == 0 || ListShowsTools == 1) return;
  PlayTutorial(i);
}

void OnShowDescriptionClick() {
  std::int32_t i = FirstSelectedRecord();
  if (i == 0) return;
  auto n = static_cast<std::size_t>(i);
  if (ListShowsTools == 1)
    SkinnedMessageBox(MainWindowHandle(), ToolRecords[n].Description, MB_ICONINFORMATION, Text("工具说明："));
  else
    SkinnedMessageBox(MainWindowHandle(), TutorialRecords[n].Description, MB_ICONINFORMATION, Text("教程说明："));
}

std::int32_t QM_SKIN_CALLBACK OnListCellClick(std::int32_t row, std::int32_t) {
  OpenResource(row);
  return 0;
}

std::int32_t QM_SKIN_CALLBACK OnListRightClick(std::int32_t row) {
  ShowResourceMenu(row);
  return 0;
}

Text ShareNotice() {
  return Text("如果您想分享您的精品资源，请联系客服QQ：") + kServiceNumber + "        \r\n" +
         "该资源需要符合以下几点要求\r\n" + "①必须为Brannock上没有的资源\r\n" + "②必须得到教程作者的同意\r\n" +
         "③与POST有关";
}

void OnShareClick() { SkinnedMessageBox(MainWindowHandle(), ShareNotice(), MB_ICONINFORMATION, Text("提示：")); }

Text BannerAddress() { return "http://" + MakerServer() + "/?page_id=44"; }

}  // namespace ResourceLibrary

namespace MainWindow {
void OnBannerMouseDown() { OpenUrl(ResourceLibrary::BannerAddress()); }
}  // namespace MainWindow

}  // namespace app
