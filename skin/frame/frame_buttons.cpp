// Icon and picture buttons: a BUTTON inside a skinned window taken into the window's button
// list, made owner-drawn and run by the skinned-button procedure, which the button skin paints
// from pictures. A second call for the same button updates its record in place.
#include <cstdint>

#include "skin/frame/skin_frame.h"
#include "skin/skin_buttons.h"
#include "skin/skin_geometry.h"
#include "skin/skin_window_record.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {
namespace {

// The button's record, registered now when it is not yet; `registered` tells which. Null
// (nothing changed) when the button is inside no skinned window.
SkinButtonRecord* TakeButtonRecord(HWND button, int& skinId, std::size_t& index, bool& registered) {
  skinId = FindSkinAncestor(button);
  if (skinId == 0) return nullptr;
  index = static_cast<std::size_t>(FindSkinButton(skinId, button));
  registered = index == 0;
  if (registered) index = TakeButtonElement(skinId);
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner || index == 0) return nullptr;
  SkinButtonRecord& record = owner->Buttons[index];
  record.Window = button;
  return &record;
}

// The tip goes to tool 1 of the button's own tooltip: made with the first tip, its text
// replaced by later ones; an empty tip keeps what is there.
void SetButtonTip(SkinButtonRecord& record, HWND button, const qm::Text& tip) {
  if (tip.empty()) return;
  if (!record.Tooltip.GetWindow()) {
    RECT client{};
    GetClientRect(button, &client);
    record.Tooltip.Create(button);
    record.Tooltip.AddTool(client, tip, 1);
  } else {
    record.Tooltip.SetToolText(1, tip);
  }
}

// Ties the newly registered button to its record and puts the skinned-button procedure in front.
void Subclass(int skinId, std::size_t index, HWND button) {
  SetSkinProp(button, PropOwnerSkinId, skinId);
  SetSkinProp(button, PropListIndex, static_cast<std::intptr_t>(index));
  const auto entry = reinterpret_cast<LONG_PTR>(&SkinButtonProcEntry);
  WNDPROC previous = nullptr;
  if (GetWindowLongPtrA(button, GWLP_WNDPROC) == entry) {
    // Already run by the skinned-button procedure (a button skinned under another window):
    // taking the entry as the previous procedure would loop every message back into it.
    previous = GetSkinPropHandle<WNDPROC>(button, PropPreviousProc);
  } else {
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(button, GWLP_WNDPROC, entry));
    // The procedure passes messages on through "Hw_hProc".
    SetSkinProp(button, PropPreviousProc, reinterpret_cast<std::intptr_t>(previous));
  }
  if (SkinWindowRecord* owner = SkinRecord(skinId)) owner->Buttons[index].PreviousProc = previous;
}

// Owner-drawn, and on its first registration tied to its record and subclassed; then shown
// in its new look.
void FinishButton(int skinId, std::size_t index, HWND button, bool registered) {
  SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | BS_OWNERDRAW);
  if (registered) Subclass(skinId, index, button);
  InvalidateRect(button, nullptr, TRUE);
}

}  // namespace

bool SkinFrame::MakeIconButton(HWND button, const qm::ByteBuffer& picture, int iconLayout, const qm::Text& tip) {
  int skinId = 0;
  std::size_t index = 0;
  bool registered = false;
  SkinButtonRecord* record = TakeButtonRecord(button, skinId, index, registered);
  if (!record) return false;
  record->Kind = ButtonIcon;
  record->Picture = picture;
  record->IconLayout = iconLayout;
  record->Caption = GetWindowTextValue(button);
  SetButtonTip(*record, button, tip);
  FinishButton(skinId, index, button, registered);
  return true;
}

bool SkinFrame::MakePictureButton(HWND button, const qm::ByteBuffer& normal, const qm::ByteBuffer& hover,
                                  const qm::ByteBuffer& pressed, const qm::ByteBuffer& disabled, const qm::Text& tip) {
  int skinId = 0;
  std::size_t index = 0;
  bool registered = false;
  SkinButtonRecord* record = TakeButtonRecord(button, skinId, index, registered);
  if (!record) return false;
  record->Kind = ButtonPicture;
  record->Picture = normal;
  record->HoverPicture = hover;
  record->PressedPicture = pressed;
  record->DisabledPicture = disabled;
  SetButtonTip(*record, button, tip);
  FinishButton(skinId, index, button, registered);
  return true;
}

}  // namespace skin
