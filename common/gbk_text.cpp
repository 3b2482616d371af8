/*
 * Search, split, replace, trim and ASCII case mapping over GBK byte strings, where a lead byte
 * followed by a trail byte forms one two-byte unit. A Needle holds a pattern, its case mode and
 * whether it ends in a lone lead byte. FindIn walks the text one unit at a time and tries
 * MatchesAt only where the first byte fits, so a match never starts on the second half of a
 * character. Find, StartsWith, Equal, Split and Replace each build a Needle for their call. The
 * trims strip ASCII blanks and the byte pair 0xA1 0xA1 from either end.
 */
#include "common/gbk_text.h"

#include <cstring>

namespace qm {
namespace {

inline unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

inline unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Space and the control bytes tab through carriage return, which covers tab, line feed, vertical
// tab, form feed and return.
inline bool IsAsciiBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A needle compiled once for repeated matching.
class Needle {
 public:
  Needle(std::string_view needle, Case cs) : n_(needle), cs_(cs) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < n_.size(); i += UnitLength(n_, i)) last = i;
    // True when the needle's last unit is a single byte in the lead range, for example "ab"
    // followed by one lead byte with nothing after it.
    endsWithLoneLead_ = !n_.empty() && UnitLength(n_, last) == 1 && IsGbkLead(Byte(n_, last));
  }

  // `i` must be a unit start of `text` with i + size <= text.size().
  bool MatchesAt(std::string_view text, std::size_t i) const {
    const std::size_t n = n_.size();
    if (cs_ == Case::Sensitive) {
      if (std::memcmp(text.data() + i, n_.data(), n) != 0) return false;
    } else {
      // Equal bytes parse into equal units, so the needle's own units tell where the
      // double-byte characters are: those compare exactly, single bytes fold.
      for (std::size_t j = 0; j < n;) {
        std::size_t len = UnitLength(n_, j);
        if (len == 2) {
          if (text[i + j] != n_[j] || text[i + j + 1] != n_[j + 1]) return false;
        } else if (FoldAscii(Byte(text, i + j)) != FoldAscii(Byte(n_, j))) {
          return false;
        }
        j += len;
      }
    }
    // A needle ending in a lone lead byte must not take the first half of a character.
    if (endsWithLoneLead_ && i + n < text.size() && IsGbkTrail(Byte(text, i + n))) return false;
    return true;
  }

  std::size_t Size() const { return n_.size(); }

  std::size_t FindIn(std::string_view text, std::size_t from) const {
    // With an empty needle the result is the first unit start at or after `from`: in a 10-byte
    // text where byte 5 is a trail byte, from 5 gives 6.
    if (from > text.size()) return npos;
    std::size_t i = NextUnitStart(text, from);
    const std::size_t n = n_.size();
    if (n == 0) return i;
    if (n > text.size()) return npos;
    const std::size_t lastStart = text.size() - n;
    const unsigned char first = Byte(n_, 0);
    const unsigned char firstFolded = FoldAscii(first);
    // Folding is tried only when the needle starts with an ASCII byte; a lead byte must match
    // exactly.
    const bool fold = cs_ == Case::Ignore && first < 0x80;
    while (i <= lastStart) {
      unsigned char c = Byte(text, i);
      if ((c == first || (fold && FoldAscii(c) == firstFolded)) && MatchesAt(text, i)) return i;
      // A step of two only over a lead byte and a valid trail byte, so i stays on unit starts
      // without IsUnitStart being called again for each byte.
      i += (IsGbkLead(c) && i + 1 < text.size() && IsGbkTrail(Byte(text, i + 1))) ? 2 : 1;
    }
    return npos;
  }

 private:
  std::string_view n_;
  Case cs_;
  bool endsWithLoneLead_ = false;
};

}  // namespace

bool IsUnitStart(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return true;
  // The last byte before pos outside the lead range ends a unit; from there on every lead
  // byte pairs with the next one (which is a valid trail), so parity decides.
  std::size_t run = 0;
  // Counts the unbroken lead-range bytes just before pos. For lead, lead, X the run at X is 2,
  // which is even, so X starts a unit; for lead, trail-valued byte with a run of 1, the odd run
  // makes pos a second half.
  for (std::size_t q = pos; q > 0 && IsGbkLead(Byte(text, q - 1)); --q) ++run;
  return run % 2 == 0 || !IsGbkTrail(Byte(text, pos));
}

std::size_t NextUnitStart(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return pos;
  // A position inside a two-byte character moves to the byte right after it.
  return IsUnitStart(text, pos) ? pos : pos + 1;
}

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from, Case cs) {
  return Needle(needle, cs).FindIn(text, from);
}

bool StartsWith(std::string_view text, std::string_view prefix, Case cs) {
  if (prefix.size() > text.size()) return false;
  return Needle(prefix, cs).MatchesAt(text, 0);
}

bool Equal(std::string_view a, std::string_view b, Case cs) {
  // Same size plus a prefix match under the case mode means the whole strings are equal.
  return a.size() == b.size() && StartsWith(a, b, cs);
}

std::vector<Text> Split(std::string_view text, std::string_view separator, Case cs) {
  std::vector<Text> parts;
  // Empty text gives no parts; an empty separator gives the whole text as one part.
  if (text.empty()) return parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  Needle sep(separator, cs);
  std::size_t start = 0;
  for (;;) {
    std::size_t at = sep.FindIn(text, start);
    if (at == npos) break;
    parts.emplace_back(text.substr(start, at - start));
    start = at + sep.Size();
  }
  // A separator at the very end adds no empty last part, so "a,b," gives two parts, while ",a"
  // gives an empty first part and "a".
  if (start < text.size()) parts.emplace_back(text.substr(start));
  return parts;
}

Text Replace(std::string_view text, std::string_view what, std::string_view with, Case cs, std::size_t from,
             std::size_t count) {
  // An empty `what` or a `from` past the end returns an unchanged copy.
  if (what.empty() || from > text.size()) return Text(text);
  Needle needle(what, cs);
  Text out;
  out.reserve(text.size());
  std::size_t copied = 0, pos = from;
  // At most `count` replacements. Text before `from` is copied unchanged because `copied` starts
  // at 0.
  for (std::size_t done = 0; done < count; ++done) {
    std::size_t at = needle.FindIn(text, pos);
    if (at == npos) break;
    out.append(text.substr(copied, at - copied));
    out.append(with);
    // The search resumes after the replaced text, so matches never overlap and the inserted `with`
    // is never searched.
    copied = pos = at + what.size();
  }
  out.append(text.substr(copied));
  return out;
}

Text TrimLeft(std::string_view text) {
  std::size_t i = 0;
  for (;;) {
    if (i < text.size() && IsAsciiBlank(Byte(text, i))) {
      ++i;
    } else if (i + 1 < text.size() && Byte(text, i) == 0xA1 && Byte(text, i + 1) == 0xA1) {
      i += 2;
    } else {
      break;
    }
  }
  return Text(text.substr(i));
}

Text TrimRight(std::string_view text) {
  std::size_t end = text.size();
  for (;;) {
    if (end > 0 && IsAsciiBlank(Byte(text, end - 1))) {
      --end;  // never a trail byte
    } else if (end >= 2 && Byte(text, end - 1) == 0xA1 && Byte(text, end - 2) == 0xA1 &&
               IsUnitStart(text.substr(0, end), end - 2)) {
      end -= 2;
    } else {
      break;
    }
  }
  return Text(text.substr(0, end));
}

Text Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

namespace {

Text MapAsciiLetters(std::string_view text, char from, char to, int delta) {
  Text out(text);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t len = UnitLength(out, i);
    // Only single-byte units change; a second byte in the letter range inside a two-byte character
    // keeps its case.
    if (len == 1 && out[i] >= from && out[i] <= to) out[i] = static_cast<char>(out[i] + delta);
    i += len;
  }
  return out;
}

}  // namespace

Text ToUpper(std::string_view text) { return MapAsciiLetters(text, 'a', 'z', 'A' - 'a'); }
Text ToLower(std::string_view text) { return MapAsciiLetters(text, 'A', 'Z', 'a' - 'A'); }

}  // namespace qm
