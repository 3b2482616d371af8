#pragma once
// URL pieces and marker searches shared by the two request routines. Positions at these
// interfaces are 1-based; texts are GBK and searches never match inside a double-byte character.
#include <string_view>

#include "common/text.h"

namespace app {

using qm::Text;

// The lower-cased host of a URL. The scheme counts only at the very start ("http://" or
// "https://", any case); without one the host starts at the first byte. `reduceToDomain`
// keeps the registrable domain: the last two labels, or three under a two-label public
// suffix such as "com.cn"; an IP address is never reduced.
Text UrlHost(std::string_view url, bool reduceToDomain = false, bool keepPort = false);
// The object path for the request line: from the first "/" after the host, query included.
Text UrlPath(std::string_view url);
// The port the URL names; 80 when it names none or its port text is empty (443 for an
// "https://" URL); kNoUsablePort when the port text is no number or lies outside 1 to 65535.
inline constexpr int kNoUsablePort = -1;
inline constexpr int kHighestPort = 65535;
int UrlPort(std::string_view url);
bool UrlIsHttps(std::string_view url);

// The text after the first `start` marker (searched from `startPos`) up to the first `end`
// marker after it; empty when either is missing.
Text TextBetween(std::string_view text, std::string_view start, std::string_view end, int startPos = 1,
                 bool caseSensitive = false);

// A piece between markers, for walking a text: finds `first` at or after `position`, then
// (with `useSecond`) `second` at or after it, and ends before the next `end` (or at the end of
// the text). `position` becomes the start of the piece: the first marker with `includeStart`,
// else just after the second marker; -1 when the second marker is missing. Without
// `useSecond`, `second` becomes a copy of `first`.
Text TextBetweenEx(std::string_view text, int& position, std::string_view first, Text& second, bool useSecond,
                   std::string_view end, bool ignoreCase = true, bool includeStart = true);

// The text before the first `marker` at or after `startPos`; empty when there is none.
Text TextBefore(std::string_view text, std::string_view marker, int startPos = 1, bool ignoreCase = false);

}  // namespace app
