// The "封包测试" page driven through its units: real windows, real clicks, the test server.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/encoding/conversions.h"
#include "app/http/packet_tester.h"
#include "app/http/timed_request.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "forms/runtime.h"
#include "tests/app/http_fixture.h"
#include "tests/support/gui.h"

using forms::EditBox;
using http_test::Echo;
using http_test::Escape;
using http_test::Url;

namespace {

// The main window as the program defines it, without its start-up and exit work (update
// check, skins, library download, updater file): only its units and their handlers.
forms::FormDef PageDef() {
  // Points the program's own server requests at the plain test server for the handlers these tests
  // run.
  SetEnvironmentVariableA("QUILLMAR_SERVER", http_test::PlainServer().c_str());  // nothing leaves 127.0.0.1
  forms::FormDef form = app::MainWindowDef();
  // Clearing these three hooks removes the start-up and exit work while leaving every unit's
  // handler in place.
  form.onCreated = nullptr;
  form.onQueryClose = nullptr;
  form.onDestroy = nullptr;
  return form;
}

// The timer is killed first so that it fires only once; destroying the window then ends the form
// while the click handler is still waiting for its request.
void CALLBACK DestroyOnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  DestroyWindow(hwnd);
}

class PacketTesterPage : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping comes before any window exists, so TearDown's lookup by name finds no form and
    // destroys nothing.
    if (http_test::PlainServer().empty()) GTEST_SKIP() << "no QM_TEST_HTTP";
    testing_support::RequireWindowsCanBeMade("the form");
    form_ = &forms::LoadForm(PageDef());
    // Pages are chosen by index, and the method combo goes back to item 0 so no test inherits the
    // method an earlier one set.
    Form().Get<forms::Pages>(app::units::NavPages).SetCurrent(2);  // "POST工具"
    Form().Get<forms::Pages>(app::units::ToolPages).SetCurrent(0);  // "封包测试"
    Method().SetCurrent(0);
  }
  void TearDown() override {
    // Some tests destroy the window themselves, so it is destroyed here only when the form can
    // still be found; the leftover WM_QUIT is then removed so it does not stop the next test's
    // message loop.
    if (forms::FindForm("MainWindow")) DestroyWindow(form_->Window());
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // left by the last form's end
  }
  // The form is looked up by name on every call rather than through form_, so that once the window
  // is gone the lookup returns no form.
  forms::Form& Form() { return *forms::FindForm("MainWindow"); }
  forms::ComboBox& Method() { return Form().Get<forms::ComboBox>("组合框1"); }
  void Set(const char* unit, const std::string& text) { Form().Get<EditBox>(unit).SetText(text); }
  std::string Get(const char* unit) { return Form().Get<EditBox>(unit).GetText(); }
  // The tests read the reply boxes as soon as SendMessageA returns, so the send finishes inside
  // the click; timers still fire during that wait, which the closing tests rely on.
  void Click() { SendMessageA(Form().Get<forms::Button>("按钮1").Window(), BM_CLICK, 0, 0); }

  forms::Form* form_ = nullptr;
};

}  // namespace

TEST_F(PacketTesterPage, SendsWhatThePageHoldsAndShowsTheReply) {
  // The cookie texts are escaped so that ';', ' ', '=' and '/' reach /echo inside the query. The
  // cookies box shows only the name=value parts, so the path attribute does not appear.
  Set("编辑框_提交地址", Url("/echo?set=" + Escape("pt=1; path=/") + "&set=" + Escape("pu=2")));
  Method().SetCurrent(1);
  Set("编辑框_提交数据", "name=%D6%D0&x=1");
  // A header line without a colon, "RefererNo", results in no Referer header being sent. The
  // Content-Length of 15 is the data text's length: 5 + 6 + 4 bytes.
  Set("编辑框_提交协议头", "X-Page: yes\r\nRefererNo");
  Click();
  Echo echo(Get("编辑框_返回数据"));
  EXPECT_EQ(echo.requestLine.substr(0, 10), "POST /echo");
  EXPECT_EQ(echo.Get("X-Page"), "yes");
  EXPECT_EQ(echo.Get("Referer"), "<none>");
  EXPECT_EQ(echo.Get("Content-Length"), "15");
  EXPECT_EQ(echo.body, "name=%D6%D0&x=1");  // shown as it came: no UTF-8 declared
  EXPECT_EQ(Get("编辑框_返回Cookies"), "pt=1;pu=2;");
  EXPECT_FALSE(app::PacketTester::Busy());
}

TEST_F(PacketTesterPage, ForbiddenRedirectShowsTheRedirectItself) {
  Set("编辑框_提交地址", Url("/redirect?to=/echo"));
  // When checked, the redirect is not followed and the page shows the redirect's own body; when
  // unchecked, the page shows the echo of the followed request.
  Form().Get<forms::CheckBox>("选择框1").SetChecked(true);
  Click();
  EXPECT_EQ(Get("编辑框_返回数据"), "moved");
  Form().Get<forms::CheckBox>("选择框1").SetChecked(false);
  Click();
  EXPECT_EQ(Echo(Get("编辑框_返回数据")).requestLine, "GET /echo HTTP/1.1");
}

TEST_F(PacketTesterPage, UtfEightBodiesAreConvertedOnlyWhenDeclared) {
  const std::string gbk = "中文 %41 UTF-8 <p>";  // GBK, as every literal here
  const std::string utf8 = app::GbkToUtf8(gbk);
  const std::string meta = "<html><head><meta charset=\"UTF-8\"></head>" + utf8;
  const std::string metaOld =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + utf8;
  struct Case {
    const char* name;
    std::string body;
    std::string type;
    std::string shown;
  } cases[] = {
      {"charset in Content-Type", utf8, "text/html; charset=utf-8", gbk},
      {"charset in any case", utf8, "text/plain;Charset=\"UTF8\"", gbk},
      {"meta charset", meta, "text/html", app::Utf8ToGbk(meta)},
      {"http-equiv meta", metaOld, "text/html", app::Utf8ToGbk(metaOld)},
      {"header names GBK, meta says UTF-8", "<meta charset=utf-8>" + gbk, "text/html; charset=gbk",
       "<meta charset=utf-8>" + gbk},
      {"GBK body that mentions UTF", gbk, "text/html", gbk},
      // Only a meta tag speaks for the page.
      {"script charset before the meta", "<script charset=\"utf-8\" src=\"a.js\"></script><meta charset=\"gbk\">" + gbk,
       "text/html", "<script charset=\"utf-8\" src=\"a.js\"></script><meta charset=\"gbk\">" + gbk},
      {"script charset, no meta", "<script charset=utf-8></script>" + gbk, "text/html",
       "<script charset=utf-8></script>" + gbk},
      {"text that mentions a charset", "<p>charset=utf-8</p>" + gbk, "text/html", "<p>charset=utf-8</p>" + gbk},
      {"first meta with a charset decides", "<meta name=x><meta charset=gbk><meta charset=utf-8>" + gbk,
       "text/html", "<meta name=x><meta charset=gbk><meta charset=utf-8>" + gbk},
      {"meta beyond 1024 bytes", std::string(1100, ' ') + "<meta charset=utf-8>" + gbk, "text/html",
       std::string(1100, ' ') + "<meta charset=utf-8>" + gbk},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is served by /body with its body and Content-Type. The cases expect conversion
    // from UTF-8 when the Content-Type charset names UTF-8 in any case, quoted or without a
    // hyphen; otherwise the first meta tag with a charset in the first 1024 bytes decides, and a
    // header charset naming another encoding wins over the meta.
    Set("编辑框_提交地址", Url("/body?data=" + Escape(c.body) + "&ctype=" + Escape(c.type)));
    Click();
    EXPECT_EQ(Get("编辑框_返回数据"), c.shown);
  }
}

TEST_F(PacketTesterPage, ClosingTheProgramDuringASendGivesTheRequestUp) {
  Set("编辑框_提交地址", Url("/echo?delay=20"));
  HWND window = Form().Window();
  // The main window goes while the send waits; the program's loop then ends.
  SetTimer(window, 1, 300, DestroyOnTimer);
  DWORD start = GetTickCount();
  Click();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(forms::FindForm("MainWindow"), nullptr);
  EXPECT_FALSE(app::PacketTester::Busy());
  // Returning within 15 seconds shows that the request was given up once the window had gone
  // rather than awaited to its end.
  EXPECT_LT(GetTickCount() - start, 15000u) << "waited for the reply of a window that is gone";
}

TEST_F(PacketTesterPage, ReplyForAClosedWindowIsDropped) {
  forms::FormDef other;
  other.name = "Other";
  other.width = 100, other.height = 100;
  // A second, hidden form keeps the program's loop alive after the main window is destroyed, so
  // only the reply's target is gone.
  forms::Form& keep = forms::LoadForm(other, false);  // the program goes on without the main window
  Set("编辑框_提交地址", Url("/echo?delay=1"));
  SetTimer(Form().Window(), 1, 200, DestroyOnTimer);
  Click();
  EXPECT_EQ(forms::FindForm("MainWindow"), nullptr);
  EXPECT_FALSE(app::PacketTester::Busy());
  DestroyWindow(keep.Window());
}
