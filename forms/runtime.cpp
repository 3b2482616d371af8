#include "forms/runtime.h"

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "forms/runtime_internal.h"
#include "forms/services.h"

namespace forms {
namespace {

constexpr UINT kEndMessage = WM_APP + 1;
constexpr UINT kRunMessage = WM_APP + 2;

struct State {
  std::vector<std::unique_ptr<Form>> forms;
  std::function<void()> endRoutine;
  bool endRoutineRan = false;
  bool loopEnded = false;  // a run of the message loop is over
  HWND dispatcher = nullptr;
  DWORD uiThread = 0;
  std::atomic<bool> ending{false};
  std::atomic<int> exitCode{0};
};

State& S() {
  static State state;
  return state;
}

void DestroyAllForms() {
  // Destroying a form removes it from the list; walk a copy of the handles.
  std::vector<HWND> windows;
  for (auto& f : S().forms) windows.push_back(f->Window());
  for (HWND w : windows)
    if (IsWindow(w)) DestroyWindow(w);
}

LRESULT CALLBACK DispatcherProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kEndMessage) {
    DestroyAllForms();
    if (S().forms.empty()) PostQuitMessage(S().exitCode);
    return 0;
  }
  if (msg == kRunMessage) {
    (*reinterpret_cast<const std::function<void()>*>(lp))();
    return 1;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The routine is this run's: it goes when it has run, and a later run has only one set for it.
void RunEndRoutineOnce() {
  if (S().endRoutineRan) return;
  S().endRoutineRan = true;
  std::function<void()> routine = std::exchange(S().endRoutine, nullptr);
  if (routine) routine();
}

bool Alive(const Form* form) {
  return std::any_of(S().forms.begin(), S().forms.end(), [form](auto& f) { return f.get() == form; });
}

// Drawing the window's pixels onto themselves, children's included: the next update of the
// screen carries all of them, not only what was painted last.
void CarryWholeWindow(HWND window) {
  if (HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE)) {
    RECT r{};
    GetWindowRect(window, &r);
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
  }
}

// Reading from the screen waits until the display has taken every update sent before.
void SettleScreen() {
  if (HDC screen = GetDC(nullptr)) {
    GetPixel(screen, 0, 0);
    ReleaseDC(nullptr, screen);
  }
}

// The pixels of a rectangle of a device context, 0x00RRGGBB a pixel, top row first.
std::vector<std::uint32_t> ReadPixels(HDC source, int x, int y, int width, int height) {
  std::vector<std::uint32_t> pixels;
  HDC memory = CreateCompatibleDC(source);
  if (!memory) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  if (HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (bits && BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY)) {
      GdiFlush();
      const auto* p = static_cast<const std::uint32_t*>(bits);
      pixels.assign(p, p + static_cast<std::size_t>(width) * height);
      for (auto& px : pixels) px &= 0x00FFFFFF;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  return pixels;
}

// Whether the screen shows the window as the window holds itself, wherever it is visible.
bool ScreenShowsWindow(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return true;
  std::vector<std::uint32_t> own;
  std::vector<RECT> visible;
  if (HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE)) {
    own = ReadPixels(dc, 0, 0, width, height);
    // The part of the window not covered, in screen coordinates.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (region && GetRandomRgn(dc, region, SYSRGN) == 1) {
      std::vector<char> data(GetRegionData(region, 0, nullptr));
      auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
      if (!data.empty() && GetRegionData(region, static_cast<DWORD>(data.size()), rgn)) {
        const auto* rects = reinterpret_cast<const RECT*>(rgn->Buffer);
        visible.assign(rects, rects + rgn->rdh.nCount);
      }
    } else {
      visible.push_back(r);
    }
    if (region) DeleteObject(region);
    ReleaseDC(window, dc);
  }
  std::vector<std::uint32_t> shown;
  if (HDC screen = GetDC(nullptr)) {
    shown = ReadPixels(screen, r.left, r.top, width, height);
    ReleaseDC(nullptr, screen);
  }
  if (own.empty() || shown.size() != own.size()) return false;
  for (RECT v : visible) {
    if (!IntersectRect(&v, &v, &r)) continue;
    for (int y = v.top - r.top; y < v.bottom - r.top; ++y)
      for (int x = v.left - r.left; x < v.right - r.left; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        if (own[i] != shown[i]) return false;
      }
  }
  return true;
}

// The display puts a window on the screen on its own time, apart from the updates that bring
// its pixels, and until then they are lost. The UI thread paints nothing more and keeps every
// update whole until the screen shows the window, so the first frame with it is all of it.
// A display slower than the wait, or a window covered by one Windows cannot see, ends it.
constexpr DWORD kOnScreenWaitMs = 1000;

void HoldUntilOnScreen(HWND window) {
  const DWORD start = GetTickCount();
  for (;;) {
    CarryWholeWindow(window);
    // Waiting for no time lets the window's updates go to the display now.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    if (!IsWindow(window) || ScreenShowsWindow(window) || GetTickCount() - start > kOnScreenWaitMs) return;
    Sleep(1);
  }
}

}  // namespace

void Initialise() {
  static bool done = false;
  if (done) return;
  done = true;
  OleInitialize(nullptr);
  SetCurrentDirectoryA(ProgramFolder().c_str());
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_TREEVIEW_CLASSES |
                                           ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  internal::RegisterClasses();
  S().uiThread = GetCurrentThreadId();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DispatcherProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QmRuntimeDispatcher";
  RegisterClassA(&wc);
  S().dispatcher = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void SetEndRoutine(std::function<void()> routine) { S().endRoutine = std::move(routine); }

Form& LoadForm(const FormDef& def, bool show) {
  Initialise();
  // A form loaded after a run of the message loop has ended begins a new run: the old run's end
  // must not refuse its closes or drop its workers' results. An end routine set since then is
  // the new run's.
  if (S().loopEnded) {
    S().loopEnded = false;
    S().ending = false;
    S().endRoutineRan = false;
    S().exitCode = 0;
  }
  auto form = std::make_unique<Form>(def);
  Form& ref = *form;
  S().forms.push_back(std::move(form));
  ref.Build();
  // The created event sets the form up (its skin) while it is hidden: its first frame on screen
  // is the finished one.
  if (ref.Def().onCreated) ref.Def().onCreated();
  if (show && Alive(&ref)) ShowForm(ref);
  return ref;
}

void ShowForm(Form& form) {
  HWND window = form.Window();
  if (!window) return;
  // A shown window reaches the screen at once, and under Wine what it paints goes there piece
  // by piece while a long paint runs: the screen would show black holes where its units are
  // still to come. A layered window stays off the screen until its attributes are set, so the
  // form is shown layered, painted whole, units included, let onto the screen, and made an
  // ordinary window again.
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  const bool holdBack = !(exStyle & WS_EX_LAYERED);
  if (holdBack) SetWindowLongA(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  ShowWindow(window, SW_SHOWNORMAL);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (holdBack && IsWindow(window)) {
    // From here every update of the screen carries the whole window, and the pieces sent while
    // it was being painted have reached the display before it goes on: else one of them can
    // land after the window is on and show there alone.
    CarryWholeWindow(window);
    SettleScreen();
    SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    SetWindowLongA(window, GWL_EXSTYLE, exStyle);
    HoldUntilOnScreen(window);
  }
  if (Alive(&form) && form.Def().onShown) form.Def().onShown();
}

Form* FindForm(const Text& name) {
  for (auto& f : S().forms)
    if (f->Def().name == name) return f.get();
  return nullptr;
}

int FormCount() { return static_cast<int>(S().forms.size()); }

int RunMessageLoop() {
  MSG msg;
  if (!S().forms.empty() || S().ending) {
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  RunEndRoutineOnce();
  S().loopEnded = true;
  return S().exitCode;
}

void EndProgram(int exitCode) {
  bool expected = false;
  if (!S().ending.compare_exchange_strong(expected, true)) return;  // runs once
  S().exitCode = exitCode;
  PostMessageA(S().dispatcher, kEndMessage, 0, 0);
}

bool Ending() { return S().ending; }

bool IsUiThread() { return S().uiThread == 0 || S().uiThread == GetCurrentThreadId(); }

bool RunOnUiThread(const std::function<void()>& work) {
  if (IsUiThread()) {
    work();
    return true;
  }
  HWND dispatcher = S().dispatcher;
  if (!dispatcher || !IsWindow(dispatcher)) return false;
  return SendMessageA(dispatcher, kRunMessage, 0, reinterpret_cast<LPARAM>(&work)) == 1;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the loop
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

namespace internal {

void FormDestroyed(Form* form) {
  auto& forms = S().forms;
  auto it = std::find_if(forms.begin(), forms.end(), [form](auto& f) { return f.get() == form; });
  if (it == forms.end()) return;
  std::unique_ptr<Form> gone = std::move(*it);
  forms.erase(it);
  if (forms.empty()) PostQuitMessage(S().exitCode);
  // `gone` is deleted here: the window is past WM_NCDESTROY.
}

}  // namespace internal
}  // namespace forms
