// Quillmar's updater: fetches the new Quillmar.exe and its signature from the maker's server,
// checks the signature against the key built in and that the file is a newer version than this
// one, waits for the program to end, puts the new file in place in one step and starts it. Any failure leaves Quillmar.exe as it was and is
// shown in the window until the user closes it.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <optional>
#include <string>

#include "app/server_address.h"
#include "common/thread_body.h"
#include "tools/updater/release_version.h"
#include "tools/updater/update_steps.h"
#include "tools/updater/updater_key.h"

namespace {

using namespace updater;

// What the window shows; the worker posts an index, never a pointer or a window call.
enum Status : int {
  kFetching,
  kVerifying,
  kWaiting,
  kReplacing,
  kStarting,
  kFirstFailure,
  kNotInstalled = kFirstFailure,
  kNoServer,
  kNoNewVersion,
  kIncomplete,
  kBadSignature,
  kNoVersion,
  kNotNewer,
  kStillRunning,
  kWriteRefused,
  kStartFailed,
};

const char* const kStatusText[] = {
    "正在从服务器下载新版本……",
    "正在校验新版本的签名……",
    "正在等待 Quillmar 退出……",
    "正在替换 Quillmar.exe……",
    "更新完成，正在启动新版本……",
    "本程序所在的文件夹中没有 Quillmar.exe，未作任何改动。",
    "无法连接更新服务器，Quillmar 未作任何改动。",
    "服务器上没有可用的新版本，Quillmar 未作任何改动。",
    "新版本下载不完整，Quillmar 未作任何改动。",
    "新版本的签名无效或缺失，Quillmar 未作任何改动。",
    "下载的程序没有版本信息，Quillmar 未作任何改动。",
    "服务器上的版本不比正在使用的版本新，Quillmar 未作任何改动。",
    "Quillmar 仍在运行，无法替换，Quillmar 未作任何改动。",
    "无法写入 Quillmar.exe，Quillmar 未作任何改动。",
    "新版本已安装，但无法启动，请手动运行 Quillmar.exe。",
};

// Exit codes, for whoever waits on the updater.
constexpr int kExitUpdated = 0;
constexpr int kExitFailed = 1;
constexpr int kExitNotStarted = 2;
constexpr int kExitCancelled = 3;

constexpr UINT kStatusMessage = WM_APP + 1;    // wParam: Status
constexpr UINT kProgressMessage = WM_APP + 2;  // wParam: 0..100
constexpr UINT kDoneMessage = WM_APP + 3;      // wParam: exit code
constexpr int kStatusId = 101;
constexpr int kProgressId = 102;
constexpr DWORD kWaitForProgramMs = 60000;

// Until the worker commits to replacing, the user may cancel; after that, nothing stops it.
enum Phase : int { kRunning, kCommitted, kCancelled };

struct Shared {
  HWND window = nullptr;
  std::atomic<int> phase{kRunning};
  std::atomic<bool> cancel{false};
  int exitCode = kExitFailed;
};
Shared g;

void Post(UINT message, WPARAM value) { PostMessageA(g.window, message, value, 0); }

int Fail(Status status) {
  Post(kStatusMessage, status);
  return kExitFailed;
}

int RunUpdate() {
  const std::wstring target = OwnFolder() + L"\\Quillmar.exe";
  if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return Fail(kNotInstalled);

  Post(kStatusMessage, kFetching);
  const std::string base = "http://" + app::MakerServer() + "/Update/";
  Bytes program, signature;
  auto progress = [](std::uint64_t got, std::uint64_t total) {
    if (total) Post(kProgressMessage, static_cast<WPARAM>(got * 80 / total));
  };
  switch (Fetch(base + "Quillmar.exe", program, g.cancel, progress)) {
    case FetchResult::Ok: break;
    case FetchResult::NoServer: return Fail(kNoServer);
    case FetchResult::NotFound: return Fail(kNoNewVersion);
    case FetchResult::Incomplete: return Fail(kIncomplete);
    case FetchResult::Cancelled: return kExitCancelled;
  }
  if (program.empty()) return Fail(kNoNewVersion);
  switch (Fetch(base + "Quillmar.sig", signature, g.cancel)) {
    case FetchResult::Ok: break;
    case FetchResult::NoServer: return Fail(kNoServer);
    case FetchResult::NotFound:
    case FetchResult::Incomplete: return Fail(kBadSignature);
    case FetchResult::Cancelled: return kExitCancelled;
  }

  Post(kStatusMessage, kVerifying);
  Post(kProgressMessage, 85);
  if (!SignatureValid(program, signature, kUpdaterPublicKey)) return Fail(kBadSignature);
  // The announcement travels unprotected and an old release is validly signed too: what
  // counts is the version inside the signed file, and only a newer one is installed.
  std::optional<Version> version = ReleaseVersion(program);
  if (!version) return Fail(kNoVersion);
  if (*version <= kRunningVersion) return Fail(kNotNewer);

  Post(kStatusMessage, kWaiting);
  Post(kProgressMessage, 90);
  switch (WaitUntilReplaceable(target, kWaitForProgramMs, g.cancel)) {
    case WaitResult::Ready: break;
    case WaitResult::Missing: return Fail(kNotInstalled);
    case WaitResult::Refused: return Fail(kWriteRefused);
    case WaitResult::StillInUse: return Fail(kStillRunning);
    case WaitResult::Cancelled: return kExitCancelled;
  }

  int expected = kRunning;
  if (!g.phase.compare_exchange_strong(expected, kCommitted)) return kExitCancelled;
  Post(kStatusMessage, kReplacing);
  Post(kProgressMessage, 95);
  if (!ReplaceProgram(target, program)) return Fail(kWriteRefused);

  Post(kProgressMessage, 100);
  Post(kStatusMessage, kStarting);
  if (!StartProgram(target)) {
    Post(kStatusMessage, kStartFailed);
    return kExitNotStarted;
  }
  return kExitUpdated;
}

DWORD WINAPI Worker(LPVOID) {
  // Memory running out mid-download fails the update instead of ending the program unseen.
  int code = kExitFailed;
  qm::RunThreadBody([&] { code = RunUpdate(); }, [&] { code = kExitFailed; });
  PostMessageA(g.window, kDoneMessage, static_cast<WPARAM>(code), 0);
  return 0;
}

HFONT g_font = nullptr;

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return child;
}

void RequestClose(HWND hwnd) {
  int expected = kRunning;
  if (g.phase.compare_exchange_strong(expected, kCancelled)) {
    g.cancel = true;
    g.exitCode = kExitCancelled;
    DestroyWindow(hwnd);
  } else if (expected == kCancelled) {
    DestroyWindow(hwnd);
  }
  // kCommitted: the file is being put in place; the close waits for the worker's answer.
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      Child(hwnd, "STATIC", kStatusText[kFetching], SS_LEFT, 16, 16, 380, 36, kStatusId);
      Child(hwnd, PROGRESS_CLASSA, "", 0, 16, 58, 380, 16, kProgressId);
      Child(hwnd, "BUTTON", "取消", BS_PUSHBUTTON | WS_TABSTOP, 316, 86, 80, 26, IDCANCEL);
      return 0;
    case kStatusMessage:
      SetDlgItemTextA(hwnd, kStatusId, kStatusText[wp]);
      if (static_cast<int>(wp) == kReplacing) EnableWindow(GetDlgItem(hwnd, IDCANCEL), FALSE);
      return 0;
    case kProgressMessage:
      SendDlgItemMessageA(hwnd, kProgressId, PBM_SETPOS, wp, 0);
      return 0;
    case kDoneMessage:
      g.exitCode = static_cast<int>(wp);
      if (g.exitCode == kExitUpdated || g.exitCode == kExitCancelled) {
        DestroyWindow(hwnd);
      } else {
        // The reason stays on screen; closing now only ends the updater.
        g.phase = kCancelled;
        SetDlgItemTextA(hwnd, IDCANCEL, "关闭");
        EnableWindow(GetDlgItem(hwnd, IDCANCEL), TRUE);
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL) RequestClose(hwnd);
      return 0;
    case WM_CLOSE:
      RequestClose(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&icc);
  g_font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");

  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "QuillmarUpdater";
  RegisterClassA(&wc);
  RECT rc{0, 0, 412, 124};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&rc, style, FALSE);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  g.window = CreateWindowExA(0, wc.lpszClassName, "Quillmar 更新", style, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                             (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, nullptr, nullptr, instance, nullptr);
  if (!g.window) return kExitFailed;
  ShowWindow(g.window, show);
  UpdateWindow(g.window);

  HANDLE worker = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);
  if (!worker) {
    DestroyWindow(g.window);
    return kExitFailed;
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageA(g.window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // A cancelled worker may sit in a network call; it has changed nothing on disk, so the
  // process may end without it.
  WaitForSingleObject(worker, g.exitCode == kExitCancelled ? 2000 : INFINITE);
  CloseHandle(worker);
  DeleteObject(g_font);
  ExitProcess(static_cast<UINT>(g.exitCode));
}
