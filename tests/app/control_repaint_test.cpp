// Skinned controls on the main window's tool pages show what a full repaint of the window shows:
// whatever the real pointer did before, and however often the window is repainted.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main_window_units.h"
#include "forms/runtime.h"
#include "skin/skin_edits.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

namespace units = app::units;
using testing_support::FullRepaint;
using testing_support::MovePointerToWindowPoint;
using testing_support::WindowImage;

bool Grey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

class ControlRepaint : public app_tests::MainWindowTest {
 protected:
  void ShowToolPage(int page) {
    Form().Get<forms::Pages>(units::NavPages).SetCurrent(2);  // "POST工具"
    Form().Get<forms::Pages>(units::ToolPages).SetCurrent(page);
    testing_support::MovePointerAway();
    FullRepaint(Form().Window());
  }
};

// "字符编码转换" on the 编码转换 page: hot (theme-coloured outline and drop button) while the
// pointer is over it, at rest otherwise, and every paint agrees.
TEST_F(ControlRepaint, AComboBoxShowsWhatAFullRepaintShowsWhateverThePointerDid) {
  ShowToolPage(1);
  HWND combo = UnitWindow(units::CharsetCommands);
  const int H = WindowImage(combo).Height(), W = WindowImage(combo).Width();
  const POINT text{30, H / 2}, inside{60, H / 2};
  auto pressEscape = [] {
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    testing_support::Pump(60);
  };
  // From another control straight onto the text part: its leave comes after the box's move.
  auto from = [&](const char* unit) {
    HWND other = UnitWindow(unit);
    MovePointerToWindowPoint(other, WindowImage(other).Width() / 2, WindowImage(other).Height() / 2);
    MovePointerToWindowPoint(combo, text.x, text.y);
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    bool hot;
    bool dropped = false;
  } steps[] = {
      {"rest on the text part", [&] { MovePointerToWindowPoint(combo, text.x, text.y); }, true},
      {"move inside", [&] { MovePointerToWindowPoint(combo, inside.x, inside.y); }, true},
      {"leave", [] { testing_support::MovePointerAway(); }, false},
      {"open the list", [&] { testing_support::ClickAt(combo, text.x, text.y); }, true, true},
      {"move inside the open box", [&] { MovePointerToWindowPoint(combo, inside.x, inside.y); }, true, true},
      {"Esc", pressEscape, true},
      {"move inside after Esc", [&] { MovePointerToWindowPoint(combo, text.x, text.y); }, true},
      {"leave after Esc", [] { testing_support::MovePointerAway(); }, false},
      {"from the input box above", [&] { from(units::EncodeInput); }, true},
      {"from the combo box beside", [&] { from(units::UrlCommands); }, true},
      {"from a button", [&] { from(units::CopyButton); }, true},
      {"from the output box below", [&] { from(units::EncodeOutput); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, step.dropped);
    WindowImage shown(combo);
    // The drop button's left edge: theme-coloured while hot, grey at rest (focus leaves it).
    EXPECT_EQ(!Grey(shown.At(W - 19, H / 2)), step.hot) << testing_support::ColourHex(shown.At(W - 19, H / 2));
    FullRepaint(Form().Window());
    EXPECT_EQ(shown.Differences(WindowImage(combo)), "") << "the screen before a full repaint differs from it";
  }
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

// 正则调试: a pattern typed, 取匹配文本 clicked without a test text, the prompt answered: the
// test-text box the page focuses shows its focus line at once, as a full repaint shows it.
TEST_F(ControlRepaint, TheTestTextBoxTheRegexPageFocusesShowsItsFocusLine) {
  ShowToolPage(2);
  HWND pattern = UnitWindow(units::RegexPattern), testText = UnitWindow(units::RegexTestText);
  ASSERT_EQ(GetWindowTextLengthA(testText), 0);
  testing_support::ClickAt(pattern, 20, 10);
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = 'A';
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  testing_support::Pump(60);
  ASSERT_EQ(GetWindowTextLengthA(pattern), 1);
  {
    testing_support::MessageBoxAnswerer answers;
    HWND match = UnitWindow(units::MatchButton);
    testing_support::ClickAt(match, WindowImage(match).Width() / 2, WindowImage(match).Height() / 2);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return GetFocus() == testText; }, 3000));
    EXPECT_EQ(answers.Texts().size(), 1u);  // the prompt for a test text
  }
  testing_support::Pump(50);
  HideCaret(testText);  // its blink is no paint of the skin
  WindowImage shown(testText);
  FullRepaint(Form().Window());
  HideCaret(testText);
  EXPECT_EQ(shown.Differences(WindowImage(testText)), "") << "the screen differs from a full repaint";
}

// The four boxes of the 封包测试 page have both scroll bars: the square between them is the
// system's, the ring around it the skin's, and repaint after repaint gives the same pixels.
TEST_F(ControlRepaint, TheScrollBarCornerOfAMultiLineEditKeepsItsPixels) {
  ShowToolPage(0);
  for (const char* unit : {units::RequestBody, units::ResponseBody, units::RequestHeaders, units::ResponseCookies}) {
    SCOPED_TRACE(unit);
    HWND edit = UnitWindow(unit);
    WindowImage first(edit);
    for (int pass = 1; pass < 8; ++pass) {
      FullRepaint(Form().Window());
      EXPECT_EQ(WindowImage(edit).Differences(first), "") << "repaint " << pass;
    }
    // The ring as the skin paints it alone: a full repaint leaves no pixel of it to the bars.
    skin::PaintEditFrame(edit, false);
    EXPECT_EQ(WindowImage(edit).Differences(first), "") << "the ring after a full repaint";
  }
}

}  // namespace
