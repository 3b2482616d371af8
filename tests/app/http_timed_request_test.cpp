// The timed WinInet request against the test server, under Wine.
#include <windows.h>
#include <tlhelp32.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include "app/http/cookie_store.h"
#include "app/http/timed_request.h"
#include "common/gbk_text.h"
#include "tests/app/http_fixture.h"
#include "tests/support/gui.h"

using app::ByteBuffer;
using app::Text;
using http_test::Echo;
using http_test::Url;

namespace {

// The Accept value expected on every request whose header text names no Accept line of its own.
// The defaults, RefererNo and last-line cases compare the echoed Accept against it.
const char* kAccept =
    "image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

// Turns the reply bytes into a Text, byte for byte and including any zero bytes, so that Echo can
// parse it and it can be compared with string literals.
Text Str(const ByteBuffer& bytes) { return Text(bytes.begin(), bytes.end()); }

// Counts the threads of this process. It walks a toolhelp snapshot of every thread on the system
// and keeps those whose owner is the current process. The time-out test uses the count to see that
// the worker behind an abandoned request ends.
int ThreadCount() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry = {};
  // The walk fails unless dwSize is set before Thread32First reads the entry.
  entry.dwSize = sizeof entry;
  int n = 0;
  for (BOOL ok = Thread32First(snap, &entry); ok; ok = Thread32Next(snap, &entry))
    n += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snap);
  return n;
}

}  // namespace

// Each case sends one request to /echo, which sends back the request it received. The test then
// checks the request line, the chosen headers, the body and both outputs. Method 0 gives GET and 1
// gives POST, while the unknown index 7 is still sent as GET.
TEST(TimedRequest, HeaderTextsAgainstTheRequestReceived) {
  REQUIRE_SERVER();
  const std::string url = Url("/echo");
  struct Case {
    const char* name;
    const char* headers;
    int method;
    const char* body;
    const char* cookies;
    const char* requestLine;
    std::vector<std::pair<std::string, std::string>> expect;  // header -> value, "<none>" when absent
    const char* expectBody;
  } cases[] = {
      {"defaults", "", 0, "", "", "GET /echo HTTP/1.1",
       {{"Accept", kAccept}, {"Referer", url}, {"Accept-Language", "zh-cn"}, {"User-Agent", app::kDefaultUserAgent},
        {"Content-Type", "<none>"}, {"Cookie", "<none>"}},
       ""},
      {"RefererNo alone", "RefererNo", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"Accept", kAccept}, {"Accept-Language", "zh-cn"}}, ""},
      {"RefererNo line before others", "RefererNo\r\nX-After: 1\r\n", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"X-After", "1"}, {"Accept", kAccept}}, ""},
      // The marker anywhere, in any case, once or twice: never sent, and no Referer line.
      {"RefererNo at byte 1", " RefererNo", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"Accept", kAccept}, {"Accept-Language", "zh-cn"}}, ""},
      {"RefererNo at byte 2", "  RefererNo\r\nX-After: 2\r\n", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"X-After", "2"}}, ""},
      {"RefererNo after a line", "X-A: 1\r\nRefererNo", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"X-A", "1"}, {"Accept", kAccept}}, ""},
      {"RefererNo twice", "RefererNo\r\nX-B: 2\r\nRefererNo\r\n", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"X-B", "2"}}, ""},
      {"RefererNo in another case", "X-C: 3\r\nreferERno", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"X-C", "3"}}, ""},
      {"RefererNo inside a line", "X-D: 4RefererNo\r\n", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "<none>"}, {"X-D", "4"}}, ""},
      {"own Referer", "Referer: http://from.example/\r\n", 0, "", "", "GET /echo HTTP/1.1",
       {{"Referer", "http://from.example/"}}, ""},
      {"User-Agent last, no CR LF", "X-First: a\r\nUser-Agent: Quill/1.0", 0, "", "", "GET /echo HTTP/1.1",
       {{"User-Agent", "Quill/1.0"}, {"X-First", "a"}, {"Accept", kAccept}, {"Accept-Language", "zh-cn"}}, ""},
      {"last line without CR LF", "X-Custom: 1", 0, "", "", "GET /echo HTTP/1.1",
       {{"X-Custom", "1"}, {"Accept", kAccept}, {"Referer", url}}, ""},
      {"own Accept in any case", "accept: text/plain\r\n", 0, "", "", "GET /echo HTTP/1.1",
       {{"Accept", "text/plain"}, {"Accept-Language", "zh-cn"}}, ""},
      {"POST with a body", "", 1, "a=1&b=%E4", "", "POST /echo HTTP/1.1",
       {{"Content-Type", "application/x-www-form-urlencoded"}, {"Content-Length", "9"}}, "a=1&b=%E4"},
      {"POST with its own type", "Content-Type: text/plain\r\n", 1, "xyz", "", "POST /echo HTTP/1.1",
       {{"Content-Type", "text/plain"}, {"Content-Length", "3"}}, "xyz"},
      {"POST without a body", "", 1, "", "", "POST /echo HTTP/1.1", {{"Content-Type", "<none>"}}, ""},
      {"GET with a cookie text", "", 0, "", "k=v; m=2", "GET /echo HTTP/1.1", {{"Cookie", "k=v; m=2"}}, ""},
      {"POST with a cookie text", "X-Last: z", 1, "d=1", "k=v", "POST /echo HTTP/1.1",
       {{"Cookie", "k=v"}, {"X-Last", "z"}, {"Content-Length", "3"}}, "d=1"},
      {"other method index", "", 7, "", "", "GET /echo HTTP/1.1", {}, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both outputs start as "untouched", so each case shows the call wrote them. Cookies must come
    // back empty because /echo sets none, and raw must hold the status line.
    Text cookies = "untouched", raw = "untouched";
    Text reply = Str(app::TimedRequest(url, c.method, qm::BytesFromText(c.body), c.cookies, &cookies, c.headers, &raw));
    Echo echo(reply);
    EXPECT_EQ(echo.requestLine, c.requestLine);
    // A header expected once may appear at most once. A default added beside the caller's own
    // line, such as a second Accept, fails here.
    for (auto& [name, value] : c.expect) {
      EXPECT_EQ(echo.Get(name), value) << name;
      EXPECT_LE(echo.Count(name), 1) << name;
    }
    // The marker is used up, never sent. No header name or value may hold it in any case, even
    // when it sits inside another line as in "X-D: 4RefererNo".
    for (auto& h : echo.headers) {
      EXPECT_EQ(qm::ToLower(h.first + h.second).find("refererno"), std::string::npos) << h.first;
    }
    EXPECT_EQ(echo.body, c.expectBody);
    EXPECT_EQ(cookies, "");
    EXPECT_NE(raw.find("200 OK"), std::string::npos);
  }
}

// A cookie put into the WinInet store for the server root goes out on a request with no cookie
// text. With the cookie text "k=v" given, exactly one Cookie line goes out, holding only that
// text.
TEST(TimedRequest, CookieTextReplacesTheStoreCookies) {
  REQUIRE_SERVER();
  std::string name = http_test::UniqueName("store");
  ASSERT_TRUE(InternetSetCookieA(Url("/").c_str(), name.c_str(), "1"));
  Echo automatic(Str(app::TimedRequest(Url("/echo"))));
  EXPECT_NE(automatic.Get("Cookie").find(name + "=1"), std::string::npos);
  Echo own(Str(app::TimedRequest(Url("/echo"), 0, {}, "k=v")));
  EXPECT_EQ(own.Get("Cookie"), "k=v");
  EXPECT_EQ(own.Count("Cookie"), 1);
}

// /redirect answers 302 with a Location header. Without the eighth argument the request follows it
// to /echo. With true, the reply is the 302's own body "moved" and raw holds the 302 headers.
TEST(TimedRequest, RedirectsFollowedUnlessForbidden) {
  REQUIRE_SERVER();
  std::string url = Url("/redirect?to=/echo%3Ffrom%3Dredirect");
  Text raw;
  Text followed = Str(app::TimedRequest(url, 0, {}, {}, nullptr, {}, &raw));
  EXPECT_EQ(Echo(followed).requestLine, "GET /echo?from=redirect HTTP/1.1");
  Text kept = Str(app::TimedRequest(url, 0, {}, {}, nullptr, {}, &raw, true));
  EXPECT_EQ(kept, "moved");
  EXPECT_NE(raw.find("302"), std::string::npos);
  EXPECT_NE(raw.find("Location: /echo?from=redirect"), std::string::npos);
}

namespace {
int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }
}  // namespace

TEST(TimedRequest, TimeOutComesAtTheLimitWhileMessagesAreDispatched) {
  REQUIRE_SERVER();
  // The thread count is taken only after this first request, so WinInet's own threads are not
  // later counted as leftovers.
  ASSERT_FALSE(app::TimedRequest(Url("/echo")).empty());  // warm: WinInet's own threads exist now
  const int threadsBefore = ThreadCount();

  // A message in the middle of the wait must neither be held up nor restart the wait.
  timerTicks = 0;
  // The 800 ms timer's callback runs only if messages are dispatched while TimedRequest waits.
  // timerTicks of at least 1 therefore shows the wait pumps messages.
  UINT_PTR timer = SetTimer(nullptr, 0, 800, CountTick);
  Text cookies = "untouched", raw = "untouched";
  DWORD start = GetTickCount();
  // The last argument, 1, sets the limit, and the server holds its answer for 10 s. The call must
  // therefore give up after about 1 s and return the time-out text.
  ByteBuffer reply = app::TimedRequest(Url("/echo?delay=10"), 0, {}, {}, &cookies, {}, &raw, false, {}, 1);
  // Unsigned DWORD subtraction still gives the right span if GetTickCount wraps during the wait.
  DWORD elapsed = GetTickCount() - start;
  KillTimer(nullptr, timer);

  EXPECT_EQ(Str(reply), app::kRequestTimeoutText);
  EXPECT_GE(timerTicks, 1);
  EXPECT_GE(elapsed, 950u);
  // Suppose the 800 ms tick restarted a 1 s wait. The call would then end near 1800 ms, above this
  // 1700 ms bound. The lower bound of 950 ms leaves room for the coarse tick count.
  EXPECT_LT(elapsed, 1700u) << "the wait started over after a message";
  // On a time-out both outputs keep their "untouched" values. The failures in
  // FailuresGiveEmptyReplies clear them instead.
  EXPECT_EQ(cookies, "untouched");
  EXPECT_EQ(raw, "untouched");
  // The timed-out request no longer counts as pending once the call has returned, even though its
  // worker may still be running.
  EXPECT_EQ(app::PendingTimedRequests(), 0);

  // The next request works, and the abandoned worker ends on its own.
  EXPECT_EQ(Echo(Str(app::TimedRequest(Url("/echo?next")))).requestLine, "GET /echo?next HTTP/1.1");
  // Within the 15000 limit the thread count must fall back to its warm value. This shows the
  // worker left by the timed-out request exits by itself.
  EXPECT_TRUE(testing_support::PumpUntil([&] { return ThreadCount() <= threadsBefore; }, 15000))
      << ThreadCount() << " threads, " << threadsBefore << " before";
}

TEST(TimedRequest, SetCookieLinesAreCollectedAndStored) {
  REQUIRE_SERVER();
  // The loop runs once with no cookie text and once with "k=v". The three Set-Cookie lines must be
  // collected and stored either way.
  for (const char* given : {"", "k=v"}) {  // with a cookie text WinInet stores nothing itself
    SCOPED_TRACE(given);
    std::string a = http_test::UniqueName("ta"), b = http_test::UniqueName("tb"), h = http_test::UniqueName("th");
    std::string url = Url("/cookies?set=" + http_test::Escape(a + "=1; path=/") + "&set=" + http_test::Escape(b + "=two") +
                          "&set=" + http_test::Escape(h + "=3; path=/; HttpOnly"));
    Text cookies, raw;
    EXPECT_EQ(Str(app::TimedRequest(url, 0, {}, given, &cookies, {}, &raw)), "ok");
    // Each collected cookie is its name=value followed by ";". Attributes such as path and
    // HttpOnly are dropped, so "a=1; path=/" becomes "a=1;".
    EXPECT_EQ(cookies, a + "=1;" + b + "=two;" + h + "=3;");
    EXPECT_EQ(app::GetStoreCookies(Url("/"), a), "1");
    EXPECT_EQ(app::GetStoreCookies(Url("/"), b), "two");
    EXPECT_EQ(app::GetStoreCookies(Url("/"), h), "3");
  }
}

// /bigheaders pads the response headers to about 6000 bytes and then sets a cookie. The whole
// block must be read: raw is longer than 6000 bytes, does not begin with a blank, and the cookie
// after the padding still reaches the cookie output.
TEST(TimedRequest, OversizedHeaderBlocksAreReadInFull) {
  REQUIRE_SERVER();
  std::string name = http_test::UniqueName("big");
  Text cookies, raw;
  EXPECT_EQ(Str(app::TimedRequest(Url("/bigheaders?size=6000&set=" + http_test::Escape(name + "=1; path=/")), 0, {},
                                  {}, &cookies, {}, &raw)),
            "big");
  EXPECT_GT(raw.size(), 6000u);
  EXPECT_EQ(raw.find_first_not_of(' '), 0u);
  EXPECT_EQ(cookies, name + "=1;");
}

// Each URL fails before any response arrives: no host, a port above 65535, or a refused port 1.
// The reply is empty, and both outputs are cleared from "untouched" to "".
TEST(TimedRequest, FailuresGiveEmptyReplies) {
  REQUIRE_SERVER();
  struct Case {
    const char* name;
    std::string url;
  } cases[] = {
      {"no host", "http:///echo"},
      {"port out of range", "http://127.0.0.1:70000/echo"},
      {"refused", "http://127.0.0.1:1/echo"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Text cookies = "untouched", raw = "untouched";
    EXPECT_TRUE(app::TimedRequest(c.url, 1, qm::BytesFromText("x=1"), "k=v", &cookies, {}, &raw).empty());
    EXPECT_EQ(cookies, "");
    EXPECT_EQ(raw, "");
  }
}

TEST(TimedRequest, UnreadablePortsFailInsteadOfReachingTheDefaultPort) {
  REQUIRE_SERVER();
  // Through the test server as proxy, a request that went out would come back as an echo
  // naming the port it was sent to.
  struct Case {
    const char* url;
    const char* requestLine;  // "" when nothing may be sent
  } cases[] = {
      {"http://localhost:99999999999/echo", ""},
      {"http://localhost:-1/echo", ""},
      {"http://localhost:abc/echo", ""},
      {"http://localhost:0/echo", ""},
      {"http://localhost:70000/echo", ""},
      {"http://localhost:/echo", "GET http://localhost:80/echo HTTP/1.1"},  // no port named: the default
      {"http://localhost:81/echo", "GET http://localhost:81/echo HTTP/1.1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The ninth argument routes the request through the test server as a proxy. A request that
    // went out therefore comes back naming the port it was aimed at.
    Text reply = Str(app::TimedRequest(c.url, 0, {}, {}, nullptr, {}, nullptr, false, http_test::PlainServer()));
    // An empty requestLine marks the cases where nothing may be sent, so the reply must be empty.
    // The others must echo port 80 for an empty port and port 81 as named.
    if (*c.requestLine)
      EXPECT_EQ(Echo(reply).requestLine, c.requestLine);
    else
      EXPECT_EQ(reply, "");
  }
}

TEST(TimedRequest, SchemeIsReadAtTheStartOfTheUrl) {
  REQUIRE_SERVER();
  Echo upper(Str(app::TimedRequest("HTTP://" + http_test::PlainServer() + "/echo?r=https://elsewhere.invalid/")));
  EXPECT_EQ(upper.requestLine, "GET /echo?r=https://elsewhere.invalid/ HTTP/1.1");
  EXPECT_EQ(upper.Get("Host"), http_test::PlainServer());
}

TEST(TimedRequest, HttpsOnANamedPort) {
  REQUIRE_SECURE_SERVER();
  Text raw;
  Echo echo(Str(app::TimedRequest(http_test::SecureUrl("/echo?r=http://elsewhere.invalid/"), 0, {}, {}, nullptr, {},
                                  &raw)));
  EXPECT_EQ(echo.requestLine, "GET /echo?r=http://elsewhere.invalid/ HTTP/1.1");
  EXPECT_EQ(echo.Get("Host"), http_test::SecureServer());
  EXPECT_NE(raw.find("200 OK"), std::string::npos);
}

TEST(TimedRequest, ProxyTextSendsThroughThatProxy) {
  REQUIRE_SERVER();
  // Port 1 refuses a direct connection; the test server, as the proxy, echoes the request.
  Echo echo(Str(app::TimedRequest("http://localhost:1/echo?via=proxy", 0, {}, {}, nullptr, {}, nullptr, false,
                                  http_test::PlainServer())));
  // Sent through a proxy, the request line carries the absolute URL, port 1 included.
  EXPECT_EQ(echo.requestLine, "GET http://localhost:1/echo?via=proxy HTTP/1.1");
}

namespace {
Text nestedReply;
// The callback kills its own timer first, so it runs only once. It then makes a POST from inside
// the outer request's wait and keeps the reply in nestedReply.
void CALLBACK NestedRequest(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  nestedReply = Str(app::TimedRequest(Url("/echo?inner"), 1, qm::BytesFromText("in=1")));
}
}  // namespace

// The inner request starts 200 ms into the outer one's 1 s server delay. Each must keep its own
// method, body and cookie text: the outer keeps o=1, and the inner sends no Cookie at all.
TEST(TimedRequest, ARequestStartedWhileWaitingRunsOnItsOwnRecord) {
  REQUIRE_SERVER();
  nestedReply.clear();
  SetTimer(nullptr, 0, 200, NestedRequest);  // runs inside the outer wait
  Echo outer(Str(app::TimedRequest(Url("/echo?outer&delay=1"), 0, {}, "o=1")));
  Echo inner(nestedReply);
  EXPECT_EQ(outer.requestLine, "GET /echo?outer&delay=1 HTTP/1.1");
  EXPECT_EQ(outer.Get("Cookie"), "o=1");
  EXPECT_EQ(inner.requestLine, "POST /echo?inner HTTP/1.1");
  EXPECT_EQ(inner.body, "in=1");
  EXPECT_EQ(inner.Get("Cookie"), "<none>");
  EXPECT_EQ(app::PendingTimedRequests(), 0);
}
