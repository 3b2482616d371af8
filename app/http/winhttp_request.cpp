#include "app/http/winhttp_request.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "app/http/cookie_store.h"
#include "app/http/http_text.h"
#include "app/script/dispatch.h"
#include "common/gbk_text.h"

namespace app {
namespace {

using com::Dispatch;
using com::Variant;
using qm::Case;
using qm::npos;

// The header's value when the line is that header (name at the start, any case).
bool HeaderValue(std::string_view line, std::string_view name, Text& value) {
  if (!qm::StartsWith(line, name, Case::Ignore)) return false;
  value = qm::Trim(line.substr(name.size()));
  return true;
}

Variant BytesVariant(const ByteBuffer& bytes) {
  Variant v;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  void* data = nullptr;
  if (array && SUCCEEDED(SafeArrayAccessData(array, &data))) {
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(data));
    SafeArrayUnaccessData(array);
  }
  V_VT(v.Get()) = VT_ARRAY | VT_UI1;
  V_ARRAY(v.Get()) = array;
  return v;
}

// Option(index) = value: an indexed property, which the plain property put does not take.
void PutOption(const Dispatch& request, long index, long value) {
  DISPID id;
  LPOLESTR name = const_cast<LPOLESTR>(L"Option");
  if (FAILED(request.Get()->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return;
  Variant args[2] = {Variant::FromInt(value), Variant::FromInt(index)};  // in reverse order
  VARIANT raw[2] = {*args[0].Get(), *args[1].Get()};
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{raw, &put, 2, 1};
  request.Get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

}  // namespace

Text DefaultWinHttpHeaders(const Text& url) {
  return "Referer: " + url +
         "\r\nAccept: */*\r\nAccept-Language: zh-cn\r\nUser-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT "
         "6.1; Trident/5.0)\r\nContent-Type: application/x-www-form-urlencoded";
}

ByteBuffer SendWinHttpRequest(const Text& url, const WinHttpArgs& args) {
  // A port text that is no usable port must not end up at some default port.
  if (UrlPort(url) == kNoUsablePort) return {};
  com::Apartment apartment;
  Dispatch request = Dispatch::Create(L"WinHttp.WinHttpRequest.5.1");
  if (!request) return {};

  Text localMethod, localCookies, localHeaders;
  Text& method = args.method ? *args.method : localMethod;
  Text& cookies = args.cookies ? *args.cookies : localCookies;
  Text& headers = args.headers ? *args.headers : localHeaders;

  method = qm::ToUpper(method);
  if (method.empty()) method = "GET";

  LONG waitSeconds = -1;  // WinHttp's own time-outs alone
  if (args.timeoutSeconds != -1) {
    waitSeconds = args.timeoutSeconds < 1 ? 15 : std::min(args.timeoutSeconds, INT_MAX / 1000);
    Variant v = Variant::FromInt(waitSeconds * 1000);
    request.Call(L"SetTimeouts", {&v, &v, &v, &v});
  }

  // Opened asynchronously and waited for below: the object's own time-outs do not end a slow
  // response everywhere, WaitForResponse does.
  Variant vMethod = Variant::FromText(method), vUrl = Variant::FromText(url), async = Variant::FromBool(true);
  request.Call(L"Open", {&vMethod, &vUrl, &async});

  if (args.noRedirect) PutOption(request, 6, 0);  // EnableRedirects; only takes effect after Open

  if (headers.empty()) headers = DefaultWinHttpHeaders(url);

  // Cookies are kept per registrable domain, whatever the scheme.
  Text domain = UrlHost(url, true, false);
  Text removed;
  Text storeList = GetStoreCookies(domain);
  cookies = MergeCookies(storeList, cookies, &removed);
  if (!cookies.empty()) {
    Variant name = Variant::FromText("Cookie"), value = Variant::FromText(cookies);
    request.Call(L"SetRequestHeader", {&name, &value});
  }

  for (auto& line : qm::Split(headers, "\r\n")) {
    std::size_t colon = line.find(':');
    if (colon == npos) continue;
    std::string_view value = std::string_view(line).substr(colon + 1);
    if (qm::Trim(value).empty()) continue;  // nothing to send
    Variant vName = Variant::FromText(line.substr(0, colon)), vValue = Variant::FromText(Text(value));
    request.Call(L"SetRequestHeader", {&vName, &vValue});
  }

  Variant payload = args.body.empty() ? Variant::FromText(args.data) : BytesVariant(args.body);
  request.Call(L"Send", {&payload});
  Variant wait = Variant::FromInt(waitSeconds), done;
  if (SUCCEEDED(request.Call(L"WaitForResponse", {&wait}, &done)) && V_VT(done.Get()) == VT_BOOL &&
      V_BOOL(done.Get()) == VARIANT_FALSE)
    request.Call(L"Abort", {});  // the time-out passed: no reply

  ByteBuffer body;
  Variant response;
  if (SUCCEEDED(request.GetProperty(L"ResponseBody", response))) body = response.AsBytes();
  Variant status;
  const int statusCode = SUCCEEDED(request.GetProperty(L"Status", status)) ? static_cast<int>(status.AsInt()) : 0;
  Text raw;
  Variant all;
  if (SUCCEEDED(request.Call(L"GetAllResponseHeaders", {}, &all))) raw = all.AsText();

  Text returned, location, value;
  for (auto& line : qm::Split(raw, "\r\n")) {
    if (HeaderValue(line, "Location:", value)) {
      location = value;
    } else if (HeaderValue(line, "Set-Cookie:", value)) {
      std::size_t semicolon = value.find(';');  // an attribute-less cookie is the whole value
      returned += qm::Trim(std::string_view(value).substr(0, semicolon)) + "; ";
    }
  }
  cookies = MergeCookies(cookies, returned, &removed);

  // Cookies dropped by either merge leave the store too, unless the final list has them again.
  Text gone;
  for (auto& item : qm::Split(removed, ";")) {
    Text name = qm::Trim(std::string_view(item).substr(0, item.find('=')));
    if (!name.empty() && !CookieItemValue(cookies, name)) gone += name + "=;";
  }
  SetStoreCookies(domain, gone);
  SetStoreCookies(domain, cookies);

  if (location.empty()) location = raw;
  if (args.returnedCookies) *args.returnedCookies = returned;
  if (args.location) *args.location = location;
  if (args.rawHeaders) *args.rawHeaders = raw;
  if (args.status) *args.status = statusCode;
  return body;
}

Text HttpGetText(const Text& url, const WinHttpArgs& args) { return qm::TextFromBytes(SendWinHttpRequest(url, args)); }

}  // namespace app
