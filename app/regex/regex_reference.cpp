/*
 * Supplies the regex tester's reference material. ReferenceTree lays out a three-level tree of
 * syntax notes and example names, and NoteHint turns a note into lines for the hint box.
 * ReadExample fetches an example's value by name from "Reg.ini" beside the program, capped in
 * size, and ExampleHint breaks that value into lines at each "\hhhh".
 */
#include "app/regex/regex_reference.h"

#include "common/gbk_text.h"
#include "forms/services.h"

namespace app::RegexTester {
namespace {

// Token, a run of spaces, and what the token means; the hint box shows one line per run.
const char* const kSyntaxNotes[] = {
    "\\         将下一个字符标记为特殊字符或字面值，例如 \\n 匹配换行符，\\\\ 匹配 \\",
    "^         匹配输入的开始位置，例如 ^abc 匹配以 abc 开头的文本",
    "$         匹配输入的结束位置，例如 abc$ 匹配以 abc 结尾的文本",
    "*         匹配前面的子表达式零次或多次，例如 zo* 匹配 z 和 zoo",
    "+         匹配前面的子表达式一次或多次，例如 zo+ 匹配 zo 和 zoo，不匹配 z",
    "?         匹配前面的子表达式零次或一次，例如 do(es)? 匹配 do 和 does",
    ".         匹配除换行符以外的任何单个字符，例如 a.c 匹配 abc",
    "(pattern)         匹配 pattern 并获取这一匹配，结果放入子匹配中",
    "x|y         匹配 x 或 y，例如 z|food 匹配 z 或 food",
    "{n}         n 是非负整数，恰好匹配 n 次，例如 o{2} 匹配 food 中的 oo",
    "{n,}         n 是非负整数，至少匹配 n 次，例如 o{2,} 匹配 foooood 中所有的 o",
    "{n,m}         最少匹配 n 次且最多匹配 m 次，例如 o{1,3} 匹配 fooooood 中前三个 o",
    "[xyz]         字符集合，匹配所包含的任意一个字符，例如 [abc] 匹配 plain 中的 a",
    "[^xyz]         负值字符集合，匹配未包含的任意字符，例如 [^abc] 匹配 plain 中的 p",
    "[a-z]         字符范围，匹配指定范围内的任意字符，例如 [a-z] 匹配任意小写字母",
    "[^m-z]         负值字符范围，匹配不在指定范围内的任意字符，例如 [^m-z] 匹配 a",
    "\\b         匹配单词边界，例如 er\\b 匹配 never 中的 er，不匹配 verb 中的 er",
    "\\B         匹配非单词边界，例如 er\\B 匹配 verb 中的 er，不匹配 never 中的 er",
    "\\d         匹配一个数字字符，等价于 [0-9]",
    "\\D         匹配一个非数字字符，等价于 [^0-9]",
    "\\f         匹配一个换页符，等价于 \\x0c",
    "\\n         匹配一个换行符，等价于 \\x0a",
    "\\r         匹配一个回车符，等价于 \\x0d",
    "\\s         匹配任何空白字符，包括空格、制表符、换页符等，等价于 [ \\f\\n\\r\\t\\v]",
    "\\S         匹配任何非空白字符，等价于 [^ \\f\\n\\r\\t\\v]",
    "\\t         匹配一个制表符，等价于 \\x09",
    "\\v         匹配一个垂直制表符，等价于 \\x0b",
    "\\w         匹配包括下划线的任何单词字符，等价于 [A-Za-z0-9_]",
    "\\W         匹配任何非单词字符，等价于 [^A-Za-z0-9_]",
    "\\num         匹配 num（正整数），引用前面获取的子匹配，例如 (.)\\1 匹配两个连续相同的字符",
    "\\n         标识一个八进制转义值或一个向后引用，例如 \\11 在没有 11 个子匹配时匹配制表符",
    "\\xn         匹配十六进制转义值 n（两位），例如 \\x41 匹配 A",
};

// A second-level folder of the example branch, with the example names it holds.
struct ExampleFolder {
  const char* name;
  std::vector<const char*> examples;
};

const ExampleFolder kExampleFolders[] = {
    {"网页相关",
     {"匹配HTML标记", "匹配链接地址", "匹配链接地址及标题", "匹配网址URL", "匹配IP地址", "匹配Email地址",
      "匹配图片引用地址", "匹配账号是否合法"}},
    {"匹配相关数字", {"匹配国内电话号码", "匹配腾讯QQ号", "匹配中国邮政编码", "匹配身份证", "匹配其它特定数字"}},
    {"匹配字符串",
     {"匹配中文字符", "匹配双字节字符", "匹配空白行", "匹配首尾空白字符", "匹配其它特定字符串", "匹配多行文本"}},
};

}  // namespace

// Levels are 0 for the two branches, 1 for notes and example folders and 2 for examples; items
// come in display order, each deeper item right after its parent.
std::vector<forms::TreeItemDef> ReferenceTree() {
  std::vector<forms::TreeItemDef> tree;
  tree.push_back({0, "正则表达式语法", kImageFolder, kImageFolder, 0});
  for (const char* note : kSyntaxNotes) tree.push_back({1, note, kImageNote, kImageNote, 0});
  tree.push_back({0, "正则表达式例程", kImageFolder, kImageFolder, 0});
  for (auto& folder : kExampleFolders) {
    tree.push_back({1, folder.name, kImageFolder, kImageFolder, 0});
    for (const char* example : folder.examples) tree.push_back({2, example, kImageExample, kImageExample, 0});
  }
  return tree;
}

Text NoteHint(const Text& note) {
  Text hint = note;
  while (qm::Contains(hint, "   ")) hint = qm::Replace(hint, "   ", "  ");
  // Each remaining pair then becomes a line break, so the token and its meaning sit on separate
  // lines.
  return qm::Replace(hint, "  ", "\r\n");
}

Text ExampleHint(const Text& value) { return qm::Replace(value, "\\hhhh", "\r\n"); }

Text ReadExample(const Text& name) {
  Text value = forms::ReadIni(forms::ProgramFolder() + "\\Reg.ini", "正则", name);
  // The hint shows at most 10,239 bytes of a value, never half a character.
  constexpr size_t kMostBytes = 10239;
  // Values of up to 10,239 bytes come back unchanged.
  if (value.size() > kMostBytes) {
    size_t cut = 0;
    while (cut < value.size()) {
      // UnitLength gives the byte length of the character that starts at cut, so the cut only ever
      // falls between characters.
      size_t unit = qm::UnitLength(value, cut);
      // With 10,238 bytes taken and a two-byte character next, 10,240 would pass the cap, so the
      // value ends at 10,238.
      if (cut + unit > kMostBytes) break;
      cut += unit;
    }
    value.resize(cut);
  }
  return value;
}

}  // namespace app::RegexTester
