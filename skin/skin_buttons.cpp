#include "skin/skin_buttons.h"

#include <cstdint>
#include <string>

#include "graphics/font.h"
#include "graphics/font_family.h"
#include "skin/button_painters.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {
namespace {

constexpr LONG kOwnerDrawBits = BS_OWNERDRAW;  // 0x0B
constexpr char kDefaultFace[] = "宋体";
constexpr int kDefaultSize = 12;

// "Has" a bit: OR-ing it in leaves the style unchanged.
bool Has(LONG style, LONG bits) { return (style | bits) == style; }

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

// A window carrying "Hw_hProc" is skinned already; subclassing it again would store the skin's
// own procedure as the one to pass messages to, and every message would recurse.
bool AlreadySkinned(HWND window) { return GetPropA(window, PropPreviousProc) != nullptr; }

// Every direct "BUTTON" child of the parent, in FindWindowExA order.
template <class Visit>
void ForEachButtonChild(HWND parent, Visit visit) {
  for (HWND child = FindWindowExA(parent, nullptr, "BUTTON", nullptr); child;
       child = FindWindowExA(parent, child, "BUTTON", nullptr))
    visit(child);
}

bool IsSkinnedKind(int kind) {
  return kind == ButtonPush || kind == ButtonIcon || kind == ButtonPicture || kind == ButtonRadio ||
         kind == ButtonCheckBox;
}
bool IsOwnerDrawnKind(int kind) { return kind == ButtonPush || kind == ButtonIcon || kind == ButtonPicture; }
bool IsSelfPaintedKind(int kind) { return kind == ButtonRadio || kind == ButtonCheckBox; }

// Check boxes and radio buttons: the system procedure changes the state first, then the box is
// painted over what the system drew, so the repaint shows the new state.
LRESULT PassThenPaintSelf(HWND window, UINT message, WPARAM wp, LPARAM lp, int kind) {
  PassToPreviousProc(window, message, wp, lp);
  if (kind == ButtonRadio)
    PaintRadio(window, PaintPressed);
  else
    PaintCheckBox(window, 0);
  return DefWindowProcA(window, message, wp, lp);
}

// Wine's button control paints a check box or radio button straight onto the screen, in the
// system look, on a pushed-state change (a click's press and release send one, and a box that is
// not automatic gets nothing after), an enable change, a focus change and a new caption; a
// WM_PAINT comes later or never. The skin paints over it at once.
LRESULT PassThenRepaintSelf(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  LRESULT result = PassToPreviousProc(window, message, wp, lp);
  // The previous procedure may have changed the table: look the button up again.
  auto ref = FindControlRecord(window, &SkinWindowRecord::Buttons);
  if (ref && IsSelfPaintedKind(ref.Record->Kind) && IsWindowVisible(window)) {
    bool hot = HoldsHotMark(*ref.Owner, HotButton, ref.Index);
    RepaintButtonNow(window, 0, hot);
  }
  return result;
}

}  // namespace

bool IsPushButtonStyle(HWND window) {
  LONG style = StyleOf(window);
  return !Has(style, 0x2) && !Has(style, 0x4) && !(Has(style, 0x1) && Has(style, 0x8));
}

bool IsAutoRadioButton(LONG style) {
  return !Has(style, 0x2) && Has(style, 0x1) && Has(style, 0x8) && !Has(style, 0x4);
}

bool IsAutoRadioButton(HWND window) { return IsAutoRadioButton(StyleOf(window)); }

bool IsCheckBoxButton(HWND window) {
  LONG style = StyleOf(window);
  return Has(style, 0x2) && !Has(style, 0x4);
}

int FindSkinButton(int skinId, HWND window) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return 0;
  for (std::size_t i = 1; i <= owner->Buttons.Count(); ++i)
    if (owner->Buttons[i].Window == window) return static_cast<int>(i);
  return 0;
}

std::size_t TakeButtonElement(int skinId) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return 0;
  auto& list = owner->Buttons;
  // A single element without a window is reused even when the list is no longer fresh.
  if (!list.Fresh() && list.Count() == 1 && !list[1].Window) {
    list[1] = SkinButtonRecord{};
    return 1;
  }
  return list.Add(SkinButtonRecord{});
}

ControlFont GetControlFont(HWND window) {
  ControlFont result;
  auto handle = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  HDC dc = GetDC(window);
  {
    graphics::Font font;
    if (font.FromHFONT(dc, handle)) {
      result.Size = static_cast<int>(font.GetSize());
      result.Style = font.GetStyle();
      graphics::FontFamily family;
      if (font.GetFamily(family)) result.Face = family.GetFamilyName();
    }
  }
  ReleaseDC(window, dc);
  return result;
}

void SkinPushButtons(int skinId, HWND parent) {
  if (!SkinControlsEnabled || !SkinRecord(skinId)) return;
  ForEachButtonChild(parent, [&](HWND child) {
    LONG style = StyleOf(child);
    if (Has(style, kOwnerDrawBits) || !IsPushButtonStyle(child) || FindSkinButton(skinId, child) ||
        AlreadySkinned(child))
      return;
    std::size_t index = TakeButtonElement(skinId);
    {
      SkinButtonRecord& record = SkinRecord(skinId)->Buttons[index];
      record.Window = child;
      record.Kind = ButtonPush;
      record.Caption = GetWindowTextValue(child);
    }
    SetSkinProp(child, PropListIndex, static_cast<std::intptr_t>(index));
    SetSkinProp(child, PropOwnerSkinId, skinId);
    // Subclassed before the style change, which already reaches SkinButtonProc.
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinButtonProcEntry)));
    SkinRecord(skinId)->Buttons[index].PreviousProc = previous;
    SetSkinProp(child, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
    SetWindowLongA(child, GWL_STYLE, style | kOwnerDrawBits);
    ControlFont font = GetControlFont(child);
    SkinButtonRecord& record = SkinRecord(skinId)->Buttons[index];
    record.FontFace = font.Face.empty() ? qm::Text(kDefaultFace) : font.Face;
    record.FontSize = font.Size ? font.Size : kDefaultSize;
    record.FontStyle = font.Style;
  });
}

void SkinCheckAndRadioButtons(int skinId, HWND parent) {
  if (!SkinControlsEnabled || !SkinRecord(skinId)) return;
  ForEachButtonChild(parent, [&](HWND child) {
    bool checkBox = IsCheckBoxButton(child);
    if (!(checkBox || IsAutoRadioButton(child)) || Has(StyleOf(child), kOwnerDrawBits) || AlreadySkinned(child))
      return;
    std::size_t index = TakeButtonElement(skinId);
    {
      SkinButtonRecord& record = SkinRecord(skinId)->Buttons[index];
      record.Window = child;
      record.Caption = GetWindowTextValue(child);
      record.Kind = checkBox ? ButtonCheckBox : ButtonRadio;
    }
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinButtonProcEntry)));
    SkinRecord(skinId)->Buttons[index].PreviousProc = previous;
    SetSkinProp(child, PropListIndex, static_cast<std::intptr_t>(index));
    SetSkinProp(child, PropOwnerSkinId, skinId);
    SetSkinProp(child, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
    // Stored as reported; the painters give an unusable font "宋体" 12.
    ControlFont font = GetControlFont(child);
    SkinButtonRecord& record = SkinRecord(skinId)->Buttons[index];
    record.FontFace = font.Face;
    record.FontSize = font.Size;
    record.FontStyle = font.Style;
  });
}

LRESULT SkinButtonProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  // Check boxes, radio buttons and group boxes are handed pattern brushes by their parent.
  if (message == WM_DESTROY) DeleteControlBrush(window);
  auto ref = FindControlRecord(window, &SkinWindowRecord::Buttons);
  if (!ref) return PassToPreviousProc(window, message, wp, lp);
  const int skinId = ref.SkinId;
  const int index = ref.Index;
  const int kind = ref.Record->Kind;
  switch (message) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
      TrackMouseEvent(&track);
      ref.Owner->HotIndex = index;
      if (ref.Owner->PaintedHotIndex != index || ref.Owner->HotKind != HotButton) {
        RepaintButtonNow(window, 0, true);
        if (SkinWindowRecord* owner = SkinRecord(skinId)) {
          owner->PaintedHotIndex = owner->HotIndex;
          owner->HotKind = HotButton;
        }
      }
      break;
    }
    case WM_MOUSELEAVE:
      DropHotMark(*ref.Owner, HotButton, index);
      RepaintButtonNow(window, ref.Record->Focused == 1 ? PaintFocused : 0, false);
      break;
    case WM_MOVE:
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_LBUTTONDOWN:
    case BM_SETCHECK:
      if (IsSelfPaintedKind(kind)) return PassThenPaintSelf(window, message, wp, lp, kind);
      break;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && IsSelfPaintedKind(kind)) return PassThenPaintSelf(window, message, wp, lp, kind);
      break;
    case WM_LBUTTONUP:
      ref.Owner->PaintedHotIndex = 0;  // the next move paints the hot look again
      break;
    case BM_SETSTATE:
    case WM_ENABLE:
      if (IsSelfPaintedKind(kind)) return PassThenRepaintSelf(window, message, wp, lp);
      break;
    case WM_LBUTTONDBLCLK:
      return 0;  // a double click is no second click
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetSkinProp(window, PropTextColour))));
    }
    case WM_PAINT:
      if (IsSelfPaintedKind(kind)) {
        // A full repaint under a resting pointer keeps the hover look the last move painted.
        const int state = HoldsHotMark(*ref.Owner, HotButton, index) ? PaintHot : 0;
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        if (kind == ButtonCheckBox)
          PaintCheckBox(window, state);
        else
          PaintRadio(window, state);
        EndPaint(window, &ps);
        return DefWindowProcA(window, message, wp, lp);
      }
      break;
    case WM_SETFOCUS:
      ref.Record->Focused = 1;
      if (IsSelfPaintedKind(kind)) return PassThenRepaintSelf(window, message, wp, lp);
      break;
    case WM_KILLFOCUS:
      ref.Record->Focused = 0;
      if (IsSelfPaintedKind(kind)) return PassThenRepaintSelf(window, message, wp, lp);
      break;
    case WM_SETTEXT:
      ref.Record->Caption = lp ? qm::Text(reinterpret_cast<const char*>(lp)) : qm::Text();
      if (IsSelfPaintedKind(kind)) return PassThenRepaintSelf(window, message, wp, lp);
      break;
    case WM_NCPAINT:
      return 1;
    case WM_NCDESTROY:
      // An icon or picture button's tip window has no parent to take it along.
      if (HWND tips = ref.Record->Tooltip.GetWindow()) DestroyWindow(tips);
      ref.Record->Tooltip.Window = nullptr;
      break;
    case BM_SETSTYLE:
      // The dialog manager sets BS_DEFPUSHBUTTON / BS_PUSHBUTTON on focus moves; the type must
      // stay owner-drawn or the system paints the button itself.
      if (IsOwnerDrawnKind(kind)) wp = (wp & ~static_cast<WPARAM>(0xF)) | BS_OWNERDRAW;
      break;
    default:
      break;
  }
  return PassToPreviousProc(window, message, wp, lp);
}

LRESULT CALLBACK SkinButtonProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinButtonProc(window, message, wp, lp);
}

void RepaintButtonNow(HWND window, int state, bool hot) {
  HDC dc = GetDC(window);
  if (hot) state |= PaintHot;
  auto ref = FindControlRecord(window, &SkinWindowRecord::Buttons);
  RECT rect{};
  GetClientRect(window, &rect);
  if (ref) {
    switch (ref.Record->Kind) {
      case ButtonIcon:
        PaintIconButton(window, dc, state, rect);
        break;
      case ButtonPush:
        PaintPushButton(window, dc, state, rect);
        break;
      case ButtonRadio:
        PaintRadio(window, state);
        break;
      case ButtonCheckBox:
        PaintCheckBox(window, state);
        break;
      case ButtonPicture:
        PaintPictureButton(window, dc, state, rect);
        break;
      default:
        break;
    }
  }
  ReleaseDC(window, dc);
}

void DispatchOwnerDrawButton(int skinId, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return;
  std::intptr_t index = GetSkinProp(item.hwndItem, PropListIndex);
  if (index < 1) return;
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinButtonRecord* record = owner ? owner->Buttons.Find(index) : nullptr;
  // A list index that names another window's element is stale: nothing of it is drawn.
  if (!record || record->Window != item.hwndItem || !IsSkinnedKind(record->Kind)) return;
  // The hover look follows the hot mark, not the item state; a pressed button shows pressed.
  int state = static_cast<int>(item.itemState) & ~PaintHot;
  if (!(state & PaintPressed) && HoldsHotMark(*owner, HotButton, static_cast<int>(index))) state |= PaintHot;
  switch (record->Kind) {
    case ButtonIcon:
      PaintIconButton(item.hwndItem, item.hDC, state, item.rcItem);
      break;
    case ButtonPush:
      PaintPushButton(item.hwndItem, item.hDC, state, item.rcItem);
      break;
    case ButtonPicture:
      PaintPictureButton(item.hwndItem, item.hDC, state, item.rcItem);
      break;
    default:
      break;  // check boxes and radio buttons paint themselves
  }
}

}  // namespace skin
