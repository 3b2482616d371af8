// The update check of a real Quillmar.exe, run from a scratch folder against the test server:
// the hand-off to the updater, the program's end, and "Update.exe" written at exit.
#include "tests/tools/local_http_server.h"  // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/support/gui.h"
#include "tests/tools/program_run.h"

namespace {

using namespace testing_support;

constexpr DWORD kBoxMs = 30000;
constexpr DWORD kExitMs = 30000;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Quoted(const std::string& path) {
  std::string quoted(1, '"');
  quoted.append(path).push_back('"');
  return quoted;
}

Bytes Rc4(const std::string& data, const std::string& key) {
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
    std::swap(s[i], s[j]);
  }
  Bytes out;
  for (size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    out.push_back(static_cast<std::uint8_t>(data[n] ^ s[(s[i] + s[j]) & 0xFF]));
  }
  return out;
}

std::string TestServer() {
  char value[256] = {};
  GetEnvironmentVariableA("QM_TEST_HTTP", value, sizeof value);
  return value;
}

// A copy of Quillmar.exe in a folder with a blank in its name, its library lists cached (so
// the start needs no list download), and a program named like the folder's first word: an
// unquoted start of "...\Quill mar\Update.exe" would run that one instead.
class UpdateHandOffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TestServer().empty()) GTEST_SKIP() << "QM_TEST_HTTP is not set";
    folder_ = temp_.Path() + "\\Quill mar";
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(QM_QUILLMAR_EXE, Program().c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(QM_RAN_MARKER_EXE, (temp_.Path() + "\\Quill.exe").c_str(), FALSE));
    std::string cache = folder_ + "\\date";
    ASSERT_TRUE(CreateDirectoryA(cache.c_str(), nullptr));
    const std::string rs = "*&……￥", key = "tarnwick";
    WriteBytes(cache + "\\toolfolder.bak", Rc4("工具----1----0" + rs, key));
    WriteBytes(cache + "\\Videosfolder.bak", Rc4("教程----1----0\r\n", key));
    WriteBytes(cache + "\\tools.bak", Rc4("示例工具----作者----http://127.0.0.1/----说明----1" + rs, key));
    WriteBytes(cache + "\\video.bak",
               Rc4("示例教程----作者----暂无下载地址----说明----1----暂无在线观看----5" + rs, key));
  }
  void TearDown() override {
    SetEnvironmentVariableA("QUILLMAR_SERVER", nullptr);
    // An updater that a failed test left open is ended here.
    while (HWND window = FindWindowA("QuillmarUpdater", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(window, &pid);
      HANDLE updater = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
      if (!updater) break;
      TerminateProcess(updater, 99);
      WaitForSingleObject(updater, 10000);
      CloseHandle(updater);
    }
  }

  std::string Program() const { return folder_ + "\\Quillmar.exe"; }
  std::string UpdaterFile() const { return folder_ + "\\Update.exe"; }
  std::string StandInMarker() const { return folder_ + "\\Update.ran"; }
  std::string DecoyMarker() const { return temp_.Path() + "\\Quill.ran"; }
  void UseStandInUpdater() { ASSERT_TRUE(CopyFileA(QM_RAN_MARKER_EXE, UpdaterFile().c_str(), FALSE)); }

  std::unique_ptr<RunningProgram> Start(const char* site) {
    SetEnvironmentVariableA("QUILLMAR_SERVER", (TestServer() + "/" + site).c_str());
    auto program = std::make_unique<RunningProgram>(Program());
    EXPECT_TRUE(program->Started());
    return program;
  }

  // Answers the next message box after checking what it says.
  static void Answer(RunningProgram& program, const std::string& caption, const std::string& text, int button) {
    auto box = WaitForMessageBox(program.Id(), kBoxMs);
    ASSERT_TRUE(box) << "no message box: " << text;
    EXPECT_EQ(box->caption, caption);
    EXPECT_EQ(box->text, text);
    PressButton(box->box, button);
    WaitUntil([&] { return !IsWindow(box->box); }, 5000);
  }

  // Closes the main window as the user would; a box refusing the close while the lists load
  // is answered and the close tried again.
  static void CloseMainWindow(RunningProgram& program) {
    DWORD start = GetTickCount();
    while (program.Running() && GetTickCount() - start < kExitMs) {
      if (HWND box = FindWindowOf(program.Id(), "#32770")) {
        PressButton(box, IDOK);
      } else if (HWND main = MainWindowOf(program.Id())) {
        PostMessageA(main, WM_CLOSE, 0, 0);
      }
      program.WaitExit(1000);
    }
  }

  static HWND MainWindowOf(DWORD pid) {
    MainSearch s{pid, nullptr};
    EnumWindows(VisitMain, reinterpret_cast<LPARAM>(&s));
    return s.found;
  }

 private:
  struct MainSearch {
    DWORD pid;
    HWND found;
  };
  static BOOL CALLBACK VisitMain(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<MainSearch*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == s->pid && IsWindowVisible(hwnd) && WindowText(hwnd) == "QuillmarV1.5") {
      s->found = hwnd;
      return FALSE;
    }
    return TRUE;
  }

 protected:
  TempFolder temp_;
  std::string folder_;
};

// The question answered with OK and the forced notice both hand over and end the program.
struct HandOffCase {
  const char* name;
  const char* site;
  const char* caption;
  const char* text;
};

class UpdateHandOffCaseTest : public UpdateHandOffTest, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(UpdateHandOffCaseTest, StartsTheUpdaterByItsQuotedPathAndEnds) {
  const HandOffCase& c = GetParam();
  UseStandInUpdater();
  auto program = Start(c.site);
  Answer(*program, c.caption, c.text, IDOK);
  DWORD code = 99;
  ASSERT_TRUE(program->WaitExit(kExitMs, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_TRUE(WaitUntil([&] { return FileExists(StandInMarker()); }, 20000));
  EXPECT_EQ(Text(*ReadBytes(StandInMarker())), Quoted(UpdaterFile()));  // no arguments
  EXPECT_FALSE(FileExists(DecoyMarker()));
}

const HandOffCase kHandOffs[] = {
    {"Forced", "update/force", "信息：", "发现新版本！强制更新！"},           // "1.6|YES"
    {"AskedAndAccepted", "update/ask", "询问", "发现新版本,是否更新？"},  // "1.6|yes"
};

INSTANTIATE_TEST_SUITE_P(Update, UpdateHandOffCaseTest, ::testing::ValuesIn(kHandOffs),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty first reply is asked for once more; the second one is what counts.
TEST_F(UpdateHandOffTest, AnEmptyReplyIsFetchedAgainAndItsAnswerForcesTheUpdate) {
  UseStandInUpdater();
  LocalHttpServer server;
  server.Set("/Update.txt", std::vector<LocalHttpServer::Reply>{{200, ""}, {200, "1.6|YES"}});
  SetEnvironmentVariableA("QUILLMAR_SERVER", server.HostPort().c_str());
  RunningProgram program(Program());
  ASSERT_TRUE(program.Started());
  Answer(program, "信息：", "发现新版本！强制更新！", IDOK);
  EXPECT_EQ(server.Requests("/Update.txt"), 2);
  DWORD code = 99;
  ASSERT_TRUE(program.WaitExit(kExitMs, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(WaitUntil([&] { return FileExists(StandInMarker()); }, 20000));
}

TEST_F(UpdateHandOffTest, CancelKeepsTheProgramRunningAndItsExitWritesTheUpdater) {
  UseStandInUpdater();
  auto program = Start("update/ask");
  Answer(*program, "询问", "发现新版本,是否更新？", IDCANCEL);
  Sleep(1500);  // room for a wrong hand-off to show
  ASSERT_TRUE(program->Running());
  EXPECT_TRUE(WaitUntil([&] { return MainWindowOf(program->Id()) != nullptr; }, 30000));  // shown once skinned
  EXPECT_FALSE(FileExists(StandInMarker()));

  CloseMainWindow(*program);
  DWORD code = 99;
  ASSERT_TRUE(program->WaitExit(0, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(ReadBytes(UpdaterFile()), ReadBytes(QM_CARRIED_UPDATER_EXE));
  EXPECT_FALSE(FileExists(StandInMarker()));
}

TEST_F(UpdateHandOffTest, FirstRunWritesTheCarriedUpdaterAndStartsIt) {
  auto program = Start("update/force");
  Answer(*program, "信息：", "发现新版本！强制更新！", IDOK);
  DWORD code = 99;
  ASSERT_TRUE(program->WaitExit(kExitMs, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(ReadBytes(UpdaterFile()), ReadBytes(QM_CARRIED_UPDATER_EXE));

  // Our updater runs; the test server offers no new version, so it says so and changes nothing.
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = FindWindowA("QuillmarUpdater", nullptr)) != nullptr; }, 20000));
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE updater = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  ASSERT_TRUE(updater);
  const std::string noVersion = "服务器上没有可用的新版本，Quillmar 未作任何改动。";
  EXPECT_TRUE(WaitUntil([&] { return WindowText(GetDlgItem(window, 101)) == noVersion; }, 30000));
  PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(updater, 10000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the updater did not end";
    TerminateProcess(updater, 99);
  }
  CloseHandle(updater);
  EXPECT_EQ(ReadBytes(Program()), ReadBytes(QM_QUILLMAR_EXE));
}

// The program's visible top-level windows above `box` in the z-order that overlap it, by
// caption; and whether `below` lies under it.
struct Over {
  HWND box = nullptr;
  HWND below = nullptr;
  DWORD pid = 0;
  bool reachedBox = false;
  bool belowIsUnder = false;
  std::string covering;
};

BOOL CALLBACK VisitOver(HWND hwnd, LPARAM lp) {
  auto* o = reinterpret_cast<Over*>(lp);
  if (hwnd == o->box) {
    o->reachedBox = true;
    return TRUE;
  }
  if (o->reachedBox) {
    if (hwnd == o->below) o->belowIsUnder = true;
    return !o->belowIsUnder;
  }
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  RECT a{}, b{}, both{};
  GetWindowRect(hwnd, &a);
  GetWindowRect(o->box, &b);
  if (owner == o->pid && IsWindowVisible(hwnd) && IntersectRect(&both, &a, &b))
    o->covering.append("\"").append(WindowText(hwnd)).append("\" ");
  return TRUE;
}

// The first window under each point of a grid over the box that is neither the box nor one of
// its controls, by caption: where the user would see and click something else. Empty when the
// box is wholly visible.
std::string CoverOf(HWND box) {
  RECT r{};
  GetWindowRect(box, &r);
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 6; ++j) {
      POINT p{r.left + 1 + (r.right - r.left - 3) * i / 8, r.top + 1 + (r.bottom - r.top - 3) * j / 6};
      HWND hit = WindowFromPoint(p);
      if (GetAncestor(hit, GA_ROOT) == box) continue;
      std::string what = WindowText(GetAncestor(hit, GA_ROOT));
      return what.append(" at ").append(std::to_string(p.x)).append(",").append(std::to_string(p.y));
    }
  }
  return {};
}

// Waits until the box lies in front of `main`, with nothing of the program over it and every
// part of it to be seen; what still hides it when the wait ends, or "" when nothing does.
std::string WhatHidesTheBox(HWND box, HWND main, DWORD pid) {
  std::string hides;
  WaitUntil(
      [&] {
        Over over;
        over.box = box;
        over.below = main;
        over.pid = pid;
        EnumWindows(VisitOver, reinterpret_cast<LPARAM>(&over));
        hides = over.belowIsUnder ? "" : "the main window lies over the box; ";
        if (!over.covering.empty()) hides += "over it: " + over.covering + "; ";
        if (std::string cover = CoverOf(box); !cover.empty()) hides += "seen in its place: " + cover;
        return hides.empty();
      },
      kStateDeadlineMs);
  return hides;
}

// The question and the forced notice wait for the main window: they come once it is on the
// screen, owned by it and in front of it, so nothing of the program covers their caption or
// text. Closing the main window while one is up ends the program.
struct BoxCase {
  const char* name;
  const char* reply;
  const char* caption;
  const char* text;
  int answer;  // the button a user presses: Cancel goes on with the program, OK hands over
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class UpdateBoxPlaceTest : public UpdateHandOffTest, public ::testing::WithParamInterface<BoxCase> {
 protected:
  // The program, started against a server that offers the case's reply.
  std::unique_ptr<RunningProgram> StartWithOffer() {
    UseStandInUpdater();
    server_.Set("/Update.txt", LocalHttpServer::Reply{200, GetParam().reply});
    SetEnvironmentVariableA("QUILLMAR_SERVER", server_.HostPort().c_str());
    return std::make_unique<RunningProgram>(Program());
  }

 private:
  LocalHttpServer server_;
};

TEST_P(UpdateBoxPlaceTest, ComesAfterTheMainWindowInFrontOfItAndGoesWithIt) {
  const BoxCase& c = GetParam();
  std::unique_ptr<RunningProgram> started = StartWithOffer();
  RunningProgram& program = *started;
  ASSERT_TRUE(program.Started());
  auto box = WaitForMessageBox(program.Id(), kBoxMs);
  ASSERT_TRUE(box) << "no message box: " << c.text;
  HWND shownFirst = MainWindowOf(program.Id());
  EXPECT_NE(shownFirst, nullptr) << "the box came before the main window";
  EXPECT_EQ(box->caption, c.caption);
  EXPECT_EQ(box->text, c.text);
  HWND main = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (main = MainWindowOf(program.Id())) != nullptr; }, 30000));
  EXPECT_EQ(GetWindow(box->box, GW_OWNER), main);
  // The main window's own activation may still be settling as the box comes.
  EXPECT_EQ(WhatHidesTheBox(box->box, main, program.Id()), "");

  // Closed with the box still up: the program ends, without handing over.
  DWORD start = GetTickCount();
  while (program.Running() && GetTickCount() - start < kExitMs) {
    if (HWND refusal = FindWindowOf(program.Id(), "#32770"); refusal && refusal != box->box)
      PressButton(refusal, IDOK);  // the lists were still loading
    if (IsWindow(main)) PostMessageA(main, WM_CLOSE, 0, 0);
    program.WaitExit(1000);
  }
  DWORD code = 99;
  ASSERT_TRUE(program.WaitExit(0, &code)) << "the program is still running";
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(FileExists(StandInMarker()));
}

// The middle of the largest part of the main window that the box leaves uncovered, on screen.
POINT UncoveredPartOf(HWND main, HWND box) {
  RECT m{}, b{};
  GetWindowRect(main, &m);
  GetWindowRect(box, &b);
  const RECT parts[] = {{m.left, m.top, std::min(b.left, m.right), m.bottom},
                        {std::max(b.right, m.left), m.top, m.right, m.bottom},
                        {m.left, m.top, m.right, std::min(b.top, m.bottom)},
                        {m.left, std::max(b.bottom, m.top), m.right, m.bottom}};
  const RECT* best = &parts[0];
  auto area = [](const RECT& r) { return std::max(0L, r.right - r.left) * std::max(0L, r.bottom - r.top); };
  for (const RECT& part : parts)
    if (area(part) > area(*best)) best = &part;
  return {(best->left + best->right) / 2, (best->top + best->bottom) / 2};
}

// A press and release of the left button at a screen point, with the real pointer.
void ClickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  SettlePointer();
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
}

// A user who clicks the main window while the box is up (it is disabled then), or has it
// activated from outside, still has the box in front of it, wholly visible, and answers it
// with the pointer as before.
TEST_P(UpdateBoxPlaceTest, StaysInFrontWhenTheMainWindowIsClickedOrActivatedAndAnswersThePointer) {
  const BoxCase& c = GetParam();
  std::unique_ptr<RunningProgram> started = StartWithOffer();
  RunningProgram& program = *started;
  ASSERT_TRUE(program.Started());
  auto box = WaitForMessageBox(program.Id(), kBoxMs);
  ASSERT_TRUE(box) << "no message box: " << c.text;
  ASSERT_EQ(box->text, c.text);
  HWND main = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (main = MainWindowOf(program.Id())) != nullptr; }, 30000));

  const POINT onMain = UncoveredPartOf(main, box->box);
  ASSERT_EQ(GetAncestor(WindowFromPoint(onMain), GA_ROOT), main) << "no part of the main window is to be seen";
  ClickAt(onMain);
  ASSERT_TRUE(IsWindow(box->box)) << "a click on the main window closed the box";
  EXPECT_EQ(WhatHidesTheBox(box->box, main, program.Id()), "") << "after a click on the main window";
  // Activated from outside, as a task bar or a late activation of its own does it: the main
  // window must not come up over its box.
  SetForegroundWindow(main);
  EXPECT_EQ(WhatHidesTheBox(box->box, main, program.Id()), "") << "after the main window was activated";

  // The button is pressed where the user sees it.
  HWND button = GetDlgItem(box->box, c.answer);
  ASSERT_TRUE(button);
  RECT r{};
  GetWindowRect(button, &r);
  ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  if (c.answer == IDOK) {
    DWORD code = 99;
    ASSERT_TRUE(program.WaitExit(kExitMs, &code)) << "the box's OK did not hand over";
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitUntil([&] { return FileExists(StandInMarker()); }, 20000));
    return;
  }
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->box); }, kExitMs)) << "the box's Cancel did not close it";
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, kStateDeadlineMs));
  EXPECT_TRUE(program.Running());
  EXPECT_FALSE(FileExists(StandInMarker()));
  CloseMainWindow(program);
  DWORD code = 99;
  ASSERT_TRUE(program.WaitExit(0, &code)) << "the program is still running";
  EXPECT_EQ(code, 0u);
}

const BoxCase kBoxes[] = {
    {"Question", "9.9|NO", "询问", "发现新版本,是否更新？", IDCANCEL},
    {"ForcedNotice", "9.9|YES", "信息：", "发现新版本！强制更新！", IDOK},
};

INSTANTIATE_TEST_SUITE_P(Update, UpdateBoxPlaceTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateHandOffTest, AnUpdaterThatCannotStartLeavesTheProgramRunning) {
  ASSERT_TRUE(CreateDirectoryA(UpdaterFile().c_str(), nullptr));  // "Update.exe" is a folder
  auto program = Start("update/force");
  Answer(*program, "信息：", "发现新版本！强制更新！", IDOK);
  Answer(*program, "信息：", "无法启动更新程序！", IDOK);
  ASSERT_TRUE(program->Running());
  EXPECT_TRUE(WaitUntil([&] { return MainWindowOf(program->Id()) != nullptr; }, 30000));  // shown once skinned
  CloseMainWindow(*program);
  DWORD code = 99;
  ASSERT_TRUE(program->WaitExit(0, &code));
  EXPECT_EQ(code, 0u);
}

}  // namespace
