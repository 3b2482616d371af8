// ScriptHost over the real "ScriptControl": languages, calls with texts and integers,
// functions declared with fewer parameters, and the error texts.
#include <gtest/gtest.h>

#include "app/script/script_host.h"

namespace {

using app::ScriptHost;
using qm::Text;

// When text is shorter than prefix, compare looks at fewer characters than prefix holds and cannot
// return 0, so the result is false.
bool StartsWith(const Text& text, const Text& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Language with no argument reports the current language. With one, it switches and returns what
// took effect: only the exact name "JScript" selects JScript, and any other name selects VBScript.
TEST(ScriptHost, StartsInJScriptAndSwitchesOnlyBetweenTheTwoLanguages) {
  ScriptHost host;
  ASSERT_TRUE(host.Created());
  EXPECT_EQ(host.Language(), "JScript");
  EXPECT_EQ(host.Language("VBScript"), "VBScript");
  EXPECT_EQ(host.Language("JScript"), "JScript");
  EXPECT_EQ(host.Language("Python"), "VBScript");
  EXPECT_EQ(host.Language("jscript"), "VBScript");  // the name is compared exactly
}

// Run always passes five texts and fills the missing ones with empty texts. "all" therefore gets
// "甲", "", "c", "", "" and returns "甲||c||#5", and "one" still sees an arguments.length of 5 with
// a string at index 4.
TEST(ScriptHost, RunPassesFiveTextsEvenToShorterFunctions) {
  ScriptHost host;
  host.ExecuteStatement(
      "function all(a,b,c,d,e){return [a,b,c,d,e].join('|') + '#' + arguments.length;}\r\n"
      "function one(a){return a + arguments.length + typeof arguments[4];}\r\n"
      "function none(){return '无参数';}");
  ASSERT_FALSE(host.Failed()) << host.FailureText();
  EXPECT_EQ(host.Run("all", "甲", "", "c"), "甲||c||#5");
  EXPECT_EQ(host.Run("one", "x"), "x5string");
  EXPECT_EQ(host.Run("none"), "无参数");
  EXPECT_FALSE(host.Failed());
}

// Texts reach the function as they are, in either language, whatever characters they hold.
TEST(ScriptHost, TextsReachTheFunctionUnchanged) {
  // The texts hold quotes, backslashes, escape sequences, each kind of line break, and pieces of
  // script syntax. Building the call as script source would change or break any of them.
  const Text texts[] = {"\"", "'", "\\", "a\\\"b'c", "\\u0041", "行一\r\n行二\n", "\t ", "中文，甲乙",
                        "</script>", "\" + x + \"", "&", "\"\"", "a\rb"};
  ScriptHost js;
  js.ExecuteStatement("function same(a,b,c,d,e){return [a,b,c,d,e].join('|');}");
  ScriptHost vb;
  vb.Language("VBScript");
  vb.ExecuteStatement("Function Same(a, b, c, d, e)\r\n  Same = a & \"|\" & b & \"|\" & c & \"|\" & d & \"|\" & e\r\nEnd Function");
  for (const Text& text : texts) {
    // The function joins five texts, so the expected value is the text, an empty one, the text,
    // "x" and the text, joined by "|".
    EXPECT_EQ(js.Run("same", text, "", text, "x", text), text + "||" + text + "|x|" + text) << text;
    EXPECT_FALSE(js.Failed()) << js.FailureText();
    EXPECT_EQ(vb.Run("Same", text, "", text, "x", text), text + "||" + text + "|x|" + text) << text;
    EXPECT_FALSE(vb.Failed()) << vb.FailureText();
  }
}

// Run and RunMixed each call the function once. Eval reads `calls` without calling anything, so
// after two calls it shows "2".
TEST(ScriptHost, EachRunCallsTheFunctionOnce) {
  ScriptHost host;
  host.ExecuteStatement("var calls = 0;\r\nfunction count(a){ calls++; return calls; }");
  EXPECT_EQ(host.Run("count", "x"), "1");
  EXPECT_EQ(host.RunMixed("count", "x", 1, 2, "", ""), "2");
  EXPECT_EQ(host.Eval("calls"), "2");
}

// With a and b as 6 and 7, a*b gives 42 and typeof a gives "number". This shows the integers
// arrive as numbers, not as texts.
TEST(ScriptHost, RunMixedPassesIntegersByValue) {
  ScriptHost host;
  host.ExecuteStatement("function mix(s,a,b,t,u){return s + (a*b) + typeof a + t + u;}");
  EXPECT_EQ(host.RunMixed("mix", "x", 6, 7, "y", "z"), "x42numberyz");
  EXPECT_FALSE(host.Failed()) << host.FailureText();
}

// Non-text results are turned into text: a true boolean shows as "True", and both undefined and
// null become an empty text. RunBytes returns the same result as bytes.
TEST(ScriptHost, ResultsOfOtherTypesBecomeText) {
  ScriptHost host;
  host.ExecuteStatement(
      "function num(){return 1.5*2+0.25;}\r\nfunction yes(){return 1<2;}\r\nfunction nothing(){}\r\n"
      "function nul(){return null;}");
  EXPECT_EQ(host.Run("num"), "3.25");
  EXPECT_EQ(host.Run("yes"), "True");
  EXPECT_EQ(host.Run("nothing"), "");
  EXPECT_EQ(host.Run("nul"), "");
  EXPECT_EQ(host.Eval("'中' + 1"), "中1");
  EXPECT_EQ(host.RunBytes("num"), qm::BytesFromText("3.25"));
}

TEST(ScriptHost, VBScriptFunctionsRunToo) {
  ScriptHost host;
  host.Language("VBScript");
  // VBScript takes exactly its parameters, and Run always passes five.
  host.ExecuteStatement("Function Join5(a, b, c, d, e)\r\n  Join5 = a & \"-\" & b & c & d & e\r\nEnd Function");
  ASSERT_FALSE(host.Failed()) << host.FailureText();
  // The missing three arguments arrive as empty texts, so the result is "a" & "-" & "b" followed
  // by three empty texts: "a-b".
  EXPECT_EQ(host.Run("Join5", "a", "b"), "a-b");
  // "n" & "-" & 4 & 2 & "" & "" concatenates to "n-42".
  EXPECT_EQ(host.RunMixed("Join5", "n", 4, 2, "", ""), "n-42");
}

// The second statement fails to compile. The error text gives its line and column first, then the
// error code, source, description and the failing statement, in that order. After a compile error,
// FailureText holds the same text as ErrorText.
TEST(ScriptHost, CompileErrorsAreDescribedWithTheirPlace) {
  ScriptHost host;
  host.ExecuteStatement("var ok = 1;\r\nvar = ;");
  ASSERT_TRUE(host.Failed());
  Text text = host.ErrorText();
  EXPECT_TRUE(StartsWith(text, "【第2 行，第")) << text;
  for (const char* part : {"列 错误】【代码：-", "】【源：", "】【描述：", "】【语句：var = ;】"})
    EXPECT_NE(text.find(part), Text::npos) << part << " in " << text;
  EXPECT_EQ(host.FailureText(), text);
}

// A run that throws returns an empty text, and the thrown message appears as the description.
TEST(ScriptHost, RuntimeErrorsAndMissingFunctionsFail) {
  ScriptHost host;
  host.ExecuteStatement("function boom(){ throw new Error('坏了'); }\r\nvar notAFunction = 3;");
  ASSERT_FALSE(host.Failed());
  EXPECT_EQ(host.Run("boom"), "");
  ASSERT_TRUE(host.Failed());
  EXPECT_NE(host.FailureText().find("【描述：坏了】"), Text::npos) << host.FailureText();

  // Calling an undefined name fails, and the failure text names it. Calling a variable that holds
  // a number fails as well.
  host.Run("nosuch");
  ASSERT_TRUE(host.Failed());
  EXPECT_NE(host.FailureText().find("nosuch"), Text::npos) << host.FailureText();

  host.Run("notAFunction");
  EXPECT_TRUE(host.Failed());

  // A good call afterwards reports no stale error.
  EXPECT_EQ(host.Eval("2*3"), "6");
  // Failed and FailureText describe only the latest call.
  EXPECT_FALSE(host.Failed());
  EXPECT_EQ(host.FailureText(), "");
}

// The copy runs code that was added through the original, and destroying the copy leaves the
// original's engine usable. Reset clears the failure state and goes back to JScript.
TEST(ScriptHost, ACopySharesTheEngine) {
  ScriptHost host;
  host.AddCode("function seven(){return 7;}");
  {
    ScriptHost copy(host);
    EXPECT_EQ(copy.Run("seven"), "7");
  }
  EXPECT_EQ(host.Run("seven"), "7");
  host.Reset();
  EXPECT_FALSE(host.Failed());
  EXPECT_EQ(host.Language(), "JScript");
}

}  // namespace
