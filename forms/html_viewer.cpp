// The HTML viewer unit: the system browser control where it renders, and otherwise a plain,
// read-only text view of the page. Wine ships no HTML engine, so there the browser never
// finishes a page; the text view is shown from the start and gives way to the browser only
// once the browser reports a complete document. Nothing here blocks or opens a dialog.
#include <exdisp.h>
#include <wininet.h>

#include <cwchar>
#include <string>
#include <system_error>
#include <thread>

#include "common/thread_body.h"
#include "forms/html_text.h"
#include "forms/units.h"

namespace forms {
namespace {

constexpr char kViewerClass[] = "QmHtmlViewer";
// wParam carries the navigation generation; lParam carries a FetchResult that the window takes
// over, or 0 when the fetch failed outright.
constexpr UINT kPageFetched = WM_APP + 0x61;
constexpr UINT_PTR kBrowserTimer = 1;
constexpr int kBrowserPollMs = 250;
// With 250 ms polls, the browser gets 60 ticks to report a complete document before polling stops.
constexpr int kBrowserPatienceMs = 15000;
constexpr DWORD kFetchTimeoutMs = 15000;

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

// `ready` holds only when atl.dll loaded, both entry points were found and AtlAxWinInit succeeded.
struct Atl {
  AtlAxWinInitFn init = nullptr;
  AtlAxGetControlFn getControl = nullptr;
  bool ready = false;
};

const Atl& AtlHost() {
  // Resolved once, on first use; the library is not freed here.
  static Atl atl = [] {
    Atl a;
    if (HMODULE dll = LoadLibraryA("atl.dll")) {
      a.init = reinterpret_cast<AtlAxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(dll, "AtlAxWinInit")));
      a.getControl =
          reinterpret_cast<AtlAxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(dll, "AtlAxGetControl")));
      a.ready = a.init && a.getControl && a.init();
    }
    return a;
  }();
  return atl;
}

// What the worker hands to the viewer window; owned by whoever holds it last.
struct FetchResult {
  bool ok = false;
  std::string body;
  std::string contentType;
};

FetchResult Fetch(const std::string& address) {
  FetchResult result;
  HINTERNET session = InternetOpenA("Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1)", INTERNET_OPEN_TYPE_PRECONFIG,
                                    nullptr, nullptr, 0);
  if (!session) return result;
  // The same 15-second limit bounds connecting, receiving and sending.
  DWORD timeout = kFetchTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
    InternetSetOptionA(session, option, &timeout, sizeof timeout);
  HINTERNET url = InternetOpenUrlA(session, address.c_str(), nullptr, 0,
                                   INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI, 0);
  if (url) {
    DWORD status = 0, size = sizeof status;
    HttpQueryInfoA(url, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    char type[512] = {};
    // One byte is held back from the buffer; on success `size` is the header's length, so no
    // terminator is relied on.
    size = sizeof type - 1;
    if (HttpQueryInfoA(url, HTTP_QUERY_CONTENT_TYPE, type, &size, nullptr)) result.contentType.assign(type, size);
    char chunk[8192];
    DWORD got = 0;
    bool complete = false;
    // The end of the data shows as a successful read of 0 bytes; a read error leaves `complete`
    // false, so a cut-off page counts as failed even with a body.
    while (InternetReadFile(url, chunk, sizeof chunk, &got)) {
      if (got == 0) {
        complete = true;
        break;
      }
      result.body.append(chunk, got);
    }
    // A status that could not be read stays 0 and is accepted together with any 2xx status.
    result.ok = complete && (status == 0 || (status >= 200 && status < 300));
    InternetCloseHandle(url);
  }
  InternetCloseHandle(session);
  return result;
}

}  // namespace

struct HtmlViewer::Impl {
  HWND text = nullptr;     // the plain view (Unicode edit)
  HWND browser = nullptr;  // the "AtlAxWin" host of the browser control
  IWebBrowser2* web = nullptr;
  // Milliseconds of polling since the last navigation; Navigate resets it.
  int waitedMs = 0;
  bool fallback = true;  // the plain view is the one showing
  // Set by ShowFetched and cleared by Navigate, so it tells whether the current navigation's
  // result has reached the plain view.
  bool fetched = false;

  ~Impl() {
    if (web) web->Release();
  }
};

HtmlViewer::HtmlViewer(Form& form, const UnitDef& def) : Unit(form, def), impl_(std::make_unique<Impl>()) {}

// Clearing the back pointer makes messages still queued for the window find no viewer; a late
// fetch result is then only freed.
HtmlViewer::~HtmlViewer() {
  if (hwnd_ && IsWindow(hwnd_)) {
    KillTimer(hwnd_, kBrowserTimer);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  }
  if (impl_->browser && IsWindow(impl_->browser)) DestroyWindow(impl_->browser);
}

LRESULT CALLBACK HtmlViewer::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Null before Create stores the pointer and after the destructor clears it, so every case checks
  // it.
  auto* viewer = reinterpret_cast<HtmlViewer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case kPageFetched: {
      // No result: the fetch could not finish, which shows as a failed one.
      std::unique_ptr<FetchResult> result(reinterpret_cast<FetchResult*>(lp));
      // A result carrying an older generation is dropped, so only the latest navigation fills the
      // plain view.
      if (viewer && static_cast<unsigned>(wp) == viewer->generation_) {
        if (result)
          viewer->ShowFetched(result->ok, result->body, result->contentType);
        else
          viewer->ShowFetched(false, {}, {});
      }
      return 0;
    }
    case WM_TIMER:
      if (viewer && wp == kBrowserTimer) viewer->PollBrowser();
      return 0;
    // Both child views are kept at the full client size, whichever one is showing.
    case WM_SIZE:
      if (viewer) {
        int w = LOWORD(lp), h = HIWORD(lp);
        if (viewer->impl_->text) MoveWindow(viewer->impl_->text, 0, 0, w, h, TRUE);
        if (viewer->impl_->browser) MoveWindow(viewer->impl_->browser, 0, 0, w, h, TRUE);
      }
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void HtmlViewer::Create(HWND parent, int id) {
  // The window class is registered once per process, on the first Create.
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HtmlViewer::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kViewerClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  HWND hwnd = CreateWindowExA(0, kViewerClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, def_.x,
                              def_.y, def_.width, def_.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  // Adopt is called even with a null window; with no window, nothing else is set up.
  Adopt(hwnd, id);
  if (!hwnd) return;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // A wide edit, so decoded page text is set as UTF-16 without passing through the ANSI code page.
  impl_->text = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                                def_.width, def_.height, hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageW(impl_->text, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultUnitFont()), FALSE);
  // A limit of 0 lifts the edit's default text limit, so long pages are not cut.
  SendMessageW(impl_->text, EM_SETLIMITTEXT, 0, 0);
  // Navigate before Create only records the address; the address from the definition is opened
  // here.
  if (!def_.address.empty()) Navigate(def_.address);
}

void HtmlViewer::Navigate(const Text& address) {
  address_ = address;
  if (!hwnd_) return;
  // The new generation makes any fetch still running for an earlier address post a result that
  // will be ignored.
  ++generation_;
  impl_->fetched = false;
  impl_->waitedMs = 0;
  ShowFallback(true);
  SetWindowTextW(impl_->text, L"");
  StartBrowser();
  // The plain view's copy of the page, fetched off the UI thread.
  HWND target = hwnd_;
  unsigned generation = generation_;
  // The thread gets copies of the window handle, generation and address, never the viewer itself.
  auto fetch = [target, generation, address] {
    qm::RunThreadBody(
        [&] {
          auto result = std::make_unique<FetchResult>(Fetch(address));
          // Ownership passes to the window only when the post succeeds; otherwise the unique_ptr
          // frees the result here.
          if (PostMessageA(target, kPageFetched, generation, reinterpret_cast<LPARAM>(result.get()))) result.release();
        },
        [&] { PostMessageA(target, kPageFetched, generation, 0); });
  };
  try {
    std::thread(std::move(fetch)).detach();
  } catch (const std::system_error&) {  // no thread to be had: the page cannot be fetched
    ShowFetched(false, {}, {});
  }
}

void HtmlViewer::StartBrowser() {
  const Atl& atl = AtlHost();
  if (!atl.ready) return;
  // The browser host is made once and reused by later navigations.
  if (!impl_->browser) {
    RECT r;
    GetClientRect(hwnd_, &r);
    // Hidden until it proves that it renders.
    impl_->browser = CreateWindowExA(0, "AtlAxWin", "Shell.Explorer.2", WS_CHILD | WS_CLIPCHILDREN, 0, 0, r.right,
                                     r.bottom, hwnd_, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!impl_->browser) return;
    IUnknown* control = nullptr;
    if (SUCCEEDED(atl.getControl(impl_->browser, &control)) && control) {
      control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&impl_->web));
      control->Release();
    }
    // Without IWebBrowser2 the host is destroyed and the pointer cleared, so the next navigation
    // tries again.
    if (!impl_->web) {
      DestroyWindow(impl_->browser);
      impl_->browser = nullptr;
      return;
    }
    // Silent mode keeps the control from opening dialogs of its own.
    impl_->web->put_Silent(VARIANT_TRUE);
  }
  int wide = MultiByteToWideChar(CP_ACP, 0, address_.c_str(), -1, nullptr, 0);
  // If measuring fails, a one-character empty string is still built, so SysAllocString gets a
  // terminated string.
  std::wstring url(static_cast<size_t>(wide > 0 ? wide : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, address_.c_str(), -1, url.data(), wide);
  VARIANT target;
  VariantInit(&target);
  target.vt = VT_BSTR;
  target.bstrVal = SysAllocString(url.c_str());
  VARIANT empty;
  VariantInit(&empty);
  HRESULT hr = impl_->web->Navigate2(&target, &empty, &empty, &empty, &empty);
  VariantClear(&target);
  // Polling starts only when Navigate2 accepted the address; otherwise the plain view stays.
  if (SUCCEEDED(hr)) SetTimer(hwnd_, kBrowserTimer, kBrowserPollMs, nullptr);
}

void HtmlViewer::PollBrowser() {
  READYSTATE state = READYSTATE_UNINITIALIZED;
  bool rendered = false;
  // Rendered needs both READYSTATE_COMPLETE and a document object.
  if (impl_->web && SUCCEEDED(impl_->web->get_ReadyState(&state)) && state == READYSTATE_COMPLETE) {
    IDispatch* document = nullptr;
    if (SUCCEEDED(impl_->web->get_Document(&document)) && document) {
      rendered = true;
      document->Release();
    }
  }
  // Counted before the checks below, so the 60th tick without a document stops the timer.
  impl_->waitedMs += kBrowserPollMs;
  if (rendered) {
    KillTimer(hwnd_, kBrowserTimer);
    ShowFallback(false);
  } else if (impl_->waitedMs >= kBrowserPatienceMs) {
    KillTimer(hwnd_, kBrowserTimer);  // it never finished: the plain view stays
  }
}

void HtmlViewer::ShowFallback(bool fallback) {
  impl_->fallback = fallback;
  // SW_SHOWNA shows a view without activating it, so switching views does not move activation.
  if (impl_->browser) ShowWindow(impl_->browser, fallback ? SW_HIDE : SW_SHOWNA);
  if (impl_->text) ShowWindow(impl_->text, fallback ? SW_SHOWNA : SW_HIDE);
}

void HtmlViewer::ShowFetched(bool ok, const std::string& body, const std::string& contentType) {
  impl_->fetched = true;
  std::wstring text = ok ? HtmlToPlainText(body, contentType) : L"";
  if (!ok) {
    // The failure text names the address, converted from the ANSI code page; the resize cuts at
    // the terminator the conversion wrote.
    int n = MultiByteToWideChar(CP_ACP, 0, address_.c_str(), -1, nullptr, 0);
    std::wstring address(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, address_.c_str(), -1, address.data(), n);
    address.resize(std::wcslen(address.c_str()));
    text = L"无法打开页面：" + address;
  }
  SetWindowTextW(impl_->text, text.c_str());
}

bool HtmlViewer::ShowsFallback() const { return impl_->fallback; }
bool HtmlViewer::PageShown() const { return impl_->fetched; }

Text HtmlViewer::ShownText() const {
  if (!impl_->text) return {};
  int n = GetWindowTextLengthW(impl_->text);
  // One extra slot for GetWindowTextW's terminator; the count it returns excludes it, so the
  // terminator is not converted.
  std::wstring wide(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(impl_->text, wide.data(), n + 1);
  // Characters the ANSI code page lacks are replaced by the conversion's default character.
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), n, nullptr, 0, nullptr, nullptr);
  Text out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide.c_str(), n, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace forms
