#pragma once
// The "正则调试" page.
#include "common/text.h"

namespace app::RegexTester {

void OnOpenTextClick();
void OnMatchClick();
void OnReferenceSelected();

// The test text a file holds: text with a UTF-8 or UTF-16 byte-order mark is converted to
// GBK; other bytes are taken as GBK text. Both end at the first NUL character.
qm::Text TestTextOfFile(const qm::ByteBuffer& bytes);

}  // namespace app::RegexTester
