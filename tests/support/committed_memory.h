#pragma once
// Committed private memory of this process, from a walk of its address space: under Wine the
// process memory counters do not follow what the script control keeps. Shared by the tests and
// the benchmarks, so both count the same thing.
#include <windows.h>

#include <cstddef>

namespace testing_support {

inline std::size_t CommittedPrivateBytes() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION region;
  const char* at = nullptr;
  while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

}  // namespace testing_support
