#include "app/update/update_check.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "app/http/winhttp_request.h"
#include "app/server_address.h"
#include "app/update/updater_file.h"
#include "common/gbk_text.h"
#include "common/thread_body.h"
#include "forms/runtime.h"
#include "forms/services.h"

namespace app {
namespace {

// What one start's update thread waits for before it shows a box: the main window on the
// screen (the box is then owned by it, in front of it) or the main window gone. Shared, so a
// thread that outlives its start keeps its own.
struct OwnerGate {
  HANDLE shown = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE gone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<HWND> window{nullptr};
  OwnerGate() = default;
  OwnerGate(const OwnerGate&) = delete;
  OwnerGate& operator=(const OwnerGate&) = delete;
  ~OwnerGate() {
    if (shown) CloseHandle(shown);
    if (gone) CloseHandle(gone);
  }
};

std::mutex g_gateLock;
std::shared_ptr<OwnerGate> g_gate;  // the current start's

std::shared_ptr<OwnerGate> CurrentGate() {
  std::lock_guard<std::mutex> lock(g_gateLock);
  return g_gate;
}

// The owner for the next box: the main window once it is on the screen; false when it went
// away first. Without a gate there is no main window to wait for.
bool WaitForOwner(const std::shared_ptr<OwnerGate>& gate, HWND& owner) {
  owner = nullptr;
  if (!gate) return true;
  if (!gate->shown || !gate->gone) return false;
  HANDLE events[2] = {gate->gone, gate->shown};
  if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return false;
  owner = gate->window.load();
  return IsWindow(owner) != FALSE;
}

// Shows a box owned by the main window, from the UI thread: under Wine a box of another
// thread's is not kept above its owner, which its activation can then raise over it. Without
// a main window the box is the calling thread's own. 0 when the UI thread takes no more work
// (the program is ending).
int Ask(const qm::Text& text, const qm::Text& caption, UINT flags, HWND owner) {
  if (!owner) return forms::MessageBox(text, caption, flags);
  int answer = 0;
  forms::RunOnUiThread([&] { answer = forms::MessageBox(text, caption, flags, IsWindow(owner) ? owner : nullptr); });
  return answer;
}

// Starts the updater and ends the program. The file is written first when it is missing
// (a first run ends before any exit has written it), and it is started by its quoted full
// path so that a folder with blanks never runs some other program. When it cannot be
// started the program stays open and says so.
void HandOff(HWND owner) {
  qm::Text path = UpdaterFilePath();
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) WriteUpdaterFile();
  if (forms::StartProcess("\"" + path + "\"")) {
    forms::EndProgram(0);
    return;
  }
  Ask("无法启动更新程序！", "信息：", MB_ICONWARNING | MB_OK | MB_TASKMODAL, owner);
}

}  // namespace

std::optional<UpdateReply> ParseUpdateReply(const qm::Text& reply) {
  std::size_t bar = qm::Find(reply, "|");
  if (bar == qm::npos) return std::nullopt;
  std::size_t next = qm::Find(reply, "|", bar + 1);
  UpdateReply fields;
  fields.Version = reply.substr(0, bar);
  fields.Force = reply.substr(bar + 1, next == qm::npos ? qm::Text::npos : next - bar - 1);
  return fields;
}

void PrepareUpdateCheck() {
  auto gate = std::make_shared<OwnerGate>();
  std::lock_guard<std::mutex> lock(g_gateLock);
  if (g_gate) SetEvent(g_gate->gone);  // an earlier start's window is long gone
  g_gate = std::move(gate);
}

DWORD WINAPI UpdateCheckThread(LPVOID) {
  qm::RunThreadBody(UpdateChecker, [] {});  // a check that cannot finish says nothing
  return 0;
}

void UpdateChecker() {
  const std::shared_ptr<OwnerGate> gate = CurrentGate();
  // Only a reply with status 200 is the update file: an error or portal page may hold a "|"
  // and must not announce a version.
  const qm::Text url = "http://" + MakerServer() + "/Update.txt";
  int status = 0;
  WinHttpArgs args;
  args.status = &status;
  qm::Text reply = HttpGetText(url, args);
  if (reply.empty()) reply = HttpGetText(url, args);
  if (status != 200) return;

  // Nothing to say for our own version, nor for an empty or malformed reply.
  if (reply.substr(0, qm::Find(reply, "|")) == AppVersion) return;
  std::optional<UpdateReply> fields = ParseUpdateReply(reply);
  if (!fields) return;

  // A box shown before the main window would end up behind it.
  HWND owner = nullptr;
  if (!WaitForOwner(gate, owner)) return;
  if (fields->Force == "YES") {
    if (Ask("发现新版本！强制更新！", "信息：", MB_ICONINFORMATION | MB_OK | MB_TASKMODAL, owner)) HandOff(owner);
    return;
  }
  if (Ask("发现新版本,是否更新？", "询问", MB_OKCANCEL | MB_TASKMODAL, owner) == IDOK) HandOff(owner);
}

namespace MainWindow {

void OnShown() {
  std::shared_ptr<OwnerGate> gate = CurrentGate();
  forms::Form* form = forms::FindForm("MainWindow");
  if (!gate || !form) return;
  gate->window = form->Window();
  SetEvent(gate->shown);
}

// Refreshes "Update.exe" at every exit; a failure (for instance the updater is running) is ignored.
void OnDestroy() {
  if (std::shared_ptr<OwnerGate> gate = CurrentGate()) SetEvent(gate->gone);
  WriteUpdaterFile();
}

}  // namespace MainWindow
}  // namespace app
