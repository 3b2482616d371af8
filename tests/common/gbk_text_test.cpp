// GBK text helpers: byte positions, but never a match, cut or fold inside a character.
// "\x81\x41" is one character whose trail byte is the letter A; "中" is D6 D0.
#include "common/gbk_text.h"

#include <gtest/gtest.h>

namespace {

using qm::Case;
using qm::npos;
using qm::Text;

// One search row: needle is looked for in text from byte offset from, with the expected byte
// position of the hit, or npos for none. what names the row in failure output.
struct FindCase {
  const char* what;
  Text text;
  Text needle;
  std::size_t from;
  Case cs;
  std::size_t expected;
};

// Each row checks that a hit has to start and end on character boundaries. For example, in
// "x\x81\x41" "A" the A at byte 2 is the trail of the character at byte 1, so the first hit is the
// A at byte 3.
TEST(GbkText, Find) {
  const FindCase cases[] = {
      {"double-byte needle", "abc中def", "中", 0, Case::Sensitive, 3},
      {"trail byte is no letter", "\x81\x41", "A", 0, Case::Sensitive, npos},
      {"letter after a character", "x\x81\x41" "A", "A", 0, Case::Sensitive, 3},
      {"needle straddling two characters", "中文", "\xD0\xCE", 0, Case::Sensitive, npos},
      {"needle ending in half a character", "中", "\xD6", 0, Case::Sensitive, npos},
      {"lone lead byte at the end", "a\xD6", "\xD6", 0, Case::Sensitive, 1},
      {"lone lead keeps the line break", "\xD6\nX", "\n", 0, Case::Sensitive, 1},
      {"from inside a character moves on", "中中中A", "A", 3, Case::Sensitive, 6},
      {"from inside a character skips it", "中A", "\xD0" "A", 1, Case::Sensitive, npos},
      {"from a boundary", "abab", "ab", 1, Case::Sensitive, 2},
      {"empty needle", "abc", "", 2, Case::Sensitive, 2},
      {"from past the end", "abc", "a", 4, Case::Sensitive, npos},
      {"needle longer than text", "ab", "abc", 0, Case::Sensitive, npos},
      {"case differs", "Hello World", "WORLD", 0, Case::Sensitive, npos},
      {"any case", "Hello World", "WORLD", 0, Case::Ignore, 6},
      {"any case, first letter folded", "user-agent: x", "User-Agent:", 0, Case::Ignore, 0},
      {"any case never folds trail bytes", "\x81\x61", "\x81\x41", 0, Case::Ignore, npos},
      {"any case with characters", "前URL中", "url中", 0, Case::Ignore, 2},
  };
  // Every row runs even after a failure, and its what string is printed with the mismatch.
  for (const auto& c : cases) EXPECT_EQ(qm::Find(c.text, c.needle, c.from, c.cs), c.expected) << c.what;
}

TEST(GbkText, UnitBoundaries) {
  // Byte layout: 0 is a, 1 to 2 is 中, 3 to 4 is 啊, 5 is the lone A1 and 6 is the digit. The text
  // is 7 bytes long, so position 7 is the end.
  const Text text = "a中\xB0\xA1\xA1" "0";  // a, 中, 啊, lone A1, 0
  // Only the two trail bytes, at 2 and 4, are not starts. The eighth entry shows that the end
  // position counts as a start.
  const bool starts[] = {true, true, false, true, false, true, true, true};
  for (std::size_t pos = 0; pos < sizeof starts; ++pos)
    EXPECT_EQ(qm::IsUnitStart(text, pos), starts[pos]) << "position " << pos;
  // From position 2, the trail of 中, the next start is 3. Position 3 is already a start, so it
  // comes back unchanged.
  EXPECT_EQ(qm::NextUnitStart(text, 2), 3u);
  EXPECT_EQ(qm::NextUnitStart(text, 3), 3u);
}

TEST(GbkText, StartsWithAndEqual) {
  EXPECT_TRUE(qm::StartsWith("HTTP://x", "http://", Case::Ignore));
  EXPECT_FALSE(qm::StartsWith("HTTP://x", "http://"));
  // A prefix that would end halfway through a character does not count, just as in Find.
  EXPECT_FALSE(qm::StartsWith("中", "\xD6"));
  EXPECT_TRUE(qm::Equal("Abc中", "aBC中", Case::Ignore));
  EXPECT_FALSE(qm::Equal("abc", "abcd", Case::Ignore));
}

struct SplitCase {
  const char* what;
  Text text;
  Text separator;
  Case cs;
  std::vector<Text> parts;
};

// Empty text gives no parts. Only an empty part after the last separator is dropped, so ",", which
// is one separator, still gives one empty part. A separator byte that is a trail byte splits
// nothing, and an empty separator returns the whole text as one part.
TEST(GbkText, Split) {
  const SplitCase cases[] = {
      {"empty text has no parts", "", ",", Case::Sensitive, {}},
      {"adjacent separators, empty rest dropped", "a,b,,c,", ",", Case::Sensitive, {"a", "b", "", "c"}},
      {"leading separator", ",a", ",", Case::Sensitive, {"", "a"}},
      {"only a separator", ",", ",", Case::Sensitive, {""}},
      {"lines", "x\r\ny\r\n", "\r\n", Case::Sensitive, {"x", "y"}},
      {"separator as a trail byte", "\x81|\x81|b", "|", Case::Sensitive, {"\x81|\x81|b"}},
      {"separator after a character", "中|文|", "|", Case::Sensitive, {"中", "文"}},
      {"any case", "aXbxc", "x", Case::Ignore, {"a", "b", "c"}},
      {"empty separator", "abc", "", Case::Sensitive, {"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(qm::Split(c.text, c.separator, c.cs), c.parts) << c.what;
}

TEST(GbkText, Replace) {
  // Matches do not overlap. The hit at 0 uses bytes 0 to 1, and the single "a" left over is kept.
  EXPECT_EQ(qm::Replace("aaa", "aa", "b"), "ba");
  // Five spaces: the first three become two, and the remaining two are too short for another
  // match, so 2 + 2 = 4 spaces are left.
  EXPECT_EQ(qm::Replace("a     b", "   ", "  "), "a    b");  // runs taken left to right
  EXPECT_EQ(qm::Replace("\x81\x41" "A", "A", "B"), "\x81\x41" "B");
  EXPECT_EQ(qm::Replace("中文", "\xD0\xCE", "x"), "中文");
  EXPECT_EQ(qm::Replace("aBc ABC abc", "abc", "中", Case::Ignore), "中 中 中");
  // The fifth argument is the byte offset to start from, so the "a" at 0 is left alone.
  EXPECT_EQ(qm::Replace("a,a,a", "a", "b", Case::Sensitive, 1), "a,b,b");
  // The sixth argument caps the count: only the first two hits are replaced.
  EXPECT_EQ(qm::Replace("a,a,a", "a", "b", Case::Sensitive, 0, 2), "b,b,a");
  // An empty needle replaces nothing. An empty replacement deletes each hit.
  EXPECT_EQ(qm::Replace("abc", "", "x"), "abc");
  EXPECT_EQ(qm::Replace("abc", "b", ""), "ac");
}

TEST(GbkText, Trim) {
  EXPECT_EQ(qm::Trim("  \t a b \r\n"), "a b");
  // The full-width space A1 A1 is trimmed from both ends along with ASCII whitespace.
  EXPECT_EQ(qm::Trim("\xA1\xA1 x\xA1\xA1"), "x");
  EXPECT_EQ(qm::Trim("\xA1\xA1\xA1\xA1"), "");
  EXPECT_EQ(qm::Trim(""), "");
  // 啊 (B0 A1) followed by a lone A1: the last two bytes are no full-width space.
  EXPECT_EQ(qm::TrimRight("\xB0\xA1\xA1"), "\xB0\xA1\xA1");
  // Boundaries fall at 0, 2 and 3, so bytes 2 to 3 are a whole A1 A1 character and are trimmed.
  EXPECT_EQ(qm::TrimRight("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
  EXPECT_EQ(qm::TrimLeft("  x  "), "x  ");
  EXPECT_EQ(qm::TrimRight("  x  "), "  x");
}

TEST(GbkText, CaseConversion) {
  // Only ASCII letters that begin a unit change. The bytes of 中 and 主机 pass through as they are.
  EXPECT_EQ(qm::ToUpper("get中xyz"), "GET中XYZ");
  EXPECT_EQ(qm::ToLower("HTTPS://主机.COM"), "https://主机.com");
  EXPECT_EQ(qm::ToUpper("\x81\x61"), "\x81\x61");
  EXPECT_EQ(qm::ToLower("\x81\x41"), "\x81\x41");
  // D6 followed by a space stands alone, so the a two bytes later still begins a unit and is
  // upper-cased.
  EXPECT_EQ(qm::ToUpper("\xD6 a"), "\xD6 A");  // a lone lead byte does not hide the letter
}

}  // namespace
