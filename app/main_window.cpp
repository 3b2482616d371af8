#include "app/main_window.h"

#include "app/server_address.h"
#include "forms/runtime.h"

namespace app {

forms::FormDef MainWindowDef() {
  using forms::UnitKind;
  forms::FormDef form;
  form.name = "MainWindow";
  form.caption = "QuillmarV1.5";
  form.x = 50;
  form.y = 50;
  form.width = 755;
  form.height = 450;

  forms::UnitDef pages;
  pages.name = "选择夹_导航切换";
  pages.kind = UnitKind::TabControl;
  pages.x = 8, pages.y = 104, pages.width = 744, pages.height = 320;
  pages.items = {"主页", "资源列表", "POST工具"};
  form.units.push_back(pages);

  forms::UnitDef home;
  home.name = "超文本浏览框1";
  home.kind = UnitKind::HtmlViewer;
  home.parent = "选择夹_导航切换";
  home.x = 0, home.y = 0, home.width = 736, home.height = 312;
  home.address = "http://" + MakerServer() + "/homepage.htm";
  form.units.push_back(home);

  forms::UnitDef status;
  status.name = "标签_状态栏";
  status.kind = UnitKind::Label;
  status.x = 8, status.y = 424 - 30, status.width = 736, status.height = 16;
  status.caption = "温馨提示：正在读取教程列表...";
  form.units.push_back(status);
  return form;
}

}  // namespace app

namespace app {

forms::Form* MainForm() { return forms::FindForm("MainWindow"); }

}  // namespace app
