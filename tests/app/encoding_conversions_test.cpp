// The encoding page's conversions, through the real kernel32 code-page functions.
#include "app/encoding/conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::ByteBuffer;
using app::Text;

// Each int is truncated to its low byte by the cast.
ByteBuffer Bytes(std::initializer_list<int> values) {
  ByteBuffer b;
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}
ByteBuffer Bytes(const Text& text) { return qm::BytesFromText(text); }

// Mixed GBK text: ASCII, GB2312 characters, a GBK-only character (丂, 81 40), the
// full-width space and punctuation.
const Text kMixed = "Quillmar 编码转换：中文 a+b=c &x=1\xA1\xA1丂_~*/,.-9 \r\n末";

// As these cases show, with the second flag false every byte is escaped ("a" becomes "%61"), while
// with it true letters, digits and ",-./" stay. The third flag switches the escaped bytes from GBK
// to UTF-8, and "_~*+" is escaped in every mode.
TEST(UrlEncode, KeepsOnlySafeBytes) {
  EXPECT_EQ(app::UrlEncode("a b/中", true, false), "a%20b/%D6%D0");
  EXPECT_EQ(app::UrlEncode("a b/中", true, true), "a%20b/%E4%B8%AD");
  EXPECT_EQ(app::UrlEncode("_~*+", true, false), "%5F%7E%2A%2B");
  EXPECT_EQ(app::UrlEncode(",-./09AZaz", true, false), ",-./09AZaz");
  EXPECT_EQ(app::UrlEncode("a\x01", false, false), "%61%01");
  EXPECT_EQ(app::UrlEncode("", true, true), "");
}

// `what` is streamed after a failed check to name the case.
struct DecodeCase {
  const char* what;
  Text input;
  Text expected;
};

// Malformed escapes are copied literally: "%%41" keeps the first percent and decodes the rest.
// "%00" is dropped rather than producing a zero byte, and "+" is not turned into a space.
TEST(UrlDecode, GbkMode) {
  const DecodeCase cases[] = {
      {"escapes in either case", "%41%4a%d6%D0", "AJ中"},
      {"a broken escape stays", "%41%4a%zz", "AJ%zz"},
      {"trailing percent", "ab%", "ab%"},
      {"trailing percent and one digit", "ab%4", "ab%4"},
      {"one good digit, one bad", "%4g%41", "%4gA"},
      {"percent before an escape", "%%41", "%A"},
      {"zero adds nothing", "a%00b", "ab"},
      {"plus stays a plus", "a+b", "a+b"},
      {"plain GBK passes", "中文%20", "中文 "},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(app::UrlDecode(c.input, false), c.expected) << c.what;
}

// Escapes are joined as UTF-8 and the result is converted to GBK; a malformed escape is still kept
// literally.
TEST(UrlDecode, Utf8ModeConvertsToGbk) {
  EXPECT_EQ(app::UrlDecode("%E4%B8%AD%E6%96%87+x", true), "中文+x");
  EXPECT_EQ(app::UrlDecode("%E4%B8%AD%zz", true), "中%zz");
}

TEST(CodePages, RoundTripsOfGbkText) {
  EXPECT_EQ(app::Utf8ToGbk(app::GbkToUtf8(kMixed)), kMixed);
  EXPECT_EQ(app::UrlDecode(app::UrlEncode(kMixed, true, false), false), kMixed);
  EXPECT_EQ(app::UrlDecode(app::UrlEncode(kMixed, true, true), true), kMixed);
  EXPECT_EQ(app::UrlDecode(app::UrlEncode(kMixed, false, true), true), kMixed);
  // AnsiToUnicode appends a zero unit, which converts back to a trailing '\0', so the round trip
  // is one byte longer.
  EXPECT_EQ(app::UnicodeToAnsi(app::AnsiToUnicode(kMixed)), kMixed + '\0');  // the zero unit comes along
  EXPECT_EQ(qm::TextFromBytes(app::Base64Decode(app::Base64Encode(Bytes(kMixed)))), kMixed);
  EXPECT_EQ(app::WideToMultiByte(app::MultiByteToWide(kMixed, 936), 936), kMixed);
  EXPECT_EQ(app::WideToMultiByte(app::MultiByteToWide(kMixed, 936), 0), kMixed);  // ACP is 936 here
}

TEST(CodePages, KnownBytes) {
  EXPECT_EQ(app::GbkToUtf8("中"), "\xE4\xB8\xAD");
  EXPECT_EQ(app::Utf8ToGbk("\xE4\xB8\xAD\xE6\x96\x87"), "中文");
  EXPECT_EQ(app::MultiByteToWide("\xE4\xB8\xAD"), Bytes({0x2D, 0x4E, 0, 0}));
  // MultiByteToWide always appends a zero unit, even for empty input, while AnsiToUnicode("")
  // gives no bytes at all but adds the unit for "abc".
  EXPECT_EQ(app::MultiByteToWide(""), Bytes({0, 0}));
  EXPECT_EQ(app::AnsiToUnicode(""), ByteBuffer());
  EXPECT_EQ(app::AnsiToUnicode("abc"), Bytes({'a', 0, 'b', 0, 'c', 0, 0, 0}));
  // TextFromBytes stops at the first zero byte, which for "a\0b\0…" leaves only "a".
  EXPECT_EQ(qm::TextFromBytes(app::AnsiToUnicode("abc")), "a");  // what the page shows
  EXPECT_EQ(qm::TextFromBytes(app::AnsiToUnicode("中")), "\x2D\x4E");
  EXPECT_EQ(app::UnicodeToAnsi(Bytes({0x2D, 0x4E})), "中");
  EXPECT_EQ(app::UnicodeToAnsi(Bytes({0x2D, 0x4E, 0x41})), "中");  // odd last byte ignored
  EXPECT_EQ(app::UnicodeToAnsi(ByteBuffer()), "");
  EXPECT_EQ(app::WideToMultiByte(Bytes({'a', 0, 0, 0, 'b', 0}), 936), "a");  // up to the zero unit
  EXPECT_EQ(app::WideToMultiByte(Bytes({0x2D, 0x4E, 0, 0}), CP_UTF8), "\xE4\xB8\xAD");
}

// Texts whose converted form outgrows a measure taken in code page 0: the old sizing
// (ANSI measure, doubled) had too little room and returned nothing.
TEST(CodePages, LongTextsGetTheRoomOfTheirTargetCodePage) {
  std::u16string wide;
  // Each repetition is four UTF-16 units (two BMP units plus a surrogate pair) and 3 + 3 + 4 UTF-8
  // bytes. The buffer below also takes the terminating zero unit, which the round trip keeps.
  for (int i = 0; i < 5000; ++i) wide += u"\u0E01\u0E01\U0001F600";  // not in GBK: "?" each
  ByteBuffer buffer(reinterpret_cast<const std::uint8_t*>(wide.c_str()),
                    reinterpret_cast<const std::uint8_t*>(wide.c_str() + wide.size() + 1));
  const Text utf8 = app::WideToMultiByte(buffer, CP_UTF8);
  EXPECT_EQ(utf8.size(), 5000u * (3 + 3 + 4));
  EXPECT_EQ(app::MultiByteToWide(utf8, CP_UTF8), buffer);

  // Broken UTF-8 pairs up as GBK but gives a replacement unit for every byte.
  Text broken;
  for (int i = 0; i < 1000; ++i) broken += "\xC0\x80";
  // Each of the 2000 bytes becomes one replacement unit, plus the terminator: 2001 units of two
  // bytes, 4002 bytes.
  EXPECT_EQ(app::MultiByteToWide(broken, CP_UTF8).size(), (2000u + 1) * 2);

  Text gbk;
  // 20000 copies of a 5-byte GBK group make 100000 bytes, which grow to 140000 in UTF-8 and must
  // fit on the way out and back.
  for (int i = 0; i < 20000; ++i) gbk += "中文a";
  EXPECT_EQ(app::Utf8ToGbk(app::GbkToUtf8(gbk)), gbk);
}

TEST(CodePages, StopAtTheFirstNul) {
  // The length-3 constructor keeps the embedded zero, which ends both conversions.
  EXPECT_EQ(app::GbkToUtf8(Text("a\0b", 3)), "a");
  EXPECT_EQ(app::Utf8ToGbk(Text("a\0b", 3)), "a");
}

TEST(CodePages, UnmappableCharactersBecomeTheDefault) {
  // U+0E01 (Thai) is not in GBK: the default character, not a lost or cut text.
  EXPECT_EQ(app::UnicodeToAnsi(Bytes({0x01, 0x0E, 'x', 0})), "?x");
  EXPECT_EQ(app::Utf8ToGbk("\xE0\xB8\x81x"), "?x");
}

TEST(Base64Encode, Padding) {
  // Three bytes fill four characters; two and one leave one and two "=" signs.
  EXPECT_EQ(app::Base64Encode(Bytes("abc")), "YWJj");
  EXPECT_EQ(app::Base64Encode(Bytes("ab")), "YWI=");
  EXPECT_EQ(app::Base64Encode(Bytes("a")), "YQ==");
  EXPECT_EQ(app::Base64Encode(ByteBuffer()), "");
  EXPECT_EQ(app::Base64Encode(Bytes({0xFB, 0xFF, 0xBF})), "+/+/");
  EXPECT_EQ(app::Base64Encode(Bytes("中文")), "1tDOxA==");
}

struct Base64Case {
  const char* what;
  Text input;
  ByteBuffer expected;
};

TEST(Base64Decode, Cases) {
  // The decoder skips blanks, line breaks, the full-width blank and any non-alphabet byte. It
  // stops at the first "=", decodes unpadded trailing groups, and drops a final lone character
  // because six bits make no byte.
  const Base64Case cases[] = {
      {"plain", "YWJj", Bytes("abc")},
      {"blank and line break", "YW Jj\r\n", Bytes("abc")},
      {"lone CR and LF ignored", "Y\rW\nJj", Bytes("abc")},
      {"full-width blank and tab", "YW\xA1\xA1J\tj", Bytes("abc")},
      {"two letters and padding", "YQ==", Bytes("a")},
      {"three letters and padding", "YWI=", Bytes("ab")},
      {"unpadded two letters", "YQ", Bytes("a")},
      {"unpadded three letters", "YWI", Bytes("ab")},
      {"a single letter holds no byte", "YWJjY", Bytes("abc")},
      {"padding ends the data", "YQ==YWJj", Bytes("a")},
      {"other bytes skipped", "Y!W@J#j", Bytes("abc")},
      {"a character whose trail is a letter", "YW\x81" "AJj", Bytes("abc")},
      {"short second group", "YWJjZg", Bytes("abcf")},
      {"bytes with zeros", "AGEA", Bytes({0, 0x61, 0})},
      {"empty", "", ByteBuffer()},
      {"only blanks", " \r\n ", ByteBuffer()},
      {"the whole alphabet", "+/+/", Bytes({0xFB, 0xFF, 0xBF})},
  };
  for (const auto& c : cases) EXPECT_EQ(app::Base64Decode(c.input), c.expected) << c.what;
}

TEST(Base64, LongRoundTripOfEveryByte) {
  ByteBuffer all;
  for (int i = 0; i < 300000; ++i) all.push_back(static_cast<std::uint8_t>(i * 7 + i / 256));
  // 300000, 299999 and 299998 leave remainders 0, 2 and 1 when divided by 3, so every padding
  // length is encoded and decoded.
  for (std::size_t cut : {all.size(), all.size() - 1, all.size() - 2}) {
    ByteBuffer part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(app::Base64Decode(app::Base64Encode(part)), part) << cut;
  }
}

// A pacer that refuses after its first step stops long work early.
class StopAtOnce : public app::Pacer {
 public:
  // Returning false asks the work to stop; `steps` records how often the work asked.
  bool Step() override {
    ++steps;
    return false;
  }
  int steps = 0;
};

// A 2 MiB input is long enough to step; each conversion stops after its first step, so its output
// stays below the size of a complete conversion, and each pacer is asked exactly once.
TEST(Pacing, LongWorkStepsAndStops) {
  const Text big(2 * 1024 * 1024, 'x');
  StopAtOnce p1, p2, p3, p4;
  EXPECT_LT(app::UrlEncode(big, false, false, &p1).size(), big.size() * 3);
  EXPECT_LT(app::UrlDecode(big, false, &p2).size(), big.size());
  EXPECT_LT(app::Base64Encode(Bytes(big), &p3).size(), big.size() * 4 / 3);
  EXPECT_LT(app::Base64Decode(big, &p4).size(), big.size() * 3 / 4);
  for (auto* p : {&p1, &p2, &p3, &p4}) EXPECT_EQ(p->steps, 1);
  StopAtOnce small;
  EXPECT_EQ(app::UrlEncode("a b", true, false, &small), "a%20b");
  EXPECT_EQ(small.steps, 0);  // short work never stops to dispatch
}

}  // namespace
