// The Flash stand-in control, hosted by the system's "AtlAxWin" window as the video window
// hosts the player, and driven through IDispatch.
#include "standins/flash_stand_in.h"

#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/runtime.h"
#include "tests/support/gui.h"

namespace {

std::vector<std::string> g_opened;
void RecordOpen(const char* address) { g_opened.push_back(address); }

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

// Each test gets a new parent window holding a 550 x 440 "AtlAxWin" child, which creates the
// control named by its window text, plus an IDispatch on that control. TearDown releases the
// interface before it destroys the parent, and destroying the parent also destroys the host.
class FlashStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::Initialise();  // OLE on this thread, as in the program
    // The two ATL exports are looked up by name at run time. AtlAxWinInit registers the "AtlAxWin"
    // class that CreateWindowExA needs below.
    HMODULE atl = LoadLibraryA("atl.dll");
    ASSERT_NE(atl, nullptr);
    auto init = reinterpret_cast<AtlAxWinInitFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
    getControl_ = reinterpret_cast<AtlAxGetControlFn>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
    ASSERT_TRUE(init && getControl_);
    init();
    ASSERT_TRUE(standins::EnsureFlashControl(RecordOpen));
    ASSERT_TRUE(standins::FlashStandInActive());  // no real Flash control here
    parent_ = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                              nullptr, nullptr, nullptr);
    host_ = CreateWindowExA(WS_EX_CLIENTEDGE, "AtlAxWin", "{D27CDB6E-AE6D-11CF-96B8-444553540000}",
                            WS_CHILD | WS_VISIBLE, 0, 0, 550, 440, parent_, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    IUnknown* control = nullptr;
    // AtlAxGetControl hands back a reference that this code owns. After QueryInterface adds its
    // own reference on player_, that first one is released.
    ASSERT_EQ(getControl_(host_, &control), S_OK);
    ASSERT_EQ(control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&player_)), S_OK);
    control->Release();
  }
  void TearDown() override {
    if (player_) player_->Release();
    if (parent_) DestroyWindow(parent_);
  }

  // Invokes a member by name. The name is resolved to a DISPID first, so an unknown name returns
  // the lookup's failure without ever reaching Invoke. IDispatch takes positional arguments
  // last-first, so `args` is given in call order and reversed: {Int(0), url} reaches Invoke as
  // [url, 0]. A property put must mark its value as named DISPID_PROPERTYPUT. The VARIANTs are
  // shallow copies, so callers free the BSTRs they made.
  HRESULT Call(const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr) {
    DISPID id = 0;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = player_->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) params.rgdispidNamedArgs = &put, params.cNamedArgs = 1;
    // When the caller asks for no result, the returned value lands here and is cleared.
    VARIANT ignored;
    VariantInit(&ignored);
    hr = player_->Invoke(id, IID_NULL, 0, flags, &params, result ? result : &ignored, nullptr, nullptr);
    VariantClear(&ignored);
    return hr;
  }
  // The caller owns the new BSTR and clears the VARIANT once the call is made.
  static VARIANT Text(const wchar_t* text) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(text);
    return v;
  }
  static VARIANT Int(int value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
  }
  static VARIANT Bool(bool value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
  }
  std::wstring Movie() {
    VARIANT r;
    VariantInit(&r);
    EXPECT_EQ(Call(L"movie", DISPATCH_PROPERTYGET, {}, &r), S_OK);  // names in any case
    std::wstring movie = V_VT(&r) == VT_BSTR ? V_BSTR(&r) : L"";
    VariantClear(&r);
    return movie;
  }
  standins::FlashStandInState State() {
    standins::FlashStandInState state;
    EXPECT_TRUE(standins::FlashStandInStateOf(host_, state));
    return state;
  }

  AtlAxGetControlFn getControl_ = nullptr;
  HWND parent_ = nullptr;
  HWND host_ = nullptr;
  IDispatch* player_ = nullptr;
};

TEST_F(FlashStandIn, TakesTheMembersThePlayerUses) {
  VARIANT url = Text(L"http://movies.example/中文.swf");
  // LoadMovie takes an integer first and the address second.
  EXPECT_EQ(Call(L"LoadMovie", DISPATCH_METHOD, {Int(0), url}), S_OK);
  VariantClear(&url);
  EXPECT_EQ(Movie(), L"http://movies.example/中文.swf");
  // The state keeps the address as a narrow string, so a non-ASCII name has to survive the
  // conversion both ways.
  EXPECT_EQ(State().Movie, "http://movies.example/中文.swf");  // GBK on our side
  EXPECT_FALSE(State().Playing);

  EXPECT_EQ(Call(L"AllowFullScreen", DISPATCH_PROPERTYPUT, {Bool(true)}), S_OK);
  EXPECT_EQ(Call(L"Play", DISPATCH_METHOD, {Bool(true)}), S_OK);
  EXPECT_TRUE(State().AllowFullScreen);
  EXPECT_TRUE(State().Playing);

  VARIANT other = Text(L"http://movies.example/b.swf");
  EXPECT_EQ(Call(L"Movie", DISPATCH_PROPERTYPUT, {other}), S_OK);
  VariantClear(&other);
  EXPECT_EQ(Movie(), L"http://movies.example/b.swf");

  // Bad calls are refused, never crash.
  EXPECT_EQ(Call(L"StopPlay", DISPATCH_METHOD, {}), DISP_E_UNKNOWNNAME);
  // The address is left out here, and a put with no value on the next line is refused the same
  // way. The check after them shows that neither refused call touched the movie.
  EXPECT_EQ(Call(L"LoadMovie", DISPATCH_METHOD, {Int(0)}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Call(L"Movie", DISPATCH_PROPERTYPUT, {}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Movie(), L"http://movies.example/b.swf");
}

TEST_F(FlashStandIn, ShowsTheAddressAndOpensItOnRequest) {
  HWND button = standins::FlashStandInOpenButton(host_);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(IsWindowEnabled(button));  // nothing to open yet
  VARIANT url = Text(L"http://movies.example/a.swf");
  Call(L"LoadMovie", DISPATCH_METHOD, {Int(0), url});
  VariantClear(&url);
  EXPECT_TRUE(IsWindowEnabled(button));

  // The address is on show in a child window of the player.
  bool shown = false;
  // The button's parent is the control's own window, and its children are searched for one whose
  // text holds the address.
  HWND control = GetParent(button);
  for (HWND c = GetWindow(control, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[512] = {};
    GetWindowTextA(c, text, sizeof text);
    shown = shown || std::string(text).find("http://movies.example/a.swf") != std::string::npos;
  }
  EXPECT_TRUE(shown);

  g_opened.clear();
  // BM_CLICK is sent rather than posted, so RecordOpen has already run when SendMessageA returns.
  SendMessageA(button, BM_CLICK, 0, 0);
  EXPECT_EQ(g_opened, std::vector<std::string>{"http://movies.example/a.swf"});

  // The player fills its host as the host is resized.
  MoveWindow(host_, 0, 0, 300, 200, TRUE);
  // The pump lets the resize messages reach the control. Its outer size is then compared with the
  // host's client area, which is smaller than the host window because of the client edge.
  testing_support::Pump(50);
  RECT host{}, inner{};
  GetClientRect(host_, &host);
  GetWindowRect(control, &inner);
  EXPECT_EQ(inner.right - inner.left, host.right);
  EXPECT_EQ(inner.bottom - inner.top, host.bottom);
}

TEST_F(FlashStandIn, OutlivesItsHostWindowSafely) {
  // player_ still holds the control after its host window is gone, and calls through it must still
  // succeed and update the movie.
  DestroyWindow(host_);
  testing_support::Pump(50);
  VARIANT url = Text(L"http://movies.example/late.swf");
  EXPECT_EQ(Call(L"LoadMovie", DISPATCH_METHOD, {Int(0), url}), S_OK);
  VariantClear(&url);
  EXPECT_EQ(Movie(), L"http://movies.example/late.swf");
}

}  // namespace
