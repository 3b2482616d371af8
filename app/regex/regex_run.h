#pragma once
// One run of a regular expression over a text with the system's "VBScript.RegExp" object.
#include <string>
#include <vector>

#include "common/text.h"

namespace app::RegexTester {

using qm::Text;

struct RegexMatch {
  Text value;
  std::vector<Text> subMatches;  // every group, unmatched ones empty
};

struct RegexOutcome {
  enum class State { Done, NoObject, BadPattern };
  State state = State::Done;
  Text error;  // BadPattern: what the object said (or the system's text of its error code)
  std::vector<RegexMatch> matches;
};

// Global: every match, left to right, as the object's global mode lists them; otherwise the
// first one only.
RegexOutcome RunRegex(const Text& pattern, const Text& text, bool global, bool ignoreCase);

// Whether the pattern could match an empty text somewhere (assertions and back-references
// count as empty; anything it cannot read counts as "could").
bool CanMatchEmpty(const std::wstring& pattern);

// The pattern with every back-reference \n raised to \n+1, for use behind one extra group.
std::wstring ShiftBackReferences(const std::wstring& pattern);

}  // namespace app::RegexTester
