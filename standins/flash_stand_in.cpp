/*
 * Stands in for the Flash class id when the real control cannot be created, so a container asking
 * for that id gets a child window with the movie's address and an open button. EnsureFlashControl
 * probes the real class once and, on failure, registers the process-lifetime factory. The
 * factory's CreateInstance builds FlashControl objects, each listed in a static registry from
 * construction to destruction. A container sets the client site, calls DoVerb to create the
 * window, then reads and writes properties through IDispatch, which update the state and the
 * label. The exported query functions search that registry for the control whose window sits
 * inside a given host.
 */
#include "standins/flash_stand_in.h"

#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <vector>

namespace standins {

// The same id is used to probe for the installed control, to register the factory, and as the
// answer of GetUserClassID.
const CLSID kFlashClassId = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {

constexpr char kWindowClass[] = "QmFlashStandIn";
// Both child ids are how Layout, ShowState and Button find the children through GetDlgItem;
// WindowProc also matches the button's id in WM_COMMAND.
constexpr int kOpenButtonId = 101;
constexpr int kTextId = 102;

// GetIDsOfNames hands these ids out and Invoke switches on them; none equals DISPID_UNKNOWN, which
// GetIDsOfNames uses to mark a name it does not know.
enum : DISPID { kMovie = 1, kLoadMovie = 2, kAllowFullScreen = 3, kPlay = 4, kPlaying = 5 };

struct Member {
  const wchar_t* name;
  DISPID id;
};
// Matched with lstrcmpiW, so "movie" and "MOVIE" both resolve to kMovie.
constexpr Member kMembers[] = {{L"Movie", kMovie},
                               {L"LoadMovie", kLoadMovie},
                               {L"AllowFullScreen", kAllowFullScreen},
                               {L"Play", kPlay},
                               {L"Playing", kPlaying}};

// Rewritten on every EnsureFlashControl call, even after the result is cached; while it is null
// the open button does nothing.
OpenAddress g_open = nullptr;
// Set only when CoRegisterClassObject succeeded, so it stays false whenever the real control
// exists.
bool g_standIn = false;

// Measures first, then converts into a buffer of exactly that size. The explicit length keeps
// embedded zero units and adds no terminator, and a failed measure (n == 0) yields an empty
// string.
std::string Gbk(const wchar_t* text, UINT length) {
  int n = WideCharToMultiByte(936, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(936, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

// Same two-call pattern in reverse. SysAllocStringLen with a null source allocates n units that
// are then filled, so an empty input still gives a non-null, zero-length BSTR, which goes to the
// caller inside the result VARIANT.
BSTR Bstr(const std::string& gbk) {
  int n = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (b && n > 0) MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), b, n);
  return b;
}

// An argument as text or boolean; false when it cannot be converted.
bool ArgText(const VARIANT& arg, std::string& out) {
  // The copy holds a newly allocated BSTR and is cleared after use. `out` is written only on
  // success, so a failed conversion leaves the caller's value untouched.
  VARIANT v;
  VariantInit(&v);
  if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(&arg), 0, VT_BSTR))) return false;
  out = Gbk(V_BSTR(&v), SysStringLen(V_BSTR(&v)));
  VariantClear(&v);
  return true;
}

// A VT_BOOL holds no allocation, so unlike ArgText this needs no VariantClear.
bool ArgBool(const VARIANT& arg, bool& out) {
  VARIANT v;
  VariantInit(&v);
  if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(&arg), 0, VT_BOOL))) return false;
  out = V_BOOL(&v) != VARIANT_FALSE;
  return true;
}

class FlashControl;
// The function-local static exists before the first control is built. Its pointers do not own
// anything; the constructor and destructor alone add and remove them.
std::vector<FlashControl*>& Live() {
  static std::vector<FlashControl*> live;
  return live;
}

// refs_ starts at zero, and the factory's AddRef/Release pair sets the caller's first reference.
// State changes reach the window only while it exists, and a window created later shows the state
// at once through ShowState.
class FlashControl final : public IOleObject, public IOleInPlaceObject, public IDispatch {
 public:
  FlashControl() { Live().push_back(this); }
  virtual ~FlashControl() {
    // Leaving the registry first means ControlIn can never return a control that is being torn
    // down.
    Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
    DestroyOwnWindow();
    if (site_) site_->Release();
  }

  const FlashStandInState& State() const { return state_; }
  HWND Window() const { return hwnd_; }
  HWND Button() const { return hwnd_ ? GetDlgItem(hwnd_, kOpenButtonId) : nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // IUnknown is answered through the IOleObject base, so every IUnknown query gives the same
    // pointer, as COM identity requires.
    if (riid == IID_IUnknown || riid == IID_IOleObject)
      *out = static_cast<IOleObject*>(this);
    else if (riid == IID_IOleInPlaceObject || riid == IID_IOleWindow)
      *out = static_cast<IOleInPlaceObject*>(this);
    else if (riid == IID_IDispatch)
      *out = static_cast<IDispatch*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    ULONG left = --refs_;
    // `left` is a local copy, so the return does not read the deleted object.
    if (left == 0) delete this;
    return left;
  }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    // The new site is AddRef'd before the old one is released, so passing the current site again
    // never drops it to zero in between.
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** site) override {
    if (!site) return E_POINTER;
    *site = site_;
    // With no site this still returns S_OK and writes nullptr.
    if (site_) site_->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override {
    // Only the window goes; the client site is kept until SetClientSite(nullptr) or destruction.
    DestroyOwnWindow();
    return S_OK;
  }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT pos) override {
    // Every verb does the same thing, and once a window exists a repeated DoVerb changes nothing.
    if (hwnd_) return S_OK;
    RECT r{0, 0, 550, 440};
    if (pos) r = *pos;
    IOleInPlaceSite* inPlace = nullptr;
    // The site passed with the verb wins over the stored one; without either, no in-place site is
    // found and only the arguments are used.
    IOleClientSite* from = site ? site : site_;
    if (from) from->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace));
    if (inPlace) {
      // The results of these notifications are not checked; activation goes ahead regardless.
      inPlace->CanInPlaceActivate();
      inPlace->OnInPlaceActivate();
      if (!parent) inPlace->GetWindow(&parent);
      if (!pos) {
        IOleInPlaceFrame* frame = nullptr;
        IOleInPlaceUIWindow* doc = nullptr;
        RECT clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof info;
        // On success r becomes the site's position rectangle; the frame and document windows are
        // not needed and are released at once.
        if (SUCCEEDED(inPlace->GetWindowContext(&frame, &doc, &r, &clip, &info))) {
          if (frame) frame->Release();
          if (doc) doc->Release();
        }
      }
    }
    // Neither the caller nor the in-place site supplied a parent, so no child window can be made.
    if (!parent) {
      if (inPlace) inPlace->Release();
      return E_UNEXPECTED;
    }
    CreateOwnWindow(parent, r);
    if (inPlace) inPlace->Release();
    // CreateOwnWindow reports nothing itself; a failed class registration or window creation
    // leaves hwnd_ null and turns into E_FAIL here.
    return hwnd_ ? S_OK : E_FAIL;
  }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* id) override {
    if (!id) return E_POINTER;
    *id = kFlashClassId;
    return S_OK;
  }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL* size) override {
    // Only remembered for GetExtent; the window's size follows SetObjectRects, not this.
    if (size) extent_ = *size;
    return S_OK;
  }
  STDMETHODIMP GetExtent(DWORD, SIZEL* size) override {
    if (!size) return E_POINTER;
    *size = extent_;
    return S_OK;
  }
  STDMETHODIMP Advise(IAdviseSink*, DWORD* connection) override {
    // The connection is set to zero even though advising is refused.
    if (connection) *connection = 0;
    return E_NOTIMPL;
  }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
    if (!status) return E_POINTER;
    *status = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow / IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = hwnd_;
    // E_FAIL before DoVerb or after deactivation, when there is no window.
    return hwnd_ ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override {
    DestroyOwnWindow();
    return S_OK;
  }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT) override {
    // The clip rectangle is ignored; a call made before the window exists is accepted and has no
    // effect.
    if (hwnd_ && pos) MoveWindow(hwnd_, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
    return S_OK;
  }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    // Reporting no type information leaves callers with GetIDsOfNames as the only way to find ids.
    if (count) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    // Each name is resolved on its own. For {"Play", "Stop"} the ids become {kPlay,
    // DISPID_UNKNOWN} and the call returns DISP_E_UNKNOWNNAME while still filling the known id.
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (const Member& m : kMembers)
        if (names[i] && lstrcmpiW(names[i], m.name) == 0) ids[i] = m.id;
      if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT* argError) override {
    // With a null params, count is 0 and each count check fails before arg() is called, so rgvarg
    // is never read. Example for two arguments: arg(0) is rgvarg[1] and arg(1) is rgvarg[0].
    UINT count = params ? params->cArgs : 0;
    // Arguments arrive last first.
    auto arg = [&](UINT n) -> const VARIANT& { return params->rgvarg[count - 1 - n]; };
    // A plain method call sets neither flag, so a method-style call on a property falls to
    // ReturnText/ReturnBool and gets DISP_E_MEMBERNOTFOUND.
    const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    const bool get = flags & DISPATCH_PROPERTYGET;
    // Paths that return nothing leave the result VT_EMPTY.
    if (result) VariantInit(result);
    switch (id) {
      case kMovie:
        if (put) {
          if (count < 1 || !ArgText(arg(0), state_.Movie)) return Bad(argError);
          ShowState();
          return S_OK;
        }
        return ReturnText(get, result, state_.Movie);
      case kLoadMovie: {
        std::string url;
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        // Only the second argument is read, as the address, so a one-argument call is rejected as
        // a type mismatch.
        if (count < 2 || !ArgText(arg(1), url)) return Bad(argError);
        state_.Movie = url;
        ShowState();
        return S_OK;
      }
      case kAllowFullScreen:
        if (put) {
          // The window does not show this flag, so unlike the others there is no ShowState.
          if (count < 1 || !ArgBool(arg(0), state_.AllowFullScreen)) return Bad(argError);
          return S_OK;
        }
        return ReturnBool(get, result, state_.AllowFullScreen);
      case kPlay:
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        // Playing is set even with zero arguments, and only ShowState's text depends on Movie.
        state_.Playing = true;  // an argument, when given, is not needed
        ShowState();
        return S_OK;
      case kPlaying:
        if (put) {
          if (count < 1 || !ArgBool(arg(0), state_.Playing)) return Bad(argError);
          ShowState();
          return S_OK;
        }
        return ReturnBool(get, result, state_.Playing);
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // self is null for messages that arrive before WM_NCCREATE and after DestroyOwnWindow clears
    // the slot. WM_SIZE during creation reaches Layout while hwnd_ is still null, so placement
    // waits for the explicit Layout call in CreateOwnWindow.
    auto* self = reinterpret_cast<FlashControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
      case WM_NCCREATE:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        break;
      case WM_SIZE:
        if (self) self->Layout();
        return 0;
      case WM_COMMAND:
        // Passes the stored GBK address, and only for a click on the open button with a callback
        // set and an address present.
        if (self && LOWORD(wp) == kOpenButtonId && HIWORD(wp) == BN_CLICKED && g_open && !self->state_.Movie.empty())
          g_open(self->state_.Movie.c_str());
        return 0;
      case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 0));
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(230, 230, 230));
        // A stock brush, so nothing has to delete it; the colours match the class's black
        // background.
        return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
      case WM_DESTROY:
        // Covers a window destroyed by its parent, so hwnd_ never holds a dead handle.
        if (self) self->hwnd_ = nullptr;
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }

 private:
  static HRESULT Bad(UINT* argError) {
    // Every bad or missing argument, including too few of them, is reported as a type mismatch at
    // index 0.
    if (argError) *argError = 0;
    return DISP_E_TYPEMISMATCH;
  }
  static HRESULT ReturnText(bool get, VARIANT* result, const std::string& text) {
    // A result pointer of null still succeeds; the value is simply dropped.
    if (!get) return DISP_E_MEMBERNOTFOUND;
    if (result) {
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = Bstr(text);
    }
    return S_OK;
  }
  static HRESULT ReturnBool(bool get, VARIANT* result, bool value) {
    if (!get) return DISP_E_MEMBERNOTFOUND;
    if (result) {
      V_VT(result) = VT_BOOL;
      V_BOOL(result) = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
  }

  void CreateOwnWindow(HWND parent, const RECT& r) {
    // Registered once per process; if that fails, every later DoVerb gets no window and E_FAIL.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = WindowProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      wc.lpszClassName = kWindowClass;
      return RegisterClassA(&wc) != 0;
    }();
    if (!registered) return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // `this` goes in as the create parameter that WindowProc stores at WM_NCCREATE.
    hwnd_ = CreateWindowExA(0, kWindowClass, "Flash", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, parent, nullptr, instance, this);
    if (!hwnd_) return;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HWND text = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 0, 0, hwnd_,
                                reinterpret_cast<HMENU>(kTextId), instance, nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "在浏览器中打开", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(kOpenButtonId), instance, nullptr);
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // The children are created at zero size, so Layout places them and ShowState fills the label
    // and button state.
    Layout();
    ShowState();
  }

  void DestroyOwnWindow() {
    if (hwnd_ && IsWindow(hwnd_)) {
      // Clearing the slot first makes the messages sent during DestroyWindow see a null self, so
      // they cannot touch a control that may be inside its destructor.
      SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
      DestroyWindow(hwnd_);
    }
    hwnd_ = nullptr;
  }

  // Example for a 550 by 440 client area: the label goes to (10, 170) at 530 by 60 and the button
  // to (205, 240) at 140 by 28. std::max keeps the label's width at zero once the area is under 20
  // pixels wide.
  void Layout() {
    if (!hwnd_) return;
    RECT c{};
    GetClientRect(hwnd_, &c);
    int w = c.right, h = c.bottom;
    MoveWindow(GetDlgItem(hwnd_, kTextId), 10, h / 2 - 50, std::max(w - 20, 0), 60, TRUE);
    MoveWindow(GetDlgItem(hwnd_, kOpenButtonId), w / 2 - 70, h / 2 + 20, 140, 28, TRUE);
  }

  void ShowState() {
    if (!hwnd_) return;
    std::string text = state_.Movie.empty() ? std::string("尚未载入影片")
                                            : "本机未安装 Flash 播放器，影片地址：\r\n" + state_.Movie;
    SetWindowTextA(GetDlgItem(hwnd_, kTextId), text.c_str());
    // The button is enabled under the same rule WM_COMMAND checks: an address must be present.
    EnableWindow(Button(), !state_.Movie.empty());
  }

  ULONG refs_ = 0;
  IOleClientSite* site_ = nullptr;
  HWND hwnd_ = nullptr;
  // These come from pixels at 96 per inch and 2540 HIMETRIC units per inch: 550 × 2540 / 96 ≈
  // 14552.1 and 440 × 2540 / 96 ≈ 11641.7, both truncated.
  SIZEL extent_{14552, 11641};  // 550 x 440 pixels in HIMETRIC
  FlashStandInState state_;
};

class Factory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // lives as long as the process
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  // The temporary reference makes the count 1, QueryInterface raises it to 2 and Release returns
  // it to 1, held by the caller. For an unsupported riid it falls to 0 and the new control deletes
  // itself.
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new FlashControl;
    control->AddRef();
    HRESULT hr = control->QueryInterface(riid, out);
    control->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

// Registered by address in EnsureFlashControl, so it must stay alive as long as that registration
// does.
Factory g_factory;

// The first control in creation order whose window is `host` or a descendant of it; controls
// without a window are skipped.
FlashControl* ControlIn(HWND host) {
  for (FlashControl* c : Live())
    if (c->Window() && (c->Window() == host || IsChild(host, c->Window()))) return c;
  return nullptr;
}

}  // namespace

bool EnsureFlashControl(OpenAddress open) {
  g_open = open;
  // Both outcomes are cached, so after one failure later calls return false without another try.
  // The registration cookie is not kept, and this code never revokes the registration.
  static int available = -1;
  if (available >= 0) return available == 1;
  IUnknown* real = nullptr;
  if (SUCCEEDED(CoCreateInstance(kFlashClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 reinterpret_cast<void**>(&real)))) {
    // The probe only checks that the real class can be created; the instance is released at once.
    real->Release();
    available = 1;
    return true;
  }
  DWORD cookie = 0;
  g_standIn = SUCCEEDED(
      CoRegisterClassObject(kFlashClassId, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
  available = g_standIn ? 1 : 0;
  return g_standIn;
}

bool FlashStandInActive() { return g_standIn; }

bool FlashStandInStateOf(HWND host, FlashStandInState& state) {
  // The state is copied, so the caller's value does not follow later changes to the control.
  FlashControl* c = ControlIn(host);
  if (!c) return false;
  state = c->State();
  return true;
}

HWND FlashStandInOpenButton(HWND host) {
  FlashControl* c = ControlIn(host);
  return c ? c->Button() : nullptr;
}

}  // namespace standins
