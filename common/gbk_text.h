#pragma once
// GBK-aware text helpers. Positions and lengths count bytes (0-based, npos = none), but a
// double-byte character is one unit: nothing here matches, cuts or folds inside one.
//
// A unit is either a lead byte 0x81..0xFE followed by a trail byte 0x40..0xFE (not 0x7F),
// or a single byte. A lead byte without a valid trail after it stands alone, so a stray
// lead byte never swallows the line break or quote that follows it.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace qm {

inline constexpr std::size_t npos = std::string_view::npos;

enum class Case { Sensitive, Ignore };  // Ignore folds ASCII letters only

inline bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Bytes of the unit at `pos` (1 or 2; 0 at or past the end).
inline std::size_t UnitLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (IsGbkLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
      IsGbkTrail(static_cast<unsigned char>(text[pos + 1])))
    return 2;
  return 1;
}

// True when a unit starts at `pos` (the end of the text counts as a boundary).
bool IsUnitStart(std::string_view text, std::size_t pos);
// `pos` when it is a boundary, else the start of the next unit.
std::size_t NextUnitStart(std::string_view text, std::size_t pos);

// First occurrence of `needle` starting at a unit boundary at or after `from`; an empty
// needle is found at `from` (moved to a boundary). npos when absent.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from = 0, Case cs = Case::Sensitive);
inline std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
  return Find(text, needle, from, Case::Ignore);
}
inline bool Contains(std::string_view text, std::string_view needle, Case cs = Case::Sensitive) {
  return Find(text, needle, 0, cs) != npos;
}
bool StartsWith(std::string_view text, std::string_view prefix, Case cs = Case::Sensitive);
bool Equal(std::string_view a, std::string_view b, Case cs = Case::Sensitive);

// Every separator ends a part; adjacent separators give an empty part; the rest after the
// last separator is a part only when it is not empty; an empty text has no parts. An empty
// separator gives the whole (non-empty) text as its one part.
std::vector<Text> Split(std::string_view text, std::string_view separator, Case cs = Case::Sensitive);

// Replaces every non-overlapping occurrence, left to right, from `from` on; at most `count`
// replacements (npos: all). An empty `what` changes nothing.
Text Replace(std::string_view text, std::string_view what, std::string_view with, Case cs = Case::Sensitive,
             std::size_t from = 0, std::size_t count = npos);

// Blanks: ASCII space, tab, CR, LF, VT, FF and the full-width space (A1 A1).
Text TrimLeft(std::string_view text);
Text TrimRight(std::string_view text);
Text Trim(std::string_view text);

// ASCII letters only; the bytes of double-byte characters are left as they are.
Text ToUpper(std::string_view text);
Text ToLower(std::string_view text);

}  // namespace qm
