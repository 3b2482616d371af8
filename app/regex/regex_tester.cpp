/*
 * Event handlers of the regex page, each of which gets the main form and does nothing when there
 * is none. Opening a file reads its bytes, turns them into GBK test text and shows the text page.
 * Matching reads the pattern, the test text and the two check boxes, passes them to RunRegex, then
 * fills the status line and the result list. Selecting a tree item shows a note or an example in
 * the hint box, telling the two apart by the item's image index.
 */
#include "app/regex/regex_tester.h"

#include <string>

#include "app/main_window.h"
#include "app/main_window_units.h"
#include "app/regex/regex_reference.h"
#include "app/regex/regex_run.h"
#include "app/script/dispatch.h"
#include "forms/services.h"

namespace app::RegexTester {
namespace {

// Positions of the pages inside RegexPages, passed to SetCurrent: hint box, test text, result
// list.
constexpr int kHintPage = 0;
constexpr int kTextPage = 1;
constexpr int kResultPage = 2;

// MB_SYSTEMMODAL keeps the box above every window until it is answered.
void Prompt(forms::Form& form, const char* text, const char* caption, UINT icon) {
  MessageBoxA(form.Window(), text, caption, MB_SYSTEMMODAL | icon);
}

// Reads the item's image index back with TVM_GETITEMA; TVIF_HANDLE is what makes the message use
// hItem. A null item or a failed message gives -1, which matches no image constant, so callers
// ignore it.
int ItemImage(const forms::TreeBox& tree, HTREEITEM item) {
  TVITEMA tv{};
  tv.mask = TVIF_IMAGE | TVIF_HANDLE;
  tv.hItem = item;
  if (!item || !SendMessageA(tree.Window(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return -1;
  return tv.iImage;
}

// Cuts the text at its first NUL, so "ab\0cd" becomes "ab"; text without a NUL comes back whole.
std::wstring WideUpToNul(std::wstring text) {
  auto nul = text.find(L'\0');
  if (nul != std::wstring::npos) text.resize(nul);
  return text;
}

}  // namespace

Text TestTextOfFile(const qm::ByteBuffer& bytes) {
  const size_t n = bytes.size();
  // UTF-16 with a byte-order mark: FF FE means little-endian and FE FF big-endian. The mark is
  // skipped and each following pair of bytes becomes one character, so FF FE 41 00 gives "A". An
  // odd last byte is dropped.
  if (n >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    bool bigEndian = bytes[0] == 0xFE;
    std::wstring wide;
    wide.reserve(n / 2);
    for (size_t i = 2; i + 1 < n; i += 2)
      wide += static_cast<wchar_t>(bigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i + 1] << 8 | bytes[i]);
    wide = WideUpToNul(std::move(wide));
    return com::GbkFromWide(wide.c_str(), static_cast<int>(wide.size()));
  }
  // UTF-8 with a byte-order mark: the rest is converted with code page 65001, first to measure it
  // and then to fill it. A count of 0, as for nothing after the mark, gives empty text.
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    const char* utf8 = reinterpret_cast<const char*>(bytes.data()) + 3;
    int length = static_cast<int>(n - 3);
    int count = MultiByteToWideChar(65001, 0, utf8, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0) MultiByteToWideChar(65001, 0, utf8, length, wide.data(), count);
    wide = WideUpToNul(std::move(wide));
    return com::GbkFromWide(wide.c_str(), static_cast<int>(wide.size()));
  }
  // Without either mark, the bytes go to TextFromBytes unchanged.
  return qm::TextFromBytes(bytes);
}

void OnOpenTextClick() {
  forms::Form* form = MainForm();
  if (!form) return;
  auto chosen = form->Get<forms::FileDialog>(units::OpenFileDialog).Open();
  if (!chosen) return;
  auto bytes = forms::ReadWholeFile(*chosen);
  if (!bytes) return;
  form->Get<forms::EditBox>(units::RegexTestText).SetText(TestTextOfFile(*bytes));
  form->Get<forms::Pages>(units::RegexPages).SetCurrent(kTextPage);
}

// An empty pattern or an empty text stops with a prompt before RunRegex runs. An empty text also
// switches to the text page and puts the cursor in its box.
void OnMatchClick() {
  forms::Form* form = MainForm();
  if (!form) return;
  Text pattern = form->Get<forms::EditBox>(units::RegexPattern).GetText();
  if (pattern.empty()) {
    Prompt(*form, "请输入正则表达式！", "提示", MB_ICONINFORMATION);
    return;
  }
  auto& testBox = form->Get<forms::EditBox>(units::RegexTestText);
  Text text = testBox.GetText();
  auto& pages = form->Get<forms::Pages>(units::RegexPages);
  if (text.empty()) {
    Prompt(*form, "请输入测试文本！", "提示", MB_ICONINFORMATION);
    pages.SetCurrent(kTextPage);
    SetFocus(testBox.Window());
    return;
  }
  RegexOutcome outcome = RunRegex(pattern, text, form->Get<forms::CheckBox>(units::RegexGlobal).Checked(),
                                  form->Get<forms::CheckBox>(units::RegexIgnoreCase).Checked());
  // When the object cannot be created, nothing else changes: the status line and the old results
  // stay.
  if (outcome.state == RegexOutcome::State::NoObject) {
    Prompt(*form, "正则表达式对象(VBScript.RegExp)创建失败！", "错误", MB_ICONERROR);
    return;
  }
  auto& status = form->Get<forms::Label>(units::StatusLine);
  // A bad pattern still clears the list and shows the result page, with the object's message in
  // the status line instead of the count.
  if (outcome.state == RegexOutcome::State::BadPattern)
    status.SetText("温馨提示：正则表达式有误：" + outcome.error);
  else
    status.SetText("温馨提示：一共匹配 " + std::to_string(outcome.matches.size()) + " 个文本。");
  auto& results = form->Get<forms::ReportList>(units::RegexResults);
  results.Clear();
  pages.SetCurrent(kResultPage);
  // Rows are numbered from 1 in column 0, and column 1 holds the whole match.
  for (size_t i = 0; i < outcome.matches.size(); ++i) {
    const RegexMatch& match = outcome.matches[i];
    int row = results.AddRow(std::to_string(i + 1));
    results.SetCell(row, 1, match.value);
    // Only the first two groups have columns.
    for (size_t g = 0; g < match.subMatches.size() && g < 2; ++g)
      results.SetCell(row, static_cast<int>(2 + g), match.subMatches[g]);
  }
}

// Roots, folders and a selection with no item leave the page as it is. A note's own text becomes
// its hint. An example's name is looked up in Reg.ini and its value is shown, after which focus
// goes back to the tree.
void OnReferenceSelected() {
  forms::Form* form = MainForm();
  if (!form) return;
  auto& tree = form->Get<forms::TreeBox>(units::RegexTree);
  HTREEITEM item = tree.Selected();
  int image = ItemImage(tree, item);
  if (image != kImageNote && image != kImageExample) return;
  auto& hint = form->Get<forms::EditBox>(units::RegexHint);
  auto& pages = form->Get<forms::Pages>(units::RegexPages);
  if (image == kImageNote) {
    pages.SetCurrent(kHintPage);
    hint.SetText(NoteHint(tree.ItemText(item)));
    return;
  }
  Text value = ReadExample(tree.ItemText(item));
  pages.SetCurrent(kHintPage);
  hint.SetText(ExampleHint(value));
  SetFocus(tree.Window());
}

}  // namespace app::RegexTester
