// The WinHttp COM request and the WinInet cookie store, against the test server.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/http/cookie_store.h"
#include "app/http/timed_request.h"
#include "app/http/winhttp_request.h"
#include "tests/app/http_fixture.h"

using app::ByteBuffer;
using app::Text;
using http_test::Echo;
using http_test::Escape;
using http_test::LocalhostUrl;
using http_test::Url;

TEST(WinHttpRequest, UrlAloneSendsTheDefaultHeaderLines) {
  REQUIRE_SERVER();
  std::string url = Url("/echo");
  Echo echo(app::HttpGetText(url));
  EXPECT_EQ(echo.requestLine, "GET /echo HTTP/1.1");
  EXPECT_EQ(echo.Get("Referer"), url);
  EXPECT_EQ(echo.Get("Accept"), "*/*");
  EXPECT_EQ(echo.Get("Accept-Language"), "zh-cn");
  EXPECT_EQ(echo.Get("User-Agent"), "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)");
  EXPECT_EQ(echo.Get("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(WinHttpRequest, MethodDataBodyAndHeaderLines) {
  REQUIRE_SERVER();
  // The header text mixes good lines with a line that has no colon and a line with an empty value.
  // The empty one is not sent, and a value keeps every colon after the first.
  Text method = "post", headers = "X-One: 1\r\nno colon here\r\nX-Empty:\r\nX-Two: two:2\r\n";
  Echo text(app::HttpGetText(Url("/echo"), {.method = &method, .data = "x=1&y=2", .headers = &headers}));
  // The method passes through a pointer and comes back upper-cased, so "post" turns into "POST".
  EXPECT_EQ(method, "POST");
  EXPECT_EQ(text.requestLine, "POST /echo HTTP/1.1");
  EXPECT_EQ(text.body, "x=1&y=2");
  EXPECT_EQ(text.Get("X-One"), "1");
  EXPECT_EQ(text.Get("X-Two"), "two:2");
  EXPECT_EQ(text.Count("X-Empty"), 0);
  EXPECT_EQ(text.Get("Referer"), "<none>");  // given lines replace the default ones

  Text empty, put = "PUT";
  // The body holds a zero byte and 0xFF. The echo must end with exactly these four bytes, so the
  // body goes out as raw bytes rather than as the data text.
  ByteBuffer body = {'q', 0, 0xFF, 'z'};
  ByteBuffer reply =
      app::SendWinHttpRequest(Url("/echo"), {.method = &put, .data = "ignored", .headers = &empty, .body = body});
  std::string echoed(reply.begin(), reply.end());
  EXPECT_EQ(echoed.substr(echoed.size() - 4), std::string("q\0\xFFz", 4));
  EXPECT_EQ(Echo(echoed).requestLine, "PUT /echo HTTP/1.1");
  // An empty header text given by pointer is filled with the default lines for that URL.
  EXPECT_EQ(empty, app::DefaultWinHttpHeaders(Url("/echo")));
}

TEST(WinHttpRequest, RedirectsAndLocation) {
  REQUIRE_SERVER();
  std::string url = Url("/redirect?to=/echo%3Ffrom%3Dredirect");
  Text location, raw;
  // With redirects forbidden, the reply is the 302's own body. The location output gets its
  // Location value, and raw its header text.
  EXPECT_EQ(app::HttpGetText(url, {.location = &location, .noRedirect = true, .rawHeaders = &raw}), "moved");
  EXPECT_EQ(location, "/echo?from=redirect");
  EXPECT_NE(raw.find("302"), std::string::npos);

  Echo followed(app::HttpGetText(url, {.location = &location, .rawHeaders = &raw}));
  EXPECT_EQ(followed.requestLine, "GET /echo?from=redirect HTTP/1.1");
  // When a redirect is followed, the final response has no Location header, so the location output
  // is expected to equal the raw header text.
  EXPECT_EQ(location, raw);  // no Location in the final response
  EXPECT_NE(raw.find("Content-Type"), std::string::npos);
}

TEST(WinHttpRequest, CookiesMergeWithTheStoreBothWays) {
  REQUIRE_SERVER();
  std::string a = http_test::UniqueName("wa"), b = http_test::UniqueName("wb"), c = http_test::UniqueName("wc");
  app::SetStoreCookies("localhost", a + "=1");

  // Sent: the store's cookies merged with the caller's; back: merged with the response's.
  Text cookies = b + "=2", returned;
  std::string url = LocalhostUrl("/echo?set=" + Escape(b + "=3; path=/") + "&set=" + Escape(c + "=4"));
  Echo echo(app::HttpGetText(url, {.cookies = &cookies, .returnedCookies = &returned}));
  // The sent Cookie line joins the store's a=1 with the caller's b=2, separated by "; " and ending
  // in ";".
  EXPECT_EQ(echo.Get("Cookie"), a + "=1; " + b + "=2;");
  EXPECT_EQ(returned, b + "=3; " + c + "=4;");
  EXPECT_EQ(cookies, a + "=1; " + b + "=3; " + c + "=4;");
  EXPECT_EQ(app::GetStoreCookies("localhost", b), "3");
  // The store is read by bare host name and also by a URL on another port, and both give the
  // cookie set by the response.
  EXPECT_EQ(app::GetStoreCookies("http://localhost:1/any", c), "4");

  // A cookie the server deletes leaves the list and the store, and stays gone.
  Text next;
  // The server sets b to the value "deleted", which removes b from the returned list and from the
  // store. Later requests no longer send it.
  app::HttpGetText(LocalhostUrl("/echo?set=" + Escape(b + "=deleted; path=/")), {.cookies = &next});
  EXPECT_EQ(next, a + "=1; " + c + "=4;");
  EXPECT_EQ(app::GetStoreCookies("localhost", b), "");
  Echo after(app::HttpGetText(LocalhostUrl("/echo")));
  EXPECT_EQ(after.Get("Cookie").find(b), std::string::npos) << after.Get("Cookie");
  EXPECT_NE(after.Get("Cookie").find(c + "=4"), std::string::npos);
}

TEST(CookieStore, ReadInFullAndDeletedItemsRemoved) {
  std::string stem = http_test::UniqueName("s");
  std::string list, last;
  // Forty cookies of about 50 bytes each come to well over 1024 bytes, so GetStoreCookies must
  // read past a buffer of that size.
  for (int i = 0; i < 40; ++i) {  // well over 1024 bytes of cookie text
    last = stem + "n" + std::to_string(i);
    list += last + "=" + std::string(40, 'v') + "; ";
  }
  app::SetStoreCookies("store.example.com", list);
  Text all = app::GetStoreCookies("http://store.example.com/");
  EXPECT_GT(all.size(), 1024u);
  EXPECT_EQ(app::GetStoreCookies("store.example.com", last), std::string(40, 'v'));
  // "n1" only appears inside the longer names stem+"n1", so an exact-name lookup finds nothing.
  EXPECT_EQ(app::GetStoreCookies("store.example.com", "n1"), "");  // no match inside another name

  // A value keeps its blanks; only the name is trimmed.
  app::SetStoreCookies("store.example.com", " " + stem + "sp = a b ;");
  EXPECT_NE(app::GetStoreCookies("store.example.com").find(stem + "sp= a b "), std::string::npos);

  // An empty value and the value "deleted" both remove their cookie. The n2 cookie, left
  // untouched, stays.
  app::SetStoreCookies("store.example.com", " " + stem + "n0=; " + stem + "n1=deleted");
  Text left = app::GetStoreCookies("store.example.com");
  EXPECT_EQ(left.find(stem + "n0="), std::string::npos);
  EXPECT_EQ(left.find(stem + "n1="), std::string::npos);
  EXPECT_NE(left.find(stem + "n2="), std::string::npos);
}

// A refused connection gives an empty body and clears both outputs to "".
TEST(WinHttpRequest, RefusedConnectionGivesAnEmptyBody) {
  Text raw = "untouched", location = "untouched";
  EXPECT_EQ(app::HttpGetText("http://127.0.0.1:1/", {.location = &location, .rawHeaders = &raw}), "");
  EXPECT_EQ(raw, "");
  EXPECT_EQ(location, "");
}

// A port that is not a number from 1 to 65535 stops the call before sending. Both outputs keep
// "untouched", unlike the refused case, which clears them.
TEST(WinHttpRequest, UnreadablePortsSendNothing) {
  REQUIRE_SERVER();
  for (const char* port : {"99999999999", "-1", "abc", "0", "70000"}) {
    SCOPED_TRACE(port);
    Text raw = "untouched", location = "untouched";
    EXPECT_EQ(app::HttpGetText("http://127.0.0.1:" + std::string(port) + "/echo",
                               {.location = &location, .rawHeaders = &raw}),
              "");
    EXPECT_EQ(raw, "untouched");
    EXPECT_EQ(location, "untouched");
  }
}

TEST(RequestStatus, BothRoutinesGiveTheStatusOfTheReply) {
  REQUIRE_SERVER();
  struct Case {
    std::string url;
    int status;
  } cases[] = {
      {Url("/echo"), 200},
      {Url("/no-such-file.txt"), 404},
      {Url("/library-error/toolsfolder.txt"), 500},
      {Url("/redirect?to=/echo&status=302"), 302},  // with redirects forbidden
      {"http://127.0.0.1:1/refused", 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    int winInet = -1, winHttp = -1;
    // The eighth argument, true, forbids redirects, so the 302 case reports its own status. The
    // tenth argument gives no time limit, and the status comes back through the last pointer, as 0
    // for a refused connection.
    app::TimedRequest(c.url, 0, {}, {}, nullptr, {}, nullptr, true, {}, std::nullopt, &winInet);
    app::HttpGetText(c.url, {.noRedirect = true, .status = &winHttp});
    EXPECT_EQ(winInet, c.status);
    EXPECT_EQ(winHttp, c.status);
  }
}

TEST(WinHttpRequest, HttpsOnANamedPort) {
  REQUIRE_SECURE_SERVER();
  Echo echo(app::HttpGetText(http_test::SecureUrl("/echo")));
  EXPECT_EQ(echo.requestLine, "GET /echo HTTP/1.1");
}

TEST(WinHttpRequest, TimeOutEndsASlowReply) {
  REQUIRE_SERVER();
  Text raw = "untouched", location = "untouched";
  DWORD start = GetTickCount();
  // A 1 s limit against an 8 s server delay must end the call with an empty reply in under 5000
  // ms. Both outputs are cleared.
  EXPECT_EQ(app::HttpGetText(Url("/echo?delay=8"), {.location = &location, .timeoutSeconds = 1, .rawHeaders = &raw}),
            "");
  EXPECT_LT(GetTickCount() - start, 5000u) << "the time-out did not end the wait";
  EXPECT_EQ(raw, "");
  EXPECT_EQ(location, "");
  EXPECT_EQ(Echo(app::HttpGetText(Url("/echo?delay=2"))).requestLine, "GET /echo?delay=2 HTTP/1.1");  // within 15 s
}
