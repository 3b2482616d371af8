#include "app/encoding/conversions.h"

#include <array>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/gbk_text.h"

namespace app {
namespace {

constexpr UINT kGbk = 936;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Work between two pacer steps: well under a millisecond at the speeds we reach.
constexpr std::size_t kSlice = 48 * 1024;

int ClampToInt(std::size_t n) { return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n); }

// UTF-16 units of the bytes read in `codePage`. No code page gives more units than bytes;
// should one ever do, the conversion is measured in that code page and done again.
std::u16string ToWide(std::string_view bytes, UINT codePage) {
  std::u16string wide;
  if (bytes.empty()) return wide;
  const int inLen = ClampToInt(bytes.size());
  wide.resize(bytes.size());
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, reinterpret_cast<wchar_t*>(wide.data()),
                              ClampToInt(wide.size()));
  if (n == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, nullptr, 0);
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0) n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, reinterpret_cast<wchar_t*>(wide.data()), n);
  }
  wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return wide;
}

// The units converted to `codePage`, with the room the target code page needs.
Text FromWide(std::u16string_view wide, UINT codePage, DWORD flags = 0) {
  Text out;
  if (wide.empty()) return out;
  const auto* in = reinterpret_cast<const wchar_t*>(wide.data());
  const int inLen = ClampToInt(wide.size());
  // UTF-8 takes at most 3 bytes a unit (a surrogate pair 4 for 2), GBK at most 2.
  std::size_t bound = codePage == CP_UTF8 ? wide.size() * 3 : codePage == kGbk ? wide.size() * 2 : 0;
  int n = 0;
  if (bound) {
    out.resize(bound);
    n = WideCharToMultiByte(codePage, flags, in, inLen, out.data(), ClampToInt(out.size()), nullptr, nullptr);
  }
  if (n == 0) {
    n = WideCharToMultiByte(codePage, flags, in, inLen, nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0) n = WideCharToMultiByte(codePage, flags, in, inLen, out.data(), n, nullptr, nullptr);
  }
  out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return out;
}

ByteBuffer WideBytesWithTerminator(const std::u16string& wide) {
  ByteBuffer bytes((wide.size() + 1) * 2, 0);
  if (!wide.empty()) std::memcpy(bytes.data(), wide.data(), wide.size() * 2);
  return bytes;
}

// Units of a byte buffer (an odd last byte ignored).
std::u16string CopyUnits(const ByteBuffer& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return units;
}

struct EncodeTables {
  std::array<bool, 256> keep{};
  EncodeTables() {
    for (int c = 0x2C; c <= 0x39; ++c) keep[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) keep[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) keep[c] = true;
  }
};

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr signed char kSkip = -1, kEnd = -2, kLead = -3;

struct DecodeTable {
  std::array<signed char, 256> value{};
  DecodeTable() {
    value.fill(kSkip);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
    value['='] = kEnd;
    for (int c = 0x81; c <= 0xFE; ++c) value[c] = kLead;
  }
};

}  // namespace

Text UrlEncode(const Text& text, bool keepSafe, bool utf8, Pacer* pacer) {
  static const EncodeTables tables;
  const Text converted = utf8 ? GbkToUtf8(text) : Text();
  const std::string_view bytes = utf8 ? std::string_view(converted) : std::string_view(text);
  Text out;
  out.resize(bytes.size() * 3);
  char* o = out.data();
  for (std::size_t start = 0; start < bytes.size(); start += kSlice) {
    if (start && pacer && !pacer->Step()) break;
    const std::size_t end = std::min(bytes.size(), start + kSlice);
    for (std::size_t i = start; i < end; ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (keepSafe && tables.keep[c]) {
        *o++ = static_cast<char>(c);
      } else {
        o[0] = '%';
        o[1] = kHexDigits[c >> 4];
        o[2] = kHexDigits[c & 15];
        o += 3;
      }
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

Text UrlDecode(const Text& text, bool utf8, Pacer* pacer) {
  Text out;
  out.resize(text.size());
  char* o = out.data();
  const char* s = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0, nextStep = kSlice;
  while (i < n) {
    if (i >= nextStep) {
      nextStep = i + kSlice;
      if (pacer && !pacer->Step()) break;
    }
    // Copy the run up to the next "%" at once.
    const std::size_t stop = std::min(n, nextStep);
    const void* pct = std::memchr(s + i, '%', stop - i);
    const std::size_t at = pct ? static_cast<std::size_t>(static_cast<const char*>(pct) - s) : stop;
    std::memcpy(o, s + i, at - i);
    o += at - i;
    i = at;
    if (i >= stop) continue;
    int hi = i + 2 < n ? HexValue(static_cast<unsigned char>(s[i + 1])) : -1;
    int lo = hi >= 0 ? HexValue(static_cast<unsigned char>(s[i + 2])) : -1;
    if (lo < 0) {  // not an escape: the "%" stays
      *o++ = '%';
      ++i;
      continue;
    }
    if (int value = hi * 16 + lo) *o++ = static_cast<char>(value);
    i += 3;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return utf8 ? Utf8ToGbk(out) : out;
}

ByteBuffer MultiByteToWide(const Text& text, UINT codePage) { return WideBytesWithTerminator(ToWide(text, codePage)); }

Text WideToMultiByte(const ByteBuffer& wide, UINT codePage) {
  std::u16string units = CopyUnits(wide);
  const std::size_t end = units.find(u'\0');
  if (end != std::u16string::npos) units.resize(end);
  return FromWide(units, codePage);
}

Text GbkToUtf8(const Text& text) {
  // Up to the first NUL, as the terminated conversion does.
  std::string_view bytes(text.c_str());
  return FromWide(ToWide(bytes, kGbk), CP_UTF8);
}

Text Utf8ToGbk(const Text& text) {
  std::string_view bytes(text.c_str());
  return FromWide(ToWide(bytes, CP_UTF8), kGbk);
}

ByteBuffer AnsiToUnicode(const Text& text) {
  if (text.empty()) return {};
  return WideBytesWithTerminator(ToWide(text, CP_ACP));
}

Text UnicodeToAnsi(const ByteBuffer& bytes) {
  return FromWide(CopyUnits(bytes), kGbk, WC_COMPOSITECHECK);
}

Text Base64Encode(const ByteBuffer& bytes, Pacer* pacer) {
  Text out;
  const std::size_t n = bytes.size();
  if (n == 0) return out;
  out.resize((n + 2) / 3 * 4);
  char* o = out.data();
  const std::uint8_t* p = bytes.data();
  const std::size_t whole = n / 3 * 3;
  constexpr std::size_t kGroupSlice = kSlice / 3 * 3;
  for (std::size_t start = 0; start < whole; start += kGroupSlice) {
    if (start && pacer && !pacer->Step()) return out.substr(0, static_cast<std::size_t>(o - out.data()));
    const std::size_t end = std::min(whole, start + kGroupSlice);
    for (std::size_t i = start; i < end; i += 3) {
      const std::uint32_t v = (std::uint32_t{p[i]} << 16) | (std::uint32_t{p[i + 1]} << 8) | p[i + 2];
      o[0] = kBase64Alphabet[v >> 18];
      o[1] = kBase64Alphabet[(v >> 12) & 63];
      o[2] = kBase64Alphabet[(v >> 6) & 63];
      o[3] = kBase64Alphabet[v & 63];
      o += 4;
    }
  }
  if (const std::size_t rest = n - whole) {
    const std::uint32_t v = (std::uint32_t{p[whole]} << 16) | (rest == 2 ? std::uint32_t{p[whole + 1]} << 8 : 0);
    o[0] = kBase64Alphabet[v >> 18];
    o[1] = kBase64Alphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

ByteBuffer Base64Decode(const Text& text, Pacer* pacer) {
  static const DecodeTable table;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  ByteBuffer out(n / 4 * 3 + 3);
  std::uint8_t* o = out.data();
  std::uint32_t bits = 0;
  int count = 0;  // sextets in `bits`
  std::size_t i = 0;
  for (std::size_t sliceEnd = 0; i < n;) {
    if (i >= sliceEnd) {
      if (sliceEnd && pacer && !pacer->Step()) break;
      sliceEnd = i + kSlice;
    }
    // Four clean letters at a time while the input allows.
    while (count == 0 && i + 4 <= n && i + 4 <= sliceEnd) {
      const signed char a = table.value[s[i]], b = table.value[s[i + 1]], c = table.value[s[i + 2]],
                        d = table.value[s[i + 3]];
      if ((a | b | c | d) < 0) break;
      const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | d;
      o[0] = static_cast<std::uint8_t>(v >> 16);
      o[1] = static_cast<std::uint8_t>(v >> 8);
      o[2] = static_cast<std::uint8_t>(v);
      o += 3;
      i += 4;
    }
    if (i >= n || i >= sliceEnd) continue;
    const signed char v = table.value[s[i]];
    if (v >= 0) {
      bits = (bits << 6) | static_cast<std::uint32_t>(v);
      if (++count == 4) {
        o[0] = static_cast<std::uint8_t>(bits >> 16);
        o[1] = static_cast<std::uint8_t>(bits >> 8);
        o[2] = static_cast<std::uint8_t>(bits);
        o += 3;
        bits = 0;
        count = 0;
      }
      ++i;
    } else if (v == kEnd) {
      break;
    } else {
      // A double-byte character is skipped whole: its trail byte may look like a letter.
      i += (v == kLead && i + 1 < n && qm::IsGbkTrail(s[i + 1])) ? 2 : 1;
    }
  }
  // An unfinished group holds 6 bits a letter: keep its whole bytes only.
  if (count >= 2) {
    bits <<= 6 * (4 - count);
    *o++ = static_cast<std::uint8_t>(bits >> 16);
    if (count == 3) *o++ = static_cast<std::uint8_t>(bits >> 8);
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

}  // namespace app
