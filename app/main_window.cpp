/*
 * Sets up the main window once it exists, and answers its page switches and close requests.
 * OnCreated starts the update check, skins the frame, fills the navigation bar, result list, tool
 * tabs and command combos, and ends with StartListLoading. StartListLoading picks the cache loader
 * or the download according to whether the "date" folder exists. OnQueryClose refuses to close
 * while ListsBusy is 1. Each step looks the form up by name through MainForm and does nothing when
 * it is absent.
 */
#include "app/main_window.h"

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/main_window_units.h"
#include "app/message_box.h"
#include "app/resources.h"
#include "app/update/update_check.h"
#include "assets/resource_ids.h"
#include "forms/runtime.h"
#include "forms/services.h"
#include "skin/skin_statics.h"

namespace app {

forms::Form* MainForm() { return forms::FindForm("MainWindow"); }

namespace {

// Null when the form has no unit of that name; the skin calls that use it then receive a null
// window.
HWND UnitWindow(forms::Form& form, const char* name) {
  forms::Unit* unit = form.Find(name);
  return unit ? unit->Window() : nullptr;
}

// The handle is closed at once, so the thread runs on with nobody waiting for it, and a failed
// start goes unnoticed.
void StartThread(LPTHREAD_START_ROUTINE entry) {
  if (HANDLE thread = CreateThread(nullptr, 0, entry, nullptr, 0, nullptr)) CloseHandle(thread);
}

}  // namespace

void SelectNavPage(int index) {
  forms::Form* form = MainForm();
  if (!form) return;
  // Callers pass 1-based indexes and the pages are 0-based: item 2 ("资源列表") selects page 1. The
  // dynamic_cast skips the call when the unit is no Pages container.
  if (auto* pages = dynamic_cast<forms::Pages*>(form->Find(units::NavPages))) pages->SetCurrent(index - 1);
  // The tool pages are redrawn after every navigation switch, whichever page was chosen.
  if (forms::Unit* tools = form->Find(units::ToolPages)) tools->Redraw();
}

void SelectToolPage(int index) {
  forms::Form* form = MainForm();
  if (!form) return;
  if (auto* pages = dynamic_cast<forms::Pages*>(form->Find(units::ToolPages))) pages->SetCurrent(index - 1);
}

namespace MainWindow {

void OnCreated() {
  forms::Form* form = MainForm();
  if (!form) return;
  HWND window = form->Window();

  PrepareUpdateCheck();
  // The update check runs on its own thread, after its preparation on this one.
  StartThread(UpdateCheckThread);

  // Frame skin: the picture's average colour becomes the base, stretched over the client.
  MainSkinFrame->SetSkin(std::nullopt, ResourceBytes(QM_PIC_SKIN), std::nullopt, 0x0051AE51, skin::BackgroundStretched);
  MainSkinFrame->SkinWindow(window, 30, std::nullopt, /*resizable*/ 0, std::nullopt, /*main menu*/ 0, std::nullopt,
                            /*caption gloss*/ 1);
  // The three page containers are registered with the frame skin; only the regex pages get fill 0.
  MainSkinFrame->RegisterPanel(UnitWindow(*form, units::NavPages));
  MainSkinFrame->RegisterPanel(UnitWindow(*form, units::ToolPages));
  MainSkinFrame->RegisterPanel(UnitWindow(*form, units::RegexPages), /*fill*/ 0);
  MainSkinFrame->SetOptions(1);
  MainSkinFrame->SetTitleFont(window, "宋体", 14, 0x000000, 0xFFFFFF, 0);

  MainNavBar->Attach(UnitWindow(*form, units::NavBarBox), 65, 65, 0xFFFFFF);
  MainNavBar->AddItem(ResourceBytes(QM_PIC_NAV_HOME), "主页");
  MainNavBar->AddItem(ResourceBytes(QM_PIC_NAV_LIBRARY), "资源列表");
  MainNavBar->AddItem(ResourceBytes(QM_PIC_NAV_TOOLS), "POST工具");
  MainNavBar->SetFont("宋体", 13, 0x000000, 0xFFFFFF, 0);
  MainNavBar->SetSelectCallback(OnNavBarSelect);

  ResourceListView->AttachReportMode(UnitWindow(*form, units::ResourceList), /*row height*/ 40, /*header*/ 0,
                                     /*multiple selection*/ 0, 1, /*grid lines*/ 1, 1, /*background*/ 0,
                                     /*alpha*/ 0, /*text colour*/ 0x000000FF);
  // Two columns are inserted, and then column 1 is set to 320 wide, replacing the width it was
  // inserted with.
  ResourceListView->InsertColumn(100, "", std::nullopt, 0);
  ResourceListView->InsertColumn(60, "", std::nullopt, 1);
  ResourceListView->SetColumnWidth(1, 320);
  // Presses on cells and right clicks on the result rows go to the library page's handlers.
  ResourceListView->SetCellClickCallback(ResourceLibrary::OnListCellClick);
  ResourceListView->SetRightClickCallback(ResourceLibrary::OnListRightClick);

  ToolTabStrip->Attach(UnitWindow(*form, units::ToolTabBox), 120, /*highlight style*/ 1, /*frame style*/ 1,
                       /*selection mode*/ 1);
  ToolTabStrip->AddItem("封包测试器", ResourceBytes(QM_PIC_TAB_PACKET), 0);
  ToolTabStrip->AddItem("编码转换器", ResourceBytes(QM_PIC_TAB_ENCODING), 0);
  ToolTabStrip->AddItem("正则调试器", ResourceBytes(QM_PIC_TAB_REGEX), 0);
  ToolTabStrip->AddItem("脚本调试器", ResourceBytes(QM_PIC_TAB_SCRIPT), 0);
  ToolTabStrip->SetClickCallback(OnToolTabClick);

  struct ComboItems {
    const char* unit;
    std::vector<const char*> items;
  };
  const ComboItems combos[] = {
      {units::UrlCommands, {"URL编码转换", "URL编码(GBK)", "URL解码(GBK)", "URL编码(UTF-8)", "URL解码(UTF-8)"}},
      {units::CharsetCommands,
       {"字符编码转换", "Ansi->Unicode", "Unicode->Ansi", "gb2312->utf-8", "utf-8->gb2312", "Base64编码",
        "Base64解码"}},
      {units::OneClickCommands, {"一键编码", "一键解码"}},
  };
  // A unit that is missing or is not a combo box is skipped; each filled combo shows item 0, its
  // heading text such as "URL编码转换".
  for (auto& c : combos) {
    auto* combo = dynamic_cast<forms::ComboBox*>(form->Find(c.unit));
    if (!combo) continue;
    for (const char* item : c.items) combo->AddItem(item, 0);
    combo->SetCurrent(0);
  }

  // The transparent labels show their captions over the skin, not over the screen's old pixels.
  for (const auto& unit : form->Units())
    if (unit->Def().kind == forms::UnitKind::Label) skin::SkinTransparentLabel(unit->Window());

  // Runs last, so the loader thread starts only after every skin object and unit above is set up.
  StartListLoading();
}

ListLoad StartListLoading() {
  qm::Text folder = forms::ProgramFolder() + "\\date";
  // Succeeds only when the folder exists, and it also makes that folder the current one for the
  // cache loader.
  if (SetCurrentDirectoryA(folder.c_str())) {
    ResourceLibrary::StartListsThread(LoadCachedListsThread);
    return ListLoad::Cache;
  }
  // On a first run the folder is created but not made current, and the download starts either way.
  CreateDirectoryA(folder.c_str(), nullptr);
  // The value returned says which loader was chosen, even if its thread could not start.
  ResourceLibrary::StartListsThread(DownloadListsThread);
  return ListLoad::Download;
}

bool OnQueryClose() {
  // StartListsThread raises ListsBusy before the loader exists, so a close right after start-up is
  // refused as well.
  if (ListsBusy == 1) {
    forms::Form* form = MainForm();
    // A null owner is passed when the form cannot be found.
    SkinnedMessageBox(form ? form->Window() : nullptr, "正在读取资源列表，请勿关闭！", MB_OK);
    return false;
  }
  return true;
}

std::int32_t QM_SKIN_CALLBACK OnNavBarSelect(std::int32_t item) {
  SelectNavPage(item);
  return 0;
}

std::int32_t QM_SKIN_CALLBACK OnToolTabClick(std::int32_t tab) {
  SelectToolPage(tab);
  return 0;
}

}  // namespace MainWindow
}  // namespace app
