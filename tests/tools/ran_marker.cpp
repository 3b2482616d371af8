// A stand-in program for tests: writes "<its own name>.ran" beside itself, holding the command
// line it was started with, and ends. It stands for the updater and for a new Quillmar.exe.
#include <windows.h>

#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH + 8] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 2;
  char* dot = strrchr(path, '.');
  if (!dot || strchr(dot, '\\')) dot = path + n;
  strcpy(dot, ".ran");
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  const char* line = GetCommandLineA();
  DWORD done = 0;
  BOOL ok = WriteFile(file, line, static_cast<DWORD>(strlen(line)), &done, nullptr);
  CloseHandle(file);
  return ok ? 0 : 4;
}
