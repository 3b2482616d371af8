// Skinned controls on the main window's tool pages show what a full repaint of the window shows:
// whatever the real pointer did before, and however often the window is repainted.
#include <gtest/gtest.h>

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
using testing_support::WindowImage;

class ControlRepaint : public app_tests::MainWindowTest {
 protected:
  void ShowToolPage(int page) {
    Form().Get<forms::Pages>(units::NavPages).SetCurrent(2);  // "POST工具"
    Form().Get<forms::Pages>(units::ToolPages).SetCurrent(page);
    testing_support::MovePointerAway();
    FullRepaint(Form().Window());
  }
};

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
