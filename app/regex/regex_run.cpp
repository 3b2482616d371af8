#include "app/regex/regex_run.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "app/script/dispatch.h"

namespace app::RegexTester {
namespace {

using com::Dispatch;
using com::Variant;

struct Found {
  HRESULT hr = S_OK;
  Text error;
  bool found = false;
  long firstIndex = 0;
  std::wstring value;
  std::vector<std::wstring> subs;
};

// The texts of a match's groups, in order.
std::vector<std::wstring> SubMatchesOf(const Dispatch& match) {
  std::vector<std::wstring> subs;
  Dispatch subMatches = match.Object(L"SubMatches");
  Variant count;
  if (subMatches && SUCCEEDED(subMatches.GetProperty(L"Count", count))) {
    for (long i = 0; i < count.AsInt(); ++i) {
      Variant at = Variant::FromInt(i), sub;
      subMatches.GetProperty(L"Item", sub, {&at});
      subs.push_back(sub.AsWide());
    }
  }
  return subs;
}

// The first match of the object's pattern in the text `argument` holds (the object is in
// non-global mode).
Found FirstMatch(const Dispatch& regex, const Variant& argument) {
  Found out;
  Variant result;
  out.hr = regex.Call(L"Execute", {&argument}, &result, &out.error);
  if (FAILED(out.hr)) return out;
  Dispatch matches(result.TakeDispatch());
  Variant count;
  if (!matches || FAILED(matches.GetProperty(L"Count", count)) || count.AsInt() < 1) return out;
  Variant first = Variant::FromInt(0);
  Dispatch match = matches.Object(L"Item", {&first});
  if (!match) return out;
  out.found = true;
  Variant value, index;
  match.GetProperty(L"Value", value);
  match.GetProperty(L"FirstIndex", index);
  out.value = value.AsWide();
  out.firstIndex = index.AsInt();
  out.subs = SubMatchesOf(match);
  return out;
}

// The text from any start onwards as a string the object takes, without a copy of it for
// every start: one buffer laid out as a BSTR, whose length word is written, for each start,
// into the four bytes just before that start. Starts only move forward and nothing reads
// the text before a start, so the characters this overwrites are never needed again.
class TextTails {
 public:
  explicit TextTails(const std::wstring& text) : size_(text.size()), buffer_(text.size() + 3, L'\0') {
    std::copy(text.begin(), text.end(), buffer_.begin() + 2);
  }
  TextTails(const TextTails&) = delete;
  TextTails& operator=(const TextTails&) = delete;

  // A variant lending the text from `start` on; it must not outlive the buffer.
  class Tail {
   public:
    Tail(TextTails& tails, size_t start) {
      auto bytes = static_cast<UINT>((tails.size_ - start) * sizeof(wchar_t));
      std::memcpy(&tails.buffer_[start], &bytes, sizeof bytes);
      v_.Get()->vt = VT_BSTR;
      v_.Get()->bstrVal = &tails.buffer_[start + 2];
    }
    ~Tail() { v_.Get()->vt = VT_EMPTY; }  // lent, not owned: never freed
    Tail(const Tail&) = delete;
    Tail& operator=(const Tail&) = delete;
    const Variant& Get() const { return v_; }

   private:
    Variant v_;
  };

 private:
  size_t size_;
  std::vector<wchar_t> buffer_;  // two characters of room for the first length word
};

Text DescribeFailure(const Found& failed) {
  if (!failed.error.empty()) return failed.error;
  // The object raised no description (Wine): say what the error code means.
  char* message = nullptr;
  Text text;
  if (FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(failed.hr), 0, reinterpret_cast<char*>(&message), 0, nullptr) &&
      message) {
    text = message;
    LocalFree(message);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  }
  char code[16];
  wsprintfA(code, "0x%08lX", static_cast<unsigned long>(failed.hr));
  return text.empty() ? Text(code) : text + " (" + code + ")";
}

Text Gbk(const std::wstring& wide) { return com::GbkFromWide(wide.c_str(), static_cast<int>(wide.size())); }

RegexMatch ToMatch(const std::wstring& value, const std::vector<std::wstring>& subs, size_t firstSub) {
  RegexMatch match;
  match.value = Gbk(value);
  for (size_t i = firstSub; i < subs.size(); ++i) match.subMatches.push_back(Gbk(subs[i]));
  return match;
}

// Every match of the object's pattern in its own global mode.
HRESULT AllMatches(const Dispatch& regex, const std::wstring& text, std::vector<RegexMatch>& out, Text& error) {
  Variant argument = Variant::FromWide(text);
  Variant result;
  HRESULT hr = regex.Call(L"Execute", {&argument}, &result, &error);
  if (FAILED(hr)) return hr;
  Dispatch matches(result.TakeDispatch());
  Variant count;
  if (!matches || FAILED(matches.GetProperty(L"Count", count))) return S_OK;
  for (long i = 0; i < count.AsInt(); ++i) {
    Variant at = Variant::FromInt(i);
    Dispatch match = matches.Object(L"Item", {&at});
    Variant value;
    match.GetProperty(L"Value", value);
    out.push_back(ToMatch(value.AsWide(), SubMatchesOf(match), 0));
  }
  return S_OK;
}

// Reads a pattern far enough to tell whether it can match nothing.
class EmptyMatchReader {
 public:
  explicit EmptyMatchReader(const std::wstring& pattern) : p_(pattern) {}
  bool CanMatchEmpty() {
    bool empty = Alternatives();
    return empty || pos_ != p_.size() || broken_;
  }

 private:
  bool More() const { return pos_ < p_.size(); }
  wchar_t Peek() const { return More() ? p_[pos_] : L'\0'; }

  bool Alternatives() {
    bool empty = Sequence();
    while (More() && Peek() == L'|') {
      ++pos_;
      empty = Sequence() || empty;
    }
    return empty;
  }

  bool Sequence() {
    bool empty = true;
    while (More() && Peek() != L'|' && Peek() != L')') empty = Term() && empty;
    return empty;
  }

  bool Term() {
    bool empty = Atom();
    // Quantifiers: * ? and {0...} allow nothing; + and {n...} keep the atom's answer.
    if (More() && (Peek() == L'*' || Peek() == L'?')) {
      ++pos_;
      empty = true;
    } else if (More() && Peek() == L'+') {
      ++pos_;
    } else if (More() && Peek() == L'{') {
      size_t at = pos_ + 1, digits = at;
      while (digits < p_.size() && std::iswdigit(p_[digits])) ++digits;
      size_t end = digits;
      if (end < p_.size() && p_[end] == L',')
        for (++end; end < p_.size() && std::iswdigit(p_[end]);) ++end;
      if (digits > at && end < p_.size() && p_[end] == L'}') {  // a real {n}, {n,}, {n,m}
        if (std::wcstol(p_.substr(at, digits - at).c_str(), nullptr, 10) == 0) empty = true;
        pos_ = end + 1;
      }
    } else {
      return empty;
    }
    if (More() && Peek() == L'?') ++pos_;  // lazy
    return empty;
  }

  bool Atom() {
    wchar_t c = p_[pos_++];
    switch (c) {
      case L'^':
      case L'$':
        return true;
      case L'\\': {
        if (!More()) {
          broken_ = true;
          return true;
        }
        wchar_t e = p_[pos_++];
        if (e == L'b' || e == L'B') return true;
        if (e >= L'1' && e <= L'9') return true;  // a back-reference may repeat an empty group
        return false;
      }
      case L'[':
        if (More() && Peek() == L'^') ++pos_;
        while (More() && Peek() != L']') pos_ += Peek() == L'\\' ? 2 : 1;
        if (!More()) broken_ = true;
        ++pos_;
        return false;
      case L'(': {
        bool lookahead = false;
        if (More() && Peek() == L'?') {
          wchar_t kind = pos_ + 1 < p_.size() ? p_[pos_ + 1] : L'\0';
          lookahead = kind == L'=' || kind == L'!';
          pos_ += 2;
        }
        bool empty = Alternatives();
        if (!More() || Peek() != L')') broken_ = true;
        ++pos_;
        return empty || lookahead;
      }
      case L')':
        broken_ = true;
        return true;
      default:
        return false;
    }
  }

  const std::wstring& p_;
  size_t pos_ = 0;
  bool broken_ = false;
};

}  // namespace

bool CanMatchEmpty(const std::wstring& pattern) { return EmptyMatchReader(pattern).CanMatchEmpty(); }

std::wstring ShiftBackReferences(const std::wstring& pattern) {
  // Capturing groups of the whole pattern: a "(" not followed by "?", outside classes.
  int groups = 0;
  bool inClass = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    if (c == L'\\') {
      ++i;
    } else if (inClass) {
      if (c == L']') inClass = false;
    } else if (c == L'[') {
      inClass = true;
    } else if (c == L'(' && (i + 1 >= pattern.size() || pattern[i + 1] != L'?')) {
      ++groups;
    }
  }
  std::wstring out;
  out.reserve(pattern.size() + 8);
  inClass = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    if (c == L'\\' && i + 1 < pattern.size()) {
      size_t j = i + 1;
      if (!inClass && pattern[j] >= L'1' && pattern[j] <= L'9') {
        while (j < pattern.size() && std::iswdigit(pattern[j])) ++j;
        long n = std::wcstol(pattern.substr(i + 1, j - i - 1).c_str(), nullptr, 10);
        if (n <= groups) {  // a reference to a group; larger numbers are octal escapes
          out += L'\\';
          out += std::to_wstring(n + 1);
          i = j - 1;
          continue;
        }
      }
      out += c;
      out += pattern[i + 1];
      ++i;
      continue;
    }
    if (inClass && c == L']') inClass = false;
    else if (!inClass && c == L'[') inClass = true;
    out += c;
  }
  return out;
}

RegexOutcome RunRegex(const Text& pattern, const Text& text, bool global, bool ignoreCase) {
  RegexOutcome outcome;
  com::Apartment apartment;
  Dispatch regex = Dispatch::Create(L"VBScript.RegExp");
  if (!regex) {
    outcome.state = RegexOutcome::State::NoObject;
    return outcome;
  }
  const std::wstring wideText = com::WideFromGbk(text);
  const std::wstring widePattern = com::WideFromGbk(pattern);
  regex.PutProperty(L"IgnoreCase", Variant::FromBool(ignoreCase));
  // The object's own global mode never leaves a position where it found an empty match
  // under Wine (it runs until memory is gone). It serves patterns that cannot match empty;
  // for the others every search asks for one match and the scan moves on as global mode
  // does: to the end of a match, one further after an empty one.
  const bool ownGlobal = global && !CanMatchEmpty(widePattern);
  regex.PutProperty(L"Global", Variant::FromBool(ownGlobal));
  Found first;
  first.hr = regex.PutProperty(L"Pattern", Variant::FromWide(widePattern), &first.error);
  if (SUCCEEDED(first.hr) && ownGlobal) {
    first.hr = AllMatches(regex, wideText, outcome.matches, first.error);
    if (SUCCEEDED(first.hr)) return outcome;
  } else if (SUCCEEDED(first.hr)) {
    first = FirstMatch(regex, Variant::FromWide(wideText));
  }
  if (FAILED(first.hr)) {
    outcome.state = RegexOutcome::State::BadPattern;
    outcome.error = DescribeFailure(first);
    return outcome;
  }
  if (!first.found) return outcome;
  outcome.matches.push_back(ToMatch(first.value, first.subs, 0));
  if (!global) return outcome;

  // Later searches start at `next`: the text from the character before it is searched with
  // that character consumed first, so "^" and "\b" see the real text around the start,
  // and an extra first group tells how far the match lies beyond it.
  if (FAILED(regex.PutProperty(L"Pattern",
                               Variant::FromWide(L"^[\\s\\S]([\\s\\S]*?)(?:" + ShiftBackReferences(widePattern) + L")"))))
    return outcome;
  size_t next = static_cast<size_t>(first.firstIndex) + first.value.size() + (first.value.empty() ? 1 : 0);
  TextTails tails(wideText);
  while (next <= wideText.size()) {
    Found found;
    {
      TextTails::Tail tail(tails, next - 1);
      found = FirstMatch(regex, tail.Get());
    }
    if (FAILED(found.hr) || !found.found || found.subs.empty()) break;
    size_t skipped = found.subs[0].size();
    if (found.value.size() < 1 + skipped) break;
    std::wstring value = found.value.substr(1 + skipped);
    outcome.matches.push_back(ToMatch(value, found.subs, 1));
    next += skipped + value.size() + (value.empty() ? 1 : 0);
  }
  return outcome;
}

}  // namespace app::RegexTester
