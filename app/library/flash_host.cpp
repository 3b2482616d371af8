/*
 * Creates and drives the video window's Flash player through ATL's ActiveX host window.
 * AtlFunctions resolves AtlAxWinInit and AtlAxGetControl from atl.dll once. FlashHost uses them to
 * create an "AtlAxWin" child whose window text is the control's class id, and stores the control's
 * IUnknown in FlashPlayer. FlashGetControl, FlashLoadMovie and CallPlayer then reach the player
 * through IDispatch by member name. ShowMovie ties these together: it loads or raises the video
 * window, rebuilds the player when it is missing, loads the URL, and sets full-screen and play.
 */
#include "app/library/flash_host.h"

#include <ole2.h>

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "app/main_window_units.h"
#include "forms/runtime.h"
#include "standins/flash_stand_in.h"

namespace app {
namespace {

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

struct Atl {
  AtlAxWinInitFn init = nullptr;
  AtlAxGetControlFn getControl = nullptr;
};

// The function-local static is built once. If the library or either export is missing, that
// pointer stays null and FlashHost returns nullptr. The module is never freed, so the pointers
// stay valid.
const Atl& AtlFunctions() {
  static const Atl atl = [] {
    Atl a;
    if (HMODULE module = LoadLibraryA("atl.dll")) {
      a.init = reinterpret_cast<AtlAxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(module, "AtlAxWinInit")));
      a.getControl =
          reinterpret_cast<AtlAxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(module, "AtlAxGetControl")));
    }
    return a;
  }();
  return atl;
}

void OpenFromStandIn(const char* url) { OpenUrl(url); }

// The real control when it can be created, else ours under its class id.
void EnsureFlashClass() {
  static bool done = false;
  if (done) return;
  done = true;
  standins::EnsureFlashControl(OpenFromStandIn);
}

// Calls a member of the player by name; `flags` is DISPATCH_METHOD or DISPATCH_PROPERTYPUT.
HRESULT CallPlayer(IDispatch* player, const wchar_t* name, WORD flags, VARIANT* args, UINT count) {
  DISPID id = 0;
  LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = player->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{args, nullptr, count, 0};
  // IDispatch requires a property put to name its value with DISPID_PROPERTYPUT; method calls pass
  // no named arguments.
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  // Any returned value is freed here; callers only see the HRESULT.
  VARIANT result;
  VariantInit(&result);
  hr = player->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, nullptr, nullptr);
  VariantClear(&result);
  return hr;
}

BSTR WideBstr(const qm::Text& text) {
  // The first call measures the wide characters needed and the second fills them. For an empty
  // text n is 0, so the result is an empty BSTR and the conversion is skipped.
  int n = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (b && n > 0) MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), b, n);
  return b;
}

forms::Unit* VideoBox() {
  forms::Form* video = forms::FindForm("VideoWindow");
  return video ? video->Find(units::VideoBox) : nullptr;
}

}  // namespace

HWND FlashHost(HWND parent, int left, int top, int width, int height) {
  const Atl& atl = AtlFunctions();
  if (!atl.init || !atl.getControl) return nullptr;
  atl.init();
  EnsureFlashClass();
  // A zero or negative size falls back to 550 by 440.
  if (width <= 0) width = 550;
  if (height <= 0) height = 440;
  // Child id 1 is how VideoPlayerWindow and ShowMovie find this host again with GetDlgItem.
  HWND host = CreateWindowExA(WS_EX_CLIENTEDGE, "AtlAxWin", kFlashClassId, WS_CHILD | WS_VISIBLE, left, top, width,
                              height, parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  IUnknown* control = nullptr;
  // On any result other than S_OK the holder is reset to empty rather than keeping the old player.
  if (host && atl.getControl(host, &control) != S_OK) control = nullptr;
  // The previous player's reference goes with it instead of leaking.
  if (FlashPlayer) FlashPlayer->Reset(control);
  else if (control) control->Release();
  return host;
}

IDispatch* FlashGetControl() {
  if (!FlashPlayer || !FlashPlayer->Get()) return nullptr;
  IDispatch* player = nullptr;
  // QueryInterface adds a reference, which the caller must Release.
  if (FAILED(FlashPlayer->Get()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&player)))) return nullptr;
  return player;
}

void FlashLoadMovie(std::int32_t layer, const qm::Text& url) {
  IDispatch* player = FlashGetControl();
  if (!player) return;
  // IDispatch takes arguments last-first, so args[1] carries the first parameter, the layer.
  VARIANT args[2];  // reversed: the URL is the last argument
  VariantInit(&args[0]);
  V_VT(&args[0]) = VT_BSTR;
  V_BSTR(&args[0]) = WideBstr(url);
  VariantInit(&args[1]);
  V_VT(&args[1]) = VT_I4;
  V_I4(&args[1]) = layer;
  CallPlayer(player, L"LoadMovie", DISPATCH_METHOD, args, 2);
  // Only the BSTR needs freeing; the VT_I4 holds nothing.
  VariantClear(&args[0]);
  player->Release();
}

HWND VideoPlayerWindow() {
  forms::Unit* box = VideoBox();
  return box ? GetDlgItem(box->Window(), 1) : nullptr;
}

void ShowMovie(const qm::Text& url) {
  forms::Form* video = forms::FindForm("VideoWindow");
  const bool opening = !video;
  if (opening) {
    // Set up hidden, owner, player and movie included: its first frame on screen is the finished one.
    video = &forms::LoadForm(VideoWindowDef(), false);
    if (HWND main = MainForm() ? MainForm()->Window() : nullptr)
      SetWindowLongPtrA(video->Window(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main));
  } else {
    ShowWindow(video->Window(), SW_SHOWNORMAL);
    SetForegroundWindow(video->Window());
  }
  if (forms::Unit* box = video->Find(units::VideoBox)) {
    // One player per window: the open one takes the new movie.
    HWND player = GetDlgItem(box->Window(), 1);
    // The player is rebuilt when child 1 is missing or the holder is empty. Any stale host is
    // destroyed first, so only one child has id 1.
    if (!player || !FlashPlayer || !FlashPlayer->Get()) {
      if (player) DestroyWindow(player);
      RECT r{};
      GetClientRect(box->Window(), &r);
      FlashHost(box->Window(), 0, 0, r.right - r.left, r.bottom - r.top);
    }
    FlashLoadMovie(0, url);
    if (IDispatch* control = FlashGetControl()) {
      VARIANT on;
      VariantInit(&on);
      V_VT(&on) = VT_BOOL;
      V_BOOL(&on) = VARIANT_TRUE;
      CallPlayer(control, L"AllowFullScreen", DISPATCH_PROPERTYPUT, &on, 1);
      CallPlayer(control, L"Play", DISPATCH_METHOD, &on, 1);
      control->Release();
    }
  }
  // A newly loaded window is shown only now, after the player and movie are in place.
  if (opening) forms::ShowForm(*video);  // the player's text and button in its first frame too
}

}  // namespace app
