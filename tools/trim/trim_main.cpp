// The working-set helper: trims the working set of the process whose decimal id follows the
// program's own path on its command line. It shows no window, links no C runtime and answers
// through its exit code: 0 trimmed, 1 no usable process id, 2 the process cannot be opened,
// 3 the system refused the trim.
#include <windows.h>

namespace {

// The command line after the program's own path (quoted or not) and the blanks that follow.
const char* SkipProgramPath(const char* line) {
  if (*line == '"') {
    ++line;
    while (*line && *line != '"') ++line;
    if (*line == '"') ++line;
  } else {
    while (*line && *line != ' ' && *line != '\t') ++line;
  }
  while (*line == ' ' || *line == '\t') ++line;
  return line;
}

// A decimal process id standing alone; 0 (no process has it) for anything else.
DWORD ParseProcessId(const char* text) {
  DWORD value = 0;
  const char* start = text;
  for (; *text >= '0' && *text <= '9'; ++text) {
    DWORD digit = static_cast<DWORD>(*text - '0');
    if (value > (0xFFFFFFFFu - digit) / 10) return 0;  // too long to be an id
    value = value * 10 + digit;
  }
  while (*text == ' ' || *text == '\t') ++text;
  if (text == start || *text) return 0;
  return value;
}

UINT Trim() {
  DWORD id = ParseProcessId(SkipProgramPath(GetCommandLineA()));
  if (!id) return 1;
  HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_QUERY_INFORMATION, FALSE, id);
  if (!process) return 2;
  // (-1, -1) asks the system to take out as many of the process's pages as it can.
  BOOL trimmed = SetProcessWorkingSetSize(process, static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
  CloseHandle(process);
  return trimmed ? 0 : 3;
}

}  // namespace

// The entry point the linker looks for in a GUI program; there is no runtime to run first.
extern "C" void WinMainCRTStartup() { ExitProcess(Trim()); }
