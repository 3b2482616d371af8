#pragma once
// How many handles this process holds open, for tests that look for leaked handles.
#include <optional>

namespace testing_support {

// GetProcessHandleCount where the system answers it; otherwise this process's entries in the
// system's handle table (Wine answers the count with 0). Nothing when neither can be read.
std::optional<unsigned long> OpenHandleCount();

}  // namespace testing_support
