#include "app/update/update_check.h"

#include "app/http/winhttp_request.h"
#include "app/server_address.h"
#include "app/update/updater_file.h"
#include "common/gbk_text.h"
#include "common/thread_body.h"
#include "forms/runtime.h"
#include "forms/services.h"

namespace app {
namespace {

// Starts the updater and ends the program. The file is written first when it is missing
// (a first run ends before any exit has written it), and it is started by its quoted full
// path so that a folder with blanks never runs some other program. When it cannot be
// started the program stays open and says so.
void HandOff() {
  qm::Text path = UpdaterFilePath();
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) WriteUpdaterFile();
  if (forms::StartProcess("\"" + path + "\"")) {
    forms::EndProgram(0);
    return;
  }
  forms::MessageBox("无法启动更新程序！", "信息：", MB_ICONWARNING | MB_OK | MB_TASKMODAL);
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

DWORD WINAPI UpdateCheckThread(LPVOID) {
  qm::RunThreadBody(UpdateChecker, [] {});  // a check that cannot finish says nothing
  return 0;
}

void UpdateChecker() {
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

  if (fields->Force == "YES") {
    forms::MessageBox("发现新版本！强制更新！", "信息：", MB_ICONINFORMATION | MB_OK | MB_TASKMODAL);
    HandOff();
    return;
  }
  if (forms::MessageBox("发现新版本,是否更新？", "询问", MB_OKCANCEL | MB_TASKMODAL) == IDOK) HandOff();
}

namespace MainWindow {

// Refreshes "Update.exe" at every exit; a failure (for instance the updater is running) is ignored.
void OnDestroy() { WriteUpdaterFile(); }

}  // namespace MainWindow
}  // namespace app
