// The "JS调试器" page driven through its units: arguments, results and errors, the
// pretty-print button and the fetch from the local test server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/main_window_units.h"
#include "tests/app/regex_page_form.h"
#include "tests/support/gui.h"

namespace {

namespace units = app::units;
using app_tests::ToolPageForm;
using qm::Text;

constexpr int kScriptToolPage = 3;
constexpr char kHint[] = "以逗号分割参数";

const Text kEchoScript =
    "function echo(a,b,c,d,e){return [a,b,c,d,e].join('|') + '#' + arguments.length;}\r\n"
    "function short(a){return a + '/' + arguments.length;}\r\n"
    "function fails(){return undefinedName.x;}\r\n";

struct ArgumentCase {
  Text arguments;
  Text result;
};

TEST(ScriptTester, ArgumentsAreSplitAtCommas) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptText, kEchoScript);
  page.SetText(units::FunctionName, "echo");
  const ArgumentCase cases[] = {
      {"", "||||#5"},
      {kHint, "||||#5"},
      {"x", "x||||#5"},
      {"a,,b", "a||b||#5"},
      {"a,b,", "a|b|||#5"},
      {",", "||||#5"},
      {" a , b", " a | b|||#5"},
      {"1,2,3,4,5", "1|2|3|4|5#5"},
      {"甲，乙", "甲，乙||||#5"},  // a full-width comma separates nothing
  };
  for (auto& c : cases) {
    page.SetText(units::Arguments, c.arguments);
    page.Click(units::RunButton);
    EXPECT_EQ(page.Text(units::RunResult), c.result) << c.arguments;
  }
  EXPECT_EQ(page.Text(units::Arguments), "甲，乙");
}

TEST(ScriptTester, SixArgumentsRunNothing) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptText, kEchoScript);
  page.SetText(units::FunctionName, "echo");
  page.SetText(units::RunResult, "原来的结果");
  for (const char* arguments : {"1,2,3,4,5,6", "a,,,,,b", ",,,,,,"}) {
    page.SetText(units::Arguments, arguments);
    page.Click(units::RunButton);
    EXPECT_EQ(page.Text(units::RunResult), "原来的结果") << arguments;
  }
}

TEST(ScriptTester, AShorterFunctionStillRuns) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptText, kEchoScript);
  page.SetText(units::FunctionName, "short");
  page.SetText(units::Arguments, "x,y");
  page.Click(units::RunButton);
  EXPECT_EQ(page.Text(units::RunResult), "x/5");
}

TEST(ScriptTester, NoNameOrNoScriptRunsNothing) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::RunResult, "不变");
  page.SetText(units::ScriptText, kEchoScript);
  page.Click(units::RunButton);  // no function name
  EXPECT_EQ(page.Text(units::RunResult), "不变");
  EXPECT_EQ(page.Text(units::Arguments), "") << "the hint goes even so";
  page.SetText(units::ScriptText, "");
  page.SetText(units::FunctionName, "echo");
  page.Click(units::RunButton);
  EXPECT_EQ(page.Text(units::RunResult), "不变");
}

TEST(ScriptTester, ScriptErrorsShowTheErrorText) {
  ToolPageForm page(kScriptToolPage);
  struct {
    Text script, name, shown;
  } cases[] = {
      {"var = ;", "f", "【第1 行，第"},
      {kEchoScript, "fails", "undefinedName"},
      {kEchoScript, "missing", "'missing' 未定义"},
  };
  for (auto& c : cases) {
    page.SetText(units::ScriptText, c.script);
    page.SetText(units::FunctionName, c.name);
    page.SetText(units::RunResult, "");
    page.Click(units::RunButton);
    Text shown = page.Text(units::RunResult);
    EXPECT_NE(shown.find(c.shown), Text::npos) << c.name << ": " << shown;
  }
}

TEST(ScriptTester, ReleasingTheButtonOverTheArgumentsClearsOnlyTheHint) {
  ToolPageForm page(kScriptToolPage);
  HWND box = page.Window(units::Arguments);
  auto click = [box] {
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    testing_support::Pump(10);
  };
  EXPECT_EQ(page.Text(units::Arguments), kHint);
  click();
  EXPECT_EQ(page.Text(units::Arguments), "");
  page.SetText(units::Arguments, "1,2");
  click();
  EXPECT_EQ(page.Text(units::Arguments), "1,2");
}

TEST(ScriptTester, BeautifyLaysOutTheScriptBox) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptText, "function f(a){return a;}");
  page.Click(units::BeautifyButton);
  EXPECT_EQ(page.Text(units::ScriptText), "function f(a)\r\n{\r\n\treturn a;\r\n\t\r\n}");
}

Text TestServer(const char* variable) {
  const char* server = std::getenv(variable);
  return server ? server : "";
}

TEST(ScriptTester, FetchPrefixesAddressesWithoutHttp) {
  const Text server = TestServer("QM_TEST_HTTP");
  if (server.empty()) GTEST_SKIP() << "QM_TEST_HTTP is not set";
  ToolPageForm page(kScriptToolPage);
  const Text script = "function greet(name) {\r\n  return \"hello, \" + name;\r\n}\r\n";

  page.SetText(units::ScriptUrl, server + "/script_sample.js");
  page.Click(units::FetchButton);
  EXPECT_EQ(page.Text(units::ScriptUrl), "http://" + server + "/script_sample.js");
  EXPECT_EQ(page.Text(units::ScriptText), script);

  page.SetText(units::ScriptText, "");
  page.SetText(units::ScriptUrl, "http://" + server + "/script_sample.js");
  page.Click(units::FetchButton);
  EXPECT_EQ(page.Text(units::ScriptUrl), "http://" + server + "/script_sample.js");
  EXPECT_EQ(page.Text(units::ScriptText), script);

  // Nothing to fetch: the prefix alone, and the box gets the (empty) body.
  page.SetText(units::ScriptUrl, "");
  page.Click(units::FetchButton);
  EXPECT_EQ(page.Text(units::ScriptUrl), "http://");
  EXPECT_EQ(page.Text(units::ScriptText), "");

  // Upper-case letters are no "http": the prefix goes in front of it all.
  page.SetText(units::ScriptUrl, "HTTP://" + server + "/script_sample.js");
  page.Click(units::FetchButton);
  EXPECT_EQ(page.Text(units::ScriptUrl), "http://HTTP://" + server + "/script_sample.js");
}

TEST(ScriptTester, FetchLeavesHttpsAddressesAlone) {
  const Text server = TestServer("QM_TEST_HTTPS");
  if (server.empty()) GTEST_SKIP() << "QM_TEST_HTTPS is not set";
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptUrl, "https://" + server + "/script_sample.js");
  page.Click(units::FetchButton);
  EXPECT_EQ(page.Text(units::ScriptUrl), "https://" + server + "/script_sample.js");
}

}  // namespace
