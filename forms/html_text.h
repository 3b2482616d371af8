#pragma once
// Readable text of an HTML page, for the HTML viewer's plain view.
#include <string>

namespace forms {

// The page's code page: the Content-Type charset, else a meta charset in the first 1024
// bytes, else a UTF-8 byte-order mark, else GBK (936).
unsigned HtmlCodePage(const std::string& body, const std::string& contentType);

// Decodes the page in its code page and drops markup, scripts and styles; block elements
// become line breaks (CR LF) and entities their characters.
std::wstring HtmlToPlainText(const std::string& body, const std::string& contentType);

}  // namespace forms
