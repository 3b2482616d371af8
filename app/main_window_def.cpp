// The main window and the video window as form definitions.
#include "app/encoding/encoding_converter.h"
#include "app/http/packet_tester.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "app/regex/regex_reference.h"
#include "app/regex/regex_tester.h"
#include "app/resources.h"
#include "app/script/script_tester.h"
#include "app/server_address.h"
#include "app/update/update_check.h"
#include "assets/resource_ids.h"

namespace app {
namespace {

using forms::EventKind;
using forms::UnitDef;
using forms::UnitKind;

// Adapts a handler with no arguments to a binding, dropping the event object. item is -1 for unit
// events; menu bindings pass the 0-based menu item, with the "-" separators counted.
forms::Binding On(EventKind kind, void (*handler)(), int item = -1) {
  return forms::Binding{kind, [handler](const forms::Event&) { handler(); }, item};
}

// Appends unit definitions to a form in call order and tags each with the current parent container
// and page, as last set by On; it starts at the form itself, page 0.
class Builder {
 public:
  explicit Builder(forms::FormDef& form) : form_(form) {}
  // The returned reference points into form_.units; callers set its extra fields right away,
  // before the next Add.
  UnitDef& Add(const char* name, UnitKind kind, int x, int y, int width, int height, const qm::Text& caption = {}) {
    UnitDef unit;
    unit.name = name;
    unit.kind = kind;
    // Parent and page are copied from the builder's state, so the order of On and Add calls
    // decides where each unit sits.
    unit.parent = parent_;
    unit.page = page_;
    unit.x = x, unit.y = y, unit.width = width, unit.height = height;
    unit.caption = caption;
    form_.units.push_back(std::move(unit));
    return form_.units.back();
  }
  // Units added next belong to `page` (0-based) of the container `parent`; empty: the form.
  void On(const char* parent, int page) {
    parent_ = parent;
    page_ = page;
  }

 private:
  forms::FormDef& form_;
  qm::Text parent_;
  int page_ = 0;
};

}  // namespace

forms::FormDef MainWindowDef() {
  forms::FormDef form;
  // MainForm finds the live window by this name, and the code finds its units by the units::
  // names, so neither may change alone.
  form.name = "MainWindow";
  form.caption = "QuillmarV1.5";
  form.x = 50, form.y = 50, form.width = 755, form.height = 450;
  // With its own frame, the form leaves the caption and border to MainSkinFrame, which OnCreated
  // sets up.
  form.ownFrame = true;  // the frame skin draws caption, buttons and border
  // The runtime calls these lifecycle handlers; OnQueryClose can refuse a close while the lists
  // load.
  form.onCreated = MainWindow::OnCreated;
  form.onShown = MainWindow::OnShown;
  form.onQueryClose = MainWindow::OnQueryClose;
  form.onDestroy = MainWindow::OnDestroy;

  Builder b(form);
  using K = UnitKind;
  using E = EventKind;
  b.Add(units::NavBarBox, K::PictureBox, 8, 32, 208, 72);
  // Three pages, which SelectNavPage selects 0-based from the navigation bar's 1-based items.
  b.Add(units::NavPages, K::TabControl, 8, 104, 744, 320).items = {"主页", "资源列表", "POST工具"};
  {
    auto& banner = b.Add(units::Banner, K::PictureBox, 224, 32, 520, 67);
    banner.picture = ResourceBytes(QM_PIC_BANNER);
    banner.events = {On(E::LeftDown, MainWindow::OnBannerMouseDown)};
  }
  // The status line sits below the pages (y 424) and starts with the loading notice.
  b.Add(units::StatusLine, K::Label, 8, 424, 736, 16, "温馨提示：正在读取教程列表...");
  {
    auto& menu = b.Add(units::ResourceMenu, K::PopupMenu, 0, 0, 0, 0);
    // The "-" entries are separators but still count as items, which is why the bindings below use
    // 0, 2 and 4.
    menu.items = {"进入下载页面", "-", "点击在线观看", "-", "查看教程说明"};
    menu.events = {On(E::MenuItem, ResourceLibrary::OnDownloadPageClick, 0),
                   On(E::MenuItem, ResourceLibrary::OnWatchOnlineClick, 2),
                   On(E::MenuItem, ResourceLibrary::OnShowDescriptionClick, 4)};
  }

  b.On(units::NavPages, 0);  // "主页"
  // The home page address is built from MakerServer when the definition is made, so the server
  // address must be ready before MainWindowDef is called.
  b.Add(units::HomeViewer, K::HtmlViewer, 0, 0, 736, 312).address = "http://" + MakerServer() + "/homepage.htm";

  b.On(units::NavPages, 1);  // "资源列表"
  b.Add(units::SyncButton, K::Button, 0, 8, 104, 24, "资源同步").events = {On(E::Click, ResourceLibrary::OnSyncClick)};
  b.Add(units::ShareButton, K::Button, 120, 8, 104, 24, "资源分享").events = {
      On(E::Click, ResourceLibrary::OnShareClick)};
  // The caption equals kSearchHint, which the library code compares against, so the two texts must
  // change together.
  b.Add(units::SearchBox, K::EditBox, 232, 8, 392, 24, "@工具名称或工具作者,不带@代表搜索教程").events = {
      On(E::LeftDown, ResourceLibrary::OnSearchBoxMouseDown)};
  b.Add(units::SearchButton, K::Button, 632, 8, 104, 24, "资源搜索").events = {
      On(E::Click, ResourceLibrary::OnSearchClick)};
  b.Add(units::FolderTree, K::TreeBox, 0, 40, 224, 272).events = {
      On(E::SelectionChanged, ResourceLibrary::OnFolderSelected)};
  // A plain host window; OnCreated attaches ResourceListView to it in report mode, and that view
  // draws the result rows.
  b.Add(units::ResourceList, K::ListHost, 232, 40, 504, 272);

  b.On(units::NavPages, 2);  // "POST工具"
  b.Add(units::ToolTabBox, K::PictureBox, 0, 8, 488, 40);
  b.Add(units::ToolPages, K::TabControl, 0, 48, 736, 264).items = {"封包测试", "编码转换", "正则调试", "JS调试器"};

  // Tool page indexes here are 0-based, while OnToolTabClick passes SelectToolPage a 1-based tab.
  b.On(units::ToolPages, 0);  // "封包测试"
  // Labels named "透明标签…" have no units:: constant; OnCreated skins every Label by its kind, not by
  // its name.
  b.Add("透明标签1", K::Label, 8, 8, 72, 24, "提交地址  ：");
  b.Add(units::RequestUrl, K::EditBox, 80, 8, 280, 24);
  b.Add("透明标签2", K::Label, 368, 8, 72, 24, "提交类型  ：");
  // The method combo gets its two items here, while the encoding combos get theirs from OnCreated.
  b.Add(units::RequestMethod, K::ComboBox, 440, 8, 80, 22).items = {"GET", "POST"};
  b.Add(units::NoRedirect, K::CheckBox, 528, 8, 88, 24, "禁止重定向");
  b.Add(units::SendButton, K::Button, 624, 8, 104, 24, "封包测试").events = {On(E::Click, PacketTester::OnSendClick)};
  b.Add("透明标签3", K::Label, 8, 40, 72, 24, "提交数据  ：");
  b.Add(units::RequestBody, K::EditBox, 80, 40, 280, 104);
  b.Add("透明标签5", K::Label, 368, 40, 72, 24, "返回数据  ：");
  b.Add(units::ResponseBody, K::EditBox, 440, 40, 288, 104);
  b.Add("透明标签4", K::Label, 8, 152, 72, 24, "提交协议头：");
  b.Add(units::RequestHeaders, K::EditBox, 80, 152, 280, 112);
  b.Add("透明标签6", K::Label, 368, 152, 72, 24, "返回Cookie：");
  b.Add(units::ResponseCookies, K::EditBox, 440, 152, 288, 112);

  b.On(units::ToolPages, 1);  // "编码转换"
  b.Add(units::EncodeInput, K::EditBox, 8, 8, 720, 120);
  b.Add(units::UrlCommands, K::ComboBox, 8, 130, 120, 20).events = {
      On(E::ItemChosen, EncodingConverter::OnUrlCommandSelected)};
  b.Add(units::CharsetCommands, K::ComboBox, 136, 130, 120, 20).events = {
      On(E::ItemChosen, EncodingConverter::OnCharsetCommandSelected)};
  b.Add(units::OneClickCommands, K::ComboBox, 264, 130, 120, 20).events = {
      On(E::ItemChosen, EncodingConverter::OnOneClickCommandSelected)};
  b.Add(units::CopyButton, K::Button, 392, 130, 104, 20, "复制").events = {On(E::Click, EncodingConverter::OnCopyClick)};
  b.Add(units::SwapButton, K::Button, 504, 130, 104, 20, "交换").events = {On(E::Click, EncodingConverter::OnSwapClick)};
  b.Add(units::ClearButton, K::Button, 616, 130, 104, 20, "清空").events = {
      On(E::Click, EncodingConverter::OnClearClick)};
  b.Add(units::EncodeOutput, K::EditBox, 8, 152, 720, 112);

  b.On(units::ToolPages, 2);  // "正则调试"
  b.Add(units::OpenTextButton, K::Button, 8, 8, 104, 24, "打开测试文本").events = {
      On(E::Click, RegexTester::OnOpenTextClick)};
  b.Add(units::MatchButton, K::Button, 120, 8, 104, 24, "取匹配文本").events = {On(E::Click, RegexTester::OnMatchClick)};
  b.Add(units::RegexIgnoreCase, K::CheckBox, 232, 13, 128, 14, "不区分大小写");
  b.Add(units::RegexGlobal, K::CheckBox, 367, 13, 97, 14, "全局匹配");
  {
    auto& tree = b.Add(units::RegexTree, K::TreeBox, 8, 40, 216, 224);
    // The reference tree's items are built once, by ReferenceTree, when the definition is made.
    tree.tree = RegexTester::ReferenceTree();
    tree.events = {On(E::SelectionChanged, RegexTester::OnReferenceSelected)};
  }
  b.Add("透明标签7", K::Label, 232, 40, 120, 16, "正则表达式:");
  b.Add(units::RegexPattern, K::EditBox, 232, 64, 496, 64);
  // A page control nested in tool page 2; its three pages hold the hint, the test text and the
  // results added below.
  b.Add(units::RegexPages, K::PageControl, 232, 128, 496, 136).items = {"提示", "欲测试文本", "匹配结果"};
  // The caption holds the dialog's filter, a label and a pattern separated by "|".
  b.Add(units::OpenFileDialog, K::FileDialog, 664, 16, 26, 26, "(*.txt文本文档)|*.txt");
  // From here on the units belong to the pages of RegexPages, not of ToolPages.
  b.On(units::RegexPages, 0);
  b.Add(units::RegexHint, K::EditBox, 6, 25, 490, 111,
        "当前测试工具采用的正则库为：VBScript.RegExp，测试结果和其他正则库或许稍有不同。");
  b.On(units::RegexPages, 1);
  b.Add(units::RegexTestText, K::EditBox, 6, 25, 490, 111);
  b.On(units::RegexPages, 2);
  {
    auto& results = b.Add(units::RegexResults, K::ReportList, 6, 25, 490, 111);
    results.items = {"序号", "匹配文本", "子匹配文本1", "子匹配文本2"};
    // One width per column heading, in the same order as items.
    results.widths = {60, 100, 100, 100};
  }

  b.On(units::ToolPages, 3);  // "JS调试器"
  b.Add("透明标签8", K::Label, 8, 3, 96, 32, "脚本文件地址：");
  b.Add(units::ScriptUrl, K::EditBox, 96, 8, 536, 24);
  b.Add(units::FetchButton, K::Button, 640, 7, 88, 25, "读取脚本").events = {On(E::Click, ScriptTester::OnFetchClick)};
  b.Add(units::ScriptText, K::EditBox, 8, 40, 720, 152);
  b.Add(units::BeautifyButton, K::Button, 8, 200, 88, 25, "JS清晰化").events = {
      On(E::Click, ScriptTester::OnBeautifyClick)};
  b.Add("透明标签10", K::Label, 104, 199, 144, 24, "欲执行函数名：");
  b.Add(units::FunctionName, K::EditBox, 192, 200, 128, 24);
  b.Add("透明标签11", K::Label, 328, 199, 144, 24, "参数列表(最多5个)：");
  // The caption is a hint shown inside the box; releasing the mouse over it calls
  // OnArgumentsMouseUp.
  b.Add(units::Arguments, K::EditBox, 440, 200, 192, 24, "以逗号分割参数").events = {
      On(E::LeftUp, ScriptTester::OnArgumentsMouseUp)};
  b.Add(units::RunButton, K::Button, 640, 200, 88, 25, "执行函数").events = {
      On(E::Click, ScriptTester::OnRunFunctionClick)};
  b.Add(units::RunResult, K::EditBox, 8, 232, 720, 24);
  return form;
}

// The player's window, found by the name "VideoWindow". Its one unit VideoBox shares the name
// "图片框1" with Banner, which works because units are looked up within each form.
forms::FormDef VideoWindowDef() {
  forms::FormDef form;
  form.name = "VideoWindow";
  form.caption = "在线观看";
  form.x = 50, form.y = 50, form.width = 800, form.height = 582;
  form.onDestroy = VideoWindow::OnDestroy;
  Builder b(form);
  b.Add(units::VideoBox, UnitKind::PictureBox, 0, 0, 792, 552);
  return form;
}

namespace VideoWindow {
// Nothing is released when the player window goes away.
void OnDestroy() {}
}

}  // namespace app
