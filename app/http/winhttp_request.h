#pragma once
// One synchronous request on the calling thread through "WinHttp.WinHttpRequest.5.1", with
// the cookies of the WinInet store merged in and the response's cookies merged back.
#include "common/text.h"

namespace app {

using qm::ByteBuffer;
using qm::Text;

// Everything but the URL is optional. Pointers are the caller's variables, written as noted;
// a null pointer means "not given" (an empty text for inputs, nothing written for outputs).
struct WinHttpArgs {
  Text* method = nullptr;           // in/out: upper-cased; empty becomes "GET"
  Text data = {};                   // sent as a string when `body` is empty
  Text* cookies = nullptr;          // in/out: the merged list sent, then merged with the reply's
  Text* returnedCookies = nullptr;  // out: the cookies the response set ("a=1; b=2;")
  Text* headers = nullptr;          // in/out: "Name: value" lines; empty becomes the default lines
  Text* location = nullptr;         // out: the Location header, else the whole raw header text
  bool noRedirect = false;
  int timeoutSeconds = 0;           // -1: WinHttp's own; below 1: 15 seconds
  Text* rawHeaders = nullptr;       // out: the response's header text
  int* status = nullptr;            // out: the response's HTTP status, 0 when none came
  ByteBuffer body = {};             // sent as bytes when not empty
};

// The response body; empty when the COM object cannot be created or the URL names no usable
// port (outputs then untouched).
ByteBuffer SendWinHttpRequest(const Text& url, const WinHttpArgs& args = {});
// The response body as text, up to its first NUL.
Text HttpGetText(const Text& url, const WinHttpArgs& args = {});

// The header lines sent when the caller gives none.
Text DefaultWinHttpHeaders(const Text& url);

}  // namespace app
