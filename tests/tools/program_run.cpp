/*
 * File helpers read or write a whole file in one call, and RunningProgram owns the handle of a
 * process it started. The window helpers find a process's visible top-level window by enumerating
 * every top-level window, then read it through messages that work across processes.
 * WaitForMessageBox combines the wait with WindowText on the box and on its message static.
 * PressButton posts the click so that this test is never blocked by the other program.
 */
#include "tests/tools/program_run.h"

namespace testing_support {

std::optional<Bytes> ReadBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  // An empty file skips ReadFile and yields an empty vector.
  Bytes bytes(GetFileSize(file, nullptr));
  DWORD done = 0;
  bool ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                              done == bytes.size());
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  // No sharing and CREATE_ALWAYS replace any existing content.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  CloseHandle(file);
  return ok && done == bytes.size();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  return WriteBytes(path, Bytes(bytes.begin(), bytes.end()));
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

RunningProgram::RunningProgram(const std::string& exe) {
  // The working folder is the path before the last slash or backslash, so "C:\t\app.exe" runs in
  // "C:\t".
  std::string folder = exe.substr(0, exe.find_last_of("\\/"));
  // CreateProcessA needs a writable command line, so this string's buffer is passed.
  std::string line = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // When creation fails, process_ stays null, so Started is false and the destructor does nothing.
  if (CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
  }
}

RunningProgram::~RunningProgram() {
  if (!process_) return;
  if (Running()) {
    // Exit code 99 marks a forced end, and the wait of up to 10 s lets the process finish before
    // its handle is closed.
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
}

// A zero-time wait that times out means the process has not ended.
bool RunningProgram::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool RunningProgram::WaitExit(DWORD ms, DWORD* code) {
  if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return false;
  if (code) GetExitCodeProcess(process_, code);
  return true;
}

namespace {
struct Search {
  DWORD pid;
  const char* cls;
  HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  // The first visible window of that process with exactly that class stops the enumeration by
  // returning FALSE.
  if (pid == s->pid && IsWindowVisible(hwnd) && lstrcmpA(cls, s->cls) == 0) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND FindWindowOf(DWORD pid, const char* cls) {
  Search s{pid, cls, nullptr};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND WaitForWindowOf(DWORD pid, const char* cls, DWORD ms) {
  HWND found = nullptr;
  // The assignment inside the check keeps the handle that made it true.
  WaitUntil([&] { return (found = FindWindowOf(pid, cls)) != nullptr; }, ms);
  return found;
}

std::string WindowText(HWND hwnd) {
  char text[4096] = {};
  DWORD_PTR got = 0;
  // SMTO_ABORTIFHUNG with a 5 s limit keeps a hung program from blocking the test; on failure the
  // text is empty.
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                           &got))
    return {};
  return std::string(text, got);
}

std::optional<MessageBoxSeen> WaitForMessageBox(DWORD pid, DWORD ms) {
  HWND box = WaitForWindowOf(pid, "#32770", ms);
  if (!box) return std::nullopt;
  MessageBoxSeen seen;
  seen.box = box;
  seen.caption = WindowText(box);
  seen.text = WindowText(GetDlgItem(box, 0xFFFF));  // the message's static
  return seen;
}

void PressButton(HWND box, int id) {
  // The button's own handle goes in lParam, as a real click sends it, and posting returns at once.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

}  // namespace testing_support
