// The "正则调试" page over the real "VBScript.RegExp": matches in the result list and the
// status line, prompts, the reference tree with its hints, the example "Reg.ini", test files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window_units.h"
#include "app/regex/regex_reference.h"
#include "app/regex/regex_run.h"
#include "app/regex/regex_tester.h"
#include "app/script/dispatch.h"
#include "forms/services.h"
#include "tests/app/regex_page_form.h"
#include "tests/support/gui.h"

namespace {

namespace units = app::units;
using app_tests::ToolPageForm;
using qm::Text;
using testing_support::MessageBoxAnswerer;

// Index of the regex page inside the tool page control, counted from 0 as ToolPageForm takes it.
constexpr int kRegexToolPage = 2;

using Row = std::vector<Text>;  // "序号", "匹配文本", "子匹配文本1", "子匹配文本2"

// Reads the first four columns of every result row as text, top to bottom, so a whole table can be
// compared with one ==; columns after the fourth are never read.
std::vector<Row> Rows(const ToolPageForm& page) {
  auto& list = page.Unit<forms::ReportList>(units::RegexResults);
  std::vector<Row> rows;
  for (int r = 0; r < list.RowCount(); ++r) {
    Row row;
    for (int c = 0; c < 4; ++c) row.push_back(list.Cell(r, c));
    rows.push_back(row);
  }
  return rows;
}

// Which page RegexPages shows. The tests expect 2 after a run with results, 1 when test text is
// asked for or loaded, and 0 after a pattern prompt or a tree selection.
int CurrentResultPage(const ToolPageForm& page) { return page.Unit<forms::Pages>(units::RegexPages).Current(); }

// Pattern and text arrive through WM_SETTEXT and the option boxes are set through the unit. A real
// BM_CLICK then runs the match handler, and SendMessageA returns only after it, so the results can
// be read at once.
void RunOnPage(const ToolPageForm& page, const Text& pattern, const Text& text, bool global, bool ignoreCase) {
  page.SetText(units::RegexPattern, pattern);
  page.SetText(units::RegexTestText, text);
  page.Unit<forms::CheckBox>(units::RegexGlobal).SetChecked(global);
  page.Unit<forms::CheckBox>(units::RegexIgnoreCase).SetChecked(ignoreCase);
  page.Click(units::MatchButton);
}

// One table row. name becomes the test's name suffix, so it must be a unique identifier of
// letters, digits or underscores; rows holds the complete expected list, numbering included.
struct MatchCase {
  const char* name;
  Text pattern;
  Text text;
  bool global;
  bool ignoreCase;
  std::vector<Row> rows;
};

class RegexMatchTable : public ::testing::TestWithParam<MatchCase> {};

// The expected status line is built from the row count, so NoMatch expects "温馨提示：一共匹配 0 个文本。".
TEST_P(RegexMatchTable, ListsEveryMatchAndCountsThemInTheStatusLine) {
  const MatchCase& c = GetParam();
  ToolPageForm page(kRegexToolPage);
  RunOnPage(page, c.pattern, c.text, c.global, c.ignoreCase);
  EXPECT_EQ(Rows(page), c.rows);
  EXPECT_EQ(page.Text(units::StatusLine), "温馨提示：一共匹配 " + std::to_string(c.rows.size()) + " 个文本。");
  EXPECT_EQ(CurrentResultPage(page), 2);
}

// Worked cases: \d+ over "a1b22c333" gives 1, 22 and 333, numbered 1 to 3, when global, and only
// the first row without it. (\w)(\d)(\w) fills just the two group columns, so "b" never shows. x*
// over "abc" gives four empty matches: one before each character and one at the end.
INSTANTIATE_TEST_SUITE_P(
    Regex, RegexMatchTable,
    ::testing::Values(
        MatchCase{"FirstOnlyWithoutGlobal", "\\d+", "a1b22c333", false, false, {{"1", "1", "", ""}}},
        MatchCase{"EveryMatchWhenGlobal",
                  "\\d+",
                  "a1b22c333",
                  true,
                  false,
                  {{"1", "1", "", ""}, {"2", "22", "", ""}, {"3", "333", "", ""}}},
        MatchCase{"NoMatch", "x", "abc", true, false, {}},
        MatchCase{"ThreeGroupsShowTwo",
                  "(\\w)(\\d)(\\w)",
                  "a1b c2d",
                  true,
                  false,
                  {{"1", "a1b", "a", "1"}, {"2", "c2d", "c", "2"}}},
        MatchCase{"UnmatchedGroupIsEmpty", "(a)(b)?c", "ac", false, false, {{"1", "ac", "a", ""}}},
        MatchCase{"CaseMatters", "ABC", "abc", false, false, {}},
        MatchCase{"IgnoreCase", "ABC", "xabc", false, true, {{"1", "abc", "", ""}}},
        MatchCase{"ChineseText",
                  "[\\u4e00-\\u9fa5]+",
                  "ab中文cd汉字",
                  true,
                  false,
                  {{"1", "中文", "", ""}, {"2", "汉字", "", ""}}},
        // Empty matches: the global scan moves on one character (Wine's own loop never ends).
        MatchCase{"EmptyMatchesWhenGlobal",
                  "x*",
                  "abc",
                  true,
                  false,
                  {{"1", "", "", ""}, {"2", "", "", ""}, {"3", "", "", ""}, {"4", "", "", ""}}},
        MatchCase{"EmptyMatchAfterAMatch", "a*", "ab", true, false, {{"1", "a", "", ""}, {"2", "", "", ""}, {"3", "", "", ""}}},
        MatchCase{"EmptyMatchesIgnoringCase",
                  "A*",
                  "aXa",
                  true,
                  true,
                  {{"1", "a", "", ""}, {"2", "", "", ""}, {"3", "a", "", ""}, {"4", "", "", ""}}},
        MatchCase{"EmptyMatchesWithGroups",
                  "(\\d)?(x)?",
                  "1x2",
                  true,
                  false,
                  {{"1", "1x", "1", "x"}, {"2", "2", "2", ""}, {"3", "", "", ""}}},
        MatchCase{"TrimPattern", "^\\s+|\\s+$", "  ab  ", true, false, {{"1", "  ", "", ""}, {"2", "  ", "", ""}}},
        // Later matches still see the text before them.
        MatchCase{"StartAnchorOnlyAtTheStart", "^a", "aaa", true, false, {{"1", "a", "", ""}}},
        MatchCase{"WordBoundaryKnowsThePreviousCharacter",
                  "\\b\\w",
                  "ab cd",
                  true,
                  false,
                  {{"1", "a", "", ""}, {"2", "c", "", ""}}},
        MatchCase{"BackReferencesInLaterMatches",
                  "(\\w)\\1",
                  "aa bc dd",
                  true,
                  false,
                  {{"1", "aa", "a", ""}, {"2", "dd", "d", ""}}},
        MatchCase{"OctalEscapeIsNoReference", "a\\101", "aA aA", true, false, {{"1", "aA", "", ""}, {"2", "aA", "", ""}}},
        MatchCase{"MatchOverALineBreak", "b\\r\\nc", "ab\r\ncd", true, false, {{"1", "b\r\nc", "", ""}}}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// A pattern judged unable to match empty goes to the object's own global mode, which under
// Wine never ends on an empty match: every pattern that can must be seen as such.
TEST(RegexRun, PatternsThatCanMatchEmptyAreKnown) {
  // Malformed patterns such as "a)", "(a", "[a" and a lone backslash are expected to count as able
  // to match empty. So is "(a)?\1", whose reference may stand for an unset group.
  for (const wchar_t* empty : {L"", L"x*", L"a?", L"(a|)", L"a|b*", L"(?:a+)*", L"^", L"$", L"\\b", L"\\B",
                               L"(?=a)", L"(?!a)", L"a{0,2}", L"a{0}", L"[abc]*?", L"()", L"(a)?\\1", L"^\\s*|x",
                               L"(a*)+", L"(?:)", L"a)", L"(a", L"[a", L"\\", L"\\s*$", L"(|a)b?"})
    EXPECT_TRUE(app::RegexTester::CanMatchEmpty(empty)) << app::com::GbkFromWide(empty);
  // Each of these is expected to need at least one character. Escaped quantifier characters are
  // literals, "a{,2}" is not taken as a repeat, and "(?=a)a" still consumes its a; GbkFromWide
  // only makes the failing pattern readable.
  for (const wchar_t* never : {L"a", L"a+", L"\\d{1,3}", L"(a|b)", L"a{2}", L"\\*", L"a\\{0}", L"[*?]",
                               L"<[^>]+>", L".", L"a|b", L"x*y", L"^a", L"\\bword\\b", L"(?=a)a", L"a{,2}",
                               L"[]a]", L"\\u4e00+", L"(a)\\1"})
    EXPECT_FALSE(app::RegexTester::CanMatchEmpty(never)) << app::com::GbkFromWide(never);
}

// The first run must leave two rows, so the empty list after each bad pattern shows the list was
// cleared rather than never filled.
TEST(RegexTester, ARejectedPatternEmptiesTheListAndSaysWhy) {
  ToolPageForm page(kRegexToolPage);
  RunOnPage(page, "\\d", "a1b2", true, false);
  ASSERT_EQ(Rows(page).size(), 2u);
  for (const char* bad : {"(", "a{2,1}", "[z-a]"}) {
    RunOnPage(page, bad, "a1b2", true, false);
    EXPECT_TRUE(Rows(page).empty()) << bad;
    Text status = page.Text(units::StatusLine);
    const Text prefix = "温馨提示：正则表达式有误：";
    // compare over the prefix length equals 0 only when the status line starts with the prefix;
    // the next check demands a reason after it.
    EXPECT_EQ(status.compare(0, prefix.size(), prefix), 0) << status;
    EXPECT_GT(status.size(), prefix.size()) << "no reason given for " << bad;
  }
}

// Answers every box this thread opens with OK and keeps the texts of its children and
// its caption, whatever ids the system gives its statics.
class PromptReader {
 public:
  // current_ is static, so only one reader may be live at a time. The CBT hook is limited to this
  // thread, where the boxes run their modal loops.
  PromptReader() {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~PromptReader() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  const std::vector<Text>& Texts() const { return texts_; }
  bool Saw(const Text& text) const { return std::find(texts_.begin(), texts_.end(), text) != texts_.end(); }

 private:
  // Collects every non-empty child text, such as the message and the button captions; texts past
  // 1023 bytes are cut.
  static BOOL CALLBACK Child(HWND child, LPARAM) {
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    if (text[0]) current_->texts_.push_back(text);
    return TRUE;
  }
  // The box fills in its message after it activates: read it a moment later.
  static void CALLBACK Read(HWND box, UINT, UINT_PTR id, DWORD) {
    KillTimer(box, id);
    char text[256] = {};
    GetWindowTextA(box, text, sizeof text);
    current_->texts_.push_back(text);
    EnumChildWindows(box, Child, 0);
    // OK is posted, not sent, so the box closes from its own loop after this callback returns.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    // The activated window gets a one-shot 30 ms timer; its callback runs when the box's modal
    // loop dispatches WM_TIMER.
    if (code == HCBT_ACTIVATE && current_) SetTimer(reinterpret_cast<HWND>(wp), 1, 30, Read);
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline PromptReader* current_ = nullptr;
  HHOOK hook_;
  std::vector<Text> texts_;
};

TEST(RegexTester, EmptyPatternOrTextIsAskedFor) {
  ToolPageForm page(kRegexToolPage);
  page.SetText(units::RegexHint, "提示不变");
  {
    PromptReader answers;
    RunOnPage(page, "", "abc", false, false);
    EXPECT_TRUE(answers.Saw("请输入正则表达式！"));
    EXPECT_TRUE(answers.Saw("提示"));
  }
  EXPECT_EQ(CurrentResultPage(page), 0);
  {
    PromptReader answers;
    RunOnPage(page, "a", "", false, false);
    EXPECT_TRUE(answers.Saw("请输入测试文本！"));
    EXPECT_FALSE(answers.Saw("请输入正则表达式！"));
  }
  EXPECT_EQ(CurrentResultPage(page), 1);
  EXPECT_EQ(GetFocus(), page.Window(units::RegexTestText));
  EXPECT_EQ(page.Text(units::StatusLine), "温馨提示：正在读取教程列表...");
}

// ---- reference tree ----

HTREEITEM FindItem(const forms::TreeBox& tree, HTREEITEM from, const Text& text) {
  // Depth first: each item is compared, then its children are searched, then its next sibling. A
  // null start yields null, and the first match in that order wins.
  for (HTREEITEM item = from; item; item = tree.Next(item)) {
    if (tree.ItemText(item) == text) return item;
    if (HTREEITEM inner = FindItem(tree, tree.Child(item), text)) return inner;
  }
  return nullptr;
}

// Items are classed only by image. Folders are counted at level 1 alone, and the 19 examples equal
// the sample count that EveryShippedExampleIsAWorkingPattern checks.
TEST(RegexReference, TreeHoldsTheNotesAndTheExampleFolders) {
  auto tree = app::RegexTester::ReferenceTree();
  int notes = 0, examples = 0, folders = 0;
  for (auto& item : tree) {
    if (item.image == app::RegexTester::kImageNote) ++notes;
    if (item.image == app::RegexTester::kImageExample) ++examples;
    if (item.image == app::RegexTester::kImageFolder && item.level == 1) ++folders;
  }
  EXPECT_EQ(notes, 32);
  EXPECT_EQ(folders, 3);
  EXPECT_EQ(examples, 8 + 5 + 6);
}

// Two or more spaces in a row become one CRLF while single spaces stay, e.g. "x  y   z" becomes
// "x\r\ny\r\nz". ExampleHint turns each \hhhh into CRLF but leaves \hhh followed by a space alone.
TEST(RegexReference, RunsOfSpacesBecomeOneLineBreak) {
  struct {
    Text note, hint;
  } cases[] = {
      {"a  b", "a\r\nb"},         {"a   b", "a\r\nb"},         {"a    b", "a\r\nb"},
      {"a     b", "a\r\nb"},      {"\\d         数字", "\\d\r\n数字"}, {"a b  c d", "a b\r\nc d"},
      {"x  y   z", "x\r\ny\r\nz"}, {"单 空格", "单 空格"},
  };
  for (auto& c : cases) EXPECT_EQ(app::RegexTester::NoteHint(c.note), c.hint) << c.note;
  EXPECT_EQ(app::RegexTester::ExampleHint("ab\\hhhhcd\\hhhh"), "ab\r\ncd\r\n");
  EXPECT_EQ(app::RegexTester::ExampleHint("\\hhh h"), "\\hhh h");
}

// Page 2 is shown first so the switch to page 0 on each selection is visible.
TEST(RegexReference, SelectingANoteShowsItAsLines) {
  ToolPageForm page(kRegexToolPage);
  page.Unit<forms::Pages>(units::RegexPages).SetCurrent(2);
  auto& tree = page.Unit<forms::TreeBox>(units::RegexTree);
  HTREEITEM syntax = FindItem(tree, tree.Root(), "正则表达式语法");
  ASSERT_NE(syntax, nullptr);
  int seen = 0;
  for (HTREEITEM note = tree.Child(syntax); note; note = tree.Next(note), ++seen) {
    tree.Select(note);
    Text hint = page.Text(units::RegexHint);
    // The token is the item text up to its first space; without a space, find gives npos and
    // substr keeps the whole text.
    Text token = tree.ItemText(note).substr(0, tree.ItemText(note).find(' '));
    EXPECT_EQ(hint.compare(0, token.size() + 2, token + "\r\n"), 0) << hint;
    // Searching from after the token's CRLF must find no second line break, so each note's
    // description is a single line.
    EXPECT_EQ(hint.find("\r\n", token.size() + 2), Text::npos) << "one line of description: " << hint;
    EXPECT_EQ(CurrentResultPage(page), 0);
  }
  EXPECT_EQ(seen, 32);
  // Roots and folders do nothing.
  page.SetText(units::RegexHint, "不变");
  tree.Select(FindItem(tree, tree.Root(), "网页相关"));
  EXPECT_EQ(page.Text(units::RegexHint), "不变");
}

// "Reg.ini" beside the test program, taken away again afterwards.
class ExampleFile {
 public:
  // Any Reg.ini already beside the program is overwritten, and the destructor deletes the file
  // either way.
  explicit ExampleFile(const Text& content) : path_(forms::ProgramFolder() + "\\Reg.ini") {
    forms::WriteWholeFile(path_, qm::BytesFromText(content));
  }
  ~ExampleFile() { DeleteFileA(path_.c_str()); }

 private:
  Text path_;
};

TEST(RegexReference, SelectingAnExampleShowsItsPatternFromRegIni) {
  // Two keys exist. "匹配身份证" has none, so its hint is expected to be empty, and the \hhhh in the
  // first key becomes a line break.
  ExampleFile ini("[正则]\r\n匹配多行文本=第一行\\hhhh第二行\r\n匹配IP地址=\\d+\\.\\d+\r\n");
  ToolPageForm page(kRegexToolPage);
  auto& tree = page.Unit<forms::TreeBox>(units::RegexTree);
  struct {
    const char* item;
    Text hint;
  } cases[] = {{"匹配多行文本", "第一行\r\n第二行"}, {"匹配IP地址", "\\d+\\.\\d+"}, {"匹配身份证", ""}};
  for (auto& c : cases) {
    // Each case resets hint, page and focus, so the selection itself must set the hint, show page
    // 0 and move focus to the tree.
    page.SetText(units::RegexHint, "旧提示");
    page.Unit<forms::Pages>(units::RegexPages).SetCurrent(1);
    SetFocus(page.Window(units::RegexPattern));
    tree.Select(FindItem(tree, tree.Root(), c.item));
    EXPECT_EQ(page.Text(units::RegexHint), c.hint) << c.item;
    EXPECT_EQ(CurrentResultPage(page), 0);
    EXPECT_EQ(GetFocus(), tree.Window());
  }
}

TEST(RegexReference, WithoutRegIniTheHintIsEmpty) {
  // Deleting first makes the outcome independent of a Reg.ini left by another test.
  DeleteFileA((forms::ProgramFolder() + "\\Reg.ini").c_str());
  ToolPageForm page(kRegexToolPage);
  auto& tree = page.Unit<forms::TreeBox>(units::RegexTree);
  tree.Select(FindItem(tree, tree.Root(), "匹配腾讯QQ号"));
  EXPECT_EQ(page.Text(units::RegexHint), "");
}

// The shipped "Reg.ini": a key for every example item, each a pattern that works.
Text ShippedRegIni() {
  // __FILE__ is cut before its last "tests". A root with no drive letter, e.g. "/src/qm/", becomes
  // "Z:/src/qm/assets/Reg.ini", then "Z:\src\qm\assets\Reg.ini" once slashes become backslashes.
  Text source = __FILE__;  // .../tests/app/regex_tester_test.cpp
  Text root = source.substr(0, source.rfind("tests"));
  Text path = (root.size() > 1 && root[1] == ':' ? "" : "Z:") + root + "assets/Reg.ini";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Every example item of the tree needs a non-empty key. Items named in samples must also compile
// and, run once without global or ignore-case, give exactly one match equal to the expected text.
TEST(RegexReference, EveryShippedExampleIsAWorkingPattern) {
  const Text ini = ShippedRegIni();
  ASSERT_NE(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES) << ini;
  struct {
    const char* item;
    Text sample;
    Text match;
  } samples[] = {
      {"匹配HTML标记", "x<b>粗体</b>y", "<b>粗体</b>"},
      {"匹配链接地址", "<a href=\"http://a.cn/x\">", "href=\"http://a.cn/x"},
      {"匹配链接地址及标题", "<a href='http://a.cn/'>首页</a>", "<a href='http://a.cn/'>首页</a>"},
      {"匹配网址URL", "见 http://www.example.com/a?b=1 页", "http://www.example.com/a?b=1"},
      {"匹配IP地址", "ip 192.168.0.1 end", "192.168.0.1"},
      {"匹配Email地址", "mail: user.name@example.com", "user.name@example.com"},
      {"匹配图片引用地址", "<img src=\"/p/a.png\">", "<img src=\"/p/a.png"},
      {"匹配账号是否合法", "user_01", "user_01"},
      {"匹配国内电话号码", "电话 010-12345678", "010-12345678"},
      {"匹配腾讯QQ号", "QQ 10001", "10001"},
      {"匹配中国邮政编码", "邮编 100080", "100080"},
      {"匹配身份证", "11010519491231002X", "11010519491231002X"},
      {"匹配其它特定数字", "-12.5", "-12.5"},
      {"匹配中文字符", "abc中文", "中文"},
      {"匹配双字节字符", "abc中文", "中文"},
      {"匹配空白行", "a\r\n  \r\nb", "\r\n  \r\n"},
      {"匹配首尾空白字符", "  ab", "  "},
      {"匹配其它特定字符串", "Hello", "Hello"},
      {"匹配多行文本", "abc\r\ndef", "abc\r\ndef"},
  };
  size_t checked = 0;
  for (auto& item : app::RegexTester::ReferenceTree()) {
    if (item.image != app::RegexTester::kImageExample) continue;
    Text value = forms::ReadIni(ini, "正则", item.text);
    EXPECT_FALSE(value.empty()) << "no example for " << item.text;
    for (auto& s : samples) {
      if (item.text != s.item) continue;
      // ExampleHint is applied first because ini values keep line breaks as the \hhhh marker, as
      // 匹配多行文本 does.
      auto outcome = app::RegexTester::RunRegex(app::RegexTester::ExampleHint(value), s.sample, false, false);
      ASSERT_EQ(outcome.state, app::RegexTester::RegexOutcome::State::Done) << item.text << ": " << outcome.error;
      ASSERT_EQ(outcome.matches.size(), 1u) << item.text;
      EXPECT_EQ(outcome.matches[0].value, s.match) << item.text;
      ++checked;
    }
  }
  // This equals 19 only if each sample name matched an example item; otherwise a misspelt sample
  // would simply never be checked.
  EXPECT_EQ(checked, std::size(samples));
}

// ---- test text from a file ----

TEST(RegexTester, TestFilesAreTakenAsGbkText) {
  using qm::ByteBuffer;
  // Without a BOM, bytes are taken as GBK up to the first NUL. A UTF-8 or UTF-16 BOM selects that
  // decoding; UTF-16 also stops at a NUL unit and drops an odd trailing byte. No bytes give empty
  // text.
  struct {
    const char* name;
    ByteBuffer bytes;
    Text text;
  } cases[] = {
      {"gbk", {0xD6, 0xD0, 'a', '\r', '\n', 'b'}, "中a\r\nb"},
      {"gbk up to NUL", {'a', 'b', 0, 'c'}, "ab"},
      {"utf-8 bom", {0xEF, 0xBB, 0xBF, 0xE4, 0xB8, 0xAD, 'a'}, "中a"},
      {"utf-16le bom", {0xFF, 0xFE, 0x2D, 0x4E, 'a', 0, '\r', 0, '\n', 0}, "中a\r\n"},
      {"utf-16be bom", {0xFE, 0xFF, 0x4E, 0x2D, 0, 'a'}, "中a"},
      {"utf-16le up to NUL", {0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, "a"},
      {"utf-16le odd tail", {0xFF, 0xFE, 'a', 0, 'b'}, "a"},
      {"empty", {}, ""},
  };
  for (auto& c : cases) EXPECT_EQ(app::RegexTester::TestTextOfFile(c.bytes), c.text) << c.name;
}

// Page 2 is set beforehand, so a cancelled open must leave both the text and the shown page as
// they were.
TEST(RegexTester, CancellingTheOpenDialogChangesNothing) {
  ToolPageForm page(kRegexToolPage);
  page.SetText(units::RegexTestText, "原来的文本");
  page.Unit<forms::Pages>(units::RegexPages).SetCurrent(2);
  {
    MessageBoxAnswerer cancel(IDCANCEL);  // answers the open-file dialog too
    page.Click(units::OpenTextButton);
    // Exactly one answered window shows the dialog opened and was the only prompt.
    EXPECT_EQ(cancel.Texts().size(), 1u) << "the open-file dialog did not open";
  }
  EXPECT_EQ(page.Text(units::RegexTestText), "原来的文本");
  EXPECT_EQ(CurrentResultPage(page), 2);
}

// Confirms the open-file dialog with a path typed into its file name box.
class FileChooser {
 public:
  // Like PromptReader, the static current_ allows one chooser at a time on this thread's CBT hook.
  explicit FileChooser(const Text& path) : path_(path) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~FileChooser() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  bool Shown() const { return shown_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    // shown_ limits the timer to the first window activated while the chooser lives, which is
    // taken to be the open-file dialog.
    if (code == HCBT_ACTIVATE && current_ && !current_->shown_) {
      current_->shown_ = true;
      SetTimer(reinterpret_cast<HWND>(wp), 1, 50, Choose);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static void CALLBACK Choose(HWND dialog, UINT, UINT_PTR id, DWORD) {
    KillTimer(dialog, id);
    // The file name box: a combo box (cmb13) in explorer dialogs, an edit (edt1) otherwise.
    if (!SetDlgItemTextA(dialog, 0x47C, current_->path_.c_str()))
      SetDlgItemTextA(dialog, 0x480, current_->path_.c_str());
    // Posting IDOK lets the dialog handle the typed name from its own loop, after this callback
    // returns.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  static inline FileChooser* current_ = nullptr;
  HHOOK hook_;
  Text path_;
  bool shown_ = false;
};

// Once the chosen UTF-16LE file is loaded, its text replaces the old one and result page 1 is
// shown.
TEST(RegexTester, AChosenUtf16FileBecomesTheTestText) {
  testing_support::TempFolder folder;
  Text path = folder.Path() + "\\sample.txt";
  forms::WriteWholeFile(path, {0xFF, 0xFE, 0x2D, 0x4E, 0x87, 0x65, '1', 0, '2', 0});  // "中文12"
  ToolPageForm page(kRegexToolPage);
  page.SetText(units::RegexTestText, "旧文本");
  {
    FileChooser chooser(path);
    page.Click(units::OpenTextButton);
    ASSERT_TRUE(chooser.Shown());
  }
  EXPECT_EQ(page.Text(units::RegexTestText), "中文12");
  EXPECT_EQ(CurrentResultPage(page), 1);
}

}  // namespace
