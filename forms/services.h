#pragma once
// Small services the application takes from the runtime.
#include <windows.h>

#include <optional>

#include "common/text.h"

namespace forms {

using qm::ByteBuffer;
using qm::Text;

Text ProgramFolder();  // without trailing backslash
std::optional<ByteBuffer> ReadWholeFile(const Text& path);
bool WriteWholeFile(const Text& path, const ByteBuffer& bytes);
// Starts a process from a command line; false when it cannot be started.
bool StartProcess(const Text& commandLine, bool wait = false, DWORD* exitCode = nullptr);
Text ReadIni(const Text& file, const Text& section, const Text& key, const Text& fallback = {});
// MessageBoxA with the runtime's default caption "信息：".
int MessageBox(const Text& text, const Text& caption = "信息：", UINT flags = MB_OK, HWND owner = nullptr);
bool SetClipboardText(const Text& text);
Text ClipboardText();

}  // namespace forms
