/*
 * Handles the script test page: it fetches a script over HTTP into the script box and lays it out
 * with FormatScript. It also loads the script in a new ScriptHost and calls one named function
 * with up to five comma-separated arguments, writing the result or the error text to the result
 * box.
 */
#include "app/script/script_tester.h"

#include <vector>

#include "app/http/winhttp_request.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "app/script/js_formatter.h"
#include "app/script/script_host.h"
#include "common/gbk_text.h"

namespace app::ScriptTester {
namespace {

// Placeholder text of the arguments box; cleared before it could be taken as an argument.
constexpr char kArgumentsHint[] = "以逗号分割参数";
// ScriptHost::Run takes exactly five texts.
constexpr size_t kMostArguments = 5;

void ClearArgumentsHint(forms::EditBox& arguments) {
  if (arguments.GetText() == kArgumentsHint) arguments.SetText({});
}

}  // namespace

void OnFetchClick() {
  forms::Form* form = MainForm();
  if (!form) return;
  auto& urlBox = form->Get<forms::EditBox>(units::ScriptUrl);
  Text url = urlBox.GetText();
  if (url.compare(0, 4, "http") != 0) {
    url = "http://" + url;
    urlBox.SetText(url);
  }
  form->Get<forms::EditBox>(units::ScriptText).SetText(HttpGetText(url));
}

void OnBeautifyClick() {
  forms::Form* form = MainForm();
  if (!form) return;
  auto& scriptBox = form->Get<forms::EditBox>(units::ScriptText);
  // Without a script engine the script stays as it is.
  if (auto formatted = FormatScript(scriptBox.GetText(), 0, 1)) scriptBox.SetText(*formatted);
}

void OnRunFunctionClick() {
  forms::Form* form = MainForm();
  if (!form) return;
  auto& argumentBox = form->Get<forms::EditBox>(units::Arguments);
  ClearArgumentsHint(argumentBox);
  Text name = form->Get<forms::EditBox>(units::FunctionName).GetText();
  Text script = form->Get<forms::EditBox>(units::ScriptText).GetText();
  if (name.empty() || script.empty()) return;
  auto& result = form->Get<forms::EditBox>(units::RunResult);
  // A new engine for every run, so that nothing an earlier script did to the globals or the
  // built-ins is seen by this one.
  ScriptHost host;
  if (!host.Created()) {
    result.SetText("脚本控件(ScriptControl)创建失败！");
    return;
  }
  host.ExecuteStatement(script);
  if (host.Failed()) {
    result.SetText(host.FailureText());
    return;
  }
  Text arguments = argumentBox.GetText();
  std::vector<Text> parts;
  // Without a comma the whole text, even an empty one, is the single argument; "1,2" gives "1" and
  // "2".
  if (!qm::Contains(arguments, ","))
    parts.push_back(arguments);
  else
    parts = qm::Split(arguments, ",");
  // With more than five arguments nothing runs and the result box keeps its old text.
  if (parts.size() > kMostArguments) return;
  // Missing arguments are padded with empty texts.
  parts.resize(kMostArguments);
  Text value = host.Run(name, parts[0], parts[1], parts[2], parts[3], parts[4]);
  result.SetText(host.Failed() ? host.FailureText() : value);
}

void OnArgumentsMouseUp() {
  forms::Form* form = MainForm();
  if (!form) return;
  ClearArgumentsHint(form->Get<forms::EditBox>(units::Arguments));
}

}  // namespace app::ScriptTester
