/*
 * Keeps one process-wide handler pointer. FatalError either calls it or shows a task-modal box,
 * then ends the process with code -1.
 */
#include "common/fatal.h"

#include <windows.h>

#include <string>

namespace qm {

namespace {
FatalErrorHandler handler_ = nullptr;
}

void SetFatalErrorHandler(FatalErrorHandler handler) { handler_ = handler; }

void FatalError(std::string_view message) {
  if (handler_) {
    handler_(message);
  } else {
    std::string text(message);
    MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace qm
