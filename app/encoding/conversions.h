#pragma once
// Text conversions of the encoding page, also used by the packet tester. Results depend on
// the arguments alone. Texts are GBK; byte buffers are raw bytes.
#include <windows.h>

#include "common/text.h"

namespace app {

using qm::ByteBuffer;
using qm::Text;

// Long conversions call Step() between slices of their work, so the UI thread can dispatch
// its messages; a false answer stops the work early and the caller discards the result.
class Pacer {
 public:
  virtual ~Pacer() = default;
  virtual bool Step() = 0;
};

// Percent-encoding of the GBK bytes, or of the UTF-8 bytes with `utf8`. With `keepSafe`,
// ",-./0-9A-Za-z" stay as they are.
Text UrlEncode(const Text& text, bool keepSafe, bool utf8, Pacer* pacer = nullptr);
// Percent-decoding; "%" without two hexadecimal digits after it stays as it is, "%00" adds
// nothing. With `utf8` the decoded bytes are read as UTF-8 and turned into GBK.
Text UrlDecode(const Text& text, bool utf8, Pacer* pacer = nullptr);

// The text read in `codePage` as UTF-16LE, terminating zero unit included.
ByteBuffer MultiByteToWide(const Text& text, UINT codePage = CP_UTF8);
// UTF-16LE (an odd last byte ignored) up to its first zero unit, converted to `codePage`.
Text WideToMultiByte(const ByteBuffer& wide, UINT codePage = CP_ACP);
Text GbkToUtf8(const Text& text, Pacer* pacer = nullptr);
Text Utf8ToGbk(const Text& text, Pacer* pacer = nullptr);
// The text read in the system ANSI code page as UTF-16LE with its zero unit; empty for "".
ByteBuffer AnsiToUnicode(const Text& text);
// The bytes read as UTF-16LE units, converted to GBK.
Text UnicodeToAnsi(const ByteBuffer& bytes);

// Standard Base64 with "=" padding and no line breaks.
Text Base64Encode(const ByteBuffer& bytes, Pacer* pacer = nullptr);
// Blanks, full-width blanks and line breaks are ignored, "=" ends the data, other bytes
// outside the alphabet are skipped; an unpadded last group gives the whole bytes it holds.
ByteBuffer Base64Decode(const Text& text, Pacer* pacer = nullptr);

}  // namespace app
