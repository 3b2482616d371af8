/*
 * Turns an HTML page's bytes into readable wide text for the viewer's plain view. HtmlCodePage
 * picks the code page, and HtmlToPlainText decodes the bytes in it. It then walks the wide text
 * once: it copies characters, decodes entities, skips comments, tags, scripts and styles, and
 * marks block tags with line breaks. Tidy finally folds blanks, trims lines and keeps at most one
 * empty line in a row.
 */
#include "forms/html_text.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cwctype>

namespace forms {
namespace {

// Folds byte by byte; it only serves the ASCII search for "charset=" and the token after it.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The charset token after "charset=" in `text`, lower-case, or empty.
std::string CharsetIn(const std::string& text) {
  std::string lower = Lower(text);
  auto at = lower.find("charset=");
  if (at == std::string::npos) return {};
  // Skips the 8 bytes of "charset=", then any quotes or spaces, so both charset="utf-8" and
  // charset= 'gbk' give the bare name.
  at += 8;
  while (at < lower.size() && (lower[at] == '"' || lower[at] == '\'' || lower[at] == ' ')) ++at;
  std::string name;
  // The token ends at the first byte that is not a letter, digit, '-' or '_': "text/html;
  // charset=UTF-8;" gives "utf-8".
  while (at < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[at])) || lower[at] == '-' || lower[at] == '_'))
    name.push_back(lower[at++]);
  return name;
}

unsigned CodePageOf(const std::string& charset) {
  if (charset == "utf-8" || charset == "utf8") return CP_UTF8;
  if (charset == "gbk" || charset == "gb2312" || charset == "cp936" || charset == "x-gbk") return 936;
  if (charset == "gb18030") return 54936;
  if (charset == "big5") return 950;
  if (charset == "iso-8859-1" || charset == "windows-1252" || charset == "latin1" || charset == "us-ascii") return 1252;
  // 0 means unknown, so HtmlCodePage moves on to its next source.
  return 0;
}

std::wstring Decode(const std::string& bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  // The first call measures the wide length; a failed conversion (n of 0) gives an empty string.
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

// `word` must be lower-case, because only the text side is folded.
bool StartsWithNoCase(const std::wstring& s, size_t at, const wchar_t* word) {
  for (size_t i = 0; word[i]; ++i)
    if (at + i >= s.size() || std::towlower(s[at + i]) != word[i]) return false;
  return true;
}

bool IsBlockTag(const std::wstring& name) {
  static const wchar_t* const kBlocks[] = {L"br", L"p", L"div", L"tr", L"li", L"h1", L"h2", L"h3", L"h4", L"h5",
                                           L"h6", L"table", L"ul", L"ol", L"hr", L"title", L"pre", L"blockquote"};
  for (const wchar_t* b : kBlocks)
    if (name == b) return true;
  return false;
}

wchar_t NamedEntity(const std::wstring& name) {
  if (name == L"amp") return L'&';
  if (name == L"lt") return L'<';
  if (name == L"gt") return L'>';
  if (name == L"quot") return L'"';
  if (name == L"apos") return L'\'';
  if (name == L"nbsp") return L' ';
  if (name == L"copy") return 0xA9;
  if (name == L"middot") return 0xB7;
  return 0;
}

// Decodes the entity at s[at] == '&'; advances `at` past it. Unknown ones stay as they are.
void AppendEntity(const std::wstring& s, size_t& at, std::wstring& out) {
  size_t end = s.find(L';', at);
  // An entity is read only when its ';' lies within 10 characters of the '&'; for "&amp;", end -
  // at is 4.
  if (end != std::wstring::npos && end - at <= 10) {
    std::wstring name = s.substr(at + 1, end - at - 1);
    unsigned long code = 0;
    bool ok = false;
    if (name.size() > 1 && name[0] == L'#') {
      wchar_t* stop = nullptr;
      bool hex = name[1] == L'x' || name[1] == L'X';
      // "&#65;" parses 65 and "&#x41;" parses 0x41; `stop` must reach the name's end, so "&#65x;"
      // stays literal.
      code = std::wcstoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
      ok = stop && *stop == 0 && code > 0 && code <= 0x10FFFF;
    } else if (wchar_t c = NamedEntity(name)) {
      code = c;
      ok = true;
    }
    if (ok) {
      // A code point above 0xFFFF becomes a surrogate pair: 0x1F600 - 0x10000 = 0xF600, which
      // gives 0xD83D and 0xDE00.
      if (code >= 0x10000) {
        code -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
      } else {
        out.push_back(static_cast<wchar_t>(code));
      }
      at = end + 1;
      return;
    }
  }
  // For an unknown or unterminated entity, only the '&' is copied, and the rest of the name then
  // passes through as text.
  out.push_back(L'&');
  ++at;
}

// Tidies the raw text: blank runs become one space, lines are trimmed, at most one empty
// line in a row, CR LF line ends.
std::wstring Tidy(const std::wstring& raw) {
  std::wstring out;
  std::wstring line;
  int emptyLines = 0;
  // Ends the current line and drops its trailing space; an empty line is skipped at the start and
  // after another empty line, so "a\n\n\nb" gives "a", one empty line, "b".
  auto flush = [&] {
    while (!line.empty() && line.back() == L' ') line.pop_back();
    if (line.empty()) {
      if (out.empty() || ++emptyLines > 1) return;
    } else {
      emptyLines = 0;
    }
    if (!out.empty()) out += L"\r\n";
    out += line;
    line.clear();
  };
  for (wchar_t c : raw) {
    if (c == L'\n') {
      flush();
    } else if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\f') {
      // A blank is kept only after a non-blank, so leading blanks vanish and each run shrinks to
      // one space.
      if (!line.empty() && line.back() != L' ') line.push_back(L' ');
    } else {
      line.push_back(c);
    }
  }
  flush();
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, L"\r\n") == 0) out.resize(out.size() - 2);
  return out;
}

}  // namespace

unsigned HtmlCodePage(const std::string& body, const std::string& contentType) {
  if (unsigned cp = CodePageOf(CharsetIn(contentType))) return cp;
  if (unsigned cp = CodePageOf(CharsetIn(body.substr(0, 1024)))) return cp;
  if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) return CP_UTF8;
  return 936;
}

std::wstring HtmlToPlainText(const std::string& body, const std::string& contentType) {
  unsigned codePage = HtmlCodePage(body, contentType);
  std::string bytes = body;
  // The byte-order mark is removed only when UTF-8 was chosen, so it never decodes into a leading
  // U+FEFF.
  if (codePage == CP_UTF8 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  std::wstring s = Decode(bytes, codePage);
  std::wstring raw;
  size_t i = 0;
  while (i < s.size()) {
    wchar_t c = s[i];
    if (c == L'&') {
      AppendEntity(s, i, raw);
      continue;
    }
    if (c != L'<') {
      // Raw line breaks act as blanks; only block tags make lines.
      raw.push_back(c == L'\n' || c == L'\r' ? L' ' : c);
      ++i;
      continue;
    }
    if (StartsWithNoCase(s, i, L"<!--")) {
      size_t end = s.find(L"-->", i + 4);
      i = end == std::wstring::npos ? s.size() : end + 3;
      continue;
    }
    size_t j = i + 1;
    bool closing = j < s.size() && s[j] == L'/';
    if (closing) ++j;
    std::wstring name;
    while (j < s.size() && (std::iswalnum(s[j]))) name.push_back(static_cast<wchar_t>(std::towlower(s[j++])));
    // A '<' followed by none of: alphanumeric, '/', '!' or '?' is text, so "a < b" keeps its '<';
    // "<!DOCTYPE" and "<?xml" are skipped as tags.
    if (name.empty() && !closing && (j >= s.size() || (s[j] != L'!' && s[j] != L'?'))) {
      raw.push_back(L'<');  // a lone "<" in text
      ++i;
      continue;
    }
    // Skip to the tag's end, minding quoted attribute values.
    wchar_t quote = 0;
    // A '>' inside a quoted attribute value does not end the tag; an unclosed tag runs to the end
    // of the text.
    while (j < s.size()) {
      if (quote) {
        if (s[j] == quote) quote = 0;
      } else if (s[j] == L'"' || s[j] == L'\'') {
        quote = s[j];
      } else if (s[j] == L'>') {
        break;
      }
      ++j;
    }
    i = j < s.size() ? j + 1 : s.size();
    // Script and style bodies are dropped up to the matching closing tag, matched
    // case-insensitively; without one, the rest of the page is dropped.
    if (!closing && (name == L"script" || name == L"style")) {
      std::wstring end = L"</" + name;
      size_t k = i;
      while (k < s.size() && !StartsWithNoCase(s, k, end.c_str())) ++k;
      size_t close = s.find(L'>', k);
      i = close == std::wstring::npos ? s.size() : close + 1;
      continue;
    }
    // Both opening and closing tags reach here, so </td> adds a space and </p> a line break just
    // as <td> and <p> do.
    if (name == L"td" || name == L"th") raw.push_back(L' ');
    if (IsBlockTag(name)) raw.push_back(L'\n');
  }
  return Tidy(raw);
}

}  // namespace forms
