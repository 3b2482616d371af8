#pragma once
// The "正则调试" page.
namespace app::RegexTester {

void OnOpenTextClick();
void OnMatchClick();
void OnReferenceSelected();

}  // namespace app::RegexTester
