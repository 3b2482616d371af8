// Forms built from definitions: real windows, geometry, captions, pages and events.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "forms/runtime.h"
#include "forms/services.h"
#include "tests/support/gui.h"

using testing_support::PumpUntil;

namespace {

// Handlers append their label and the event's index in the order they fire, and the tests compare
// whole sequences.
struct Recorder {
  std::vector<std::string> calls;
  std::vector<int> indexes;
};

// An empty parent makes a top-level unit. A named parent with a page number puts the unit on that
// page of a tab or page control.
forms::UnitDef Unit(const char* name, forms::UnitKind kind, int x, int y, int w, int h, const char* caption = "",
                    const char* parent = "", int page = 0) {
  forms::UnitDef u;
  u.name = name;
  u.kind = kind;
  u.x = x, u.y = y, u.width = w, u.height = h;
  u.caption = caption;
  u.parent = parent;
  u.page = page;
  return u;
}

// Every handler keeps rec by reference, so the Recorder must outlive the form. FormTest keeps it
// as a member, and TearDown destroys the form first.
forms::FormDef SampleForm(Recorder& rec) {
  using forms::EventKind;
  using forms::UnitKind;
  forms::FormDef form;
  form.name = "Sample";
  form.caption = "样例窗口";
  form.x = 40, form.y = 30, form.width = 500, form.height = 400;
  // what always points at a string literal here, so keeping the pointer in the handler is fine.
  auto note = [&rec](const char* what) {
    return [&rec, what](const forms::Event& e) {
      rec.calls.push_back(what);
      rec.indexes.push_back(e.index);
    };
  };
  auto button = Unit("按钮_发送", UnitKind::Button, 10, 12, 104, 24, "发送");
  button.events.push_back({EventKind::Click, note("click")});
  form.units.push_back(button);
  auto edit = Unit("编辑框_地址", UnitKind::EditBox, 120, 12, 200, 24, "初始文本");
  edit.events.push_back({EventKind::LeftDown, note("down")});
  edit.events.push_back({EventKind::LeftUp, note("up")});
  form.units.push_back(edit);
  auto combo = Unit("组合框1", UnitKind::ComboBox, 330, 12, 80, 22);
  combo.items = {"GET", "POST"};
  combo.events.push_back({EventKind::ItemChosen, note("chosen")});
  form.units.push_back(combo);
  auto pages = Unit("选择夹1", UnitKind::TabControl, 8, 48, 480, 200);
  pages.items = {"甲", "乙"};
  form.units.push_back(pages);
  form.units.push_back(Unit("标签_甲", UnitKind::Label, 4, 4, 100, 16, "第一页", "选择夹1", 0));
  form.units.push_back(Unit("编辑框_乙", UnitKind::EditBox, 4, 30, 300, 100, "", "选择夹1", 1));
  auto tabs = Unit("页面1", UnitKind::PageControl, 8, 260, 300, 100);
  tabs.items = {"提示", "结果"};
  tabs.events.push_back({EventKind::SelectionChanged, note("page")});
  form.units.push_back(tabs);
  form.units.push_back(Unit("编辑框_提示", UnitKind::EditBox, 6, 25, 200, 60, "提示文本", "页面1", 0));
  form.units.push_back(Unit("选择框_结果", UnitKind::CheckBox, 6, 25, 100, 20, "勾选", "页面1", 1));
  auto tree = Unit("树", UnitKind::TreeBox, 320, 260, 160, 100);
  // The last field of each entry is the item data, which the test reads back as 7 for the root and
  // 8 for its child.
  tree.tree = {{0, "根", -1, -1, 7}, {1, "叶", -1, -1, 8}};
  tree.events.push_back({EventKind::SelectionChanged, note("tree")});
  form.units.push_back(tree);
  auto list = Unit("列表", UnitKind::ReportList, 8, 370, 304, 20);
  list.items = {"序号", "文本", "其余"};
  // Only two widths are given for three columns; the third takes what is left (see the test).
  list.widths = {60, 100};
  form.units.push_back(list);
  auto menu = Unit("菜单", UnitKind::PopupMenu, 0, 0, 0, 0);
  // The "-" separator takes index 1, so 第三项 is item 2.
  menu.items = {"第一项", "-", "第三项"};
  menu.events.push_back({EventKind::MenuItem, note("menu")});
  form.units.push_back(menu);
  // Returning false refuses every close that asks; MayCloseCanRefuse relies on this.
  form.onQueryClose = [&rec] {
    rec.calls.push_back("query");
    return false;
  };
  return form;
}

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::RequireWindowsCanBeMade("the form");
    form_ = &forms::LoadForm(SampleForm(rec_));
  }
  void TearDown() override {
    // The form is destroyed only if it is still registered, in case a test already ended it.
    // Pumping lets the destroy messages run before the next test builds its form.
    if (forms::FindForm("Sample")) form_->Destroy();
    testing_support::Pump(20);
  }
  Recorder rec_;
  forms::Form* form_ = nullptr;
};

TEST_F(FormTest, WindowsCarryCaptionsGeometryAndIds) {
  HWND main = form_->Window();
  char caption[64] = {};
  GetWindowTextA(main, caption, sizeof caption);
  EXPECT_STREQ(caption, "样例窗口");
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 500) << "the form's size is its window's, system frame included";
  EXPECT_EQ(r.bottom - r.top, 400);
  LONG style = GetWindowLongA(main, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  // A form with its own system frame gets a caption but no maximize box.
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  GetClientRect(main, &r);
  EXPECT_LT(r.bottom, 400);  // the system caption takes its share

  // Expected bounds are x, y, x + width, y + height exactly as defined. Units on pages keep the
  // coordinates they were given against their tab or page control.
  struct Expect { const char* name; RECT bounds; const char* text; };
  const Expect cases[] = {
      {"按钮_发送", {10, 12, 114, 36}, "发送"},
      {"编辑框_地址", {120, 12, 320, 36}, "初始文本"},
      {"标签_甲", {4, 4, 104, 20}, "第一页"},
      {"编辑框_乙", {4, 30, 304, 130}, ""},
      {"编辑框_提示", {6, 25, 206, 85}, "提示文本"},
  };
  std::vector<int> ids;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forms::Unit* unit = form_->Find(c.name);
    ASSERT_NE(unit, nullptr);
    RECT b = unit->Bounds();
    EXPECT_EQ(b.left, c.bounds.left);
    EXPECT_EQ(b.top, c.bounds.top);
    EXPECT_EQ(b.right, c.bounds.right);
    EXPECT_EQ(b.bottom, c.bounds.bottom);
    EXPECT_EQ(unit->GetText(), c.text);
    EXPECT_EQ(GetDlgCtrlID(unit->Window()), unit->Id());
    EXPECT_EQ(form_->FindById(unit->Id()), unit);
    ids.push_back(unit->Id());
  }
  // After sorting, equal ids would be neighbours, so adjacent_find finding none proves all ids
  // differ.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are unique";
  auto& list = form_->Get<forms::ReportList>("列表");
  ASSERT_EQ(list.ColumnCount(), 3);
  EXPECT_EQ(list.ColumnWidth(0), 60);
  EXPECT_EQ(list.ColumnWidth(1), 100);
  // 304 - 4 - 160 = 140: the list width, less 4, less the two widths given.
  EXPECT_EQ(list.ColumnWidth(2), 304 - 4 - 160) << "columns without a width share the rest";
  auto& combo = form_->Get<forms::ComboBox>("组合框1");
  ASSERT_EQ(combo.Count(), 2);
  EXPECT_EQ(combo.ItemText(1), "POST");
}

// Without a system caption or thick frame, the client area is the whole 300 by 200 window. The
// minimize and maximize styles are still set, so SW_MAXIMIZE and SW_MINIMIZE take effect.
TEST(OwnFrameForm, IsAllClientAreaAndCanBeMinimizedAndMaximized) {
  forms::FormDef def;
  def.name = "OwnFrame";
  def.caption = "自绘边框";
  def.x = 60, def.y = 70, def.width = 300, def.height = 200;
  def.ownFrame = true;
  def.units.push_back(Unit("按钮_角", forms::UnitKind::Button, 0, 0, 40, 20, "角"));
  testing_support::RequireWindowsCanBeMade("the form");
  forms::Form& form = forms::LoadForm(def);
  HWND window = form.Window();
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  EXPECT_EQ(outer.left, 60);
  EXPECT_EQ(outer.top, 70);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 200);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // A unit at 0, 0 sits at the window's own corner.
  RECT corner{};
  GetWindowRect(form.Find("按钮_角")->Window(), &corner);
  EXPECT_EQ(corner.left, outer.left);
  EXPECT_EQ(corner.top, outer.top);
  // Pumping lets the size and show messages run before the state is checked.
  ShowWindow(window, SW_MAXIMIZE);
  testing_support::Pump(20);
  EXPECT_TRUE(IsZoomed(window));
  ShowWindow(window, SW_MINIMIZE);
  testing_support::Pump(20);
  EXPECT_TRUE(IsIconic(window));
  form.Destroy();
  testing_support::Pump(20);
  // A destroyed form is no longer found by name.
  EXPECT_EQ(forms::FindForm("OwnFrame"), nullptr);
}

TEST_F(FormTest, OnlyTheCurrentPageShows) {
  // Both the TabControl and the PageControl kinds are reached as forms::Pages.
  auto& pages = form_->Get<forms::Pages>("选择夹1");
  auto& first = *form_->Find("标签_甲");
  auto& second = *form_->Find("编辑框_乙");
  EXPECT_EQ(pages.Current(), 0);
  EXPECT_TRUE(first.Visible());
  EXPECT_FALSE(second.Visible());
  pages.SetCurrent(1);
  EXPECT_FALSE(first.Visible());
  EXPECT_TRUE(second.Visible());
  pages.SetCurrent(5);  // no such page: nothing changes
  EXPECT_EQ(pages.Current(), 1);
  EXPECT_TRUE(second.Visible());

  // A page control switched by its own tab raises "selection changed".
  auto& tabs = form_->Get<forms::Pages>("页面1");
  // TCM_SETCURSEL alone sends no notification, so the test sets the tab and then sends the
  // TCN_SELCHANGE notice itself, to the control's own window.
  NMHDR header{tabs.Window(), static_cast<UINT_PTR>(tabs.Id()), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(tabs.Window(), TCM_SETCURSEL, 1, 0);
  SendMessageA(tabs.Window(), WM_NOTIFY, tabs.Id(), reinterpret_cast<LPARAM>(&header));
  EXPECT_FALSE(form_->Find("编辑框_提示")->Visible());
  EXPECT_TRUE(form_->Find("选择框_结果")->Visible());
  // Only 页面1 has a handler, so the SetCurrent calls on 选择夹1 record nothing. The index is the newly
  // chosen page.
  ASSERT_EQ(rec_.calls, std::vector<std::string>{"page"});
  EXPECT_EQ(rec_.indexes[0], 1);
}

TEST_F(FormTest, EventsReachTheirHandlers) {
  auto& button = *form_->Find("按钮_发送");
  // Sent messages are handled before SendMessageA returns, so rec_ can be checked right away.
  SendMessageA(button.Window(), BM_CLICK, 0, 0);
  auto& edit = *form_->Find("编辑框_地址");
  SendMessageA(edit.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  SendMessageA(edit.Window(), WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"click", "down", "up"}));

  // Choosing a combo item raises "item chosen" once, also for the same item again.
  auto& combo = form_->Get<forms::ComboBox>("组合框1");
  HWND parent = GetParent(combo.Window());
  // Round 2 picks item 1 again, though it is already current. Both CBN_SELCHANGE and CBN_SELENDOK
  // are sent, and still exactly one "chosen" must arrive.
  for (int round = 0; round < 2; ++round) {
    rec_.calls.clear();
    rec_.indexes.clear();
    combo.SetCurrent(1);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(combo.Id(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.Window()));
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(combo.Id(), CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.Window()));
    // The event may come through posted messages, so the test waits up to 2000 ms for it, then
    // pumps 50 ms more so that a duplicate would show.
    PumpUntil([&] { return !rec_.calls.empty(); }, 2000);
    testing_support::Pump(50);
    EXPECT_EQ(rec_.calls, std::vector<std::string>{"chosen"}) << "round " << round;
    EXPECT_EQ(rec_.indexes, std::vector<int>{1});
  }

  // Tree: items carry their data; selecting one raises "selection changed".
  rec_.calls.clear();
  auto& tree = form_->Get<forms::TreeBox>("树");
  HTREEITEM root = tree.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(tree.ItemText(root), "根");
  EXPECT_EQ(tree.ItemData(root), 7u);
  HTREEITEM leaf = tree.Child(root);
  EXPECT_EQ(tree.ItemData(leaf), 8u);
  // Selecting in code raises the event at once; it is checked without pumping.
  tree.Select(leaf);
  EXPECT_EQ(rec_.calls, std::vector<std::string>{"tree"});

  // Menu commands reach the item's binding; separators count in the item index.
  rec_.calls.clear();
  rec_.indexes.clear();
  auto& menu = form_->Get<forms::PopupMenu>("菜单");
  // WM_COMMAND with notify code 0 and the item's command id is what a chosen menu item sends its
  // window.
  SendMessageA(form_->Window(), WM_COMMAND, MAKEWPARAM(menu.CommandOf(2), 0), 0);
  EXPECT_EQ(rec_.calls, std::vector<std::string>{"menu"});
  EXPECT_EQ(rec_.indexes, std::vector<int>{2});
  menu.EnableItem(2, false);
  EXPECT_FALSE(menu.ItemEnabled(2));
  EXPECT_TRUE(menu.ItemEnabled(0));
}

TEST_F(FormTest, MayCloseCanRefuse) {
  // The form asks onQueryClose. The refusal keeps both the window and its registration by name.
  SendMessageA(form_->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(rec_.calls, std::vector<std::string>{"query"});
  EXPECT_TRUE(IsWindow(form_->Window()));
  EXPECT_EQ(forms::FindForm("Sample"), form_);
}

// The created event sets a form up before anything of it reaches the screen: it runs while
// the window is hidden, and a shown form is shown after it.
std::vector<std::string>* g_startLog = nullptr;

// A WH_CALLWNDPROC hook sees each message sent to this thread's windows before their window
// procedure does. It logs "shown" only for WM_SHOWWINDOW with a nonzero wParam to the Started
// form, and always passes the call on down the chain.
LRESULT CALLBACK LogShow(int code, WPARAM wp, LPARAM lp) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lp);
  // g_startLog is null outside the test, so the hook does nothing after it.
  if (code == HC_ACTION && g_startLog && sent->message == WM_SHOWWINDOW && sent->wParam) {
    forms::Form* form = forms::FindForm("Started");
    if (form && sent->hwnd == form->Window()) g_startLog->push_back("shown");
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(LoadForm, RaisesCreatedBeforeTheFirstShow) {
  struct Case {
    bool show;
    std::vector<std::string> log;
  } cases[] = {{true, {"created hidden", "shown"}}, {false, {"created hidden"}}};
  for (const Case& c : cases) {
    std::vector<std::string> log;
    g_startLog = &log;
    // The hook is limited to the current thread, the one LoadForm creates the windows on.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, LogShow, nullptr, GetCurrentThreadId());
    forms::FormDef def;
    def.name = "Started";
    def.width = 200, def.height = 100;
    def.units.push_back(Unit("按钮_甲", forms::UnitKind::Button, 10, 10, 80, 24, "甲"));
    def.onCreated = [&log] {
      forms::Form* form = forms::FindForm("Started");
      // The form must already be found by name, not yet visible, and its units must already exist.
      bool hidden = form && !IsWindowVisible(form->Window()) && form->Find("按钮_甲");
      log.push_back(hidden ? "created hidden" : "created shown");
    };
    testing_support::RequireWindowsCanBeMade("the form");
    forms::Form& form = forms::LoadForm(def, c.show);
    UnhookWindowsHookEx(hook);
    g_startLog = nullptr;
    EXPECT_EQ(log, c.log) << "show " << c.show;
    // Comparing with FALSE turns the BOOL into a bool that can be compared with c.show.
    EXPECT_EQ(IsWindowVisible(form.Window()) != FALSE, c.show);
    form.Destroy();
    testing_support::Pump(20);
  }
}

// A run of the message loop that ends as the program's end does: the window closes, or the
// program is ended; a stale quit of an earlier test's last window is not this run's.
int RunOnce(const char* name, bool endProgram, std::function<bool()> mayClose = nullptr) {
  // Without draining, a WM_QUIT left in the queue would end RunMessageLoop before this run's form
  // had a turn.
  MSG stale;
  while (PeekMessageA(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  forms::FormDef def;
  def.name = name;
  def.width = 200, def.height = 100;
  def.onQueryClose = std::move(mayClose);
  testing_support::RequireWindowsCanBeMade("the form");
  forms::Form& form = forms::LoadForm(def, false);
  if (endProgram) {
    // The end is asked for before the loop runs, and the loop returns this code.
    forms::EndProgram(5);
  } else {
    PostMessageA(form.Window(), WM_CLOSE, 0, 0);
    // If mayClose refuses the first close, the second one is already queued.
    PostMessageA(form.Window(), WM_CLOSE, 0, 0);  // for a refused first close
  }
  return forms::RunMessageLoop();
}

// Each run of the message loop in one process ends with the end routine set for it, also when
// it was set before the run's first form; a run that sets none runs none, and an ended run
// leaves the next one free to refuse its closes.
TEST(MessageLoop, EachRunEndsWithTheEndRoutineSetForIt) {
  std::vector<std::string> ends;
  // The routine is set before Run1 has any form, and it still runs when Run1 ends.
  forms::SetEndRoutine([&ends] { ends.push_back("first"); });
  EXPECT_EQ(RunOnce("Run1", true), 5);
  EXPECT_EQ(ends, std::vector<std::string>{"first"});

  forms::SetEndRoutine([&ends] { ends.push_back("second"); });
  int asked = 0;
  // The first call makes asked 1, and 1 > 1 refuses. The second call accepts, so the window closes
  // and the loop returns 0.
  EXPECT_EQ(RunOnce("Run2", false, [&asked] { return ++asked > 1; }), 0);  // first close refused
  // A run ended by closing its window leaves no ending in progress for the next run.
  EXPECT_FALSE(forms::Ending());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));

  // The second routine already ran for Run2 and was not set again, so nothing new is logged.
  EXPECT_EQ(RunOnce("Run3", false), 0);  // none set for it
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
  // Clears the routine so later tests in this process run none.
  forms::SetEndRoutine(nullptr);
}

// 200000 bytes is far above the classic 32767-character default limit of an edit control.
TEST(EditBox, HoldsMoreThan32KOfText) {
  forms::FormDef def;
  def.name = "Big";
  def.width = 300, def.height = 200;
  def.units.push_back(Unit("编辑框_大", forms::UnitKind::EditBox, 0, 0, 280, 150));
  testing_support::RequireWindowsCanBeMade("the form");
  auto& form = forms::LoadForm(def, false);
  std::string big(200000, 'a');
  // A line break at every 80th byte, from byte 0 on. The text must come back with exactly the same
  // byte count.
  for (size_t i = 0; i < big.size(); i += 80) big[i] = '\n';
  form.Find("编辑框_大")->SetText(big);
  EXPECT_EQ(form.Find("编辑框_大")->GetText().size(), big.size());
  form.Destroy();
}

// The end of the program runs in a child copy of this test program: the runtime's end is
// once per process.
constexpr char kEndChildFlag[] = "--qm-end-program-child";

// The counters are static because the handler lambdas capture nothing. The worker thread calls
// EndProgram twice while the forms refuse every close. Success returns the loop's code, 7;
// otherwise it returns 100 + runs * 10 + destroyEvents, so the parent can read both counts.
int EndProgramChild() {
  DWORD uiThread = GetCurrentThreadId();
  static std::atomic<int> runs{0};
  static std::atomic<int> destroyEvents{0};
  static bool onUiThread = false;
  // This runs during static initialisation, before main, so the runtime is set up here directly.
  forms::Initialise();
  forms::SetEndRoutine([uiThread] {
    ++runs;
    onUiThread = GetCurrentThreadId() == uiThread;
  });
  forms::FormDef def;
  def.name = "Child";
  def.width = 200, def.height = 100;
  def.onQueryClose = [] { return false; };  // ending does not ask
  def.onDestroy = [] { ++destroyEvents; };
  def.onCreated = [] {
    std::thread([] {
      forms::EndProgram(7);
      forms::EndProgram(9);  // a second end changes nothing
    }).detach();
  };
  testing_support::RequireWindowsCanBeMade("the form");
  forms::LoadForm(def);
  forms::FormDef second = def;
  second.name = "Child2";
  second.onCreated = nullptr;
  forms::LoadForm(second);
  int code = forms::RunMessageLoop();
  return (runs == 1 && onUiThread && destroyEvents == 2) ? code : 100 + runs * 10 + destroyEvents;
}

// A namespace-scope initialiser runs before main. In the child it calls ExitProcess with the
// child's result, so no test runs there; in the parent it does nothing.
const bool kChildRan = [] {
  if (std::string(GetCommandLineA()).find(kEndChildFlag) != std::string::npos) ExitProcess(EndProgramChild());
  return false;
}();

TEST(EndProgram, FromAWorkerRunsTheEndRoutineOnceOnTheUiThread) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  // The path is quoted so that a path with spaces stays one argument.
  std::string command = std::string("\"") + self + "\" " + kEndChildFlag;
  DWORD exitCode = 0;
  // The true makes StartProcess wait for the child, and it fills exitCode with the child's exit
  // code.
  ASSERT_TRUE(forms::StartProcess(command, true, &exitCode));
  EXPECT_EQ(exitCode, 7u) << "1xy: the end routine ran x times, y forms saw their destroy event";
}

}  // namespace
