// The JavaScript pretty-printer, run in the real "ScriptControl".
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/script/js_formatter.h"
#include "app/script/script_host.h"

namespace {

using qm::Text;

// One table row. `type` 0 lays the code out and 1 compresses it, since only the type 1 rows lose
// their comments and get no tabs. `style` picks where an opening brace goes: 1 puts it on a line
// of its own, 0 ends the line with it, and 2 also keeps the block's first statement on that line.
// `name` becomes the test's name, so it must be unique in the table and hold only letters, digits
// and underscores.
struct FormatCase {
  const char* name;
  Text code;
  int type;
  int style;
  Text expected;
};

// Holds no state; it exists only so that TEST_P can take its rows from INSTANTIATE_TEST_SUITE_P.
class FormatTable : public ::testing::TestWithParam<FormatCase> {};

// The output must match byte for byte, CR LF breaks and tab indents included. A row whose
// FormatScript returns no value fails before any comparing.
TEST_P(FormatTable, FollowsTheLayoutRules) {
  const FormatCase& c = GetParam();
  auto formatted = app::FormatScript(c.code, c.type, c.style);
  ASSERT_TRUE(formatted.has_value());
  EXPECT_EQ(*formatted, c.expected);
}

// The last argument names each instance after its row. Worked row "PlusBeforeIncrement": in "x = a
// + ++b;" the blanks around "=" and the first "+" go, but one blank stays before "++", since
// "a+++b" would read as "a++ +b"; the result is "x=a+ ++b;\r\n". Style 1 rows with no braces end
// in a line break after the last statement, while the brace rows end at the closing brace.
INSTANTIATE_TEST_SUITE_P(
    Formatter, FormatTable,
    ::testing::Values(
        FormatCase{"BraceOnItsOwnLine", "function f(a){return a;}", 0, 1,
                   "function f(a)\r\n{\r\n\treturn a;\r\n}"},
        FormatCase{"BraceEndsTheLine", "function f(a){return a;}", 0, 0, "function f(a){\r\n\treturn a;\r\n}"},
        FormatCase{"BraceWithoutLineBreak", "function f(a){return a;}", 0, 2, "function f(a){return a;\r\n}"},
        FormatCase{"SpacesAroundOperatorsGo", "a = b + 1 ;", 0, 1, "a=b+1;\r\n"},
        FormatCase{"ForHeaderStaysOnOneLine", "for (i = 0; i < 3; i++) {x();}", 0, 0,
                   "for(i=0;i<3;i++){\r\n\tx();\r\n}"},
        FormatCase{"KeywordsKeepTheirSpace", "var o = new Date(); delete o.x; return o;", 0, 1,
                   "var o=new Date();\r\ndelete o.x;\r\nreturn o;\r\n"},
        FormatCase{"InGetsSpacesOnBothSides", "for(var k in o){}", 0, 0, "for(var k in o){\r\n}"},
        FormatCase{"IfElse", "if(a){b;}else{c;}", 0, 0, "if(a){\r\n\tb;\r\n}else {\r\n\tc;\r\n}"},
        FormatCase{"SwitchCase", "switch(a){case 1:b;}", 0, 0, "switch(a){\r\n\tcase 1:b;\r\n}"},
        FormatCase{"StringsKeepEverything", "s = 'a; b{c} //d';", 0, 1, "s='a; b{c} //d';\r\n"},
        FormatCase{"OtherQuoteInsideAString", "s = \"it's ; x\";", 0, 1, "s=\"it's ; x\";\r\n"},
        FormatCase{"EscapedQuoteDoesNotEndTheString", "s = \"a\\\" ;b\";", 0, 1, "s=\"a\\\" ;b\";\r\n"},
        FormatCase{"ChineseInStrings", "s = '中文 字；';", 0, 1, "s='中文 字；';\r\n"},
        // A source line break where the layout breaks anyway makes no second one.
        FormatCase{"SourceLineBreakFallsTogetherWithTheLayouts", "if(x){a;\r\nb;}", 0, 0,
                   "if(x){\r\n\ta;\r\n\tb;\r\n}"},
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
                   "function f()\r\n{\r\n\treturn {\r\n\t\ta:1\r\n\t};\r\n}"},
        FormatCase{"Empty", "", 0, 1, ""}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// What the layout changes must not change what the script does: each script runs in the real
// script control as written and as laid out, and "run" gives the same result both times.
struct MeaningCase {
  const char* name;
  Text script;  // defines run()
};

// Each script runs twice, as written and as laid out, each time in a new ScriptHost. A function
// defined by the first run therefore cannot answer for the second. ExecuteStatement only defines
// the script's functions; Run("run") then calls one of them.
TEST(Formatter, LaidOutScriptsRunTheSame) {
  // Each case is one where a blank, a line break or a slash decides the meaning. Traced for
  // "MinusBeforeDecrement" with a=5, b=2: "--b" makes b 1, and "- - -a" subtracts -(-5), so y = 5
  // - 1 - 5 = -1 and run returns "-1,1". If the layout glued the minus signs together, the script
  // would not compile or would give another result.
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
    // results[0] comes from the source and results[1] from the laid-out code. codes points into
    // `formatted`, which lives until the end of the case.
    Text results[2];
    const Text* codes[2] = {&c.script, &*formatted};
    for (int n = 0; n < 2; ++n) {
      app::ScriptHost host;
      host.ExecuteStatement(*codes[n]);
      // Both the script's text and the failure text are printed, so a layout that breaks compiling
      // shows the code that broke.
      ASSERT_FALSE(host.Failed()) << host.FailureText() << "\n" << *codes[n];
      results[n] = host.Run("run");
      ASSERT_FALSE(host.Failed()) << host.FailureText() << "\n" << *codes[n];
    }
    // Only the return value of run is compared, so a layout that changes what the script does
    // without changing that value would pass.
    EXPECT_EQ(results[1], results[0]) << "laid out:\n" << *formatted;
  }
}

// The lines of a text, split at CR LF, CR or LF; a break at the very end starts no line.
std::vector<Text> Lines(const Text& text) {
  std::vector<Text> lines;
  // "\r\n" comes first in the alternation, so a CR LF pair is matched as one break and not as a CR
  // followed by an LF with an empty line between them.
  const std::regex lineBreak("\r\n|\r|\n");
  for (std::sregex_token_iterator it(text.begin(), text.end(), lineBreak, -1), end; it != end; ++it)
    lines.push_back(*it);
  // An empty text gives one empty piece, and dropping it here leaves it with no lines at all.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// An empty line counts as blank too, since find_first_not_of on an empty text finds nothing.
bool IsBlank(const Text& line) { return line.find_first_not_of(" \t") == Text::npos; }

// Laying out laid-out code gives it back unchanged, however often the button is pressed, and
// a layout adds no empty or blank-only line: each empty or blank-only source line comes out as
// one empty line, and no other does.
TEST(Formatter, LayingOutTwiceChangesNothingAndAddsNoEmptyLines) {
  const struct {
    const char* name;
    Text code;
  } cases[] = {
      {"OneLine", "function add(a,b){return Number(a)+Number(b);}"},
      {"NestedBlocks",
       "function f(a){if(a){for(var i=0;i<2;i++){a+=i;while(a>9){a--;}}}else{a=0;}try{g();}catch(e){}finally{a++;}"
       "return a;}"},
      {"Comments",
       "// lead ;\r\nvar a = 1; // trail ; {\r\n/* block { ; }\r\n   second line ;\r\n\r\n  */ b();\r\n"
       "function f() { /* in { */ return 1; }"},
      {"StringsWithBracesAndSemicolons", "var s = '{ ; }' + \"} ; {\";\r\nt = 'a\\'{;' + \"b\\\"};\";"},
      {"ForHeads", "for (var i = 0; i < n; i++) { s += i; }\r\nfor (;;) { break; }\r\nfor (k in o) x(k);"},
      {"ElseAndReturnedObject", "if (a) { x(); } else if (b) { y(); } else { return { a: [1, 2] }; }"},
      {"SwitchAndRegex", "switch (a) { case 1: r = /[;{]+/g; break; default: r = a / 2 / b; }"},
      {"LaidOutWithCrLf", "function f(a)\r\n{\r\n\treturn a;\r\n}\r\n"},
      {"LfOnly", "function f(a) {\n  if (a) {\n    return 1; // one\n  }\n  return 2;\n}\n"},
      {"CrOnly", "a();\rb(); // c\rd();"},
      {"BlankLinesBetweenStatements",
       "var a = 1;\r\n\r\nvar b = 2;\r\n\r\n\r\nfunction f() {\r\n\r\n  return a;\r\n}\r\n\r\n"},
      {"BlankOnlyLines", "\t\r\na();\r\n\t\r\n  \r\nb(); \t "},
      {"TrailingBlanks", "var a = 1;   \r\nif (a) \t\r\n{ b(); }  \r\n"},
      {"UnbalancedBraces", "function ( { ' \"x;}} /* "},
      {"Chinese", "var s = '中文；{'; // 注释 ;\r\nf('甲');"},
  };
  // Every case runs under all three brace styles, because each style places its breaks and indents
  // differently.
  for (int style : {0, 1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", style " + std::to_string(style));
      auto once = app::FormatScript(c.code, 0, style);
      ASSERT_TRUE(once.has_value());
      // The output is formatted three more times, each pass taking the one before it, so a change
      // that shows only on the second or third pass still fails.
      Text again = *once;
      for (int click = 0; click < 3; ++click) {
        auto next = app::FormatScript(again, 0, style);
        ASSERT_TRUE(next.has_value());
        again = *next;
      }
      EXPECT_EQ(again, *once) << "laid out once:\n" << *once;
      // blankBefore counts source lines that are empty or hold only blanks and tabs. emptyAfter
      // counts output lines that are truly empty.
      int blankBefore = 0, emptyAfter = 0;
      for (const Text& line : Lines(c.code)) blankBefore += IsBlank(line);
      for (const Text& line : Lines(*once)) {
        // An output line of only tabs, such as an indent put before an empty line, fails here.
        EXPECT_TRUE(line.empty() || !IsBlank(line)) << "a blank-only line in:\n" << *once;
        emptyAfter += line.empty();
      }
      // Worked for "BlankOnlyLines": its source lines are "\t", "a();", "\t", "  " and "b(); \t ".
      // Three of them are blank; the last one is not, because it holds "b();". So the output must
      // have exactly three empty lines.
      EXPECT_EQ(emptyAfter, blankBefore) << *once;
    }
  }
}

// The same code with LF or CR line breaks is laid out as with CR LF.
TEST(Formatter, AnyLineBreakIsOneLineBreak) {
  // The input mixes a line comment, an empty line, an if block and a block comment that spans two
  // lines. Each of these places where a break is handled could go wrong with a lone LF or CR.
  const Text code = "function f(a) { // x\r\n\r\n  if (a) { return 1; }\r\n  /* c\r\n  d */\r\n  return 2;\r\n}";
  auto crLf = app::FormatScript(code, 0, 1);
  ASSERT_TRUE(crLf.has_value());
  for (const char* lineBreak : {"\n", "\r"}) {
    // Every CR LF is replaced with the single break character, so the input holds no CR LF pairs
    // at all.
    auto other = app::FormatScript(std::regex_replace(code, std::regex("\r\n"), lineBreak), 0, 1);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(*other, *crLf) << "with " << (lineBreak[0] == '\n' ? "LF" : "CR");
  }
  // The block comment's second line keeps its own two-blank indent and gets no tab. The empty
  // source line comes out as one empty line. Nothing follows the final brace.
  EXPECT_EQ(*crLf,
            "function f(a)\r\n{\r\n\t// x\r\n\r\n\tif(a)\r\n\t{\r\n\t\treturn 1;\r\n\t}\r\n\t/* c\r\n  d */\r\n"
            "\treturn 2;\r\n}");
}

// Compressing compressed code changes nothing either, and a line comment ends at a lone LF.
TEST(Formatter, CompressingTwiceChangesNothing) {
  // Compressed output must itself compress to the same text. The inputs cover a multi-line block
  // comment, a line comment ending in a lone LF, and braces with else.
  for (const Text& code : {Text("var a = 1; /* c\r\n d */ b(); // e f\r\nfunction f(){return {a:1}}\r\nf();"),
                          Text("a(); // no\nb();\n"), Text("if (a) { x(); } else { y(); };")}) {
    auto once = app::FormatScript(code, 1, 1);
    ASSERT_TRUE(once.has_value());
    auto again = app::FormatScript(*once, 1, 1);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *once) << code;
  }
  // The comment runs up to the LF and goes; the LF itself stays. Comparing two optionals means an
  // empty result fails as well.
  EXPECT_EQ(app::FormatScript("a(); // no\nb();\n", 1, 1), std::optional<Text>("a();\nb();\n"));
}

}  // namespace
