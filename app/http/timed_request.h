#pragma once
// One WinInet request on a worker thread, waited for with a time-out while the calling
// thread keeps dispatching its window messages.
#include <windows.h>

#include <optional>

#include "common/text.h"

namespace app {

using qm::ByteBuffer;
using qm::Text;

// The body returned when the time-out passes first.
extern const char* const kRequestTimeoutText;
// The user agent when the header lines name none.
extern const char* const kDefaultUserAgent;

// The seven slots of a request record, 1-based: the request going out, the reply coming back.
enum RequestSlot : int {
  kSlotUrl = 1,         // URL          | body
  kSlotMethod = 2,      // "GET"/"POST" | collected cookie text
  kSlotProxy = 3,       // proxy        | unchanged
  kSlotHeaders = 4,     // header lines | unchanged
  kSlotData = 5,        // body         | unchanged
  kSlotCookies = 6,     // cookie text  | raw response headers
  kSlotNoRedirect = 7,  // "真"/"假"    | unchanged
};
inline constexpr int kRequestSlotCount = 7;

// Sends the request and returns the body, or the time-out text when `timeoutSeconds`
// (60 when not given or below 1) pass first. `method` 1 is POST, anything else GET. The out
// values are written only when the reply came in time; `status` is the reply's HTTP status,
// 0 when no reply came.
ByteBuffer TimedRequest(const Text& url, int method = 0, const ByteBuffer& body = {}, const Text& cookies = {},
                        Text* returnedCookies = nullptr, const Text& headers = {}, Text* rawHeaders = nullptr,
                        bool noRedirect = false, const Text& proxy = {},
                        std::optional<int> timeoutSeconds = std::nullopt, int* status = nullptr);

// Number of timed requests this process is waiting for right now (any thread).
int PendingTimedRequests();

// The worker's side. A record is shared by the waiting side and its worker; the worker keeps
// it alive until it ends, so a reply that comes too late is dropped without harm.
struct RequestRecord;
DWORD WINAPI RequestThreadEntry(void* record);
void SendWinInetRequest(RequestRecord& record);

}  // namespace app
