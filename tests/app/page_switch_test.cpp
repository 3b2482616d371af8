// Switching the main window's pages, tool pages and the regex tester's pages reaches the screen
// in one step. Wherever the system may hand the window's drawing to the screen (each message
// the thread takes, each wait), the switching page shows what it showed before the choice or
// what it shows after it, never a mix of the two; afterwards the window equals a full repaint.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/global_objects.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/control_probe.h"
#include "tests/support/gui.h"

namespace {

namespace units = app::units;

using testing_support::Pump;
using testing_support::WindowImage;

// The window's image at every message the thread takes and at every wait of Pump(): a new
// image is kept only when it differs from the last one kept.
class ScreenFrames {
 public:
  explicit ScreenFrames(HWND window) : window_(window) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
    Record();
  }
  ~ScreenFrames() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  ScreenFrames(const ScreenFrames&) = delete;
  ScreenFrames& operator=(const ScreenFrames&) = delete;

  void Record() {
    WindowImage now(window_);
    if (frames_.empty() || !(frames_.back() == now)) frames_.push_back(std::move(now));
  }
  // Dispatches messages for about `ms` milliseconds, and on while `until` is given and does not
  // hold yet (at most the deadline), recording when the queue runs dry.
  void Pump(int ms, const std::function<bool()>& until = {}) {
    const DWORD start = GetTickCount();
    auto running = [&] {
      const DWORD elapsed = GetTickCount() - start;
      return elapsed < static_cast<DWORD>(ms) ||
             (until && elapsed < static_cast<DWORD>(testing_support::kStateDeadlineMs) && !until());
    };
    while (running()) {
      MSG msg;
      // Timers may come due faster than a frame is recorded: the time bounds this loop too.
      while (running() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      Record();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  const std::vector<WindowImage>& Frames() const { return frames_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && current_) current_->Record();
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline thread_local ScreenFrames* current_ = nullptr;
  HWND window_;
  HHOOK hook_ = nullptr;
  std::vector<WindowImage> frames_;
};

// One choice: a navigation item, a tool tab or a tab of the regex tester's pages (1-based).
struct Step {
  enum Kind { Nav, Tool, Regex } kind;
  int item;
};

std::string Name(const Step& s) {
  static const char* const kinds[] = {"nav", "tool", "regex"};
  return std::string(kinds[s.kind]) + " " + std::to_string(s.item);
}

class PageSwitch : public app_tests::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The home page's fetch has failed and its notice shows; nothing else is still to come.
    auto& home = Form().Get<forms::HtmlViewer>(units::HomeViewer);
    testing_support::PumpUntil([&] { return home.PageShown(); }, 5000);
    SetFocus(Form().Window());  // no caret anywhere
    testing_support::MovePointerAway();
  }

  // The control the step clicks, the point it clicks (client coordinates) and the container
  // whose pages switch.
  struct Target {
    HWND host;
    POINT at;
    const char* pages;
  };
  Target TargetOf(const Step& s) {
    RECT r{};
    switch (s.kind) {
      case Step::Nav:
        r = app::MainNavBar->ItemRect(s.item);
        return {UnitWindow(units::NavBarBox), Centre(r), units::NavPages};
      case Step::Tool:
        r = app::ToolTabStrip->ItemRect(s.item);
        return {UnitWindow(units::ToolTabBox), Centre(r), units::ToolPages};
      case Step::Regex:
        SendMessageA(UnitWindow(units::RegexPages), TCM_GETITEMRECT, s.item - 1, reinterpret_cast<LPARAM>(&r));
        return {UnitWindow(units::RegexPages), Centre(r), units::RegexPages};
    }
    return {};
  }
  static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // The container's rectangle in the main window's coordinates.
  RECT AreaOf(const char* pages) {
    RECT r{}, window{};
    GetWindowRect(UnitWindow(pages), &r);
    GetWindowRect(Form().Window(), &window);
    OffsetRect(&r, -window.left, -window.top);
    return r;
  }

  // Clicks the step's item with the real pointer and answers what went wrong on screen: a
  // frame that mixes the pages, a page that did not change, a window that differs from its
  // full repaint. Empty when nothing did.
  std::string Choose(const Step& s) {
    Target t = TargetOf(s);
    testing_support::MovePointerTo(t.host, t.at.x, t.at.y, 100);
    const RECT area = AreaOf(t.pages);
    const bool changes = Form().Get<forms::Pages>(t.pages).Current() != s.item - 1;
    HWND window = Form().Window();
    WindowImage before(window);
    std::vector<WindowImage> frames;
    {
      ScreenFrames screen(window);
      INPUT press[2]{};
      press[0].type = press[1].type = INPUT_MOUSE;
      press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(2, press, sizeof(INPUT));
      // However slowly the click is handled: on until the page has changed.
      screen.Pump(300, [&] { return Form().Get<forms::Pages>(t.pages).Current() == s.item - 1; });
      frames = screen.Frames();
    }
    std::ostringstream faults;
    const WindowImage& after = frames.back();
    if (Form().Get<forms::Pages>(t.pages).Current() != s.item - 1) faults << " the page did not change;";
    if (changes && after.DifferencesIn(before, area, 1).empty()) faults << " the screen did not change;";
    int mixed = 0;
    bool reached = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      bool old = frames[i].DifferencesIn(before, area, 1).empty();
      bool now = frames[i].DifferencesIn(after, area, 1).empty();
      if ((!old && !now) || (reached && old && !now)) {
        if (mixed++ == 0)
          faults << " frame " << i + 1 << " of " << frames.size() << " is neither page, at "
                 << frames[i].DifferencesIn(after, area, 4) << ";";
      }
      reached = reached || (now && !old);
    }
    if (mixed > 1) faults << " " << mixed << " such frames;";
    // Afterwards: what a full repaint shows. The clicked bar's own hover and press looks are
    // no part of the switch.
    testing_support::MovePointerAway();
    WindowImage shown(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(100);
    WindowImage repainted(window);
    RECT bar{};
    GetWindowRect(t.host, &bar);
    RECT origin{};
    GetWindowRect(window, &origin);
    OffsetRect(&bar, -origin.left, -origin.top);
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) {
        POINT p{x, y};
        if ((s.kind == Step::Regex || !PtInRect(&bar, p)) && shown.At(x, y) != repainted.At(x, y) && differing++ == 0)
          faults << " differs from a full repaint at " << x << "," << y << ";";
      }
    if (differing > 1) faults << " " << differing << " such pixels;";
    return faults.str();
  }

  void Walk(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i)
      EXPECT_EQ(Choose(steps[i]), "") << "step " << i + 1 << " (" << Name(steps[i]) << ")";
  }
};

constexpr auto Nav = Step::Nav;
constexpr auto Tool = Step::Tool;
constexpr auto Regex = Step::Regex;

// Each page reached from each other one, in three orders.
TEST_F(PageSwitch, ThePagesChangeInOneStepOnScreen) {
  const std::vector<Step> walks[] = {
      // the library first, then the tool pages forwards and the regex tester's pages
      {{Nav, 2}, {Nav, 3}, {Tool, 2}, {Tool, 3}, {Regex, 2}, {Regex, 3}, {Tool, 4}, {Tool, 1}, {Nav, 1}, {Nav, 3}},
      // the tools straight after the start, backwards, then home and the library
      {{Nav, 3}, {Tool, 4}, {Tool, 3}, {Regex, 3}, {Regex, 1}, {Tool, 2}, {Tool, 1}, {Nav, 2}, {Nav, 1}, {Nav, 2}},
      // home and library between tool pages, each tool page reached from another navigation page
      {{Nav, 3}, {Tool, 3}, {Nav, 1}, {Nav, 3}, {Tool, 4}, {Nav, 2}, {Nav, 3}, {Tool, 2}, {Nav, 1}},
  };
  int walk = 0;
  for (const auto& steps : walks) {
    SCOPED_TRACE("walk " + std::to_string(++walk));
    Walk(steps);
  }
}

}  // namespace
