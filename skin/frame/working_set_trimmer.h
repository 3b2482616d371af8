#pragma once
// The working-set trimmer: whenever the program loses activation it has a small helper
// program, "empty.exe" in the Windows folder, trim the program's working set, so that an
// inactive program holds little physical memory. The program carries the helper and writes
// it there when it is missing.
#include <windows.h>

#include <cstdint>
#include <span>

#include "common/text.h"

namespace skin {

// The thread routine started at each loss of activation: runs TrimWorkingSet once.
DWORD WINAPI TrimWorkingSetThread(void* unused);

// Starts a TrimWorkingSetThread; when no thread can be made nothing happens.
void StartTrimWorkingSet();

// Writes the carried helper as "empty.exe" into TrimmerFolder() when nothing of that name is
// there, then runs it hidden with the command line `"<path>" <this process's id>` and waits
// for its end. Nothing is reported: a folder that cannot be written or a helper that cannot
// start leaves the program as it was.
void TrimWorkingSet();

// TrimWorkingSet with `helper` as the bytes written when the file is missing.
void TrimWorkingSetWith(std::span<const std::uint8_t> helper);

// Gives the trimmer threads up to `waitMs` to end, then ends the helpers still running. Run by
// itself when the program ends, so that no helper outlives it.
void EndTrimmerRuns(DWORD waitMs);
// How many helpers are running now.
size_t RunningTrimmerCount();

// The folder named by "windir"; the Windows folder when that is unset or empty.
qm::Text TrimmerFolder();

// The helper program this executable carries (resource "TRIMMER"); empty when it has none.
std::span<const std::uint8_t> CarriedTrimmer();

}  // namespace skin
