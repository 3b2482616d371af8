/*
 * Thin Win32 wrappers for the program's folder, whole-file reads and writes, starting processes,
 * INI values, message boxes and clipboard text. Failures come back as an empty Text, nullopt or
 * false, and the path and INI buffers grow and retry until the result fits.
 */
#include "forms/services.h"

#include <vector>

namespace forms {

Text ProgramFolder() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A truncated path fills the whole buffer, so only a shorter count proves the path fit;
    // otherwise the buffer doubles.
    if (n < path.size()) {
      Text full(path.data(), n);
      auto slash = full.find_last_of("\\/");
      // The folder has no trailing separator; a path without any slash gives an empty Text.
      return slash == Text::npos ? Text{} : full.substr(0, slash);
    }
    path.resize(path.size() * 2);
  }
}

std::optional<ByteBuffer> ReadWholeFile(const Text& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  ByteBuffer bytes;
  LARGE_INTEGER size{};
  // Sizes of 0x7FFFFFFF bytes or more are refused, which keeps the read length within a DWORD.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD done = 0;
    // An empty file skips ReadFile and succeeds with an empty buffer.
    ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                           done == bytes.size());
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const Text& path, const ByteBuffer& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = bytes.empty() ||
            (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size());
  ok = CloseHandle(file) && ok;
  // A failed write or close deletes the file, so no partial file remains; CREATE_ALWAYS has
  // already replaced any earlier one.
  if (!ok) DeleteFileA(path.c_str());
  return ok;
}

bool StartProcess(const Text& commandLine, bool wait, DWORD* exitCode) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessA may modify its command line, so it gets a writable, NUL-terminated copy.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  if (wait) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    if (exitCode) GetExitCodeProcess(pi.hProcess, exitCode);
  }
  // Both handles are closed either way; without wait the process keeps running on its own.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

Text ReadIni(const Text& file, const Text& section, const Text& key, const Text& fallback) {
  std::vector<char> buffer(1024);
  for (;;) {
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(),
                                       static_cast<DWORD>(buffer.size()), file.c_str());
    // A value that fills the buffer is treated as truncated. With 1024 bytes, n up to 1021 is
    // accepted, while 1022 or 1023 retries with 4096.
    if (n + 2 < buffer.size()) return Text(buffer.data(), n);
    buffer.resize(buffer.size() * 4);  // the value filled the buffer: it may be longer
  }
}

int MessageBox(const Text& text, const Text& caption, UINT flags, HWND owner) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

bool SetClipboardText(const Text& text) {
  if (!OpenClipboard(nullptr)) return false;
  bool ok = false;
  EmptyClipboard();
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (auto* p = static_cast<char*>(GlobalLock(mem))) {
      memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(mem);
      ok = SetClipboardData(CF_TEXT, mem) != nullptr;
    }
    // Once SetClipboardData succeeds the clipboard owns the memory, so it is freed here only on
    // failure.
    if (!ok) GlobalFree(mem);
  }
  CloseClipboard();
  return ok;
}

Text ClipboardText() {
  if (!OpenClipboard(nullptr)) return {};
  Text text;
  if (HANDLE mem = GetClipboardData(CF_TEXT)) {
    if (auto* p = static_cast<const char*>(GlobalLock(mem))) {
      // The block size bounds the length, so a block without a NUL is read only to its end.
      text.assign(p, strnlen(p, GlobalSize(mem)));
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace forms
