#include "skin/dialog_skin.h"

#include <shlwapi.h>

#include <cstdint>
#include <cstring>

#include "graphics/graphics.h"
#include "skin/color_key.h"
#include "skin/dialog_frame.h"
#include "skin/skin_buttons.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_statics.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {

HHOOK DialogSkinHookHandle = nullptr;

namespace {

constexpr int kFadeSteps = 5;
constexpr BYTE kFullAlpha = 250;

void SetAlpha(HWND window, int alpha) {
  SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void ApplyRoundRegion(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  HRGN region = CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, 5, 5);
  if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);  // the system owns it once set
}

void RepaintCloseButton(int skinId, bool hot) {
  graphics::Graphics g;
  PaintDialogCaptionButton(skinId, 1, g, false, hot);
}

void StartFadeIn(HWND window, SkinWindowRecord& record) {
  if (record.FadeStarted) return;
  record.FadeStarted = 1;
  DialogFadeStarted = 1;
  // Without its thread the box would stay invisible but modal: show it at once.
  if (!SHCreateThread(&FadeInThreadEntry, window, 0, nullptr)) SetAlpha(window, kFullAlpha);
}

}  // namespace

LRESULT CALLBACK DialogSkinHookEntry(int code, WPARAM wp, LPARAM lp) { return DialogSkinHookProc(code, wp, lp); }

LRESULT DialogSkinHookProc(int code, WPARAM wp, LPARAM lp) {
  if (code < 0) return CallNextHookEx(DialogSkinHookHandle, code, wp, lp);
  if (code == HCBT_ACTIVATE) {
    auto window = reinterpret_cast<HWND>(wp);
    if (WindowClassName(window) == "#32770" && !GetSkinProp(window, PropPreviousProc)) SkinDialog(window);
  }
  return CallNextHookEx(DialogSkinHookHandle, code, wp, lp);
}

void RemoveDialogSkinHook(HHOOK hook) {
  if (!hook || hook != DialogSkinHookHandle) return;
  DialogSkinHookHandle = nullptr;
  UnhookWindowsHookEx(hook);
}

void SkinDialog(HWND dialog) {
  if (!dialog || FindSkinWindow(dialog) || GetSkinProp(dialog, PropPreviousProc)) return;
  ApplyRoundRegion(dialog);
  SkinWindowRecord record = MakeDialogRecord(dialog);
  SetWindowLongA(dialog, GWL_STYLE, GetWindowLongA(dialog, GWL_STYLE) | WS_SYSMENU);
  MakeLayered(dialog, 0);
  SetAlpha(dialog, 0);
  const int skinId = AppendSkinWindow(std::move(record));
  LayoutDialogCaptionButtons(skinId);
  SkinChildControls(skinId, dialog);
  SkinStatics(skinId, dialog);
  ApplyRoundRegion(dialog);  // a text static may have grown the dialog
  SkinToolbars(skinId, dialog);
  if (SkinWindowRecord* r = SkinRecord(skinId)) r->NeedsFullPaint = 1;
  auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinDialogProcEntry)));
  SetSkinProp(dialog, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
  SetSkinProp(dialog, PropListIndex, skinId);
}

LRESULT SkinDialogProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  const int skinId = static_cast<int>(GetSkinProp(window, PropListIndex));
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return PassToPreviousProc(window, message, wp, lp);
  switch (message) {
    case WM_SIZE:
      ApplyRoundRegion(window);
      LayoutDialogCaptionButtons(skinId);
      break;
    case WM_SHOWWINDOW:
      // Before the first frame: by now a message box has placed its text and buttons.
      if (wp) FitDialogToText(skinId, true);
      break;
    case WM_ACTIVATE:
      // The box has opened: the hook that skinned it is done. Only an activation counts, so a
      // box losing activation leaves the hook of a box still opening in place.
      if (LOWORD(wp) != WA_INACTIVE && DialogSkinHookHandle) {
        UnhookWindowsHookEx(DialogSkinHookHandle);
        DialogSkinHookHandle = nullptr;
      }
      break;
    case WM_SETFOCUS:
      for (int i = 1; i <= kFadeSteps; ++i) {
        SetAlpha(window, 255 - 50 * i);
        Sleep(30);
      }
      // A box that stays open must not stay dimmed; a closing one is gone before this arrives.
      PostMessageA(window, kDialogSetAlpha, kFullAlpha, 0);
      break;
    case kDialogSetAlpha:
      SetAlpha(window, static_cast<int>(wp & 0xFF));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      PaintDialogFrame(window);
      EndPaint(window, &ps);
      if (SkinWindowRecord* r = SkinRecordOf(window)) StartFadeIn(window, *r);
      return DefWindowProcA(window, message, wp, lp);
    }
    case WM_DRAWITEM: {
      DRAWITEMSTRUCT item{};
      if (lp) std::memcpy(&item, reinterpret_cast<const void*>(lp), sizeof item);
      if (lp) DispatchOwnerDrawButton(skinId, item);
      break;
    }
    case WM_NCDESTROY:
      DialogFadeStarted = 0;
      RemoveSkinWindow(window);
      break;
    case WM_NCHITTEST:
      return HitTestDialogFrame(window, lp);
    case WM_NCPAINT:
      return 0;
    case WM_NCACTIVATE:
      return 1;
    case WM_NCMOUSEMOVE:
      if (wp == HTCLOSE) {
        if (!record->CloseHot) {
          RepaintCloseButton(skinId, true);
          if (SkinWindowRecord* r = SkinRecord(skinId)) r->CloseHot = 1;
        }
        return 0;
      }
      if (record->CloseHot) {
        RepaintCloseButton(skinId, false);
        if (SkinWindowRecord* r = SkinRecord(skinId)) r->CloseHot = 0;
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (wp == HTCLOSE) return 0;
      break;
    case WM_NCLBUTTONUP:
      if (wp == HTCLOSE) {
        SendMessageA(window, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      // A skinned static that keeps its own painting (an icon static without an icon, a blank
      // text) draws into a copy of the skin: a filled ground would cover it with the face colour.
      auto control = reinterpret_cast<HWND>(lp);
      if (control && FindSkinStatic(skinId, control)) {
        auto dc = reinterpret_cast<HDC>(wp);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(control, PropTextColour)));
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      break;
    }
    case WM_CHANGEUISTATE:
      if (LOWORD(wp) == UIS_INITIALIZE) return 0;
      break;
    default:
      break;
  }
  return PassToPreviousProc(window, message, wp, lp);
}

LRESULT CALLBACK SkinDialogProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinDialogProc(window, message, wp, lp);
}

void FadeInWindow(HWND window) {
  for (int i = 1; i <= kFadeSteps; ++i) {
    Sleep(40);
    // Once the dialog is gone the post fails and nothing happens.
    PostMessageA(window, kDialogSetAlpha, static_cast<WPARAM>(50 * i), 0);
  }
}

DWORD WINAPI FadeInThreadEntry(void* window) {
  FadeInWindow(static_cast<HWND>(window));
  return 0;
}

}  // namespace skin
