#pragma once
// Running a real program of ours in a scratch folder and talking to its windows from outside
// its process, as a user would.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const Bytes& bytes);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// A program started with its full, quoted path and no arguments, from its own folder. The
// destructor ends it when it is still running, so no test leaves a process behind.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& exe);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  bool Running() const;
  // True when it ended within `ms`; its exit code goes to `code`.
  bool WaitExit(DWORD ms, DWORD* code = nullptr);

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// The visible top-level window of process `pid` with that class ("#32770" for message boxes).
HWND FindWindowOf(DWORD pid, const char* cls);
// Waits for such a window; nullptr after `ms`.
HWND WaitForWindowOf(DWORD pid, const char* cls, DWORD ms);
// A window's text, asked for with WM_GETTEXT (works across processes).
std::string WindowText(HWND hwnd);

struct MessageBoxSeen {
  HWND box = nullptr;
  std::string caption;
  std::string text;
};
// The next message box of `pid`, or no value after `ms`.
std::optional<MessageBoxSeen> WaitForMessageBox(DWORD pid, DWORD ms);
// Presses a button of a message box (IDOK, IDCANCEL) as a click would.
void PressButton(HWND box, int id);

// Polls `done` every 50 ms; true when it held within `ms`.
template <class F>
bool WaitUntil(F done, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start >= ms) return false;
    Sleep(50);
  }
}

}  // namespace testing_support
