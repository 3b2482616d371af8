#pragma once
// The "JS调试器" page.
namespace app::ScriptTester {

void OnFetchClick();
void OnBeautifyClick();
void OnRunFunctionClick();
void OnArgumentsMouseUp();

}  // namespace app::ScriptTester
