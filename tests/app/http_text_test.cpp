// URL pieces, marker searches and cookie-list merging: pure text, no network.
#include <gtest/gtest.h>

#include "app/http/cookie_store.h"
#include "app/http/http_text.h"

using app::Text;

TEST(UrlPieces, HostPathAndPortReadTheSchemeOnlyAtTheStart) {
  struct Case {
    const char* url;
    const char* host;
    const char* hostWithPort;
    const char* path;
    int port;
  } cases[] = {
      {"http://Example.COM/a/b?c=1", "example.com", "example.com", "/a/b?c=1", 80},
      {"HTTPS://Example.com/", "example.com", "example.com", "/", 443},
      {"https://a/?r=http://b/", "a", "a", "/?r=http://b/", 443},
      {"http://a.com:8080/p?q=http://x", "a.com", "a.com:8080", "/p?q=http://x", 8080},
      {"https://127.0.0.1:8443/echo", "127.0.0.1", "127.0.0.1:8443", "/echo", 8443},
      {"http://h/hh", "h", "h", "/hh", 80},  // the host's letters also occur in the scheme
      {"http://t.tt", "t.tt", "t.tt", "/", 80},
      {"a.com:90/x/y", "a.com", "a.com:90", "/x/y", 90},
      {"www.site.cn", "www.site.cn", "www.site.cn", "/", 80},
      {"x://site/p", "x", "x:", "//site/p", 80},  // no known scheme: the host starts at byte 1
      {"http://a.com:abc/", "a.com", "a.com:abc", "/", -1},
      {"http://a.com: 81/", "a.com", "a.com: 81", "/", 81},
      {"http://a.com:99999999999/", "a.com", "a.com:99999999999", "/", -1},  // no usable port
      {"http://a.com:-1/", "a.com", "a.com:-1", "/", -1},
      {"http://a.com:0/", "a.com", "a.com:0", "/", -1},
      {"http://a.com:65536/", "a.com", "a.com:65536", "/", -1},
      {"http://a.com:65535/", "a.com", "a.com:65535", "/", 65535},
      {"https://a.com:/", "a.com", "a.com:", "/", 443},  // an empty port text names none
      {"http://[::1]:8080/v6", "[::1]", "[::1]:8080", "/v6", 8080},
      {"", "", "", "/", 80},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    // UrlHost lowercases the host. Its third argument keeps the port text exactly as written,
    // while UrlPort gives -1 for text that is not a number or lies outside 1 to 65535, and the
    // scheme's default when no port text exists. Traced: " 81" parses as 81, and ":" with nothing
    // after it falls back to 443.
    EXPECT_EQ(app::UrlHost(c.url), c.host);
    EXPECT_EQ(app::UrlHost(c.url, false, true), c.hostWithPort);
    EXPECT_EQ(app::UrlPath(c.url), c.path);
    EXPECT_EQ(app::UrlPort(c.url), c.port);
  }
}

TEST(UrlPieces, DomainReductionKeepsRegistrableDomains) {
  struct Case {
    const char* url;
    const char* domain;
  } cases[] = {
      {"http://www.example.com/x", "example.com"},
      {"http://a.b.c.example.com", "example.com"},
      {"http://example.com", "example.com"},
      {"http://localhost:8080/", "localhost"},
      {"http://www.sina.com.cn/", "sina.com.cn"},
      {"http://news.sina.com.cn/", "sina.com.cn"},
      {"http://sina.com.cn/", "sina.com.cn"},
      {"http://bbs.site.net.cn", "site.net.cn"},
      {"http://www.gov.cn", "www.gov.cn"},
      {"http://mail.school.edu.cn", "school.edu.cn"},
      {"http://shop.store.com.hk", "store.com.hk"},
      {"http://www.paper.com.tw", "paper.com.tw"},
      {"http://www.bbc.co.uk", "bbc.co.uk"},
      {"http://www.yahoo.co.jp:81/", "yahoo.co.jp"},
      {"http://www.a.b.co.uk", "b.co.uk"},
      {"http://com.cn/", "com.cn"},
      {"http://www.site.cn", "site.cn"},  // a one-label country suffix
      {"http://127.0.0.1:8080/", "127.0.0.1"},
      {"http://192.168.10.20/", "192.168.10.20"},
      {"http://1.2.3.example.com/", "example.com"},
      {"http://[::1]:80/", "[::1]"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(app::UrlHost(c.url, true), c.domain);
  }
}

TEST(MarkerSearch, TextBetweenAndTextBefore) {
  // The start marker matches regardless of case here, and the result runs up to the end marker,
  // leading blank included.
  EXPECT_EQ(app::TextBetween("User-Agent: x\r\nA: b", "user-agent:", "\r\n"), " x");
  // With the fifth argument true, "user-agent:" no longer matches "User-Agent:", so the result is
  // empty.
  EXPECT_EQ(app::TextBetween("User-Agent: x\r\n", "user-agent:", "\r\n", 1, true), "");
  EXPECT_EQ(app::TextBetween("abc", "a", "z"), "");
  EXPECT_EQ(app::TextBetween("abc", "z", "c"), "");
  // The fourth argument is a 1-based position where the search starts: from 2 in "[1][2]", the
  // first '[' is at 4, so "2" comes back; a position past the end, such as 99, gives "".
  EXPECT_EQ(app::TextBetween("[1][2]", "[", "]", 2), "2");
  // The end marker is searched from the start of what follows the start marker.
  EXPECT_EQ(app::TextBetween("xx<a>yy<b>", "<", ">", 3), "a");
  EXPECT_EQ(app::TextBetween("12A4B5B", "A", "B", 3), "4");
  EXPECT_EQ(app::TextBetween("ab", "a", "b", 99), "");
  // A double-byte character whose trail byte looks like the marker is no match.
  EXPECT_EQ(app::TextBetween("\xB0\x5B" "x[y]", "[", "]"), "y");

  // TextBefore returns everything before the marker, and "" when the marker is absent. Its third
  // argument is the 1-based start of the marker search: in "a;b;c" from 3, the ';' at 4 is found,
  // giving "a;b".
  EXPECT_EQ(app::TextBefore("a=1; path=/", ";"), "a=1");
  EXPECT_EQ(app::TextBefore("a=1", ";"), "");
  EXPECT_EQ(app::TextBefore("a;b;c", ";", 3), "a;b");
  // Here true lets 'x' match the 'X' at 2, giving "a"; with false only the 'x' at 4 matches,
  // giving "aXb".
  EXPECT_EQ(app::TextBefore("aXbx", "x", 1, true), "a");
  EXPECT_EQ(app::TextBefore("aXbx", "x", 1, false), "aXb");
}

TEST(MarkerSearch, TextBetweenExWalksPieces) {
  const char* text = "<li>one</li><LI class=x>two</li>";
  int pos = 1;
  Text second = ">";
  // Finds "<li", then the second marker, and returns the text up to "</li>", setting pos to where
  // that text begins: '>' is at 4, so pos becomes 5.
  EXPECT_EQ(app::TextBetweenEx(text, pos, "<li", second, true, "</li>", true, false), "one");
  EXPECT_EQ(pos, 5);
  pos = 6;
  // From 6, the match is "<LI" at 13, which needs the case-insensitive seventh argument; its '>'
  // is at 24, so pos becomes 25.
  EXPECT_EQ(app::TextBetweenEx(text, pos, "<li", second, true, "</li>", true, false), "two");
  EXPECT_EQ(pos, 25);
  pos = 6;
  EXPECT_EQ(app::TextBetweenEx(text, pos, "<li", second, true, "</li>", false, false), "");  // case-sensitive
  pos = 1;
  Text copy;
  // With the fifth argument false and an empty second marker, the traced result runs from the
  // first marker itself, copy receives the first marker, and pos stays 1.
  EXPECT_EQ(app::TextBetweenEx(text, pos, "<li>", copy, false, "</li>"), "<li>one");
  EXPECT_EQ(copy, "<li>");
  EXPECT_EQ(pos, 1);
  pos = 1;
  Text missing = "#";
  EXPECT_EQ(app::TextBetweenEx(text, pos, "<li", missing, true, "</li>"), "");
  // When the first marker is found but the second is not, pos becomes -1; when the first marker is
  // absent, as below, pos stays unchanged.
  EXPECT_EQ(pos, -1);
  pos = 1;
  Text none = "x";
  EXPECT_EQ(app::TextBetweenEx("abc", pos, "z", none, false, "c"), "");
  EXPECT_EQ(pos, 1);
  pos = 1;
  Text tail = "=";
  EXPECT_EQ(app::TextBetweenEx("k=v", pos, "k", tail, true, ";", true, false), "v");  // no end: to the end
}

TEST(CookieLists, MergeByWholeNames) {
  struct Case {
    const char* oldList;
    const char* newList;
    const char* merged;
    const char* newAfter;
    const char* dropped;
  } cases[] = {
      {"a=1; b=2", "b=3", "a=1; b=3;", "b=3;", ""},
      {"a=1;b=2;", "c=3", "a=1; b=2; c=3;", "c=3;", ""},
      {"xa=5; a=1", "a=2", "xa=5; a=2;", "a=2;", ""},
      {"a=1; xa=5", "xa=6", "a=1; xa=6;", "xa=6;", ""},
      {"SID=1; b=2", "sid=9", "sid=9; b=2;", "sid=9;", ""},
      {"a=1; b=2", "b=deleted", "a=1;", "b=deleted;", "b=;"},
      {"a=1; b=2", "a=", "b=2;", "a=;", "a=;"},
      {"a=; b=2", "", "b=2;", "", "a=;"},
      {"", "a=1; ", "a=1;", "a=1;", ""},
      {"", "", "", "", ""},
      {"　a=1　", " b = 2 ", "a=1; b = 2;", "b = 2;", ""},  // full-width and ASCII blanks: items trimmed
      {"a=1; b=2", " b =  3 x ", "a=1; b =  3 x;", "b =  3 x;", ""},  // a name counts trimmed
      {"a=1; a=2", "a=3", "a=3;", "a=3;", ""},
      {"a=1", "; ; flag; c=x=y", "a=1; c=x=y;", "; ; flag; c=x=y;", ""},
      {"k=\xC4\xE3\xBA\xC3", "m=\xCA\xC0", "k=\xC4\xE3\xBA\xC3; m=\xCA\xC0;", "m=\xCA\xC0;", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.oldList) + " + " + c.newList);
    Text oldList = c.oldList, newList = c.newList, dropped;
    // MergeCookies writes the merged list back into oldList and returns it, each item followed by
    // ';' and items joined by "; ". Names match whole and regardless of case, so "xa" never
    // replaces "a", "sid" replaces "SID" with the new spelling, and repeated old names collapse
    // into one. An empty or "deleted" value removes the item and reports "name=;" in dropped.
    // newList is only trimmed and given a closing ';', and items without '=' stay in it but are
    // never merged.
    EXPECT_EQ(app::MergeCookies(oldList, newList, &dropped), c.merged);
    EXPECT_EQ(oldList, c.merged);
    EXPECT_EQ(newList, c.newAfter);
    EXPECT_EQ(dropped, c.dropped);
  }
}

TEST(CookieLists, ItemValuesByWholeName) {
  // Names match whole and regardless of case, and the name asked for is trimmed first;
  // std::nullopt means the name is absent, while "" means it is present with an empty value.
  EXPECT_EQ(app::CookieItemValue("xa=5; a=1;", "a"), "1");
  EXPECT_EQ(app::CookieItemValue("xa=5; A=1;", " a "), "1");
  EXPECT_EQ(app::CookieItemValue("xa=5;", "a"), std::nullopt);
  EXPECT_EQ(app::CookieItemValue("a=;", "a"), "");
}
