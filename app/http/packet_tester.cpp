#include "app/http/packet_tester.h"

#include "app/encoding/conversions.h"
#include "app/http/timed_request.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "common/gbk_text.h"
#include "forms/runtime.h"

namespace app::PacketTester {
namespace {

using qm::Case;
using qm::npos;

int pending = 0;

// The charset token after "charset=" (quotes and blanks skipped), or empty.
Text CharsetAfter(std::string_view text) {
  std::size_t at = qm::FindNoCase(text, "charset=");
  if (at == npos) return {};
  std::size_t i = at + 8;
  while (i < text.size() && (text[i] == ' ' || text[i] == '"' || text[i] == '\'')) ++i;
  std::size_t end = i;
  while (end < text.size() && text[end] != ';' && text[end] != ' ' && text[end] != '"' && text[end] != '\'' &&
         text[end] != '>' && text[end] != '/' && text[end] != '\r' && text[end] != '\n')
    ++end;
  return Text(text.substr(i, end - i));
}

bool IsUtf8Name(std::string_view name) { return qm::Equal(name, "utf-8", Case::Ignore) || qm::Equal(name, "utf8", Case::Ignore); }

// The charset of the first <meta> tag that names one. Only a meta tag speaks for the page:
// a <script charset=...> or a text that mentions a charset speaks for something else.
Text MetaCharset(std::string_view html) {
  for (std::size_t at = qm::FindNoCase(html, "<meta"); at != npos; at = qm::FindNoCase(html, "<meta", at + 5)) {
    std::string_view tag = html.substr(at);
    tag = tag.substr(0, tag.find('>'));
    Text charset = CharsetAfter(tag);
    if (!charset.empty()) return charset;
  }
  return {};
}

// True when the response declares UTF-8: the Content-Type header's charset, or when that
// names none, a meta tag's charset in the first 1024 bytes of the body.
bool DeclaresUtf8(const Text& rawHeaders, const Text& body) {
  for (auto& line : qm::Split(rawHeaders, "\r\n")) {
    if (!qm::StartsWith(line, "Content-Type:", Case::Ignore)) continue;
    Text charset = CharsetAfter(line);
    if (!charset.empty()) return IsUtf8Name(charset);
  }
  return IsUtf8Name(MetaCharset(std::string_view(body).substr(0, 1024)));
}

}  // namespace

bool Busy() { return pending > 0; }

void OnSendClick() {
  forms::Form* form = MainForm();
  if (!form) return;
  Text url = form->Get<forms::EditBox>(units::RequestUrl).GetText();
  int method = form->Get<forms::ComboBox>(units::RequestMethod).Current();
  ByteBuffer body = qm::BytesFromText(form->Get<forms::EditBox>(units::RequestBody).GetText());
  Text headers = form->Get<forms::EditBox>(units::RequestHeaders).GetText();
  bool noRedirect = form->Get<forms::CheckBox>(units::NoRedirect).Checked();

  Text cookies, raw;
  ++pending;
  ByteBuffer reply = TimedRequest(url, method, body, {}, &cookies, headers, &raw, noRedirect);
  --pending;

  // Messages were dispatched while waiting: the window may be gone by now.
  form = MainForm();
  if (!form || !form->Window() || forms::Ending()) return;
  Text text = qm::TextFromBytes(reply);
  if (DeclaresUtf8(raw, text)) text = Utf8ToGbk(text);
  form->Get<forms::EditBox>(units::ResponseBody).SetText(text);
  form->Get<forms::EditBox>(units::ResponseCookies).SetText(cookies);
}

}  // namespace app::PacketTester
