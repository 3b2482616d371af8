/*
 * Loads a copy of the main window's definition with its create, close-query and destroy callbacks
 * cleared and every HtmlViewer unit removed, then sets both page controls so the requested tool
 * page is current. The destructor destroys whatever main form is open. The helpers reach units by
 * name and send them real window messages.
 */
#include "tests/app/regex_page_form.h"

#include <algorithm>

#include "app/main_window.h"
#include "forms/runtime.h"
#include "tests/support/gui.h"

namespace app_tests {

ToolPageForm::ToolPageForm(int toolPage) {
  forms::FormDef def = app::MainWindowDef();
  def.onCreated = nullptr;
  def.onQueryClose = nullptr;
  def.onDestroy = nullptr;
  std::erase_if(def.units, [](const forms::UnitDef& u) { return u.kind == forms::UnitKind::HtmlViewer; });
  testing_support::RequireWindowsCanBeMade("the main window");
  form_ = &forms::LoadForm(def);
  form_->Get<forms::Pages>("选择夹_导航切换").SetCurrent(2);
  form_->Get<forms::Pages>("选择夹1").SetCurrent(toolPage);
  testing_support::Pump(20);
}

ToolPageForm::~ToolPageForm() {
  if (forms::Form* form = app::MainForm()) form->Destroy();
  testing_support::Pump(20);
}

void ToolPageForm::Click(const char* button) const { SendMessageA(Window(button), BM_CLICK, 0, 0); }

void ToolPageForm::SetText(const char* unit, const qm::Text& text) const {
  SendMessageA(Window(unit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

qm::Text ToolPageForm::Text(const char* unit) const { return form_->Find(unit)->GetText(); }

}  // namespace app_tests
