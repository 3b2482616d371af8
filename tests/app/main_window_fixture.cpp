/*
 * Shared set-up for main-window tests. DateFolder puts the program folder's "date" folder into the
 * state a test asks for and restores both that folder and the current directory when destroyed.
 * MainWindowTest::SetUp builds the globals, the skin and the main window against a server address
 * that nothing answers, then waits for the start's list loading to end. TearDown undoes this in
 * reverse, restoring the date folder last.
 */
#include "tests/app/main_window_fixture.h"

#include <shellapi.h>

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/program_start.h"
#include "forms/runtime.h"
#include "forms/services.h"
#include "skin/skin_state.h"
#include "tests/support/gui.h"

namespace app_tests {

namespace {
bool FolderExists(const qm::Text& path) {
  // A missing path gives INVALID_FILE_ATTRIBUTES, and a plain file lacks the directory bit, so
  // both count as absent.
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
using testing_support::RemoveFolder;
}  // namespace

DateFolder::DateFolder(bool present) : path_(forms::ProgramFolder() + "\\date") {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  savedCurrent_ = current;
  // Taken before any change, so the destructor can put back exactly the state found.
  existedBefore_ = FolderExists(path_);
  SetCurrentDirectoryA(forms::ProgramFolder().c_str());
  if (present && !existedBefore_) CreateDirectoryA(path_.c_str(), nullptr);
  if (!present && existedBefore_) RemoveFolder(path_);
}

DateFolder::~DateFolder() {
  SetCurrentDirectoryA(savedCurrent_.c_str());
  if (!existedBefore_ && FolderExists(path_)) RemoveFolder(path_);
  // A folder that existed and was removed comes back empty; its former contents are not restored.
  if (existedBefore_ && !FolderExists(path_)) CreateDirectoryA(path_.c_str(), nullptr);
}

bool DateFolder::Exists() const { return FolderExists(path_); }

void MainWindowTest::SetUp() {
  testing_support::RequireWindowsCanBeMade("the main window");
  date_.emplace(StartsWithDateFolder());
  // No maker's server answers here: the start's list loading and update check fail at once.
  SetEnvironmentVariableA("QUILLMAR_SERVER", "127.0.0.1:1");
  app::ConstructGlobals();
  skin::SkinStartup();
  {
    testing_support::MessageBoxAnswerer startAnswers;  // e.g. a failed list download
    form_ = &forms::LoadForm(app::MainWindowDef());
    // Let the start's list loading end, so that no test sees it running.
    testing_support::PumpUntil([] { return app::ListsBusy == 0; }, 20000);
    testing_support::Pump(50);
  }
}

void MainWindowTest::TearDown() {
  // A test may have set the busy count by hand; clearing it keeps it from leaking into the next
  // test.
  app::ListsBusy = 0;
  if (forms::Form* form = app::MainForm()) form->Destroy();
  testing_support::Pump(20);
  app::GlobalTeardown();
  date_.reset();
}

HWND MainWindowTest::UnitWindow(const char* name) {
  forms::Unit* unit = form_->Find(name);
  return unit ? unit->Window() : nullptr;
}

bool MainWindowTest::IsShown(const char* name) { return IsWindowVisible(UnitWindow(name)) != FALSE; }

void LeftClick(HWND window, int x, int y) {
  LPARAM at = MAKELPARAM(x, y);
  // The move comes first because a window may take the target of a press from the last pointer
  // move.
  SendMessageA(window, WM_MOUSEMOVE, 0, at);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window, WM_LBUTTONUP, 0, at);
  testing_support::Pump(10);
}

}  // namespace app_tests
