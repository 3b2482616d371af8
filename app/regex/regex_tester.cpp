#include "app/regex/regex_tester.h"

namespace app::RegexTester {

void OnOpenTextClick() {}
void OnMatchClick() {}
void OnReferenceSelected() {}

}  // namespace app::RegexTester
