#include "app/encoding/conversions.h"

#include <algorithm>
#include <array>
#include <cctype>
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

// UTF-16 units of the bytes read in `codePage`, into `wide`. No code page gives more units
// than bytes; should one ever do, the conversion is measured in that code page and redone.
void ToWideInto(std::string_view bytes, UINT codePage, std::u16string& wide) {
  wide.resize(bytes.size());
  if (bytes.empty()) return;
  const int inLen = ClampToInt(bytes.size());
  auto* buffer = reinterpret_cast<wchar_t*>(wide.data());
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, buffer, ClampToInt(wide.size()));
  if (n == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, nullptr, 0);
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0) n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, reinterpret_cast<wchar_t*>(wide.data()), n);
  }
  wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
}

std::u16string ToWide(std::string_view bytes, UINT codePage) {
  std::u16string wide;
  ToWideInto(bytes, codePage, wide);
  return wide;
}

// The units converted to `codePage`, appended to `out`, with the room the target code
// page needs: UTF-8 takes at most 3 bytes a unit, GBK 2; others are measured.
void AppendFromWide(std::u16string_view wide, UINT codePage, DWORD flags, Text& out) {
  if (wide.empty()) return;
  const auto* in = reinterpret_cast<const wchar_t*>(wide.data());
  const int inLen = ClampToInt(wide.size());
  const std::size_t old = out.size();
  const std::size_t bound = codePage == CP_UTF8 ? wide.size() * 3 : codePage == kGbk ? wide.size() * 2 : 0;
  int n = 0;
  if (bound) {
    out.resize(old + bound);
    n = WideCharToMultiByte(codePage, flags, in, inLen, out.data() + old, ClampToInt(bound), nullptr, nullptr);
  }
  if (n == 0) {
    n = WideCharToMultiByte(codePage, flags, in, inLen, nullptr, 0, nullptr, nullptr);
    out.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0) n = WideCharToMultiByte(codePage, flags, in, inLen, out.data() + old, n, nullptr, nullptr);
  }
  out.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
}

Text FromWide(std::u16string_view wide, UINT codePage, DWORD flags = 0) {
  Text out;
  AppendFromWide(wide, codePage, flags, out);
  return out;
}

// Where a slice of `bytes` starting at `pos` may end without cutting a character of the
// code page: never inside a GBK pair, never before a UTF-8 continuation byte.
std::size_t SliceEnd(std::string_view bytes, std::size_t pos, UINT codePage) {
  std::size_t end = std::min(bytes.size(), pos + kSlice);
  if (end == bytes.size()) return end;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (codePage == CP_UTF8) {
    for (int k = 0; k < 3 && end > pos + 1 && (at(end) & 0xC0) == 0x80; ++k) --end;
  } else {
    // `pos` starts a character; after a byte outside the lead range a character ends, and
    // from there on lead-range bytes pair up.
    std::size_t run = 0;
    for (std::size_t q = end; q > pos && qm::IsGbkLead(at(q - 1)); --q) ++run;
    if (run % 2 && end > pos + 1) --end;
  }
  return end;
}

// Converts between two code pages through UTF-16 a slice at a time, so the UTF-16 form of a
// long text never exists whole; `sink` receives each converted slice. The two buffers are
// made once and reused, sized for the worst case of a slice.
template <class Sink>
bool TranscodeSlices(std::string_view bytes, UINT from, UINT to, Pacer* pacer, Sink&& sink) {
  std::u16string wide(std::min(bytes.size(), kSlice), u'\0');
  std::string converted(wide.size() * (to == CP_UTF8 ? 3 : 2), '\0');
  std::u16string spareWide;
  Text spare;
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (pos && pacer && !pacer->Step()) return false;
    const std::size_t end = SliceEnd(bytes, pos, from);
    const std::string_view slice = bytes.substr(pos, end - pos);
    int units = MultiByteToWideChar(from, 0, slice.data(), ClampToInt(slice.size()),
                                    reinterpret_cast<wchar_t*>(wide.data()), ClampToInt(wide.size()));
    std::u16string_view sliceWide(wide.data(), static_cast<std::size_t>(units > 0 ? units : 0));
    if (units == 0 && !slice.empty()) {  // needs more room than the bytes: measured
      ToWideInto(slice, from, spareWide);
      sliceWide = spareWide;
    }
    int n = to == CP_UTF8 || to == kGbk
                ? WideCharToMultiByte(to, 0, reinterpret_cast<const wchar_t*>(sliceWide.data()),
                                      ClampToInt(sliceWide.size()), converted.data(), ClampToInt(converted.size()),
                                      nullptr, nullptr)
                : 0;
    if (n == 0 && !sliceWide.empty()) {
      spare.clear();
      AppendFromWide(sliceWide, to, 0, spare);
      sink(std::string_view(spare));
    } else {
      sink(std::string_view(converted.data(), static_cast<std::size_t>(n)));
    }
    pos = end;
  }
  return true;
}

Text Transcode(const Text& text, UINT from, UINT to, Pacer* pacer) {
  // Up to the first NUL, as the terminated conversion does.
  const std::string_view bytes(text.c_str());
  Text out;
  out.reserve(bytes.size() + bytes.size() / 2 + 16);
  TranscodeSlices(bytes, from, to, pacer, [&out](std::string_view piece) { out.append(piece); });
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

// "%XX" or the byte itself, stored as 4 bytes so that every byte is one unconditional copy.
struct EncodeTable {
  std::array<std::uint32_t, 256> code{};
  std::array<std::uint8_t, 256> length{};
  explicit EncodeTable(bool keepSafe) {
    for (int c = 0; c < 256; ++c) {
      const bool keep = keepSafe && ((c >= 0x2C && c <= 0x39) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
      char bytes[4] = {static_cast<char>(c), 0, 0, 0};
      if (!keep) bytes[0] = '%', bytes[1] = kHexDigits[c >> 4], bytes[2] = kHexDigits[c & 15];
      std::memcpy(&code[c], bytes, 4);
      length[c] = keep ? 1 : 3;
    }
  }
  void Append(std::string_view bytes, Text& out) const {
    const std::size_t old = out.size();
    out.resize(old + bytes.size() * 3 + 1);  // + 1: the last copy writes 4 bytes
    char* o = out.data() + old;
    // Locals, so that stores through `o` cannot make the compiler reload the tables.
    const std::uint32_t* codes = code.data();
    const std::uint8_t* lengths = length.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = in + bytes.size();
    for (; in + 4 <= end; in += 4) {
      const unsigned a = in[0], b = in[1], c = in[2], d = in[3];
      std::memcpy(o, &codes[a], 4);
      o += lengths[a];
      std::memcpy(o, &codes[b], 4);
      o += lengths[b];
      std::memcpy(o, &codes[c], 4);
      o += lengths[c];
      std::memcpy(o, &codes[d], 4);
      o += lengths[d];
    }
    for (; in < end; ++in) {
      std::memcpy(o, &codes[*in], 4);
      o += lengths[*in];
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
  }
};

struct HexTable {
  std::array<signed char, 256> value{};
  HexTable() {
    value.fill(-1);
    for (int i = 0; i < 16; ++i) {
      value[static_cast<unsigned char>(kHexDigits[i])] = static_cast<signed char>(i);
      value[static_cast<unsigned char>(std::tolower(kHexDigits[i]))] = static_cast<signed char>(i);
    }
  }
};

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
  static const EncodeTable safeTable(true), allTable(false);
  const EncodeTable& table = keepSafe ? safeTable : allTable;
  Text out;
  if (utf8) {
    const std::string_view bytes(text.c_str());
    out.reserve(bytes.size() * 4 + 16);
    TranscodeSlices(bytes, kGbk, CP_UTF8, pacer, [&](std::string_view piece) { table.Append(piece, out); });
    return out;
  }
  out.reserve(text.size() * 3 + 16);
  for (std::size_t pos = 0; pos < text.size(); pos += kSlice) {
    if (pos && pacer && !pacer->Step()) break;
    table.Append(std::string_view(text).substr(pos, kSlice), out);
  }
  return out;
}

Text UrlDecode(const Text& text, bool utf8, Pacer* pacer) {
  static const HexTable hex;
  const char* s = text.data();
  const std::size_t n = text.size();
  Text out(n, '\0');
  char* o = out.data();
  std::size_t i = 0;
  for (std::size_t stop = std::min(n, kSlice);; stop = std::min(n, stop + kSlice)) {
    while (i < stop) {
      const char c = s[i];
      if (c == '%' && i + 2 < n) {
        const int hi = hex.value[static_cast<unsigned char>(s[i + 1])];
        const int lo = hex.value[static_cast<unsigned char>(s[i + 2])];
        if ((hi | lo) >= 0) {
          const int value = hi * 16 + lo;
          *o = static_cast<char>(value);
          o += value != 0;  // "%00" adds nothing
          i += 3;
          continue;
        }
      }
      *o++ = c;  // a "%" that starts no escape stays as it is
      ++i;
    }
    if (i >= n || (pacer && !pacer->Step())) break;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return utf8 ? Utf8ToGbk(out, pacer) : out;
}

ByteBuffer MultiByteToWide(const Text& text, UINT codePage) { return WideBytesWithTerminator(ToWide(text, codePage)); }

Text WideToMultiByte(const ByteBuffer& wide, UINT codePage) {
  std::u16string units = CopyUnits(wide);
  const std::size_t end = units.find(u'\0');
  if (end != std::u16string::npos) units.resize(end);
  return FromWide(units, codePage);
}

Text GbkToUtf8(const Text& text, Pacer* pacer) { return Transcode(text, kGbk, CP_UTF8, pacer); }

Text Utf8ToGbk(const Text& text, Pacer* pacer) { return Transcode(text, CP_UTF8, kGbk, pacer); }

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
