#include "skin/frame/working_set_trimmer.h"

#include <shlwapi.h>

#include <string>
#include <vector>

namespace skin {
namespace {

// The helpers that are running. Under Wine a helper still starting when its program exits can
// hang in start-up for good (it then also keeps the program's output pipes open), so the end of
// the program gives each a moment and ends those that are still there. Made once and never
// freed: a trimmer thread may still take its helper out while the program is ending.
struct RunningHelpers {
  CRITICAL_SECTION lock;
  std::vector<HANDLE> processes;
  int threads = 0;  // trimmer threads started and not yet ended
  RunningHelpers() { InitializeCriticalSection(&lock); }
};

RunningHelpers& Running() {
  static RunningHelpers* running = new RunningHelpers;
  return *running;
}

void CountThread(int change) {
  RunningHelpers& r = Running();
  EnterCriticalSection(&r.lock);
  r.threads += change;
  LeaveCriticalSection(&r.lock);
}

void Track(HANDLE process, bool add) {
  RunningHelpers& r = Running();
  EnterCriticalSection(&r.lock);
  if (add) {
    r.processes.push_back(process);
  } else {
    std::erase(r.processes, process);
  }
  LeaveCriticalSection(&r.lock);
}

// Runs at the end of the program (static destruction, after main returns).
struct EndOfProgram {
  ~EndOfProgram() { EndTrimmerRuns(2000); }
} endOfProgram;

// Writes the helper under a name of this thread's own beside `path` and renames it into
// place, so a run never meets a half-written file. The rename never replaces: when another
// trimmer thread put its copy in place first, that copy stays and ours goes.
void WriteHelper(const qm::Text& path, std::span<const std::uint8_t> helper) {
  if (helper.empty()) return;  // an empty "empty.exe" would only fail every later run
  qm::Text temporary = path + "." + std::to_string(GetCurrentProcessId()) + "." +
                       std::to_string(GetCurrentThreadId()) + ".tmp";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  bool complete = WriteFile(file, helper.data(), static_cast<DWORD>(helper.size()), &written, nullptr) &&
                  written == helper.size();
  complete = CloseHandle(file) && complete;
  if (!complete || !MoveFileExA(temporary.c_str(), path.c_str(), 0)) DeleteFileA(temporary.c_str());
}

void RunHelper(const qm::Text& path) {
  // Quoted, so a folder with a space cannot start a program named after the first word.
  qm::Text command = "\"" + path + "\" " + std::to_string(GetCurrentProcessId());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return;
  Track(started.hProcess, true);
  WaitForSingleObject(started.hProcess, INFINITE);
  Track(started.hProcess, false);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace

size_t RunningTrimmerCount() {
  RunningHelpers& r = Running();
  EnterCriticalSection(&r.lock);
  size_t count = r.processes.size();
  LeaveCriticalSection(&r.lock);
  return count;
}

void EndTrimmerRuns(DWORD waitMs) {
  RunningHelpers& r = Running();
  // A thread that is still starting its helper when the program ends would leave a helper
  // behind that nobody ends: the threads get the time to finish first.
  DWORD start = GetTickCount();
  for (;;) {
    EnterCriticalSection(&r.lock);
    int threads = r.threads;
    LeaveCriticalSection(&r.lock);
    if (threads <= 0 || GetTickCount() - start >= waitMs) break;
    Sleep(10);
  }
  // Held while ending: a listed handle stays open, as its thread takes it out before closing it.
  EnterCriticalSection(&r.lock);
  for (HANDLE process : r.processes) TerminateProcess(process, 1);
  LeaveCriticalSection(&r.lock);
}

DWORD WINAPI TrimWorkingSetThread(void*) {
  TrimWorkingSet();
  CountThread(-1);
  return 0;
}

void StartTrimWorkingSet() {
  CountThread(+1);
  if (!SHCreateThread(TrimWorkingSetThread, nullptr, 0, nullptr)) CountThread(-1);
}

void TrimWorkingSet() { TrimWorkingSetWith(CarriedTrimmer()); }

void TrimWorkingSetWith(std::span<const std::uint8_t> helper) {
  qm::Text path = TrimmerFolder() + "\\empty.exe";
  // A presence test that holds nothing open (a search would hold a handle until closed).
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) WriteHelper(path, helper);
  RunHelper(path);
}

qm::Text TrimmerFolder() {
  std::vector<char> value(MAX_PATH + 1);
  for (;;) {
    DWORD n = GetEnvironmentVariableA("windir", value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) break;  // unset or empty
    if (n < value.size()) return qm::Text(value.data(), n);
    value.resize(n);  // the variable grew; n counts its terminating NUL
  }
  // Never the root of the current drive: the Windows folder itself.
  UINT n = GetWindowsDirectoryA(value.data(), static_cast<UINT>(value.size()));
  if (n >= value.size()) {
    value.resize(n);
    n = GetWindowsDirectoryA(value.data(), static_cast<UINT>(value.size()));
    if (n >= value.size()) n = 0;
  }
  return qm::Text(value.data(), n);
}

std::span<const std::uint8_t> CarriedTrimmer() {
  HMODULE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, "TRIMMER", MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(self, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  return {static_cast<const std::uint8_t*>(data), SizeofResource(self, found)};
}

}  // namespace skin
