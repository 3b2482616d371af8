#include "skin/frame/skin_frame.h"

#include "skin/skin_panels.h"
#include "skin/skin_state.h"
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

void SkinFrame::SetControlTextColour(HWND control, qm::Colour colour) {
  if (!control) return;
  char cls[256] = {};
  GetClassNameA(control, cls, sizeof cls);
  HWND target = control;
  if (lstrcmpiA(cls, "ComboBox") == 0) {
    target = FindWindowExA(control, nullptr, "Edit", nullptr);
    if (!target) return;
  }
  SetPropA(target, PropTextColour, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(colour)));
  InvalidateRect(target, nullptr, TRUE);
}

void SkinFrame::SetPanelAlpha(HWND, int) {}

void SkinFrame::ColorKeyControl(HWND, std::optional<qm::Colour>, qm::Colour, int) {}

void SkinFrame::DockChildren(int) {}

}  // namespace skin
