/*
 * Splits http and https URLs by plain text search, not a full parser, and cuts text between
 * markers using 1-based positions. The scheme length and authority are found first; host, port and
 * path are then cut from them. Host reduction tests IP literals first and then a fixed list of
 * two-label suffixes to choose how many labels to keep.
 */
#include "app/http/http_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/gbk_text.h"

namespace app {
namespace {

using qm::Case;
using qm::npos;

// Any other scheme, or none, counts as length 0, so the whole URL is read as authority and path.
std::size_t SchemeLength(std::string_view url) {
  if (qm::StartsWith(url, "http://", Case::Ignore)) return 7;
  if (qm::StartsWith(url, "https://", Case::Ignore)) return 8;
  return 0;
}

// The authority: from after the scheme up to the first "/".
std::string_view Authority(std::string_view url) {
  std::size_t start = SchemeLength(url);
  std::size_t slash = url.find('/', start);
  return url.substr(start, slash == npos ? npos : slash - start);
}

// Turns a 1-based position into an index; 0 or a negative position means the start, so position 1
// and position 0 both give index 0.
std::size_t ToIndex(int position) { return position < 1 ? 0 : static_cast<std::size_t>(position - 1); }

// A bracket start counts as IPv6 without further checks; otherwise exactly four dot-separated
// labels of one to three digits are required, so "1.2.3" and "a.1.2.3" are host names.
bool IsIpAddress(std::string_view host) {
  if (!host.empty() && host.front() == '[') return true;  // IPv6 literal
  int labels = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = host.find('.', start);
    std::string_view label = host.substr(start, dot == npos ? npos : dot - start);
    if (label.empty() || label.size() > 3 ||
        !std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    ++labels;
    if (dot == npos) break;
    start = dot + 1;
  }
  return labels == 4;
}

// Two-label public suffixes under which every registrable domain has three labels.
bool IsTwoLabelSuffix(std::string_view suffix) {
  static constexpr std::string_view kSecond[] = {"com", "net", "org", "gov", "edu", "ac", "co", "mil",
                                                  "ne",  "or",  "go",  "ltd", "plc", "me", "sch", "idv"};
  static constexpr std::string_view kCountry[] = {"cn", "hk", "tw", "mo", "uk", "jp", "kr", "au", "nz",
                                                   "sg", "my", "in", "br", "za", "th", "id", "ph", "vn",
                                                   "tr", "il", "mx", "ar"};
  // The country part is everything after the first dot, so only a text with exactly one dot can
  // match.
  std::size_t dot = suffix.find('.');
  if (dot == npos) return false;
  std::string_view second = suffix.substr(0, dot), country = suffix.substr(dot + 1);
  return std::find(std::begin(kSecond), std::end(kSecond), second) != std::end(kSecond) &&
         std::find(std::begin(kCountry), std::end(kCountry), country) != std::end(kCountry);
}

Text ReduceToDomain(const Text& host) {
  if (IsIpAddress(host)) return host;
  std::vector<std::size_t> dots;
  for (std::size_t i = 0; i < host.size(); ++i)
    if (host[i] == '.') dots.push_back(i);
  // Reduction works on the last two or three labels found through the dot positions.
  if (dots.size() < 2) return host;  // one or two labels: nothing to cut
  Text lastTwo = host.substr(dots[dots.size() - 2] + 1);
  if (!IsTwoLabelSuffix(lastTwo)) return lastTwo;
  // "a.b.com.cn" ends in the suffix "com.cn" and keeps three labels, giving "b.com.cn"; "x.com.cn"
  // has only three labels and is returned whole.
  return dots.size() < 3 ? host : host.substr(dots[dots.size() - 3] + 1);
}

}  // namespace

bool UrlIsHttps(std::string_view url) { return qm::StartsWith(url, "https://", Case::Ignore); }

Text UrlHost(std::string_view url, bool reduceToDomain, bool keepPort) {
  std::string_view host = Authority(url);
  if (!keepPort) {
    std::size_t colon = npos;
    // A colon inside the brackets belongs to the IPv6 address, so the search for the port colon
    // starts at the closing bracket; with no closing bracket nothing is cut.
    if (!host.empty() && host.front() == '[') {  // "[::1]:80": the port follows the bracket
      std::size_t close = host.find(']');
      if (close != npos) colon = host.find(':', close);
    } else {
      colon = host.find(':');
    }
    if (colon != npos) host = host.substr(0, colon);
  }
  // The host is lowercased before reduction, so the suffix lists need only lowercase entries.
  Text lower = qm::ToLower(host);
  return reduceToDomain ? ReduceToDomain(lower) : lower;
}

Text UrlPath(std::string_view url) {
  std::size_t slash = url.find('/', SchemeLength(url));
  // The path keeps any query text; a URL with no slash after the scheme gets "/".
  return slash == npos ? Text("/") : Text(url.substr(slash));
}

int UrlPort(std::string_view url) {
  const int defaultPort = UrlIsHttps(url) ? 443 : 80;
  std::string_view authority = Authority(url);
  std::size_t colon = npos;
  if (!authority.empty() && authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close != npos) colon = authority.find(':', close);
  } else {
    colon = authority.find(':');
  }
  if (colon == npos) return defaultPort;
  // The decimal value of the port text, truncated: leading blanks, digits, nothing else. An
  // empty port text names no port; one that is no number or out of range names no usable one
  // (0 would reach WinInet as "the default port" and send the request elsewhere).
  std::string_view text = authority.substr(colon + 1);
  if (text.empty()) return defaultPort;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // For example ":8080x" gives 8080, ":x" gives no usable port, and ":" alone gives the default.
  if (i == text.size() || text[i] < '0' || text[i] > '9') return kNoUsablePort;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The check runs after each digit, so a long run of digits stops before the value can
    // overflow.
    if (value > kHighestPort) return kNoUsablePort;
  }
  return value < 1 ? kNoUsablePort : static_cast<int>(value);
}

Text TextBetween(std::string_view text, std::string_view start, std::string_view end, int startPos,
                 bool caseSensitive) {
  Case cs = caseSensitive ? Case::Sensitive : Case::Ignore;
  std::size_t from = ToIndex(startPos);
  if (from > text.size()) return {};
  // The search for `start` begins at the position, but `end` is searched only after the whole
  // `start` marker; either missing gives empty.
  std::size_t s = qm::Find(text, start, from, cs);
  if (s == npos) return {};
  std::string_view rest = text.substr(s + start.size());
  std::size_t e = qm::Find(rest, end, 0, cs);
  if (e == npos) return {};
  return Text(rest.substr(0, e));
}

Text TextBetweenEx(std::string_view text, int& position, std::string_view first, Text& second, bool useSecond,
                   std::string_view end, bool ignoreCase, bool includeStart) {
  Case cs = ignoreCase ? Case::Ignore : Case::Sensitive;
  std::size_t from = ToIndex(position);
  if (from > text.size()) return {};
  std::size_t found = qm::Find(text, first, from, cs);
  if (found == npos) return {};
  // From here `position` holds the 1-based place of `first`; if `first` is missing, `position` is
  // left unchanged.
  position = static_cast<int>(found) + 1;
  std::size_t p = found;
  if (useSecond) {
    // `second` is searched from where `first` begins, so the two markers may overlap.
    p = qm::Find(text, second, found, cs);
    if (p == npos) {
      position = -1;
      return {};
    }
  } else {
    // Without `useSecond`, the caller's `second` is overwritten with `first`.
    second = Text(first);
  }
  std::size_t afterSecond = p + second.size();
  std::size_t e = qm::Find(text, end, afterSecond, cs);
  // A missing end marker takes the rest of the text.
  if (e == npos) e = text.size();
  // For example "a=[x]" with first "[" and end "]" from position 1 sets `position` to 4 and
  // returns "x"; with `includeStart` the result is "[x" and `position` stays 3.
  if (!includeStart) position = static_cast<int>(afterSecond) + 1;
  std::size_t begin = ToIndex(position);
  return Text(text.substr(begin, e - begin));
}

Text TextBefore(std::string_view text, std::string_view marker, int startPos, bool ignoreCase) {
  std::size_t from = ToIndex(startPos);
  if (from > text.size()) return {};
  std::size_t found = qm::Find(text, marker, from, ignoreCase ? Case::Ignore : Case::Sensitive);
  // The result always starts at the beginning of the text; `startPos` only moves where the marker
  // is searched.
  return found == npos ? Text() : Text(text.substr(0, found));
}

}  // namespace app
