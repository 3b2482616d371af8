#pragma once
#include <string_view>

namespace qm {

// An internal check failed: show the "错误" box and end the process with exit code -1.
[[noreturn]] void FatalError(std::string_view message);

}  // namespace qm
