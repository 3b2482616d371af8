// The library page on a real main window: loads from the test server and from the cache,
// the folder tree, the rows, search, the row menu, the row actions and the video window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/global_objects.h"
#include "app/library/flash_host.h"
#include "app/library/list_cache.h"
#include "app/library/rc4.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "app/program_start.h"
#include "forms/runtime.h"
#include "forms/services.h"
#include "standins/flash_stand_in.h"
#include "tests/app/screen_frames.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

using app::Text;
using testing_support::MessageBoxAnswerer;
using testing_support::PumpUntil;

const Text kLoaded = "温馨提示：教程列表获取完毕！";

std::vector<Text> g_opened;
std::intptr_t RecordOpen(const Text& url) {
  g_opened.push_back(url);
  return 42;
}

Text TestServer() {
  const char* host = std::getenv("QM_TEST_HTTP");
  return host ? host : "127.0.0.1:1";
}

// The bytes the test server serves for one list of a fixture set.
Text Served(const Text& set, const char* file) {
  auto bytes = forms::ReadWholeFile("Z:" QM_TEST_WWW "/" + set + "/" + file);
  return bytes ? Text(bytes->begin(), bytes->end()) : Text();
}

void ClearCache() {
  for (auto name : app::kListCacheFiles) {
    DeleteFileA((app::ListCacheFolder() + "\\" + Text(name)).c_str());
    DeleteFileA((app::ListCacheFolder() + "\\" + Text(name) + ".tmp").c_str());
  }
  RemoveDirectoryA(app::ListCacheFolder().c_str());
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

class LibraryPage : public ::testing::Test {
 protected:
  void SetUp() override {
    g_opened.clear();
    app::SetUrlLauncher(RecordOpen);  // no test ever starts a browser
    UseServerSet("library");
    ClearCache();
    app::ConstructGlobals();
    // The main window without its start-up threads: the list view is set up as at start.
    forms::FormDef def = app::MainWindowDef();
    def.onCreated = nullptr;
    def.onDestroy = nullptr;
    testing_support::RequireWindowsCanBeMade("the form");
    form_ = &forms::LoadForm(def);
    auto& list = *app::ResourceListView;
    list.AttachReportMode(Unit(app::units::ResourceList).Window(), 40, 0, 0, 1, 1, 1, 0, 0, 0x000000FF);
    list.InsertColumn(100, "", std::nullopt, 0);
    list.InsertColumn(60, "", std::nullopt, 1);
    list.SetColumnWidth(1, 320);
    list.SetCellClickCallback(app::ResourceLibrary::OnListCellClick);
    list.SetRightClickCallback(app::ResourceLibrary::OnListRightClick);
    // The library page is the current page.
    dynamic_cast<forms::Pages&>(Unit(app::units::NavPages)).SetCurrent(1);
  }

  void TearDown() override {
    for (const char* name : {"VideoWindow", "MainWindow"})
      if (forms::Form* f = forms::FindForm(name)) DestroyWindow(f->Window());
    testing_support::Pump(50);
    app::GlobalTeardown();
    SetCurrentDirectoryA(forms::ProgramFolder().c_str());
    ClearCache();
  }

  static void UseServerSet(const Text& set) { SetEnvironmentVariableA("QUILLMAR_SERVER", (TestServer() + "/" + set).c_str()); }

  forms::Unit& Unit(const char* name) { return *form_->Find(name); }
  forms::TreeBox& Tree() { return dynamic_cast<forms::TreeBox&>(Unit(app::units::FolderTree)); }
  Text Status() { return Unit(app::units::StatusLine).GetText(); }

  bool WaitForLoad() {
    return PumpUntil([] { return app::ListsBusy == 0; }, 90000) && app::ListsBusy == 0;
  }

  void LoadFromServer() {
    ASSERT_EQ(app::MainWindow::StartListLoading(), app::MainWindow::ListLoad::Download);
    ASSERT_TRUE(WaitForLoad());
    ASSERT_EQ(Status(), kLoaded);
  }

  // Every tree item, pre-order, as "caption/data".
  std::vector<Text> TreeItems() {
    std::vector<Text> out;
    Walk(Tree().Root(), out);
    return out;
  }
  void Walk(HTREEITEM item, std::vector<Text>& out) {
    for (; item; item = Tree().Next(item)) {
      out.push_back(Tree().ItemText(item) + "/" + std::to_string(Tree().ItemData(item)));
      Walk(Tree().Child(item), out);
    }
  }
  HTREEITEM Find(const Text& caption, HTREEITEM from) {
    for (HTREEITEM i = from; i; i = Tree().Next(i)) {
      if (Tree().ItemText(i) == caption) return i;
      if (HTREEITEM found = Find(caption, Tree().Child(i))) return found;
    }
    return nullptr;
  }
  void SelectFolder(const Text& caption) {
    HTREEITEM item = Find(caption, Tree().Root());
    ASSERT_NE(item, nullptr) << caption;
    Tree().Select(item);
    testing_support::Pump(20);
  }

  // Every row of the list: "title|description|cell2|cell3|user value".
  std::vector<Text> Rows() {
    std::vector<Text> out;
    auto& list = *app::ResourceListView;
    for (int r = 1; r <= list.RowCount(); ++r)
      out.push_back(list.GetItemText(r) + "|" + list.Items[static_cast<size_t>(r - 1)].Description + "|" +
                    list.GetItemText(r, 2) + "|" + list.GetItemText(r, 3) + "|" + std::to_string(list.GetItemData(r)));
    return out;
  }

  // A button press or release at the centre of a cell of the list, after the real pointer
  // moved there (the list takes the cell of a press from the last move).
  void Press(UINT message, int row, int column) {
    HWND list = app::ResourceListView->Window();
    RECT r = app::ResourceListView->CellRect(row, column);
    ASSERT_LT(r.left, r.right) << "cell " << row << "," << column << " is not shown";
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    testing_support::MovePointerTo(list, x, y);
    SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));  // also when another window covers the list
    ASSERT_EQ(app::ResourceListView->HotItem, row);
    SendMessageA(list, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    testing_support::Pump(20);
  }

  forms::PopupMenu& Menu() { return dynamic_cast<forms::PopupMenu&>(Unit(app::units::ResourceMenu)); }
  // A real right-button release on a row; its menu is closed as soon as it shows.
  void RightClick(int row) {
    UINT_PTR timer = SetTimer(nullptr, 0, 200, CloseMenu);
    Press(WM_RBUTTONUP, row, 1);
    KillTimer(nullptr, timer);
  }
  // The row menu's item at `position`, as chosen from the menu.
  void Choose(int position) { SendMessageA(form_->Window(), WM_COMMAND, Menu().CommandOf(position), 0); }

  void Search(const Text& keyword) {
    Unit(app::units::SearchBox).SetText(keyword);
    SendMessageA(Unit(app::units::SearchButton).Window(), BM_CLICK, 0, 0);
    testing_support::Pump(20);
  }

  forms::Form* form_ = nullptr;
};

TEST_F(LibraryPage, FirstStartDownloadsBuildsTheTreeAndCachesTheServedBytes) {
  LoadFromServer();
  EXPECT_EQ(TreeItems(), (std::vector<Text>{"工具/1", "抓包/3", "编码/5", "入门/1", "基础/4", "进阶/1", "高级/8"}));
  EXPECT_TRUE(TreeView_GetItemState(Tree().Window(), Find("进阶", Tree().Root()), TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_TRUE(TreeView_GetItemState(Tree().Window(), Tree().Root(), TVIS_EXPANDED) & TVIS_EXPANDED);
  ASSERT_EQ(app::ToolRecords.Count(), 3u);
  ASSERT_EQ(app::TutorialRecords.Count(), 3u);
  EXPECT_EQ(app::ToolRecords[3].Folder, 3);  // full-width digit

  const char* files[] = {"toolsfolder.txt", "Videofolder.txt", "tools.txt", "Videos1.txt"};
  for (int i = 0; i < 4; ++i) {
    auto cached = forms::ReadWholeFile(app::ListCacheFolder() + "\\" + Text(app::kListCacheFiles[i]));
    ASSERT_TRUE(cached) << i;
    Text served = Served("library", files[i]);
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(*cached, app::Rc4(served, "tarnwick")) << files[i];
  }
}

TEST_F(LibraryPage, TheListDrawsInAPlainBorderlessWindowOfItsOwn) {
  HWND window = Unit(app::units::ResourceList).Window();
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_BORDER, 0);
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  EXPECT_STRNE(cls, "SysListView32");
  RECT client{}, outer{};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  EXPECT_EQ(client.right, outer.right - outer.left);
  EXPECT_EQ(client.bottom, outer.bottom - outer.top);
  // The list's size and its vertical bar lie inside the client area.
  auto& list = *app::ResourceListView;
  EXPECT_EQ(list.Width, client.right);
  EXPECT_EQ(list.Height, client.bottom);
  EXPECT_LE(list.VScrollBar.GetRects().Bar.right, client.right);
}

TEST_F(LibraryPage, FolderSelectionListsToolsAndTutorialsAndARootKeepsTheRows) {
  LoadFromServer();
  SelectFolder("编码");  // item data 5: tool folder 3
  EXPECT_EQ(Rows(), (std::vector<Text>{"A|作者：B||下   载|2", "Coder|作者：王五||下   载|3"}));
  EXPECT_EQ(app::ListShowsTools, 1);
  SelectFolder("工具");  // a root: nothing changes
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(app::ListShowsTools, 1);
  SelectFolder("基础");  // tutorial folder 2
  EXPECT_EQ(Rows(), (std::vector<Text>{"基础课|作者：李四|时长：15分钟|在线观看|1",
                                       "无视频|作者：张三|时长：8分钟|在线观看|2"}));
  EXPECT_EQ(app::ListShowsTools, 0);
  SelectFolder("进阶");
  EXPECT_EQ(Rows().size(), 2u);
  SelectFolder("高级");  // under the second tutorial root
  EXPECT_EQ(Rows(), std::vector<Text>{"高级课|作者：赵六|时长：30分钟|在线观看|3"});
}

TEST_F(LibraryPage, AMissingOrDamagedCacheFileDownloadsAllFourAndRewritesThem) {
  struct Case {
    const char* file;
    bool damage;  // else: missing
  } cases[] = {{"tools.bak", false}, {"video.bak", true}, {"toolfolder.bak", true}};
  for (const auto& c : cases) {
    app::ListTexts old{"旧----1----0", "旧----1----0\r\n", "旧----x----y----z----1", "旧----a"};
    ASSERT_TRUE(app::WriteListCache(app::ListCacheFolder(), old));
    const Text path = app::ListCacheFolder() + "\\" + c.file;
    if (c.damage)
      forms::WriteWholeFile(path, qm::ByteBuffer{0x13, 0x37, 0xC0, 0xDE, 0x42});
    else
      DeleteFileA(path.c_str());
    ASSERT_EQ(app::MainWindow::StartListLoading(), app::MainWindow::ListLoad::Cache);
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(Status(), kLoaded) << c.file;
    auto now = app::ReadListCache(app::ListCacheFolder());
    EXPECT_EQ(now[0], Served("library", "toolsfolder.txt")) << c.file;
    EXPECT_EQ(now[1], Served("library", "Videofolder.txt")) << c.file;
    EXPECT_EQ(now[2], Served("library", "tools.txt")) << c.file;
    EXPECT_EQ(now[3], Served("library", "Videos1.txt")) << c.file;
    EXPECT_EQ(app::ToolRecords.Count(), 3u) << c.file;
    SetCurrentDirectoryA(forms::ProgramFolder().c_str());
  }
}

TEST_F(LibraryPage, OfflineStartReadsTheCache) {
  UseServerSet("library");
  LoadFromServer();
  // Rebuild the page from the cache alone, with no server to be reached.
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  app::ToolRecords.Clear();
  ASSERT_EQ(app::MainWindow::StartListLoading(), app::MainWindow::ListLoad::Cache);
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(Status(), kLoaded);
  EXPECT_EQ(app::ToolRecords.Count(), 3u);
  EXPECT_EQ(TreeItems().size(), 7u);
}

TEST_F(LibraryPage, AFailedDownloadSaysSoKeepsTheLibraryAndTheProgram) {
  LoadFromServer();
  SelectFolder("编码");
  auto cacheBefore = app::ReadListCache(app::ListCacheFolder());
  Unit(app::units::RequestBody).SetText("用户输入的内容");

  struct Case {
    const char* set;
  } cases[] = {{"library-partial"},  // the third list is a 404 page
               {"no-such-set"},      // every list is a 404 page
               {"library-html"},     // a page served with 200 that holds no list
               // Error pages that hold the field separator: the status decides, over WinInet
               // (the first list) and over WinHttp (the second).
               {"library-error"},
               {"library-error-2"}};
  for (const auto& c : cases) {
    UseServerSet(c.set);
    MessageBoxAnswerer answerer;
    SendMessageA(Unit(app::units::SyncButton).Window(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitForLoad()) << c.set;
    ASSERT_TRUE(PumpUntil([&] { return !answerer.Texts().empty(); }));
    EXPECT_EQ(answerer.Texts(), std::vector<Text>{"读取资源列表失败！请检查网络！"}) << c.set;
    testing_support::Pump(100);
    EXPECT_FALSE(forms::Ending());
    ASSERT_NE(forms::FindForm("MainWindow"), nullptr);
    EXPECT_EQ(Unit(app::units::RequestBody).GetText(), "用户输入的内容");
    EXPECT_EQ(app::ToolRecords.Count(), 3u);  // the library as it was
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(TreeItems().size(), 7u);
    EXPECT_EQ(app::ReadListCache(app::ListCacheFolder()), cacheBefore);  // no error page cached
    EXPECT_NE(Status(), kLoaded);
  }
}

TEST_F(LibraryPage, SyncWhileALoadRunsStartsNoSecondOne) {
  app::ListsBusy = 1;  // as while a loader runs
  Unit(app::units::StatusLine).SetText("温馨提示：别的");
  SendMessageA(Unit(app::units::SyncButton).Window(), BM_CLICK, 0, 0);
  testing_support::Pump(300);
  EXPECT_EQ(Status(), "温馨提示：别的");
  EXPECT_EQ(app::ListsBusy, 1);  // no loader ran to clear it
  app::ListsBusy = 0;
}

TEST_F(LibraryPage, SearchRules) {
  LoadFromServer();
  struct Case {
    Text keyword;
    bool tools;
    std::vector<std::int32_t> records;
  } cases[] = {
      {"@", true, {1, 2, 3}},
      {"", false, {1, 2, 3}},
      {"@fidd@ler", true, {1}},
      {"@ERIC", true, {1}},  // author, any case
      {"@工具名称或工具作者,不带@代表搜索教程", true, {}},
      {"赵", false, {3}},
      {"课", false, {1, 3}},
      {"\xF9\xB4", false, {}},  // a character whose bytes lie across 基础 never matches
  };
  for (const auto& c : cases) {
    Search(c.keyword);
    EXPECT_EQ(app::ListShowsTools, c.tools ? 1 : 0) << c.keyword;
    std::vector<std::int32_t> shown;
    for (int r = 1; r <= app::ResourceListView->RowCount(); ++r) shown.push_back(app::ResourceListView->GetItemData(r));
    EXPECT_EQ(shown, c.records) << c.keyword;
  }
}

TEST_F(LibraryPage, PressingTheSearchBoxClearsOnlyTheHint) {
  auto& box = Unit(app::units::SearchBox);
  EXPECT_EQ(box.GetText(), app::kSearchHint);
  SendMessageA(box.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(box.Window(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  testing_support::Pump(20);
  EXPECT_EQ(box.GetText(), "");
  box.SetText("@abc");
  SendMessageA(box.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(box.Window(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  testing_support::Pump(20);
  EXPECT_EQ(box.GetText(), "@abc");
}

void ExpectInformation(const MessageBoxAnswerer::Box& box, const Text& text, const Text& caption) {
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.caption, caption) << text;
  EXPECT_EQ(box.icon, LoadIconA(nullptr, IDI_INFORMATION)) << text;
}

TEST_F(LibraryPage, RowMenuEnabling) {
  LoadFromServer();
  auto& menu = Menu();
  SelectFolder("基础");
  RightClick(2);  // "无视频": no download address
  EXPECT_FALSE(menu.ItemEnabled(0));
  EXPECT_TRUE(menu.ItemEnabled(2));
  qm::Array<std::int32_t> selected;
  ASSERT_EQ(app::ResourceListView->GetSelectedItems(selected), 1);
  EXPECT_EQ(selected[1], 2);
  RightClick(1);
  EXPECT_TRUE(menu.ItemEnabled(0));
  SelectFolder("抓包");
  RightClick(1);
  EXPECT_TRUE(menu.ItemEnabled(0));
  EXPECT_FALSE(menu.ItemEnabled(2));

  // The menu items act on the selected row.
  Choose(0);
  EXPECT_EQ(g_opened, std::vector<Text>{"http://tools.invalid/fiddler"});
  MessageBoxAnswerer answerer;
  Choose(4);
  ASSERT_EQ(answerer.Boxes().size(), 1u);
  ExpectInformation(answerer.Boxes()[0], "抓包工具说明", "工具说明：");
  Choose(2);  // tools: nothing
  EXPECT_EQ(forms::FindForm("VideoWindow"), nullptr);
  EXPECT_EQ(answerer.Boxes().size(), 1u);
}

TEST_F(LibraryPage, RowMenuOnTutorials) {
  LoadFromServer();
  SelectFolder("基础");
  MessageBoxAnswerer answerer;

  // "无视频": no movie, so playing says sorry and opens no window.
  RightClick(2);
  Choose(2);
  ASSERT_EQ(answerer.Boxes().size(), 1u);
  EXPECT_EQ(answerer.Boxes()[0].text, "Sorry，亲，暂时没有在线观看的地址");
  EXPECT_EQ(answerer.Boxes()[0].icon, nullptr);
  EXPECT_EQ(forms::FindForm("VideoWindow"), nullptr);
  Choose(4);
  ASSERT_EQ(answerer.Boxes().size(), 2u);
  ExpectInformation(answerer.Boxes()[1], "说明二", "教程说明：");

  // "基础课": its download page, its movie, its description.
  RightClick(1);
  Choose(0);
  EXPECT_EQ(g_opened, std::vector<Text>{"http://dl.invalid/basic"});
  Choose(2);
  forms::Form* video = forms::FindForm("VideoWindow");
  ASSERT_NE(video, nullptr);
  standins::FlashStandInState state;
  ASSERT_TRUE(standins::FlashStandInStateOf(app::VideoPlayerWindow(), state));
  EXPECT_EQ(state.Movie, "http://movies.invalid/basic.swf");
  EXPECT_TRUE(state.Playing);
  Choose(4);
  ASSERT_EQ(answerer.Boxes().size(), 3u);
  ExpectInformation(answerer.Boxes()[2], "基础说明", "教程说明：");
}

TEST_F(LibraryPage, CellClicksOpenToolPagesOnlyOnTheClickableColumn) {
  LoadFromServer();
  SelectFolder("编码");
  Press(WM_LBUTTONDOWN, 1, 1);
  Press(WM_LBUTTONDOWN, 1, 2);
  EXPECT_TRUE(g_opened.empty());
  Press(WM_LBUTTONDOWN, 1, 3);  // "C" is no web address: refused ...
  EXPECT_TRUE(g_opened.empty());
  Press(WM_LBUTTONDOWN, 2, 3);  // ... and so is a program path
  EXPECT_TRUE(g_opened.empty());
  EXPECT_EQ(Status(), "温馨提示：该地址不是网页地址，未打开！");
  SelectFolder("抓包");
  Press(WM_LBUTTONDOWN, 1, 3);
  EXPECT_EQ(g_opened, std::vector<Text>{"http://tools.invalid/fiddler"});
}

TEST_F(LibraryPage, OpenUrlOpensOnlyWebAddresses) {
  struct Case {
    Text url;
    bool opened;
  } cases[] = {{"http://a.example/x", true}, {"HTTPS://a.example/", true}, {"file:///C:/windows/notepad.exe", false},
               {"C:\\windows\\notepad.exe", false}, {"notepad.exe", false}, {"javascript:alert(1)", false},
               {"", false}, {" http://a.example/", false}, {"httpx://a", false}};
  for (const auto& c : cases) {
    g_opened.clear();
    std::intptr_t r = app::OpenUrl(c.url);
    EXPECT_EQ(!g_opened.empty(), c.opened) << c.url;
    EXPECT_EQ(r, c.opened ? 42 : 0) << c.url;
  }
  g_opened.clear();
  app::MainWindow::OnBannerMouseDown();
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0], "http://" + TestServer() + "/library/?page_id=44");
}

TEST_F(LibraryPage, TutorialWithoutMovieNeverOpensTheVideoWindow) {
  LoadFromServer();
  SelectFolder("基础");
  MessageBoxAnswerer answerer;
  Press(WM_LBUTTONDOWN, 2, 3);
  EXPECT_EQ(answerer.Texts(), std::vector<Text>{"Sorry，亲，暂时没有在线观看的地址"});
  EXPECT_EQ(forms::FindForm("VideoWindow"), nullptr);
}

int PlayerWindows(HWND parent) {
  int n = 0;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[64] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (std::string(cls) == "AtlAxWin") ++n;
  }
  return n;
}

TEST_F(LibraryPage, PlayingShowsOnePlayerWithTheChosenMovie) {
  LoadFromServer();
  SelectFolder("基础");
  Press(WM_LBUTTONDOWN, 1, 3);
  forms::Form* video = forms::FindForm("VideoWindow");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(GetWindow(video->Window(), GW_OWNER), form_->Window());
  HWND box = video->Find(app::units::VideoBox)->Window();
  // The form's size is the window's, system frame included, and the player's box fits inside it.
  RECT outer{}, client{}, boxRect{};
  GetWindowRect(video->Window(), &outer);
  GetClientRect(video->Window(), &client);
  GetClientRect(box, &boxRect);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 800);
  EXPECT_EQ(outer.bottom - outer.top, 582);
  EXPECT_NE(GetWindowLongA(video->Window(), GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(boxRect.right, 792);
  EXPECT_EQ(boxRect.bottom, 552);
  EXPECT_GE(client.right, 792);
  EXPECT_GE(client.bottom, 552);
  EXPECT_EQ(PlayerWindows(box), 1);
  HWND player = app::VideoPlayerWindow();
  ASSERT_NE(player, nullptr);
  RECT r{};
  GetWindowRect(player, &r);
  EXPECT_EQ(r.right - r.left, 792);
  standins::FlashStandInState state;
  ASSERT_TRUE(standins::FlashStandInStateOf(player, state));
  EXPECT_EQ(state.Movie, "http://movies.invalid/basic.swf");
  EXPECT_TRUE(state.Playing);
  EXPECT_TRUE(state.AllowFullScreen);

  // The stand-in's open button goes through the same address check.
  HWND open = standins::FlashStandInOpenButton(player);
  ASSERT_NE(open, nullptr);
  SendMessageA(open, BM_CLICK, 0, 0);
  EXPECT_EQ(g_opened, std::vector<Text>{"http://movies.invalid/basic.swf"});

  // A second play reuses the window: still one player, now with the other movie.
  SelectFolder("高级");
  Press(WM_LBUTTONDOWN, 1, 3);
  EXPECT_EQ(forms::FindForm("VideoWindow"), video);
  EXPECT_EQ(PlayerWindows(box), 1);
  ASSERT_TRUE(standins::FlashStandInStateOf(app::VideoPlayerWindow(), state));
  EXPECT_EQ(state.Movie, "http://movies.invalid/advanced.swf");

  // Closed and played again: a new window with one player.
  DestroyWindow(video->Window());
  testing_support::Pump(50);
  ASSERT_EQ(forms::FindForm("VideoWindow"), nullptr);
  app::ResourceLibrary::PlayTutorial(1);
  video = forms::FindForm("VideoWindow");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(PlayerWindows(video->Find(app::units::VideoBox)->Window()), 1);
  ASSERT_TRUE(standins::FlashStandInStateOf(app::VideoPlayerWindow(), state));
  EXPECT_EQ(state.Movie, "http://movies.invalid/basic.swf");
}

// The video window opens owned by the main window with its player and movie in place: from
// its first show on the screen gets the finished window, not an empty one filled afterwards.
TEST_F(LibraryPage, TheVideoWindowShowsItsPlayerFromItsFirstFrame) {
  LoadFromServer();
  SelectFolder("基础");
  HWND main = form_->Window();
  auto video = [] {
    forms::Form* form = forms::FindForm("VideoWindow");
    return form ? form->Window() : nullptr;
  };
  app_tests::ScreenFrames recorder(video, [&video, main] {
    standins::FlashStandInState state;
    return GetWindow(video(), GW_OWNER) == main && standins::FlashStandInStateOf(app::VideoPlayerWindow(), state) &&
           state.Movie == "http://movies.invalid/basic.swf" && state.Playing;
  });
  Press(WM_LBUTTONDOWN, 1, 3);
  testing_support::Pump(100);
  recorder.Stop();
  ASSERT_TRUE(recorder.Shown());
  EXPECT_TRUE(recorder.ReadyAtShow()) << "the window was shown before its set-up";
  testing_support::FullRepaint(video());
  const testing_support::WindowImage finished(video());
  // Its client area: the caption the system draws follows the activation.
  RECT outer{}, client{};
  GetWindowRect(video(), &outer);
  GetClientRect(video(), &client);
  MapWindowPoints(video(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -outer.left, -outer.top);
  EXPECT_TRUE(recorder.AllFinished(finished, {client}))
      << "frames from the first show on: "
      << recorder.Describe(finished, {client}, [](const testing_support::WindowImage&) { return "unfinished"; });
}

TEST_F(LibraryPage, RowsOfReplacedListsDoNothing) {
  LoadFromServer();
  SelectFolder("编码");  // rows of records 2 and 3
  ASSERT_EQ(Rows().size(), 2u);
  app::ToolRecords = app::ParseTools("only----one----http://x.example/----d----3");
  Press(WM_LBUTTONDOWN, 2, 3);  // record 3 is gone
  EXPECT_TRUE(g_opened.empty());
  // A reload clears the rows.
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  ASSERT_EQ(app::MainWindow::StartListLoading(), app::MainWindow::ListLoad::Cache);
  ASSERT_TRUE(WaitForLoad());
  EXPECT_TRUE(Rows().empty());
}

TEST_F(LibraryPage, SharingNotice) {
  MessageBoxAnswerer answerer;
  SendMessageA(Unit(app::units::ShareButton).Window(), BM_CLICK, 0, 0);
  ASSERT_EQ(answerer.Texts().size(), 1u);
  const Text& text = answerer.Texts()[0];
  ExpectInformation(answerer.Boxes()[0], text, "提示：");
  EXPECT_EQ(text.rfind("如果您想分享您的精品资源，请联系客服QQ：", 0), 0u);
  EXPECT_NE(text.find("        \r\n该资源需要符合以下几点要求\r\n①必须为Brannock上没有的资源\r\n②必须得到教程作者的同意\r\n③与POST有关"),
            Text::npos);
  EXPECT_EQ(text, app::ResourceLibrary::ShareNotice());
}

}  // namespace
