// A stand-in for the working-set helper (with QM_RECORDER_NEVER_ENDS set it never ends): after a short pause (so a caller that does not wait
// for its end is caught) it writes "<its own name>.<its process id>.ran" beside itself,
// holding the command line it was started with and, on a second line, "show <n>": the
// start-up show command it was given, -1 when none.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A helper that never ends, for the tests of the program's end.
  if (GetEnvironmentVariableA("QM_RECORDER_NEVER_ENDS", nullptr, 0)) Sleep(INFINITE);
  Sleep(300);
  char path[MAX_PATH + 32] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 2;
  char* dot = strrchr(path, '.');
  if (!dot || strchr(dot, '\\')) dot = path + n;
  snprintf(dot, 32, ".%lu.ran", GetCurrentProcessId());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
  char record[2048];
  int length = snprintf(record, sizeof record, "%s\nshow %d", GetCommandLineA(), show);
  if (length < 0 || length >= static_cast<int>(sizeof record)) return 3;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 4;
  DWORD done = 0;
  BOOL ok = WriteFile(file, record, static_cast<DWORD>(length), &done, nullptr);
  CloseHandle(file);
  return ok ? 0 : 5;
}
