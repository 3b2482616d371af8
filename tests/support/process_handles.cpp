#include "tests/support/process_handles.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace testing_support {
namespace {

// The layout of the system handle table (information class 16).
struct HandleEntry {
  ULONG OwnerPid;
  BYTE ObjectType;
  BYTE Flags;
  USHORT Value;
  void* Object;
  ACCESS_MASK Access;
};
struct HandleTable {
  ULONG Count;
  HandleEntry Entries[1];
};

using QuerySystemInformation = LONG(WINAPI*)(int, void*, ULONG, ULONG*);

std::optional<unsigned long> CountInSystemTable() {
  auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return std::nullopt;
  constexpr int kSystemHandleInformation = 16;
  constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
  std::vector<unsigned char> buffer(1 << 16);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == kLengthMismatch) {
      buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
      continue;
    }
    if (status < 0) return std::nullopt;
    auto table = reinterpret_cast<const HandleTable*>(buffer.data());
    unsigned long count = 0;
    for (ULONG i = 0; i < table->Count; ++i) count += table->Entries[i].OwnerPid == GetCurrentProcessId();
    return count;
  }
  return std::nullopt;
}

}  // namespace

std::optional<unsigned long> OpenHandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return count;
  return CountInSystemTable();
}

}  // namespace testing_support
