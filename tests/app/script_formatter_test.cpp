// The JavaScript pretty-printer, run in the real "ScriptControl".
#include <gtest/gtest.h>

#include "app/script/js_formatter.h"
#include "app/script/script_host.h"

namespace {

using qm::Text;

struct FormatCase {
  const char* name;
  Text code;
  int type;
  int style;
  Text expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, FollowsTheLayoutRules) {
  const FormatCase& c = GetParam();
  auto formatted = app::FormatScript(c.code, c.type, c.style);
  ASSERT_TRUE(formatted.has_value());
  EXPECT_EQ(*formatted, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formatter, FormatTable,
    ::testing::Values(
        FormatCase{"BraceOnItsOwnLine", "function f(a){return a;}", 0, 1,
                   "function f(a)\r\n{\r\n\treturn a;\r\n\t\r\n}"},
        FormatCase{"BraceEndsTheLine", "function f(a){return a;}", 0, 0, "function f(a){\r\n\treturn a;\r\n\t\r\n}"},
        FormatCase{"BraceWithoutLineBreak", "function f(a){return a;}", 0, 2, "function f(a){return a;\r\n\t\r\n}"},
        FormatCase{"SpacesAroundOperatorsGo", "a = b + 1 ;", 0, 1, "a=b+1;\r\n"},
        FormatCase{"ForHeaderStaysOnOneLine", "for (i = 0; i < 3; i++) {x();}", 0, 0,
                   "for(i=0;i<3;i++){\r\n\tx();\r\n\t\r\n}"},
        FormatCase{"KeywordsKeepTheirSpace", "var o = new Date(); delete o.x; return o;", 0, 1,
                   "var o=new Date();\r\ndelete o.x;\r\nreturn o;\r\n"},
        FormatCase{"InGetsSpacesOnBothSides", "for(var k in o){}", 0, 0, "for(var k in o){\r\n\t\r\n}"},
        FormatCase{"IfElse", "if(a){b;}else{c;}", 0, 0, "if(a){\r\n\tb;\r\n\t\r\n}else {\r\n\tc;\r\n\t\r\n}"},
        FormatCase{"SwitchCase", "switch(a){case 1:b;}", 0, 0, "switch(a){\r\n\tcase 1:b;\r\n\t\r\n}"},
        FormatCase{"StringsKeepEverything", "s = 'a; b{c} //d';", 0, 1, "s='a; b{c} //d';\r\n"},
        FormatCase{"OtherQuoteInsideAString", "s = \"it's ; x\";", 0, 1, "s=\"it's ; x\";\r\n"},
        FormatCase{"EscapedQuoteDoesNotEndTheString", "s = \"a\\\" ;b\";", 0, 1, "s=\"a\\\" ;b\";\r\n"},
        FormatCase{"ChineseInStrings", "s = '中文 字；';", 0, 1, "s='中文 字；';\r\n"},
        FormatCase{"LineBreakIsCrLfThenIndentation", "if(x){a;\r\nb;}", 0, 0,
                   "if(x){\r\n\ta;\t\r\n\tb;\r\n\t\r\n}"},
        FormatCase{"LineBreakEndsAnOpenString", "s = 'open\r\nt = 1;", 0, 1, "s='open\r\nt=1;\r\n"},
        FormatCase{"LineComment", "// a = b;\r\nx = 1;", 0, 1, "// a = b;\r\nx=1;\r\n"},
        FormatCase{"BlockComment", "/* a = b; */x = 1;", 0, 1, "/* a = b; */x=1;\r\n"},
        // Compressing adds no line breaks; the LF of a source line break stays.
        FormatCase{"CompressDropsComments", "var a = 1; /* c d */ b(); // e f\r\n", 1, 1, "var a=1;b();\n"},
        FormatCase{"CompressKeepsNothingOfAComment", "a /* b c */; d", 1, 1, "a;d"},
        FormatCase{"CompressClosesBraces", "function f(){return 1}\r\nf();", 1, 1, "function f(){return 1};\nf();"},
        FormatCase{"WordsStaySeparate", "if (typeof x == 'undefined') throw e;", 0, 1,
                   "if(typeof x=='undefined')throw e;\r\n"},
        FormatCase{"RegexLiteralKeepsItsStar", "r = /a*/g;", 0, 1, "r=/a*/g;\r\n"},
        // Blanks stay where the tokens on either side would otherwise read as others.
        FormatCase{"PlusBeforeIncrement", "x = a + ++b;", 0, 1, "x=a+ ++b;\r\n"},
        FormatCase{"MinusBeforeMinus", "y = a - -b;", 0, 1, "y=a- -b;\r\n"},
        FormatCase{"MinusBeforeDecrement", "y = a - --b + +c;", 0, 1, "y=a- --b+ +c;\r\n"},
        FormatCase{"NumberBeforeDot", "s = 1 .toString();", 0, 1, "s=1 .toString();\r\n"},
        FormatCase{"DivisionBeforeRegex", "n = a / /b/.source.length;", 0, 1, "n=a/ /b/.source.length;\r\n"},
        FormatCase{"RegexKeepsItsBlanks", "r = / a [/ ]b/g;", 0, 1, "r=/ a [/ ]b/g;\r\n"},
        FormatCase{"DivisionIsNoRegex", "q = (a + b) / 2 / c;", 0, 1, "q=(a+b)/2/c;\r\n"},
        // A line break after "return" would end the statement.
        FormatCase{"ReturnKeepsItsBrace", "function f(){return {a:1};}", 0, 1,
                   "function f()\r\n{\r\n\treturn {\r\n\t\ta:1\r\n\t};\r\n\t\r\n}"},
        FormatCase{"Empty", "", 0, 1, ""}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// What the layout changes must not change what the script does: each script runs in the real
// script control as written and as laid out, and "run" gives the same result both times.
struct MeaningCase {
  const char* name;
  Text script;  // defines run()
};

TEST(Formatter, LaidOutScriptsRunTheSame) {
  const MeaningCase cases[] = {
      {"Program",
       "function check(s, n) {\r\n"
       "  var out = [], i; /* collect */\r\n"
       "  for (i = 0; i < n; i++) { out.push(s.charAt(i % s.length)); }\r\n"
       "  if (typeof s == 'string' && /b*c/.test('abc')) { out.push(\"q\\\"t\"); } else { out.push('no'); }\r\n"
       "  // done\r\n"
       "  switch (s.length) { case 2: out.push('三'); break; default: out.push('?'); }\r\n"
       "  for (var k in { a: 1 }) out.push(k);\r\n"
       "  try { throw 'e'; } catch (e) { out.push(e); } finally { out.push('f'); }\r\n"
       "  return out.join(',');\r\n"
       "}\r\n"
       "function run() { return check('xy', 3); }"},
      {"PlusBeforeIncrement", "function run() { var a = 1, b = 2, x; x = a + ++b; return [x, a, b].join(); }"},
      {"MinusBeforeMinus", "function run() { var a = 5, b = 2, y; y = a - -b; return y; }"},
      {"MinusBeforeDecrement", "function run() { var a = 5, b = 2, y; y = a - --b - - -a; return [y, b].join(); }"},
      {"PostfixThenPlus", "function run() { var i = 1, j = 2; var k = i++ + +j; return [k, i].join(); }"},
      {"ReturnedObject", "function f() { return { a: 1, b: 'x' }; }\r\nfunction run() { var o = f(); return o ? o.a + o.b : 'none'; }"},
      {"ThrownObject", "function run() { try { throw { m: 'thrown' }; } catch (e) { return e ? e.m : 'none'; } }"},
      {"NumberMember", "function run() { return 1 .toString() + 2..toString() + (3).toFixed(1); }"},
      {"RegexWithBlanks", "function run() { return /a b/.test('a b') + '|' + 'x  y z'.replace(/ +/g, '-'); }"},
      {"RegexWithSlashAndStarInAClass", "function run() { return 'a/*b'.replace(/[/*]+/g, '_') + /[ ]{2}/.test('a  b'); }"},
      {"RegexWithQuote", "function run() { return 'it\\'s'.replace(/'/g, \"\\\"\") + /\" x/.test('\" x'); }"},
      {"DivisionBeforeRegex", "function run() { var a = 6; return a / /xy/.source.length; }"},
      {"DivisionChain", "function run() { var a = 7, b = 1, c = 2; return (a + b) / 2 / c; }"},
      {"CommentsAndStrings",
       "function run() {\r\n  var a = 1; // a = 2; x + ++y\r\n  /* a = 3;\r\n  b - -c */\r\n"
       "  return a + ' + ++b - -c /* no */ // none' + \"{ return\\r\\n}\";\r\n}"},
      {"StringsWithOperators", "function run() { var s = 'a' + '+' + '+b' + \"-\" + '-c'; return s + '/' + '/' + '*'; }"},
  };
  for (const MeaningCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto formatted = app::FormatScript(c.script, 0, 1);
    ASSERT_TRUE(formatted.has_value());
    Text results[2];
    const Text* codes[2] = {&c.script, &*formatted};
    for (int n = 0; n < 2; ++n) {
      app::ScriptHost host;
      host.ExecuteStatement(*codes[n]);
      ASSERT_FALSE(host.Failed()) << host.FailureText() << "\n" << *codes[n];
      results[n] = host.Run("run");
      ASSERT_FALSE(host.Failed()) << host.FailureText() << "\n" << *codes[n];
    }
    EXPECT_EQ(results[1], results[0]) << "laid out:\n" << *formatted;
  }
}

}  // namespace
