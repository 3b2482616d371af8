/*
 * Converts between GBK bytes and UTF-16 with the Windows code page calls, each sizing its buffer
 * in a first pass and converting in a second, and turns GUIDs into and out of braced text.
 */
#include "graphics/text_conversion.h"

#include <objbase.h>

namespace graphics {

namespace {
// Program text is GBK whatever the system's code pages are.
constexpr UINT kGbk = 936;
}  // namespace

std::wstring AnsiToUtf16(const qm::Text& text) {
  if (text.empty()) return {};
  // A failed conversion gives 0, so the result is empty.
  int n = MultiByteToWideChar(kGbk, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(kGbk, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  // Text ends at its first NUL, as the converted string would.
  wide.resize(wcsnlen(wide.c_str(), wide.size()));
  return wide;
}

qm::Text Utf16ToAnsi(const wchar_t* text) {
  if (!text) return {};
  int n = WideCharToMultiByte(kGbk, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  qm::Text narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(kGbk, 0, text, -1, narrow.data(), n, nullptr, nullptr);
  // With length -1 the count includes the terminator: L"ab" gives 3 bytes, trimmed here to "ab".
  narrow.resize(strnlen(narrow.c_str(), narrow.size()));
  return narrow;
}

qm::Text GuidToText(const GUID& guid) {
  // 39 holds the 38 braced characters plus the terminator.
  wchar_t buffer[39] = {};
  StringFromGUID2(guid, buffer, 39);
  return Utf16ToAnsi(buffer);
}

GUID TextToClsid(const qm::Text& text) {
  GUID guid{};
  std::wstring wide = AnsiToUtf16(text);
  if (FAILED(CLSIDFromString(wide.c_str(), &guid))) guid = GUID{};
  return guid;
}

}  // namespace graphics
