#pragma once
// The program's GBK text to and from the UTF-16 GDI+ takes, and GUIDs as braced text.
#include <windows.h>

#include <string>

#include "common/text.h"

namespace graphics {

// GBK (code page 936) text as UTF-16; the empty text gives an empty string, never a null one.
std::wstring AnsiToUtf16(const qm::Text& text);
// A NUL-terminated UTF-16 string as GBK text; a null pointer gives the empty text.
qm::Text Utf16ToAnsi(const wchar_t* text);

// "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}" form, upper case.
qm::Text GuidToText(const GUID& guid);
// The GUID of braced text; all zeros when the text is no GUID.
GUID TextToClsid(const qm::Text& text);

}  // namespace graphics
