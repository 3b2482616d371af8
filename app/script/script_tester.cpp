#include "app/script/script_tester.h"

namespace app::ScriptTester {

void OnFetchClick() {}
void OnBeautifyClick() {}
void OnRunFunctionClick() {}
void OnArgumentsMouseUp() {}

}  // namespace app::ScriptTester
