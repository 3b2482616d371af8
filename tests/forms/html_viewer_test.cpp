// The HTML viewer: where the browser control cannot render (Wine), the page's text shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/html_text.h"
#include "forms/runtime.h"
#include "tests/support/gui.h"

namespace {

// UTF-8 bytes of a wide text (narrow literals here are GBK).
std::string U8(const std::wstring& w) {
  // With a null output buffer the call only returns how many UTF-8 bytes the text needs. An empty
  // text gives 0, so the result is an empty string.
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  // The string is sized to exactly n bytes. The length passed is w.size() rather than -1, so no
  // terminating NUL is converted or counted.
  std::string out(static_cast<size_t>(n), '\0');
  // The second call converts for real, writing straight into the string's own storage.
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The rows find the charset from the header, a meta charset, a meta http-equiv, a UTF-8 BOM, and
// otherwise GBK. Block tags become CRLF, script and style bodies vanish even when they hold
// markup, and unknown entities and a lone & stay as written. A > quoted inside an attribute does
// not end the tag, and whitespace runs become one space. Empty blocks leave no blank lines, an
// unclosed tag still shows its text, and empty input gives empty output.
TEST(HtmlText, CharsetAndMarkup) {
  struct Case {
    std::string body;
    std::string contentType;
    std::wstring expected;
  };
  const Case cases[] = {
      {"<p>中文</p>", "text/html; charset=GBK", L"中文"},
      {U8(L"<p>中文</p>"), "text/html; charset=utf-8", L"中文"},
      {U8(L"<meta charset=\"utf-8\"><b>中文</b>"), "text/html", L"中文"},
      {"<meta http-equiv=Content-Type content='text/html; charset=gb2312'>中文", "", L"中文"},
      {"\xEF\xBB\xBF" + U8(L"中文"), "", L"中文"},
      {"中文", "", L"中文"},  // no charset anywhere: GBK
      {"a<br>b<p>c</p>d", "", L"a\r\nb\r\nc\r\nd"},
      {"x<script>if (a<b) document.write('<p>no</p>')</script>y<style>p{}</style>z", "", L"xyz"},
      {"1 &lt; 2 &amp;&amp; 3 &gt; 2&nbsp;&#20013;&#x6587; &bogus; &", "", L"1 < 2 && 3 > 2 中文 &bogus; &"},
      {"<a href=\"x>y\" title='>'>link</a>  and \r\n  more", "", L"link and more"},
      {"<!-- <p>hidden</p> -->shown", "", L"shown"},
      {"a < b", "", L"a < b"},
      {"<p>\n\n</p><p></p><p></p>end", "", L"end"},
      {"<div>unclosed", "", L"unclosed"},
      {"", "", L""},
  };
  // SCOPED_TRACE labels a failure with the raw body. The actual wide output is converted to UTF-8
  // so it can be printed next to the failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_TRUE(forms::HtmlToPlainText(c.body, c.contentType) == c.expected) << U8(forms::HtmlToPlainText(c.body, c.contentType));
  }
}

// Host of the HTTP server that serves the test pages, taken from the environment. When it is null
// the viewer test is skipped, not failed.
const char* TestServer() { return std::getenv("QM_TEST_HTTP"); }

struct ViewerCase {
  const char* path;
  const char* expected;  // GBK text that the plain view must show
};

// Each path gets a fresh one-unit form whose HtmlViewer loads base plus path. The test waits for a
// page to show, then requires the text fallback to be in use. The missing page must show the
// could-not-open text instead of content.
TEST(HtmlViewer, ShowsThePageTextWhereNothingRenders) {
  if (!TestServer()) GTEST_SKIP() << "QM_TEST_HTTP is not set";
  const std::string base = std::string("http://") + TestServer();
  const ViewerCase cases[] = {
      {"/page_gbk.htm", "欢迎使用 Quillmar"},
      {"/page_utf8.htm", "正文 text"},
      {"/no-such-page.htm", "无法打开页面："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    forms::FormDef def;
    def.name = "Viewer";
    def.width = 400, def.height = 300;
    forms::UnitDef unit;
    unit.name = "超文本浏览框1";
    unit.kind = forms::UnitKind::HtmlViewer;
    unit.width = 380, unit.height = 250;
    unit.address = base + c.path;
    def.units.push_back(unit);
    testing_support::RequireWindowsCanBeMade("the form");
    auto& form = forms::LoadForm(def);
    auto& viewer = form.Get<forms::HtmlViewer>("超文本浏览框1");
    // ASSERT ends the whole test at the first page that never shows within the limit given to
    // PumpUntil; later paths are not tried.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return viewer.PageShown(); }, 20000));
    EXPECT_TRUE(viewer.ShowsFallback());
    EXPECT_NE(viewer.ShownText().find(c.expected), std::string::npos) << viewer.ShownText();
    // ShownText is searched for a plain ASCII word, so the narrow-string find works on the GBK
    // bytes it holds.
    EXPECT_EQ(viewer.ShownText().find("hidden"), std::string::npos);
    // The form is destroyed and messages pumped before the next case builds a form with the same
    // unit name.
    form.Destroy();
    testing_support::Pump(20);
  }
}

}  // namespace
