// The "JS调试器" page driven through its units: arguments, results and errors, the
// pretty-print button and the fetch from the local test server.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/main_window_units.h"
#include "tests/app/regex_page_form.h"
#include "tests/support/committed_memory.h"
#include "tests/support/gui.h"

namespace {

namespace units = app::units;
using app_tests::ToolPageForm;
using qm::Text;

// The index that ToolPageForm uses to open the script page.
constexpr int kScriptToolPage = 3;
// The text the Arguments box starts with. A run while it is still there counts as no arguments, as
// the second case below shows.
constexpr char kHint[] = "以逗号分割参数";

// echo joins all five arguments and appends arguments.length. short declares one parameter. fails
// reads from an undeclared name, so it fails only when called, not when the script is added.
const Text kEchoScript =
    "function echo(a,b,c,d,e){return [a,b,c,d,e].join('|') + '#' + arguments.length;}\r\n"
    "function short(a){return a + '/' + arguments.length;}\r\n"
    "function fails(){return undefinedName.x;}\r\n";

struct ArgumentCase {
  Text arguments;
  Text result;
};

// The page splits Arguments at ASCII commas into at most five texts and fills the rest with empty
// ones. Worked: "a,b," gives "a", "b" and "", plus two empty texts, so the result is "a|b|||#5".
// Blanks around the commas are kept.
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
  // After the runs the box still holds the last arguments. A run leaves any text other than the
  // hint as it is.
  EXPECT_EQ(page.Text(units::Arguments), "甲，乙");
}

// Six or more pieces leave RunResult as it was. ",,,,,," is seven empty pieces.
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

// short gets "x" as a, but arguments.length is still 5, so it shows "x/5".
TEST(ScriptTester, AShorterFunctionStillRuns) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptText, kEchoScript);
  page.SetText(units::FunctionName, "short");
  page.SetText(units::Arguments, "x,y");
  page.Click(units::RunButton);
  EXPECT_EQ(page.Text(units::RunResult), "x/5");
}

// Without a function name, or with an empty script, the run shows nothing new. Even so, pressing
// the button clears the hint from Arguments.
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

// Each failure puts part of the error text into RunResult: a compile error with its line, a
// run-time error naming the undeclared identifier, and a function that does not exist.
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
  // The mouse messages go straight to the box through SendMessageA. Pump then lets the thread
  // handle whatever they caused before the text is read.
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

// The button lays the code out with brace style 1, the same output the formatter table expects for
// "BraceOnItsOwnLine".
TEST(ScriptTester, BeautifyLaysOutTheScriptBox) {
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptText, "function f(a){return a;}");
  page.Click(units::BeautifyButton);
  EXPECT_EQ(page.Text(units::ScriptText), "function f(a)\r\n{\r\n\treturn a;\r\n}");
}

// Pressing the button again and again leaves the laid-out script as the first press made it.
TEST(ScriptTester, BeautifyAgainChangesNothing) {
  ToolPageForm page(kScriptToolPage);
  const Text laidOut = "function add(a,b)\r\n{\r\n\treturn Number(a)+Number(b);\r\n}";
  // The three inputs are unformatted code, the laid-out code itself, and LF code with two-blank
  // indents. Each must give the same laid-out function.
  for (const Text& script : {Text("function add(a,b){return Number(a)+Number(b);}"), laidOut,
                             Text("function add(a,b) {\n  return Number(a) + Number(b);\n}\n")}) {
    page.SetText(units::ScriptText, script);
    page.Click(units::BeautifyButton);
    const Text first = page.Text(units::ScriptText);
    // Only the start is compared, because the LF input ends with a line break that may leave more
    // after the closing brace.
    EXPECT_EQ(first.substr(0, laidOut.size()), laidOut);
    // Nine more presses must each leave the box exactly as the first press left it.
    for (int click = 2; click <= 10; ++click) {
      page.Click(units::BeautifyButton);
      ASSERT_EQ(page.Text(units::ScriptText), first) << "click " << click;
    }
  }
}

// Each run sees the built-ins and globals as a new engine has them, whatever the runs before
// it did to them: a script that overwrites or extends them, then another that uses them; and
// the same script twice where its function changes them.
TEST(ScriptTester, ARunSeesNothingEarlierRunsDid) {
  // In each case the second run must see the engine as new. In the "same script" cases, an engine
  // kept from the first run would make f return 7 from the replaced Math.floor, or 2 from the
  // prototype counter.
  ToolPageForm page(kScriptToolPage);
  struct Run {
    Text script, function, shows;
  };
  const struct {
    const char* name;
    Run first, then;
  } cases[] = {
      {"built-in overwritten at the top",
       {"parseInt = function(){return 7;};\r\nfunction a(){return parseInt('5');}", "a", "7"},
       {"function b(){return parseInt('5');}", "b", "5"}},
      {"built-in overwritten by the function",
       {"function a(){parseInt = function(){return 7;}; return 'a';}", "a", "a"},
       {"function b(){return parseInt('5');}", "b", "5"}},
      {"prototype extended",
       {"Object.prototype.x = 1;\r\nfunction a(){return ({}).x;}", "a", "1"},
       {"function b(){return typeof ({}).x;}", "b", "undefined"}},
      {"string method replaced",
       {"function a(){String.prototype.toUpperCase = function(){return 'no';}; return 'ab'.toUpperCase();}", "a",
        "no"},
       {"function b(){return 'ab'.toUpperCase();}", "b", "AB"}},
      {"global defined",
       {"function a(){total = 5; return total;}", "a", "5"},
       {"function b(){return typeof total;}", "b", "undefined"}},
      {"same script, its function replaces Math.floor",
       {"function f(){var r = Math.floor(2.5); Math.floor = function(){return 7;}; return r;}", "f", "2"},
       {"function f(){var r = Math.floor(2.5); Math.floor = function(){return 7;}; return r;}", "f", "2"}},
      {"same script, its function counts on a prototype",
       {"function f(){Array.prototype.n = (Array.prototype.n || 0) + 1; return [].n;}", "f", "1"},
       {"function f(){Array.prototype.n = (Array.prototype.n || 0) + 1; return [].n;}", "f", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every box is set before each click, so nothing shown comes from the run before.
    for (const Run* run : {&c.first, &c.then}) {
      page.SetText(units::ScriptText, run->script);
      page.SetText(units::FunctionName, run->function);
      page.SetText(units::Arguments, "");
      page.SetText(units::RunResult, "");
      page.Click(units::RunButton);
      EXPECT_EQ(page.Text(units::RunResult), run->shows) << run->script;
    }
  }
}

using testing_support::CommittedPrivateBytes;

// Clicks as a user makes them, round after round: every click shows what the same click
// showed the first time (nothing of an earlier script is left), and a hundred runs leave no
// megabytes behind.
TEST(ScriptTester, RepeatedClicksShowTheSameAndKeepNoMemory) {
  ToolPageForm page(kScriptToolPage);
  struct Click {
    const char* name;
    const char* button;
    Text script, function, arguments;
    const char* shownIn;
    Text shows;  // part of what the click shows
  } clicks[] = {
      {"run", units::RunButton, kEchoScript, "echo", "a,,b", units::RunResult, "a||b||#5"},
      {"earlier function gone", units::RunButton, "function other(){return 1;}", "echo", "", units::RunResult,
       "'echo' 未定义"},
      {"earlier global gone", units::RunButton,
       "function count(){ total = (typeof total == 'undefined' ? 0 : total) + 1; return total + typeof echo; }",
       "count", "", units::RunResult, "1undefined"},
      {"script fails to add", units::RunButton, "var = ;", "f", "", units::RunResult, "【第1 行，第"},
      {"function fails", units::RunButton, kEchoScript, "fails", "", units::RunResult, "'undefinedName'"},
      {"lay out", units::BeautifyButton, "function f(a){return a;}", "", "", units::ScriptText,
       "function f(a)\r\n{\r\n\treturn a;\r\n}"},
      {"lay out bad input", units::BeautifyButton, "function ( { ' \"x;}} /* ", "", "", units::ScriptText, "function"},
  };
  // Round 0 records what each click shows. Rounds 1 to 11 must show exactly the same, which makes
  // 11 rounds of 7 clicks, the 77 clicks that are measured.
  constexpr int kRounds = 12;
  // The map is keyed by the name's pointer, which stays the same in every round because each name
  // comes from the same array entry.
  std::map<const char*, Text> first;
  size_t before = 0;
  for (int round = 0; round < kRounds; ++round) {
    // The first round loads what any first use loads.
    if (round == 1) before = CommittedPrivateBytes();
    for (const Click& c : clicks) {
      page.SetText(units::ScriptText, c.script);
      page.SetText(units::FunctionName, c.function);
      page.SetText(units::Arguments, c.arguments);
      page.SetText(units::RunResult, "");
      page.Click(c.button);
      Text shown = page.Text(c.shownIn);
      if (round == 0) {
        EXPECT_NE(shown.find(c.shows), Text::npos) << c.name << ": " << shown;
        first[c.name] = shown;
      } else {
        // ASSERT stops the test at the first difference, so one broken click does not flood the
        // output.
        ASSERT_EQ(shown, first[c.name]) << c.name << " in round " << round;
      }
    }
  }
  // Growth is measured in MiB from the baseline to the end of the last round.
  const double grownMb = (double(CommittedPrivateBytes()) - double(before)) / (1024 * 1024);
  // A click that left behind what a procedure call through the argument array leaves under
  // Wine (about 4 MB) would add hundreds of megabytes over these 77 clicks.
  EXPECT_LT(grownMb, 8.0) << "committed memory grew by " << grownMb << " MB";
  // The count assumes seven entries in clicks.
  std::printf("committed private memory after %d clicks: %+.1f MB\n", (kRounds - 1) * 7, grownMb);
}

// Returns the named environment variable, or an empty text when it is not set. The tests use its
// value as the server's address without any scheme.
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

  // The script box is emptied first, so the check that follows shows this second fetch filled it
  // again.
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

// An https address keeps its scheme unchanged. Only the address box is checked here.
TEST(ScriptTester, FetchLeavesHttpsAddressesAlone) {
  const Text server = TestServer("QM_TEST_HTTPS");
  if (server.empty()) GTEST_SKIP() << "QM_TEST_HTTPS is not set";
  ToolPageForm page(kScriptToolPage);
  page.SetText(units::ScriptUrl, "https://" + server + "/script_sample.js");
  page.Click(units::FetchButton);
  EXPECT_EQ(page.Text(units::ScriptUrl), "https://" + server + "/script_sample.js");
}

}  // namespace
