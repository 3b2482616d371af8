#include <algorithm>

#include "skin/color_key.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_panels.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {

int SkinFrame::RegisterPanel(HWND container, std::optional<int> fill, std::optional<qm::Colour> fillColour,
                             std::optional<int> alpha, std::optional<int> border) {
  if (!container) return 0;
  int id = FindSkinAncestor(container);
  if (!id) return 0;
  if (int existing = FindPanel(id, container)) return existing;
  PanelOptions options;
  options.Painted = fill.value_or(1);
  options.FillColour = fillColour.value_or(0);
  options.FillAlpha = alpha.value_or(255) & 0xFF;
  options.Border = border.value_or(0);
  SkinPanel(container, options);
  return FindPanel(id, container);
}

void SkinFrame::SetPanelAlpha(HWND panel, int alpha) {
  // Other skinned controls carry "Hw_FuID" and "Hw_lbID" too, as places in their own lists:
  // only a window that its panel entry names is a panel.
  auto ref = FindControlRecord(panel, &SkinWindowRecord::Panels);
  if (!ref || ref.Record->FillColour == 0) return;
  ref.Record->FillAlpha = alpha & 0xFF;
  InvalidateRect(panel, nullptr, FALSE);
}

void SkinFrame::ColorKeyControl(HWND control, std::optional<qm::Colour> key, qm::Colour fillColour, int fillAlpha) {
  // Refuses a control under no skinned window and one keyed already; a control with children
  // also becomes a panel that keeps its own painting.
  SkinColorKeyed(control, key, fillColour, fillAlpha);
}

void SkinFrame::DockChildren(int skinId) {
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record || !record->Window) return;
  RECT client{};
  GetClientRect(record->Window, &client);
  for (const DockedChild& docked : record->DockedChildren) {
    if (!docked.Window) continue;
    // A window shorter than the child's top and the menu bar leaves the child empty, not inverted.
    int width = std::max(0, static_cast<int>(client.right) - 4);
    int height = std::max(0, static_cast<int>(client.bottom) - docked.Top - record->MenuBarHeight - 3);
    MoveWindow(docked.Window, 2, docked.Top, width, height, TRUE);
  }
}

void SkinFrame::SetControlTextColour(HWND control, qm::Colour colour) {
  if (!control) return;
  HWND target = control;
  // A combo box's text is drawn by its edit; a drop-down list has none and keeps no colour.
  if (WindowClassName(control) == "ComboBox") {
    target = FindWindowExA(control, nullptr, "Edit", nullptr);
    if (!target) return;
  }
  // Takes effect at the control's next paint or colour message.
  SetSkinProp(target, PropTextColour, static_cast<std::intptr_t>(colour));
}

}  // namespace skin
