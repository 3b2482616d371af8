// The working-set trimmer: one run that first writes the carried helper, later runs that find
// it in place, and the working set before and after a run.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "skin/frame/working_set_trimmer.h"

namespace {

using bench::Now;

double WorkingSetMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return double(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

}  // namespace

void TrimBench() {
  char base[MAX_PATH], folder[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  GetTempFileNameA(base, "qtb", 0, folder);
  DeleteFileA(folder);
  CreateDirectoryA(folder, nullptr);
  char saved[MAX_PATH * 2] = {};
  DWORD had = GetEnvironmentVariableA("windir", saved, sizeof saved);
  SetEnvironmentVariableA("windir", folder);

  // Pages worth trimming: 64 MB touched once.
  std::string ballast(64u << 20, 'x');
  double before = WorkingSetMegabytes();
  double start = Now();
  skin::TrimWorkingSet();
  double first = Now() - start;
  double after = WorkingSetMegabytes();
  const int runs = 10;
  start = Now();
  for (int i = 0; i < runs; ++i) skin::TrimWorkingSet();
  double later = (Now() - start) / runs;
  std::printf("%-32s %8zu B  first run %.3f s (helper written), later runs %.3f s each\n", "trim helper",
              skin::CarriedTrimmer().size(), first, later);
  std::printf("%-32s %8.1f MB before, %.1f MB after (ballast %c)\n", "trim working set", before, after,
              ballast[ballast.size() / 2]);
  std::fflush(stdout);

  SetEnvironmentVariableA("windir", had && had < sizeof saved ? saved : nullptr);
  std::string helper = std::string(folder) + "\\empty.exe";
  DeleteFileA(helper.c_str());
  RemoveDirectoryA(folder);
}
