// Holds a test lane's Wine desktop for the whole run. Wine closes a desktop a second or two after
// the last program on it ends; a test program that starts in that moment can get a desktop that is
// going away, and its first window fails. This program takes the desktop, says "ready" on its
// standard output, and stays until its standard input ends (test.sh holds the pipe's other end).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (!GetDesktopWindow()) return 2;
  DWORD done = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &done, nullptr);
  char buffer[64];
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  while (ReadFile(in, buffer, sizeof buffer, &done, nullptr) && done > 0) {
  }
  return 0;
}
