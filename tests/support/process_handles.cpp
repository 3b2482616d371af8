/*
 * Counts this process's open handles and GDI objects, first through the documented calls and, when
 * those answer zero, by walking the system's own tables. OpenHandleCount falls back to the handle
 * table from NtQuerySystemInformation, counting the entries whose owner id is this process.
 * GdiObjectCount falls back, only when ntdll exports wine_get_version, to the GDI handle table
 * whose address sits in this process's environment block. Both fallbacks look up their ntdll entry
 * points at run time, and each returns no value when any step fails.
 */
#include "tests/support/process_handles.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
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
  // Starts at 64 KiB and grows only when the system reports the buffer is too small.
  std::vector<unsigned char> buffer(1 << 16);
  // At most eight tries, because the table can grow between calls; after that no value is
  // returned.
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == kLengthMismatch) {
      // Grows to the larger of double the size or the reported need plus 4096 spare bytes, so
      // handles opened before the next call still fit. For example, 65536 bytes with 200000 needed
      // becomes 204096.
      buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
      continue;
    }
    // Any other negative status is a failure; zero or positive means the table was filled.
    if (status < 0) return std::nullopt;
    auto table = reinterpret_cast<const HandleTable*>(buffer.data());
    unsigned long count = 0;
    // The table lists the handles of every process, so only entries owned by this process id are
    // counted.
    for (ULONG i = 0; i < table->Count; ++i) count += table->Entries[i].OwnerPid == GetCurrentProcessId();
    return count;
  }
  return std::nullopt;
}

// The head of the process environment block, as far as the GDI handle table: the documented
// layout, so that the field lands at its place on either build (0x94 on 32-bit, 0xF8 on 64-bit).
struct PebHead {
  BOOLEAN InheritedAddressSpace, ReadImageFileExecOptions, BeingDebugged, SpareBool;
  HANDLE Mutant;
  PVOID ImageBaseAddress, LdrData, ProcessParameters, SubSystemData, ProcessHeap, FastPebLock,
      FastPebLockRoutine, FastPebUnlockRoutine;
  ULONG EnvironmentUpdateCount;
  PVOID KernelCallbackTable;
  ULONG Reserved[2];
  PVOID FreeList;
  ULONG TlsExpansionCounter;
  PVOID TlsBitmap;
  ULONG TlsBitmapBits[2];
  PVOID ReadOnlySharedMemoryBase, ReadOnlySharedMemoryHeap, ReadOnlyStaticServerData, AnsiCodePageData,
      OemCodePageData, UnicodeCaseTableData;
  ULONG NumberOfProcessors, NtGlobalFlag;
  LARGE_INTEGER CriticalSectionTimeout;
  SIZE_T HeapSegmentReserve, HeapSegmentCommit, HeapDeCommitTotalFreeThreshold, HeapDeCommitFreeBlockThreshold;
  ULONG NumberOfHeaps, MaximumNumberOfHeaps;
  PVOID ProcessHeaps;
  PVOID GdiSharedHandleTable;
};
// Compilation stops if the layout ever puts the field anywhere other than those offsets.
static_assert(offsetof(PebHead, GdiSharedHandleTable) == (sizeof(void*) == 4 ? 0x94 : 0xF8));

// One entry of Wine's GDI handle table; a free entry has type 0.
struct GdiHandleEntry {
  UINT64 Object;
  ULONG Owner;
  USHORT Unique;
  UCHAR Type;
  UCHAR Flags;
  UINT64 UserPointer;
};
// Every one of these entries is read, free or live, and only the nonzero types are counted.
constexpr int kGdiHandleEntries = 0x10000;

std::optional<unsigned long> CountInGdiTable() {
  if (!GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) return std::nullopt;  // Wine's layout
  using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<QueryProcess>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof info, nullptr) < 0 ||
      !info.PebBaseAddress)
    return std::nullopt;
  // Reads the table pointer directly from this process's environment block in its own memory.
  auto table = static_cast<const GdiHandleEntry*>(reinterpret_cast<const PebHead*>(info.PebBaseAddress)->GdiSharedHandleTable);
  if (!table) return std::nullopt;
  unsigned long count = 0;
  for (int i = 0; i < kGdiHandleEntries; ++i) count += table[i].Type != 0;
  return count;
}

}  // namespace

std::optional<unsigned long> GdiObjectCount() {
  // A count of zero is taken as no answer, because Wine returns 0 here.
  if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); count > 0) return count;
  return CountInGdiTable();
}

std::optional<unsigned long> OpenHandleCount() {
  DWORD count = 0;
  // Both a failed call and a zero count fall through to the table walk.
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return count;
  return CountInSystemTable();
}

}  // namespace testing_support
