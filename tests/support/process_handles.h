#pragma once
// How many handles and GDI objects this process holds, for tests that look for leaks.
#include <optional>

namespace testing_support {

// GetProcessHandleCount where the system answers it; otherwise this process's entries in the
// system's handle table (Wine answers the count with 0). Nothing when neither can be read.
std::optional<unsigned long> OpenHandleCount();

// GetGuiResources(GR_GDIOBJECTS) where the system answers it; otherwise the live entries of the
// process's GDI handle table, which Wine keeps where Windows does (Wine answers the count with 0).
// Nothing when neither can be read.
std::optional<unsigned long> GdiObjectCount();

}  // namespace testing_support
