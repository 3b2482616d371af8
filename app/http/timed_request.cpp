#include "app/http/timed_request.h"

#include <wininet.h>

#include <array>
#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <new>

#include "app/http/http_text.h"
#include "common/gbk_text.h"
#include "common/thread_body.h"
#include "forms/memory_file.h"
#include "forms/runtime.h"

namespace app {

const char* const kRequestTimeoutText =
    "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时＂值设置长一些。";
const char* const kDefaultUserAgent = "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)";

namespace {

using qm::Case;
using qm::npos;

constexpr const char* kAcceptLine =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
constexpr const char* kNoRefererMarker = "RefererNo";
constexpr const char* kTrue = "真";
constexpr const char* kFalse = "假";
constexpr DWORD kDefaultLimitMs = 60000;

std::atomic<int> pendingRequests{0};

using Slots = std::array<ByteBuffer, kRequestSlotCount>;

ByteBuffer& Slot(Slots& slots, RequestSlot slot) { return slots[slot - 1]; }

}  // namespace

// Shared by the waiting side and the worker. The seven slots travel in `file`; the worker
// writes its reply there and the waiting side reads it only after the worker has ended in
// time. The WinInet handles are kept here so that the waiting side can abort them when it
// gives up; whoever takes a handle out (under the lock) closes it.
struct RequestRecord {
  forms::MemoryFile file;
  DWORD limitMs = kDefaultLimitMs;
  bool replied = false;  // the worker wrote a reply into `file`
  int status = 0;        // the reply's HTTP status, beside the seven slots

  std::mutex lock;
  bool abandoned = false;
  HINTERNET internet = nullptr, connection = nullptr, request = nullptr;

  // Keeps a freshly opened handle; false (and the handle closed) when the waiting side
  // has already given up.
  bool Keep(HINTERNET handle, HINTERNET RequestRecord::*member) {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (!abandoned) {
        this->*member = handle;
        return true;
      }
    }
    InternetCloseHandle(handle);
    return false;
  }
  bool Abandoned() {
    std::lock_guard<std::mutex> hold(lock);
    return abandoned;
  }
  // Closes the handles still held: request, connection, session, in this order. With
  // `abandon` the worker is told to stop using them first.
  void CloseHandles(bool abandon) {
    HINTERNET handles[3];
    {
      std::lock_guard<std::mutex> hold(lock);
      if (abandon) abandoned = true;
      handles[0] = request, handles[1] = connection, handles[2] = internet;
      request = connection = internet = nullptr;
    }
    for (HINTERNET h : handles)
      if (h) InternetCloseHandle(h);
  }
};

namespace {

bool ReadSlots(forms::MemoryFile& file, Slots& slots) {
  file.Rewind();
  for (auto& slot : slots) {
    auto bytes = file.Read();
    if (!bytes) return false;
    slot = std::move(*bytes);
  }
  return true;
}

void WriteSlots(forms::MemoryFile& file, const Slots& slots) {
  file.Clear();
  for (auto& slot : slots) file.Write(slot);
}

Text SlotText(const Slots& slots, RequestSlot slot) { return qm::TextFromBytes(slots[slot - 1]); }
void SetSlotText(Slots& slots, RequestSlot slot, std::string_view text) { Slot(slots, slot) = qm::BytesFromText(text); }

// The raw response headers in full: asks again with the size WinInet names when 2048 bytes
// do not hold them.
Text RawHeaders(HINTERNET request) {
  DWORD size = 2048;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::string buffer(size + 1, '\0');
    DWORD length = size;
    if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &length, nullptr))
      return Text(buffer.c_str());
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    size = length > size ? length : size * 2;
  }
  return {};
}

// The status WinInet read from the reply; 0 when there is none.
int ReplyStatus(HINTERNET request) {
  DWORD status = 0, size = sizeof status;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
  return static_cast<int>(status);
}

void SetTimeouts(HINTERNET handle, DWORD ms) {
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
    InternetSetOptionA(handle, option, &ms, sizeof ms);
}

// The marker asks for no Referer line; it is no header itself, so every occurrence goes (in
// any case), and a line left blank goes with it: a blank line would end the header block early.
// `headers` ends in CR LF.
Text WithoutRefererMarkers(std::string_view headers) {
  Text kept;
  for (auto& line : qm::Split(headers, "\r\n")) {
    if (!qm::Contains(line, kNoRefererMarker, Case::Ignore)) {
      kept += line + "\r\n";
      continue;
    }
    Text rest = qm::Replace(line, kNoRefererMarker, "", Case::Ignore);
    if (!qm::Trim(rest).empty()) kept += rest + "\r\n";
  }
  return kept;
}

// The header text the worker sends: the caller's lines, each ending in CR LF, completed with
// the default lines it lacks.
Text CompleteHeaders(Text headers, const Text& url, const Text& method, const ByteBuffer& body,
                     const Text& cookies) {
  if (!headers.empty() && !headers.ends_with("\r\n")) headers += "\r\n";
  if (!qm::Contains(headers, "Accept", Case::Ignore)) headers += kAcceptLine;
  if (qm::Contains(headers, kNoRefererMarker, Case::Ignore)) {
    headers = WithoutRefererMarkers(headers);
  } else if (!qm::Contains(headers, "Referer", Case::Ignore)) {
    headers += "Referer: " + url + "\r\n";
  }
  if (!qm::Contains(headers, "Accept-Language", Case::Ignore)) headers += "Accept-Language: zh-cn\r\n";
  if (method == "POST" && !body.empty()) {
    if (!qm::Contains(headers, "Content-Type", Case::Ignore))
      headers += "Content-Type: application/x-www-form-urlencoded\r\n";
    if (!qm::Contains(headers, "Content-Length", Case::Ignore))
      headers += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  if (!cookies.empty()) headers += "Cookie: " + cookies + "\r\n\r\n";
  return headers;
}

// "a=1;b=2;" from the Set-Cookie lines of the raw headers; each cookie is also written into
// the store under "http://" + host with its attributes, so that the store keeps its expiry.
Text CollectCookies(const Text& raw, const Text& host) {
  Text cookies;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find_first_of(std::string_view("\n\0\x1A", 3), start);
    if (end == npos) end = raw.size();
    std::string_view line(raw.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (!qm::StartsWith(line, "Set-Cookie:", Case::Ignore)) continue;
    Text cookie = qm::TrimLeft(line.substr(11));
    std::size_t semicolon = cookie.find(';');  // an attribute-less cookie is the whole line
    cookies += cookie.substr(0, semicolon) + ";";
    std::size_t eq = cookie.find('=');
    if (eq == npos) continue;
    Text name = qm::Trim(std::string_view(cookie).substr(0, eq));
    if (name.empty()) continue;
    // HttpOnly cookies are refused without the flag that allows them.
    InternetSetCookieExA(("http://" + host).c_str(), name.c_str(), cookie.substr(eq + 1).c_str(),
                         INTERNET_COOKIE_HTTPONLY, 0);
  }
  return cookies;
}

}  // namespace

void SendWinInetRequest(RequestRecord& record) {
  Slots slots;
  if (!ReadSlots(record.file, slots)) return;
  const Text url = SlotText(slots, kSlotUrl);
  const Text method = SlotText(slots, kSlotMethod);
  const Text proxy = SlotText(slots, kSlotProxy);
  Text headers = SlotText(slots, kSlotHeaders);
  const Text cookies = SlotText(slots, kSlotCookies);
  const ByteBuffer body = Slot(slots, kSlotData);
  const bool redirects = SlotText(slots, kSlotNoRedirect) == kFalse;

  const bool https = UrlIsHttps(url);
  const Text host = UrlHost(url);
  const Text path = UrlPath(url);
  if (!headers.empty() && !headers.ends_with("\r\n")) headers += "\r\n";

  Text agent = kDefaultUserAgent;
  if (qm::Contains(headers, "User-Agent:", Case::Ignore)) agent = qm::Trim(TextBetween(headers, "User-Agent:", "\r\n"));

  auto failure = [&] {
    record.CloseHandles(false);
    Slot(slots, kSlotUrl).clear();
    Slot(slots, kSlotMethod).clear();
    Slot(slots, kSlotCookies).clear();
    Slot(slots, kSlotNoRedirect).clear();
    WriteSlots(record.file, slots);
    record.replied = true;
  };

  HINTERNET internet = proxy.empty()
                           ? InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
                           : InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_PROXY, ("http=" + proxy).c_str(), "", 0);
  if (!internet || !record.Keep(internet, &RequestRecord::internet)) return failure();

  const int port = UrlPort(url);
  if (port == kNoUsablePort) return failure();
  HINTERNET connection = InternetConnectA(internet, host.c_str(), static_cast<INTERNET_PORT>(port), nullptr,
                                          nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection || !record.Keep(connection, &RequestRecord::connection)) return failure();
  SetTimeouts(connection, record.limitMs);

  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE;
  if (!qm::Trim(cookies).empty()) flags |= INTERNET_FLAG_NO_COOKIES;
  if (!redirects) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
  flags |= https ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  HINTERNET request = HttpOpenRequestA(connection, method.c_str(), path.c_str(), "HTTP/1.1", nullptr, nullptr, flags, 0);
  if (!request || !record.Keep(request, &RequestRecord::request)) return failure();
  SetTimeouts(request, record.limitMs);

  headers = CompleteHeaders(headers, url, method, body, cookies);
  const bool post = method == "POST" && !body.empty();
  // A failed send has no reply to read: empty body, empty headers.
  const bool sent = HttpSendRequestA(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                     post ? const_cast<std::uint8_t*>(body.data()) : nullptr,
                                     post ? static_cast<DWORD>(body.size()) : 0);

  ByteBuffer reply;
  std::uint8_t piece[2048];
  DWORD got = 0;
  while (sent && !record.Abandoned() && InternetReadFile(request, piece, sizeof piece, &got) && got > 0)
    reply.insert(reply.end(), piece, piece + got);
  Text raw = sent && !record.Abandoned() ? RawHeaders(request) : Text();
  const int status = sent && !record.Abandoned() ? ReplyStatus(request) : 0;
  record.CloseHandles(false);
  if (record.Abandoned()) return;  // nobody waits for this reply any more

  Slot(slots, kSlotUrl) = std::move(reply);
  SetSlotText(slots, kSlotMethod, CollectCookies(raw, host));
  SetSlotText(slots, kSlotCookies, raw);
  WriteSlots(record.file, slots);
  record.status = status;
  record.replied = true;
}

DWORD WINAPI RequestThreadEntry(void* param) {
  // The worker's own reference keeps the record alive after a time-out.
  std::unique_ptr<std::shared_ptr<RequestRecord>> own(static_cast<std::shared_ptr<RequestRecord>*>(param));
  RequestRecord& record = **own;
  qm::RunThreadBody([&] { SendWinInetRequest(record); },
                    [&]() noexcept {  // for instance a reply too large for memory: no reply
                      record.replied = false;
                      record.CloseHandles(false);
                    });
  return 0;
}

int PendingTimedRequests() { return pendingRequests.load(); }

ByteBuffer TimedRequest(const Text& url, int method, const ByteBuffer& body, const Text& cookies,
                        Text* returnedCookies, const Text& headers, Text* rawHeaders, bool noRedirect,
                        const Text& proxy, std::optional<int> timeoutSeconds, int* status) {
  auto record = std::make_shared<RequestRecord>();
  if (timeoutSeconds && *timeoutSeconds >= 1)
    record->limitMs = *timeoutSeconds >= INT_MAX / 1000 ? DWORD{INT_MAX} : DWORD(*timeoutSeconds) * 1000;
  try {
    Slots slots;
    SetSlotText(slots, kSlotUrl, url);
    SetSlotText(slots, kSlotMethod, method == 1 ? "POST" : "GET");
    SetSlotText(slots, kSlotProxy, proxy);
    SetSlotText(slots, kSlotHeaders, headers);
    Slot(slots, kSlotData) = body;
    SetSlotText(slots, kSlotCookies, cookies);
    SetSlotText(slots, kSlotNoRedirect, noRedirect ? kTrue : kFalse);
    WriteSlots(record->file, slots);
  } catch (const std::bad_alloc&) {
    return {};
  }

  auto* workerRef = new std::shared_ptr<RequestRecord>(record);
  HANDLE thread = CreateThread(nullptr, 0, RequestThreadEntry, workerRef, 0, nullptr);
  if (!thread) {
    delete workerRef;
    return {};
  }

  ++pendingRequests;
  const DWORD start = GetTickCount();
  const DWORD limit = record->limitMs;
  bool ended = false, quitting = false;
  for (;;) {
    DWORD elapsed = GetTickCount() - start;
    DWORD wait = MsgWaitForMultipleObjects(1, &thread, FALSE, elapsed >= limit ? 0 : limit - elapsed, QS_ALLEVENTS);
    if (GetTickCount() - start >= limit) wait = WAIT_TIMEOUT;  // a reply at the limit is too late
    MSG quit;
    if (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) {
      quitting = true;  // the thread's loop is ending: nobody will show this reply
      break;
    }
    forms::PumpMessages();
    if (wait == WAIT_OBJECT_0) {
      ended = true;
      break;
    }
    if (wait != WAIT_OBJECT_0 + 1) break;  // time-out (or a failed wait)
  }
  --pendingRequests;

  if (!ended) {
    // Give up: abort the worker's handles and let it finish on its own; it owns the record.
    record->CloseHandles(true);
    CloseHandle(thread);
    if (quitting) return {};
    return qm::BytesFromText(kRequestTimeoutText);
  }
  CloseHandle(thread);

  Slots slots;
  if (!record->replied || !ReadSlots(record->file, slots)) return {};
  if (rawHeaders) *rawHeaders = SlotText(slots, kSlotCookies);
  if (returnedCookies) *returnedCookies = SlotText(slots, kSlotMethod);
  if (status) *status = record->status;
  return std::move(Slot(slots, kSlotUrl));
}

}  // namespace app
