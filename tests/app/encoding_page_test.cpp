// The "编码转换" page driven like a user does: a real combo selection and its notification,
// real button clicks, reading the real edit boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main_window.h"
#include "forms/runtime.h"
#include "forms/services.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui.h"

namespace {

using forms::ComboBox;
using forms::EditBox;
using qm::Text;
using testing_support::Pump;
using testing_support::PumpUntil;

// Many short lines: what a wrapping edit box takes in without re-measuring long lines.
Text ShortLines(std::size_t bytes) {
  const Text line = "xyz 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRS\r\n";
  Text text;
  while (text.size() < bytes) text += line;
  return text;
}

// Runs a check when messages are next dispatched: posted right behind a command's own event,
// it runs in the middle of the command only if the command dispatches messages meanwhile.
class Probe {
 public:
  Probe() {
    static const ATOM cls = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "QmEncodingProbe";
      return RegisterClassA(&wc);
    }();
    hwnd_ = CreateWindowExA(0, MAKEINTATOM(cls), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Probe() { DestroyWindow(hwnd_); }
  void Post(std::function<void()> check) {
    check_ = std::move(check);
    PostMessageA(hwnd_, WM_APP, 0, 0);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Probe*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_APP && self && self->check_) {
      self->check_();
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  HWND hwnd_;
  std::function<void()> check_;
};

// The main window as the start opens it; the page's units are found by name as the
// handlers find them.
class EncodingPage : public app_tests::MainWindowTest {
 protected:
  EditBox& Input() { return Form().Get<EditBox>("编辑框_编码前"); }
  EditBox& Output() { return Form().Get<EditBox>("编辑框_编码前1"); }

  // A user's choice: the selection, then the notification the combo box sends its parent.
  void Choose(const char* comboName, int item, WORD notification = CBN_SELENDOK, bool post = false) {
    auto& combo = Form().Get<ComboBox>(comboName);
    HWND hwnd = combo.Window();
    SendMessageA(hwnd, CB_SETCURSEL, item, 0);
    const WPARAM wp = MAKEWPARAM(combo.Id(), notification);
    if (post)
      PostMessageA(GetParent(hwnd), WM_COMMAND, wp, reinterpret_cast<LPARAM>(hwnd));
    else
      SendMessageA(GetParent(hwnd), WM_COMMAND, wp, reinterpret_cast<LPARAM>(hwnd));
  }
  // Chooses and waits until the output box changes from what it held.
  Text Run(const char* comboName, int item, const Text& input) {
    Input().SetText(input);
    const Text before = "(before)";
    Output().SetText(before);
    Choose(comboName, item);
    PumpUntil([&] { return Output().GetText() != before; }, 5000);
    return Output().GetText();
  }
  void Click(const char* button) {
    SendMessageA(Form().Get<forms::Button>(button).Window(), BM_CLICK, 0, 0);
    Pump(10);
  }
};

struct CommandCase {
  const char* combo;
  int item;
  Text input;
  Text output;
};

TEST_F(EncodingPage, CommandsWriteTheOutputBox) {
  const CommandCase cases[] = {
      {"Combo_1", 1, "a b/中", "a%20b/%D6%D0"},
      {"Combo_1", 2, "%41%4a%zz+%D6%D0", "AJ%zz+中"},
      {"Combo_1", 3, "a b/中", "a%20b/%E4%B8%AD"},
      {"Combo_1", 4, "%E4%B8%AD%E6%96%87", "中文"},
      {"Combo_2", 1, "abc", "a"},
      {"Combo_2", 1, "中", "-N"},
      {"Combo_2", 2, "-N", "中"},
      // The UTF-8 bytes of 中文 read as GBK are 涓枃 (E4B8 ADE6 9687), which the box can hold.
      {"Combo_2", 3, "中文", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"Combo_2", 4, "\xE4\xB8\xAD\xE6\x96\x87", "中文"},
      {"Combo_2", 5, "中文", "1tDOxA=="},
      {"Combo_2", 6, "1tDO xA==\r\n", "中文"},
      {"Combo_2", 6, "YQ", "a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Run(c.combo, c.item, c.input), c.output) << c.combo << " item " << c.item << " of " << c.input;
}

TEST_F(EncodingPage, TitleItemsLeaveTheOutput) {
  for (const char* combo : {"Combo_1", "Combo_2"}) {
    Input().SetText("a b");
    Output().SetText("unchanged");
    Choose(combo, 0);
    Pump(100);
    EXPECT_EQ(Output().GetText(), "unchanged") << combo;
  }
}

TEST_F(EncodingPage, SameItemAgainRunsAgain) {
  EXPECT_EQ(Run("Combo_1", 1, "a b"), "a%20b");
  EXPECT_EQ(Run("Combo_1", 1, "c d"), "c%20d");
  // CBN_SELCHANGE from the keyboard on a closed box counts as a choice too.
  Input().SetText("e f");
  Choose("Combo_1", 1, CBN_SELCHANGE);
  EXPECT_TRUE(PumpUntil([&] { return Output().GetText() == "e%20f"; }, 5000));
}

TEST_F(EncodingPage, EncodingReport) {
  // The UTF-8 bytes of "中" followed by "b" pair up into GBK characters ("涓璪"), so the box
  // shows line 3 byte for byte.
  EXPECT_EQ(Run("Combo_3", 0, "a 中b"),
            "URL编码(GBK)：a%20%D6%D0b\r\n"
            "URL编码(UTF-8)：a%20%E4%B8%ADb\r\n"
            "GB2312->UTF-8：a \xE4\xB8\xAD" "b\r\n"
            "Base64编码：YSDW0GI=");
}

TEST_F(EncodingPage, ReportsHaveFourLinesOnEmptyInput) {
  EXPECT_EQ(Run("Combo_3", 1, ""), "URL解码(GBK)：\r\nURL解码(UTF-8)：\r\nUTF-8->GB2312：\r\nBase64解码：");
  EXPECT_EQ(Run("Combo_3", 0, ""), "URL编码(GBK)：\r\nURL编码(UTF-8)：\r\nGB2312->UTF-8：\r\nBase64编码：");
}

TEST_F(EncodingPage, DecodingReport) {
  EXPECT_EQ(Run("Combo_3", 1, "YWJj"),
            "URL解码(GBK)：YWJj\r\nURL解码(UTF-8)：YWJj\r\nUTF-8->GB2312：YWJj\r\nBase64解码：abc");
}

TEST_F(EncodingPage, CopySwapClear) {
  Input().SetText("前");
  Output().SetText("后 text");
  Click("按钮2");
  EXPECT_EQ(forms::ClipboardText(), "后 text");
  Click("按钮3");
  EXPECT_EQ(Input().GetText(), "后 text");
  EXPECT_EQ(Output().GetText(), "前");
  Click("按钮4");
  EXPECT_EQ(Input().GetText(), "");
  EXPECT_EQ(Output().GetText(), "");
}

// Long work dispatches messages now and then. A user who clears the page meanwhile wins:
// the overtaken conversion must not write its result afterwards.
TEST_F(EncodingPage, ClearDuringLongConversionWins) {
  Input().SetText(ShortLines(3 << 20));
  Output().SetText("");
  Probe probe;
  Text outputMidway = "(not dispatched)";
  Choose("Combo_1", 4);  // URL decoding in UTF-8: milliseconds of work after reading the box
  probe.Post([&] { outputMidway = Output().GetText(); });
  PostMessageA(Form().Get<forms::Button>("按钮4").Window(), BM_CLICK, 0, 0);
  Pump(2000);
  EXPECT_EQ(outputMidway, "");  // the click came while the conversion was still running
  EXPECT_EQ(Input().GetText(), "");
  EXPECT_EQ(Output().GetText(), "");
}

// A second command chosen during a long one: its result stands, the first is dropped.
TEST_F(EncodingPage, NewerCommandDuringLongConversionWins) {
  Input().SetText(ShortLines(3 << 20));
  Output().SetText("");
  Probe probe;
  Text outputMidway = "(not dispatched)";
  Choose("Combo_1", 4);
  probe.Post([&] { outputMidway = Output().GetText(); });
  Choose("Combo_2", 1, CBN_SELENDOK, true);  // "Ansi->Unicode": shows the first letter only
  Pump(2000);
  EXPECT_EQ(outputMidway, "");
  EXPECT_EQ(Output().GetText(), "x");
  EXPECT_EQ(Input().GetText().size(), ShortLines(3 << 20).size());
}

// The window closed while a conversion dispatches messages: nothing is written to, or read
// from, the units that are gone.
TEST_F(EncodingPage, WindowClosedDuringLongConversion) {
  Input().SetText(ShortLines(3 << 20));
  Output().SetText("");
  Probe probe;
  Text outputMidway = "(not dispatched)";
  Choose("Combo_1", 4);
  probe.Post([&] { outputMidway = Output().GetText(); });
  PostMessageA(Form().Window(), WM_CLOSE, 0, 0);
  Pump(2000);
  EXPECT_EQ(outputMidway, "");
  EXPECT_EQ(app::MainForm(), nullptr);
}

}  // namespace
