#pragma once
#include <string_view>

namespace qm {

// An internal check failed: show the "错误" box and end the process with exit code -1.
[[noreturn]] void FatalError(std::string_view message);

// Replaces what FatalError does before it ends the process (the box), for programs that must not
// wait on a box, such as the test programs. The handler may end the process itself; if it returns,
// the process ends with exit code -1. Null restores the box.
using FatalErrorHandler = void (*)(std::string_view message);
void SetFatalErrorHandler(FatalErrorHandler handler);

}  // namespace qm
